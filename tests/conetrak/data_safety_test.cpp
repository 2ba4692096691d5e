// The field data survives whatever the project files hold and wherever a
// run stops: the layered-data builders delete only files whose records show
// them to be layer or results files, never build from a hole list they
// cannot use, and replace their files as one set, so a run killed at any
// rename leaves every layer a whole file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "conetrak/prepare/column_data_builder.h"
#include "conetrak/prepare/derived_files.h"
#include "tests/conetrak/sqtjjg_run.h"
#include "conetrak/prepare/layered_data_builders.h"
#include "conetrak/prepare/raw_sounding_files.h"
#include "tests/support/program_run.h"
#include "tests/support/project_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using conetrak::FileShape;
using testsupport::messageEvent;
using testsupport::ProjectFixture;
using testsupport::runScripted;
using testsupport::zoneEvent;
using Files = std::map<std::string, std::string>;

bool single(ui::Dialogs& d) { return conetrak::SingleLayerDataBuilder(d); }
bool twin(ui::Dialogs& d) { return conetrak::DoubleLayerDataBuilder(d); }

struct ShapeCase {
  const char* name;
  const char* bytes;
  int layerItems;
  FileShape shape;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, TellDerivedFilesFromRawReadings) {
  EXPECT_EQ(conetrak::fileShape(GetParam().bytes, GetParam().layerItems), GetParam().shape);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Shapes,
    ::testing::Values(
        // Raw soundings: coefficients, then readings, any number to a line.
        ShapeCase{"RawSingleBridge", "0.0105\r\n0,259,250,241\r\n227,213,192\r\n", 3, FileShape::Other},
        ShapeCase{"RawDoubleBridge", "0.0101,0.00011\r\n0,0,241,308\r\n255,496\r\n", 4, FileShape::Other},
        ShapeCase{"RawThreeToALine", "0.01,100,120\r\n130,140,150\r\n", 3, FileShape::Other},
        ShapeCase{"RawFourToALineWithEnd", "0.01,0.001,100,5\r\n120,6,END,0\r\n", 4, FileShape::Other},
        ShapeCase{"RawReadingsEndedByEnd", "0.01\r\n100\r\nEND\r\n", 3, FileShape::Other},
        // Layer data as the builders and the paged editors write it.
        ShapeCase{"SingleLayerFile", "K1,0.50, 1500 \r\nT5,1.90, 112.7 \r\nEND,END,END\r\n", 3,
                  FileShape::LayerData},
        ShapeCase{"DoubleLayerFile", "ZK2,1.80, 201.5 , 372.4 \r\nEND,END,END,END\r\n", 4, FileShape::LayerData},
        ShapeCase{"SavedByThePagedEditor", "K1,0.50,1500\r\n\"K,2\",1,2\r\nEND,END,END\r\n", 3,
                  FileShape::LayerData},
        ShapeCase{"EndLineAlone", "END,END,END,END\r\n", 4, FileShape::LayerData},
        ShapeCase{"NumericHoleKeys", "5,0.50, 1500 \r\nEND,END,END\r\n", 3, FileShape::LayerData},
        ShapeCase{"CutShortOfItsEndLine", "K1,0.50, 1500 \r\nK2,0.50, 1600 \r\n", 3, FileShape::LayerData},
        ShapeCase{"NumericKeysWithoutEndLineCouldBeReadings", "5,0.50,1500\r\n6,0.50,1600\r\n", 3,
                  FileShape::Other},
        ShapeCase{"OtherKindsWidth", "ZK2,1.80, 201.5 , 372.4 \r\nEND,END,END,END\r\n", 3, FileShape::Other},
        ShapeCase{"LinesAfterTheEndLine", "K1,0.50, 1500 \r\nEND,END,END\r\n0.01\r\n", 3, FileShape::Other},
        // Results files.
        ShapeCase{"DoubleBridgeResults",
                  "\"1\",1375,1375,1,1375,0,1375,1375\r\n\"1\",33,33,1,33,0,33,33\r\n"
                  "END,END,END,END,END,END,END,END,END,END,END,END,END,END,END,END\r\n",
                  4, FileShape::StatsResults},
        ShapeCase{"SingleBridgeResults", "\"2\",98.3,112.7,3,104.5,.069,101.4,93.6\r\nEND,END,END,END,END,END,END,END\r\n",
                  3, FileShape::StatsResults},
        ShapeCase{"ResultsCutShort", "\"2\",98.3,112.7,3,104.5,.069,101.4,93.6\r\n", 4, FileShape::StatsResults},
        // Nothing at all, or something else.
        ShapeCase{"Empty", "", 3, FileShape::Empty},
        ShapeCase{"BlankLines", "\r\n  \r\n", 3, FileShape::Empty},
        ShapeCase{"SomeText", "old\r\n", 3, FileShape::Other},
        // Lines cut at any line end; quotes and blanks within a line.
        ShapeCase{"LineFeedsAlone", "K1,0.50,1500\nEND,END,END\n", 3, FileShape::LayerData},
        ShapeCase{"CarriageReturnsAlone", "K1,0.50,1500\rEND,END,END", 3, FileShape::LayerData},
        ShapeCase{"QuotedKeyWithCommaAndBlanks", "  \"K,1\" ,0.5,1\r\nEND,END,END\r\n", 3, FileShape::LayerData},
        ShapeCase{"UnclosedQuoteEndsWithItsLine", "\"K1,0.5,1\r\nEND,END,END\r\n", 3, FileShape::Other},
        ShapeCase{"TextAfterClosingQuote", "\"K1\"x,0.5,1\r\nEND,END,END\r\n", 3, FileShape::LayerData},
        ShapeCase{"BlanksAndTabsLineIsSkipped", "K1,0.5,1\r\n\t \r\nEND,END,END", 3, FileShape::LayerData},
        ShapeCase{"CommaLineIsARow", "K1,0.5,1\r\n,\r\nEND,END,END\r\n", 3, FileShape::Other},
        ShapeCase{"EndItemsWithBlanks", "K1,0.5,1\r\n END , END,END \r\n", 3, FileShape::LayerData},
        ShapeCase{"TrailingCommaIsOneMoreItem", "K1,0.5,1,\r\nEND,END,END\r\n", 3, FileShape::Other}),
    [](const auto& info) { return std::string(info.param.name); });

