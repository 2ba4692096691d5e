// The real Liqsand on the sample project, driven by the scripted mode: the
// site-parameter window refuses an empty N0 and a comma, saves YHPB (its
// hole filter kept) and opens the grid on the sample's points; a cell edit,
// an Esc, a refused comma, an insert and a delete through the grid and the
// floating editor, then 存盘, give the point file of the golden file. The
// sample's one-line point file saves in the four-line layout and reloads
// and saves again to the same bytes.
//
// The golden files were written by hand from the sample's JZBGYHSJ and the
// script's steps (which cell each click and key reaches), not by the program.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/project_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::event;
using testsupport::gbkLines;
using testsupport::readBytes;
using testsupport::runProgram;
using Lines = std::vector<std::string>;

const std::string kForm2 = event({"window", "建筑判断饱和砂土液化数据-GB 50011-2001"});
const std::string kForm4 = event({"window", "标贯液化判别及液化指数计算-GB50011-2001"});
const std::string kExit = event({"exit", "0"});

std::string message(const std::string& text, const std::string& title = "Liqsand",
                    const std::string& icon = "none") {
  return event({"message", title, icon, "OK", text, "OK"});
}

// A golden file (UTF-8, LF) as the program writes it: GBK, CR LF.
std::string golden(const std::string& name) {
  std::ifstream in(std::string(SI_SOURCE_DIR) + "/tests/liqsand/golden/" + name);
  Lines lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return gbkLines(lines);
}

class LiqsandOnTheSample : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::laySampleProject(program); }
  std::string file(const std::string& name) const { return program + "/" + name; }
  testsupport::ProgramRun run(const std::string& script) { return runProgram(LIQSAND_EXE, program, script); }

  testsupport::TempDir dir;
  const std::string program = dir.path() + "program";
};

TEST_F(LiqsandOnTheSample, SiteParametersThenGridEditsInsertDeleteAndSave) {
  // A hole filter on lines 15 and 16, which the site window's save keeps.
  std::ofstream(file("data/YHPB.XM1"), std::ios::app | std::ios::binary) << "ZK1\r\nZK3\r\n";
  const auto r = run(
      "set Text1(11) \n"
      "press Command1(0)\n"
      "button OK\n"
      "set Text1(1) 3,4\n"
      "key Text1(1) Enter\n"
      "button OK\n"
      "set Text1(0) 2.00\n"
      "set Text1(11) 12\n"
      "press Command1(0)\n"
      // point 2, clay content: typed over and Enter
      "press MSFlexGrid2(5,5)\n"
      "set TXTEDIT2 12.5\n"
      "key TXTEDIT2 Enter\n"
      // point 1, hole: lower case comes out upper; Right commits and moves
      "press MSFlexGrid2(4,1)\n"
      "set TXTEDIT2 zk1a\n"
      "key TXTEDIT2 Right\n"
      // a key on the grid opens the editor on the layer; Esc drops it
      "key MSFlexGrid2 x\n"
      "key TXTEDIT2 Esc\n"
      // a comma is refused, the depth stays
      "press MSFlexGrid2(4,3)\n"
      "set TXTEDIT2 1,5\n"
      "key TXTEDIT2 Enter\n"
      "button OK\n"
      // an empty point 3 inserted and filled, then point 6 deleted
      "press MSFlexGrid2(6,1)\n"
      "press ML(6)\n"
      "press MSFlexGrid2(6,1)\n"
      "set TXTEDIT2 zk9\n"
      "key TXTEDIT2 Enter\n"
      "key MSFlexGrid2 4\n"
      "key TXTEDIT2 Enter\n"
      "press MSFlexGrid2(9,1)\n"
      "press ML(7)\n"
      "press ML(0)\n"
      "button OK\n"
      "press ML(3)\n"
      "press TC\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript,
            (Lines{kForm2, message("标准贯入锤击数基准值No(击)为0,不允许!"), message("不能输入逗号(,)或双引号(\")!"),
                   kForm4, message("不能输入逗号(,)或双引号(\")!"),
                   message("帮助:1.先单击[自动生成标贯液化数据]按钮,再单击[计算并存盘]按钮。\\n"
                           "     2.单击[打印砂土液化判别表]按钮。单击[打印液化指数计算表]按钮。\\n"
                           "     3.最后单击[退出]按钮\\n",
                           "帮助", "information"),
                   kExit}));
  EXPECT_EQ(readBytes(file("data/YHPB.XM1")), golden("YHPB-saved.txt"));
  EXPECT_EQ(readBytes(file("data/JZBGYHSJ.XM1")), golden("JZBGYHSJ-edited.txt"));
}

TEST_F(LiqsandOnTheSample, TheOneLineFileSavesInFourLinesAndReloadsIdentically) {
  const std::string script = "press Command1(0)\npress ML(3)\npress TC\n";
  const auto first = run(script);
  EXPECT_EQ(first.status, 0) << first.stderrText;
  EXPECT_EQ(first.transcript, (Lines{kForm2, kForm4, kExit}));
  EXPECT_EQ(readBytes(file("data/JZBGYHSJ.XM1")), golden("JZBGYHSJ-four-lines.txt"));
  const auto second = run(script);
  EXPECT_EQ(second.status, 0) << second.stderrText;
  EXPECT_EQ(readBytes(file("data/JZBGYHSJ.XM1")), golden("JZBGYHSJ-four-lines.txt"));
}

