// "静力触探饱和砂土液化程序" (Command15) through the real Conetrak on the
// sample project: the dialog filled from JTYHPB, 确定, and the saved
// document read back with the independent reader (python-docx): every
// paragraph with its alignment, every table cell with its text and its
// alignment. Then the dialog's refusals and the run's messages, each with
// nothing saved.
//
// The expected figures were worked out apart from the program, in Python,
// from the sample's JTYHPB (ps0 5.5, qc0 4.60, dw 1.8 so αw = 1.013; muck
// layer W; judged layers 3 αp 0.6, 4 αp 1, 6 αp 1) and column data:
// αu = 1 - 0.05 du, Rcr = αp αu αw R, ILEi = (1 - v/Rcr) h W(z - h/2),
// formatted with two decimals, halves away from zero.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/errors.h"
#include "office/report_delivery.h"
#include "tests/support/ooxml_reader.h"
#include "tests/support/program_run.h"
#include "tests/support/project_fixture.h"
#include "tests/support/small_disk.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Dump;
using testsupport::event;
using testsupport::gbkLines;
using testsupport::messageEvent;
using testsupport::readBytes;
using testsupport::runProgram;
using Lines = std::vector<std::string>;

const std::string kMenu = event({"window", "自动生成静力触探柱状图数据(&I)"});
const std::string kDialog = event({"window", "静力触探判断饱和砂土液化数据"});
const std::string kExit = event({"exit", "0"});
const std::string kDocument = "data/静力触探饱和砂土液化判别表XM1.docx";
const std::string kOpen = event({"open", kDocument});
const std::string kTitle = "静力触探饱和砂土液化判别表";

// The sample's JTYHPB, line by line.
Lines sampleParams() {
  Lines lines{"5.5", "4.60", "1.8", "W"};
  lines.resize(15);
  lines.insert(lines.end(), {"3", "4", "6"});
  lines.resize(25);
  lines.insert(lines.end(), {"3<IP<=7粉土  αP=0.60", "砂土αP=1", "1"});
  lines.resize(35);
  return lines;
}

const Lines kSingleHeader{"层号", "Ps\\n(MPa)", "Pscr\\n(MPa)", "du\\n(m)", "αp",
                          "深度\\n(m)", "厚度\\n(m)", "液化\\n判别", "ILEi"};
const Lines kDoubleHeader{"层号", "qc\\n(MPa)", "qscr\\n(MPa)", "du\\n(m)", "αp",
                          "深度\\n(m)", "厚度\\n(m)", "液化\\n判别", "ILEi"};

struct HoleTable {
  std::string title;
  Lines header;
  std::vector<Lines> rows;
  std::string line;  // the hole line, "" for none
};

// The sample's holes in document order. ZK2 has no YDQ and ZK1 no YSQ
// (skipped without a word); ZK4 is of kind 16 (its YDQ is not read).
const std::vector<HoleTable> kSampleTables{
    {"ZK1号孔单桥静探砂土液化判别表", kSingleHeader,
     {{"3", "0.31", "3.11", "3.40", "0.60", "5.10", "1.70", "液化", "15.29"},
      {"4", "0.79", "5.18", "3.40", "1.00", "8.00", "2.90", "液化", "20.77"}},
     "ZK1号孔液化指数36.06      液化等级为严重"},
    // A value of 0 liquefies a layer 1 cm thick; the sand below is not
    // liquefied.
    {"ZK3号孔单桥静探砂土液化判别表", kSingleHeader,
     {{"3", "0.00", "3.09", "3.50", "0.60", "3.51", "0.01", "液化", "0.10"},
      {"4", "8.74", "5.15", "3.50", "1.00", "7.50", "3.99", "不液化", ""}},
     "ZK3号孔液化指数0.10      液化等级为轻微"},
    // The liquefied layer 3 does not count in du of layer 4.
    {"T5号孔单桥静探砂土液化判别表", kSingleHeader,
     {{"3", "2.08", "3.14", "3.20", "0.60", "4.90", "1.70", "液化", "5.74"},
      {"4", "8.11", "5.24", "3.20", "1.00", "6.00", "1.10", "不液化", ""}},
     "T5号孔液化指数5.74      液化等级为中等"},
    // The muck layer W adds nothing to du.
    {"ZK2号孔双桥静探砂土液化判别表", kDoubleHeader,
     {{"3", "0.30", "2.61", "3.30", "0.60", "5.30", "1.70", "液化", "15.07"},
      {"4", "0.81", "4.36", "3.30", "1.00", "8.00", "2.70", "液化", "18.34"}},
     "ZK2号孔液化指数33.42     液化等级为严重"},
    // Layer 6 lies below 15 m: liquefied with W = 0, so no ILEi and no
    // index; the table is followed by nothing of its own.
    {"ZK3号孔双桥静探砂土液化判别表", kDoubleHeader,
     {{"3", "5.20", "2.59", "3.50", "0.60", "3.51", "0.01", "不液化", ""},
      {"4", "8.01", "4.31", "3.51", "1.00", "7.50", "3.99", "不液化", ""},
      {"6", "1.21", "1.58", "15.20", "1.00", "18.00", "2.80", "液化", ""}},
     ""},
};

