// The real Liqsand on the sample project: 退出 on the grid window, and a
// close of the window from outside, ask before edits not yet saved are lost
// (Yes saves as 存盘 and ends, No ends, Cancel stays; a save that does not
// complete keeps the window), a report that ends the program does not; a save
// that would leave filled points out asks once, counting every one of them,
// and a point file longer than the grid says at its load that a save keeps
// only the points read.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/project_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::event;
using testsupport::gbkLines;
using testsupport::readBytes;
using Lines = std::vector<std::string>;

const std::string kForm2 = event({"window", "建筑判断饱和砂土液化数据-GB 50011-2001"});
const std::string kForm4 = event({"window", "标贯液化判别及液化指数计算-GB50011-2001"});
const std::string kExit = event({"exit", "0"});

std::string unsavedQuestion(const std::string& answer) {
  return event({"message", "Liqsand", "question", "YesNoCancel", "数据已修改，是否存盘?", answer});
}

// Point 2's blow count typed over: 9 becomes 15.
const std::string kEdit = "press Command1(0)\npress MSFlexGrid2(5,4)\nset TXTEDIT2 15\nkey TXTEDIT2 Enter\n";

class GridExit : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::laySampleProject(program); }
  std::string points() const { return readBytes(program + "/data/JZBGYHSJ.XM1"); }
  void writePoints(const Lines& records) const {
    std::ofstream(program + "/data/JZBGYHSJ.XM1", std::ios::binary) << gbkLines(records);
  }
  testsupport::ProgramRun run(const std::string& script) {
    return testsupport::runProgram(LIQSAND_EXE, program, script);
  }

  testsupport::TempDir dir;
  const std::string program = dir.path() + "program";
};

// 退出 and a close of the window (its close box, the window manager, the
// script's close) ask alike.
class ExitWays : public GridExit, public ::testing::WithParamInterface<const char*> {
 protected:
  std::string leave() const { return std::string(GetParam()) + "\n"; }
};

TEST_P(ExitWays, WithoutEditsItEndsAtOnce) {
  const std::string before = points();
  const auto r = run("press Command1(0)\npress MSFlexGrid2(5,4)\nkey TXTEDIT2 Enter\n" + leave());
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript, (Lines{kForm2, kForm4, kExit})) << "a cell opened and closed unchanged is no edit";
  EXPECT_EQ(points(), before);
}

