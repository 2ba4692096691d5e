// ML(5) and ML(10) run in-process on the laid-out sample project (dcsh,
// dcshA and GCMC of sample/program/data, the templates of this build) with
// a store and a calculated point table of their own, with scripted boxes:
// the transcript, the text file byte for byte and the workbooks read back by
// openpyxl.
//
// The point table: ZK1 with two points of layer 3 (5.85 m liquefied, 7.35 m
// not; index 4.15) and ZK3 with one of layer 4 (3.15 m, index 12.92). The
// store holds ZK1, zk1, ZK1 (no point), ZK3, ZK1 (no point): sequence
// numbers 1, 2, 3, 1, 1. Soil names come from dcshA (layer 3 "砂质粉土",
// layer 4 "粉砂"), not from the store.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "common/gbk.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "liqsand/reports/liquefaction_export.h"
#include "liqsand/reports/liquefaction_results.h"
#include "tests/support/libreoffice.h"
#include "tests/support/ooxml_reader.h"
#include "tests/support/program_run.h"
#include "tests/support/project_fixture.h"
#include "tests/support/small_disk.h"
#include "tests/support/temp_dir.h"
#include "ui/dialogs.h"

namespace {

using testsupport::event;
using testsupport::readBytes;

// The base name shared by the results workbook, its template and the texts of its boxes.
constexpr const char* kResultsBase = "标准贯入试验液化判别及液化指数计算成果表";
// The project name the sample's GCMC file holds, which ML(10) copies into the state.
constexpr const char* kProjectName = "滨江花园住宅小区岩土工程详细勘察";

liqsand::LiquefactionPointRecord point(std::vector<std::string> fields) {
  liqsand::LiquefactionPointRecord p{};
  // Fields are placed in order. Positions not given stay empty.
  for (size_t i = 0; i < fields.size(); ++i) p[i] = fields[i];
  return p;
}

// True when anything exists at the path, a folder included.
bool exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

class SampleProject : public testing::Test {
 protected:
  void SetUp() override {
    // The application name is the title that every expected message event carries.
    ui::setApplicationName("Liqsand");
    folder = dir.path();
    testsupport::laySampleProject(folder);
    // The program folder is the laid-out sample, so templates and data are found under the
    // temporary folder.
    common::setProgramFolder(folder);
    data = folder + "data/";
    state.handoff.dataDir = data;
    state.handoff.projectExt = "XM1";
    state.maxDepthText = "15";
    state.referenceBlowCount = "10";
    state.seismicIntensity = "8";
    // Written in GBK, as the program reads it. Only records whose hole, layer and depth text agree
    // with a point are matched: the 10.15 and 12.15 records are not.
    testsupport::writeGbkFile(data + "BGSJK.XM1",
                              "ZK1,1,5.85-6.15,6.15,8,7.2,粉土,3\n"
                              "zk1,2,7.35-7.65,7.65,15,13.1,粉土,3\n"
                              "ZK1,3,10.15-10.45,10.45,22,18.5,粉质黏土,2\n"
                              "ZK3,1,3.15-3.45,3.45,4,4.0,粉砂,4\n"
                              "ZK1,4,12.15-12.45,12.45,25,20.1,粉质黏土,2\n");
    // The same points as the rules tests' fixture, with ZK3 in place of ZK2.
    state.table = {
        point({"ZK1", "3", "5.85", "8", "2.5", "2.0", "1.20", "6.00", "13.00", "液　化", "4.15",
               "4.15", "5.40~6.60"}),
        point({"ZK1", "3", "7.35", "15", "5", "2.0", "1.50", "7.50", "11.23", "不液化", "",
               "4.15", "6.75~8.25"}),
        point({"ZK3", "4", "3.15", "4", "", "1.0", "2.00", "3.30", "11.30", "液　化", "12.92",
               "12.92", "2.30~4.30"}),
    };
  }

  // Names are built from the project extension XM1 set above.
  std::string textPath() const { return data + "QPLVJSJGXM1.TXT"; }
  std::string exportBook() const { return data + "QPLVJSJGXM1.xlsx"; }
  std::string resultsBook() const { return data + kResultsBase + std::string("XM1.xlsx"); }

