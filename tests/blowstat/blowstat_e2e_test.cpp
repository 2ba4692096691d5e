// The real Blowstat on the sample project: the start-up run with both
// passes, the questions, SCBGTJJG and BGTJJG byte for byte, and the saved
// workbook read back with the independent reader (cells, A2, the mode "2"
// header cells, widths and hidden columns, merges, bold, separators, row
// heights, header and footer); then the failures a user can meet.
//
// The expected figures were worked out apart from the program from the
// sample's BGT layer files (python: the counts as read, α by the general
// formula since the sample's region 江苏 names no rule of its own, the
// statistics, the bearing tables of codes 1 and 11, and the rounding of the
// 15-digit decimal form half away from zero), not taken from the program.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "blowstat/passes.h"
#include "blowstat/spt_bearing.h"
#include "office/zip_package.h"
#include "tests/support/ooxml_reader.h"
#include "tests/support/program_run.h"
#include "tests/support/project_fixture.h"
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
using Table = std::vector<Lines>;

const std::string kExit = event({"exit", "0"});
const std::string kTemplate = "标贯分层统计及承载力计算表.xltx";
const std::string kWorkbook = "data/标贯分层统计及承载力计算表XM1.xlsx";

std::string message(const std::string& text) { return testsupport::messageEvent(text, "OK", "OK", "Blowstat"); }
const std::string kNoStatistics = message("没有统计结果!!");

std::string modeQuestion(const std::string& answer) {
  return event({"input", "标贯分层统计及承载力计算表",
                "1-打印标贯原始数据及标贯分层统计及承载力计算表\\n2-标贯分层统计及承载力计算表", "2",
                answer});
}

std::string codeQuestion(const std::string& layer, const std::string& soil, const std::string& answer) {
  return event({"input", "第" + layer + "层岩土名称: " + soil + " 请输入确定承载力代码",
                ui::Transcript::escapeField(blowstat::sptSoilCodePrompt()), "1", answer});
}

const std::string kNotice = event(
    {"message", "标贯分层统计及承载力计算表生成excel文件", "none", "OK",
     "生成标贯分层统计及承载力计算表excel文件名:\\n"
     "data/标贯分层统计及承载力计算表XM1.xlsx\\n"
     "存在data/目录内!! 该文件可用EXCEL调用\\n"
     "注意：在勘察软件文件夹中标贯分层统计及承载力计算表.xltx模板可修改，"
     "某一列可隐藏不能删除，修改完必须原名保存\\n",
     "OK"});

// Layer 1 has no BGT file (no question); layer 2's counts are 0, unreadable
// or starred ("没有统计结果!!" in each pass); layers 3 and 4 are answered 11
// and 1.
const std::string kAnswers = "answer 3\nanswer 11\nanswer 1\n";
Lines questions() {
  return {codeQuestion("2", "粉质黏土", "3"), codeQuestion("3", "粉土", "11"),
          codeQuestion("4", "粉砂", "1")};
}

const Lines kUncorrected{
    "\"3\",6,50,6,18,.915571736642341,12,4.39387925885458",
    "\"4\",15,30,5,20.2,.301939617464889,17.6,14.4108290650226",
    "END,END,END,END,END,END,END,END",
};
const Lines kCorrected{
    "\"3\",6,50,6,16.3,1.02201577249029,11.2,2.54645539160781",
    "\"4\",13.4,19.5,5,16,.166298039507816,14.7,13.4744730044272",
    "END,END,END,END,END,END,END,END",
};

