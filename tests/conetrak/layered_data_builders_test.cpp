// The layered-data builders (Command4 single bridge, Command9 double
// bridge) on small projects in a temporary folder: the layer files they
// write byte for byte, the zone step, and the boxes of their failure cases.

#include "conetrak/prepare/layered_data_builders.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "conetrak/prepare/code_numbers.h"
#include "conetrak/prepare/layer_row_store.h"
#include "tests/conetrak/sqtjjg_run.h"
#include "common/gbk.h"
#include "common/text_records.h"
#include "tests/support/project_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::gbkLines;
using testsupport::messageEvent;
using testsupport::ProjectFixture;
using testsupport::runScripted;
using testsupport::ScriptedRun;
using testsupport::zoneEvent;
using Files = std::map<std::string, std::string>;

const char* const kSingleEnd = "END,END,END";
const char* const kDoubleEnd = "END,END,END,END";

bool single(ui::Dialogs& d) { return conetrak::SingleLayerDataBuilder(d); }
bool twin(ui::Dialogs& d) { return conetrak::DoubleLayerDataBuilder(d); }

// DK from hole keys (kind 1 unless given as "key:kind"), ended by END.
std::string holeList(const std::vector<std::string>& holes, bool end = true) {
  std::string text;
  for (const std::string& h : holes) {
    const auto colon = h.find(':');
    const std::string key = h.substr(0, colon);
    const std::string kind = colon == std::string::npos ? "1" : h.substr(colon + 1);
    text += key + ",10.0,20.0,0,2.0,0,0,0,0,0," + kind + "\n";
  }
  if (end) text += "END,0,0,0,0,0,0,0,0,0,0\n";
  return text;
}

std::string lines(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& r : rows) text += r + "\n";
  return text;
}

// The layer files of a kind (prefix "DQT" or "SQT") in the data folder.
Files layerFiles(const ProjectFixture& p, const std::string& prefix) {
  Files files;
  for (const auto& [name, bytes] : p.snapshot())
    if (name.rfind(prefix, 0) == 0) files[name] = bytes;
  return files;
}

// An older file of a layered-data run under `name` (DQT or SQT layer file,
// or DQTJJG/SQTJJG results), as the builders and sqtjjg write them.
std::string olderFile(const std::string& name) {
  if (name.find("TJJG") != std::string::npos)
    return "\"9\",1,1,1,1,0,1,1\n" + std::string(name[0] == 'S' ? "END,END,END,END,END,END,END,END,END,END,END,END,END,END,END,END\n"
                                                              : "END,END,END,END,END,END,END,END\n");
  return name[0] == 'S' ? "K9,1.00, 100 , 5 \nEND,END,END,END\n" : "K9,1.00, 100 \nEND,END,END\n";
}

// The column data of the worked example: K1 single bridge,
// K2 double bridge; stale layer and results files of both kinds.
void layWorkedExample(const ProjectFixture& p) {
  p.write("DK.XM1", holeList({"K1", "K2"}));
  p.write("DCSH.XM1", "1,3,0,0,0,0,0\n2,粉土,0,0,0,0,0\nEND,0,0,0,0,0,0\n");
  p.write("YDQK1.XM1", "1, .5,1500.0,3\n2, 1,4000.0,粉土\n");
  p.write("YSQK2.XM1", "1, .3,1375.00,33.0,4\n2, .6,2375.00,52.0,5\n");
  for (const char* stale : {"DQT7.XM1", "DQTJJG.XM1", "SQT7.XM1", "SQTJJG.XM1"}) p.write(stale, olderFile(stale));
}

TEST(SingleLayerDataBuilder, WritesTheWorkedExample) {
  ProjectFixture p;
  layWorkedExample(p);
  const auto run = runScripted("answer 0\n", single);
  EXPECT_TRUE(run.result);
  EXPECT_EQ(run.events, std::vector<std::string>{zoneEvent("0")});
  EXPECT_EQ(layerFiles(p, "DQT"), (Files{{"DQT1.XM1", gbkLines({"K1,0.50, 1500 ", kSingleEnd})},
                                         {"DQT2.XM1", gbkLines({"K1,0.50, 4000 ", kSingleEnd})}}));
  EXPECT_TRUE(p.exists("SQT7.XM1"));
}

TEST(DoubleLayerDataBuilder, WritesTheWorkedExampleAndItsStatistics) {
  ProjectFixture p;
  layWorkedExample(p);
  const auto run = runScripted("answer 0\n", twin);
  EXPECT_TRUE(run.result);
  EXPECT_EQ(run.events, std::vector<std::string>{zoneEvent("0")});
  EXPECT_EQ(layerFiles(p, "SQT"),
            (Files{{"SQT1.XM1", gbkLines({"K2,0.30, 1375 , 33 ", kDoubleEnd})},
                   {"SQT2.XM1", gbkLines({"K2,0.30, 2375 , 52 ", kDoubleEnd})},
                   {"SQTJJG.XM1", gbkLines({"\"1\",1375,1375,1,1375,0,1375,1375",
                                            "\"1\",33,33,1,33,0,33,33",
                                            "\"2\",2375,2375,1,2375,0,2375,2375",
                                            "\"2\",52,52,1,52,0,52,52",
                                            "END,END,END,END,END,END,END,END,END,END,END,END,END,"
                                            "END,END,END"})}}));
  EXPECT_TRUE(p.exists("DQT7.XM1"));
}

// The segment rules: each case is one hole's column data and the single
// bridge layer files it gives.
struct SegmentCase {
  const char* name;
  std::vector<std::string> rows;  // YDQK1
  Files expected;                 // DQT files, lines without the END line
};

void PrintTo(const SegmentCase& c, std::ostream* os) { *os << c.name; }

