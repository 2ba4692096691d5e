// The double-bridge run behind "双桥静探分层统计及承载力计算(&S)" on small
// projects in a temporary folder: SQTJJG recomputed without the 3-sigma
// cut (byte for byte), the soil-code questions, the table and its row
// ranges by layer position, records cut short by the end of their file, a
// layer of many rows and holes, the workbook of a table with a gap, and the
// ways the run ends early.
//
// Expected SQTJJG lines were computed apart from the program.

#include "conetrak/double/double_bridge_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/handoff.h"
#include "common/paths.h"
#include "conetrak/double/double_soil_codes.h"
#include "conetrak/single/user_formulas.h"
#include "office/default_templates.h"
#include "office/excel_report_layout.h"
#include "office/template_builder.h"
#include "office/template_report.h"
#include "tests/support/ooxml_reader.h"
#include "tests/support/program_run.h"
#include "tests/support/project_fixture.h"
#include "ui/script.h"

namespace {

using namespace conetrak;
using testsupport::event;
using testsupport::gbkLines;
using testsupport::messageEvent;
using Lines = std::vector<std::string>;

const char* const kEnd16 = "END,END,END,END,END,END,END,END,END,END,END,END,END,END,END,END";
const char* const kEnd16Line =
    "END,END,END,END,END,END,END,END,END,END,END,END,END,END,END,END\r\n";

// An SQT row as the layered-data builder writes it.
std::string sqtRow(const std::string& hole, const std::string& thickness, const std::string& qc,
                   const std::string& fs) {
  return hole + "," + thickness + ", " + qc + " , " + fs + " ";
}

std::string question(const std::string& layer, const std::string& answer) {
  const common::SoilCodePrompt q = doubleSoilCodePrompt(layer);
  return event({"input", q.title, ui::Transcript::escapeField(q.prompt), q.defaultAnswer, answer});
}

class DoubleBridgeRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string formulas;
    for (int i = 0; i < 18; ++i) formulas += "说明\n";
    formulas += "5,1,2,100,0,0.5,0,承载力\n101,0,1,0.004,1,0,0,模量\n";
    testsupport::writeGbkFile(common::programFolderFile(kFormulaFile), formulas);
    project.write("GCMC.XM1", "某工程,详细勘察\n");
    project.write("KHZH.XM1", "K1,ZK1\nEND,END\n");
    project.write("JTCZLSJ.XM1", "9,5,101,0,,,\nEND,,,,,,\n");
  }

  void strata(const Lines& codes) {
    std::string text;
    for (const std::string& code : codes) text += code + ",粉土,0,0,0,0,0\n";
    project.write("DCSH.XM1", text + "END,END,END,END,END,END,END\n");
  }

  void layer(const std::string& code, const Lines& rows, bool end = true) {
    std::string text;
    for (const std::string& r : rows) text += r + "\n";
    if (end) text += "END,END,END,END\n";
    project.write("SQT" + code + ".XM1", text);
  }

  // The menu button with the run's table kept instead of the workbook.
  testsupport::ScriptedRun press(const std::string& script) {
    reported = false;
    return testsupport::runScripted(script, [&](ui::Dialogs& d) {
      doubleBridgeCommand(d, [&](ui::Dialogs&, const DoubleBridgeRunResult& r) {
        result = r;
        reported = true;
      });
      return reported;
    });
  }

  Lines row(int r) const {
    Lines texts;
    for (int c = 1; c <= 16; ++c) texts.push_back(result.table.cell(r, c));
    return texts;
  }

  testsupport::ProjectFixture project;
  DoubleBridgeRunResult result;
  bool reported = false;
};

Lines texts(Lines leading) {
  leading.resize(16);
  return leading;
}

