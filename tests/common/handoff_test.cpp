// The hand-off record: how it reads back and how its rewrite keeps every
// other program of the package working.

#include "common/handoff.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/paths.h"
#include "tests/support/error_number.h"
#include "tests/support/project_fixture.h"
#include "tests/support/temp_dir.h"
#include "ui/dialogs.h"

namespace {

using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;
using testsupport::writeGbkFile;

TEST(Handoff, RewriteChangesOnlyTheSelectedNumber) {
  struct Case {
    const char* file;
    const char* rewritten;
  };
  const Case cases[] = {
      {" 1 ,D:\\GC\\,GC1,ZK5,0\r\n", " 1 ,D:\\GC\\,GC1,ZK12,0\r\n"},
      {"001,D:\\GC\\,GC1,ZK5,0\r\n", " 1 ,D:\\GC\\,GC1,ZK12,0\r\n"},       // a numeric item 1 in print form
      {"abc,D:\\GC\\,GC1,ZK5,0\r\n", "abc,D:\\GC\\,GC1,ZK12,0\r\n"},       // a text item 1 as it stands
      {",D:\\GC\\,GC1,ZK5,0\r\n", ",D:\\GC\\,GC1,ZK12,0\r\n"},             // an empty item 1
      {" 1 ,D:\\GC\\,GC1,ZK5,0,extra\r\n", " 1 ,D:\\GC\\,GC1,ZK12,0\r\n"}, // items after the fifth are not kept
      // A folder with a comma is quoted, so the record still has five items.
      {"1,\"D:\\A,B\\\",GC1,ZK5,0\r\n", " 1 ,\"D:\\A,B\\\",GC1,ZK12,0\r\n"},
      {"\"a,b\",D:\\GC\\,GC1,ZK5,0\r\n", "\"a,b\",D:\\GC\\,GC1,ZK12,0\r\n"},  // so is a text item 1
  };
  for (const Case& c : cases) {
    TempDir dir;
    common::setProgramFolder(dir.path());
    writeGbkFile(dir.file("SJGX"), c.file);
    common::HandoffRecord r = common::readHandoff();
    r.selectedNumber = "ZK12";
    common::writeHandoff(r);
    EXPECT_EQ(readBytes(dir.file("SJGX")), c.rewritten) << c.file;
    // Reading the rewritten record gives the same five items again.
    common::HandoffRecord again = common::readHandoff();
    EXPECT_EQ(again.dataDir, r.dataDir) << c.file;
    EXPECT_EQ(again.item5, "0") << c.file;
    EXPECT_EQ(handoffLine(again) + "\r\n", c.rewritten) << c.file;
  }
}

TEST(Handoff, LowerCaseSpellingIsTheSameFile) {
  TempDir dir;
  common::setProgramFolder(dir.path());
  writeGbkFile(dir.file("sjgx"), " 1 ,data/,XM1,ZK5,0\r\n");
  common::HandoffRecord r = common::readHandoff();
  EXPECT_EQ(r.projectExt, "XM1");
  r.selectedNumber = "ZK6";
  common::writeHandoff(r);
  EXPECT_EQ(readBytes(dir.file("sjgx")), " 1 ,data/,XM1,ZK6,0\r\n");
  EXPECT_EQ(readBytes(dir.file("SJGX")), "");  // no second file under the other spelling
}

TEST(Handoff, MissingOrShortRecordFails) {
  TempDir dir;
  common::setProgramFolder(dir.path());
  try {
    common::readHandoff();
    FAIL();
  } catch (const common::ProgramError& e) {
    EXPECT_EQ(e.number(), 53);
  }
  writeGbkFile(dir.file("SJGX"), "1,data/,XM1\r\n");
  try {
    common::readHandoff();
    FAIL();
  } catch (const common::ProgramError& e) {
    EXPECT_EQ(e.number(), 62);
  }
}

// A short record gives the items it has; readHandoff still asks for five
// and readHandoffPaths for three, keeping the paths' items it did read.
TEST(Handoff, AShortRecordKeepsTheItemsItHas) {
  struct Case {
    const char* file;
    int count;
    const char* item1Text;
    const char* dataDir;
    const char* projectExt;
    const char* selectedNumber;
  };
  const Case cases[] = {
      {"", 0, "", "", "", ""},
      {"\r\n", 1, "", "", "", ""},  // a line end is one empty item
      {"001\r\n", 1, "001", "", "", ""},
      {"1,data/\r\n", 2, "1", "data/", "", ""},
      {"1,data/\n", 2, "1", "data/", "", ""},
      {"\"a,b\",data/,XM1", 3, "a,b", "data/", "XM1", ""},
      {"1,data/,XM1,ZK5\r\n", 4, "1", "data/", "XM1", "ZK5"},
      {"1,data/,XM1,ZK5,0\r\n", 5, "1", "data/", "XM1", "ZK5"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    common::setProgramFolder(dir.path());
    writeGbkFile(dir.file("SJGX"), c.file);
    const common::HandoffItems h = common::readHandoffItems();
    EXPECT_EQ(h.count, c.count) << c.file;
    EXPECT_EQ(h.item1Text, c.item1Text) << c.file;
    EXPECT_EQ(h.record.dataDir, c.dataDir) << c.file;
    EXPECT_EQ(h.record.projectExt, c.projectExt) << c.file;
    EXPECT_EQ(h.record.selectedNumber, c.selectedNumber) << c.file;

    common::ProjectPaths paths{"held/", "OLD"};
    int pathsError = 0;
    try {
      common::readHandoffPaths(paths);
    } catch (const common::ProgramError& e) {
      pathsError = e.number();
    }
    EXPECT_EQ(pathsError, c.count < 3 ? 62 : 0) << c.file;
    EXPECT_EQ(paths.dataDir, c.count >= 2 ? c.dataDir : "held/") << c.file;
    EXPECT_EQ(paths.projectExt, c.count >= 3 ? c.projectExt : "OLD") << c.file;

    int recordError = 0;
    try {
      common::readHandoff();
    } catch (const common::ProgramError& e) {
      recordError = e.number();
    }
    EXPECT_EQ(recordError, c.count < 5 ? 62 : 0) << c.file;
  }
}

// Item 1 is both the text as it stands and the value written back.
TEST(Handoff, ItemOneAsTextAndAsValue) {
  TempDir dir;
  common::setProgramFolder(dir.path());
  writeGbkFile(dir.file("SJGX"), "001,data/\r\n");
  const common::HandoffItems h = common::readHandoffItems();
  EXPECT_EQ(h.item1Text, "001");
  EXPECT_EQ(h.record.item1, common::ItemValue::number(1));
  writeGbkFile(dir.file("SJGX"), "\"1\",data/\r\n");
  EXPECT_TRUE(common::readHandoffItems().record.item1.isText());
}

// Conetrak names its files by item 3 as it stands: its readers refuse an
// item 3 that is no file-name key with 52, as they refuse a hand-off they
// cannot read, and take nothing from it. The readers Liqsand and Blowstat
// use give it as read: they refuse it themselves, in their own words.
TEST(Handoff, ConetrakRefusesAnExtensionThatIsNoFileNameKey) {
  const char* const extensions[] = {"E/../../../OUTSIDE", "..", ".", "X\\Y", "A:B", "X?"};
  ui::setApplicationName("Conetrak");  // the one program that reads the hand-off this way
  for (const char* ext : extensions) {
    TempDir dir;
    common::setProgramFolder(dir.path());
    writeBytes(dir.file("SJGX"), std::string(" 1 ,data/,\"") + ext + "\",ZK1,0\r\n");
    EXPECT_EQ(common::readHandoffItems().record.projectExt, ext);
    EXPECT_EQ(common::readHandoff().projectExt, ext);

    common::ProjectPaths paths{"held/", "OLD"};
    EXPECT_EQ(testsupport::errorOf([&] { common::readHandoffPaths(paths); }), 52) << ext;
    EXPECT_EQ(paths.dataDir, "held/") << ext;
    EXPECT_EQ(paths.projectExt, "OLD") << ext;

    std::optional<common::HandoffRecord> read;
    const testsupport::ScriptedRun run = testsupport::runScripted("button OK\n", [&](ui::Dialogs& dialogs) {
      read = common::readHandoffOrTell(dialogs);
      return true;
    });
    EXPECT_FALSE(read.has_value()) << ext;
    EXPECT_EQ(run.events, std::vector<std::string>{
                              testsupport::messageEvent("SJGX数据交换文件读写失败：文件名无效")})
        << ext;
  }
  // An empty extension names files as it always did.
  TempDir dir;
  common::setProgramFolder(dir.path());
  writeBytes(dir.file("SJGX"), " 1 ,data/,,ZK1,0\r\n");
  common::ProjectPaths paths{"held/", "OLD"};
  common::readHandoffPaths(paths);
  EXPECT_EQ(paths.projectExt, "");
}

// A hand-off saved as UTF-8 with the mark reads as its GBK twin: item 1
// still a number, written back as GBK without the mark.
TEST(Handoff, AHandoffWithTheByteOrderMarkReadsAsWithout) {
  TempDir dir;
  common::setProgramFolder(dir.path());
  writeBytes(dir.file("SJGX"), "\xEF\xBB\xBF 1 ,数据/,XM1,ZK1,0\r\n");
  const common::HandoffItems h = common::readHandoffItems();
  EXPECT_EQ(h.count, 5);
  EXPECT_EQ(h.record.item1, common::ItemValue::number(1));
  EXPECT_EQ(h.record.dataDir, "数据/");
  common::writeHandoff(h.record);
  EXPECT_EQ(readBytes(dir.file("SJGX")), " 1 ,\xCA\xFD\xBE\xDD/,XM1,ZK1,0\r\n");
}

// Where two spellings lie side by side, the one asked for is read.
TEST(Handoff, TheSpellingAskedForIsRead) {
  TempDir dir;
  common::setProgramFolder(dir.path());
  writeGbkFile(dir.file("SJGX"), "1,upper/,XM1,ZK5,0\r\n");
  writeGbkFile(dir.file("sjgx"), "1,lower/\r\n");
  EXPECT_EQ(common::readHandoffItems().record.dataDir, "upper/");
  EXPECT_EQ(common::readHandoffItems("sjgx").record.dataDir, "lower/");
  common::ProjectPaths paths{"held/", "OLD"};
  EXPECT_THROW(common::readHandoffPaths(paths, "sjgx"), common::ProgramError);
  EXPECT_EQ(paths.dataDir, "lower/");
  EXPECT_EQ(paths.projectExt, "OLD");
}

TEST(SystemConfig, ItemThirtyIsTheHoleNameCaseAndShortFilesAreAccepted) {
  TempDir dir;
  common::setProgramFolder(dir.path());
  std::string items;
  for (int i = 1; i <= 29; ++i) items += "0,";
  writeGbkFile(dir.file("XTPZ"), items.substr(0, items.size() - 1) + "\r\n");
  EXPECT_EQ(common::readSystemConfig().holeNameCase, "");
  writeGbkFile(dir.file("XTPZ"), items + "1,2,3,4,5,6,7\r\n");
  EXPECT_EQ(common::readSystemConfig().holeNameCase, "1");
}

}  // namespace