// Readings written as many to a line as a layer row has items and closed by
// a line of "END" items look like a layer file with numeric hole keys: the
// holes of DK tell them apart.
TEST(ShapesWithTheHoleList, ReadingsAreNoLayerFileWhoseKeysAreNotAllHoles) {
  const std::unordered_set<std::string> holes{"1", "2", "ZK1"};
  struct Case {
    const char* name;
    std::string bytes;
    int layerItems;
    FileShape shape;
  };
  const Case cases[] = {
      {"RawSingleThreeToALine", "0.0105,0,259\r\n250,241,238\r\nEND,END,END\r\n", 3, FileShape::Other},
      {"RawDoubleFourToALine", "0.0101,0.00011,0,0\r\n241,308,255,496\r\nEND,END,END,END\r\n", 4,
       FileShape::Other},
      {"ReadingsThatHappenToBeHoles", "1,0.50, 1500 \r\n3,0.50, 1600 \r\nEND,END,END\r\n", 3, FileShape::Other},
      {"NumericKeysOfHoles", "1,0.50, 1500 \r\n2,0.50, 1600 \r\nEND,END,END\r\n", 3, FileShape::LayerData},
      {"TextKeys", "K9,0.50, 1500 \r\n3,0.50, 1600 \r\nEND,END,END\r\n", 3, FileShape::LayerData},
      {"EndLineAlone", "END,END,END\r\n", 3, FileShape::LayerData},
      // A damaged raw file: a NUL where a line begins is no hole key.
      {"RawWithANul", std::string("0.0105,0,259\r\n") + '\0' + "250,241,238\r\n", 3, FileShape::Other},
      {"RawWithANulAndAnEndLine", std::string("0.0105,0,259\r\n\x01") + "250,241,238\r\nEND,END,END\r\n", 3,
       FileShape::Other},
  };
  for (const Case& c : cases) EXPECT_EQ(conetrak::fileShape(c.bytes, c.layerItems, &holes), c.shape) << c.name;
}