TEST_F(DoubleBridgeRunTest, RecomputesWithoutTheCutAsksEveryLayerAndBuildsTheTable) {
  strata({"3", "9", "6", "5", "7"});
  // Thickness and qc not above 0.1 leave K3 and K4 out; K2's fs of 0 falls
  // under the statistics' floor.
  layer("3", {sqtRow("K1", "1.00", "2000", "40"), sqtRow("K2", "2.00", "1000", "0"),
              sqtRow("K1", "3.00", "3000", "60"), sqtRow("K3", "0.10", "5000", "80"),
              sqtRow("K4", "0.50", ".1", "30")});
  // Ten holes of 100 and one of 10000: kept (the cut would leave ten).
  Lines spike;
  for (int i = 1; i <= 10; ++i) spike.push_back(sqtRow("K" + std::to_string(i), "2.00", "100", "5"));
  spike.push_back(sqtRow("K11", "2.00", "10000", "5"));
  layer("9", spike);
  // 6 has no layer file, 7 its END line alone; every fs of 5 is 0.
  layer("5", {sqtRow("K1", "1.00", "2000", "0"), sqtRow("K2", "1.50", "2600", "0")});
  layer("7", {});
  project.write("SQTJJG.XM1", "an older file\n");

  const auto r = press("answer 2\nanswer 12\nanswer 0\n");
  EXPECT_TRUE(r.result);
  EXPECT_TRUE(r.scriptUsedUp);
  EXPECT_EQ(r.events, (Lines{question("3", "2"), question("9", "12"), question("5", "0")}));
  const std::string sqtjjg = gbkLines({
      "\"3\",1000,2750,2,2166.66666666667,.602018301634559,1583.33333333333,-930.449538587187",
      "\"3\",55,55,1,55,0,55,55",
      "\"9\",100,100,11,1000,2.98496231131986,550,-649.002096631027",
      "\"9\",5,5,11,5,0,5,5",
      "\"5\",2000,2600,2,2360,.183333115701559,2180,1332.67317893166",
      "\"5\",0,0,0,0,0,0,0",
      kEnd16,
  });
  EXPECT_EQ(project.bytes("SQTJJG.XM1"), sqtjjg);
  // The hand-off record was written back as it stands.
  EXPECT_EQ(testsupport::readGbkFile(common::programFolderFile("SJGX")),
            common::handoffLine(common::readHandoff()) + "\r\n");

  EXPECT_EQ(result.projectName, "某工程");
  const common::StatTable& t = result.table;
  ASSERT_EQ(t.rowCount(), 27);
  EXPECT_EQ(t.layerFirstRows(), (std::vector<int>{1, 10, 19}));
  EXPECT_EQ(t.layerLastRows(), (std::vector<int>{9, 18, 27}));
  // Layer 9 as code 12 with the user formulas 5 and 101: min = max = 100
  // (one value trimmed off each end), ps 110.00000000000001.
  EXPECT_EQ(row(10), texts({"9", "最小值", "100", "5", "", "", "37", "5.0", "33", "", "", "0.91",
                            "1.44", "", "粘土"}));
  EXPECT_EQ(row(12), texts({"", "数据个数", "11", "11"}));
  EXPECT_EQ(row(14), texts({"", "标准差", "2984.96"}));
  EXPECT_EQ(row(16), texts({"", "标准值"}));
  EXPECT_EQ(row(19), texts({"5", "最小值", "2000", "", "", "", "", "", "", "", "", "", "", "",
                            "没有"}));

  // Unchanged files give the same bytes again.
  press("answer 2\nanswer 12\nanswer 0\n");
  EXPECT_EQ(project.bytes("SQTJJG.XM1"), sqtjjg);
}

TEST_F(DoubleBridgeRunTest, RecordsCutShortByTheEndOfTheFileTakeEmptyItems) {
  // The last row of the layer file lost its qc and fs: it is not a row with
  // the qc and fs of the row before.
  strata({"4"});
  project.writeBytes("SQT4.XM1", gbkLines({sqtRow("K1", "1.00", "2000", "40"),
                                           sqtRow("K2", "2.00", "2400", "50"),
                                           sqtRow("K3", "1.50", "1800", "30")}) +
                                     "K5,1.0");
  auto r = press("answer 2\n");
  EXPECT_TRUE(r.result);
  EXPECT_EQ(project.bytes("SQTJJG.XM1"),
            gbkLines({"\"4\",1800,2400,3,2111.11111111111,.146992000460726,1955.55555555556,"
                      "1644.52469196875",
                      "\"4\",30,50,3,41.1111111111111,.245485163845743,35.5555555555556,"
                      "25.936702771964",
                      kEnd16}));

  // A results file that ends after a qc line: that layer has no fs values,
  // not the fs values of the layer before.
  project.write("SQTJJG.XM1",
                "\"1\",1000,1400,6,1200,.1,1100,1000\n\"1\",20,30,6,25,.1,22.5,20\n"
                "\"2\",2000,2000,1,2000,0,2000,2000\n");
  r = testsupport::runScripted("answer 0\nanswer 0\n", [&](ui::Dialogs& d) {
    result = doubleBridgeStatistics(d, common::readHandoff().paths());
    return result.completed;
  });
  EXPECT_TRUE(r.result);
  ASSERT_EQ(result.table.rowCount(), 18);
  EXPECT_EQ(row(10), texts({"2", "最小值", "2000", "", "", "", "", "", "", "", "", "", "", "",
                            "没有"}));
  EXPECT_EQ(row(12), texts({"", "数据个数", "1", ""}));
  EXPECT_EQ(row(18), texts({"", "最小平均值", "2000", ""}));
}

