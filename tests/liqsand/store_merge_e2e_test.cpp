// The real Liqsand on the sample project: ML(10) and ML(5) pressed in the
// grid window, in the scripted mode. The sample's store BGSJK names three
// of its six points (ZK1 3.65 m, ZK1 5.65 m as "zk1", ZK1 7.15 m, ZK2
// 4.15 m) and one depth of ZK1 that no point has, after ZK2 (sequence
// numbers 1, 2, 3, 1, 1), then the points the collection finds at the BG
// depths, which this table does not hold.
//
// The point file is the sample's with the calculated columns filled in by
// hand (N0 10, dw of each hole, ds = start depth + 0.15, maximum depth 15):
// for instance ZK1 3.65 m, clay 9.5 %: Ncr = 10 × (0.9 + 0.1 × (3.80 −
// 1.80)) × √(3 / 9.5) = 6.18, di 1.20, zi 4.00 (weight 10), ILEi = (1 −
// 5 / 6.18) × 1.20 × 10 = 2.29. The expected texts below follow from those
// columns by the display formats, not from the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/gbk.h"
#include "tests/support/ooxml_reader.h"
#include "tests/support/program_run.h"
#include "tests/support/project_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::event;
using testsupport::readBytes;
using Lines = std::vector<std::string>;

const std::string kForm2 = event({"window", "建筑判断饱和砂土液化数据-GB 50011-2001"});
const std::string kForm4 = event({"window", "标贯液化判别及液化指数计算-GB50011-2001"});
const std::string kExit = event({"exit", "0"});
constexpr const char* kResultsBase = "标准贯入试验液化判别及液化指数计算成果表";

// The sample's points with their calculated columns, one record a line.
const Lines kCalculatedPoints = {
    "ZK1,3,3.65,5,9.5,1.80,1.20,4.00,6.18,液　化,2.29,2.29,3.40~4.60,,",
    "ZK1,4,5.65,9,3.0,1.80,1.50,5.85,13.00,液　化,4.22,6.51,5.10~6.60,,",
    "ZK1,4,7.15,12,2.5,1.80,1.40,7.30,14.50,液　化,1.86,8.37,6.60~8.00,,",
    "ZK2,3,4.15,7,8.0,1.65,1.70,4.45,7.13,液　化,0.31,0.31,3.60~5.30,,",
    "ZK2,4,6.15,11,3.5,1.65,2.70,6.65,12.64,液　化,2.93,3.24,5.30~8.00,,",
    "ZK3,4,5.15,10,3.0,1.90,2.00,5.50,12.40,液　化,3.68,3.68,4.50~6.50,,",
};

// A golden file (UTF-8, LF) as the program writes it: GBK, CR LF.
std::string golden(const std::string& name) {
  std::ifstream in(std::string(SI_SOURCE_DIR) + "/tests/liqsand/golden/" + name);
  Lines lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return testsupport::gbkLines(lines);
}

class StoreMergeOnTheSample : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::laySampleProject(program);
    testsupport::writeBytes(file("data/JZBGYHSJ.XM1"), testsupport::gbkLines(kCalculatedPoints));
  }
  std::string file(const std::string& name) const { return program + "/" + name; }
  testsupport::ProgramRun run(const std::string& script) {
    return testsupport::runProgram(LIQSAND_EXE, program, script);
  }

  testsupport::TempDir dir;
  const std::string program = dir.path() + "program";
};