// Enter walks the site window to its calculate button and presses it; in
// the grid an inserted row left empty is a gap that would end the saved
// table: 存盘 asks first, No keeps the file, Yes saves the points before it.
TEST_F(LiqsandOnTheSample, EnterOpensTheGridAndAGapIsAskedAboutBeforeTheSave) {
  const std::string before = readBytes(file("data/JZBGYHSJ.XM1"));
  const std::string opening =
      "key Text1(10) Enter\n"
      "key Command1(0) Enter\n"
      "press MSFlexGrid2(5,1)\n"
      "key TXTEDIT2 Esc\n"
      "press ML(6)\n"
      "press ML(3)\n";
  const std::string question = "第2个数据点的孔号和层号均为空，其后的5个数据点将不被保存，是否继续存盘?";
  auto asked = [&](const char* pressed) { return event({"message", "Liqsand", "question", "YesNo", question, pressed}); };

  // The inserted row is still not saved: 退出 asks, and No ends without
  // saving.
  const auto no = run(opening + "button No\npress TC\nbutton No\n");
  EXPECT_EQ(no.status, 0) << no.stderrText;
  EXPECT_EQ(no.transcript, (Lines{kForm2, kForm4, asked("No"),
                                  event({"message", "Liqsand", "question", "YesNoCancel", "数据已修改，是否存盘?", "No"}),
                                  kExit}));
  EXPECT_EQ(readBytes(file("data/JZBGYHSJ.XM1")), before);

  const auto yes = run(opening + "button Yes\npress TC\n");
  EXPECT_EQ(yes.status, 0) << yes.stderrText;
  EXPECT_EQ(yes.transcript, (Lines{kForm2, kForm4, asked("Yes"), kExit}));
  EXPECT_EQ(readBytes(file("data/JZBGYHSJ.XM1")),
            gbkLines({"ZK1,3,3.65", "5,9.5,1.80,1.20", "4.00,,,", ",3.40~4.60,,"}));
}