// A number of the results file written as an overflow is refused at the
// read of its line, also in a line cut short by the end of the file.
TEST_F(DoubleBridgeRunTest, AnInfinitysTextInTheResultsFileIsAnOverflow) {
  project.write("SQTJJG.XM1", "\"1\",1000,1400,6,1200,.1,1100,1000\n\"1\",20,30,6,-nan(ind)");
  const auto r = testsupport::runScripted("button OK\n", [&](ui::Dialogs& d) {
    result = doubleBridgeStatistics(d, common::readHandoff().paths());
    return result.completed;
  });
  EXPECT_FALSE(r.result);
  EXPECT_EQ(r.events, Lines{messageEvent("错误类型 6错误语句 40")});
}

TEST_F(DoubleBridgeRunTest, APositionWithoutABlockIsSkippedInTheWorkbook) {
  // A results file from elsewhere: layer B has no qc values. It is asked,
  // gets no block, and its position no rows; the blocks around it are
  // merged on A and O and separated over A to P.
  office::writeTemplate(office::doubleBridgeTemplate(), project.programFolder());
  project.write("SQTJJG.XM1",
                "\"A\",1000,1400,3,1200,.1,1100,900\n\"A\",20,30,3,25,.1,22.5,20\n"
                "\"B\",0,0,0,0,0,0,0\n\"B\",0,0,0,0,0,0,0\n"
                "\"C\",3000,3000,1,3000,0,3000,3000\n\"C\",50,50,1,50,0,50,50\n" +
                    std::string(kEnd16) + "\n");
  const auto r = testsupport::runScripted(
      "answer 3\nanswer 3\nanswer 3\nbutton OK\n", [&](ui::Dialogs& d) {
        result = doubleBridgeStatistics(d, common::readHandoff().paths());
        EXPECT_EQ(result.table.layerFirstRows(), (std::vector<int>{1, 0, 10}));
        EXPECT_EQ(result.table.layerLastRows(), (std::vector<int>{9, 0, 18}));
        office::statTableWorkbook(d, office::doubleBridgeReportLayout(), result.table,
                                  result.projectName, result.paths);
        return true;
      });
  EXPECT_TRUE(r.endedProgram);
  EXPECT_EQ(r.events.size(), 5u);  // three questions, the notice, the hand-over

  testsupport::Dump d(project.data() + "双桥静力触探分层统计及承载力表XM1.xlsx");
  ASSERT_TRUE(d.ok()) << d.error();
  Lines merges;
  for (const std::string& m : d.all("merge"))
    if (std::stoi(m.substr(m.find_first_of("0123456789"))) > 5) merges.push_back(m);
  EXPECT_EQ(merges, (Lines{"A6:A14", "O6:O14", "A15:A23", "O15:O23"}));
  EXPECT_EQ(d.get("cell", "A15"), "s\tC");
  // Medium lines under the blocks (the top edge of rows 15 and 24) over A
  // to P only; none under the position without a block.
  const auto top = [&](const std::string& cell) {
    const std::string b = d.get("border", cell);  // left right top bottom
    if (b == "<none>") return std::string("-");
    size_t from = 0;
    for (int i = 0; i < 2; ++i) from = b.find('\t', from) + 1;
    return b.substr(from, b.find('\t', from) - from);
  };
  for (const char* cell : {"A15", "H15", "P15", "A24", "P24"}) EXPECT_EQ(top(cell), "medium") << cell;
  for (const char* cell : {"Q15", "Q24", "A33", "A14", "A6"}) EXPECT_NE(top(cell), "medium") << cell;
}

TEST_F(DoubleBridgeRunTest, ALayerOfManyRowsAndHolesGoesThrough) {
  // 3003 kept rows from 1001 holes: no fixed table stops the recompute.
  strata({"1"});
  Lines rows;
  for (int i = 1; i <= 1001; ++i)
    for (int k = 0; k < 3; ++k) rows.push_back(sqtRow("H" + std::to_string(i), "1.00", "900", "9"));
  layer("1", rows);
  const auto r = press("answer 2\n");
  EXPECT_TRUE(r.result);
  EXPECT_EQ(r.events, Lines{question("1", "2")});
  EXPECT_EQ(project.bytes("SQTJJG.XM1"),
            gbkLines({"\"1\",900,900,1001,900,0,900,900", "\"1\",9,9,1001,9,0,9,9", kEnd16}));
  EXPECT_EQ(row(3), texts({"", "数据个数", "1001", "1001"}));
}

