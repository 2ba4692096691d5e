// Liqsand's three word-processor reports run from the grid window's state
// on a small project, with scripted boxes; the saved documents are read back
// with python-docx (paragraph texts and alignments, every table cell, page
// size and margins, table style).
//
// The worked site: N0 10, intensity 8, maximum depth 15, judged layer 3;
// points 1 and 2 are the calculation's own worked example (hole ZK1), point
// 3 a hole ZK2 worked the same way: ds 3.3, clay taken as 3, Ncr =
// 10 x (0.9 + 0.1 x 2.3) = 11.30, Wi 10, ILEi = (1 - 4 / 11.3) x 2 x 10 =
// 12.92. The expected lines below were written from those figures.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/error_frame.h"
#include "liqsand/reports/discrimination_table.h"
#include "liqsand/reports/liquefaction_index_table.h"
#include "tests/liqsand/word_document_lines.h"
#include "tests/support/libreoffice.h"
#include "tests/support/ooxml_reader.h"
#include "tests/support/program_run.h"
#include "tests/support/project_fixture.h"
#include "ui/script.h"

namespace {

using namespace liqsand;
using testsupport::event;
using namespace wordlines;

// The three reports as the grid window's buttons print them.
void ML2(ui::Dialogs& d, LiquefactionState& s) { printDiscriminationTable(d, s, DiscriminationForm::Plain); }
void ML8(ui::Dialogs& d, LiquefactionState& s) { printDiscriminationTable(d, s, DiscriminationForm::Shanghai); }
void ML9(ui::Dialogs& d, LiquefactionState& s) { PrintLiquefactionIndexTable(d, s); }

const char* const kDiscriminationDoc = "砂(粉)土液化判别成果表XM1.docx";
const char* const kIndexDoc = "砂(粉)土液化指数计算成果表XM1.docx";

LiquefactionPointRecord point(const Lines& fields) {
  LiquefactionPointRecord p{};
  for (size_t i = 0; i < fields.size() && i < p.size(); ++i) p[i] = fields[i];
  return p;
}

// Points 1 to 3 of the worked site.
LiquefactionTable workedTable() {
  return {
      point({"ZK1", "3", "5.85", "8", "2.5", "2.0", "1.20", "6.00", "13.00", "液　化", "4.15",
             "4.15", "5.40~6.60"}),
      point({"ZK1", "3", "7.35", "15", "5", "2.0", "1.50", "7.50", "11.23", "不液化", "", "4.15",
             "6.75~8.25"}),
      point({"ZK2", "3", "3.15", "4", "", "1.0", "2.00", "3.30", "11.30", "液　化", "12.92",
             "12.92", "2.30~4.30"}),
      point({}),
  };
}

class WordReports : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::setApplicationName("Liqsand");
    project.write("GCMC.XM1", "某工程,详细勘察\n");
    state.handoff.dataDir = project.data();
    state.handoff.projectExt = "XM1";
    state.maxDepthText = "15";
    state.referenceBlowCount = "10";
    state.seismicIntensity = "8";
    state.checkedLayers = {"3"};
    state.table = workedTable();
  }

  using Report = void (*)(ui::Dialogs&, LiquefactionState&);
  testsupport::ScriptedRun run(Report report, const std::string& script = "button OK\n") {
    return testsupport::runScripted(script, [&](ui::Dialogs& d) {
      report(d, state);
      return true;
    });
  }

  Lines read(const char* name) {
    testsupport::Dump d(project.data() + name);
    EXPECT_TRUE(d.ok()) << d.error();
    return d.lines();
  }
  std::string readText(const char* name) { return Doc::joined(read(name)); }

  std::string notice(const char* title, const char* text) {
    return event({"message", title, "warning", "OK", ui::Transcript::escapeField(std::string(text) + "\r\n"), "OK"});
  }
  std::string discriminationNotice() {
    return notice("生成砂(粉)土液化判别成果表",
                  "在WORD(使用WORD 2003)中生成砂(粉)土液化判别成果表，可人工编辑后再存盘。");
  }
  std::string indexNotice() {
    return notice("生成液化指数计算结果",
                  "在WORD(使用WORD 2003)中生成液化指数计算结果，可人工编辑后再存盘。");
  }

  testsupport::ProjectFixture project;
  LiquefactionState state;
};


