// The single-bridge statistics run up to its table, on a small project in a
// temporary folder: questions, DQTJJG byte for byte, the table's texts and
// the run's table of failures.

#include "conetrak/single/single_bridge_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/paths.h"
#include "conetrak/single/soil_codes.h"
#include "conetrak/single/user_formulas.h"
#include "tests/support/program_run.h"
#include "tests/support/project_fixture.h"
#include "ui/script.h"

namespace {

using namespace conetrak;
using testsupport::event;
using testsupport::gbkLines;
using testsupport::messageEvent;
using Row = std::vector<std::string>;

// The eight-field END line that closes DQTJJG; when no layer yields a value it is the whole file,
// as NoDataEndsTheProgram expects.
const char* const kEnd8 = "END,END,END,END,END,END,END,END";

// A DQT row as the layered-data builder writes it.
std::string dqtRow(const std::string& hole, const std::string& thickness, const std::string& ps) {
  // For example, dqtRow("K1", "1.00", "1000") gives "K1,1.00, 1000 ". The spaces around ps are
  // part of the layout the run has to read.
  return hole + "," + thickness + ", " + ps + " ";
}

// Title, prompt and default answer come from singleSoilCodePrompt itself, so the expected event
// follows that helper's wording; only the typed answer comes from the test.
std::string question(const std::string& layer, const std::string& soilName,
                     const std::string& answer) {
  const common::SoilCodePrompt q = singleSoilCodePrompt(layer, soilName);
  return event({"input", q.title, ui::Transcript::escapeField(q.prompt), q.defaultAnswer, answer});
}

// SetUp writes the program-folder files and a minimal project; each test then adds strata and
// layer files. TableOfFailures calls SetUp again for every case to restore what the case before it
// removed or replaced.
class SingleBridgeRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The soil-name list the run looks rock codes up in; TableOfFailures removes it (error 53) or
    // replaces it with a text code (error 13).
    testsupport::writeGbkFile(common::programFolderFile("YTGCHZK"),
                              "3,粉土\n5,砂岩\n123,花岗岩\n999,END\n");
    std::string formulas;
    // Eighteen description lines precede the formula rows, which hold formula 5 and formula 101.
    for (int i = 0; i < 18; ++i) formulas += "说明\n";
    formulas += "5,1,2,100,0,0.5,0,承载力\n101,0,1,0.004,1,0,0,模量\n";
    testsupport::writeGbkFile(common::programFolderFile(kFormulaFile), formulas);
    project.write("GCMC.XM1", "某工程,x,y,z,,,北京\n");
    project.write("KHZH.XM1", "K1,ZK1\nEND,END\n");
    // Ties layer 2 to user formulas 5 and 101; no other layer gets formula codes, so only layer
    // 2's block fills the user-formula columns.
    project.write("JTCZLSJ.XM1", "2,5,101,0,,,\nEND,,,,,,\n");
  }

  void strata(const std::vector<std::pair<std::string, std::string>>& layers) {
    std::string text;
    // Each stratum line is layer code, rock or soil text and five zero fields; the closing END
    // line has seven fields to match.
    for (const auto& [code, rock] : layers) text += code + "," + rock + ",0,0,0,0,0\n";
    project.write("DCSH.XM1", text + "END,END,END,END,END,END,END\n");
  }

  void layer(const std::string& code, const std::vector<std::string>& rows, bool end = true) {
    std::string text;
    for (const std::string& r : rows) text += r + "\n";
    // With end false the file stops after its last row, as layer 4 does in the first test, and its
    // row is still read.
    if (end) text += "END,END,END\n";
    project.write("DQT" + code + ".XM1", text);
  }

  testsupport::ScriptedRun run(const std::string& script) {
    // The result is kept in the fixture so row() can read the table after the run; completed
    // becomes the scripted run's result.
    return testsupport::runScripted(script, [&](ui::Dialogs& d) {
      result = singleBridgeStatistics(d);
      return result.completed;
    });
  }

  Row row(int r) const {
    Row texts;
    for (int c = 1; c <= 15; ++c) texts.push_back(result.table.cell(r, c));
    return texts;
  }

  // Columns 1 to 15 with the given leading texts, the rest empty.
  static Row texts(std::vector<std::string> leading) {
    // Pads with empty strings to the 15 columns row() returns, so a short expected row also checks
    // that its trailing cells are empty.
    leading.resize(15);
    return leading;
  }

  testsupport::ProjectFixture project;
  SingleBridgeRunResult result;
};

