// A file set that deletes files and writes them anew under the program's own
// spelling: after it, only that spelling; stopped at any step of it, one
// whole file, old or new, found by the case-blind lookup under either
// spelling, and never the old content found under the program's spelling
// while the new one stands under another.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/atomic_writer.h"
#include "common/file_reading.h"
#include "common/text_records.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::folderNames;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

struct StopCase {
  const char* name;
  int stopAtRename;  // the rename of commit() stopped before (1-based); 0: none
  std::vector<std::string> namesLeft;
  const char* contentFound;  // by the lookup, under either spelling
};

class AGivenSpellingStoppedAt : public ::testing::TestWithParam<StopCase> {};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

TEST_P(AGivenSpellingStoppedAt, LeavesOneWholeFileFoundUnderEitherSpelling) {
  const StopCase& c = GetParam();
  TempDir dir;
  writeBytes(dir.file("sqtjjg.PRJ"), "old");
  int renames = 0;
  {
    common::FileSet set(common::Durability::Flushed, [&](const std::string&) {
      if (++renames == c.stopAtRename) throw std::runtime_error("stopped");
    });
    set.stage(dir.file("SQTJJG.PRJ"), "new", common::Spelling::Given);
    EXPECT_TRUE(set.replaces("sqtjjg.PRJ"));
    EXPECT_TRUE(set.replaces("SQTJJG.PRJ"));
    EXPECT_FALSE(set.replaces("Sqtjjg.PRJ"));
    if (c.stopAtRename > 0) {
      EXPECT_THROW(set.commit(), std::runtime_error);
    } else {
      set.commit();
    }
  }
  // The dropped set took its temporary with it; a stop by a kill leaves one
  // that the next write sweeps away.
  EXPECT_EQ(folderNames(dir.path()), c.namesLeft);
  for (const char* spelling : {"SQTJJG.PRJ", "sqtjjg.PRJ", "sqtjjg.prj"})
    EXPECT_EQ(common::readFileBytes(dir.file(spelling)), c.contentFound) << spelling;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AGivenSpellingStoppedAt,
    ::testing::Values(StopCase{"BeforeTheOldFileTakesTheGivenSpelling", 1, {"sqtjjg.PRJ"}, "old"},
                      StopCase{"BeforeTheNewFileReplacesIt", 2, {"SQTJJG.PRJ"}, "old"},
                      StopCase{"NotAtAll", 0, {"SQTJJG.PRJ"}, "new"}),
    [](const auto& info) { return std::string(info.param.name); });

// A commit stopped part-way goes on from where it stopped when tried again.
TEST(GivenSpelling, ACommitTriedAgainGoesOnFromTheStep) {
  TempDir dir;
  writeBytes(dir.file("dqt1.prj"), "old 1");
  writeBytes(dir.file("dqt2.prj"), "old 2");
  ::chmod(dir.file("dqt2.prj").c_str(), 0640);
  int renames = 0;
  common::FileSet set(common::Durability::Flushed, [&](const std::string&) {
    if (++renames == 3) throw std::runtime_error("stopped");
  });
  set.stage(dir.file("DQT1.PRJ"), "new 1", common::Spelling::Given);
  set.stage(dir.file("DQT2.PRJ"), "new 2", common::Spelling::Given);
  EXPECT_THROW(set.commit(), std::runtime_error);
  EXPECT_EQ(readBytes(dir.file("DQT1.PRJ")), "new 1");
  EXPECT_EQ(readBytes(dir.file("dqt2.prj")), "old 2");
  set.commit();
  std::vector<std::string> names = folderNames(dir.path());
  EXPECT_EQ(names, (std::vector<std::string>{"DQT1.PRJ", "DQT2.PRJ"}));
  EXPECT_EQ(readBytes(dir.file("DQT2.PRJ")), "new 2");
  struct stat st {};
  ASSERT_EQ(::stat(dir.file("DQT2.PRJ").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);  // the old file's mode, as any rewrite keeps it
}

// The table of what each spelling choice leaves, through the text writer.
TEST(GivenSpelling, TheWriterKeepsTheSpellingOnDiskUnlessToldOtherwise) {
  struct Case {
    const char* what;
    std::vector<std::string> before;  // files holding "old"
    common::Spelling spelling;
    std::vector<std::string> after;
    std::vector<std::string> oldLeft;  // among them, the files still old
  };
  const std::vector<Case> cases = {
      {"a file rewritten in place", {"sjgx"}, common::Spelling::Existing, {"sjgx"}, {}},
      {"a file written anew", {"sjgx"}, common::Spelling::Given, {"SJGX"}, {}},
      {"written anew where it is spelt so", {"SJGX"}, common::Spelling::Given, {"SJGX"}, {}},
      {"written anew where nothing was", {}, common::Spelling::Given, {"SJGX"}, {}},
      // Two spellings on disk before: the one the lookup finds is replaced,
      // the other left for the caller to judge.
      {"two spellings before", {"SJGX", "sjgx"}, common::Spelling::Given, {"SJGX", "sjgx"}, {"sjgx"}},
      {"two other spellings before", {"Sjgx", "sjgx"}, common::Spelling::Given, {"SJGX", "sjgx"}, {"sjgx"}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    for (const std::string& name : c.before) writeBytes(dir.file(name), "old");
    common::TextWriter w = common::TextWriter::create(dir.file("SJGX"), c.spelling);
    w.rawLine("new");
    w.commit();
    EXPECT_EQ(folderNames(dir.path()), c.after) << c.what;
    for (const std::string& name : c.after) {
      const bool old = std::find(c.oldLeft.begin(), c.oldLeft.end(), name) != c.oldLeft.end();
      EXPECT_EQ(readBytes(dir.file(name)), old ? "old" : "new\r\n") << c.what << ": " << name;
    }
  }
}

}  // namespace