// Without the hand-off file the program says so and ends, instead
// of working on "YHPB." in the program folder.
TEST_F(LiqsandOnTheSample, WithoutTheHandoffFileTheProgramEnds) {
  fs::remove(file("SJGX"));
  const auto r = run("button OK\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript, (Lines{message("错误类型为 53 错误语句 0"), kExit}));
  EXPECT_FALSE(fs::exists(file("YHPB.")));
}

// A letter typed into a number field of the site window is refused by name
// and nothing is saved; the field keeps the typed text until it is mended,
// and the mended value opens the grid.
TEST_F(LiqsandOnTheSample, ATypedNumberFieldThatIsNoNumberIsRefusedAndNothingSaved) {
  struct Case {
    std::string field;
    std::string typed;
    std::string caption;
  };
  const Case cases[] = {
      {"Text1(0)", "abc", "地下水位深度(m)"},
      {"Combo1", "十五", "液化判别最大深度(米)"},
      {"Combo2", "x", "抗震设防烈度(7~9)"},
      {"Text1(11)", "1E999", "标准贯入锤击数基准值No(击)"},
  };
  const std::string before = readBytes(file("data/YHPB.XM1"));
  for (const Case& c : cases) {
    const auto r = run("set " + c.field + " " + c.typed + "\npress Command1(0)\nbutton OK\npress Command1(1)\n");
    EXPECT_EQ(r.status, 0) << c.field << "\n" << r.stderrText;
    EXPECT_EQ(r.transcript, (Lines{kForm2, message(c.caption + "必须是数值，请改正！"), kExit})) << c.field;
    EXPECT_EQ(readBytes(file("data/YHPB.XM1")), before) << c.field;
  }
  const auto mended =
      run("set Text1(0) abc\npress Command1(0)\nbutton OK\nset Text1(0) 2.00\npress Command1(0)\npress TC\n");
  EXPECT_EQ(mended.status, 0) << mended.stderrText;
  EXPECT_EQ(mended.transcript, (Lines{kForm2, message("地下水位深度(m)必须是数值，请改正！"), kForm4, kExit}));
  // dw is YHPB's second line.
  const std::string yhpb = testsupport::readGbkFile(file("data/YHPB.XM1"));
  EXPECT_EQ(yhpb.substr(yhpb.find('\n') + 1, 6), "2.00\r\n");
}

// The grid window's load takes the maximum depth as a whole number within
// -32768..32767 (rounded half to even): a depth outside it is refused at the
// site window by name, nothing saved, as the grid would stop at its load.
// One held in YHPB from before is refused the same way, so it can be mended.
TEST_F(LiqsandOnTheSample, AMaximumDepthOutsideTheGridsRangeIsRefusedByName) {
  const std::string refused = message("液化判别最大深度(米)超出范围，请改正！");
  struct Case {
    std::string depth;
    bool saved;
  };
  const Case cases[] = {
      {"1e308", false}, {"32768", false},  {"-32769", false}, {"32767.5", false}, {"15", true},
      {"18", true},     {"20", true},      {"0", true},       {"32767", true},    {"-32768.5", true},
  };
  for (const Case& c : cases) {
    const std::string before = readBytes(file("data/YHPB.XM1"));
    const auto r = run("set Combo1 " + c.depth + "\npress Command1(0)\n" +
                       (c.saved ? "press TC\n" : "button OK\npress Command1(1)\n"));
    EXPECT_EQ(r.status, 0) << c.depth << "\n" << r.stderrText;
    const Lines expected = c.saved ? Lines{kForm2, kForm4, kExit} : Lines{kForm2, refused, kExit};
    EXPECT_EQ(r.transcript, expected) << c.depth;
    const std::string yhpb = testsupport::readGbkFile(file("data/YHPB.XM1"));
    if (c.saved)
      EXPECT_EQ(yhpb.substr(0, yhpb.find('\r')), c.depth) << "YHPB's first line";
    else
      EXPECT_EQ(readBytes(file("data/YHPB.XM1")), before) << c.depth;
  }
  Lines held{"1e308", "1.80", "3", "", "", "", "", "", "", "", "", "", "10", "8"};
  testsupport::writeBytes(file("data/YHPB.XM1"), gbkLines(held));
  const auto mended = run("press Command1(0)\nbutton OK\nset Combo1 15\npress Command1(0)\npress TC\n");
  EXPECT_EQ(mended.status, 0) << mended.stderrText;
  EXPECT_EQ(mended.transcript, (Lines{kForm2, refused, kForm4, kExit}));
  held[0] = "15";
  EXPECT_EQ(readBytes(file("data/YHPB.XM1")), gbkLines(held));
}

// Replaces the first `from` in a file's bytes by `to`.
void replaceBytes(const std::string& path, const std::string& from, const std::string& to) {
  std::string bytes = readBytes(path);
  const size_t at = bytes.find(from);
  ASSERT_NE(at, std::string::npos) << path;
  testsupport::writeBytes(path, bytes.replace(at, from.size(), to));
}

// A byte of YHPB or of the point file that is no GBK reads as "�", which no
// save can write back: the refusal names the box or the grid cell and the
// file the text came from, and nothing is written.
TEST_F(LiqsandOnTheSample, ATextGbkCannotHoldIsNamedByItsBoxOrCellAndItsFile) {
  const std::string tail = "含有无法以GBK编码保存的字符“\uFFFD”，请改正！";
  struct Case {
    std::string file;  // under data/
    std::string from, to;
    std::string script;
    Lines transcript;
  };
  const std::string yhpb = "data/YHPB.XM1";
  const std::string points = "data/JZBGYHSJ.XM1";
  const auto site = [&](const std::string& box) {
    return message("“" + box + "”中的文本（取自文件" + yhpb + "）" + tail);
  };
  const std::string cell = message("第2个数据点的“层号”中的文本（取自文件" + points + "）" + tail);
  const std::string siteScript = "press Command1(0)\nbutton OK\npress Command1(1)\n";
  const Case cases[] = {
      {"YHPB.XM1", "15\r\n", "15\xFF\r\n", siteScript, {kForm2, site("液化判别最大深度(米)"), kExit}},
      {"YHPB.XM1", "\r\n3\r\n", "\r\n3\xFF\r\n", siteScript, {kForm2, site("需判断液化层号第1格"), kExit}},
      // 存盘, then the export, which saves first.
      {"JZBGYHSJ.XM1", "ZK1,4,5.65", "ZK1,4\xFF,5.65", "press Command1(0)\npress ML(3)\nbutton OK\npress ML(10)\nbutton OK\n",
       {kForm2, kForm4, cell, cell, kExit}},
  };
  for (const Case& c : cases) {
    testsupport::laySampleProject(program);
    replaceBytes(file("data/" + c.file), c.from, c.to);
    const std::string before = readBytes(file("data/" + c.file));
    const auto r = run(c.script);
    EXPECT_EQ(r.status, 0) << c.to << "\n" << r.stderrText;
    EXPECT_EQ(r.transcript, c.transcript) << c.to;
    EXPECT_EQ(readBytes(file("data/" + c.file)), before) << c.to;
    EXPECT_FALSE(fs::exists(file("data/QPLVJSJGXM1.TXT"))) << c.to;
  }
}

// 退出 on the site window ends the program and writes nothing.
TEST_F(LiqsandOnTheSample, ExitOnTheSiteWindowWritesNothing) {
  const std::string before = readBytes(file("data/YHPB.XM1"));
  const auto r = run("set Text1(0) 9\npress Command1(1)\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript, (Lines{kForm2, kExit}));
  EXPECT_EQ(readBytes(file("data/YHPB.XM1")), before);
}

}  // namespace
