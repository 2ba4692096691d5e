// "双桥静探分层统计及承载力计算(&S)" through the real Conetrak on the sample
// project: the soil-code questions, the notice, SQTJJG recomputed without
// the 3-sigma cut byte for byte, and the saved workbook read back with the
// independent reader (cells, merges, borders, row heights, hidden columns,
// header, footer and print setup).
//
// The expected figures were worked out apart from the program from the
// sample's SQT layer files (thickness-weighted hole values, the layer
// statistics, the code formulas on ps = 1.1 qc and the sample's formula
// file), not taken from the program.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "conetrak/double/double_soil_codes.h"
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
const std::string kTemplate = "双桥静力触探分层统计及承载力表.xltx";
const std::string kWorkbook = "data/双桥静力触探分层统计及承载力表XM1.xlsx";

std::string question(const std::string& layer, const std::string& answer) {
  return event({"input", "请输入第" + layer + "层确定承载力岩土代码",
                ui::Transcript::escapeField(conetrak::doubleSoilCodePrompt(layer).prompt), "2",
                answer});
}

const std::string kNotice = event(
    {"message", "双静力触探分层统计及承载力表生成excel文件", "none", "OK",
     "生成双桥静力触探分层统计及承载力表excel文件名:\\n"
     "双桥静力触探分层统计及承载力表XM1.xlsx\\n"
     "存在data/目录内!! 该文件可用EXCEL调用\\n"
     "注意：在勘察软件文件夹中双桥静力触探分层统计及承载力表.xltx模板可修改，"
     "某一列可隐藏不能删除，修改完必须原名保存\\n",
     "OK"});

// Layer 1 has no SQT file and gets no lines; layer 3 has six qc values
// (ZK3's 0.10 m row is not kept) but five fs values (ZK4 has none).
const Lines kResults{
    "\"2\",195.25,219.75,3,204.572580645161,.0624763546674887,199.911290322581,185.355367495247",
    "\"2\",372.4,410,3,392.525806451613,.0485319239048311,382.462903225806,363.882508255955",
    "\"3\",2960,4015,6,3250.7548245614,.123535220153511,3105.3774122807,2919.20832496062",
    "\"3\",43.6,63.4,5,50.648275862069,.160590349035583,47.1241379310345,42.9280676897752",
    "\"4\",8730.25,11240,3,10409.2073170732,.132504115687988,9569.72865853659,8335.37170397425",
    "\"4\",98.7,128.6,3,118.763029525032,.13832855561171,108.731514762516,94.0616953311108",
    "END,END,END,END,END,END,END,END,END,END,END,END,END,END,END,END",
};

// Sheet rows 6 to 32, columns A to P (shorter rows end in empty cells).
// Layer 2 as 粘土 (12, the clay lines of 2): ps about 220, below the TJ and
// railway ranges; user formulas 1 and 101. Layer 3 as 粉土: the standard
// value of qc and the bearing capacities from it are shown although fs has
// five values only (its cells stay empty); user formulas 2 and 102.
// Layer 4 as 饱和粉细砂: user formulas 3 (logarithmic) and 103.
const std::vector<Lines> kTable{
    {"2", "最小值", "195", "372", "", "", "45", "372.4", "48", "", "", "1.44", "2.04", "", "粘土"},
    {"", "最大值", "220", "410", "", "", "47", "410.0", "50", "", "", "1.56", "2.12"},
    {"", "数据个数", "3", "3"},
    {"", "厚度加权平均值", "205", "393", "", "", "46", "392.5", "49", "", "", "1.48", "2.07"},
    {"", "标准差", "12.78", "19.05"},
    {"", "变异系数", "0.06", "0.05"},
    {"", "标准值"},
    {"", "平均值减标准差"},
    {"", "最小平均值", "200", "382", "", "", "45", "382.5", "48", "", "", "1.46", "2.05"},
    {"3", "最小值", "2960", "44", "162", "160", "", "43.6", "188", "", "", "7.76", "12.35", "", "粉土"},
    {"", "最大值", "4015", "63", "204", "191", "", "63.4", "223", "", "", "9.32", "15.26"},
    {"", "数据个数", "6", "5"},
    {"", "厚度加权平均值", "3251", "51", "173", "169", "", "50.6", "198", "", "", "8.19", "13.17"},
    {"", "标准差", "401.58", "8.13"},
    {"", "变异系数", "0.12", "0.16"},
    {"", "标准值", "2919", "", "160", "159", "", "", "187", "", "", "7.70", "12.23"},
    {"", "平均值减标准差", "2849", "", "157", "156", "", "", "184", "", "", "7.60", "12.03"},
    {"", "最小平均值", "3105", "47", "168", "164", "", "47.1", "193", "", "", "7.98", "12.76"},
    {"4", "最小值", "8730", "99", "242", "302", "", "98.7", "230", "", "", "", "22.76", "",
     "饱和粉细砂"},
    {"", "最大值", "11240", "129", "297", "351", "", "128.6", "248", "", "", "", "27.27"},
    {"", "数据个数", "3", "3"},
    {"", "厚度加权平均值", "10409", "119", "279", "335", "", "118.8", "243", "", "", "", "25.80"},
    {"", "标准差", "1379.26", "16.43"},
    {"", "变异系数", "0.13", "0.14"},
    {"", "标准值"},
    {"", "平均值减标准差"},
    {"", "最小平均值", "9570", "109", "261", "319", "", "108.7", "237", "", "", "", "24.29"},
};