  testsupport::ScriptedRun ml10(const std::string& script = "") {
    // The run's result is the export's own return value.
    return testsupport::runScripted(script, [&](ui::Dialogs& d) {
      return liqsand::ExportNingxiaLiquefactionData(d, state);
    });
  }
  testsupport::ScriptedRun ml5(const std::string& script) {
    // The index sheet returns nothing, so the result is always true. Its tests judge it by
    // endedProgram and the events instead.
    return testsupport::runScripted(script, [&](ui::Dialogs& d) {
      liqsand::BuildLiquefactionIndexSheet(d, state);
      return true;
    });
  }

  std::string noticeEvent() const {
    // The notice shown before the results workbook is made. Its line breaks appear as \n, as the
    // transcript records them.
    return event({"message", std::string(kResultsBase) + "生成excel文件", "none", "OK",
                  std::string("生成") + kResultsBase + "excel文件名:\\n" + kResultsBase +
                      "XM1.xlsx\\n存在" + data + "目录内!! 该文件可用EXCEL调用\\n注意：在勘察软件文件夹中" +
                      kResultsBase + ".xltx模板可修改，某一列可隐藏不能删除，修改完必须原名保存\\n",
                  "OK"});
  }

  // Each test gets a fresh folder, removed with the fixture.
  testsupport::TempDir dir;
  std::string folder, data;
  liqsand::LiquefactionState state;
};

// The golden file is UTF-8 with LF, as the sample's sources are.
std::string goldenText() {
  std::string utf8 = readBytes(std::string(SI_SOURCE_DIR) + "/tests/liqsand/golden/QPLVJSJG_fixture.txt");
  std::string crlf;
  for (char c : utf8) {
    // Each LF becomes CRLF, the line end of the text file the export writes.
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  // The conversion's result is dereferenced without a check.
  return *common::utf8ToGbk(crlf);
}

const std::vector<std::vector<std::string>>& exportTable() {
  // A title row, then one row per store record in store order. Unmatched records keep the store's
  // layer, soil name and raw counts and stop after the corrected count. The last record starts a
  // new ZK1 run, so its sequence is 1.
  static const std::vector<std::vector<std::string>> t = {
      {"孔号", "试验编号", "层号", "试验深度", "岩土名称", "粘粒含量", "标贯实测击数",
       "标贯修正击数", "地下水位", "临界击数", "液化判别", "di(m)", "权函数wi", "ILEi", "ILE",
       "液化等级", "液化区段"},
      {"ZK1", "1", "3", "5.85-6.15", "砂质粉土", "2.50", "8.0", "7.2", "2.00", "13.0", "液　化",
       "1.20", "9.00", "4.15", "", "", "5.40~6.60"},
      {"ZK1", "2", "3", "7.35-7.65", "砂质粉土", "5.00", "15.0", "13.1", "2.00", "11.2", "不液化",
       "", "", "", "4.15", "轻微", ""},
      {"ZK1", "3", "2", "10.15-10.45", "粉质黏土", "", "22", "18.5"},
      {"ZK3", "1", "4", "3.15-3.45", "粉砂", "", "4.0", "4.0", "1.00", "11.3", "液　化", "2.00",
       "10.00", "12.92", "12.92", "中等", "2.30~4.30"},
      {"ZK1", "1", "2", "12.15-12.45", "粉质黏土", "", "25", "20.1"},
  };
  return t;
}

// --- ML(10)

TEST_F(SampleProject, Ml10WritesTheTextFileAndTheWorkbookAndStays) {
  const auto run = ml10();
  EXPECT_TRUE(run.result);
  EXPECT_FALSE(run.endedProgram);
  // Opening the export workbook is the only event: no box is shown and the program goes on.
  EXPECT_EQ(run.events, (std::vector<std::string>{event({"open", exportBook()})}));
  EXPECT_EQ(readBytes(textPath()), goldenText());
  EXPECT_EQ(state.projectName, kProjectName);
  // The maximum depth is parsed from maxDepthText during the run.
  EXPECT_EQ(state.maxDepth, 15);

  testsupport::Dump d(exportBook());
  ASSERT_TRUE(d.ok()) << d.error();
  EXPECT_EQ(d.get("kind"), "workbook");
  testsupport::expectTableCells(d, exportTable(), 1, 8, 18);
  // Printed landscape, one page wide, the title row on every page; no title
  // wider than its column.
  EXPECT_EQ(d.get("page", "9"), "landscape\t100");
  EXPECT_EQ(d.get("fit", "1"), "1\t0");
  EXPECT_EQ(d.all("titles"), std::vector<std::string>{"$1:$1"});
  EXPECT_GE(std::stod(d.get("width", "G")), 14);  // 标贯实测击数, and room
  EXPECT_GE(std::stod(d.get("width", "D")), 13);  // 10.15-10.45
}

TEST_F(SampleProject, Ml10EmptyStoreGivesAnEmptyTextFileAndTheTitles) {
  // An empty store file is not a missing one: the run goes on and writes files.
  testsupport::writeBytes(data + "BGSJK.XM1", "");
  ASSERT_TRUE(ml10().result);
  // No records, no lines, so the text file is zero bytes.
  EXPECT_EQ(readBytes(textPath()), "");
  testsupport::Dump d(exportBook());
  ASSERT_TRUE(d.ok()) << d.error();
  testsupport::expectTableCells(d, {exportTable()[0]}, 1, 3, 18);
}

TEST_F(SampleProject, Ml10WithoutTheStoreSaysWhatToRunFirstAndWritesNothing) {
  ASSERT_EQ(::unlink((data + "BGSJK.XM1").c_str()), 0);
  // One OK answers the box. The run then leaves without ending the program or writing a file.
  const auto run = ml10("button OK\n");
  EXPECT_FALSE(run.result);
  EXPECT_FALSE(run.endedProgram);
  EXPECT_EQ(run.events, (std::vector<std::string>{testsupport::messageEvent(
                            liqsand::kNoSptStore, "OK", "OK", "Liqsand")}));
  EXPECT_FALSE(exists(textPath()));
  EXPECT_FALSE(exists(exportBook()));
}

// The store is read from its bytes, as the program read it: its refusal
// names it all the same, and the program ends as after any other failure.
TEST_F(SampleProject, Ml10NamesADamagedStoreAndWritesNothing) {
  // A NUL byte in the first line.
  testsupport::writeBytes(data + "BGSJK.XM1", std::string("ZK1,1,3.65-3.95") + '\0');
  const auto run = ml10("button OK\n");
  EXPECT_TRUE(run.endedProgram);
  EXPECT_EQ(run.events, (std::vector<std::string>{testsupport::messageEvent(
                            "文件" + data + "BGSJK.XM1第1行含有空字符，文件可能已损坏，请核对！", "OK", "OK",
                            "Liqsand")}));
  EXPECT_FALSE(exists(textPath()));
  EXPECT_FALSE(exists(exportBook()));
}

TEST_F(SampleProject, Ml10WithoutLayerOrderSaysSoAndGoesOnWithoutSoilNames) {
  ASSERT_EQ(::unlink((data + "DCSH.XM1").c_str()), 0);
  const auto run = ml10("button OK\n");
  EXPECT_TRUE(run.result);
  // The box comes first. The run goes on, and its later events are not checked here.
  EXPECT_EQ(run.events.front(), testsupport::messageEvent(liqsand::kNoLayerOrder, "OK", "OK", "Liqsand"));
  testsupport::Dump d(exportBook());
  ASSERT_TRUE(d.ok()) << d.error();
  EXPECT_EQ(d.get("cell", "E2"), "<none>");
  EXPECT_EQ(d.get("cell", "E4"), "s\t粉质黏土");  // an unmatched record keeps the store's name
}

TEST_F(SampleProject, Ml10WithoutSoilNamesGoesOnSilently) {
  ASSERT_EQ(::unlink((data + "dcshA.XM1").c_str()), 0);
  const auto run = ml10();
  EXPECT_TRUE(run.result);
  EXPECT_FALSE(run.endedProgram);
  // Only the open event: a missing dcshA is passed over without a box.
  EXPECT_EQ(run.events, (std::vector<std::string>{event({"open", exportBook()})}));
  testsupport::Dump d(exportBook());
  ASSERT_TRUE(d.ok()) << d.error();
  EXPECT_EQ(d.get("cell", "E2"), "<none>");
}

TEST_F(SampleProject, Ml10WithoutProjectNameEndsTheProgram) {
  ASSERT_EQ(::unlink((data + "GCMC.XM1").c_str()), 0);
  const auto run = ml10("button OK\n");
  EXPECT_TRUE(run.endedProgram);
  EXPECT_EQ(run.events, (std::vector<std::string>{testsupport::messageEvent(
                            liqsand::kNoProjectName, "OK", "OK", "Liqsand")}));
  EXPECT_FALSE(exists(textPath()));
}

// A maximum depth no 16-bit whole number holds (the site window refuses one)
// ends the merge through the generic box at the index rows' label.
TEST_F(SampleProject, Ml10EndsOnAMaximumDepthOutOfRange) {
  // 99999 is above 32767, the largest 16-bit whole number.
  state.maxDepthText = "99999";
  const auto run = ml10("button OK\n");
  EXPECT_TRUE(run.endedProgram);
  EXPECT_EQ(run.events, (std::vector<std::string>{testsupport::messageEvent(
                            "错误类型为 6 错误语句 285", "OK", "OK", "Liqsand")}));
  EXPECT_FALSE(exists(textPath()));
}

TEST_F(SampleProject, Ml10AsksBeforeReplacingTheWorkbook) {
  testsupport::writeBytes(exportBook(), "old");
  // The question box is answered No, so the old workbook is kept and the export reports failure.
  const auto run = ml10("button No\n");
  EXPECT_FALSE(run.result);
  EXPECT_FALSE(run.endedProgram);
  ASSERT_EQ(run.events.size(), 1u);
  EXPECT_EQ(run.events[0], event({"message", liqsand::kExportTitle, "question", "YesNo",
                                  "文件" + exportBook() + "已存在，是否替换？", "No"}));
  EXPECT_EQ(readBytes(exportBook()), "old");
  // The text file is written before the question, so it exists even though the export stopped.
  EXPECT_EQ(readBytes(textPath()), goldenText());  // the text file comes first
}

TEST_F(SampleProject, Ml10KeepsLayerCodesAsTextAndLinesWhole) {
  // Layer codes are compared as text, so 3-1 still matches the store's 3-1.
  state.table[0][liqsand::kLayerCode] = "3-1";
  testsupport::writeGbkFile(data + "BGSJK.XM1",
                            "ZK1,1,5.85-6.15,,8,7.2,粉土,3-1\nZK9,1,1.00-1.30,,=1+1,3,\"粉\t土\",2\n");
  ASSERT_TRUE(ml10().result);
  EXPECT_EQ(common::gbkToUtf8(readBytes(textPath())),
            "1\t3-1\t5.85-6.15\t\t2.50\t8.0\t7.2\t2.00\t13.0\t液　化\t1.20\t9.00\t4.15\t\t\t5.40~6.60\t\t\r\n"
            "1\t2\t1.00-1.30\t粉 土\t\t=1+1\t3" + std::string(11, '\t') + "\r\n");
  testsupport::Dump d(exportBook());
  ASSERT_TRUE(d.ok()) << d.error();
  // s marks a text cell, so neither 3-1 nor =1+1 is turned into a number or a formula.
  EXPECT_EQ(d.get("cell", "C2"), "s\t3-1");
  EXPECT_EQ(d.get("cell", "G3"), "s\t=1+1");
}

TEST_F(SampleProject, Ml10MergesAStoreOfAnySize) {
  // Past the 8000 records the old merge table held: every record a line.
  std::string store;
  // 9001 records of one hole form one run, so the sequence numbers go up to 9001.
  for (int i = 0; i < 9001; ++i) store += "ZK7,," + std::to_string(i) + ".00-0.30,,1,2,粉土,5\n";
  testsupport::writeGbkFile(data + "BGSJK.XM1", store);
  const auto run = ml10();
  EXPECT_TRUE(run.result);
  EXPECT_FALSE(run.endedProgram);
  const std::string text = readBytes(textPath());
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 9001);
  // The search starts three bytes from the end, before the final CRLF, so it finds the break
  // ending the line before last. Two bytes on begins the last line with its sequence number.
  EXPECT_EQ(text.substr(text.rfind("\r\n", text.size() - 3) + 2, 5), "9001\t");
}

TEST_F(SampleProject, Ml10FailingToWriteTheTextFileEndsWithTheGenericMessage) {
  // A folder in the text file's place: the write fails at the output step.
  ASSERT_EQ(::mkdir(textPath().c_str(), 0777), 0);
  const auto run = ml10("button OK\n");
  EXPECT_TRUE(run.endedProgram);
  EXPECT_EQ(run.events, (std::vector<std::string>{testsupport::messageEvent(
                            "错误类型为 75 错误语句 1000", "OK", "OK", "Liqsand")}));
  // The text file fails first, so the workbook is never made.
  EXPECT_FALSE(exists(exportBook()));
}

// --- ML(5)

TEST_F(SampleProject, Ml5SavesTheResultsWorkbookAndEndsTheProgram) {
  const auto run = ml5("button OK\n");
  EXPECT_TRUE(run.endedProgram);
  // The notice is answered OK, the workbook is opened, and the program ends.
  EXPECT_EQ(run.events, (std::vector<std::string>{noticeEvent(), event({"open", resultsBook()})}));

  testsupport::Dump d(resultsBook());
  ASSERT_TRUE(d.ok()) << d.error();
  EXPECT_EQ(d.get("kind"), "workbook");
  // Runs ZK1 (sheet rows 1-2, its index moved up from row 2) and ZK3 (row 3).
  const std::vector<std::vector<std::string>> table = {
      {"ZK1", "3", "5.85-6.15", "砂质粉土", "2.00", "2.50", "8.0", "13.0", "液　化", "5.40~6.60",
       "1.20", "9.00", "4.15", "4.15", "轻微"},
      {"", "3", "7.35-7.65", "砂质粉土", "2.00", "5.00", "15.0", "11.2", "不液化"},
      {"ZK3", "4", "3.15-3.45", "粉砂", "1.00", "", "4.0", "11.3", "液　化", "2.30~4.30", "2.00",
       "10.00", "12.92", "12.92", "中等"},
  };
  // The table rows start at sheet row 9, below the heading.
  testsupport::expectTableCells(d, table, 9, 70, 15);
  EXPECT_EQ(d.get("cell", "A2"), std::string("s\t工程名称:") + kProjectName);
  EXPECT_EQ(d.get("cell", "A3"), "s\t标贯击数基准值N0:   10击");
  EXPECT_EQ(d.get("cell", "E3"), "s\t抗震设防烈度: 8度");
  EXPECT_EQ(d.get("cell", "K3"), "s\t液化判别最大深度: 15米");
  EXPECT_EQ(d.get("cell", "A1"), std::string("s\t") + kResultsBase);

  // ZK1's run covers rows 9 and 10, so its hole, index and grade cells are merged over both. ZK3's
  // single-row run at row 11 gets no merge.
  const std::vector<std::string> merges = d.all("merge");
  for (const char* m : {"A9:A10", "N9:N10", "O9:O10"})
    EXPECT_NE(std::find(merges.begin(), merges.end(), m), merges.end()) << m;
  for (const std::string& m : merges) EXPECT_EQ(m.find("11"), std::string::npos) << m;

  // Bold A, N and O to the page end; 黑体 10 on B to M of liquefied rows only.
  for (const char* cell : {"A9", "N9", "O10", "A64", "O64"})
    EXPECT_EQ(d.get("font", cell).substr(d.get("font", cell).find('\t') + 1, 4), "10\t1") << cell;
  EXPECT_EQ(d.get("font", "B9"), "黑体\t10\t0\t-");
  EXPECT_EQ(d.get("font", "M9"), "黑体\t10\t0\t-");
  EXPECT_EQ(d.get("font", "M11"), "黑体\t10\t0\t-");
  EXPECT_EQ(d.get("font", "B10"), "宋体\t10\t0\t-");
  EXPECT_EQ(d.get("font", "A9"), "宋体\t10\t1\t-");
  EXPECT_EQ(d.get("font", "N11"), "宋体\t10\t1\t-");

  // Thin grid to row 64, a medium line above the second run only.
  EXPECT_EQ(testsupport::borderSides(d, "F9"), "thin thin thin thin");
  EXPECT_EQ(testsupport::borderSides(d, "F64"), "thin thin thin thin");
  EXPECT_EQ(testsupport::borderSides(d, "A11"), "thin thin medium thin");
  EXPECT_EQ(testsupport::borderSides(d, "F11"), "thin thin medium thin");
  EXPECT_EQ(testsupport::borderSides(d, "O11"), "thin thin medium thin");
  EXPECT_EQ(testsupport::borderSides(d, "A10"), "thin thin thin medium");
  EXPECT_EQ(testsupport::borderSides(d, "F10"), "thin thin thin medium");
  EXPECT_EQ(testsupport::borderSides(d, "F12"), "thin thin thin thin");

  // Rows 2 to 64: 16 points, centred table, shrink to fit.
  EXPECT_EQ(d.get("height", "1"), "24");
  // ASSERT stops at the first row with another height.
  for (int r = 2; r <= 64; ++r) ASSERT_EQ(d.get("height", std::to_string(r)), "16") << r;
  EXPECT_EQ(d.get("height", "65"), "<none>");
  EXPECT_EQ(d.get("align", "A9"), "center\tcenter\t0\t1");
  EXPECT_EQ(d.get("align", "O64"), "center\tcenter\t0\t1");
  // The last alignment flag, shrink to fit, is set on the heading cells as well.
  EXPECT_EQ(d.get("align", "A2").substr(d.get("align", "A2").size() - 1), "1");
  // C4, a heading cell whose text holds a line break, has the third flag set too.
  EXPECT_EQ(d.get("align", "C4"), "center\tcenter\t1\t1");

  // &P is the page-number field of the spreadsheet's header codes.
  EXPECT_EQ(d.get("header", "odd.R"), "第 &P 页             ");
  EXPECT_EQ(d.get("header", "foot.L"), "      计算:");
  EXPECT_EQ(d.get("header", "foot.C"), "校核:");
  // The template's print setup: the heading repeated, 56 table rows a page.
  EXPECT_EQ(d.get("titles"), "$1:$8");
  EXPECT_EQ(d.get("page", "9"), "portrait\t72");  // A4
  // The page breaks agree with lastFormattedRow: 64, 120, 176, every 56 rows.
  EXPECT_EQ(d.get("breaks").substr(0, 12), "64,120,176,2");
  EXPECT_EQ(d.get("cell", "C4"), "s\t试验深度\\n(m)");
  EXPECT_EQ(d.get("cell", "O4"), "s\t液化等级");
}

TEST_F(SampleProject, Ml5WithoutMatchedRecordsHasNoData) {
  // Every point is moved to a hole the store lacks, so no record matches.
  state.table[0][liqsand::kHoleCode] = "ZK9";
  state.table[1][liqsand::kHoleCode] = "ZK9";
  state.table[2][liqsand::kHoleCode] = "ZK9";
  const auto run = ml5("button OK\n");
  EXPECT_TRUE(run.endedProgram);
  EXPECT_EQ(run.events, (std::vector<std::string>{
                            testsupport::messageEvent("没有数据！", "OK", "OK", "Liqsand")}));
  // The sheet is built empty before the box, and no workbook is saved.
  EXPECT_EQ(state.sheetRows(), 0);
  EXPECT_FALSE(exists(resultsBook()));
}

TEST_F(SampleProject, Ml5WithoutTheStoreReturnsToTheGrid) {
  ASSERT_EQ(::unlink((data + "BGSJK.XM1").c_str()), 0);
  const auto run = ml5("button OK\n");
  // Without the store the box is shown and the program goes on.
  EXPECT_FALSE(run.endedProgram);
  EXPECT_EQ(run.events, (std::vector<std::string>{testsupport::messageEvent(
                            liqsand::kNoSptStore, "OK", "OK", "Liqsand")}));
  EXPECT_FALSE(exists(resultsBook()));
}

TEST_F(SampleProject, Ml5WithoutTheTemplateNamesItAndReturnsToTheGrid) {
  const std::string templ = folder + kResultsBase + ".xltx";
  ASSERT_EQ(::unlink(templ.c_str()), 0);
  // Two OKs: the notice and then the box naming the missing template.
  const auto run = ml5("button OK\nbutton OK\n");
  EXPECT_FALSE(run.endedProgram);
  ASSERT_EQ(run.events.size(), 2u);
  EXPECT_EQ(run.events[0], noticeEvent());
  EXPECT_EQ(run.events[1], event({"message", std::string(kResultsBase) + "生成excel文件", "critical",
                                  "OK", "无法打开模板文件" + templ + "：文件不存在（错误 53）", "OK"}));
  EXPECT_FALSE(exists(resultsBook()));
}

TEST_F(SampleProject, Ml5WhenTheWorkbookCannotBeWrittenLeavesNoFile) {
  // A folder in the workbook's place: the rename over it fails.
  ASSERT_EQ(::mkdir(resultsBook().c_str(), 0777), 0);
  const auto run = ml5("button OK\nbutton OK\n");
  EXPECT_FALSE(run.endedProgram);
  ASSERT_EQ(run.events.size(), 2u);
  EXPECT_NE(run.events[1].find("无法保存文件" + resultsBook() + "："), std::string::npos)
      << run.events[1];
  // Nothing half-written beside it.
  DIR* folder = ::opendir(data.c_str());
  ASSERT_NE(folder, nullptr);
  int named = 0;
  while (dirent* e = ::readdir(folder))
    if (std::string(e->d_name).find(kResultsBase) != std::string::npos) ++named;
  ::closedir(folder);
  // Only the folder itself carries the base name: no temporary file is left beside it.
  EXPECT_EQ(named, 1);
}

}  // namespace