TEST_F(StoreMergeOnTheSample, Ml10WritesTheTextAndTheWorkbookAndTheGridStays) {
  // TC after the export: the grid window is still there to take it.
  const auto r = run("press Command1(0)\npress ML(10)\npress TC\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript, (Lines{kForm2, kForm4, event({"open", "data/QPLVJSJGXM1.xlsx"}), kExit}));
  EXPECT_EQ(readBytes(file("data/QPLVJSJGXM1.TXT")), golden("QPLVJSJG_sample.txt"));

  testsupport::Dump d(file("data/QPLVJSJGXM1.xlsx"));
  ASSERT_TRUE(d.ok()) << d.error();
  EXPECT_EQ(d.get("kind"), "workbook");
  const std::vector<std::vector<std::string>> table = {
      {"孔号", "试验编号", "层号", "试验深度", "岩土名称", "粘粒含量", "标贯实测击数",
       "标贯修正击数", "地下水位", "临界击数", "液化判别", "di(m)", "权函数wi", "ILEi", "ILE",
       "液化等级", "液化区段"},
      {"ZK1", "1", "3", "3.65-3.95", "砂质粉土", "9.50", "5.0", "4.6", "1.80", "6.2", "液　化",
       "1.20", "10.00", "2.29", "", "", "3.40~4.60"},
      {"ZK1", "2", "4", "5.65-5.95", "粉砂", "3.00", "9.0", "8.1", "1.80", "13.0", "液　化", "1.50",
       "9.15", "4.22", "", "", "5.10~6.60"},
      {"ZK1", "3", "4", "7.15-7.45", "粉砂", "2.50", "12.0", "10.4", "1.80", "14.5", "液　化",
       "1.40", "7.70", "1.86", "8.37", "中等", "6.60~8.00"},
      {"ZK2", "1", "3", "4.15-4.45", "砂质粉土", "8.00", "7.0", "6.5", "1.65", "7.1", "液　化",
       "1.70", "10.00", "0.31", "", "", "3.60~5.30"},
      {"ZK1", "1", "4", "10.65-10.95", "粉砂", "", "16", "13.2"},
      // The store's records of the collected points (at the sample's BG
      // depths), none of them a point of this table: the run of ZK1 goes
      // on from the record before.
      {"ZK1", "2", "3", "4.00-4.30", "粉土", "", "3", "2.8"},
      {"ZK1", "3", "4", "6.00-6.30", "粉砂", "", "50", "45.5"},
      {"ZK1", "4", "4", "7.50-7.80", "粉砂", "", "14", "12.4"},
      {"ZK2", "1", "3", "4.50-4.80", "粉土", "", "5", "4.6"},
      {"ZK2", "2", "4", "6.50-6.80", "粉砂", "", "25", "22.4"},
      {"ZK5", "1", "3", "5.00-5.30", "粉土", "", "10", "9.1"},
      {"ZK5", "2", "4", "9.00-9.30", "粉砂", "", "7", "6.0"},
      {"ZK5", "3", "4", "13.00-13.30", "粉砂", "", "16", "12.8"}};
  testsupport::expectTableCells(d, table, 1, 16, 18);
  // Every text centred: on the printed page a number does not stand
  // against the next column's text ("4" and "10.65-10.95", "7.9" and
  // "液　化").
  for (size_t row = 0; row < table.size(); ++row)
    for (size_t col = 0; col < table[row].size(); ++col) {
      if (table[row][col].empty()) continue;
      const std::string cell = testsupport::cellName(static_cast<int>(row) + 1, static_cast<int>(col) + 1);
      EXPECT_EQ(d.get("align", cell).substr(0, 7), "center\t") << cell;
    }
}

TEST_F(StoreMergeOnTheSample, Ml5SavesTheResultsWorkbookAndTheProgramEnds) {
  // ML(0) after the notice would show the help box, which the script does
  // not answer: the run ends before it.
  const auto r = run("press Command1(0)\npress ML(5)\nbutton OK\npress ML(0)\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  const std::string book = std::string("data/") + kResultsBase + "XM1.xlsx";
  ASSERT_EQ(r.transcript.size(), 5u);
  EXPECT_EQ(r.transcript[0], kForm2);
  EXPECT_EQ(r.transcript[1], kForm4);
  EXPECT_EQ(r.transcript[2],
            event({"message", std::string(kResultsBase) + "生成excel文件", "none", "OK",
                   std::string("生成") + kResultsBase + "excel文件名:\\n" + kResultsBase +
                       "XM1.xlsx\\n存在data/目录内!! 该文件可用EXCEL调用\\n注意：在勘察软件文件夹中" +
                       kResultsBase + ".xltx模板可修改，某一列可隐藏不能删除，修改完必须原名保存\\n",
                   "OK"}));
  EXPECT_EQ(r.transcript[3], event({"open", book}));
  EXPECT_EQ(r.transcript[4], kExit);

  testsupport::Dump d(file(book));
  ASSERT_TRUE(d.ok()) << d.error();
  // ZK1's run (rows 9 to 11) shows the index of its last row, 7.15 m, on its
  // first row; ZK2's last point is not in the store: no index.
  testsupport::expectTableCells(
      d,
      {{"ZK1", "3", "3.65-3.95", "砂质粉土", "1.80", "9.50", "5.0", "6.2", "液　化", "3.40~4.60",
        "1.20", "10.00", "2.29", "8.37", "中等"},
       {"", "4", "5.65-5.95", "粉砂", "1.80", "3.00", "9.0", "13.0", "液　化", "5.10~6.60", "1.50",
        "9.15", "4.22"},
       {"", "4", "7.15-7.45", "粉砂", "1.80", "2.50", "12.0", "14.5", "液　化", "6.60~8.00", "1.40",
        "7.70", "1.86"},
       {"ZK2", "3", "4.15-4.45", "砂质粉土", "1.65", "8.00", "7.0", "7.1", "液　化", "3.60~5.30",
        "1.70", "10.00", "0.31"}},
      9, 70, 15);
  EXPECT_EQ(d.get("cell", "A2"), "s\t工程名称:滨江花园住宅小区岩土工程详细勘察");
  EXPECT_EQ(d.get("cell", "A3"), "s\t标贯击数基准值N0:   10击");
  EXPECT_EQ(d.get("cell", "E3"), "s\t抗震设防烈度: 8度");
  EXPECT_EQ(d.get("cell", "K3"), "s\t液化判别最大深度: 15米");
  const Lines merges = d.all("merge");
  for (const char* m : {"A9:A11", "N9:N11", "O9:O11"})
    EXPECT_NE(std::find(merges.begin(), merges.end(), m), merges.end()) << m;
  EXPECT_EQ(d.get("font", "B9"), "黑体\t10\t0\t-");
  EXPECT_EQ(d.get("font", "M12"), "黑体\t10\t0\t-");
  EXPECT_EQ(d.get("font", "B13"), "宋体\t10\t0\t-");
  EXPECT_EQ(d.get("font", "A12"), "宋体\t10\t1\t-");
  EXPECT_EQ(d.get("font", "O64"), "宋体\t10\t1\t-");
  EXPECT_EQ(testsupport::borderSides(d, "F11"), "thin thin thin medium");
  EXPECT_EQ(testsupport::borderSides(d, "F12"), "thin thin medium thin");
  EXPECT_EQ(testsupport::borderSides(d, "F10"), "thin thin thin thin");
  EXPECT_EQ(testsupport::borderSides(d, "O64"), "thin thin thin thin");
  for (int row = 2; row <= 64; ++row) ASSERT_EQ(d.get("height", std::to_string(row)), "16") << row;
  EXPECT_EQ(d.get("align", "D12"), "center\tcenter\t0\t1");
  EXPECT_EQ(d.get("header", "odd.R"), "第 &P 页             ");
  EXPECT_EQ(d.get("header", "foot.L"), "      计算:");
  EXPECT_EQ(d.get("header", "foot.C"), "校核:");
}

TEST_F(StoreMergeOnTheSample, WithoutTheStoreBothSayWhatToRunFirstAndTheGridStays) {
  fs::remove(file("data/BGSJK.XM1"));
  const std::string notice = event({"message", "Liqsand", "none", "OK",
                                    "使用该功能前，必须先进行[静动探-标贯分层统计表]功能！", "OK"});
  const auto r = run("press Command1(0)\npress ML(10)\nbutton OK\npress ML(5)\nbutton OK\npress TC\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript, (Lines{kForm2, kForm4, notice, notice, kExit}));
  EXPECT_FALSE(fs::exists(file("data/QPLVJSJGXM1.TXT")));
  EXPECT_FALSE(fs::exists(file("data/QPLVJSJGXM1.xlsx")));
  EXPECT_FALSE(fs::exists(file(std::string("data/") + kResultsBase + "XM1.xlsx")));
}

// A byte of the store or of the soil names that is no GBK reads as "�",
// which the export's text file cannot hold: the export names the store
// record, the column and the file the text came from, and writes nothing.
TEST_F(StoreMergeOnTheSample, Ml10NamesATextGbkCannotHoldByItsRecordColumnAndFile) {
  struct Case {
    std::string file;  // under data/
    std::string from;  // UTF-8; a byte 0xFF follows it
    std::string named;
  };
  const Case cases[] = {
      // Record 6 names no point: its soil name is the store's.
      {"BGSJK.XM1", "4.30,3,2.8,粉土", "第6条标贯记录的“岩土名称”中的文本（取自文件data/BGSJK.XM1）"},
      // Record 1 is point ZK1 3.65 m of layer 3, the third layer of dcsh.
      {"dcshA.XM1", "砂质粉土", "第1条标贯记录的“岩土名称”中的文本（取自文件data/dcshA.XM1）"},
  };
  for (const Case& c : cases) {
    const std::string path = file("data/" + c.file);
    std::string bytes = readBytes(path);
    const std::string from = common::utf8ToGbk(c.from).value();
    const size_t at = bytes.find(from);
    ASSERT_NE(at, std::string::npos) << c.file;
    testsupport::writeBytes(path, bytes.insert(at + from.size(), "\xFF"));
    const auto r = run("press Command1(0)\npress ML(10)\nbutton OK\npress TC\n");
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(r.transcript, (Lines{kForm2, kForm4,
                                   event({"message", "Liqsand", "none", "OK",
                                          c.named + "含有无法以GBK编码保存的字符“\uFFFD”，请改正！", "OK"}),
                                   kExit}))
        << c.file;
    EXPECT_FALSE(fs::exists(file("data/QPLVJSJGXM1.TXT"))) << c.file;
    EXPECT_FALSE(fs::exists(file("data/QPLVJSJGXM1.xlsx"))) << c.file;
    testsupport::laySampleProject(program);
    testsupport::writeBytes(file("data/JZBGYHSJ.XM1"), testsupport::gbkLines(kCalculatedPoints));
  }
}

TEST_F(StoreMergeOnTheSample, WithoutTheTemplateMl5NamesItAndTheGridStays) {
  const std::string templ = std::string(kResultsBase) + ".xltx";
  fs::remove(file(templ));
  const auto r = run("press Command1(0)\npress ML(5)\nbutton OK\nbutton OK\npress TC\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  ASSERT_EQ(r.transcript.size(), 5u);
  EXPECT_EQ(r.transcript[3], event({"message", std::string(kResultsBase) + "生成excel文件", "critical",
                                    "OK", "无法打开模板文件" + file(templ) + "：文件不存在（错误 53）", "OK"}));
  EXPECT_EQ(r.transcript[4], kExit);
  EXPECT_FALSE(fs::exists(file(std::string("data/") + kResultsBase + "XM1.xlsx")));
}

}  // namespace