class DoubleBridgeOnTheSample : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::laySampleProject(program);
    ASSERT_TRUE(fs::exists(file(kTemplate))) << "the build's templates were not laid";
  }

  std::string file(const std::string& name) const { return program + "/" + name; }
  // The run ended well with `transcript`, SQTJJG recomputed and the
  // workbook saved with `table`.
  void expectSaved(const testsupport::ProgramRun& r, const Lines& transcript, const std::vector<Lines>& table,
                   const std::string& what) const {
    testsupport::expectSavedStatistics(r, transcript, file("data/SQTJJG.XM1"), kResults, file(kWorkbook), table,
                                       what);
  }

  testsupport::TempDir dir;
  const std::string program = dir.path() + "program";
};

TEST_F(DoubleBridgeOnTheSample, RecomputesAsksSavesTheWorkbookAndEnds) {
  const auto r = runProgram(CONETRAK_EXE, program,
                            "press Command11\nanswer 12\nanswer 3\nanswer 4\nbutton OK\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript, (Lines{kMenu, question("2", "12"), question("3", "3"), question("4", "4"),
                                 kNotice, event({"open", kWorkbook}), kExit}));
  EXPECT_EQ(readBytes(file("data/SQTJJG.XM1")), gbkLines(kResults));

  Dump d(file(kWorkbook));
  ASSERT_TRUE(d.ok()) << d.error();
  EXPECT_EQ(d.get("kind"), "workbook");
  EXPECT_EQ(d.get("cell", "A1"), "s\t双桥静力触探分层统计及承载力表");  // the template's title
  EXPECT_EQ(d.get("cell", "A2"), "s\t工程名称:滨江花园住宅小区岩土工程详细勘察");

  // Cells: a plain decimal text is a number that shows exactly that text,
  // every other text a string; empty texts and everything past the table
  // leave the cells empty.
  testsupport::expectTableCells(d, kTable, 6, 50, 26);

  // Merges below the header rows: columns A and O of each layer block.
  Lines merges;
  for (const std::string& m : d.all("merge"))
    if (std::stoi(m.substr(m.find_first_of("0123456789"))) > 5) merges.push_back(m);
  EXPECT_EQ(merges, (Lines{"A6:A14", "O6:O14", "A15:A23", "O15:O23", "A24:A32", "O24:O32"}));

  // A6:P50 framed thin and centred; a medium line under each block (the
  // bottom of rows 14, 23 and 32 and the top of the next rows) from A to P,
  // no vertical edge of it heavy; nothing beyond P and nothing under row 50.
  for (int r = 6; r <= 50; ++r) {
    const bool separator = r == 15 || r == 24 || r == 33;
    const bool aboveSeparator = r == 14 || r == 23 || r == 32;
    for (int c = 1; c <= 16; ++c) {
      const std::string expected = std::string("thin thin ") + (separator ? "medium" : "thin") + " " +
                                   (aboveSeparator ? "medium" : "thin");
      const std::string name = cellName(r, c);
      EXPECT_EQ(borderSides(d, name), expected) << name;
      EXPECT_EQ(d.get("align", name).substr(0, 13), "center\tcenter") << name;
    }
    EXPECT_EQ(borderSides(d, cellName(r, 17)), "- - - -") << r;
    EXPECT_EQ(borderSides(d, cellName(r, 18)), "- - - -") << r;
  }
  EXPECT_EQ(borderSides(d, "A51"), "- - - -");
  EXPECT_EQ(borderSides(d, "A52"), "- - - -");

  // Rows 2 to 50 at 15.3 points; row 1 keeps the template's height.
  EXPECT_EQ(d.get("height", "1"), "24");
  for (int r = 2; r <= 50; ++r) EXPECT_EQ(d.get("height", std::to_string(r)), "15.3") << r;
  EXPECT_EQ(d.get("height", "51"), "<none>");

  // The template's columns: J, N and P, never written, hidden; the rest
  // shown.
  for (int c = 1; c <= 16; ++c) {
    const std::string letter = cellName(1, c).substr(0, 1);
    const std::string width = d.get("width", letter);
    EXPECT_EQ(width.substr(width.size() - 1), letter == "J" || letter == "N" || letter == "P" ? "1" : "0")
        << letter;
  }
  EXPECT_EQ(d.get("header", "odd.R"), "第 &P 页             ");
  EXPECT_EQ(d.get("header", "foot.L"), "    计算:");
  EXPECT_EQ(d.get("header", "foot.C"), "校核:");
  EXPECT_EQ(d.get("titles"), "$1:$5");
  EXPECT_EQ(d.get("page", "9"), "portrait\t80");  // A4
  EXPECT_EQ(d.get("breaks").substr(0, 14), "50,95,140,185,");
}