TEST_F(WordReports, DiscriminationTableOfTheWorkedSite) {
  const auto r = run(ML2);
  EXPECT_TRUE(r.endedProgram);
  EXPECT_EQ(r.events, (Lines{discriminationNotice(), event({"open", project.data() + kDiscriminationDoc})}));
  EXPECT_EQ(readText(kDiscriminationDoc), workedDiscriminationText(kWorkedPlainRows));
}

TEST_F(WordReports, ShanghaiTableAddsTheStrengthRatio) {
  const auto r = run(ML8);
  EXPECT_TRUE(r.endedProgram);
  EXPECT_EQ(r.events, (Lines{discriminationNotice(), event({"open", project.data() + kDiscriminationDoc})}));
  EXPECT_EQ(readText(kDiscriminationDoc), workedDiscriminationText(kWorkedShanghaiRows));
}

TEST_F(WordReports, IndexTableOfTheWorkedSite) {
  const auto r = run(ML9);
  EXPECT_TRUE(r.endedProgram);
  EXPECT_EQ(r.events, (Lines{indexNotice(), event({"open", project.data() + kIndexDoc})}));
  EXPECT_EQ(readText(kIndexDoc), workedIndexText());
  EXPECT_EQ(state.projectName, "某工程");
}

// Printed by LibreOffice, the index table keeps each number and each header
// line whole: a column is as wide as its widest text in the documents' fonts.
TEST_F(WordReports, LibreOfficePrintsEveryNumberOfTheIndexTableOnOneLine) {
  if (!testsupport::libreOfficeInstalled()) GTEST_SKIP() << "LibreOffice is not installed";
  state.table[1][3] = "150";  // N 150.00, as the sample's ZK1 holds
  ASSERT_TRUE(run(ML9).endedProgram);
  const auto pdf =
      testsupport::convertWithLibreOffice({project.data() + kIndexDoc}, testsupport::kToPdf, project.data() + "pdf");
  ASSERT_EQ(pdf.run.status, 0) << pdf.run.output;
  const std::vector<std::string> pages = testsupport::pdfPageTexts(pdf.outputs[0]);
  ASSERT_EQ(pages.size(), 1u) << pdf.run.output;
  for (const char* whole : {"150.00", "11.23", "(米^-1)", "强度比", "不液化"})
    EXPECT_NE(pages[0].find(whole), std::string::npos) << whole << "\n" << pages[0];
}

// Levelling mode "2": the note closes the heading of every report, and in
// the discrimination tables also every layer block, with points or without.
TEST_F(WordReports, LevellingNoteAfterEveryBlockOfTheDiscriminationTable) {
  state.levellingMode = "2";
  state.checkedLayers = {"5", "3"};
  run(ML2);
  const std::string note = "注：场地液化判别评价按平整后场地来考虑！";
  Doc expected;
  expected.heading("某工程", true)
      .p("left", "5层   不液化点个数: 0     液化点个数: 0")
      .p("left", "")
      .p("left", note)
      .p("center", "砂(粉)土液化判别成果表      层号: 3")
      .table(kWorkedPlainRows)
      .p("left", "3层   不液化点个数: 1     液化点个数: 2")
      .p("left", "")
      .p("left", note)
      .p("left", "");
  EXPECT_EQ(readText(kDiscriminationDoc), expected.text());
}

