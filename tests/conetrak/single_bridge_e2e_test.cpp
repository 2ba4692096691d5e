// The single-bridge statistics run through the real Conetrak on the sample
// project: the soil-code questions, the notice, DQTJJG byte for byte, the
// saved workbook read back with the independent reader (cells, merges,
// borders, row heights, header and footer), the question before replacing
// a workbook, and the ways the run ends without one.
//
// The expected figures were worked out by hand from the sample's layer
// files (thickness-weighted hole values, the layer statistics, the code
// formulas, the regional tables and the sample's own formula file), not
// taken from the program.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "conetrak/single/soil_codes.h"
#include "tests/support/ooxml_reader.h"
#include "tests/support/program_run.h"
#include "tests/support/project_fixture.h"
#include "tests/support/soil_code_answers.h"
#include "tests/support/statistics_run.h"
#include "tests/support/temp_dir.h"
#include "ui/script.h"

namespace {

namespace fs = std::filesystem;
using testsupport::borderSides;
using testsupport::cellName;
using testsupport::Dump;
using testsupport::event;
using testsupport::gbkLines;
using testsupport::readBytes;
using testsupport::runProgram;
using Lines = std::vector<std::string>;

const std::string kMenu = event({"window", "自动生成静力触探柱状图数据(&I)"});
const std::string kExit = event({"exit", "0"});
const std::string kTitle = "单桥静力触探分层统计及承载力表生成excel文件";
const std::string kTemplate = "单桥静力触探分层统计及承载力表.xltx";
const std::string kWorkbook = "data/单桥静力触探分层统计及承载力表XM1.xlsx";

// The button and the answers for the sample's three layers with layer
// files: 2 (粉质黏土) as soft soil, 3 (粉土) as silt, 4 (粉砂) as saturated
// fine sand. Layer 1 has no layer file and is not asked.
const char* const kRunAndAnswers = "press Command6\nanswer 6\nanswer 3\nanswer 4\n";

std::string question(const std::string& layer, const std::string& soilName,
                     const std::string& answer) {
  const std::string prompt = conetrak::singleSoilCodePrompt(layer, soilName).prompt;
  return event({"input", layer + "层岩土名称: " + soilName + "请输入确定承载力岩土代码",
                ui::Transcript::escapeField(prompt), "2", answer});
}

const Lines kQuestions{question("2", "粉质黏土", "6"), question("3", "粉土", "3"),
                       question("4", "粉砂", "4")};

const std::string kNotice = event(
    {"message", kTitle, "none", "OK",
     "生成单桥静力触探分层统计及承载力表excel文件名:\\n"
     "单桥静力触探分层统计及承载力表XM1.xlsx\\n"
     "存在data/目录内!! 该文件可用EXCEL调用\\n"
     "注意：在勘察软件文件夹中单桥静力触探分层统计及承载力表.xltx模板可修改，"
     "某一列可隐藏不能删除，修改完必须原名保存\\n",
     "OK"});

const char* const kEnd8 = "END,END,END,END,END,END,END,END";

const Lines kResults{
    "\"2\",98.3,112.7,3,104.545454545455,.0694731455917472,101.422727272727,93.6247811158945",
    "\"3\",1282,6215,7,3404.41451612903,.432535173211157,2343.20725806452,2315.4486021712",
    "\"4\",6480,10350.5,4,8914.96679139382,.194413488984694,7697.48339569691,6931.54771619594",
    kEnd8,
};

// Sheet rows 6 to 32, columns A to O (shorter rows end in empty cells).
// Layer 2, code 6: no TJ line below 300 kPa, the railway lines from 100 kPa
// on (98.3 gives none), the modulus of the minimum average below 1 shown
// as ".86", the user formulas 1 and 101. Layer 3, code 3, seven holes
// (ZK3 and zk3 one hole): the regional table below, above and inside its
// points, user formulas 2 and 102. Layer 4, code 4, four holes: rows 7 and
// 8 left empty, 10350.5 shown as 10351, user formulas 3 (logarithmic) and
// 103.
const std::vector<Lines> kTable{
    {"2", "最小值", "98", "", "", "36", "", "39", "", "", "", "1.66", "", "软土"},
    {"", "最大值", "113", "", "18", "37", "", "40", "", "", "0.92", "1.71"},
    {"", "数据个数", "3"},
    {"", "厚度加权平均值", "105", "", "17", "37", "", "40", "", "", "0.88", "1.68"},
    {"", "标准差", "7.26"},
    {"", "变异系数", "0.07"},
    {"", "标准值"},
    {"", "平均值减标准差"},
    {"", "最小平均值", "101", "", "16", "37", "", "40", "", "", ".86", "1.67"},
    {"3", "最小值", "1282", "91", "90", "", "<100.0", "115", "", "", "5.12", "6.80", "", "粉土"},
    {"", "最大值", "6215", "268", "233", "", ">200.0", "270", "", "", "11.73", "19.49"},
    {"", "数据个数", "7"},
    {"", "厚度加权平均值", "3404", "167", "164", "", "151.1", "193", "", "", "7.96", "12.73"},
    {"", "标准差", "1472.53"},
    {"", "变异系数", "0.43"},
    {"", "标准值", "2315", "128", "132", "", "134.7", "157", "", "", "6.50", "9.83"},
    {"", "平均值减标准差", "1932", "114", "117", "", "127.1", "142", "", "", "5.99", "8.75"},
    {"", "最小平均值", "2343", "129", "133", "", "135.1", "158", "", "", "6.54", "9.91"},
    {"4", "最小值", "6480", "180", "239", "", "184.8", "202", "", "", "", "17.32", "", "饱和粉细砂"},
    {"", "最大值", "10351", "257", "316", "", "223.5", "235", "", "", "", "24.00"},
    {"", "数据个数", "4"},
    {"", "厚度加权平均值", "8915", "228", "289", "", "209.1", "225", "", "", "", "21.59"},
    {"", "标准差", "1733.19"},
    {"", "变异系数", "0.19"},
    {"", "标准值"},
    {"", "平均值减标准差"},
    {"", "最小平均值", "7697", "204", "264", "", "197.0", "214", "", "", "", "19.49"},
};

// A fresh sample project (with the templates of this build) in a folder of
// its own.
class SingleBridgeOnTheSample : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::laySampleProject(program);
    ASSERT_TRUE(fs::exists(program + "/" + kTemplate)) << "the build's templates were not laid";
  }

  std::string file(const std::string& name) const { return program + "/" + name; }
  // The workbooks in the data directory, whatever their spelling.
  Lines workbooks() const {
    Lines names;
    for (const auto& entry : fs::directory_iterator(program + "/data"))
      if (entry.path().extension() == ".xlsx") names.push_back(entry.path().filename().string());
    return names;
  }
  testsupport::ProgramRun run(const std::string& script) {
    return runProgram(CONETRAK_EXE, program, script);
  }
  // The run ended well with `transcript`, DQTJJG written and the workbook
  // saved with `table`.
  void expectSaved(const testsupport::ProgramRun& r, const Lines& transcript, const std::vector<Lines>& table,
                   const std::string& what) const {
    testsupport::expectSavedStatistics(r, transcript, file("data/DQTJJG.XM1"), kResults, file(kWorkbook), table,
                                       what);
  }

  testsupport::TempDir dir;
  const std::string program = dir.path() + "program";
};