// The sample laid into the fixture's program folder, its hand-off naming
// the data folder by absolute path. Its DK lists ZK1, ZK2, ZK3, T5 and ZK4;
// DQT5 and SQT5 are T5's raw soundings.
void laySample(const ProjectFixture& p) {
  testsupport::laySampleProject(p.programFolder());
  testsupport::writeGbkFile(p.programFolder() + "SJGX", " 1 ," + p.data() + ",XM1,ZK1,0\n");
  // The sample's ZK3 double-bridge column data go down to layers 5 and 6
  // for the liquefaction report; here ZK3 keeps to the site's four layers,
  // so that no layer takes the name of T5's raw soundings.
  p.write("YSQZK3.XM1",
          "1, 1,2391.30,45.2,杂填土\n2, 3.5,1050.20,28.7,粉质黏土\n3, 3.51,5200.00,61.5,粉土\n"
          "4, 7.5,8012.60,95.1,粉砂\n");
}

const char* const kFirstThreeHoles =
    "ZK1,12.35,8.0,,1.80,,,,,,1\nZK2,12.10,8.0,,1.65,,,,,,1\nZK3,12.52,7.5,,1.90,,,,,,1\n";

TEST(HoleListCutShort, KeepsTheRawFilesOfTheHolesItNoLongerLists) {
  for (auto* builder : {single, twin}) {
    ProjectFixture p;
    laySample(p);
    p.write("DK.XM1", kFirstThreeHoles);  // no T5, no END
    const std::string singleRaw = p.bytes("DQT5.XM1");
    const std::string doubleRaw = p.bytes("SQT5.XM1");
    const auto run = runScripted("answer 0\n", builder);
    EXPECT_TRUE(run.result);
    EXPECT_EQ(run.events, std::vector<std::string>{zoneEvent("0", "A区  B区  ")});
    EXPECT_EQ(p.bytes("DQT5.XM1"), singleRaw);
    EXPECT_EQ(p.bytes("SQT5.XM1"), doubleRaw);
  }
}

TEST(HoleListCutShort, KeepsRawFilesWrittenAsManyToALineAsALayerRow) {
  for (auto* builder : {single, twin}) {
    ProjectFixture p;
    laySample(p);
    p.write("DK.XM1", kFirstThreeHoles);
    p.write("DQT5.XM1", "0.0105,0,259\n250,241,238\n227,213,192\nEND,END,END\n");
    p.write("SQT5.XM1", "0.0101,0.00011,0,0\n241,308,255,496\nEND,END,END,END\n");
    const std::string singleRaw = p.bytes("DQT5.XM1");
    const std::string doubleRaw = p.bytes("SQT5.XM1");
    const auto run = runScripted("answer 0\n", builder);
    EXPECT_TRUE(run.result);
    EXPECT_EQ(p.bytes("DQT5.XM1"), singleRaw);
    EXPECT_EQ(p.bytes("SQT5.XM1"), doubleRaw);
  }
}