TEST_F(WordReports, LevellingNoteOnlyInTheHeadingOfTheIndexTable) {
  state.levellingMode = "2";
  state.table = {workedTable()[2]};
  run(ML9);
  Doc expected;
  expected.heading("某工程", true)
      .p("center", "ZK2孔砂(粉)土液化指数计算成果表")
      .p("left", "地下水位: 1米")
      .table({kIndexHeader, kZk2IndexRow})
      .p("left", "ZK2孔液化等级为: 中等")
      .p("left", "");
  EXPECT_EQ(readText(kIndexDoc), expected.text());
}

// A layer named twice gets two blocks; a layer without points uses no table
// number; a layer field "3 " is not layer 3.
TEST_F(WordReports, LayersInListOrderTwiceIncluded) {
  state.checkedLayers = {"3", "9", "3"};
  state.table.insert(state.table.begin() + 1,
                     point({"ZK5", "3 ", "4.00", "1", "", "1.0", "1.00", "4.50", "10.00", "液　化"}));
  run(ML2);
  Doc expected;
  expected.heading()
      .p("center", "砂(粉)土液化判别成果表      层号: 3")
      .table(kWorkedPlainRows)
      .p("left", "3层   不液化点个数: 1     液化点个数: 2")
      .p("left", "")
      .p("left", "9层   不液化点个数: 0     液化点个数: 0")
      .p("left", "")
      .p("center", "砂(粉)土液化判别成果表      层号: 3")
      .table(kWorkedPlainRows)
      .p("left", "3层   不液化点个数: 1     液化点个数: 2")
      .p("left", "")
      .p("left", "");
  EXPECT_EQ(readText(kDiscriminationDoc), expected.text());
}

TEST_F(WordReports, OnlyTheExactModeTwoPrintsTheNote) {
  for (const char* mode : {"1", "", " 2", "2 ", "02"}) {
    state.levellingMode = mode;
    state.table = {};
    run(ML2, "button OK\nbutton Yes\n");
    for (const std::string& line : read(kDiscriminationDoc))
      EXPECT_EQ(line.find("注："), std::string::npos) << "mode '" << mode << "': " << line;
  }
}

// The discrimination tables match hole names exactly, the index table
// without regard to case. A KHZH without "END" keeps its last pair.
TEST_F(WordReports, HoleNamesByEachReportsMatching) {
  project.write("KHZH.XM1", "ZK1,一号孔\nZK1,重复\nzk2,二号孔\n");
  run(ML2);
  const Lines d = read(kDiscriminationDoc);
  EXPECT_NE(std::find(d.begin(), d.end(), "tcell\t1\t2\t1\t一号孔"), d.end());
  EXPECT_NE(std::find(d.begin(), d.end(), "tcell\t1\t4\t1\tZK2"), d.end());

  run(ML9);
  const Lines i = read(kIndexDoc);
  for (const char* line : {"p\t5\tcenter\t一号孔孔砂(粉)土液化指数计算成果表",
                           "p\t8\tleft\t一号孔孔液化等级为: 轻微",
                           "p\t9\tcenter\t二号孔孔砂(粉)土液化指数计算成果表",
                           "p\t11\tleft\t二号孔孔液化等级为: 中等"})
    EXPECT_NE(std::find(i.begin(), i.end(), line), i.end()) << line;
}

TEST_F(WordReports, MissingProjectNameEndsTheProgramWithoutADocument) {
  std::filesystem::remove(project.data() + "GCMC.XM1");
  for (Report report : {ML2, ML8, ML9}) {
    const auto r = run(report);
    EXPECT_TRUE(r.endedProgram);
    EXPECT_EQ(r.events, (Lines{event({"message", "Liqsand", "none", "OK", "没有工程名称数据", "OK"})}));
  }
  EXPECT_FALSE(project.exists(kDiscriminationDoc));
  EXPECT_FALSE(project.exists(kIndexDoc));
}