// A code that rounds below 0 or above 50 is named as typed and the same
// question comes again; the answers before and after it stand, and the run
// completes as if only the straight answers had been given.
TEST_F(DoubleBridgeOnTheSample, ACodeOutsideTheTableIsAskedAgainKeepingTheAnswers) {
  const Lines layers{"2", "3", "4"}, answers{"12", "3", "4"};
  const std::vector<testsupport::RefusedCodes> cases{
      {"99 for the second layer", 1, {"99"}},
      {"99 for the first layer", 0, {"99"}},
      {"-1, 50.6 (rounds to 51) and 51 in a row for the last layer", 2, {"-1", "50.6", "51"}},
  };
  for (const auto& c : cases) {
    fs::remove(file(kWorkbook));
    const auto codes = testsupport::answersAfterRefusedCodes(
        answers, c, [&](size_t i, const std::string& answer) { return question(layers[i], answer); });
    Lines expected{kMenu};
    expected.insert(expected.end(), codes.transcript.begin(), codes.transcript.end());
    expected.insert(expected.end(), {kNotice, event({"open", kWorkbook}), kExit});

    const auto r = runProgram(CONETRAK_EXE, program, "press Command11\n" + codes.script + "button OK\n");
    expectSaved(r, expected, kTable, c.what);
  }
}

// Codes that round to 16..50 name nothing and select no method; 0, Cancel,
// an empty answer and a text without a number select none either and are
// named "没有". The layer's block keeps qc, fs and the user-formula columns
// and loses the code method columns. None of them is asked again.
TEST_F(DoubleBridgeOnTheSample, CodesUpTo50AndAnswersWithoutANumberGoOnWithoutAMethod) {
  // Layer 3 (粉土, sheet rows 15 to 23) without its code: TJ, railway and
  // other bearing, TJ and railway moduli empty; the name is `name`.
  auto withoutCode = [](const std::string& name) {
    std::vector<Lines> table = kTable;
    for (size_t row = 9; row < 18; ++row)
      for (size_t column : {4, 5, 6, 10, 11})
        if (column < table[row].size()) table[row][column] = "";
    table[9][14] = name;
    return table;
  };
  const std::vector<std::pair<std::string, std::string>> cases{
      {"16", ""},    {"35", ""},           {"50", ""},   {"50.4", ""},
      {"0", "没有"}, {"<cancel>", "没有"}, {"", "没有"}, {"abc", "没有"},
  };
  for (const auto& [answer, name] : cases) {
    fs::remove(file(kWorkbook));
    const std::string step = answer == "<cancel>" ? "cancel\n" : "answer " + answer + "\n";
    const auto r =
        runProgram(CONETRAK_EXE, program, "press Command11\nanswer 12\n" + step + "answer 4\nbutton OK\n");
    expectSaved(r,
                {kMenu, question("2", "12"), question("3", answer), question("4", "4"), kNotice,
                 event({"open", kWorkbook}), kExit},
                withoutCode(name), "answer " + answer);
  }
}

TEST_F(DoubleBridgeOnTheSample, WithoutTheStratumOrderTheProgramEnds) {
  fs::remove(file("data/DCSH.XM1"));
  const auto r = runProgram(CONETRAK_EXE, program, "press Command11\nbutton OK\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript, (Lines{kMenu, testsupport::messageEvent("没有地层顺序数数据"), kExit}));
  EXPECT_FALSE(fs::exists(file("data/SQTJJG.XM1")));
  EXPECT_FALSE(fs::exists(file(kWorkbook)));
}

}  // namespace