namespace {

TEST_F(SampleProject, Ml5OnAWriteProtectedDiskNamesTheWorkbookAndReturns) {
  // A 4 MiB tmpfs at the data folder. Mounting needs root, so the test is skipped without it.
  testsupport::SmallDisk disk(data, 4 * 1024 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << "no tmpfs (needs root)";
  disk.makeReadOnly();
  const auto run = ml5("button OK\nbutton OK\n");
  EXPECT_FALSE(run.endedProgram);
  ASSERT_EQ(run.events.size(), 2u);
  // The notice comes first. The save then fails with error 70, and the box names the workbook.
  EXPECT_EQ(run.events[1], event({"message", std::string(kResultsBase) + "生成excel文件", "critical",
                                  "OK", "无法保存文件" + resultsBook() + "：写保护或没有权限（错误 70）",
                                  "OK"}));
  EXPECT_FALSE(exists(resultsBook()));
}

TEST_F(SampleProject, Ml10OnAFullDiskEndsWithTheGenericMessageAndLeavesNoText) {
  testsupport::SmallDisk disk(data, 1024 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << "no tmpfs (needs root)";
  // The small disk is filled before the export writes its text file.
  disk.fill("filler");
  const auto run = ml10("button OK\n");
  EXPECT_TRUE(run.endedProgram);
  EXPECT_EQ(run.events, (std::vector<std::string>{testsupport::messageEvent(
                            "错误类型为 61 错误语句 1000", "OK", "OK", "Liqsand")}));
  EXPECT_FALSE(exists(textPath()));
}

TEST_F(SampleProject, LibreOfficeConvertsTheResultsWorkbook) {
  if (!testsupport::libreOfficeInstalled()) GTEST_SKIP() << "LibreOffice is not installed";
  // 56 table rows a page: 60 rows framed to row 120 print on two pages, 113
  // rows (a last page of one row) on three. Every page holds the heading
  // with the first and the last column, table rows and the footer: no page
  // of the repeated heading alone, no column on a page of its own.
  const std::vector<std::pair<int, size_t>> cases{{60, 2}, {113, 3}};
  std::vector<std::string> books;
  // Each case writes its own points and store and runs ML(5) once.
  for (const auto& [points, pageCount] : cases) {
    state.table.clear();
    std::string store;
    for (int i = 0; i < points; ++i) {
      // Ten points a hole: ZK1 to ZK6 for 60 points, ZK1 to ZK12 for 113.
      const std::string hole = "ZK" + std::to_string(1 + i / 10);
      const std::string depth = common::FormattedNumber(1 + i * 0.5, "#0.00");
      state.table.push_back(point({hole, "3", depth, "8", "", "1.0", "0.50", "5", "10.00",
                                   i % 2 ? "不液化" : "液　化", "1.00", "30.00", "1.00~1.50"}));
      // The store's depth text is built as the display rows build theirs, so every record matches
      // its point.
      store += hole + ",," + liqsand::depthIntervalText(1 + i * 0.5) + ",,8,7,粉土,3\n";
    }
    testsupport::writeGbkFile(data + "BGSJK.XM1", store);
    ::unlink(resultsBook().c_str());
    ASSERT_TRUE(ml5("button OK\n").endedProgram) << points;
    books.push_back(folder + "points" + std::to_string(points) + ".xlsx");
    // Renamed so both books survive for one conversion call.
    ASSERT_EQ(::rename(resultsBook().c_str(), books.back().c_str()), 0) << points;
  }
  // All books go through one conversion. The outputs come back in the books' order.
  const auto pdf = testsupport::convertWithLibreOffice(books, testsupport::kToPdf, folder + "pdf");
  ASSERT_EQ(pdf.run.status, 0) << pdf.run.output;
  for (size_t c = 0; c < cases.size(); ++c) {
    const auto& [points, pageCount] = cases[c];
    SCOPED_TRACE(points);
    const std::string bytes = readBytes(pdf.outputs[c]);
    EXPECT_GT(bytes.size(), 1000u) << pdf.run.output;
    EXPECT_EQ(bytes.compare(0, 5, "%PDF-"), 0) << pdf.run.output;
    const std::vector<std::string> pages = testsupport::pdfPageTexts(pdf.outputs[c]);
    EXPECT_EQ(pages.size(), pageCount);
    for (size_t p = 0; p < pages.size(); ++p)
      for (const char* part : {"工程名称:", "孔号", "液化等级", "砂质粉土", "1.00~1.50", "校核:"})
        EXPECT_NE(pages[p].find(part), std::string::npos) << "page " << p + 1 << ": " << part;
  }
}

// The export's 17 columns print across one page, the titles on every page
// of a store too long for one.
TEST_F(SampleProject, LibreOfficePrintsTheExportOnePageWide) {
  if (!testsupport::libreOfficeInstalled()) GTEST_SKIP() << "LibreOffice is not installed";
  std::string store;
  for (int i = 0; i < 150; ++i)
    store += "ZK1," + std::to_string(i + 1) + "," + liqsand::depthIntervalText(1 + i * 0.5) +
             ",,8,7,粉土,3\n";
  testsupport::writeGbkFile(data + "BGSJK.XM1", store);
  ASSERT_TRUE(ml10().result);
  const auto pdf = testsupport::convertWithLibreOffice({exportBook()}, testsupport::kToPdf, folder + "pdf");
  ASSERT_EQ(pdf.run.status, 0) << pdf.run.output;
  const std::vector<std::string> pages = testsupport::pdfPageTexts(pdf.outputs[0]);
  ASSERT_GE(pages.size(), 2u) << pdf.run.output;
  for (size_t p = 0; p < pages.size(); ++p)
    for (const char* part : {"孔号", "标贯实测击数", "标贯修正击数", "液化区段", "ZK1"})
      EXPECT_NE(pages[p].find(part), std::string::npos) << "page " << p + 1 << ": " << part;
}

}  // namespace

namespace {

// The export's workbook, its sheet written as the archive takes it in, is
// read by LibreOffice cell for cell: every cell shown as written.
TEST_F(SampleProject, LibreOfficeReadsTheExportWorkbook) {
  if (!testsupport::libreOfficeInstalled()) GTEST_SKIP() << "LibreOffice is not installed";
  ASSERT_TRUE(ml10().result);
  const auto csv = testsupport::convertWithLibreOffice({exportBook()}, testsupport::kToCsv, folder + "csv");
  ASSERT_EQ(csv.run.status, 0) << csv.run.output;
  std::vector<std::vector<std::string>> shown;
  std::string line;
  // The extra line feed flushes a last line that has no line end of its own.
  for (char ch : readBytes(csv.outputs[0]) + "\n") {
    if (ch == '\r') continue;
    if (ch != '\n') {
      line += ch;
      continue;
    }
    if (line.empty()) continue;
    // A plain split on commas, which is enough because no cell of the export table holds one.
    std::vector<std::string> fields(1);
    for (char f : line)
      if (f == ',') fields.emplace_back();
      else fields.back() += f;
    while (!fields.empty() && fields.back().empty()) fields.pop_back();
    shown.push_back(fields);
    line.clear();
  }
  std::vector<std::vector<std::string>> written = exportTable();
  // The expected rows are trimmed the same way, so both sides compare alike.
  for (auto& row : written)
    while (!row.empty() && row.back().empty()) row.pop_back();
  EXPECT_EQ(shown, written);
}

}  // namespace