// What the reader prints for the heading and the tables given, then the
// site lines when there are any.
Lines documentLines(const std::string& reference, const std::string& water,
                    const std::vector<HoleTable>& tables, const std::string& site) {
  Lines out{"page\t11906\t16838\t1440\t1440\t1797\t1797", "eastasia\t宋体", "p\t1\tleft\t",
            "p\t2\tcenter\t静力触探饱和砂土液化判别表", "p\t3\tleft\t工程名称:滨江花园住宅小区岩土工程详细勘察",
            "p\t4\tleft\t" + reference, "p\t5\tleft\t" + water};
  int p = 5, t = 0;
  for (const HoleTable& table : tables) {
    out.push_back("p\t" + std::to_string(++p) + "\tcenter\t" + table.title);
    ++t;
    out.push_back("table\t" + std::to_string(t) + "\tNormal Table\t" + std::to_string(table.rows.size() + 1) +
                  "\t9");
    std::vector<Lines> rows{table.header};
    rows.insert(rows.end(), table.rows.begin(), table.rows.end());
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < 9; ++c) {
        const std::string at = std::to_string(t) + "\t" + std::to_string(r + 1) + "\t" + std::to_string(c + 1);
        out.push_back("tcell\t" + at + "\t" + rows[r][c]);
        // The table stands where a centred paragraph was: its cells are
        // centred.
        out.push_back("calign\t" + at + "\tcenter");
      }
    if (!table.line.empty()) out.push_back("p\t" + std::to_string(++p) + "\tleft\t" + table.line);
  }
  if (!site.empty()) {
    std::string tildes;
    for (int i = 0; i < 35; ++i) tildes += "～";
    out.push_back("p\t" + std::to_string(++p) + "\tleft\t" + tildes);
    out.push_back("p\t" + std::to_string(++p) + "\tleft\t" + site);
  }
  // The paragraph behind the last writer: it inherits the alignment of the
  // one before (centred behind a table).
  const bool afterTable = site.empty() && !tables.empty() && tables.back().line.empty();
  out.push_back("p\t" + std::to_string(++p) + (afterTable ? "\tcenter\t" : "\tleft\t"));
  return out;
}

const std::string kSampleReference = "比贯入阻力基准值PsO(MPa) 5.5    锥尖阻力基准值qcO(MPa) 4.6     ";
const std::string kSampleWater = "地下水位深度(m) 1.8";
// The mean of the four hole lines (36.056, 0.100, 5.744, 33.417).
const std::string kSampleSite = "场地液化指数18.83       液化等级为严重";

class CptLiquefactionOnTheSample : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::laySampleProject(program); }

  std::string file(const std::string& name) const { return program + "/" + name; }
  testsupport::ProgramRun run(const std::string& script) { return runProgram(CONETRAK_EXE, program, script); }
  Lines document() const {
    Dump d(file(kDocument), {"--cell-alignment"});
    EXPECT_TRUE(d.ok()) << d.error();
    return d.lines();
  }
  // The files of the data folder, for runs that must change nothing.
  std::map<std::string, std::string> dataFiles() const {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(file("data")))
      if (e.is_regular_file()) files[e.path().filename().string()] = readBytes(e.path().string());
    return files;
  }

  testsupport::TempDir dir;
  const std::string program = dir.path() + "program";
};