TEST_P(ExitWays, YesSavesTheEditAndEnds) {
  const auto r = run(kEdit + leave() + "button Yes\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript, (Lines{kForm2, kForm4, unsavedQuestion("Yes"), kExit}));
  const std::string saved = points();
  EXPECT_NE(saved.find(gbkLines({"ZK1,4,5.65", "15,3.0,1.80,1.50"})), std::string::npos) << saved;
}

TEST_P(ExitWays, NoEndsWithoutSaving) {
  const std::string before = points();
  const auto r = run(kEdit + leave() + "button No\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript, (Lines{kForm2, kForm4, unsavedQuestion("No"), kExit}));
  EXPECT_EQ(points(), before);
}

// Cancel keeps the grid with the edit: 存盘 then saves it, and leaving no
// longer asks.
TEST_P(ExitWays, CancelKeepsTheGridWithTheEdit) {
  const auto r = run(kEdit + leave() + "button Cancel\npress ML(3)\n" + leave());
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript, (Lines{kForm2, kForm4, unsavedQuestion("Cancel"), kExit}));
  EXPECT_NE(points().find(gbkLines({"ZK1,4,5.65", "15,3.0,1.80,1.50"})), std::string::npos);
}

// An edit still open in the cell editor is written before the question.
TEST_P(ExitWays, AnOpenEditCountsAsAnEdit) {
  const auto r = run("press Command1(0)\npress MSFlexGrid2(5,4)\nset TXTEDIT2 15\n" + leave() + "button Yes\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript, (Lines{kForm2, kForm4, unsavedQuestion("Yes"), kExit}));
  EXPECT_NE(points().find(gbkLines({"ZK1,4,5.65", "15,3.0,1.80,1.50"})), std::string::npos);
}

// Yes, then No to the question about the points the save leaves out: the
// save does not complete and the grid stays; asked again, No ends.
TEST_P(ExitWays, ASaveThatDoesNotCompleteKeepsTheGrid) {
  const std::string before = points();
  const auto r = run(kEdit + "press MSFlexGrid2(4,1)\npress ML(6)\n" + leave() + "button Yes\nbutton No\n" + leave() +
                     "button No\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  const std::string dropped = "第1个数据点的孔号和层号均为空，其后的6个数据点将不被保存，是否继续存盘?";
  EXPECT_EQ(r.transcript, (Lines{kForm2, kForm4, unsavedQuestion("Yes"),
                                 event({"message", "Liqsand", "question", "YesNo", dropped, "No"}),
                                 unsavedQuestion("No"), kExit}));
  EXPECT_EQ(points(), before);
}

INSTANTIATE_TEST_SUITE_P(TcOrClose, ExitWays, testing::Values("press TC", "close"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param) == "close" ? "CloseBox" : "Tc";
                         });

// A report that ends the program closes the window without the question,
// the edit not saved.
TEST_F(GridExit, AReportThatEndsTheProgramDoesNotAsk) {
  const std::string before = points();
  const auto r = run(kEdit + "press ML(2)\nbutton OK\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  ASSERT_EQ(r.transcript.size(), 5u);
  EXPECT_EQ(r.transcript[3], event({"open", "data/砂(粉)土液化判别成果表XM1.docx"}));
  EXPECT_EQ(r.transcript[4], kExit);
  EXPECT_EQ(points(), before);
}

// Point 1 filled; point 2 with depth and N but no hole or layer; point 3
// filled; point 4 empty; point 5 filled. Every saving command asks once,
// naming point 2 and counting the three filled points lost, and saves
// point 1 alone.
class FivePoints : public GridExit, public ::testing::WithParamInterface<const char*> {};

TEST_P(FivePoints, OneQuestionCountsEveryFilledPointLost) {
  writePoints({"ZK1,3,3.65,5,9.5,1.80,1.20,4.00,,,,,3.40~4.60,,", ",,5.65,9,,,,,,,,,,,",
               "ZK1,4,7.15,12,2.5,1.80,1.40,7.30,,,,,6.60~8.00,,", ",,,,,,,,,,,,,,",
               "ZK2,3,4.15,6,8.0,1.80,1.30,4.50,,,,,3.80~5.10,,"});
  const auto r = run(std::string("press Command1(0)\npress ") + GetParam() + "\nbutton Yes\npress TC\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  const std::string question = "第2个数据点的孔号和层号均为空，该点及其后共3个数据点将不被保存，是否继续存盘?";
  EXPECT_EQ(r.transcript,
            (Lines{kForm2, kForm4, event({"message", "Liqsand", "question", "YesNo", question, "Yes"}), kExit}));
  const std::string saved = points();
  EXPECT_EQ(saved.rfind("ZK1,3,3.65\r\n", 0), 0u) << saved;
  EXPECT_EQ(saved.find("ZK1,4"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("ZK2"), std::string::npos) << saved;
}

INSTANTIATE_TEST_SUITE_P(SavingCommands, FivePoints, testing::Values("ML(3)", "ML(1)"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param) == "ML(3)" ? "Save" : "CalculateAndSave";
                         });

TEST_F(GridExit, ALongerPointFileSaysASaveKeepsTheFirst2900) {
  Lines records;
  for (int i = 1; i <= 2901; ++i) records.push_back("ZK" + std::to_string(i) + ",3,1.5,5,,1.8,,,,,,,,,");
  writePoints(records);
  const auto r = run("press Command1(0)\nbutton OK\npress TC\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  const std::string text = "数据文件data/JZBGYHSJ.XM1中的数据点超过2900个，只读入前2900个!存盘时只保存这2900个数据点!";
  EXPECT_EQ(r.transcript, (Lines{kForm2, event({"message", "Liqsand", "none", "OK", text, "OK"}), kForm4, kExit}));
}

}  // namespace
