// File names: case-insensitive resolution, key checks, atomic
// writes, deletion by pattern, paths and the errno mapping.

#include "common/atomic_writer.h"
#include "common/file_deletion.h"
#include "common/file_names.h"
#include "common/file_reading.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/paths.h"
#include "common/text_records.h"
#include "tests/support/error_number.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/temp_dir.h"

namespace {

using common::ProgramError;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

using testsupport::errorOf;

using testsupport::folderNames;
TEST(FileNames, SjgxAndSJGXAreOneFileForReadingAndWriting) {
  TempDir dir;
  testsupport::writeGbkFile(dir.file("SJGX"), "1,D:\\GC\\,GC1,ZK5,0\n");
  // Reading "sjgx" opens "SJGX".
  common::TextReader r = common::TextReader::open(dir.file("sjgx"));
  EXPECT_EQ(r.path(), dir.file("SJGX"));
  EXPECT_EQ(r.readItem(), "1");
  EXPECT_TRUE(common::fileExists(dir.file("sjgx")));
  // Rewriting "sjgx" replaces "SJGX" and keeps its name.
  common::TextWriter w = common::TextWriter::create(dir.file("sjgx"));
  w.printLine({1, ",", "D:\\GC\\", ",", "GC1", ",", "ZK12", ",", "0"});
  w.commit();
  EXPECT_EQ(folderNames(dir.path()), std::vector<std::string>{"SJGX"});
  EXPECT_EQ(readBytes(dir.file("SJGX")), " 1 ,D:\\GC\\,GC1,ZK12,0\r\n");
  // A file is created under the name given only when no variant exists.
  common::writeFileAtomic(dir.file("New.Txt"), "x");
  EXPECT_EQ(folderNames(dir.path()), (std::vector<std::string>{"New.Txt", "SJGX"}));
}

TEST(FileNames, ResolutionPrefersExactThenSorted) {
  TempDir dir;
  writeBytes(dir.file("sJGX"), "1");
  writeBytes(dir.file("Sjgx"), "2");
  EXPECT_EQ(common::resolveFileName(dir.file("SJGX")), dir.file("Sjgx"));  // "S" sorts before "s"
  EXPECT_EQ(common::resolveFileName(dir.file("sJGX")), dir.file("sJGX"));  // exact spelling
  EXPECT_EQ(common::resolveFileName(dir.file("other")), dir.file("other"));
  EXPECT_FALSE(common::fileExists(dir.file("other")));
  // Only the last component is matched without regard to case.
  std::filesystem::create_directory(dir.file("Sub"));
  writeBytes(dir.file("Sub/f"), "3");
  EXPECT_EQ(common::resolveFileName(dir.file("Sub/F")), dir.file("Sub/f"));
  EXPECT_EQ(common::resolveFileName(dir.file("sub/F")), dir.file("sub/F"));
  EXPECT_EQ(errorOf([&] { common::readFileBytes(dir.file("sub/F")); }), 76);
}

TEST(FileNames, KeyCheckTable) {
  struct Case {
    std::string key;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"", true},       {"ZK1", true},   {"粉土", true},   {"a.b", true},   {"...", true},
      {"a b", true},    {"/", false},    {"a\\b", false},  {"*", false},    {"?", false},
      {"\"", false},    {"<", false},    {">", false},     {"|", false},    {"C:", false},
      {"\x01", false},  {"a\tb", false}, {"\x7F", false},  {".", false},    {"..", false},
      {"../x", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(common::isValidFileNameKey(c.key), c.valid) << "key \"" << c.key << "\"";
    EXPECT_EQ(errorOf([&] { common::checkFileNameKey(c.key); }), c.valid ? 0 : 52) << "key \"" << c.key << "\"";
  }
}

TEST(Paths, BuildersAndKeyChecks) {
  const common::ProjectPaths p{"D:\\GC\\", "GC1"};
  EXPECT_EQ(p.projectFilePath("DK"), "D:\\GC\\DK.GC1");
  EXPECT_EQ(p.keyedFilePath("YSQ_", "ZK1"), "D:\\GC\\YSQ_ZK1.GC1");
  EXPECT_EQ(p.reportFilePath("CPT", ".TXT"), "D:\\GC\\CPTGC1.TXT");
  EXPECT_EQ(p.reportFilePath("CPT", ""), "D:\\GC\\CPTGC1");
  EXPECT_EQ(errorOf([&] { (void)p.keyedFilePath("DQ", "../x"); }), 52);
  EXPECT_EQ(errorOf([&] { (void)p.keyedFilePath("DQ", "*"); }), 52);
  const common::ProjectPaths star{"", "*"};
  EXPECT_EQ(errorOf([&] { (void)star.keyedFilePath("DQ", "ZK1"); }), 52);
  const common::ProjectPaths empty{"", "GC1"};
  EXPECT_EQ(empty.projectFilePath("DK"), "DK.GC1");
}

TEST(Paths, ProgramFolder) {
  common::setProgramFolder("/opt/prog/");
  EXPECT_EQ(common::programFolder(), "/opt/prog");
  EXPECT_EQ(common::programFolderFile("SJGX"), "/opt/prog/SJGX");
  common::setProgramFolder(std::filesystem::current_path().string());
  EXPECT_EQ(common::programFolderFile("XTPZ"), std::filesystem::current_path().string() + "/XTPZ");
}

TEST(Errors, ErrnoMappingTable) {
  TempDir dir;
  struct Case {
    int errnoValue;
    std::string path;
    int number;
  };
  const std::vector<Case> cases = {
      {ENOENT, dir.file("X"), 53},        {ENOENT, dir.file("missing/X"), 76},
      {ENOENT, "no-such-file-here", 53},  {ENOTDIR, dir.file("X"), 76},
      {EACCES, dir.file("X"), 70},        {EPERM, dir.file("X"), 70},
      {EROFS, dir.file("X"), 70},         {ENOSPC, dir.file("X"), 61},
      {EDQUOT, dir.file("X"), 61},        {EIO, dir.file("X"), 57},
      {ENAMETOOLONG, dir.file("X"), 52},  {EINVAL, dir.file("X"), 52},
      {EISDIR, dir.file("X"), 75},        {EBUSY, dir.file("X"), 75},
      {EMFILE, dir.file("X"), 75},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(common::errorNumberFromErrno(c.errnoValue, c.path), c.number)
        << "errno " << c.errnoValue << " path " << c.path;
  }
  EXPECT_EQ(common::errorCauseText(53), "文件不存在");
  EXPECT_EQ(common::errorCauseText(76), "路径不存在");
  EXPECT_EQ(common::errorCauseText(61), "磁盘已满");
  EXPECT_EQ(common::errorCauseText(70), "写保护或没有权限");
  ProgramError e(53, "DK.GC1");
  EXPECT_EQ(e.number(), 53);
  EXPECT_EQ(e.detail(), "DK.GC1");
}

TEST(FileNames, ReadFileBytesFailures) {
  TempDir dir;
  EXPECT_EQ(errorOf([&] { common::readFileBytes(dir.file("NOPE")); }), 53);
  EXPECT_EQ(errorOf([&] { common::readFileBytes(dir.file("missing/NOPE")); }), 76);
  EXPECT_EQ(errorOf([&] { common::readFileBytes(dir.path()); }), 75);
  EXPECT_EQ(errorOf([&] { common::readFileBytes(dir.file(std::string(300, 'a'))); }), 52);
  EXPECT_EQ(errorOf([&] { common::readFileBytes(dir.file(std::string("a\0b", 3))); }), 52);
  EXPECT_EQ(errorOf([&] { common::writeFileAtomic(dir.file(std::string("a\0b", 3)), "x"); }), 52);
  writeBytes(dir.file("plain"), "x");
  EXPECT_EQ(errorOf([&] { common::readFileBytes(dir.file("plain/inner")); }), 76);
  EXPECT_EQ(common::readFileBytes(dir.file("PLAIN")), "x");
}

// Only a regular file is read; a folder or a pipe is told apart unread, and
// the pipe without waiting for a writer.
TEST(FileNames, ReadRegularFileReadsOnlyPlainFiles) {
  TempDir dir;
  const std::string big(200000, 'x');  // more than one read's worth
  writeBytes(dir.file("plain"), big);
  writeBytes(dir.file("empty"), "");
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0644), 0);
  EXPECT_EQ(common::readRegularFile(dir.file("plain")), std::optional<std::string>(big));
  EXPECT_EQ(common::readRegularFile(dir.file("empty")), std::optional<std::string>(""));
  EXPECT_EQ(common::readRegularFile(dir.path()), std::nullopt);
  EXPECT_EQ(common::readRegularFile(dir.file("pipe")), std::nullopt);
  EXPECT_EQ(errorOf([&] { common::readRegularFile(dir.file("PLAIN")); }), 53);  // the exact name only
  EXPECT_EQ(common::readFileBytes(dir.file("PLAIN")), big);
}