// A file kept under a layer file's name because it is no layer file (the
// raw readings of a hole DK no longer lists) gives the results no lines: the
// builder's run leaves no layer file it did not write itself.
TEST(HoleListCutShort, TheRawFileKeptGivesTheResultsNoLines) {
  ProjectFixture p;
  laySample(p);
  p.write("DK.XM1", kFirstThreeHoles);
  p.write("DCSH.XM1", "1,1,,,,,\n2,2,,,,,\n3,3,,,,,\n4,4,,,,,\n5,5,,,,,\nEND,,,,,,\n");
  const auto run = runScripted("answer 0\n", twin);
  EXPECT_TRUE(run.result);
  EXPECT_EQ(run.events, std::vector<std::string>{zoneEvent("0", "A区  B区  ")});
  const std::string results = testsupport::readBytes(p.data() + "SQTJJG.XM1");
  EXPECT_EQ(results.find("\"5\""), std::string::npos) << results;
  EXPECT_NE(results.find("\"4\""), std::string::npos) << results;
}

// Hole TJJG's double-bridge readings are named SQTJJG, as the results file
// is: the double builder refuses to replace them.
TEST(RawFileUnderTheResultsName, IsNotReplaced) {
  ProjectFixture p;
  laySample(p);
  p.write("DK.XM1", std::string(kFirstThreeHoles) + "TJJG,12.20,6.0,,1.70,,,,,,1\nEND,,,,,,,,,,\n");
  p.write("SQTJJG.XM1", "0.0101,0.00011\n0,0,241,308,255,496,243,530,254,409\n");
  const auto before = p.snapshot();
  const auto run = runScripted("answer 0\nbutton OK\n", twin);
  EXPECT_TRUE(run.endedProgram);
  EXPECT_EQ(run.events, (std::vector<std::string>{zoneEvent("0", "A区  B区  "),
                                                  messageEvent(conetrak::resultsFileClashMessage("TJJG"))}));
  EXPECT_EQ(p.snapshot(), before);
}

// Layer codes a and A share one file, the later pass's: the results the
// double builder writes are those of that file, as sqtjjg reads it later.
TEST(LayerCodesDifferingInCase, TheResultsAreThoseOfTheFileLeft) {
  ProjectFixture p;
  p.write("DK.XM1", "K1,10,5,,1,,,,,,1\nEND,,,,,,,,,,\n");
  p.write("DCSH.XM1", "a,1,,,,,\nA,1,,,,,\nEND,,,,,,\n");
  p.write("YSQK1.XM1", "a, 1,1000.00,5.0,1\nA, 2,3000.00,7.0,1\n");
  ASSERT_TRUE(runScripted("answer 0\n", twin).result);
  const std::string built = p.bytes("SQTJJG.XM1");
  ASSERT_TRUE(runScripted("", testsupport::runSqtjjg).result);
  EXPECT_EQ(built, p.bytes("SQTJJG.XM1"));
}

