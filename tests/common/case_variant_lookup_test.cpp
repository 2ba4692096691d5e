// Case-blind lookups in a large folder: the kept listing answers as the
// folder stands, our own writes and deletions in it too.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/atomic_writer.h"
#include "common/errors.h"
#include "common/file_deletion.h"
#include "common/file_names.h"
#include "common/text_records.h"
#include "tests/support/error_number.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::errorOf;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

// Fills the folder with per-hole files and lists it once.
void fillAndList(const TempDir& dir, const std::string& prefix, int count) {
  for (int i = 0; i < count; ++i) writeBytes(dir.file(prefix + std::to_string(i) + ".BEN"), "1");
  (void)common::resolveFileName(dir.file("listed"));
}

TEST(CaseVariantLookup, TheListingKeepsUpWithOwnWritesAndDeletions) {
  TempDir dir;
  fillAndList(dir, "YDQK", 3000);
  EXPECT_FALSE(common::fileExists(dir.file("fqsj.ben")));
  common::deleteFile(dir.file("YDQK7.BEN"));
  common::writeFileAtomic(dir.file("DQT1.BEN"), "END,END,END\r\n");
  EXPECT_EQ(common::resolveFileName(dir.file("dqt1.ben")), dir.file("DQT1.BEN"));
  EXPECT_EQ(common::resolveFileName(dir.file("ydqk8.ben")), dir.file("YDQK8.BEN"));
  EXPECT_FALSE(common::fileExists(dir.file("ydqk7.ben")));
  const std::vector<std::string> matched = common::matchingFiles(dir.path(), "ydqk", ".ben");
  EXPECT_EQ(matched.size(), 2999u);
  EXPECT_EQ(std::count(matched.begin(), matched.end(), dir.file("YDQK7.BEN")), 0);
  EXPECT_EQ(common::matchingFiles(dir.path(), "DQT", ".BEN"), std::vector<std::string>{dir.file("DQT1.BEN")});
}

TEST(CaseVariantLookup, TheNextLookSeesTheFolderAsItIs) {
  TempDir dir;
  fillAndList(dir, "SQK", 2000);
  EXPECT_EQ(common::resolveFileName(dir.file("sqk5.ben")), dir.file("SQK5.BEN"));
  // Our own writes in it too.
  common::writeFileAtomic(dir.file("sqt1.ben"), "END,END,END,END\r\n");
  EXPECT_EQ(common::resolveFileName(dir.file("SQT1.BEN")), dir.file("sqt1.ben"));
  EXPECT_EQ(common::matchingFiles(dir.path(), "SQK", ".BEN").size(), 2000u);
}

TEST(CaseVariantLookup, AWriteTargetIsTheSpellingOnDisk) {
  TempDir dir;
  writeBytes(dir.file("SqT1.ben"), "old");
  fillAndList(dir, "SQK", 1100);
  for (const char* name : {"SQT1.BEN", "sqt1.ben", "SqT1.ben"})
    EXPECT_EQ(common::resolveWriteTarget(dir.file(name)), dir.file("SqT1.ben")) << name;
  EXPECT_EQ(common::resolveWriteTarget(dir.file("NEW.BEN")), dir.file("NEW.BEN"));
  EXPECT_EQ(errorOf([&] { (void)common::resolveWriteTarget(dir.file("none/X.BEN")); }), 76);
  EXPECT_EQ(errorOf([&] { (void)common::resolveWriteTarget(dir.file("..")); }), 52);
  // Written through the spelling found, and the listing knows it.
  common::writeFileAtomic(common::resolveWriteTarget(dir.file("SQT1.BEN")), "new");
  EXPECT_EQ(readBytes(dir.file("SqT1.ben")), "new");
  EXPECT_EQ(common::matchingFiles(dir.path(), "sqt", ".BEN"), std::vector<std::string>{dir.file("SqT1.ben")});
}

// Another process makes the file `path` (not through this program's
// writer, so no listing of ours hears of it).
void madeByAnotherProcess(const std::string& path) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    ::_exit(fd >= 0 && ::write(fd, "x", 1) == 1 && ::close(fd) == 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Sets the folder's modification time, as a clock that ticks in steps
// stamps two changes within one step.
void setFolderTime(const TempDir& dir, timespec time) {
  const timespec times[2] = {{0, UTIME_OMIT}, time};
  ASSERT_EQ(::utimensat(AT_FDCWD, dir.path().c_str(), times, 0), 0);
}

// A folder whose time changed within the same second (nanoseconds apart) is
// listed again.
TEST(CaseVariantLookup, AFileMadeByAnotherProcessInTheSameSecondIsFound) {
  TempDir dir;
  fillAndList(dir, "YDQK", 100);
  const timespec anHourAgo{::time(nullptr) - 3600, 1};
  setFolderTime(dir, anHourAgo);
  EXPECT_FALSE(common::fileExists(dir.file("new.ben")));
  madeByAnotherProcess(dir.file("New.BEN"));
  setFolderTime(dir, {anHourAgo.tv_sec, 2});
  EXPECT_EQ(common::resolveFileName(dir.file("NEW.BEN")), dir.file("New.BEN"));
}

// A second change within the clock's step leaves the folder's time as it
// was: a listing taken within that step is taken anew before it says a name
// is missing or which names match.
TEST(CaseVariantLookup, AFolderChangedTwiceInOneClockStepIsListedAgain) {
  TempDir dir;
  fillAndList(dir, "YDQK", 100);
  // The listing taken within the step (a time ahead of the clock is so,
  // however slow this run).
  const timespec ahead{::time(nullptr) + 60, 5};
  setFolderTime(dir, ahead);
  EXPECT_FALSE(common::fileExists(dir.file("a.ben")));
  madeByAnotherProcess(dir.file("A.BEN"));
  setFolderTime(dir, ahead);
  EXPECT_TRUE(common::fileExists(dir.file("a.ben")));

  madeByAnotherProcess(dir.file("B.BEN"));
  setFolderTime(dir, ahead);
  EXPECT_EQ(common::TextReader::open(dir.file("b.ben")).path(), dir.file("B.BEN"));

  madeByAnotherProcess(dir.file("C1.BEN"));
  setFolderTime(dir, ahead);
  EXPECT_EQ(common::matchingFiles(dir.path(), "c", ".ben"), std::vector<std::string>{dir.file("C1.BEN")});
}

}  // namespace
