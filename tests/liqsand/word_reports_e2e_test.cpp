// The real Liqsand on the sample project: the grid window's ML(2), ML(8)
// and ML(9), each ending the program once its document is saved (the two
// discrimination tables asking first about the points a gap in the grid
// leaves out); the
// documents read back with python-docx (paragraphs and alignments, every
// cell, page and margins, the grid style).
//
// The sample's point file is replaced by the worked site's calculated
// points (see word_reports_test.cpp for how each figure was worked out);
// the sample's YHPB judges layers 3 and 4 (no point of layer 4) with N0 10,
// intensity 8 and 15 m, and its KHZH names ZK1 and ZK2 as themselves.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/liqsand/word_document_lines.h"
#include "tests/support/ooxml_reader.h"
#include "tests/support/program_run.h"
#include "tests/support/project_fixture.h"
#include "tests/support/temp_dir.h"
#include "ui/script.h"

namespace {

namespace fs = std::filesystem;
using namespace wordlines;
using testsupport::event;
using testsupport::gbkLines;
using testsupport::readBytes;

const std::string kForm2 = event({"window", "建筑判断饱和砂土液化数据-GB 50011-2001"});
const std::string kForm4 = event({"window", "标贯液化判别及液化指数计算-GB50011-2001"});
const std::string kExit = event({"exit", "0"});
const std::string kProject = "滨江花园住宅小区岩土工程详细勘察";
const std::string kDiscriminationDoc = "data/砂(粉)土液化判别成果表XM1.docx";
const std::string kIndexDoc = "data/砂(粉)土液化指数计算成果表XM1.docx";

// The discrimination document of the sample: layer 3 with its rows,
// `notLiquefied` points of them not liquefied and `liquefied` liquefied,
// layer 4 without points.
std::string discriminationText(const std::vector<Lines>& rows, int notLiquefied, int liquefied = 2) {
  Doc doc;
  doc.heading(kProject)
      .p("center", "砂(粉)土液化判别成果表      层号: 3")
      .table(rows)
      .p("left", "3层   不液化点个数: " + std::to_string(notLiquefied) +
                     "     液化点个数: " + std::to_string(liquefied))
      .p("left", "")
      .p("left", "4层   不液化点个数: 0     液化点个数: 0")
      .p("left", "")
      .p("left", "");
  return doc.text();
}

std::string notice(const std::string& title, const std::string& text) {
  return event({"message", title, "warning", "OK", ui::Transcript::escapeField(text + "\r\n"), "OK"});
}
const std::string kDiscriminationNotice =
    notice("生成砂(粉)土液化判别成果表",
           "在WORD(使用WORD 2003)中生成砂(粉)土液化判别成果表，可人工编辑后再存盘。");
const std::string kIndexNotice =
    notice("生成液化指数计算结果", "在WORD(使用WORD 2003)中生成液化指数计算结果，可人工编辑后再存盘。");

class WordReportsOnTheSample : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::laySampleProject(program);
    testsupport::writeBytes(file("data/JZBGYHSJ.XM1"),
                            gbkLines({
                                "ZK1,3,5.85,8,2.5,2.0,1.20,6.00,13.00,液　化,4.15,4.15,5.40~6.60,,",
                                "ZK1,3,7.35,15,5,2.0,1.50,7.50,11.23,不液化,,4.15,6.75~8.25,,",
                                "ZK2,3,3.15,4,,1.0,2.00,3.30,11.30,液　化,12.92,12.92,2.30~4.30,,",
                            }));
  }
  std::string file(const std::string& name) const { return program + "/" + name; }
  testsupport::ProgramRun run(const std::string& script) {
    return testsupport::runProgram(LIQSAND_EXE, program, "press Command1(0)\n" + script);
  }
  std::string readText(const std::string& name) {
    testsupport::Dump d(file(name));
    EXPECT_TRUE(d.ok()) << d.error();
    return Doc::joined(d.lines());
  }

  testsupport::TempDir dir;
  const std::string program = dir.path() + "program";
};

// The plain table and its Shanghai variant: one document, the strength
// ratio column only in the variant.
TEST_F(WordReportsOnTheSample, DiscriminationTables) {
  for (const auto& [button, rows] : {std::pair{"ML(2)", &kWorkedPlainRows}, {"ML(8)", &kWorkedShanghaiRows}}) {
    SCOPED_TRACE(button);
    fs::remove(file(kDiscriminationDoc));
    const auto r = run(std::string("press ") + button + "\nbutton OK\n");
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(r.transcript, (Lines{kForm2, kForm4, kDiscriminationNotice,
                                   event({"open", "data/砂(粉)土液化判别成果表XM1.docx"}), kExit}));
    EXPECT_EQ(readText(kDiscriminationDoc), discriminationText(*rows, 1));
    EXPECT_FALSE(fs::exists(file(kIndexDoc)));
  }
}

TEST_F(WordReportsOnTheSample, IndexTable) {
  const auto r = run("press ML(9)\nbutton OK\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript, (Lines{kForm2, kForm4, kIndexNotice,
                                 event({"open", "data/砂(粉)土液化指数计算成果表XM1.docx"}), kExit}));
  EXPECT_EQ(readText(kIndexDoc), workedIndexText(kProject));
}