TEST_F(SingleBridgeRunTest, LayersQuestionsResultsAndTable) {
  // Layer 3 holds only its END line and layer 6 no value above the floor: both are still asked,
  // but neither reaches DQTJJG or the table.
  strata({{"1", "3"}, {"2", "40123"}, {"3", "粉土"}, {"4", ""}, {"5", "10005"}, {"6", "3"}});
  // Layer 1 has no layer file; 3 holds its END line only.
  layer("2",
        {dqtRow("K1", "1.00", "1000"), dqtRow("K2", "2.00", "1200"), dqtRow("K1", "3.00", "2000"),
         dqtRow("K3", "1.50", "2500"), dqtRow("k1", "2.00", "1500"), dqtRow("K4", "3.00", "1800"),
         dqtRow("K5", "2.50", "2200"), dqtRow("K6", "1.00", "900")});
  layer("3", {});
  layer("4", {dqtRow("K1", "2.00", "856.5")}, false);
  layer("5",
        {dqtRow("K1", "1.00", "1100"), dqtRow("K2", "1.00", "1000"), dqtRow("K3", "1.00", "1400"),
         dqtRow("K4", "1.00", "1200"), dqtRow("K5", "1.00", "1300")});
  // No value above the floor: a hole without thickness and a ps of 0.
  layer("6", {dqtRow("K1", "1.00", "0"), dqtRow("K2", "0.00", "500")});

  // One answer per layer that has a file, in the order 2, 3, 4, 5, 6; layer 1 has none and is not
  // asked.
  const auto r = run("answer 2\nanswer 3\nanswer 2\nanswer 18\nanswer 2\n");
  EXPECT_TRUE(r.result);
  EXPECT_TRUE(r.scriptUsedUp);
  EXPECT_EQ(r.events, (std::vector<std::string>{
                          question("2", "中风化花岗岩", "2"),
                          question("3", "粉土", "3"),
                          question("4", "", "2"),
                          question("5", "中风化砂岩", "18"),  // the grade carried over
                          question("6", "粉土", "2"),
                      }));

  // Traced for layer 2: K1 and k1 make one hole, so six holes; the weighted mean is 27950 over 16
  // m = 1746.875, and the seventh field is (1746.875 + 900) / 2 = 1323.4375. Layer 5: sample
  // deviation 158.11 over mean 1200 gives .1317…
  EXPECT_EQ(project.bytes("DQTJJG.XM1"),
            gbkLines({
                "\"2\",900,2500,6,1746.875,.343283880603498,1323.4375,1251.78440272635",
                "\"4\",856.5,856.5,1,856.5,0,856.5,856.5",
                "\"5\",1000,1400,5,1200,.131761569173682,1100,1049.92273469728",
                kEnd8,
            }));
  EXPECT_TRUE(project.exists("单桥统计结果XM1.TXT"));
  EXPECT_EQ(project.bytes("单桥统计结果XM1.TXT"), "");
  EXPECT_EQ(result.projectName, "某工程");

  const common::StatTable& t = result.table;
  // Three layers of nine rows each; layerFirstRow(2) is the second block (layer 4), which starts
  // at row 10.
  ASSERT_EQ(t.rowCount(), 27);
  ASSERT_EQ(t.layerCount(), 3);
  EXPECT_EQ(t.layerFirstRow(2), 10);
  EXPECT_EQ(t.layerLastRow(3), 27);

  // Code 2 with user formulas 5 and 101: every method column.
  EXPECT_EQ(row(1), texts({"2", "最小值", "900", "104", "128", "96", "97.0", "95", "", "4.61",
                           "3.85", "4.60", "", "一般粘性土"}));
  EXPECT_EQ(row(2), texts({"", "最大值", "2500", "242", "244", "", "218.0", "158", "", "10.56",
                           "7.52", "11.00"}));
  EXPECT_EQ(row(3), texts({"", "数据个数", "6"}));
  EXPECT_EQ(row(4), texts({"", "厚度加权平均值", "1747", "177", "196", "158", "154.7", "132", "",
                           "7.76", "5.91", "7.99"}));
  EXPECT_EQ(row(5), texts({"", "标准差", "599.67"}));
  EXPECT_EQ(row(6), texts({"", "变异系数", "0.34"}));
  EXPECT_EQ(row(7), texts({"", "标准值", "1252", "135", "159", "122", "118.6", "112", "", "5.92",
                           "4.82", "6.01"}));
  EXPECT_EQ(row(8), texts({"", "平均值减标准差", "1147", "126", "150", "114", "111.8", "107", "",
                           "5.53", "4.54", "5.59"}));
  EXPECT_EQ(row(9), texts({"", "最小平均值", "1323", "141", "165", "127", "123.6", "115", "",
                           "6.18", "5.01", "6.29"}));

  // One hole value: no deviation, no standard value.
  EXPECT_EQ(row(10)[2], "857");
  EXPECT_EQ(row(10)[13], "一般粘性土");
  EXPECT_EQ(row(11)[2], "857");
  EXPECT_EQ(row(12), texts({"", "数据个数", "1"}));
  EXPECT_EQ(row(14), texts({"", "标准差"}));
  EXPECT_EQ(row(15), texts({"", "变异系数"}));
  EXPECT_EQ(row(16), texts({"", "标准值"}));
  EXPECT_EQ(row(17), texts({"", "平均值减标准差"}));
  EXPECT_EQ(row(18)[2], "857");

  // Five values: rows 7 and 8 show their labels only. Code 18 has only
  // the sluice-code line, with its single-precision 0.145 (1100 -> 149).
  EXPECT_EQ(row(19), texts({"5", "最小值", "1000", "", "", "135", "", "", "", "", "", "", "",
                            "水闸规范粘性土"}));
  EXPECT_EQ(row(20), texts({"", "最大值", "1400", "", "", "180"}));
  EXPECT_EQ(row(21), texts({"", "数据个数", "5"}));
  EXPECT_EQ(row(22), texts({"", "厚度加权平均值", "1200", "", "", "164"}));
  EXPECT_EQ(row(23), texts({"", "标准差", "158.11"}));
  EXPECT_EQ(row(24), texts({"", "变异系数", "0.13"}));
  EXPECT_EQ(row(25), texts({"", "标准值"}));
  EXPECT_EQ(row(26), texts({"", "平均值减标准差"}));
  EXPECT_EQ(row(27), texts({"", "最小平均值", "1100", "", "", "149"}));
}