TEST_F(CptLiquefactionOnTheSample, JudgesEveryHoleSavesTheDocumentOpensItAndEnds) {
  const auto r = run("press Command15\npress Command1(0)\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript, (Lines{kMenu, kDialog, kOpen, kExit}));
  // The texts the dialog showed were saved again, as they stood.
  EXPECT_EQ(readBytes(file("data/JTYHPB.XM1")), gbkLines(sampleParams()));
  EXPECT_EQ(document(), documentLines(kSampleReference, kSampleWater, kSampleTables, kSampleSite));
}

TEST_F(CptLiquefactionOnTheSample, TypedTextsAreSavedAsShownAndAUnitBehindQc0IsNoFailure) {
  // qc0 with its unit prints as its number; "1.0" typed into the third αP
  // combo is αp 1 like the "1" it replaces; Enter runs along the boxes.
  const auto r = run(
      "press Command15\nset Text1(1) 4.6MPa\nkey Text1(1) Enter\nset Combo1(2) 1.0\n"
      "key Text1(24) Enter\nkey Command1(0) Enter\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript, (Lines{kMenu, kDialog, kOpen, kExit}));
  Lines params = sampleParams();
  params[1] = "4.6MPa";
  params[27] = "1.0";
  EXPECT_EQ(readBytes(file("data/JTYHPB.XM1")), gbkLines(params));
  EXPECT_EQ(document(), documentLines(kSampleReference, kSampleWater, kSampleTables, kSampleSite));
}

TEST_F(CptLiquefactionOnTheSample, AnEmptyAlphaPIsSandNeverTheAlphaPOfTheLayerBefore) {
  // Layer 4's αP emptied: every layer 4 row follows a layer 3 row of αp
  // 0.6, yet it is judged as sand, exactly as with "砂土αP=1".
  const auto r = run("press Command15\nset Combo1(1) \npress Command1(0)\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript, (Lines{kMenu, kDialog, kOpen, kExit}));
  Lines params = sampleParams();
  params[26] = "";
  EXPECT_EQ(readBytes(file("data/JTYHPB.XM1")), gbkLines(params));
  EXPECT_EQ(document(), documentLines(kSampleReference, kSampleWater, kSampleTables, kSampleSite));
}

TEST_F(CptLiquefactionOnTheSample, ExitSavesNothingAndReopeningReadsTheFileAgain) {
  const auto r = run("press Command15\nset Text1(0) 9\npress Command1(1)\npress Command15\npress Command1(0)\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript, (Lines{kMenu, kDialog, kDialog, kOpen, kExit}));
  EXPECT_EQ(readBytes(file("data/JTYHPB.XM1")), gbkLines(sampleParams()));
  EXPECT_EQ(document(), documentLines(kSampleReference, kSampleWater, kSampleTables, kSampleSite));
}

TEST_F(CptLiquefactionOnTheSample, AnExistingDocumentIsReplacedOnlyAfterYes) {
  testsupport::writeBytes(file(kDocument), "an older document");
  const std::string question = event({"message", kTitle, "question", "YesNo",
                                      "文件" + kDocument + "已存在，是否替换？", "No"});
  // No: back in the dialog, nothing saved or opened; 退出 returns to the menu.
  const auto declined = run("press Command15\npress Command1(0)\nbutton No\npress Command1(1)\n");
  EXPECT_EQ(declined.status, 0) << declined.stderrText;
  EXPECT_EQ(declined.transcript, (Lines{kMenu, kDialog, question, kExit}));
  EXPECT_EQ(readBytes(file(kDocument)), "an older document");

  std::string yes = question;
  yes.replace(yes.rfind("No"), 2, "Yes");
  const auto replaced = run("press Command15\npress Command1(0)\nbutton Yes\n");
  EXPECT_EQ(replaced.status, 0) << replaced.stderrText;
  EXPECT_EQ(replaced.transcript, (Lines{kMenu, kDialog, yes, kOpen, kExit}));
  EXPECT_EQ(document(), documentLines(kSampleReference, kSampleWater, kSampleTables, kSampleSite));
}

TEST_F(CptLiquefactionOnTheSample, WithoutAParametersFileTheEmptyDialogGivesTheHeadingOnly) {
  // The dialog opens empty without a word; 确定 writes 35 empty lines and
  // finds no layer to judge: heading, then the empty paragraph.
  fs::remove(file("data/JTYHPB.XM1"));
  const auto r = run("press Command15\npress Command1(0)\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript, (Lines{kMenu, kDialog, kOpen, kExit}));
  EXPECT_EQ(readBytes(file("data/JTYHPB.XM1")), gbkLines(Lines(35)));
  EXPECT_EQ(document(), documentLines("", "地下水位深度(m) 0", {}, ""));
}

TEST_F(CptLiquefactionOnTheSample, TextsThatWouldNotReadBackAreRefusedAndNothingRuns) {
  struct Case {
    const char* what;
    std::string script;
    std::string message;
  };
  const Case cases[] = {
      {"a comma in a muck code", "set Text1(3) W,3\n", "淤泥及淤泥质土第1格中不能有逗号或双引号，请改正后再确定！"},
      {"a double quote in a judged layer code", "set Text1(24) 7\"\n",
       "需判断液化地层第10行的层号中不能有逗号或双引号，请改正后再确定！"},
      {"a comma in an αP combo", "set Combo1(9) 0,6\n",
       "需判断液化地层第10行的αP中不能有逗号或双引号，请改正后再确定！"},
      {"an αP that is none of the three", "set Combo1(1) 0.8\n",
       "需判断液化地层第2行的αP“0.8”无法识别，请选择“砂土αP=1”、“3<IP<=7粉土  αP=0.60”或“7<IP<=10粉土 "
       "αP=0.46”，或输入1、0.60、0.46！"},
  };
  for (const Case& c : cases) {
    const auto before = dataFiles();
    const auto r = run("press Command15\n" + c.script + "press Command1(0)\nbutton OK\npress Command1(1)\n");
    EXPECT_EQ(r.status, 0) << c.what << "\n" << r.stderrText;
    EXPECT_EQ(r.transcript, (Lines{kMenu, kDialog, messageEvent(c.message), kExit})) << c.what;
    EXPECT_EQ(dataFiles(), before) << c.what;
  }
  // An αP that is not one of the three is taken for an entry without a layer
  // code: it is never used.
  const auto r = run("press Command15\nset Combo1(5) 0.8\npress Command1(0)\n");
  EXPECT_EQ(r.transcript, (Lines{kMenu, kDialog, kOpen, kExit}));
  Lines params = sampleParams();
  params[30] = "0.8";
  EXPECT_EQ(readBytes(file("data/JTYHPB.XM1")), gbkLines(params));
}

// A letter typed where a number belongs would be judged as 0: refused by
// name, nothing saved; the box keeps the typed text until it is mended.
TEST_F(CptLiquefactionOnTheSample, ATypedNumberThatIsNoNumberIsRefusedAndNothingIsSaved) {
  struct Case {
    std::string box;
    std::string typed;
    std::string message;
  };
  const Case cases[] = {
      {"Text1(0)", "abc", "比贯入阻力基准值PsO(MPa)必须是数值，请改正！"},
      {"Text1(1)", "MPa", "锥尖阻力基准值qcO(MPa)必须是数值，请改正！"},
      {"Text1(2)", "1E999", "地下水位深度(m)必须是数值，请改正！"},
  };
  for (const Case& c : cases) {
    const auto before = dataFiles();
    const auto r = run("press Command15\nset " + c.box + " " + c.typed +
                       "\npress Command1(0)\nbutton OK\npress Command1(1)\n");
    EXPECT_EQ(r.status, 0) << c.box << "\n" << r.stderrText;
    EXPECT_EQ(r.transcript, (Lines{kMenu, kDialog, messageEvent(c.message), kExit})) << c.box;
    EXPECT_EQ(dataFiles(), before) << c.box;
  }
  // Mended after the message, the same dialog saves and judges.
  const auto mended = run(
      "press Command15\nset Text1(0) abc\npress Command1(0)\nbutton OK\nset Text1(0) 5.5\npress Command1(0)\n");
  EXPECT_EQ(mended.status, 0) << mended.stderrText;
  EXPECT_EQ(mended.transcript,
            (Lines{kMenu, kDialog, messageEvent("比贯入阻力基准值PsO(MPa)必须是数值，请改正！"), kOpen, kExit}));
  EXPECT_EQ(readBytes(file("data/JTYHPB.XM1")), gbkLines(sampleParams()));
  EXPECT_EQ(document(), documentLines(kSampleReference, kSampleWater, kSampleTables, kSampleSite));
}

// A byte of JTYHPB that is no GBK reads as "�", which no save can write
// back: 确定 names the box and the file, and nothing is saved or run until
// the box is mended.
TEST_F(CptLiquefactionOnTheSample, ATextGbkCannotHoldIsNamedByItsBoxAndItsFile) {
  std::string bytes = gbkLines(sampleParams());
  bytes.insert(bytes.find("W\r\n") + 1, "\xFF");
  testsupport::writeBytes(file("data/JTYHPB.XM1"), bytes);
  const auto before = dataFiles();
  const std::string named = messageEvent(
      "“淤泥及淤泥质土第1格”中的文本（取自文件data/JTYHPB.XM1）含有无法以GBK编码保存的字符“\uFFFD”，请改正！");
  const auto r = run("press Command15\npress Command1(0)\nbutton OK\npress Command1(1)\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript, (Lines{kMenu, kDialog, named, kExit}));
  EXPECT_EQ(dataFiles(), before);
  const auto mended = run("press Command15\npress Command1(0)\nbutton OK\nset Text1(3) W\npress Command1(0)\n");
  EXPECT_EQ(mended.status, 0) << mended.stderrText;
  EXPECT_EQ(mended.transcript, (Lines{kMenu, kDialog, named, kOpen, kExit}));
  EXPECT_EQ(readBytes(file("data/JTYHPB.XM1")), gbkLines(sampleParams()));
}

// The file's texts are read by the file's rule: a ps0 without a number that
// the user did not touch is 0, as stored projects rely on.
TEST_F(CptLiquefactionOnTheSample, ANumberBoxAsTheFileHoldsItIsNotChecked) {
  Lines params = sampleParams();
  params[0] = "abc";
  testsupport::writeBytes(file("data/JTYHPB.XM1"), gbkLines(params));
  const auto r = run("press Command15\npress Command1(0)\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript, (Lines{kMenu, kDialog, kOpen, kExit}));
  EXPECT_EQ(readBytes(file("data/JTYHPB.XM1")), gbkLines(params));
}

TEST_F(CptLiquefactionOnTheSample, EachMissingFileStopsTheRunWithItsMessage) {
  struct Case {
    const char* file;
    std::string message;
    Lines events;  // after the message, up to the exit
  };
  const Case cases[] = {
      {"data/GCMC.XM1", "没有工程名称数据", {}},
      {"data/DK.XM1", "没有单孔数据", {}},
  };
  for (const Case& c : cases) {
    testsupport::TempDir fresh;
    const std::string folder = fresh.path() + "program";
    testsupport::laySampleProject(folder);
    fs::remove(folder + "/" + c.file);
    // The run stops, the dialog stays; 退出 returns to the menu.
    const auto r = runProgram(CONETRAK_EXE, folder, "press Command15\npress Command1(0)\nbutton OK\npress Command1(1)\n");
    EXPECT_EQ(r.status, 0) << c.file << "\n" << r.stderrText;
    EXPECT_EQ(r.transcript, (Lines{kMenu, kDialog, messageEvent(c.message), kExit})) << c.file;
    EXPECT_FALSE(fs::exists(folder + "/" + kDocument)) << c.file;
  }
}

TEST_F(CptLiquefactionOnTheSample, WhatTheJudgementReadsAgainStopsTheRunWhenItIsNotThere) {
  // The judgement reads the hand-off file again, as "sjgx" (the dialog read
  // "SJGX"). Where that spelling names another data folder, which has the
  // project and its holes but no JTYHPB, the texts the dialog saved in data/
  // are not found; where it cannot be read at all, the run stops at its
  // first statement. Either way the dialog stays and nothing is saved.
  struct Case {
    const char* what;
    std::function<void()> lay;
    std::string message;
  };
  const Case cases[] = {
      {"a hand-off naming a folder without JTYHPB",
       [&] {
         testsupport::writeGbkFile(file("sjgx"), " 1 ,other/,XM1,ZK1,0\n");
         fs::create_directories(file("other"));
         for (const std::string name : {"GCMC.XM1", "DK.XM1"}) fs::copy_file(file("data/" + name), file("other/" + name));
       },
       "没有静力触探判断饱和砂土液化数据"},
      {"a hand-off that cannot be read", [&] { fs::create_directories(file("sjgx")); }, "错误类型 75错误语句 0"},
  };
  for (const Case& c : cases) {
    fs::remove_all(file("sjgx"));
    fs::remove_all(file("other"));
    c.lay();
    const auto r = run("press Command15\npress Command1(0)\nbutton OK\npress Command1(1)\n");
    EXPECT_EQ(r.status, 0) << c.what << "\n" << r.stderrText;
    EXPECT_EQ(r.transcript, (Lines{kMenu, kDialog, messageEvent(c.message), kExit})) << c.what;
    EXPECT_EQ(readBytes(file("data/JTYHPB.XM1")), gbkLines(sampleParams())) << c.what;
    EXPECT_FALSE(fs::exists(file("other/JTYHPB.XM1"))) << c.what;
    EXPECT_FALSE(fs::exists(file(kDocument))) << c.what;
    EXPECT_FALSE(fs::exists(file("other/静力触探饱和砂土液化判别表XM1.docx"))) << c.what;
  }
}

TEST_F(CptLiquefactionOnTheSample, WithoutTheHandoffFileTheDialogEndsTheProgram) {
  fs::remove(file("SJGX"));
  const auto r = run("press Command15\nbutton OK\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript, (Lines{kMenu, messageEvent("错误类型为 53 错误语句 0"), kExit}));
}

TEST_F(CptLiquefactionOnTheSample, WithoutTheEnvironmentFileTheDialogStillOpensFilled) {
  fs::remove(file("HJSZ.TXT"));
  const std::string notice = event({"message", "错误", "information", "OK",
                                    "没有HJSZ环境设置文件,运行软件包中环境设置,指明WINWORD.EXE所在路径!", "OK"});
  // The menu window gives the notice at its start, the dialog at its opening.
  const auto r = run("button OK\npress Command15\nbutton OK\npress Command1(0)\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript, (Lines{notice, kMenu, notice, kDialog, kOpen, kExit}));
  EXPECT_EQ(document(), documentLines(kSampleReference, kSampleWater, kSampleTables, kSampleSite));
}

TEST_F(CptLiquefactionOnTheSample, AHoleKeyLeavingTheDataFolderHasNoColumnData) {
  // "/../YDQZK1" would make the single-bridge file data/YDQ/../YDQZK1.XM1,
  // that is ZK1's own: the hole is skipped like one without column data.
  testsupport::writeGbkFile(file("data/DK.XM1"), "ZK1,12.35,8.0,,1.80,,,,,,1\n/../YDQZK1,12.0,8.0,,1.8,,,,,,1\n"
                                                 "ZK2,12.10,8.0,,1.65,,,,,,1\nZK3,12.52,7.5,,1.90,,,,,,1\n"
                                                 "T5,12.20,6.0,,1.70,,,,,,1\nZK4,12.41,6.0,,1.85,,,,,,16\n"
                                                 "END,,,,,,,,,,\n");
  fs::create_directories(file("data/YDQ"));
  const auto r = run("press Command15\npress Command1(0)\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript, (Lines{kMenu, kDialog, kOpen, kExit}));
  EXPECT_EQ(document(), documentLines(kSampleReference, kSampleWater, kSampleTables, kSampleSite));
}

TEST_F(CptLiquefactionOnTheSample, AParametersFileThatCannotBeWrittenIsNamedAndNothingRuns) {
  testsupport::SmallDisk disk(file("data/"), 4 * 1024 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << "no small disk can be mounted here (needs root)";
  disk.makeReadOnly();
  const auto before = dataFiles();
  const auto r = run("press Command15\npress Command1(0)\nbutton OK\npress Command1(1)\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  const std::string text =
      office::saveFailureText("data/JTYHPB.XM1", common::ProgramError(common::err::PermissionDenied));
  EXPECT_EQ(r.transcript, (Lines{kMenu, kDialog, event({"message", "Conetrak", "critical", "OK", text, "OK"}),
                                 kExit}));
  EXPECT_EQ(dataFiles(), before);
}

}  // namespace