Lines concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST_F(SingleBridgeOnTheSample, SavesTheWorkbookOpensItAndEnds) {
  const auto r = run(std::string(kRunAndAnswers) + "button OK\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript, concat({{kMenu}, kQuestions, {kNotice, event({"open", kWorkbook}), kExit}}));

  EXPECT_EQ(readBytes(file("data/DQTJJG.XM1")), gbkLines(kResults));
  EXPECT_TRUE(fs::exists(file("data/单桥统计结果XM1.TXT")));
  EXPECT_EQ(readBytes(file("data/单桥统计结果XM1.TXT")), "");

  Dump d(file(kWorkbook));
  ASSERT_TRUE(d.ok()) << d.error();
  EXPECT_EQ(d.get("kind"), "workbook");
  EXPECT_EQ(d.get("cell", "A1"), "s\t单桥静力触探分层统计及承载力表");  // the template's title
  EXPECT_EQ(d.get("cell", "A2"), "s\t工程名称:滨江花园住宅小区岩土工程详细勘察");

  // Cells: a plain decimal text is a number that shows exactly that text,
  // every other text a string; empty texts and everything past the table
  // leave the cells empty.
  testsupport::expectTableCells(d, kTable, 6, 50, 26);

  // Merges below the header rows: columns A and N of each layer block.
  Lines merges;
  for (const std::string& m : d.all("merge"))
    if (std::stoi(m.substr(m.find_first_of("0123456789"))) > 5) merges.push_back(m);
  EXPECT_EQ(merges, (Lines{"A6:A14", "N6:N14", "A15:A23", "N15:N23", "A24:A32", "N24:N32"}));

  // A6:O50 framed thin and centred; a medium line under each block (the
  // bottom of rows 14, 23 and 32, and the top of the next rows inside the
  // grid) from A to Z, no vertical edge of it heavy; nothing past O on the
  // first page otherwise, nothing under row 50.
  for (int r = 6; r <= 50; ++r)
    for (int c = 1; c <= 15; ++c) {
      const bool separator = r == 15 || r == 24 || r == 33;
      const bool aboveSeparator = r == 14 || r == 23 || r == 32;
      const std::string expected = std::string("thin thin ") + (separator ? "medium" : "thin") + " " +
                                   (aboveSeparator ? "medium" : "thin");
      const std::string name = cellName(r, c);
      EXPECT_EQ(borderSides(d, name), expected) << name;
      EXPECT_EQ(d.get("align", name).substr(0, 13), "center\tcenter") << name;
    }
  for (int r : {15, 24, 33}) {
    const std::string row = std::to_string(r);
    EXPECT_EQ(borderSides(d, "P" + row), "- - - -") << r;
    EXPECT_EQ(borderSides(d, "Z" + row), "- - - -") << r;
    EXPECT_EQ(borderSides(d, "P" + std::to_string(r - 1)), "- - - medium") << r;
    EXPECT_EQ(borderSides(d, "Z" + std::to_string(r - 1)), "- - - medium") << r;
    EXPECT_EQ(borderSides(d, "AA" + std::to_string(r - 1)), "- - - -") << r;
  }
  EXPECT_EQ(borderSides(d, "P20"), "- - - -");
  EXPECT_EQ(borderSides(d, "A51"), "- - - -");
  EXPECT_EQ(borderSides(d, "P51"), "- - - -");

  // Rows 2 to 50 at 15.3 points; row 1 and the rows after the page keep
  // the template's.
  EXPECT_EQ(d.get("height", "1"), "24");
  for (int r = 2; r <= 50; ++r) EXPECT_EQ(d.get("height", std::to_string(r)), "15.3") << r;
  EXPECT_EQ(d.get("height", "51"), "<none>");

  EXPECT_EQ(d.get("header", "odd.R"), "第 &P 页             ");
  EXPECT_EQ(d.get("header", "foot.L"), "    计算:");
  EXPECT_EQ(d.get("header", "foot.C"), "校核:");
  EXPECT_EQ(d.get("titles"), "$1:$5");  // the template's print setup stays
}

// The sample's three layers asked, with their straight answers.
struct AskedLayer {
  const char* layer;
  const char* soilName;
};
const AskedLayer kAsked[] = {{"2", "粉质黏土"}, {"3", "粉土"}, {"4", "粉砂"}};
const Lines kStraightAnswers{"6", "3", "4"};

// A code that rounds below 0 or above 50 is named as typed and the same
// question comes again; the answers before and after it stand, and the run
// completes as if only the straight answers had been given.
TEST_F(SingleBridgeOnTheSample, ACodeOutsideTheTableIsAskedAgainKeepingTheAnswers) {
  const std::vector<testsupport::RefusedCodes> cases{
      {"99 for the second layer", 1, {"99"}},
      {"99 for the first layer", 0, {"99"}},
      {"-1, 50.6 (rounds to 51) and 51 in a row for the last layer", 2, {"-1", "50.6", "51"}},
  };

  for (const auto& c : cases) {
    fs::remove(file(kWorkbook));
    const auto codes =
        testsupport::answersAfterRefusedCodes(kStraightAnswers, c, [](size_t i, const std::string& answer) {
          return question(kAsked[i].layer, kAsked[i].soilName, answer);
        });
    Lines expected{kMenu};
    expected.insert(expected.end(), codes.transcript.begin(), codes.transcript.end());
    expected.insert(expected.end(), {kNotice, event({"open", kWorkbook}), kExit});

    expectSaved(run("press Command6\n" + codes.script + "button OK\n"), expected, kTable, c.what);
  }
}

// Codes that round to 21..50 name nothing and select no method, and so do
// 0, Cancel, an empty answer and a text without a number: the layer's block
// keeps its statistics and the user-formula columns and loses the code
// method columns and the name. None of them is asked again.
TEST_F(SingleBridgeOnTheSample, CodesUpTo50AndAnswersWithoutANumberGoOnWithoutAMethod) {
  // Layer 3 (粉土, sheet rows 15 to 23) without its code: TJ, railway,
  // other, regional table, TJ and railway moduli, and the name, empty.
  std::vector<Lines> table = kTable;
  for (size_t row = 9; row < 18; ++row)
    for (size_t column : {3, 4, 5, 6, 9, 10, 13})
      if (column < table[row].size()) table[row][column] = "";

  for (const std::string answer : {"21", "35", "50", "50.4", "0", "<cancel>", "", "abc"}) {
    fs::remove(file(kWorkbook));
    const std::string step = answer == "<cancel>" ? "cancel\n" : "answer " + answer + "\n";
    const auto r = run("press Command6\nanswer 6\n" + step + "answer 4\nbutton OK\n");
    expectSaved(r,
                {kMenu, kQuestions[0], question("3", "粉土", answer), kQuestions[2], kNotice,
                 event({"open", kWorkbook}), kExit},
                table, "answer " + answer);
  }
}

TEST_F(SingleBridgeOnTheSample, AnExistingWorkbookIsReplacedOnlyWhenTheUserSaysYes) {
  // A workbook of the same name in another letter case: asked about under
  // its own spelling, and replaced under it.
  const std::string old = file("data/单桥静力触探分层统计及承载力表xm1.xlsx");
  testsupport::writeBytes(old, "an older workbook");
  const std::string asked = event({"message", kTitle, "question", "YesNo",
                                   "文件data/单桥静力触探分层统计及承载力表xm1.xlsx已存在，是否替换？"});

  // No: nothing saved, the menu stays.
  auto r = run(std::string(kRunAndAnswers) + "button OK\nbutton No\npress Command12\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript, concat({{kMenu}, kQuestions, {kNotice, asked + "\tNo", kExit}}));
  EXPECT_EQ(readBytes(old), "an older workbook");
  EXPECT_EQ(readBytes(file("data/DQTJJG.XM1")), gbkLines(kResults));

  // No, the run again from the menu, then Yes: saved over the old file,
  // opened, and the program ends.
  r = run(std::string(kRunAndAnswers) + "button OK\nbutton No\n" + kRunAndAnswers +
          "button OK\nbutton Yes\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript,
            concat({{kMenu}, kQuestions, {kNotice, asked + "\tNo"}, kQuestions,
                    {kNotice, asked + "\tYes", event({"open", "data/单桥静力触探分层统计及承载力表xm1.xlsx"}),
                     kExit}}));
  EXPECT_EQ(workbooks(), Lines{"单桥静力触探分层统计及承载力表xm1.xlsx"});
  Dump d(old);
  ASSERT_TRUE(d.ok()) << d.error();
  EXPECT_EQ(d.get("cell", "C18"), "n\t3404");
  EXPECT_EQ(d.get("cell", "A2"), "s\t工程名称:滨江花园住宅小区岩土工程详细勘察");
}

TEST_F(SingleBridgeOnTheSample, WithoutLayerStatisticsShowsNoDataAndEnds) {
  for (const char* layer : {"DQT2.XM1", "DQT3.XM1", "DQT4.XM1"}) fs::remove(file(std::string("data/") + layer));
  const auto r = run("press Command6\nbutton OK\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript,
            (Lines{kMenu, event({"message", "Conetrak", "none", "OK", "没有数据！", "OK"}), kExit}));
  EXPECT_EQ(readBytes(file("data/DQTJJG.XM1")), gbkLines({kEnd8}));
  EXPECT_TRUE(workbooks().empty());
}

TEST_F(SingleBridgeOnTheSample, AMissingTemplateShowsWhyAndTheMenuStays) {
  fs::remove(file(kTemplate));
  const auto r = run(std::string(kRunAndAnswers) + "button OK\nbutton OK\npress Command12\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  const std::string folder = fs::canonical(program).string() + "/";
  EXPECT_EQ(r.transcript,
            concat({{kMenu}, kQuestions,
                    {kNotice,
                     event({"message", kTitle, "critical", "OK",
                            "无法打开模板文件" + folder + kTemplate + "：文件不存在（错误 53）", "OK"}),
                     kExit}}));
  // The results file is complete; no workbook.
  EXPECT_EQ(readBytes(file("data/DQTJJG.XM1")), gbkLines(kResults));
  EXPECT_TRUE(workbooks().empty());
}

TEST_F(SingleBridgeOnTheSample, AMissingSoilNameListStopsTheRunWithItsMessage) {
  fs::remove(file("YTGCHZK"));
  const auto r = run("press Command6\nbutton OK\npress Command12\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript,
            (Lines{kMenu, event({"message", "Conetrak", "none", "OK", "错误类型 53错误语句 10", "OK"}),
                   kExit}));
  EXPECT_FALSE(fs::exists(file("data/DQTJJG.XM1")));
  EXPECT_TRUE(workbooks().empty());
}

}  // namespace