// A pipe (or device) under a layer file's name is no file of the builders:
// it is left alone, and never read (which would never end).
TEST(NotAPlainFile, IsLeftAloneAndNeverRead) {
  for (auto* builder : {single, twin}) {
    ProjectFixture p;
    laySample(p);
    const std::string pipe = p.data() + (builder == single ? "DQT9.XM1" : "SQT9.XM1");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      ::alarm(20);
      const auto run = runScripted("answer 0\n", builder);
      _exit(run.result ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run hung or failed";
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
  }
}

// Holes keyed by numbers: their layer files are still replaced, and a
// stale one deleted.
TEST(NumericHoleKeys, LayerFilesAreReplacedAndStaleOnesDeleted) {
  for (auto* builder : {single, twin}) {
    ProjectFixture p;
    p.write("DK.XM1", "1,10,5,,1,,,,,,1\n2,10,5,,1,,,,,,1\nEND,,,,,,,,,,\n");
    p.write("DCSH.XM1", "1,1,,,,,\nEND,,,,,,\n");
    for (const char* hole : {"1", "2"}) {
      p.write(std::string("YDQ") + hole + ".XM1", "1, 1,1000.0,1\n");
      p.write(std::string("YSQ") + hole + ".XM1", "1, 1,1000.00,5.0,1\n");
    }
    for (const char* layer : {"1", "4"}) {
      p.write(std::string("DQT") + layer + ".XM1", "2,1.00, 100 \n1,1.00, 100 \nEND,END,END\n");
      p.write(std::string("SQT") + layer + ".XM1", "2,1.00, 100 , 5 \nEND,END,END,END\n");
    }
    const auto run = runScripted("answer 0\n", builder);
    EXPECT_TRUE(run.result);
    const std::string prefix = builder == single ? "DQT" : "SQT";
    EXPECT_FALSE(p.exists(prefix + "4.XM1"));
    EXPECT_EQ(p.bytes(prefix + "1.XM1"),
              builder == single ? "1,1.00, 1000 \r\n2,1.00, 1000 \r\nEND,END,END\r\n"
                                : "1,1.00, 1000 , 5 \r\n2,1.00, 1000 , 5 \r\nEND,END,END,END\r\n");
  }
}

TEST(HoleListCutShort, ALayerFileIsRefusedTheNameOfARawFileItNoLongerLists) {
  // Layer 5 of ZK1 would take the name DQT5, which holds T5's readings.
  ProjectFixture p;
  laySample(p);
  p.write("DK.XM1", kFirstThreeHoles);
  p.write("YDQZK1.XM1", "1, 1.2,215.3,1\n5, 2.0,300.0,1\n");
  const auto before = p.snapshot();
  const auto run = runScripted("answer 0\nbutton OK\n", single);
  EXPECT_FALSE(run.result);
  EXPECT_EQ(run.events, (std::vector<std::string>{
                            zoneEvent("0", "A区  B区  "),
                            messageEvent(conetrak::foreignLayerFileMessage("5", p.data() + "DQT5.XM1"))}));
  EXPECT_EQ(p.snapshot(), before);
}

// A hole list the builders cannot use changes nothing and says why.
struct HoleListCase {
  const char* name;
  std::string dk;
  std::function<std::string(const std::string& dkPath)> message;
};

void PrintTo(const HoleListCase& c, std::ostream* os) { *os << c.name; }

class UnusableHoleList : public ::testing::TestWithParam<HoleListCase> {};

std::string controlCharacterMessage(const std::string& path, int record) {
  return "单孔数据文件" + path + "第" + std::to_string(record) +
         "条记录的孔号中有控制字符（如NUL），不能作文件名，请修改后再生成数据！";
}

// A NUL anywhere in a file: no program of the package writes one.
std::string nulMessage(const std::string& path, int line) {
  return "文件" + path + "第" + std::to_string(line) + "行含有空字符，文件可能已损坏，请核对！";
}

TEST_P(UnusableHoleList, ChangesNothingAndSaysWhy) {
  for (auto* builder : {single, twin}) {
    ProjectFixture p;
    laySample(p);
    p.writeBytes("DK.XM1", GetParam().dk);
    const auto before = p.snapshot();
    const auto run = runScripted("answer 0\nbutton OK\n", builder);
    EXPECT_FALSE(run.result);
    EXPECT_FALSE(run.endedProgram);
    EXPECT_EQ(run.events, (std::vector<std::string>{zoneEvent("0", "A区  B区  "),
                                                    messageEvent(GetParam().message(p.data() + "DK.XM1"))}));
    EXPECT_EQ(p.snapshot(), before);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableHoleList,
    ::testing::Values(
        HoleListCase{"EmptyFile", "",
                     [](const std::string& path) {
                       return "单孔数据文件" + path + "中没有孔号，未生成数据，原有数据未改动！";
                     }},
        HoleListCase{"EndFirst", "END,,,,,,,,,,\r\nZK1,12.35,8.0,,1.80,,,,,,1\r\n",
                     [](const std::string& path) {
                       return "单孔数据文件" + path + "中没有孔号，未生成数据，原有数据未改动！";
                     }},
        HoleListCase{"ControlCharacterInAHoleKey",
                     "ZK1,12.35,8.0,,1.80,,,,,,1\r\nZ\x01K2,12.10,8.0,,1.65,,,,,,1\r\nZK3,12.52,7.5,,1.90,,,,,,1\r\n"
                     "END,,,,,,,,,,\r\n",
                     [](const std::string& path) { return controlCharacterMessage(path, 2); }},
        HoleListCase{"NulInAHoleKey",
                     std::string("ZK1,12.35,8.0,,1.80,,,,,,1\r\nZ") + '\0' +
                         "K2,12.10,8.0,,1.65,,,,,,1\r\nZK3,12.52,7.5,,1.90,,,,,,1\r\nEND,,,,,,,,,,\r\n",
                     [](const std::string& path) { return nulMessage(path, 2); }},
        HoleListCase{"NulInAnotherItem",
                     std::string("ZK1,12.35,8.0,,1.80,,,,,,1\r\nZK2,12") + '\0' +
                         ".10,8.0,,1.65,,,,,,1\r\nEND,,,,,,,,,,\r\n",
                     [](const std::string& path) { return nulMessage(path, 2); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnreadableHoleList, ChangesNothingAndNamesTheFileAndTheCause) {
  for (auto* builder : {single, twin}) {
    ProjectFixture p;
    laySample(p);
    std::filesystem::remove(p.data() + "DK.XM1");
    std::filesystem::create_directory(p.data() + "DK.XM1");
    const auto before = p.snapshot();
    const auto run = runScripted("answer 0\nbutton OK\n", builder);
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.events, (std::vector<std::string>{zoneEvent("0", "A区  B区  "),
                                                    messageEvent("错误 75：文件访问错误（" + p.data() + "DK.XM1）")}));
    EXPECT_EQ(p.snapshot(), before);
  }
}

TEST(StratumOrderWithNul, IsRefusedByTheResultsFileWithItsName) {
  ProjectFixture p;
  laySample(p);
  const std::string older = "\"2\",1,1,1,1,0,1,1\r\n";
  p.writeBytes("SQTJJG.XM1", older);
  p.writeBytes("DCSH.XM1", std::string("1,1,,,,,\r\n2") + '\0' + ",2,,,,,\r\nEND,,,,,,\r\n");
  const auto run = runScripted("button OK\n", testsupport::runSqtjjg);
  EXPECT_FALSE(run.result);
  EXPECT_EQ(run.events, std::vector<std::string>{messageEvent(nulMessage(p.data() + "DCSH.XM1", 2))});
  EXPECT_EQ(p.bytes("SQTJJG.XM1"), older);
}

TEST(HoleListWithNul, TheColumnDataBuilderRefusesItBeforeAnyHole) {
  ProjectFixture p;
  laySample(p);
  p.writeBytes("DK.XM1", std::string("ZK1,12.35,8.0,,1.80,,,,,,1\r\nZK2,12.10,8.0,,1.65,,,,,,1\r\nT5") + '\0' +
                            ",12.20,6.0,,1.70,,,,,,1\r\nEND,,,,,,,,,,\r\n");
  const auto before = p.snapshot();
  const auto run = runScripted("button OK\n", [](ui::Dialogs& d) { return conetrak::ColumnDataBuilder(d); });
  EXPECT_FALSE(run.result);
  EXPECT_EQ(run.events,
            std::vector<std::string>{messageEvent(nulMessage(p.data() + "DK.XM1", 3))});
  EXPECT_EQ(p.snapshot(), before);
}

// A builder run killed at its n-th rename (in a child process), then run
// again to its end.
struct KillCase {
  const char* name;
  bool twin;
  int renameToKillAt;  // 1-based
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class KilledAtARename : public ::testing::TestWithParam<KillCase> {};

// Two holes with layers 1 to 3 of both kinds; an older set of layer files
// 1 to 4 (4 is stale) and results.
void layKillProject(const ProjectFixture& p) {
  p.write("DK.XM1", "K1,10,5,,1,,,,,,1\nK2,10,5,,1,,,,,,1\nEND,,,,,,,,,,\n");
  p.write("DCSH.XM1", "1,1,,,,,\n2,2,,,,,\n3,3,,,,,\nEND,,,,,,\n");
  for (const char* hole : {"K1", "K2"}) {
    p.write(std::string("YDQ") + hole + ".XM1", "1, 1,1000.0,1\n2, 2,2000.0,2\n3, 3,3000.0,3\n");
    p.write(std::string("YSQ") + hole + ".XM1", "1, 1,1000.00,5.0,1\n2, 2,2000.00,6.0,2\n3, 3,3000.00,7.0,3\n");
  }
  for (const char* layer : {"1", "2", "3", "4"}) {
    p.write(std::string("DQT") + layer + ".XM1", "K9,1.00, 100 \nEND,END,END\n");
    p.write(std::string("SQT") + layer + ".XM1", "K9,1.00, 100 , 5 \nEND,END,END,END\n");
  }
  p.write("SQTJJG.XM1", "\"1\",100,100,1,100,0,100,100\n\"1\",5,5,1,5,0,5,5\n"
                        "END,END,END,END,END,END,END,END,END,END,END,END,END,END,END,END\n");
}

// Called before each rename this process makes, when set. The builders'
// writer is their own, out of a test's reach: the rename itself is where a
// run is stopped, as a kill at that instant would stop it.
std::function<void()> beforeRename;

}  // namespace

extern "C" int rename(const char* from, const char* to) noexcept {
  if (beforeRename) beforeRename();
  return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
}

namespace {

bool isTemporary(const std::string& name) { return name.rfind(".si-tmp-", 0) == 0; }

TEST_P(KilledAtARename, LeavesEveryLayerAWholeFileAndTheNextRunTidiesUp) {
  const KillCase& c = GetParam();
  auto builder = c.twin ? twin : single;

  ProjectFixture reference;
  layKillProject(reference);
  ASSERT_TRUE(runScripted("answer 0\n", builder).result);
  const Files completed = reference.snapshot();

  ProjectFixture p;
  layKillProject(p);
  const Files before = p.snapshot();
  std::fflush(nullptr);
  // What the killed run leaves in its temporary folders goes with the
  // fixture.
  const std::string scratch = p.programFolder() + "tmp";
  std::filesystem::create_directory(scratch);
  const pid_t child = fork();
  if (child == 0) {
    ::setenv("TMPDIR", scratch.c_str(), 1);
    int renames = 0;
    beforeRename = [&] {
      if (++renames == c.renameToKillAt) ::kill(::getpid(), SIGKILL);
    };
    try {
      runScripted("answer 0\n", builder);
    } catch (...) {
    }
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the run was not killed";

  const Files killed = p.snapshot();
  int renamed = 0;
  bool temporaries = false;
  for (const auto& [name, bytes] : killed) {
    if (isTemporary(name)) {
      temporaries = true;
      continue;
    }
    const bool old = before.count(name) && bytes == before.at(name);
    const bool whole = completed.count(name) && bytes == completed.at(name);
    EXPECT_TRUE(old || whole) << name << " is neither the older file nor the new one";
    if (whole && !old) ++renamed;
  }
  // Every file of the older set is still there, whole, old or new.
  for (const auto& [name, bytes] : before) EXPECT_TRUE(killed.count(name)) << name << " is missing";
  EXPECT_EQ(renamed, c.renameToKillAt - 1);
  EXPECT_TRUE(temporaries);

  // The next run removes what the killed one left and ends as a whole run.
  ASSERT_TRUE(runScripted("answer 0\n", builder).result);
  EXPECT_EQ(p.snapshot(), completed);
}

// The single builder renames DQT1..3; the double one SQT1..3, then SQTJJG.
INSTANTIATE_TEST_SUITE_P(Cases, KilledAtARename,
                         ::testing::Values(KillCase{"SingleAtTheFirst", false, 1},
                                           KillCase{"SingleAtTheMiddle", false, 2},
                                           KillCase{"DoubleAtTheFirst", true, 1},
                                           KillCase{"DoubleAtTheMiddle", true, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
