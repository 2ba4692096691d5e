// A file's first part written ahead into a draft, then staged with the
// rest: the staged file is the draft's bytes and the rest, whatever failed
// on the way.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "common/file_names.h"
#include "tests/support/error_number.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::errorOf;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

using testsupport::folderNames;
// Files may grow to `bytes` while one lives (the limit binds root too).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    handler_ = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old_;
    small.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, handler_);
  }

 private:
  struct rlimit old_ {};
  void (*handler_)(int) = nullptr;
};

TEST(FileDraft, IsStagedWithItsRestUnderTheTargetsSpellingAndMode) {
  TempDir dir;
  writeBytes(dir.file("SQT1.XM1"), "old");
  ::chmod(dir.file("SQT1.XM1").c_str(), 0600);
  common::FileSet set;
  set.stage(dir.file("sqt1.xm1"), "staged before under another spelling");
  common::FileDraft draft(dir.path());
  EXPECT_TRUE(draft.append("a,1\r\n"));
  EXPECT_TRUE(draft.append(""));
  EXPECT_TRUE(draft.append("b,2\r\n"));
  EXPECT_EQ(draft.size(), 10u);
  set.stage(dir.file("Sqt1.XM1"), draft, "END\r\n");
  EXPECT_EQ(readBytes(dir.file("SQT1.XM1")), "old");
  set.commit();
  EXPECT_EQ(folderNames(dir.path()), std::vector<std::string>{"SQT1.XM1"});
  EXPECT_EQ(readBytes(dir.file("SQT1.XM1")), "a,1\r\nb,2\r\nEND\r\n");
  struct stat st {};
  ::stat(dir.file("SQT1.XM1").c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// A failed write, ahead or of the rest, loses nothing of what was written
// before it: the same stage tried again gives the whole file.
TEST(FileDraft, AFailedWriteKeepsTheDraftForAnotherTry) {
  TempDir dir;
  common::FileDraft draft(dir.path());
  common::FileSet set;
  const std::string head(100, 'h'), more(100, 'm'), rest(100, 'r');
  ASSERT_TRUE(draft.append(head));
  {
    FileSizeLimit limit(150);
    EXPECT_FALSE(draft.append(more));
    EXPECT_EQ(draft.size(), 100u);
    EXPECT_EQ(errorOf([&] { set.stage(dir.file("A.TXT"), draft, rest); }), 75);  // EFBIG
  }
  EXPECT_EQ(set.targets(), std::vector<std::string>{});
  ASSERT_TRUE(draft.append(more));
  set.stage(dir.file("A.TXT"), draft, rest);
  set.commit();
  EXPECT_EQ(readBytes(dir.file("A.TXT")), head + more + rest);
  EXPECT_EQ(folderNames(dir.path()), std::vector<std::string>{"A.TXT"});
}

// The staged file is what the draft took and the rest, nothing more: with
// nothing written ahead, or with a part a failed write left past its end.
TEST(FileDraft, StagesWhatItTookAndTheRest) {
  struct Case {
    const char* name;
    std::string taken;
    std::string refused;  // by the file size limit, after a part of it is written
    std::string expected;
  };
  for (const Case& c : {Case{"nothing written ahead", "", "", "END\r\n"},
                        Case{"a part left past the end", "head\r\n", std::string(5000, 'x'), "head\r\nEND\r\n"}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    common::FileDraft draft(dir.path());
    if (!c.taken.empty()) {
      ASSERT_TRUE(draft.append(c.taken));
    }
    if (!c.refused.empty()) {
      FileSizeLimit limit(1000);
      EXPECT_FALSE(draft.append(c.refused));
    }
    common::FileSet set;
    set.stage(dir.file("A.TXT"), draft, "END\r\n");
    set.commit();
    EXPECT_EQ(readBytes(dir.file("A.TXT")), c.expected);
  }
}

TEST(FileDraft, GoesWithoutTraceUnlessStaged) {
  TempDir dir;
  {
    common::FileDraft kept(dir.path());
    common::FileDraft dropped(dir.path());
    ASSERT_TRUE(kept.append("kept\r\n"));
    ASSERT_TRUE(dropped.append("dropped\r\n"));
    EXPECT_EQ(folderNames(dir.path()).size(), 2u);
    common::FileSet set;
    set.stage(dir.file("A.TXT"), kept, "");
    // Staged under a name in another folder it cannot be: 75, nothing staged.
    std::filesystem::create_directory(dir.file("sub"));
    EXPECT_EQ(errorOf([&] { set.stage(dir.file("sub/B.TXT"), dropped, ""); }), 75);
    EXPECT_EQ(set.targets(), std::vector<std::string>{dir.file("A.TXT")});
  }
  // Neither the set (not committed) nor the draft leaves a file behind.
  EXPECT_EQ(folderNames(dir.path()), std::vector<std::string>{"sub"});
}

TEST(FileDraft, AFolderThatCannotBeWrittenTakesNothingAhead) {
  TempDir dir;
  common::FileDraft draft(dir.file("missing") + "/");
  EXPECT_FALSE(draft.append("row\r\n"));
  EXPECT_EQ(draft.size(), 0u);
  common::FileSet set;
  EXPECT_EQ(errorOf([&] { set.stage(dir.file("missing/A.TXT"), draft, "row\r\n"); }), 76);
}

}  // namespace