// Layer 3: "*11" shown, not counted; the rebound has no row; ">50" at
// 22.5 m is not corrected. Layer 4: 26.8 m takes the quadratic.
const Table kRecordRows3{
    {"3", "ZK1", "ZK1", "2.15", "2.5", "6.0", "6.0", "152.7"},
    {"3", "ZK1", "ZK1", "4.15", "4.5", "9.0", "8.6", "195.4"},
    {"3", "ZK2", "ZK2", "3.15", "3.5", "*11", "10.8*"},
    {"3", "ZK3", "ZK3", "6.15", "6.5", "10.0", "9.1", "205.0"},
    {"3", "JT5", "JT5", "8.15", "8.5", "12.0", "10.3", "226.7"},
    {"3", "ZK5", "ZK5-1", "22.15", "22.5", ">50.0", ">50.0", "1099.8"},
    {"3", "ZK5", "ZK5-1", "24.15", "24.5", "21.0", "14.1", "296.4"},
};
const Table kStatRows3{
    {"3", "最小值", "", "", "", "6.0", "6.0", "152.7", "粉土(铁道部第三设计院经验)"},
    {"", "最大值", "", "", "", "50.0", "50.0", "1099.8"},
    {"", "数据个数n", "", "", "", "6", "6"},
    {"", "平均值", "", "", "", "18.0", "16.3", "339.8"},
    {"", "标准差σ", "", "", "", "16.48", "16.70"},
    {"", "变异系数δ", "", "", "", "0.92", "1.02"},
    {"", "标准值", "", "", "", "4.4", "2.5", "100.2"},
    {"", "平均值减标准差", "", "", "", "1.5"},
    {"", "最小平均值", "", "", "", "12.0", "11.2", "242.7"},
};
const Table kRecordRows4{
    {"4", "ZK1", "ZK1", "6.30", "6.8", "15.0", "13.5", "168.0"},
    {"4", "ZK2", "ZK2", "7.30", "7.8", "18.0", "15.8", "183.9"},
    {"4", "ZK3", "ZK3", "9.30", "9.8", "16.0", "13.4", "167.5"},
    {"4", "ZK4", "ZK4", "11.30", "11.8", "22.0", "17.8", "193.2"},
    {"4", "ZK4", "ZK4", "26.30", "26.8", "30.0", "19.5", "201.0"},
};
const Table kStatRows4{
    {"4", "最小值", "", "", "", "15.0", "13.4", "167.2", "建筑规范粉细砂"},
    {"", "最大值", "", "", "", "30.0", "19.5", "201.0"},
    {"", "数据个数n", "", "", "", "5", "5"},
    {"", "平均值", "", "", "", "20.2", "16.0", "184.7"},
    {"", "标准差σ", "", "", "", "6.10", "2.66"},
    {"", "变异系数δ", "", "", "", "0.30", "0.17"},
    {"", "标准值", "", "", "", "14.4", "13.5", "168.0"},
    {"", "平均值减标准差", "", "", "", "14.1", "13.3", "166.4"},
    {"", "最小平均值", "", "", "", "17.6", "14.7", "177.6"},
};

Table concat(std::initializer_list<Table> parts) {
  Table t;
  for (const Table& p : parts) t.insert(t.end(), p.begin(), p.end());
  return t;
}

class BlowstatOnTheSample : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::laySampleProject(program);
    ASSERT_TRUE(fs::exists(file(kTemplate))) << "the build's templates were not laid";
  }
  std::string file(const std::string& name) const { return program + "/" + name; }

  // Every cell of A..J from row 7 to `last`: bold inside the blocks (sheet
  // rows), the thin grid with a medium line under each separated block.
  void expectBlocks(const Dump& d, int last, const std::vector<std::pair<int, int>>& blocks,
                    const std::vector<int>& separators) {
    auto inBlock = [&](int r) {
      for (auto [a, b] : blocks)
        if (r >= a && r <= b) return true;
      return false;
    };
    auto has = [&](int r, int delta) {
      for (int s : separators)
        if (s == r + delta) return true;
      return false;
    };
    for (int r = 7; r <= last; ++r) {
      const bool separator = has(r, 0), above = has(r, 1);
      for (int c = 1; c <= 10; ++c) {
        const std::string name = cellName(r, c);
        const std::string expected =
            std::string("thin thin ") + (separator ? "medium" : "thin") + " " + (above ? "medium" : "thin");
        EXPECT_EQ(borderSides(d, name), expected) << name;
        EXPECT_EQ(d.get("align", name).substr(0, 15), "center\tcenter\t1") << name;
        const std::string font = d.get("font", name);
        EXPECT_EQ(font.substr(font.find('\t', font.find('\t') + 1) + 1, 1), inBlock(r) ? "1" : "0") << name;
      }
      EXPECT_EQ(borderSides(d, cellName(r, 11)), "- - - -") << r;
      EXPECT_EQ(d.get("height", std::to_string(r)), "16") << r;
    }
    EXPECT_EQ(borderSides(d, cellName(last + 1, 1)), "- - - -");
    EXPECT_EQ(d.get("height", std::to_string(last + 1)), "<none>");
    for (int r = 2; r <= 6; ++r) EXPECT_EQ(d.get("height", std::to_string(r)), "16") << r;
    EXPECT_EQ(d.get("height", "1"), "24");
  }

  void expectPageSetup(const Dump& d) {
    EXPECT_EQ(d.get("kind"), "workbook");
    EXPECT_EQ(d.get("cell", "A1"), "s\t标贯分层统计及承载力计算表");
    EXPECT_EQ(d.get("cell", "A2"), "s\t工程名称:滨江花园住宅小区岩土工程详细勘察");
    EXPECT_EQ(d.get("header", "odd.R"), "第 &P 页             ");
    EXPECT_EQ(d.get("header", "foot.L"), "      计算:");
    EXPECT_EQ(d.get("header", "foot.C"), "校核:");
    EXPECT_EQ(d.get("titles"), "$1:$6");
    EXPECT_EQ(d.get("breaks").substr(0, 10), "44,82,120,");
  }

  static Lines tableMerges(const Dump& d) {
    Lines merges;
    for (const std::string& m : d.all("merge"))
      if (std::stoi(m.substr(m.find_first_of("0123456789"))) > 6) merges.push_back(m);
    return merges;
  }

  testsupport::TempDir dir;
  const std::string program = dir.path() + "program";
};