class SegmentRules : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(SegmentRules, GiveTheLayerFiles) {
  ProjectFixture p;
  p.write("DK.XM1", holeList({"K1"}));
  p.write("YDQK1.XM1", lines(GetParam().rows));
  ASSERT_TRUE(runScripted("answer 0\n", single).result);
  Files expected;
  for (const auto& [name, text] : GetParam().expected) {
    std::vector<std::string> fileLines;
    for (size_t start = 0; start < text.size();) {
      const size_t end = text.find('\n', start);
      fileLines.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    fileLines.push_back(kSingleEnd);
    expected[name] = gbkLines(fileLines);
  }
  EXPECT_EQ(layerFiles(p, "DQT"), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentRules,
    ::testing::Values(
        // A neutral segment waits for the next layer and fails its value test.
        SegmentCase{"NeutralZero",
                    {"2, 1.5,800.0,3", "W, 2,0.0,3", "3, 4,950.0,3"},
                    {{"DQT2.XM1", "K1,1.50, 800 \n"}, {"DQT3.XM1", "K1,2.00, 950 \n"}}},
        SegmentCase{"NeutralWithValue",
                    {"2, 1.5,800.0,3", "W, 2,500.0,3", "3, 4,950.0,3"},
                    {{"DQT2.XM1", "K1,1.50, 800 \n"}, {"DQT3.XM1", "K1,0.50, 500 \nK1,2.00, 950 \n"}}},
        SegmentCase{"NeutralBetweenTheSameLayer",
                    {"2, 1,800.0,3", "w, 1.5,600.0,3", "2, 2.5,900.0,3"},
                    {{"DQT2.XM1", "K1,1.00, 800 \nK1,0.50, 600 \nK1,1.00, 900 \n"}}},
        SegmentCase{"NeutralCodesZeroAndEmpty",
                    {"0, 1,300.0,3", ", 1.5,400.0,3", "2, 2,800.0,3"},
                    {{"DQT2.XM1", "K1,1.00, 300 \nK1,0.50, 400 \nK1,0.50, 800 \n"}}},
        SegmentCase{"NeutralAtTheEndGoesNowhere",
                    {"2, 1,800.0,3", "W, 2,700.0,3"},
                    {{"DQT2.XM1", "K1,1.00, 800 \n"}}},
        // 1.5 - 1.49 is a little above 0.01, 3.01 - 3.0 a little below.
        SegmentCase{"ThinLayers",
                    {"2, 1.49,800.0,3", "3, 1.5,900.0,3", "4, 3,950.0,3", "5, 3.01,990.0,3"},
                    {{"DQT2.XM1", "K1,1.49, 800 \n"},
                     {"DQT3.XM1", "K1,0.01, 900 \n"},
                     {"DQT4.XM1", "K1,1.50, 950 \n"},
                     {"DQT5.XM1", ""}}},
        SegmentCase{"ValuesAsRead",
                    {"2, 1.2,856.0,3", "3, 2,0.0,3", "4, 2.5,856.5,3"},
                    {{"DQT2.XM1", "K1,1.20, 856 \n"}, {"DQT3.XM1", ""}, {"DQT4.XM1", "K1,0.50, 856.5 \n"}}},
        // Two codes that differ in letter case are two layers; the second
        // file replaces the first under its name.
        SegmentCase{"LetterCaseClash",
                    {"a, 1,100.0,3", "A, 2,200.0,3"},
                    {{"DQTa.XM1", "K1,1.00, 200 \n"}}},
        // A last row cut short is still looked at and cut: the items it
        // lacks keep the values of the row before.
        SegmentCase{"LastRowWithoutItsCode",
                    {"2, 1,800.0,3", "3, 2.5,900.0"},
                    {{"DQT2.XM1", "K1,1.00, 800 \n"}, {"DQT3.XM1", "K1,1.50, 900 \n"}}},
        SegmentCase{"LastRowWithoutItsValue",
                    {"2, 1,800.0,3", "W, 2,700.0,3", "3, 2.5"},
                    {{"DQT2.XM1", "K1,1.00, 800 \n"}, {"DQT3.XM1", "K1,1.00, 700 \nK1,0.50, 700 \n"}}},
        // Layer and soil codes that read like an infinity are codes.
        SegmentCase{"CodesLikeAnInfinity",
                    {"INF, 1,800.0,NaN", "NAN, 2,900.0,-nan(ind)"},
                    {{"DQTINF.XM1", "K1,1.00, 800 \n"}, {"DQTNAN.XM1", "K1,1.00, 900 \n"}}},
        SegmentCase{"LastRowOfACodeAlone",
                    {"2, 1,800.0,3", "3"},
                    {{"DQT2.XM1", "K1,1.00, 800 \n"}, {"DQT3.XM1", ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A key names the hole's files: two equal keys are one hole entered twice,
// and such a list is refused before anything is written or deleted.
TEST(LayerDataBuilders, HoleListSkipsKind16AndRefusesDuplicates) {
  struct Case {
    const char* name;
    std::vector<std::string> holes;  // DK without END: the last record still counts
    const char* repeated;            // the key refused; nullptr: the list is used
  };
  const Case cases[] = {
      {"a key twice, the last record of kind 16", {"K1", "K2", "K1", "K3:16"}, "K1"},
      {"keys differing in letter case", {"K1", "K2", "k1"}, "k1"},
      {"a record of kind 16 is not compared", {"K1", "K2", "K2:16", "K1:16"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto* builder : {single, twin}) {
      ProjectFixture p;
      p.write("DK.XM1", holeList(c.holes, false));
      p.write("DCSH.XM1", "1,3,0,0,0,0,0\nEND,0,0,0,0,0,0\n");
      for (const char* hole : {"K1", "K2", "K3"}) {
        p.write(std::string("YDQ") + hole + ".XM1", "1, 1,100.0,3\n");
        p.write(std::string("YSQ") + hole + ".XM1", "1, 1,100.0,5.0,3\n");
      }
      for (const char* older : {"DQT1.XM1", "SQT1.XM1", "SQTJJG.XM1"}) p.write(older, olderFile(older));
      const auto before = p.snapshot();
      if (!c.repeated) {
        ASSERT_TRUE(runScripted("answer 0\n", builder).result);
        EXPECT_EQ(p.bytes(builder == single ? "DQT1.XM1" : "SQT1.XM1"),
                  builder == single ? gbkLines({"K1,1.00, 100 ", "K2,1.00, 100 ", kSingleEnd})
                                    : gbkLines({"K1,1.00, 100 , 5 ", "K2,1.00, 100 , 5 ", kDoubleEnd}));
        continue;
      }
      const auto run = runScripted("answer 0\nbutton OK\n", builder);
      EXPECT_FALSE(run.result);
      EXPECT_FALSE(run.endedProgram);
      EXPECT_EQ(run.events,
                (std::vector<std::string>{zoneEvent("0"),
                                          messageEvent("孔号文件" + p.data() + "DK.XM1中孔号" + c.repeated +
                                                       "重复，请改正！")}));
      EXPECT_EQ(p.snapshot(), before);
    }
  }
}

TEST(LayerDataBuilders, ZoneFiltersHolesIgnoringLetterCase) {
  ProjectFixture p;
  p.write("DK.XM1", holeList({"K1", "K2", "K3"}));
  p.write("FQSJ.XM1", "2\nA\n2\nk3\nk1\nB\n1\nK2\n");
  for (const char* hole : {"K1", "K2", "K3"})
    p.write(std::string("YDQ") + hole + ".XM1", "1, 1,100.0,3\n");
  const auto run = runScripted("answer a\n", single);
  EXPECT_TRUE(run.result);
  EXPECT_EQ(run.events, std::vector<std::string>{zoneEvent("a", "A  B  ")});
  // In DK's order and spelling.
  EXPECT_EQ(p.bytes("DQT1.XM1"), gbkLines({"K1,1.00, 100 ", "K3,1.00, 100 ", kSingleEnd}));
}

TEST(LayerDataBuilders, AZoneListingAHoleTwiceLetsItInOnce) {
  struct Case {
    bool (*builder)(ui::Dialogs&);
    const char* columnPrefix;
    const char* columnRow;
    const char* layerFile;
    const char* end;
    const char* rowOf;  // the layer row of a hole, after its key
  };
  const Case cases[] = {
      {single, "YDQ", "1, 1,100.0,3\n", "DQT1.XM1", kSingleEnd, ",1.00, 100 "},
      {twin, "YSQ", "1, 1,100.0,5.0,3\n", "SQT1.XM1", kDoubleEnd, ",1.00, 100 , 5 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layerFile);
    ProjectFixture p;
    p.write("DK.XM1", holeList({"K1", "K2", "K3"}));
    p.write("DCSH.XM1", "1,3,0,0,0,0,0\nEND,0,0,0,0,0,0\n");
    // K1 twice, once in another letter case.
    p.write("FQSJ.XM1", "1\nA\n3\nK1\nK3\nk1\n");
    for (const char* hole : {"K1", "K2", "K3"}) p.write(std::string(c.columnPrefix) + hole + ".XM1", c.columnRow);
    ASSERT_TRUE(runScripted("answer A\n", c.builder).result);
    EXPECT_EQ(p.bytes(c.layerFile),
              gbkLines({std::string("K1") + c.rowOf, std::string("K3") + c.rowOf, c.end}));
  }
}

TEST(LayerDataBuilders, UnknownZoneChangesNothing) {
  ProjectFixture p;
  layWorkedExample(p);
  p.write("FQSJ.XM1", "1\nA\n1\nK1\n");
  const auto before = p.snapshot();
  for (auto* builder : {single, twin}) {
    const auto run = runScripted("answer C\nbutton OK\n", builder);
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.events, (std::vector<std::string>{zoneEvent("C", "A  "), messageEvent("没有C分区")}));
    EXPECT_EQ(p.snapshot(), before);
  }
}

TEST(LayerDataBuilders, ZoneWithoutHolesDeletesTheLayerFiles) {
  ProjectFixture p;
  layWorkedExample(p);
  p.write("FQSJ.XM1", "2\nA\n1\nK1\nB\n0\n");
  ASSERT_TRUE(runScripted("answer B\n", single).result);
  EXPECT_EQ(layerFiles(p, "DQT"), Files{});
  ASSERT_TRUE(runScripted("answer B\n", twin).result);
  // sqtjjg still runs and finds no layer file.
  EXPECT_EQ(layerFiles(p, "SQT"),
            (Files{{"SQTJJG.XM1",
                    gbkLines({"END,END,END,END,END,END,END,END,END,END,END,END,END,END,END,END"})}}));
}

TEST(LayerDataBuilders, MissingHoleListChangesNothing) {
  ProjectFixture p;
  layWorkedExample(p);
  std::filesystem::remove(p.data() + "DK.XM1");
  const auto before = p.snapshot();
  for (auto* builder : {single, twin}) {
    const auto run = runScripted("cancel\nbutton OK\n", builder);
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.events, (std::vector<std::string>{zoneEvent("<cancel>"), messageEvent("没有单孔数据!")}));
    EXPECT_EQ(p.snapshot(), before);
  }
}

// A layer code holding "+" stops the run before anything is replaced: the
// older layer files stay whole.
TEST(SingleLayerDataBuilder, PlusInALayerCodeLeavesTheOlderFilesWhole) {
  ProjectFixture p;
  p.write("DK.XM1", holeList({"K1"}));
  p.write("YDQK1.XM1", "1, 1,100.0,3\n2, 2,200.0,3\n2+1, 3,300.0,3\n3, 4,400.0,3\n");
  p.write("DQT9.XM1", olderFile("DQT9.XM1"));
  p.write("DQT1.XM1", olderFile("DQT1.XM1"));
  const auto before = p.snapshot();
  const auto run = runScripted("answer 0\nbutton OK\n", single);
  EXPECT_FALSE(run.result);
  EXPECT_FALSE(run.endedProgram);
  EXPECT_EQ(run.events,
            (std::vector<std::string>{
                zoneEvent("0"),
                messageEvent("第2+1层层号中有加号(+),请修改单孔柱状图中层号后再生成静探统计数据！")}));
  EXPECT_EQ(p.snapshot(), before);
}

TEST(DoubleLayerDataBuilder, PlusInALayerCodeEndsTheProgram) {
  ProjectFixture p;
  p.write("DK.XM1", holeList({"K1"}));
  p.write("YSQK1.XM1", "1, 1,100.00,1.0,3\n2+1, 2,200.00,2.0,3\n3, 3,300.00,3.0,3\n");
  p.write("SQT3.XM1", olderFile("SQT3.XM1"));
  p.write("SQTJJG.XM1", olderFile("SQTJJG.XM1"));
  const auto before = p.snapshot();
  const auto run = runScripted("answer 0\nbutton OK\n", twin);
  EXPECT_TRUE(run.endedProgram);
  EXPECT_EQ(run.events,
            (std::vector<std::string>{
                zoneEvent("0"), messageEvent("第2+1层层号中有加号(+),请修改场地内各孔地层数据中层号后再生成"
                                             "静探分层统计数据")}));
  EXPECT_EQ(p.snapshot(), before);
}

// Failures in the rows or a layer file reach the generic box; the older
// layer files stay whole, and nothing new is left behind.
struct GenericCase {
  const char* name;
  bool twin;
  std::string rows;     // the column data of K1
  const char* message;  // the box
};

void PrintTo(const GenericCase& c, std::ostream* os) { *os << c.name; }

class GenericFailure : public ::testing::TestWithParam<GenericCase> {};

TEST_P(GenericFailure, ShowsTheErrorAndLabel) {
  const GenericCase& c = GetParam();
  ProjectFixture p;
  p.write("DK.XM1", holeList({"K1"}));
  p.write(c.twin ? "YSQK1.XM1" : "YDQK1.XM1", c.rows);
  if (std::string(c.name).find("Folder") != std::string::npos)
    std::filesystem::create_directory(p.data() + (c.twin ? "SQT2.XM1" : "DQT2.XM1"));
  for (const char* older : {"DQT1.XM1", "DQT7.XM1", "SQT1.XM1", "SQT7.XM1", "SQTJJG.XM1"})
    p.write(older, olderFile(older));
  const auto before = p.snapshot();
  const auto run = runScripted("answer 0\nbutton OK\n", c.twin ? twin : single);
  EXPECT_FALSE(run.result);
  EXPECT_EQ(run.events, (std::vector<std::string>{zoneEvent("0"), messageEvent(c.message)}));
  EXPECT_EQ(p.snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GenericFailure,
    ::testing::Values(
        GenericCase{"SingleTextBottom", false, "1, 1,100.0,3\n2, 2m,200.0,3\n",
                    "错误类型为 13 错误类型为 70"},
        GenericCase{"DoubleTextBottom", true, "1, 1,100.00,1.0,3\n2, 2m,200.00,2.0,3\n",
                    "错误类型 13错误类型为 100"},
        // A text bottom in a neutral row fails the first layer already.
        GenericCase{"SingleTextBottomInNeutralRow", false, "1, 1,100.0,3\nW, 2m,200.0,3\n2, 3,300.0,3\n",
                    "错误类型为 13 错误类型为 70"},
        GenericCase{"SingleTextValue", false, "1, 1,100.0,3\n2, 2,abc,3\n",
                    "错误类型为 13 错误类型为 70"},
        // An overflow a program wrote where a number stands fails where a
        // text would, as an overflow.
        GenericCase{"SingleInfinityBottom", false, "1, 1,100.0,3\n2, 1.#INF,200.0,3\n",
                    "错误类型为 6 错误类型为 70"},
        GenericCase{"SingleInfinityBottomInNeutralRow", false, "1, 1,100.0,3\nW, INF,200.0,3\n2, 3,300.0,3\n",
                    "错误类型为 6 错误类型为 70"},
        GenericCase{"DoubleInfinityValue", true, "1, 1,100.00,1.0,3\n2, 2,-nan(ind),2.0,3\n",
                    "错误类型 6错误类型为 100"},
        // A layer code that cannot be a file name: the single builder goes
        // on and fails at the first row; the double one at the file.
        GenericCase{"SingleBadFileName", false, "1, 1,100.0,3\n2/3, 2,200.0,3\n",
                    "错误类型为 52 错误类型为 70"},
        GenericCase{"DoubleBadFileName", true, "1, 1,100.00,1.0,3\n2/3, 2,200.00,2.0,3\n",
                    "错误类型 52错误类型为 80"},
        GenericCase{"SingleFolderInTheWay", false, "1, 1,100.0,3\n2, 2,200.0,3\n",
                    "错误类型为 75 错误类型为 80"},
        GenericCase{"DoubleFolderInTheWay", true, "1, 1,100.00,1.0,3\n2, 2,200.00,2.0,3\n",
                    "错误类型 75错误类型为 110"}),
    [](const auto& info) { return std::string(info.param.name); });

std::string manyRows(int count, int switchAt, bool twin) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    const std::string layer = i <= switchAt ? "1" : "2";
    const std::string bottom = std::to_string(i / 10) + "." + std::to_string(i % 10);
    text += layer + ", " + bottom + (twin ? ",100.00,10.0,3\n" : ",100.0,3\n");
  }
  return text;
}

TEST(SingleLayerDataBuilder, LooksForLayersInTheFirst3000RowsOfAHole) {
  ProjectFixture p;
  p.write("DK.XM1", holeList({"K1"}));
  p.write("YDQK1.XM1", manyRows(3100, 3000, false));
  ASSERT_TRUE(runScripted("answer 0\n", single).result);
  EXPECT_FALSE(p.exists("DQT2.XM1"));

  // Found in another hole, layer 2 takes K1's rows after row 3000 as well.
  p.write("DK.XM1", holeList({"K1", "K2"}));
  p.write("YDQK2.XM1", "2, 1,500.0,3\n");
  ASSERT_TRUE(runScripted("answer 0\n", single).result);
  std::vector<std::string> expected(100, "K1,0.10, 100 ");
  expected.push_back("K2,1.00, 500 ");
  expected.push_back(kSingleEnd);
  EXPECT_EQ(p.bytes("DQT2.XM1"), gbkLines(expected));
}

TEST(DoubleLayerDataBuilder, WritesTheFirst1000RowsOfAHole) {
  ProjectFixture p;
  p.write("DK.XM1", holeList({"K1"}));
  p.write("DCSH.XM1", "END,0,0,0,0,0,0\n");
  p.write("YSQK1.XM1", manyRows(1200, 1000, true));
  ASSERT_TRUE(runScripted("answer 0\n", twin).result);
  std::vector<std::string> expected(1000, "K1,0.10, 100 , 10 ");
  expected.push_back(kDoubleEnd);
  EXPECT_EQ(p.bytes("SQT1.XM1"), gbkLines(expected));
  EXPECT_EQ(p.bytes("SQT2.XM1"), gbkLines({kDoubleEnd}));
}

// Neutral rows wait for the next named row with their values as read:
// numbers, and fs items that are texts or empty, in their order.
TEST(DoubleLayerDataBuilder, NeutralRowsGoToTheNextLayerWithTheirValuesAsRead) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;                       // YSQK1
    std::map<std::string, std::vector<std::string>> sqt;  // layer files, END line aside
  };
  const std::vector<Case> cases = {
      {"numbers",
       {"2, 1,800.0,30,3", "W, 1.5,600.0,20,3", "0, 2,500.0,10,3", "3, 4,950.0,40,3"},
       {{"SQT2.XM1", {"K1,1.00, 800 , 30 "}},
        {"SQT3.XM1", {"K1,0.50, 600 , 20 ", "K1,0.50, 500 , 10 ", "K1,2.00, 950 , 40 "}}}},
      {"texts and empty items among numbers",
       {"2, 1,800.0,30,3", "W, 1.5,600.0,粉,3", "W, 2,500.0,,3", "W, 2.5,0,7,3", "W, 3,450.0,9,3",
        "3, 4,950.0,40,3"},
       {{"SQT2.XM1", {"K1,1.00, 800 , 30 "}},
        {"SQT3.XM1", {"K1,0.50, 600 ,粉", "K1,0.50, 500 ,", "K1,0.50, 450 , 9 ", "K1,1.00, 950 , 40 "}}}},
      {"a text row, then a run of numbers for another layer",
       {"W, 1,600.0,粉,3", "2, 1.5,800.0,30,3", "w, 2,500.0,11,3", "3, 4,950.0,,3"},
       {{"SQT2.XM1", {"K1,1.00, 600 ,粉", "K1,0.50, 800 , 30 "}},
        {"SQT3.XM1", {"K1,0.50, 500 , 11 ", "K1,2.00, 950 ,"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProjectFixture p;
    p.write("DK.XM1", holeList({"K1"}));
    p.write("DCSH.XM1", "END,0,0,0,0,0,0\n");
    p.write("YSQK1.XM1", lines(c.rows));
    ASSERT_TRUE(runScripted("answer 0\n", twin).result);
    Files expected;
    for (const auto& [name, rows] : c.sqt) {
      std::vector<std::string> fileLines = rows;
      fileLines.push_back(kDoubleEnd);
      expected[name] = gbkLines(fileLines);
    }
    Files written = layerFiles(p, "SQT");
    written.erase("SQTJJG.XM1");
    EXPECT_EQ(written, expected);
  }
}

// Hole T5's single-bridge raw file is DQT5, hole T2's double-bridge raw
// file SQT2 (written here in lower case): names of layer files.
void layRawFileNamesProject(const ProjectFixture& p) {
  p.write("DK.XM1", holeList({"T5", "T2", "K1"}));
  p.write("DCSH.XM1", "1,3,0,0,0,0,0\n3,粉土,0,0,0,0,0\nEND,0,0,0,0,0,0\n");
  p.write("DQT5.XM1", "0.01\n100,120,130,140,150,160\n");
  p.write("sqt2.xm1", "0.01,0.001\n100,5\n120,6\n140,7\n");
  p.write("YDQT5.XM1", "1, .3,1100.0,3\n3, .6,1500.0,粉土\n");
  p.write("YSQT2.XM1", "1, .2,1100.00,5.5,3\n3, .3,1400.00,7.0,粉土\n");
  for (const char* stale : {"DQT1.XM1", "DQT9.XM1", "DQTJJG.XM1", "SQT9.XM1"}) p.write(stale, olderFile(stale));
}

TEST(LayerDataBuilders, RawSoundingFilesSurviveBothBuilders) {
  ProjectFixture p;
  layRawFileNamesProject(p);
  const std::string singleRaw = p.bytes("DQT5.XM1");
  const std::string doubleRaw = p.bytes("sqt2.xm1");
  ASSERT_TRUE(runScripted("answer 0\n", single).result);
  ASSERT_TRUE(runScripted("answer 0\n", twin).result);
  EXPECT_EQ(p.bytes("DQT5.XM1"), singleRaw);
  EXPECT_EQ(p.bytes("sqt2.xm1"), doubleRaw);
  EXPECT_EQ(layerFiles(p, "DQT"), (Files{{"DQT1.XM1", gbkLines({"T5,0.30, 1100 ", kSingleEnd})},
                                         {"DQT3.XM1", gbkLines({"T5,0.30, 1500 ", kSingleEnd})},
                                         {"DQT5.XM1", singleRaw}}));
  EXPECT_EQ(p.bytes("SQT1.XM1"), gbkLines({"T2,0.20, 1100 , 5.5 ", kDoubleEnd}));
  EXPECT_EQ(p.bytes("SQT3.XM1"), gbkLines({"T2,0.10, 1400 , 7 ", kDoubleEnd}));
  EXPECT_FALSE(p.exists("SQT9.XM1"));
  EXPECT_TRUE(p.exists("SQTJJG.XM1"));
}

TEST(LayerDataBuilders, LayerNamedLikeARawSoundingFileChangesNothing) {
  ProjectFixture p;
  layRawFileNamesProject(p);
  p.write("YDQT5.XM1", "1, .3,1100.0,3\n5, .6,1500.0,粉土\n");
  p.write("YSQT2.XM1", "1, .2,1100.00,5.5,3\n2, .3,1400.00,7.0,粉土\n");
  const auto before = p.snapshot();

  const auto s = runScripted("answer 0\nbutton OK\n", single);
  EXPECT_FALSE(s.result);
  EXPECT_FALSE(s.endedProgram);
  EXPECT_EQ(s.events, (std::vector<std::string>{
                          zoneEvent("0"),
                          messageEvent("第5层统计数据文件与T5孔原始数据文件同名，请修改层号后再生成静探统计数据！")}));
  EXPECT_EQ(p.snapshot(), before);

  const auto d = runScripted("answer 0\nbutton OK\n", twin);
  EXPECT_TRUE(d.endedProgram);
  EXPECT_EQ(d.events, (std::vector<std::string>{
                          zoneEvent("0"),
                          messageEvent("第2层统计数据文件与T2孔原始数据文件同名，请修改层号后再生成静探统计数据！")}));
  EXPECT_EQ(p.snapshot(), before);
}

TEST(LayerDataBuilders, ALayerIsRefusedTheRawFileNameOfAHoleThatHasNoSuchFileYet) {
  // T5 has no double-bridge sounding, so there is no SQT5 yet; a layer file
  // of that name would later be taken for T5's raw file and passed over.
  ProjectFixture p;
  layRawFileNamesProject(p);
  p.write("YSQT2.XM1", "1, .2,1100.00,5.5,3\n5, .3,1400.00,7.0,粉土\n");
  const auto before = p.snapshot();
  const auto d = runScripted("answer 0\nbutton OK\n", twin);
  EXPECT_TRUE(d.endedProgram);
  EXPECT_EQ(d.events, (std::vector<std::string>{
                          zoneEvent("0"),
                          messageEvent("第5层统计数据文件与T5孔原始数据文件同名，请修改层号后再生成静探统计数据！")}));
  EXPECT_EQ(p.snapshot(), before);
}

// Each layer's lines come back whole and in order, and taking one layer's
// text leaves the others as they were.
TEST(LayerRowStore, GivesEachLayerItsLinesInOrder) {
  conetrak::LayerRowStore store;
  const size_t a = store.layer("a");
  const size_t b = store.layer("b");
  auto add = [&](size_t layer, const std::string& line) {
    store.addPrinted(layer, [&](std::string& text) { text += line; });
  };
  std::string expectedA, expectedB;
  for (int i = 0; i < 40; ++i) {
    const std::string line = "row " + std::to_string(i);
    add(i % 3 == 0 ? b : a, line);
    (i % 3 == 0 ? expectedB : expectedA) += line + "\r\n";
  }
  EXPECT_EQ(store.find("a"), a);
  EXPECT_EQ(store.find("A"), conetrak::LayerRowStore::npos);
  EXPECT_EQ(store.takeText(a), expectedA);
  EXPECT_EQ(store.takeText(a), "");
  add(b, "last");
  EXPECT_EQ(store.takeText(b), expectedB + "last\r\n");
}

// Codes are numbered as they first come, whichever way they repeat: in
// runs, cycles, cycles with a code left out or a new one in.
TEST(CodeNumbers, NumberCodesInTheOrderTheyFirstCome) {
  struct Case {
    const char* name;
    std::vector<std::string> codes;
    std::vector<size_t> numbers;
  };
  const std::vector<Case> cases = {
      {"runs", {"1", "1", "2", "2", "2", "1"}, {0, 0, 1, 1, 1, 0}},
      {"hole after hole in one order", {"1", "2", "3", "1", "2", "3", "1"}, {0, 1, 2, 0, 1, 2, 0}},
      {"a code left out, a code new", {"1", "2", "3", "1", "3", "4", "2", "1"}, {0, 1, 2, 0, 2, 3, 1, 0}},
      {"backwards", {"3", "2", "1", "1", "2", "3"}, {0, 1, 2, 2, 1, 0}},
      {"letter cases and blanks differ", {"a", "A", "a ", "a"}, {0, 1, 2, 0}},
      {"an empty code", {"", "1", "", "1"}, {0, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    conetrak::CodeNumbers numbers;
    std::vector<size_t> got;
    for (const std::string& code : c.codes) got.push_back(numbers.number(code));
    EXPECT_EQ(got, c.numbers);
    for (size_t i = 0; i < c.codes.size(); ++i) EXPECT_EQ(numbers.find(c.codes[i]), c.numbers[i]);
    EXPECT_EQ(numbers.find("none"), conetrak::CodeNumbers::npos);
    const size_t count = *std::max_element(c.numbers.begin(), c.numbers.end()) + 1;
    ASSERT_EQ(numbers.codes().size(), count);
    for (size_t i = 0; i < c.codes.size(); ++i) EXPECT_EQ(numbers.codes()[c.numbers[i]], c.codes[i]);
  }
  // Many codes (hole keys): met again backwards and by lookup.
  conetrak::CodeNumbers keys;
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(keys.number("K" + std::to_string(i)), size_t(i));
  for (int i = 999; i >= 0; --i) ASSERT_EQ(keys.number("K" + std::to_string(i)), size_t(i));
  for (int i = 0; i < 1000; i += 7) ASSERT_EQ(keys.find("K" + std::to_string(i)), size_t(i));
  EXPECT_EQ(keys.find("K1000"), conetrak::CodeNumbers::npos);
  EXPECT_EQ(keys.codes().size(), 1000u);
}

// sqtjjg right after the double builder takes the layer files from the build;
// run alone it reads them from the disk. Both must give the same SQTJJG and
// the same boxes, whatever the files hold.
struct ResultsCase {
  const char* name;
  std::vector<std::string> holes;  // DK
  std::string strata;              // DCSH
  std::map<std::string, std::vector<std::string>> columns;  // YSQ file -> rows
  std::vector<std::string> expectedBoxes;  // of sqtjjg, the zone box aside
};

void PrintTo(const ResultsCase& c, std::ostream* os) { *os << c.name; }

class ResultsAfterTheBuild : public ::testing::TestWithParam<ResultsCase> {};

TEST_P(ResultsAfterTheBuild, AreWhatSqtjjgAloneWrites) {
  const ResultsCase& c = GetParam();
  ProjectFixture p;
  p.write("DK.XM1", holeList(c.holes));
  p.write("DCSH.XM1", c.strata);
  for (const auto& [name, rows] : c.columns) p.write(name, lines(rows));
  p.write("SQTJJG.XM1", "old\n");

  const auto built = runScripted("answer 0\nbutton OK\n", twin);
  ASSERT_TRUE(built.result);
  ASSERT_FALSE(built.events.empty());
  const std::vector<std::string> boxes(built.events.begin() + 1, built.events.end());
  EXPECT_EQ(boxes, c.expectedBoxes);
  // A failing sqtjjg leaves the results file as it was, in the build as
  // alone (an "old" file is no results file, so the build keeps it too).
  const std::string afterBuild = p.bytes("SQTJJG.XM1");
  for (const auto& [name, bytes] : p.snapshot()) EXPECT_FALSE(name.starts_with(".si-tmp-")) << name;

  p.write("SQTJJG.XM1", "old\n");
  const auto alone = runScripted("button OK\n", testsupport::runSqtjjg);
  EXPECT_EQ(alone.events, boxes);
  EXPECT_EQ(p.bytes("SQTJJG.XM1"), afterBuild);
  if (!c.expectedBoxes.empty()) {
    EXPECT_EQ(afterBuild, gbkLines({"old"}));
  }
}

const std::string kStrata12 = "1,3,0,0,0,0,0\n2,粉土,0,0,0,0,0\nEND,0,0,0,0,0,0\n";

// A project with long layer files; with `fsText`, one row of one hole has
// that text for fs, and its layer file is read back from the disk.
ResultsCase largeProject(const char* name, const char* fsText, std::vector<std::string> boxes) {
  constexpr int kHoles = 300;  // 12,000 rows, about 340 KB of layer files
  ResultsCase c{name, {}, kStrata12, {}, std::move(boxes)};
  for (int h = 1; h <= kHoles; ++h) {
    const std::string key = "K" + std::to_string(h);
    c.holes.push_back(key);
    std::vector<std::string>& rows = c.columns["YSQ" + key + ".XM1"];
    for (int r = 1; r <= 40; ++r) {
      const std::string fs =
          fsText && h == kHoles / 2 && r == 7 ? fsText : std::to_string(20 + (r * 7 + h) % 30) + ".5";
      rows.push_back(std::string(r % 2 ? "1" : "2") + ", " + std::to_string(r / 2) + (r % 2 ? ".5," : ".0,") +
                     std::to_string(1000 + (r * 37 + h * 11) % 900) + ".00," + fs + ",4");
    }
  }
  return c;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResultsAfterTheBuild,
    ::testing::Values(
        ResultsCase{"several holes, the cut", {"K1", "K2", "K3", "K4"}, kStrata12,
                    {{"YSQK1.XM1", {"1, 1.3,1375.00,33.0,4", "2, 2.6,2375.00,52.0,5"}},
                     {"YSQK2.XM1", {"1, 1.5,1475.00,31.0,4", "2, 2.6,2175.00,57.0,5"}},
                     {"YSQK3.XM1", {"1, 0.9,1375.00,33.0,4", "2, 4.6,9375.00,2.0,5"}},
                     {"YSQK4.XM1", {"1, 2.3,1000.00,0,4", "2, 3.6,2375.25,52.5,5"}}},
                    {}},
        ResultsCase{"stratum codes spelt in other letter cases, one twice",
                    {"K1", "K2"},
                    "a,3,0,0,0,0,0\nB,粉土,0,0,0,0,0\nA,3,0,0,0,0,0\nEND,0,0,0,0,0,0\n",
                    {{"YSQK1.XM1", {"A, 1.3,1375.00,33.0,4", "b, 2.6,2375.00,52.0,5"}},
                     {"YSQK2.XM1", {"A, 1.5,1475.00,31.0,4", "b, 2.6,2175.00,57.0,5"}}},
                    {}},
        ResultsCase{"a layer of DCSH without a file, one file not in DCSH",
                    {"K1"},
                    "1,3,0,0,0,0,0\n9,3,0,0,0,0,0\nEND,0,0,0,0,0,0\n",
                    {{"YSQK1.XM1", {"1, 1.3,1375.00,33.0,4", "2, 2.6,2375.00,52.0,5"}}},
                    {}},
        ResultsCase{"a hole key with a comma cuts the last record short",
                    {"\"K,1\""},
                    kStrata12,
                    {{"YSQK,1.XM1", {"1, 1.3,1375.00,33.0,4"}}},
                    {messageEvent("错误类型为 62 错误语句 50")}},
        ResultsCase{"values too large for their squares",
                    {"K1", "K2"},
                    kStrata12,
                    {{"YSQK1.XM1", {"1, 1.3,1E300,33.0,4", "2, 2.6,2375.00,52.0,5"}},
                     {"YSQK2.XM1", {"1, 1.5,3E300,31.0,4", "2, 2.6,2175.00,57.0,5"}}},
                    {messageEvent("错误类型为 6 错误语句 60")}},
        largeProject("layer files longer than the rows held in memory", nullptr, {}),
        largeProject("such a layer file read back for a text where fs stands", "abc", {})));

}  // namespace

namespace {

// A project of `holes` holes, each with the same 80 rows of column data
// alternating between layers 1 and 2 (some 2 KB of layer files a hole), of
// the double bridge or the single one.
void layLongLayerProject(const ProjectFixture& p, int holes, bool doubleBridge) {
  std::string rows;
  for (int r = 1; r <= 80; ++r)
    rows += std::string(r % 2 ? "1" : "2") + ", " + std::to_string(r / 2) + (r % 2 ? ".5," : ".0,") +
            std::to_string(1000 + r * 37 % 900) + ".00," + (doubleBridge ? std::to_string(20 + r % 30) + ".5," : "") +
            "4\n";
  std::vector<std::string> keys;
  for (int h = 1; h <= holes; ++h) {
    keys.push_back("K" + std::to_string(h));
    p.write((doubleBridge ? "YSQ" : "YDQ") + keys.back() + ".XM1", rows);
  }
  p.write("DK.XM1", holeList(keys));
  p.write("DCSH.XM1", kStrata12);
}

// Long layer files come out whole: every hole's rows in turn, as a project
// of one hole gives them, and the end line once.
TEST(LayerDataBuilders, LayerFilesLongerThanTheRowsHeldComeOutWhole) {
  constexpr int kHoles = 300;  // 24,000 rows, some 600 KB of layer files
  for (const bool doubleBridge : {false, true}) {
    SCOPED_TRACE(doubleBridge ? "double bridge" : "single bridge");
    const std::string prefix = doubleBridge ? "SQT" : "DQT";
    const std::string endLine = std::string(doubleBridge ? kDoubleEnd : kSingleEnd) + "\r\n";
    // The layer files of a project of so many holes.
    auto build = [&](int holes) {
      ProjectFixture p;
      layLongLayerProject(p, holes, doubleBridge);
      const auto run = runScripted("answer 0\nbutton OK\n", doubleBridge ? twin : single);
      EXPECT_EQ(run.events, std::vector<std::string>{zoneEvent("0")});
      EXPECT_TRUE(run.result);
      Files files;
      for (const auto& [name, bytes] : p.snapshot()) {
        EXPECT_FALSE(name.starts_with(".si-tmp-")) << name;
        if (name.starts_with(prefix)) files[name] = bytes;
      }
      return files;
    };
    Files one = build(1);
    Files many = build(kHoles);
    EXPECT_EQ(many.size(), one.size());
    for (const char* layer : {"1", "2"}) {
      SCOPED_TRACE(layer);
      std::string rowsOfK1 = one[prefix + layer + ".XM1"];
      ASSERT_TRUE(rowsOfK1.ends_with(endLine));
      rowsOfK1.resize(rowsOfK1.size() - endLine.size());
      ASSERT_EQ(std::count(rowsOfK1.begin(), rowsOfK1.end(), '\n'), 40);
      std::string expected;
      for (int h = 1; h <= kHoles; ++h) {
        std::string rowsOfHole = rowsOfK1;
        const std::string key = "K" + std::to_string(h) + ",";
        for (size_t at = 0; at < rowsOfHole.size(); at = rowsOfHole.find('\n', at) + 1) {
          ASSERT_EQ(rowsOfHole.compare(at, 3, "K1,"), 0);
          rowsOfHole.replace(at, 3, key);
        }
        expected += rowsOfHole;
      }
      EXPECT_EQ(many[prefix + layer + ".XM1"], expected + endLine);
    }
  }
}

// A write that fails part-way through a long layer file (here: the file
// size limit, which binds root too) fails the run as a file written whole
// would, and changes nothing: the older layer files are left as they were
// and nothing else is left behind.
TEST(LayerDataBuilders, AWriteFailingInALongLayerFileChangesNothing) {
  struct Case {
    const char* name;
    bool doubleBridge;
    std::string message;
  };
  for (const Case& c : {Case{"single bridge", false, "错误类型为 75 错误类型为 80"},
                        Case{"double bridge", true, "错误类型 75错误类型为 110"}}) {
    SCOPED_TRACE(c.name);
    ProjectFixture p;
    layLongLayerProject(p, 300, c.doubleBridge);
    const std::string prefix = c.doubleBridge ? "SQT" : "DQT";
    p.write(prefix + "1.XM1", olderFile(prefix + "1.XM1"));
    const Files before = p.snapshot();
    ScriptedRun run;
    {
      struct rlimit old {};
      ::getrlimit(RLIMIT_FSIZE, &old);
      auto handler = std::signal(SIGXFSZ, SIG_IGN);
      struct rlimit small = old;
      small.rlim_cur = 20000;  // a layer file here is some 300 KB
      ::setrlimit(RLIMIT_FSIZE, &small);
      run = runScripted("answer 0\nbutton OK\n", c.doubleBridge ? twin : single);
      ::setrlimit(RLIMIT_FSIZE, &old);
      std::signal(SIGXFSZ, handler);
    }
    EXPECT_EQ(run.events, (std::vector<std::string>{zoneEvent("0"), messageEvent(c.message)}));
    EXPECT_EQ(p.snapshot(), before);
  }
}

}  // namespace
