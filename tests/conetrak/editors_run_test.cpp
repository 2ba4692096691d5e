// The four editors in scripted runs of the real Conetrak: opened from the
// menu on the sample project and on large layer files, edited, paged and
// saved; the saved files byte for byte and the transcript.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "conetrak/prepare/column_text_document.h"
#include "tests/support/program_run.h"
#include "tests/support/project_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::event;
using testsupport::gbkLines;
using testsupport::readBytes;
using testsupport::runProgram;
using testsupport::TempDir;

const std::string kMenu = event({"window", "自动生成静力触探柱状图数据(&I)"});
const std::string kExit = event({"exit", "0"});

std::string holePrompt(const std::string& answer) {
  return event({"input", "输入孔号", "请输入孔号", "ZK1", answer});
}
std::string layerPrompt(const std::string& answer) {
  return event({"input", "输入层号", "请输入层号", "ZK1", answer});
}

TEST(EditorsOnTheSample, EachEditorOpensFromTheMenuEditsAndSaves) {
  struct Case {
    const char* what;
    const char* script;
    const char* file;
    std::vector<std::string> saved;      // the file's lines after the run
    std::vector<std::string> events;     // the transcript between the menu window and the exit
    std::vector<std::string> scratch{};  // ZZ's lines, when the run checks it
  };
  const Case cases[] = {
      {"Form2: blank lines and typed blanks do not reach the file",
       "press Command2\nanswer ZK1\nkey Text2 Enter\npress ML(5)\n"
       "set Text2 1,1.2,215.3,杂填土\\n\\n2, 3.4\npress ML(6)\n",
       "YDQZK1.XM1",
       {"1,1.2,215.3,杂填土", "2,3.4"},
       {holePrompt("ZK1"), event({"window", "应变仪单桥静探柱状图原始数据 "})},
       {"1,1.2,215.3,杂填土", "", "2,3.4"}},
      {"Form7: saved unchanged; text GBK cannot hold refused; left without saving and without a question",
       "press Command7\nanswer ZK2\npress ML(5)\nset Text2 X😀\nbutton OK\npress ML(7)\n",
       "YSQZK2.XM1",
       {"1, 1.5,198.40,382.1,杂填土", "W, 1.8,205.00,390.5,0", "2, 3.6,201.50,372.4,粉质黏土",
        "3, 5.3,296.25,540.8,粉土", "4, 8,812.00,798.3,粉砂"},
       {holePrompt("ZK2"), event({"window", "应变仪双桥静探柱状图原始数据 "}),
        event({"message", "Conetrak", "none", "OK", "字符“😀”无法以GBK编码保存，不能输入！", "OK"})},
       {"1, 1.5,198.40,382.1,杂填土", "W, 1.8,205.00,390.5,0", "2, 3.6,201.50,372.4,粉质黏土",
        "3, 5.3,296.25,540.8,粉土", "4, 8,812.00,798.3,粉砂", ""}},
      {"Form5: delete by the Enter chain's column, insert, type, page and save",
       "press Command5\nanswer 2\n"
       "key YTDM(0) Enter\npress ML(2)\n"  // Enter moves to KH(1): ZK3 goes
       "press KH(0)\npress ML(1)\nset KH(0) ZK2\nkey KH(0) Enter\nset CH(0) 1.75\nkey CH(0) Enter\n"
       "set YTDM(0) 120.5\nkey YTDM(0) PageDown\nkey KH(4) PageUp\n"
       "key CH(1) ,\n"
       // A button pressed while the page box has the focus: the page entry
       // runs first and moves the focus to KH(0), so the insert lands there.
       "press KH(2)\nset YH 1\npress ML(1)\nset KH(0) ZK7\nkey KH(0) Enter\nset CH(0) 3\npress ML(6)\n",
       "DQT2.XM1",
       {"ZK7,3,", "ZK2,1.75,120.5", "ZK1,2.20,104.6", "T5,1.90,112.7", "END,END,END"},
       {layerPrompt("2"), event({"window", "舍弃单桥静探分层统计数据"}), "beep"}},
      {"Form10: the Enter chain through qc, page buttons, save, close box",
       "press Command10\nanswer 2\n"
       "key CH(0) Enter\nkey SD(0) Enter\nkey YTDM(0) Enter\npress ML(2)\n"
       "set SD(0) 199\npress ML(4)\npress ML(3)\npress ML(3)\npress ML(5)\nset KH(0) X\nclose\n",
       "SQT2.XM1",
       {"ZK2,1.80,199,372.4", "T5,1.90,219.75,388.6", "END,END,END,END"},
       {layerPrompt("2"), event({"window", "舍弃双桥静探分层统计数据"}), "beep"}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    testsupport::laySampleProject(dir.path());
    auto run = runProgram(CONETRAK_EXE, dir.path(), c.script);
    EXPECT_EQ(run.status, 0) << c.what << "\n" << run.stderrText;
    std::vector<std::string> expected{kMenu};
    expected.insert(expected.end(), c.events.begin(), c.events.end());
    expected.push_back(kExit);
    EXPECT_EQ(run.transcript, expected) << c.what;
    EXPECT_EQ(readBytes(dir.file("data/") + c.file), gbkLines(c.saved)) << c.what;
    if (!c.scratch.empty()) {
      EXPECT_EQ(readBytes(dir.file("ZZ")), gbkLines(c.scratch)) << c.what;
    }
  }
}

// A program folder whose layer 7 has `groups` single-bridge groups, written
// as the builder writes them (blanks around the value).
struct BigLayer {
  TempDir dir;
  std::vector<std::string> lines;  // as the editor saves them, END line included

  explicit BigLayer(int groups) {
    testsupport::laySampleProject(dir.path());
    std::string file;
    for (int i = 1; i <= groups; ++i) {
      const std::string hole = "H" + std::to_string(i), thickness = std::to_string(1 + i % 7) + ".25";
      const std::string value = std::to_string(100 + i);
      file += hole + "," + thickness + ", " + value + " \n";
      lines.push_back(hole + "," + thickness + "," + value);
    }
    file += "END,END,END\n";
    lines.push_back("END,END,END");
    testsupport::writeGbkFile(path(), file);
  }
  std::string path() const { return dir.file("data/DQT7.XM1"); }
};

TEST(EditorsOnALargeLayer, ReachesTheLastGroupsDeletesInsertsAndSavesWithTheEndLine) {
  BigLayer layer(2000);
  const std::string script =
      "press Command5\nanswer 7\n"
      "press ML(1)\nbutton OK\n"          // the table is full: refused, nothing lost
      "set YH 222\nkey YH Enter\n"        // page 222: groups 1990 to 1998
      "key YTDM(8) Enter\n"               // held last page: groups 1992 to 2000
      "press KH(3)\npress ML(2)\n"        // group 1995 goes
      "press KH(5)\npress ML(1)\n"        // an empty group before the former 1998
      "set KH(5) ZK9\nkey KH(5) Enter\nset CH(5) 2.5\nkey CH(5) Enter\nset YTDM(5) 150\n"
      "press ML(6)\n";
  auto run = runProgram(CONETRAK_EXE, layer.dir.path(), script);
  EXPECT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(run.transcript,
            (std::vector<std::string>{kMenu, layerPrompt("7"), event({"window", "舍弃单桥静探分层统计数据"}),
                                      "beep",
                                      event({"message", "Conetrak", "none", "OK", "一个工程每层数据不得超过2000组", "OK"}),
                                      kExit}));
  std::vector<std::string> expected = layer.lines;
  expected.erase(expected.begin() + 1994);                   // group 1995
  expected.insert(expected.begin() + 1996, "ZK9,2.5,150");  // before the former group 1998
  EXPECT_EQ(readBytes(layer.path()), gbkLines(expected));
}

TEST(EditorsOnALargeLayer, AFileOverTheLimitShowsTheErrorBoxAndCannotBeSaved) {
  BigLayer layer(2001);
  const std::string before = readBytes(layer.path());
  auto run = runProgram(CONETRAK_EXE, layer.dir.path(), "press Command5\nanswer 7\nbutton OK\npress ML(5)\n");
  EXPECT_EQ(run.status, 3);
  ASSERT_EQ(run.transcript.size(), 6u) << run.stderrText;
  EXPECT_EQ(run.transcript[2], event({"message", "错误", "question", "OK", "错误类型为 9   错误语句为 0", "OK"}));
  EXPECT_EQ(run.transcript[3], event({"window", "舍弃单桥静探分层统计数据"}));
  // Only leaving without saving remains.
  EXPECT_EQ(run.transcript[4].rfind("script-error\tan enabled control", 0), 0u) << run.transcript[4];
  EXPECT_EQ(readBytes(layer.path()), before);
}

// Runs with the size of the files the program writes limited to `bytes`,
// as on a full disk: a write past it fails (EFBIG) instead of ending the
// process.
testsupport::ProgramRun runWithFileSizeLimit(rlim_t bytes, const std::string& folder, const std::string& script) {
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit limited = old;
  limited.rlim_cur = bytes;
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &limited);
  auto run = runProgram(CONETRAK_EXE, folder, script);
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);
  return run;
}

TEST(EditorSaves, AFailedSaveNamesTheFileKeepsTheWindowAndTheOldFile) {
  BigLayer layer(400);
  const std::string before = readBytes(layer.path());
  ASSERT_GT(before.size(), 6000u);
  auto run = runWithFileSizeLimit(4096, layer.dir.path(),
                                  "press Command5\nanswer 7\npress ML(2)\npress ML(6)\nbutton OK\npress ML(7)\n");
  EXPECT_EQ(run.status, 0) << run.stderrText;
  const std::string failure = conetrak::saveFailureMessage("data/DQT7.XM1", 75);
  EXPECT_EQ(run.transcript,
            (std::vector<std::string>{kMenu, layerPrompt("7"), event({"window", "舍弃单桥静探分层统计数据"}),
                                      event({"message", "Conetrak", "none", "OK", failure, "OK"}), kExit}));
  EXPECT_EQ(readBytes(layer.path()), before);
}

}  // namespace