// A pipe or a device in a file's place is no file to read: it is missing
// (53), found at once, never opened to wait for a writer or read without
// end; a folder stays an access error (75). Through a link, in another
// letter case, by every reader.
TEST(FileNames, APipeOrADeviceIsAMissingFile) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", dir.file("zero"));
  std::filesystem::create_symlink(dir.file("pipe"), dir.file("linked"));
  std::filesystem::create_directory(dir.file("folder"));
  for (const char* name : {"pipe", "PIPE", "zero", "linked"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(errorOf([&] { common::readFileBytes(dir.file(name)); }), 53);
    EXPECT_EQ(errorOf([&] { common::TextReader::open(dir.file(name)); }), 53);
    EXPECT_FALSE(common::regularFileExists(dir.file(name)));
  }
  EXPECT_EQ(common::readRegularFile(dir.file("zero")), std::nullopt);
  EXPECT_EQ(errorOf([&] { common::readFileBytes(dir.file("folder")); }), 75);
  EXPECT_FALSE(common::regularFileExists(dir.file("folder")));
  writeBytes(dir.file("plain"), "x");
  std::filesystem::create_symlink(dir.file("plain"), dir.file("toplain"));
  EXPECT_TRUE(common::regularFileExists(dir.file("PLAIN")));
  EXPECT_TRUE(common::regularFileExists(dir.file("toplain")));
  EXPECT_EQ(common::readFileBytes(dir.file("toplain")), "x");
  EXPECT_FALSE(common::regularFileExists(dir.file("none")));
}