TEST_F(BlowstatOnTheSample, ModeOneRecordRowsAndStatistics) {
  const auto r = runProgram(BLOWSTAT_EXE, program, "button OK\nanswer 1\n" + kAnswers + "button OK\nbutton OK\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  Lines expected{kNoStatistics, modeQuestion("1")};
  for (const std::string& q : questions()) expected.push_back(q);
  expected.insert(expected.end(), {kNoStatistics, kNotice, event({"open", kWorkbook}), kExit});
  EXPECT_EQ(r.transcript, expected);
  EXPECT_EQ(readBytes(file("data/SCBGTJJG.XM1")), gbkLines(kUncorrected));
  EXPECT_EQ(readBytes(file("data/BGTJJG.XM1")), gbkLines(kCorrected));

  Dump d(file(kWorkbook));
  ASSERT_TRUE(d.ok()) << d.error();
  expectPageSetup(d);
  // Table rows 1 to 30 at sheet rows 7 to 36; one page: the grid to row 44.
  testsupport::expectTableCells(d, concat({kRecordRows3, kStatRows3, kRecordRows4, kStatRows4}), 7, 46, 11);
  // The template's column titles stay; every column shows.
  EXPECT_EQ(d.get("cell", "B3"), "s\t孔号");
  EXPECT_EQ(d.get("cell", "D6"), "s\t深度(m)");
  const char* widths[] = {"5", "14", "10", "8", "7", "8", "8", "8", "14", "5"};
  for (int c = 1; c <= 10; ++c) {
    const std::string letter = cellName(1, c).substr(0, 1);
    const std::string w = d.get("width", letter);
    EXPECT_EQ(w.substr(0, w.find('.')), widths[c - 1]) << letter;
    EXPECT_EQ(w.back(), '0') << letter;
  }
  EXPECT_EQ(tableMerges(d), (Lines{"A14:A22", "I14:I22", "J14:J22", "A28:A36", "I28:I36", "J28:J36"}));
  // Layers 1 and 2 have no block: the template's header merges stay as they were.
  Lines header;
  for (const std::string& m : d.all("merge"))
    if (std::stoi(m.substr(m.find_first_of("0123456789"))) <= 6) header.push_back(m);
  EXPECT_EQ(header, (Lines{"A1:J1", "A2:J2", "A3:A6", "F3:F6", "G3:G6", "H3:H6", "I3:I6", "J3:J6"}));
  // Layer 3's block is followed by a medium line; layer 4 is the last.
  expectBlocks(d, 44, {{14, 22}, {28, 36}}, {23});
}

TEST_F(BlowstatOnTheSample, ModeTwoStatisticsOnlyWithTheirOwnHeader) {
  // The sample's own scripted run, as the run command plays it.
  const std::string script = readBytes(std::string(SI_SOURCE_DIR) + "/sample/scripts/Blowstat/1-statistics.txt");
  ASSERT_NE(script.find("answer 2\n" + kAnswers), std::string::npos);
  const auto r = runProgram(BLOWSTAT_EXE, program, script);
  EXPECT_EQ(r.status, 0) << r.stderrText;
  Lines expected{kNoStatistics, modeQuestion("2")};
  for (const std::string& q : questions()) expected.push_back(q);
  expected.insert(expected.end(), {kNoStatistics, kNotice, event({"open", kWorkbook}), kExit});
  EXPECT_EQ(r.transcript, expected);
  EXPECT_EQ(readBytes(file("data/SCBGTJJG.XM1")), gbkLines(kUncorrected));
  EXPECT_EQ(readBytes(file("data/BGTJJG.XM1")), gbkLines(kCorrected));

  Dump d(file(kWorkbook));
  ASSERT_TRUE(d.ok()) << d.error();
  expectPageSetup(d);
  testsupport::expectTableCells(d, concat({kStatRows3, kStatRows4}), 7, 46, 11);
  EXPECT_EQ(d.get("cell", "B3"), "s\t统计");
  EXPECT_EQ(d.get("cell", "B6"), "s\t项目");
  for (const char* empty : {"B4", "B5", "C3", "C4", "C5", "C6", "D3", "D4", "D5", "D6", "E3", "E4", "E5", "E6"})
    EXPECT_EQ(d.get("cell", empty), "<none>") << empty;
  EXPECT_EQ(d.get("cell", "F3"), "s\t实测击数N(击)");
  // C to E hidden; the seven others (62 characters in the template) each
  // grow by 4 to 90 together.
  const char* widths[] = {"9", "18", "", "", "", "12", "12", "12", "18", "9"};
  for (int c = 1; c <= 10; ++c) {
    const std::string letter = cellName(1, c).substr(0, 1);
    const std::string w = d.get("width", letter);
    const bool hidden = c >= 3 && c <= 5;
    EXPECT_EQ(w.back(), hidden ? '1' : '0') << letter;
    if (!hidden) {
      EXPECT_EQ(w.substr(0, w.find('.')), widths[c - 1]) << letter;
    }
  }
  EXPECT_EQ(tableMerges(d), (Lines{"A7:A15", "I7:I15", "J7:J15", "A16:A24", "I16:I24", "J16:J24"}));
  expectBlocks(d, 44, {{7, 15}, {16, 24}}, {16});
}

TEST_F(BlowstatOnTheSample, AnyOtherModeHasNoHeaderCellsMergesOrBold) {
  const auto r = runProgram(BLOWSTAT_EXE, program, "button OK\ncancel\n" + kAnswers + "button OK\nbutton OK\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript[1], modeQuestion("<cancel>"));
  Dump d(file(kWorkbook));
  ASSERT_TRUE(d.ok()) << d.error();
  testsupport::expectTableCells(d, concat({kStatRows3, kStatRows4}), 7, 46, 11);
  EXPECT_EQ(d.get("cell", "B3"), "s\t孔号");
  EXPECT_EQ(d.get("width", "C").back(), '0');
  EXPECT_EQ(tableMerges(d), Lines{});
  // The separators are drawn in every mode.
  expectBlocks(d, 44, {}, {16});
}

// --------------------------------------------------------------- failures

TEST_F(BlowstatOnTheSample, WithoutTheProjectNameTheProgramEnds) {
  fs::remove(file("data/GCMC.XM1"));
  const auto r = runProgram(BLOWSTAT_EXE, program, "button OK\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript, (Lines{message("没有工程名称数据"), kExit}));
  EXPECT_FALSE(fs::exists(file("data/SCBGTJJG.XM1")));
}

TEST_F(BlowstatOnTheSample, WithoutTheSoilNamesTheProgramEndsWithTheGenericMessage) {
  fs::remove(file("YTGCHZK"));
  const auto r = runProgram(BLOWSTAT_EXE, program, "button OK\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript, (Lines{message("错误类型为 53 错误语句 190"), kExit}));
}

TEST_F(BlowstatOnTheSample, WithoutTheStratumOrderTheProgramEndsWithTheGenericMessage) {
  fs::remove(file("data/DCSH.XM1"));
  const auto r = runProgram(BLOWSTAT_EXE, program, "button OK\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript, (Lines{message("错误类型为 53 错误语句 290"), kExit}));
  EXPECT_FALSE(fs::exists(file("data/SCBGTJJG.XM1")));
}

// A code that rounds outside 0 to 30 is named and the same question comes
// again; the answers given before it stand and the run completes.
TEST_F(BlowstatOnTheSample, ACodeOutsideTheTableIsAskedAgainKeepingTheEarlierAnswers) {
  const auto r = runProgram(BLOWSTAT_EXE, program,
                            "button OK\nanswer 2\nanswer 3\nanswer 99\nbutton OK\nanswer -1\nbutton OK\n"
                            "answer 30.6\nbutton OK\nanswer 11\nanswer 1\nbutton OK\nbutton OK\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  auto outside = [](const std::string& answer) { return message("承载力代码" + answer + "不在0~30之间，请重新输入！"); };
  Lines expected{kNoStatistics, modeQuestion("2"), codeQuestion("2", "粉质黏土", "3")};
  for (const char* answer : {"99", "-1", "30.6"})
    expected.insert(expected.end(), {codeQuestion("3", "粉土", answer), outside(answer)});
  expected.insert(expected.end(), {codeQuestion("3", "粉土", "11"), codeQuestion("4", "粉砂", "1"), kNoStatistics,
                                   kNotice, event({"open", kWorkbook}), kExit});
  EXPECT_EQ(r.transcript, expected);
  // The run is the one answered 3, 11 and 1 straight away.
  EXPECT_EQ(readBytes(file("data/BGTJJG.XM1")), gbkLines(kCorrected));
  Dump d(file(kWorkbook));
  ASSERT_TRUE(d.ok()) << d.error();
  testsupport::expectTableCells(d, concat({kStatRows3, kStatRows4}), 7, 46, 11);
}

// Cancel, an empty answer and a text without a number are code 0, as a 0
// typed: no bearing capacity and no code name, and no second question.
TEST_F(BlowstatOnTheSample, CancelAndATextWithoutANumberAreCodeZero) {
  const std::string rest = "answer 1\nbutton OK\nbutton OK\n";
  ASSERT_EQ(runProgram(BLOWSTAT_EXE, program, "button OK\nanswer 2\nanswer 3\nanswer 0\n" + rest).status, 0);
  const Dump zero(file(kWorkbook));
  ASSERT_TRUE(zero.ok()) << zero.error();
  EXPECT_EQ(zero.get("cell", "I7"), "<none>");
  for (const std::string answer : {"<cancel>", "abc", ""}) {
    fs::remove(file(kWorkbook));
    const std::string step = answer == "<cancel>" ? "cancel\n" : "answer " + answer + "\n";
    const auto r = runProgram(BLOWSTAT_EXE, program, "button OK\nanswer 2\nanswer 3\n" + step + rest);
    EXPECT_EQ(r.status, 0) << answer << "\n" << r.stderrText;
    ASSERT_GE(r.transcript.size(), 5u);
    EXPECT_EQ(r.transcript[3], codeQuestion("3", "粉土", answer)) << answer;
    EXPECT_EQ(r.transcript[4], codeQuestion("4", "粉砂", "1")) << answer;
    const Dump d(file(kWorkbook));
    ASSERT_TRUE(d.ok()) << d.error();
    EXPECT_EQ(d.lines(), zero.lines()) << answer;
  }
}

TEST_F(BlowstatOnTheSample, AMissingTemplateIsNamedAfterTheNoticeAndNothingIsSaved) {
  fs::remove(file(kTemplate));
  const auto r = runProgram(BLOWSTAT_EXE, program, "button OK\nanswer 2\n" + kAnswers + "button OK\nbutton OK\nbutton OK\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  ASSERT_GE(r.transcript.size(), 3u);
  EXPECT_EQ(r.transcript[r.transcript.size() - 3], kNotice);
  const std::string failure = r.transcript[r.transcript.size() - 2];
  EXPECT_EQ(failure.rfind("message\t标贯分层统计及承载力计算表生成excel文件\tcritical\tOK\t无法打开模板文件", 0), 0u)
      << failure;
  EXPECT_NE(failure.find("标贯分层统计及承载力计算表.xltx"), std::string::npos) << failure;
  EXPECT_EQ(r.transcript.back(), kExit);
  EXPECT_FALSE(fs::exists(file(kWorkbook)));
  EXPECT_EQ(readBytes(file("data/BGTJJG.XM1")), gbkLines(kCorrected));
}

// The template with one more part of `real` zero bytes, deflated, that says
// it holds `declared` bytes (the sizes in both of its headers written over).
std::string templateWithZeros(const std::string& templ, uint64_t real, uint32_t declared) {
  const std::string name = "xl/media/padding.bin";
  office::ZipPackage package = office::ZipPackage::fromBytes(templ, "template");
  package.put(name, std::string(real, '\0'));
  std::string bytes = package.toBytes();
  // The uncompressed size stands 22 bytes into a local header (name at 30)
  // and 24 into a central one (name at 46).
  const auto setSize = [&](const std::string& signature, size_t nameAt, size_t sizeAt) {
    for (size_t at = bytes.find(signature); at != std::string::npos; at = bytes.find(signature, at + 1))
      if (bytes.compare(at + nameAt, name.size(), name) == 0)
        for (int i = 0; i < 4; ++i) bytes[at + sizeAt + i] = static_cast<char>(declared >> (8 * i));
  };
  setSize(std::string("PK\x03\x04", 4), 30, 22);
  setSize(std::string("PK\x01\x02", 4), 46, 24);
  return bytes;
}

// A template that would unpack to more than memory holds is refused before
// it is unpacked, with the message of a template that cannot be opened: be
// it a real bomb (a few hundred kilobytes of zeros deflated), a part that
// says it holds gigabytes, or one that holds more than it says.
TEST_F(BlowstatOnTheSample, ATemplateThatWouldFillMemoryIsRefusedAndNothingIsSaved) {
  struct Case {
    const char* what;
    uint64_t real;
    uint32_t declared;
  };
  const std::string templ = readBytes(file(kTemplate));
  for (const Case& c : {Case{"inflates beyond any template", 80u << 20, 80u << 20},
                        Case{"declares gigabytes", 1 << 20, 0xF0000000u},
                        Case{"holds more than it declares", 1 << 20, 1024}}) {
    fs::remove(file(kWorkbook));
    testsupport::writeBytes(file(kTemplate), templateWithZeros(templ, c.real, c.declared));
    const auto r =
        runProgram(BLOWSTAT_EXE, program, "button OK\nanswer 2\n" + kAnswers + "button OK\nbutton OK\nbutton OK\n");
    EXPECT_EQ(r.status, 0) << c.what << "\n" << r.stderrText;
    ASSERT_GE(r.transcript.size(), 3u) << c.what;
    EXPECT_EQ(r.transcript[r.transcript.size() - 3], kNotice) << c.what;
    EXPECT_EQ(r.transcript[r.transcript.size() - 2],
              event({"message", "标贯分层统计及承载力计算表生成excel文件", "critical", "OK",
                     "无法打开模板文件" + file(kTemplate) + "：不是有效的Excel模板文件（错误 1004）", "OK"}))
        << c.what;
    EXPECT_EQ(r.transcript.back(), kExit) << c.what;
    EXPECT_FALSE(fs::exists(file(kWorkbook))) << c.what;
  }
}

TEST_F(BlowstatOnTheSample, AnEmptySoilItemAsksWithAnEmptyName) {
  // The package ended the program (error 5 at label 540) after the answers so far.
  testsupport::writeGbkFile(file("data/DCSH.XM1"), "1,杂填土,,,,,\n2,粉质黏土,,,,,\n3,,,,,,\n4,粉砂,,,,,\nEND,,,,,,\n");
  const auto r = runProgram(BLOWSTAT_EXE, program, "button OK\nanswer 2\n" + kAnswers + "button OK\nbutton OK\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  ASSERT_GE(r.transcript.size(), 5u);
  EXPECT_EQ(r.transcript[3], codeQuestion("3", "", "11"));
  EXPECT_NE(r.transcript[3].find("层岩土名称:  请输入"), std::string::npos);
  EXPECT_EQ(readBytes(file("data/BGTJJG.XM1")), gbkLines(kCorrected));
}

TEST_F(BlowstatOnTheSample, ALayerCodeThatLeavesTheDataDirectoryIsAMissingLayerFile) {
  // "BGT" & "/../3" & ".XM1" would read data/3.XM1 through the folder data/BGT.
  fs::create_directory(file("data/BGT"));
  fs::copy_file(file("data/BGT3.XM1"), file("data/3.XM1"));
  testsupport::writeGbkFile(file("data/DCSH.XM1"), "/../3,粉土,,,,,\nEND,,,,,,\n");
  const auto r = runProgram(BLOWSTAT_EXE, program, "answer 2\nbutton OK\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript, (Lines{modeQuestion("2"), message("没有数据！"), kExit}));
  EXPECT_EQ(readBytes(file("data/SCBGTJJG.XM1")), gbkLines({"END,END,END,END,END,END,END,END"}));
  EXPECT_EQ(readBytes(file("data/BGTJJG.XM1")), gbkLines({"END,END,END,END,END,END,END,END"}));
}

TEST_F(BlowstatOnTheSample, WithoutSettingsTheWindowShowsAndQuits) {
  fs::remove(file("XTPZ"));
  const auto r = runProgram(BLOWSTAT_EXE, program, "press Command2\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript, (Lines{event({"window", "标贯试验分层统计"}), kExit}));
  EXPECT_FALSE(fs::exists(file("data/SCBGTJJG.XM1")));
}

TEST_F(BlowstatOnTheSample, WithoutSettingsTheButtonRunsTheSecondPassAlone) {
  // No first pass: no SCBGTJJG, so the uncorrected column stays empty but
  // for the counts (the package wrote unset values there).
  fs::remove(file("XTPZ"));
  const auto r = runProgram(BLOWSTAT_EXE, program,
                            "press Command3\nanswer 2\n" + kAnswers + "button OK\nbutton OK\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  Lines expected{event({"window", "标贯试验分层统计"}), modeQuestion("2")};
  for (const std::string& q : questions()) expected.push_back(q);
  expected.insert(expected.end(), {kNoStatistics, kNotice, event({"open", kWorkbook}), kExit});
  EXPECT_EQ(r.transcript, expected);
  EXPECT_FALSE(fs::exists(file("data/SCBGTJJG.XM1")));
  EXPECT_EQ(readBytes(file("data/BGTJJG.XM1")), gbkLines(kCorrected));
  Table rows = concat({kStatRows3, kStatRows4});
  for (Lines& row : rows)
    if (row.size() > 5 && row[1] != "数据个数n") row[5] = "";
  Dump d(file(kWorkbook));
  ASSERT_TRUE(d.ok()) << d.error();
  testsupport::expectTableCells(d, rows, 7, 46, 11);
}

TEST_F(BlowstatOnTheSample, WithoutTheHandoffTheButtonLooksInTheProgramFolder) {
  fs::remove(file("SJGX"));
  const auto r = runProgram(BLOWSTAT_EXE, program, "press Command3\nbutton OK\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript, (Lines{event({"window", "标贯试验分层统计"}),
                                 message("错误类型为 53 错误语句 290"), kExit}));
}

TEST_F(BlowstatOnTheSample, EachPassReadsTheSoilNamesToItsOwnStopCode) {
  // The first pass's copy stops at 1000 and so meets the negative code
  // behind 999; the second pass stops at 999.
  const std::string names = readBytes(file("YTGCHZK"));
  testsupport::writeBytes(file("YTGCHZK"), names + gbkLines({"-5,坏"}));
  auto r = runProgram(BLOWSTAT_EXE, program, "button OK\n");
  EXPECT_EQ(r.transcript, (Lines{message("错误类型为 9 错误语句 190"), kExit}));

  fs::remove(file("XTPZ"));
  r = runProgram(BLOWSTAT_EXE, program, "press Command3\nanswer 2\n" + kAnswers + "button OK\nbutton OK\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript.back(), kExit);
  EXPECT_TRUE(fs::exists(file(kWorkbook)));
}

TEST_F(BlowstatOnTheSample, AWorkbookThatCannotBeWrittenIsNamedAndTheProgramEnds) {
  // A folder stands where the workbook goes: the failure names the file
  // and the cause; nothing half-written is left.
  fs::create_directory(file(kWorkbook));
  const auto r = runProgram(BLOWSTAT_EXE, program,
                            "button OK\nanswer 2\n" + kAnswers + "button OK\nbutton OK\nbutton OK\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  ASSERT_GE(r.transcript.size(), 3u);
  EXPECT_EQ(r.transcript[r.transcript.size() - 3], kNotice);
  const std::string failure = r.transcript[r.transcript.size() - 2];
  EXPECT_EQ(failure.rfind("message\t标贯分层统计及承载力计算表生成excel文件\tcritical\tOK\t无法保存文件", 0), 0u)
      << failure;
  EXPECT_NE(failure.find(kWorkbook), std::string::npos) << failure;
  EXPECT_EQ(r.transcript.back(), kExit);
  EXPECT_TRUE(fs::is_directory(file(kWorkbook)));
  for (const auto& entry : fs::directory_iterator(file("data")))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(BlowstatOnTheSample, ASecondRunAsksBeforeReplacingTheWorkbook) {
  const std::string script = "button OK\nanswer 2\n" + kAnswers + "button OK\nbutton OK\n";
  ASSERT_EQ(runProgram(BLOWSTAT_EXE, program, script).status, 0);
  const std::string saved = readBytes(file(kWorkbook));
  const auto r = runProgram(BLOWSTAT_EXE, program, script + "button No\nbutton OK\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  // The notice named the workbook: No is followed by saying it was not saved.
  ASSERT_GE(r.transcript.size(), 4u);
  EXPECT_EQ(r.transcript[r.transcript.size() - 4], kNotice);
  EXPECT_EQ(r.transcript[r.transcript.size() - 3],
            event({"message", "标贯分层统计及承载力计算表生成excel文件", "question", "YesNo",
                   "文件" + kWorkbook + "已存在，是否替换？", "No"}));
  EXPECT_EQ(r.transcript[r.transcript.size() - 2],
            event({"message", "标贯分层统计及承载力计算表生成excel文件", "information", "OK",
                   "未保存工作簿" + kWorkbook, "OK"}));
  EXPECT_EQ(r.transcript.back(), kExit);
  EXPECT_EQ(readBytes(file(kWorkbook)), saved);
}

TEST_F(BlowstatOnTheSample, OnlyTheFirstHundredLayersOfTheStratumOrderCount) {
  std::string dcsh;
  for (int l = 1; l <= 120; ++l) dcsh += "L" + std::to_string(l) + ",粉土,,,,,\n";
  testsupport::writeGbkFile(file("data/DCSH.XM1"), dcsh + "END,,,,,,\n");
  fs::copy_file(file("data/BGT4.XM1"), file("data/BGTL100.XM1"));
  fs::copy_file(file("data/BGT4.XM1"), file("data/BGTL101.XM1"));
  const auto r = runProgram(BLOWSTAT_EXE, program, "answer 2\nanswer 1\nbutton OK\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript, (Lines{modeQuestion("2"), codeQuestion("L100", "粉土", "1"), kNotice,
                                 event({"open", kWorkbook}), kExit}));
  EXPECT_EQ(readBytes(file("data/SCBGTJJG.XM1")),
            gbkLines({"\"L100\",15,30,5,20.2,.301939617464889,17.6,14.4108290650226",
                      "END,END,END,END,END,END,END,END"}));
}

TEST_F(BlowstatOnTheSample, MoreThanAHundredUncorrectedLinesEndTheProgramAtLabel480) {
  // The first pass never writes so many; a file left by other means is
  // read by the button's second pass alone.
  fs::remove(file("XTPZ"));
  std::string lines;
  for (int l = 1; l <= 101; ++l) lines += "\"" + std::to_string(l) + "\",1,2,2,1.5,.1,1.25,1.2\n";
  testsupport::writeGbkFile(file("data/SCBGTJJG.XM1"), lines + "END,END,END,END,END,END,END,END\n");
  const auto r = runProgram(BLOWSTAT_EXE, program, "press Command3\nbutton OK\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript, (Lines{event({"window", "标贯试验分层统计"}), message("错误类型为 9 错误语句 480"), kExit}));
}

}  // namespace