// A hole-name file that exists but cannot be read (here a folder of that
// name: path/file access error 75) has no case of its own: the generic box
// names the report's own label for reading it (310 in the discrimination
// tables, 210 in the index table), the program ends, no document is made.
TEST_F(WordReports, UnreadableHoleNamesEndWithTheReportsLabel) {
  std::filesystem::create_directory(project.data() + "KHZH.XM1");
  const std::pair<Report, const char*> cases[] = {
      {ML2, "错误类型为 75 错误语句 310"}, {ML8, "错误类型为 75 错误语句 310"}, {ML9, "错误类型为 75 错误语句 210"}};
  for (const auto& [report, message] : cases) {
    const auto r = run(report);
    EXPECT_TRUE(r.endedProgram) << message;
    EXPECT_EQ(r.events, (Lines{event({"message", "Liqsand", "none", "OK", message, "OK"})}));
  }
  EXPECT_FALSE(project.exists(kDiscriminationDoc));
  EXPECT_FALSE(project.exists(kIndexDoc));
}

// The site window refuses a maximum depth no 16-bit whole number holds, so
// the report meets one only from a state it did not load: the overflow ends
// the program through the generic box at the body's label, no document made.
TEST_F(WordReports, IndexTableEndsOnAMaximumDepthOutOfRange) {
  state.maxDepthText = "99999";
  const auto r = run(ML9, "button OK\nbutton OK\n");
  EXPECT_TRUE(r.endedProgram);
  EXPECT_EQ(r.events,
            (Lines{indexNotice(), event({"message", "Liqsand", "none", "OK", "错误类型为 6 错误语句 285", "OK"})}));
  EXPECT_FALSE(project.exists(kIndexDoc));
}

// The grid has just been copied into the table: a row added before the
// first empty row is reported, rows left below it from before are not,
// whatever was saved.
TEST_F(WordReports, DiscriminationTablesReportWhatTheGridShows) {
  state.table = workedTable();
  state.table.insert(state.table.begin() + 3,
                     point({"ZK3", "3", "4.00", "20", "", "1.0", "1.00", "4.50", "10.00", "不液化"}));
  state.table.push_back(point({"ZK9", "3", "9.00", "1", "", "1.0", "1.00", "9.50", "12.00", "液　化"}));
  for (Report report : {ML2, ML8}) {
    run(report, "button OK\nbutton Yes\n");
    const Lines d = read(kDiscriminationDoc);
    EXPECT_NE(std::find(d.begin(), d.end(), "tcell\t1\t5\t1\tZK3"), d.end());
    EXPECT_EQ(std::count_if(d.begin(), d.end(), [](const std::string& l) { return l.find("ZK9") != std::string::npos; }), 0);
    EXPECT_NE(std::find(d.begin(), d.end(), "p\t6\tleft\t3层   不液化点个数: 2     液化点个数: 2"), d.end());
  }
}

// Runs split on the exact key: ZK1 twice around ZK2 gives two tables, zk1
// after ZK1 a run of its own; a run ending at IlE 0 has no grade line; a
// first point without a hole key is a run of its own.
TEST_F(WordReports, IndexTableRuns) {
  auto p = [](const char* hole, const char* ile) {
    return point({hole, "3", "5.85", "8", "2.5", "2.0", "1.20", "6.00", "13.00", "液　化", ile, ile});
  };
  state.table = {p("", "1"), p("ZK1", "4.15"), p("ZK2", ""), p("ZK1", "20"), p("zk1", "5.01"), point({})};
  const auto r = run(ML9);
  EXPECT_TRUE(r.endedProgram);
  const Lines d = read(kIndexDoc);
  Lines ps, tables;
  for (const std::string& line : d) {
    if (line.rfind("p\t", 0) == 0) ps.push_back(line);
    if (line.rfind("table\t", 0) == 0) tables.push_back(line);
  }
  EXPECT_EQ(ps, (Lines{
                    "p\t1\tleft\t工程名称: 某工程",
                    "p\t2\tleft\t液化判别最大深度: 15米",
                    "p\t3\tleft\t标贯击数基准值N0:  10击     抗震设防烈度:8度",
                    "p\t4\tleft\t",
                    "p\t5\tcenter\t孔砂(粉)土液化指数计算成果表",
                    "p\t6\tleft\t地下水位: 2米",
                    "p\t7\tleft\t孔液化等级为: 轻微",
                    "p\t8\tcenter\tZK1孔砂(粉)土液化指数计算成果表",
                    "p\t9\tleft\t地下水位: 2米",
                    "p\t10\tleft\tZK1孔液化等级为: 轻微",
                    "p\t11\tcenter\tZK2孔砂(粉)土液化指数计算成果表",
                    "p\t12\tleft\t地下水位: 2米",
                    "p\t13\tcenter\tZK1孔砂(粉)土液化指数计算成果表",
                    "p\t14\tleft\t地下水位: 2米",
                    "p\t15\tleft\tZK1孔液化等级为: 严重",
                    "p\t16\tcenter\tzk1孔砂(粉)土液化指数计算成果表",
                    "p\t17\tleft\t地下水位: 2米",
                    "p\t18\tleft\tzk1孔液化等级为: 中等",
                    "p\t19\tleft\t",
                }));
  EXPECT_EQ(tables.size(), 5u);
}