TEST_F(SingleBridgeRunTest, HoleLimitAndMissingOptionalFiles) {
  // Without the formula file the run shows kFormulaFileMissing first and goes on; KHZH and JTCZLSJ
  // are simply absent.
  std::remove(common::programFolderFile(kFormulaFile).c_str());
  std::remove((project.data() + "KHZH.XM1").c_str());
  std::remove((project.data() + "JTCZLSJ.XM1").c_str());
  strata({{"7", "3"}, {"8", "3"}});
  // Layer 8: 1000 holes of four rows each, read whole (4000 rows); layer 7
  // has one hole more than a layer may have.
  std::vector<std::string> many;
  // Layer 8 gets 1000 holes of four 0.25 m rows each, so every hole value is 1000 over 1 m.
  for (int i = 1; i <= 1000; ++i)
    for (int j = 0; j < 4; ++j) many.push_back(dqtRow("K" + std::to_string(i), "0.25", "1000"));
  layer("8", many);
  // One more hole gives layer 7 1001 holes, one above the limit.
  many.push_back(dqtRow("K1001", "1.00", "1000"));
  layer("7", many);

  // OK for the missing-formula notice, one code each for layers 7 and 8, then OK for the
  // hole-limit message, which comes fourth.
  const auto r = run("button OK\nanswer 3\nanswer 3\nbutton OK\n");
  EXPECT_TRUE(r.result);
  ASSERT_EQ(r.events.size(), 4u);
  EXPECT_EQ(r.events[0], messageEvent(kFormulaFileMissing));
  EXPECT_EQ(r.events[3], messageEvent(kTooManyHoles));
  // Only layer 8 reaches DQTJJG; layer 7, over the limit, is left out.
  EXPECT_EQ(project.bytes("DQTJJG.XM1"),
            gbkLines({"\"8\",1000,1000,1000,1000,0,1000,1000", kEnd8}));
  // Nine rows: the single block of layer 8.
  EXPECT_EQ(result.table.rowCount(), 9);
  EXPECT_EQ(row(1)[0], "8");
  EXPECT_EQ(row(1)[7], "");  // no formula codes without JTCZLSJ
}