TEST(FileNames, AtomicWriteReplacesAndKeepsMode) {
  TempDir dir;
  writeBytes(dir.file("Data.GC1"), "old");
  ::chmod(dir.file("Data.GC1").c_str(), 0640);
  common::writeFileAtomic(dir.file("DATA.gc1"), "new contents");
  EXPECT_EQ(folderNames(dir.path()), std::vector<std::string>{"Data.GC1"});
  EXPECT_EQ(readBytes(dir.file("Data.GC1")), "new contents");
  struct stat st {};
  ASSERT_EQ(::stat(dir.file("Data.GC1").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(errorOf([&] { common::writeFileAtomic(dir.file("missing/X"), "x"); }), 76);
  std::filesystem::create_directory(dir.file("ADir"));
  EXPECT_EQ(errorOf([&] { common::writeFileAtomic(dir.file("adir"), "x"); }), 75);
}

TEST(FileNames, AtomicWriteFailureLeavesOldFile_FileSizeLimit) {
  // A write that fails part-way (here: the file size limit, which binds root
  // too) must leave the old file as it was and no temporary file behind.
  TempDir dir;
  writeBytes(dir.file("KEEP"), "old");
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 16;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const int number = errorOf([&] { common::writeFileAtomic(dir.file("keep"), std::string(1000, 'n')); });
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(number, 75);  // EFBIG: a file access error
  EXPECT_EQ(readBytes(dir.file("KEEP")), "old");
  EXPECT_EQ(folderNames(dir.path()), std::vector<std::string>{"KEEP"});
}

TEST(FileNames, AtomicWriteFailureLeavesOldFile_ReadOnlyFolder) {
  TempDir dir;
  writeBytes(dir.file("KEEP"), "old");
  // The superuser writes regardless of the mode bits: the write is tried by
  // nobody, to whom the folder then belongs.
  if (testsupport::runAsSuperuser()) testsupport::giveToNobody(dir.path());
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
  const int number = testsupport::errorAsOrdinaryUser([&] { common::writeFileAtomic(dir.file("keep"), "new"); });
  ::chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(number, 70);
  EXPECT_EQ(readBytes(dir.file("KEEP")), "old");
  EXPECT_EQ(folderNames(dir.path()), std::vector<std::string>{"KEEP"});
}

// Temporaries left by a writer whose process has ended go with the next
// write in their folder; those of a running process and look-alikes stay.
TEST(FileNames, TheNextWriteRemovesTemporariesOfEndedWriters) {
  TempDir dir;
  std::fflush(nullptr);
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  ASSERT_GT(ended, 0);
  ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
  const std::string dead = ".si-tmp-" + std::to_string(ended) + "-0-123";
  const std::string running = ".si-tmp-" + std::to_string(getppid()) + "-4-56";
  const std::vector<std::string> kept{running, ".si-tmp-" + std::to_string(ended) + "-x", "a.si-tmp-1-2-3",
                                      "DATA.GC1"};
  for (const std::string& name : kept) writeBytes(dir.file(name), "x");
  writeBytes(dir.file(dead), "half a fi");
  common::writeFileAtomic(dir.file("NEW.GC1"), "whole");
  std::vector<std::string> expected = kept;
  expected.push_back("NEW.GC1");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folderNames(dir.path()), expected);
}

// A set of files is renamed into place only by commit(); dropped before,
// it leaves the old files and no temporary.
TEST(FileNames, AFileSetReplacesItsFilesOnlyWhenCommitted) {
  TempDir dir;
  writeBytes(dir.file("A.GC1"), "old a");
  {
    common::FileSet set;
    set.stage(dir.file("a.gc1"), "new a");
    set.stage(dir.file("B.GC1"), "new b");
    EXPECT_EQ(readBytes(set.temporaryOf("A.gc1")), "new a");
    EXPECT_EQ(folderNames(dir.path()).size(), 3u);
  }
  EXPECT_EQ(folderNames(dir.path()), std::vector<std::string>{"A.GC1"});
  EXPECT_EQ(readBytes(dir.file("A.GC1")), "old a");

  common::FileSet set;
  set.stage(dir.file("a.gc1"), "new a");
  set.stage(dir.file("B.GC1"), "first b");
  set.stage(dir.file("b.GC1"), "new b");  // the same file: its last content counts
  set.commit();
  EXPECT_EQ(folderNames(dir.path()), (std::vector<std::string>{"A.GC1", "B.GC1"}));
  EXPECT_EQ(readBytes(dir.file("A.GC1")), "new a");
  EXPECT_EQ(readBytes(dir.file("B.GC1")), "new b");
}

// The folder's listing is kept current by the program's own writes and
// deletions; a file made by anyone else is found by any spelling at once.
TEST(FileNames, AListingKeptByOwnWritesSeesOtherWritersToo) {
  TempDir dir;
  common::writeFileAtomic(dir.file("A.GC1"), "a");
  EXPECT_EQ(common::TextReader::open(dir.file("a.gc1")).path(), dir.file("A.GC1"));
  common::writeFileAtomic(dir.file("a.gc1"), "a again");
  common::deleteFile(dir.file("A.GC1"));
  EXPECT_EQ(errorOf([&] { common::TextReader::open(dir.file("a.gc1")); }), 53);
  common::writeFileAtomic(dir.file("a.gc1"), "new a");
  EXPECT_EQ(folderNames(dir.path()), std::vector<std::string>{"a.gc1"});

  writeBytes(dir.file("B.GC1"), "b");  // not through the writer
  EXPECT_EQ(readBytes(common::TextReader::open(dir.file("B.GC1")).path()), "b");
  EXPECT_EQ(common::TextReader::open(dir.file("b.gc1")).path(), dir.file("B.GC1"));
  writeBytes(dir.file("C.GC1"), "c");
  EXPECT_EQ(common::TextReader::open(dir.file("c.gc1")).path(), dir.file("C.GC1"));
  common::writeFileAtomic(dir.file("c.GC1"), "new c");
  EXPECT_EQ(folderNames(dir.path()), (std::vector<std::string>{"B.GC1", "C.GC1", "a.gc1"}));
  EXPECT_EQ(readBytes(dir.file("C.GC1")), "new c");
}

// The names matchingFiles finds in `dir` (its paths less the folder), sorted.
std::vector<std::string> matchedNames(const TempDir& dir, const std::string& folder, std::string_view prefix,
                                      std::string_view suffix) {
  std::vector<std::string> names;
  for (const std::string& path : common::matchingFiles(folder, prefix, suffix)) names.push_back(path.substr(dir.path().size()));
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileNames, MatchingFiles) {
  TempDir dir;
  for (const char* name : {"DQT1.GC1", "DQT2.GC1", "DQTJJG.GC1", "dqt3.gc1", "DQT1.GC10", "DQ1.GC1", "SQT1.GC1",
                           "DQT.GC1", "XDQT1.GC1"}) {
    writeBytes(dir.file(name), "x");
  }
  std::filesystem::create_directory(dir.file("DQTDIR.GC1"));
  // "DQT*.GC1" also takes DQTJJG.GC1; never "DQT1.GC10" (no 8.3 quirk).
  EXPECT_EQ(matchedNames(dir, dir.path(), "DQT", ".GC1"),
            (std::vector<std::string>{"DQT.GC1", "DQT1.GC1", "DQT2.GC1", "DQTJJG.GC1", "dqt3.gc1"}));
  // A missing folder: 76.
  EXPECT_EQ(errorOf([&] { common::matchingFiles(dir.file("missing/"), "DQT", ".GC1"); }), 76);
}

TEST(FileNames, MatchingFilesWithStarExtensionTakesNothingElse) {
  TempDir dir;
  for (const char* name : {"DQT1.GC1", "DQTJJG.GC1", "DQT1.*x", "SQT1.GC1"}) writeBytes(dir.file(name), "x");
  // ProjectExt "*": the pattern "DQT*.*" matches only names that end in ".*".
  EXPECT_EQ(matchedNames(dir, dir.path(), "DQT", ".*"), std::vector<std::string>{});
  writeBytes(dir.file("DQT9.*"), "x");
  EXPECT_EQ(matchedNames(dir, dir.path(), "DQT", ".*"), std::vector<std::string>{"DQT9.*"});
  // "?" and "*" in the prefix are literal too.
  EXPECT_EQ(matchedNames(dir, dir.path(), "*", ""), std::vector<std::string>{});
  EXPECT_EQ(matchedNames(dir, dir.path(), "DQT?", ".GC1"), std::vector<std::string>{});
}

TEST(FileNames, MatchingFilesInBackslashDataDir) {
  TempDir dir;
  // DataDir "D:\GC\" without '/' is a literal name prefix in the folder.
  for (const char* name : {"D:\\GC\\DQT1.GC1", "D:\\GC\\DQTJJG.GC1", "DQT2.GC1"}) writeBytes(dir.file(name), "x");
  EXPECT_EQ(matchedNames(dir, dir.path() + "D:\\GC\\", "DQT", ".GC1"),
            (std::vector<std::string>{"D:\\GC\\DQT1.GC1", "D:\\GC\\DQTJJG.GC1"}));
}

TEST(FileNames, CaseHelpers) {
  EXPECT_EQ(common::upperCase("zk12a粉土-b"), "ZK12A粉土-B");
  EXPECT_EQ(common::lowerCase("ZK12A粉土-B"), "zk12a粉土-b");
  // Only the ASCII letters change: the characters beside them and the bytes
  // of a GBK character stay.
  EXPECT_EQ(common::upperCase("@AZ[`az{\xB7\xDB"), "@AZ[`AZ{\xB7\xDB");
  EXPECT_EQ(common::lowerCase("@AZ[`az{\xB7\xDB"), "@az[`az{\xB7\xDB");
  const std::vector<std::pair<char, char>> letters = {
      {'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'`', '`'}, {'{', '{'}, {'\xE1', '\xE1'}};
  for (const auto& [c, upper] : letters) EXPECT_EQ(common::upperCase(c), upper) << c;
  EXPECT_TRUE(common::equalsIgnoringCase("sjgx", "SJGX"));
  EXPECT_TRUE(common::equalsIgnoringCase("粉土a", "粉土A"));
  EXPECT_FALSE(common::equalsIgnoringCase("sjgx", "SJGX "));
  EXPECT_FALSE(common::equalsIgnoringCase("END", "EMD"));
}

}  // namespace