// A run of three points is followed by two centred paragraphs of two blanks;
// when its last point has IlE 0 no grade line (and no third blank) follows,
// and the next run's title goes into the paragraph after the blanks. zk1
// after ZK1 is a run of its own, yet the one KHZH entry ZK1 names both
// runs. Every cell of every table keeps the centring of the paragraph the
// table was put in. Grade: IlE 16 at 15 m is above 15, "严重".
TEST_F(WordReports, IndexTableBlanksAfterALongRunAndNamesWithoutCase) {
  project.write("KHZH.XM1", "ZK1,一号孔\nEND,END\n");
  auto p = [](const char* hole, const char* ile) {
    return point({hole, "3", "5.85", "8", "2.5", "2.0", "1.20", "6.00", "13.00", "液　化", ile, ile});
  };
  state.table = {p("ZK1", "2"), p("ZK1", "3"), p("ZK1", "0"), p("zk1", "16"), point({})};
  run(ML9);
  testsupport::Dump d(project.data() + kIndexDoc, {"--cell-alignment"});
  ASSERT_TRUE(d.ok()) << d.error();
  Lines ps, aligns;
  for (const std::string& line : d.lines()) {
    if (line.rfind("p\t", 0) == 0) ps.push_back(line);
    if (line.rfind("calign\t", 0) == 0) aligns.push_back(line.substr(line.rfind('\t') + 1));
  }
  EXPECT_EQ(ps, (Lines{
                    "p\t1\tleft\t工程名称: 某工程",
                    "p\t2\tleft\t液化判别最大深度: 15米",
                    "p\t3\tleft\t标贯击数基准值N0:  10击     抗震设防烈度:8度",
                    "p\t4\tleft\t",
                    "p\t5\tcenter\t一号孔孔砂(粉)土液化指数计算成果表",
                    "p\t6\tleft\t地下水位: 2米",
                    "p\t7\tcenter\t  ",
                    "p\t8\tcenter\t  ",
                    "p\t9\tcenter\t一号孔孔砂(粉)土液化指数计算成果表",
                    "p\t10\tleft\t地下水位: 2米",
                    "p\t11\tleft\t一号孔孔液化等级为: 严重",
                    "p\t12\tleft\t",
                }));
  EXPECT_EQ(aligns, Lines((4 + 2) * 11, "center"));
}