TEST_F(SingleBridgeRunTest, NoDataEndsTheProgram) {
  strata({{"1", "3"}, {"2", "3"}});
  // singleBridgeCommand is called here instead of the statistics run, because the no-data path
  // ends the program; the lambda returns true whatever happens.
  const auto r = testsupport::runScripted("button OK\n", [&](ui::Dialogs& d) {
    singleBridgeCommand(d);
    return true;
  });
  // The "没有数据！" notice ends the program, after DQTJJG has been written with the END line alone.
  EXPECT_TRUE(r.endedProgram);
  EXPECT_EQ(r.events, std::vector<std::string>{messageEvent("没有数据！")});
  EXPECT_EQ(project.bytes("DQTJJG.XM1"), gbkLines({kEnd8}));
  EXPECT_FALSE(project.exists("单桥静力触探分层统计及承载力表XM1.xlsx"));
}

TEST_F(SingleBridgeRunTest, TableOfFailures) {
  strata({{"2", "3"}});
  layer("2", {dqtRow("K1", "1.00", "1000"), dqtRow("K2", "1.00", "2000")});
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* script;
    std::string message;
    // Whether the failure comes after the empty result text was made, which decides if that file
    // must exist afterwards.
    bool textFile;  // the empty text file was made before the failure
  };
  const std::vector<Case> cases{
      {"GCMC missing", [&] { std::remove((project.data() + "GCMC.XM1").c_str()); }, "button OK",
       "没有工程名称数据", false},
      {"DCSH missing", [&] { std::remove((project.data() + "DCSH.XM1").c_str()); }, "button OK",
       "没有地层顺序数数据", false},
      {"YTGCHZK missing", [&] { std::remove(common::programFolderFile("YTGCHZK").c_str()); },
       "button OK", "错误类型 53错误语句 10", false},
      {"a text code in YTGCHZK",
       [&] {
         // A soil code that is not a number raises error 13 when the list is read.
         testsupport::writeGbkFile(common::programFolderFile("YTGCHZK"), "1,粘土\nEND,END\n");
       },
       "button OK", "错误类型 13错误语句 10", false},
      {"a formula without a value",
       [&] {
         // (ps / -2)^0.5 has no value.
         project.write("JTCZLSJ.XM1", "2,0,101,0,,,\n");
         std::string text;
         for (int i = 0; i < 18; ++i) text += "说明\n";
         testsupport::writeGbkFile(common::programFolderFile(kFormulaFile),
                                   text + "101,0,3,1,0,0.5,-2,\n");
       },
       "answer 2\nbutton OK", "错误类型 5错误语句 140", true},
      // A row cut short by the end of its file after a thickness written as
      // an overflow: refused at its read, not taken as 0.
      {"an infinity's text for a thickness",
       [&] { project.write("DQT2.XM1", dqtRow("K1", "1.00", "1000") + "\nK2,-nan(ind)"); }, "answer 2\nbutton OK",
       "错误类型 6错误语句 110", true},
      // A layer file that is there but cannot be read is named before
      // anything is written.
      {"a folder in the place of a layer file",
       [&] {
         std::remove((project.data() + "DQT2.XM1").c_str());
         // A folder of the layer file's name exists but is not a regular file, so the run names it
         // and stops before writing.
         std::filesystem::create_directory(project.data() + "DQT2.XM1");
       },
       "button OK", "第2层统计数据文件" + project.data() + "DQT2.XM1不是普通文件，请核对！", false},
  };
  for (const Case& c : cases) {
    // Restores the program-folder files and project data a case may have removed or overwritten,
    // then rewrites the strata.
    SetUp();
    strata({{"2", "3"}});
    // Removes the outputs so the existence checks below see only what this case's run wrote.
    std::remove((project.data() + "DQTJJG.XM1").c_str());
    std::remove((project.data() + "单桥统计结果XM1.TXT").c_str());
    c.arrange();
    const auto r = run(c.script);
    EXPECT_FALSE(r.result) << c.name;
    EXPECT_TRUE(r.scriptUsedUp) << c.name;
    ASSERT_FALSE(r.events.empty()) << c.name;
    // The failure's message is the last event; any questions answered before it come earlier.
    EXPECT_EQ(r.events.back(), messageEvent(c.message)) << c.name;
    // No case leaves DQTJJG behind, even those that fail after the text file was made.
    EXPECT_FALSE(project.exists("DQTJJG.XM1")) << c.name;
    EXPECT_EQ(project.exists("单桥统计结果XM1.TXT"), c.textFile) << c.name;
  }
}

}  // namespace