// The stratum order `dcsh`, a layer file for layer 1 and an older SQTJJG.
void oneLayerFile(testsupport::ProjectFixture& p, const std::string& dcsh) {
  p.write("DCSH.XM1", dcsh);
  p.write("SQT1.XM1", sqtRow("K1", "1.00", "2000", "40") + "\nEND,END,END,END\n");
  p.write("SQTJJG.XM1", "an older file\n");
}

TEST_F(DoubleBridgeRunTest, WaysTheRunEndsEarly) {
  struct Case {
    const char* what;
    void (*prepare)(testsupport::ProjectFixture&);
    const char* script;
    Lines events;
    bool endsProgram;
    const char* sqtjjg;  // the results file's bytes afterwards (nullptr: not looked at)
  };
  const std::vector<Case> cases{
      {"no stratum order: its message, then the program ends; SQTJJG stays",
       [](testsupport::ProjectFixture& p) { p.write("SQTJJG.XM1", "an older file\n"); },
       "button OK\n", {messageEvent("没有地层顺序数数据")}, true, "an older file\r\n"},
      {"a stratum order starting with END: the END line alone, no question, no data",
       [](testsupport::ProjectFixture& p) { oneLayerFile(p, "END,,,,,,\n1,粉土,,,,,\n"); },
       "button OK\n", {messageEvent("没有数据！")}, true, kEnd16Line},
      {"no project name: its message before any question, then the program ends",
       [](testsupport::ProjectFixture& p) {
         oneLayerFile(p, "1,粉土,,,,,\nEND,,,,,,\n");
         std::remove((p.data() + "GCMC.XM1").c_str());
       },
       "button OK\n", {messageEvent("没有工程名称数据")}, true, nullptr},
      {"a layer code that cannot name a file: the failure's number, cause and name; SQTJJG stays",
       [](testsupport::ProjectFixture& p) { oneLayerFile(p, "1,粉土,,,,,\n2/1,粉土,,,,,\n"); },
       "button OK\n", {messageEvent("错误 52：文件名无效（2/1）")}, false, "an older file\r\n"},
      {"an infinity's text for a qc in a layer row cut short: the overflow's number and cause; SQTJJG stays",
       [](testsupport::ProjectFixture& p) {
         oneLayerFile(p, "1,粉土,,,,,\nEND,,,,,,\n");
         p.write("SQT1.XM1", sqtRow("K1", "1.00", "2000", "40") + "\nK2,1.00,1.#INF");
       },
       "button OK\n", {messageEvent("错误 6：溢出")}, false, "an older file\r\n"},
      {"no hand-off record",
       [](testsupport::ProjectFixture& p) {
         std::remove(common::programFolderFile("SJGX").c_str());
         oneLayerFile(p, "1,粉土,,,,,\nEND,,,,,,\n");
       },
       "button OK\n", {messageEvent(common::handoffFailureMessage(53))}, false,
       "an older file\r\n"},
  };
  for (const Case& c : cases) {
    testsupport::ProjectFixture p;
    std::string formulas;
    for (int i = 0; i < 18; ++i) formulas += "说明\n";
    testsupport::writeGbkFile(common::programFolderFile(kFormulaFile), formulas);
    p.write("GCMC.XM1", "某工程\n");
    c.prepare(p);
    const auto r = testsupport::runScripted(c.script, [&](ui::Dialogs& d) {
      doubleBridgeCommand(d);
      return true;
    });
    EXPECT_TRUE(r.scriptUsedUp) << c.what;
    EXPECT_EQ(r.events, c.events) << c.what;
    EXPECT_EQ(r.endedProgram, c.endsProgram) << c.what;
    if (c.sqtjjg) {
      EXPECT_EQ(p.bytes("SQTJJG.XM1"), c.sqtjjg) << c.what;
    }
    EXPECT_FALSE(p.exists("双桥静力触探分层统计及承载力表XM1.xlsx")) << c.what;
  }
}

TEST_F(DoubleBridgeRunTest, MoreThanAHundredLayersInTheResultsFile) {
  std::string text;
  for (int i = 1; i <= 101; ++i) {
    const std::string code = "\"L" + std::to_string(i) + "\"";
    text += code + ",1000,1000,1,1000,0,1000,1000\n" + code + ",10,10,1,10,0,10,10\n";
  }
  project.write("SQTJJG.XM1", text + kEnd16 + "\n");
  const auto r = testsupport::runScripted("button OK\n", [&](ui::Dialogs& d) {
    return doubleBridgeStatistics(d, common::readHandoff().paths()).completed;
  });
  EXPECT_FALSE(r.result);
  EXPECT_EQ(r.events, Lines{messageEvent("错误类型 9错误语句 40")});
}

}  // namespace