// Points without a hole key at the end of the table end their run at the
// last point like any other run: its grade line, not a paragraph of two
// blanks as if the empty row after the table continued it. IlE 6 at 15 m
// is above 5, "中等".
TEST_F(WordReports, IndexTableRunWithoutHoleKeyAtTheEnd) {
  auto p = [](const char* hole, const char* ile) {
    return point({hole, "3", "5.85", "8", "2.5", "2.0", "1.20", "6.00", "13.00", "液　化", ile, ile});
  };
  state.table = {p("ZK1", "4"), p("", "3"), p("", "6"), point({})};
  run(ML9);
  Lines ps;
  for (const std::string& line : read(kIndexDoc))
    if (line.rfind("p\t", 0) == 0) ps.push_back(line);
  ASSERT_GT(ps.size(), 4u);
  EXPECT_EQ(Lines(ps.begin() + 4, ps.end()), (Lines{
                                                 "p\t5\tcenter\tZK1孔砂(粉)土液化指数计算成果表",
                                                 "p\t6\tleft\t地下水位: 2米",
                                                 "p\t7\tleft\tZK1孔液化等级为: 轻微",
                                                 "p\t8\tcenter\t孔砂(粉)土液化指数计算成果表",
                                                 "p\t9\tleft\t地下水位: 2米",
                                                 "p\t10\tcenter\t  ",
                                                 "p\t11\tleft\t孔液化等级为: 中等",
                                                 "p\t12\tleft\t",
                                             }));
}

// The discrimination tables' cells are centred as well.
TEST_F(WordReports, DiscriminationCellsAreCentred) {
  for (Report report : {ML2, ML8}) {
    run(report, "button OK\nbutton Yes\n");
    testsupport::Dump d(project.data() + kDiscriminationDoc, {"--cell-alignment"});
    ASSERT_TRUE(d.ok()) << d.error();
    Lines aligns;
    for (const std::string& line : d.lines())
      if (line.rfind("calign\t", 0) == 0) aligns.push_back(line.substr(line.rfind('\t') + 1));
    EXPECT_EQ(aligns, Lines(4 * (report == ML2 ? 7 : 8), "center"));
  }
}

TEST_F(WordReports, EmptyTableGivesTheHeadingOnly) {
  state.table = {point({})};
  run(ML9);
  Doc expected;
  expected.heading().p("left", "");
  EXPECT_EQ(readText(kIndexDoc), expected.text());
}

// Texts from the data are escaped; characters XML cannot hold are dropped.
TEST_F(WordReports, DataTextsCannotBreakTheDocument) {
  project.write("GCMC.XM1", "\"A<&>\x01\x1f B]]>\",x\n");
  project.write("KHZH.XM1", "ZK1,\"<w:p>&\x02\"\nEND,END\n");
  state.seismicIntensity = "8\x0b";
  run(ML2);
  const Lines d = read(kDiscriminationDoc);
  EXPECT_EQ(d[2], "p\t1\tleft\t工程名称: A<&> B]]>");
  EXPECT_EQ(d[4], "p\t3\tleft\t标贯击数基准值N0:  10击     抗震设防烈度:8度");
  EXPECT_NE(std::find(d.begin(), d.end(), "tcell\t1\t2\t1\t<w:p>&"), d.end());
}

TEST_F(WordReports, AsksBeforeReplacingAnEarlierDocument) {
  project.write(kDiscriminationDoc, "edited by hand");
  const std::string before = project.bytes(kDiscriminationDoc);
  const std::string path = project.data() + kDiscriminationDoc;
  const std::string question = event({"message", "生成砂(粉)土液化判别成果表", "question", "YesNo",
                                      "文件" + path + "已存在，是否替换？", "No"});
  auto r = run(ML2, "button OK\nbutton No\n");
  EXPECT_FALSE(r.endedProgram);  // back to the grid window
  EXPECT_EQ(r.events, (Lines{discriminationNotice(), question}));
  EXPECT_EQ(project.bytes(kDiscriminationDoc), before);

  r = run(ML2, "button OK\nbutton Yes\n");
  EXPECT_TRUE(r.endedProgram);
  EXPECT_EQ(r.events.back(), event({"open", path}));
  EXPECT_EQ(read(kDiscriminationDoc)[2], "p\t1\tleft\t工程名称: 某工程");
}

}  // namespace