// The discrimination tables print what the grid shows, without saving: a
// point typed into the first empty row is in the table, a deleted one is
// not, and the point file stays as it was.
TEST_F(WordReportsOnTheSample, DiscriminationTableOfUnsavedEdits) {
  const std::string before = readBytes(file("data/JZBGYHSJ.XM1"));
  auto r = run(
      "press MSFlexGrid2(7,1)\n"
      "set TXTEDIT2 zk7\n"
      "key TXTEDIT2 Enter\n"
      "key MSFlexGrid2 3\n"
      "key TXTEDIT2 Enter\n"
      "press ML(2)\n"
      "button OK\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  std::vector<Lines> rows = kWorkedPlainRows;
  rows.push_back({"ZK7", "", "", "", "", "", ""});
  EXPECT_EQ(readText(kDiscriminationDoc), discriminationText(rows, 2));
  EXPECT_EQ(readBytes(file("data/JZBGYHSJ.XM1")), before);

  r = run("press MSFlexGrid2(5,1)\npress ML(7)\npress ML(2)\nbutton OK\nbutton Yes\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(readText(kDiscriminationDoc), discriminationText({kWorkedPlainRows[0], kWorkedPlainRows[1], kWorkedPlainRows[3]}, 0));
  EXPECT_EQ(readBytes(file("data/JZBGYHSJ.XM1")), before);
}

// An empty row put above point 2: each discrimination table asks before it
// leaves out the points after it. No returns to the grid with nothing
// written; Yes prints point 1 alone. The point file stays as it was.
TEST_F(WordReportsOnTheSample, AGapIsAskedAboutBeforeTheTableLeavesOutThePointsAfterIt) {
  const std::string before = readBytes(file("data/JZBGYHSJ.XM1"));
  const std::string gap = "press MSFlexGrid2(5,1)\npress ML(6)\n";
  const auto question = [](const std::string& answer) {
    return event({"message", "Liqsand", "question", "YesNo",
                  "第2个数据点的孔号和层号均为空，其后的2个数据点将不被打印，是否继续?", answer});
  };
  for (const auto& [button, rows] : {std::pair{"ML(2)", &kWorkedPlainRows}, {"ML(8)", &kWorkedShanghaiRows}}) {
    SCOPED_TRACE(button);
    fs::remove(file(kDiscriminationDoc));
    const std::string press = std::string("press ") + button + "\n";
    // The grid is still there, with the inserted row not yet saved.
    auto r = run(gap + press + "button No\npress TC\nbutton No\n");
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(r.transcript,
              (Lines{kForm2, kForm4, question("No"),
                     event({"message", "Liqsand", "question", "YesNoCancel", "数据已修改，是否存盘?", "No"}), kExit}));
    EXPECT_FALSE(fs::exists(file(kDiscriminationDoc)));

    r = run(gap + press + "button Yes\nbutton OK\n");
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(r.transcript, (Lines{kForm2, kForm4, question("Yes"), kDiscriminationNotice,
                                   event({"open", "data/砂(粉)土液化判别成果表XM1.docx"}), kExit}));
    EXPECT_EQ(readText(kDiscriminationDoc), discriminationText({(*rows)[0], (*rows)[1]}, 0, 1));
    EXPECT_EQ(readBytes(file("data/JZBGYHSJ.XM1")), before);
  }
}

// Display names from KHZH: the discrimination tables match the keys
// exactly, the index table without regard to case; without KHZH the keys
// themselves are printed, without a message.
TEST_F(WordReportsOnTheSample, HoleNamesAndAMissingList) {
  testsupport::writeBytes(file("data/KHZH.XM1"), gbkLines({"zk1,一号孔", "ZK2,二号孔", "END,END"}));
  auto r = run("press ML(2)\nbutton OK\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  std::vector<Lines> rows = kWorkedPlainRows;
  rows[3][0] = "二号孔";
  EXPECT_EQ(readText(kDiscriminationDoc), discriminationText(rows, 1));

  r = run("press ML(9)\nbutton OK\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  const std::string index = readText(kIndexDoc);
  for (const char* line : {"p\t5\tcenter\t一号孔孔砂(粉)土液化指数计算成果表\n",
                           "p\t8\tleft\t一号孔孔液化等级为: 轻微\n",
                           "p\t9\tcenter\t二号孔孔砂(粉)土液化指数计算成果表\n",
                           "p\t11\tleft\t二号孔孔液化等级为: 中等\n"})
    EXPECT_NE(index.find(line), std::string::npos) << line;

  fs::remove(file("data/KHZH.XM1"));
  r = run("press ML(9)\nbutton OK\nbutton Yes\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript.size(), 6u);  // no message beyond the notice and the question
  EXPECT_NE(readText(kIndexDoc).find("p\t5\tcenter\tZK1孔砂(粉)土液化指数计算成果表\n"), std::string::npos);
}

TEST_F(WordReportsOnTheSample, MissingProjectNameEndsWithoutADocument) {
  fs::remove(file("data/GCMC.XM1"));
  for (const char* button : {"ML(2)", "ML(8)", "ML(9)"}) {
    const auto r = run(std::string("press ") + button + "\nbutton OK\n");
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(r.transcript,
              (Lines{kForm2, kForm4, event({"message", "Liqsand", "none", "OK", "没有工程名称数据", "OK"}), kExit}))
        << button;
  }
  EXPECT_FALSE(fs::exists(file(kDiscriminationDoc)));
  EXPECT_FALSE(fs::exists(file(kIndexDoc)));
}

// Pressed again, a report asks before replacing its earlier document; No
// leaves it as it was and returns to the grid window.
TEST_F(WordReportsOnTheSample, AnEarlierDocumentIsReplacedOnlyOnYes) {
  testsupport::writeBytes(file(kIndexDoc), "edited by hand");
  const auto r = run("press ML(9)\nbutton OK\nbutton No\npress TC\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript,
            (Lines{kForm2, kForm4, kIndexNotice,
                   event({"message", "生成液化指数计算结果", "question", "YesNo",
                          "文件data/砂(粉)土液化指数计算成果表XM1.docx已存在，是否替换？", "No"}),
                   kExit}));
  EXPECT_EQ(readBytes(file(kIndexDoc)), "edited by hand");
}

}  // namespace
