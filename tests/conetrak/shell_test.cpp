// The menu window through the real program: start-up files, the number
// prompt and the hand-off record, sibling programs, the end of the program.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::event;
using testsupport::readBytes;
using testsupport::runProgram;
using testsupport::TempDir;
using testsupport::writeGbkFile;

// The fourth field, ZK1, is the hole that the number prompt offers. Tests compare SJGX byte for
// byte with this line, CRLF included, to show it was left untouched.
const std::string kHandoff = " 1 ,data/,XM1,ZK1,0\r\n";

// A program folder with the three files every start reads.
void layProgramFolder(const TempDir& dir, bool withSettings = true, bool withEnvironment = true) {
  // The data folder must exist next to SJGX, whose record names it as data/.
  std::filesystem::create_directories(dir.file("data"));
  writeGbkFile(dir.file("SJGX"), kHandoff);
  // The flags let a test leave out XTPZ or HJSZ.TXT to see how the start reacts to each.
  if (withSettings) writeGbkFile(dir.file("XTPZ"), "1,1,1,1,1,1,1,1,1,1\n1,1,1,1,1,1,1,1,1,1\n1,1,1,1,1,1,1,1,1,1\n1,1,1,1,1,1\n");
  if (withEnvironment) writeGbkFile(dir.file("HJSZ.TXT"), "1,1,1,1\n");
}

// A stand-in sibling program that leaves a marker file where it started.
void laySibling(const TempDir& dir, const std::string& name) {
  // The script writes its marker in its working directory; the tests look for it in the program
  // folder.
  testsupport::writeBytes(dir.file(name), "#!/bin/sh\ntouch \"started-" + name + "\"\n");
  // Without the execute bit the launch of the sibling would fail and no marker would appear.
  chmod(dir.file(name).c_str(), 0755);
}

// The sibling runs apart from the program, so the marker is polled for: 250 tries of 20 ms give up
// to 5 seconds.
bool waitForFile(const std::string& path) {
  for (int i = 0; i < 250; ++i) {
    if (std::filesystem::exists(path)) return true;
    usleep(20000);
  }
  return false;
}

const std::string kWindow = event({"window", "自动生成静力触探柱状图数据(&I)"});

// Without XTPZ the box appears and the program exits with status 0 before any window event.
TEST(MenuWindowStart, MissingSettingsShowsGenericMessageAndEndsBeforeTheWindow) {
  TempDir dir;
  layProgramFolder(dir, /*withSettings=*/false);
  auto run = runProgram(CONETRAK_EXE, dir.path(), "button OK\n");
  EXPECT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(run.transcript,
            (std::vector<std::string>{
                event({"message", "Conetrak", "none", "OK", "错误类型为 53 错误语句 0", "OK"}),
                event({"exit", "0"})}));
}

TEST(MenuWindowStart, MissingEnvironmentFileGivesNoticeAndTheMenuWorks) {
  TempDir dir;
  layProgramFolder(dir, true, /*withEnvironment=*/false);
  // The first "button OK" closes the notice that comes before the window; Command12 then ends the
  // run.
  auto run = runProgram(CONETRAK_EXE, dir.path(), "button OK\npress Command12\n");
  EXPECT_EQ(run.status, 0) << run.stderrText;
  ASSERT_GE(run.transcript.size(), 3u);
  EXPECT_EQ(run.transcript[0],
            event({"message", "错误", "information", "OK",
                   "没有HJSZ环境设置文件,运行软件包中环境设置,指明WINWORD.EXE所在路径!", "OK"}));
  EXPECT_EQ(run.transcript[1], kWindow);
  EXPECT_EQ(run.transcript.back(), event({"exit", "0"}));
}

// Only whether the environment file is there matters: what it holds is
// never read, so not even a NUL or a quote never closed stops the start.
TEST(MenuWindowStart, AnEnvironmentFileOfAnyContentLetsTheMenuWork) {
  TempDir dir;
  layProgramFolder(dir);
  // Holds a quote that never closes, a NUL and a CRLF, and still the run shows only the window and
  // the exit.
  testsupport::writeBytes(dir.file("HJSZ.TXT"), std::string("\"1,") + '\0' + "\r\n");
  auto run = runProgram(CONETRAK_EXE, dir.path(), "press Command12\n");
  EXPECT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(run.transcript, (std::vector<std::string>{kWindow, event({"exit", "0"})}));
}

TEST(MenuWindowNumberPrompt, AnswerIsUpperCasedIntoTheHandoffAndTheChartProgramStarts) {
  TempDir dir;
  layProgramFolder(dir);
  laySibling(dir, "Tarnix");
  // The answer zk12 is written upper-cased as ZK12 into SJGX's fourth field, replacing ZK1, and
  // Tarnix is launched in a normal window.
  auto run = runProgram(CONETRAK_EXE, dir.path(), "press Command3\nanswer zk12\n");
  EXPECT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(run.transcript,
            (std::vector<std::string>{kWindow, event({"input", "输入孔号", "请输入孔号", "ZK1", "zk12"}),
                                      event({"launch", "Tarnix", "normal"}), event({"exit", "0"})}));
  EXPECT_EQ(readBytes(dir.file("SJGX")), " 1 ,data/,XM1,ZK12,0\r\n");
  EXPECT_TRUE(waitForFile(dir.file("started-Tarnix")));
}

TEST(MenuWindowNumberPrompt, CancelEmptyOrUnusableAnswersLeaveTheHandoffUntouched) {
  struct Case {
    const char* script;
    std::vector<std::string> boxes;  // transcript lines after the window
  };
  // Command8 and Command3 both show the same number prompt here. A cancel, an empty answer, or
  // giving up after refusals all leave SJGX alone.
  const Case cases[] = {
      {"press Command8\ncancel\n", {event({"input", "输入孔号", "请输入孔号", "ZK1", "<cancel>"})}},
      {"press Command3\nanswer \n", {event({"input", "输入孔号", "请输入孔号", "ZK1", ""})}},
      // A refused number is asked for again; giving up there leaves all as it was.
      {"press Command8\nanswer ../x\nbutton OK\ncancel\n",
       {event({"input", "输入孔号", "请输入孔号", "ZK1", "../x"}),
        event({"message", "Conetrak", "none", "OK",
               "孔号“../X”中含有不能用于文件名的字符（/ \\ , \" * ? < > | : 等），请重新输入！", "OK"}),
        event({"input", "输入孔号", "请输入孔号", "ZK1", "<cancel>"})}},
      {"press Command3\nanswer K1,K2\nbutton OK\nanswer a/b\nbutton OK\nanswer \n",
       {event({"input", "输入孔号", "请输入孔号", "ZK1", "K1,K2"}),
        event({"message", "Conetrak", "none", "OK",
               "孔号“K1,K2”中含有不能用于文件名的字符（/ \\ , \" * ? < > | : 等），请重新输入！", "OK"}),
        event({"input", "输入孔号", "请输入孔号", "ZK1", "a/b"}),
        event({"message", "Conetrak", "none", "OK",
               "孔号“A/B”中含有不能用于文件名的字符（/ \\ , \" * ? < > | : 等），请重新输入！", "OK"}),
        event({"input", "输入孔号", "请输入孔号", "ZK1", ""})}},
  };
  // Each case gets a fresh folder with Tarnix present, so a missing marker shows that no launch
  // happened.
  for (const Case& c : cases) {
    TempDir dir;
    layProgramFolder(dir);
    laySibling(dir, "Tarnix");
    auto run = runProgram(CONETRAK_EXE, dir.path(), c.script);
    std::vector<std::string> expected{kWindow};
    expected.insert(expected.end(), c.boxes.begin(), c.boxes.end());
    expected.push_back(event({"exit", "0"}));
    EXPECT_EQ(run.transcript, expected) << c.script;
    EXPECT_EQ(readBytes(dir.file("SJGX")), kHandoff) << c.script;
    EXPECT_FALSE(std::filesystem::exists(dir.file("started-Tarnix"))) << c.script;
  }
}

TEST(MenuWindowNumberPrompt, RefusedNumberIsAskedAgainAndTheNextGoodOneIsTaken) {
  TempDir dir;
  layProgramFolder(dir);
  laySibling(dir, "Tarnix");
  // The refusal box shows the answer upper-cased (ZK:1); the next prompt still offers ZK1, and zk5
  // is then written as ZK5.
  auto run = runProgram(CONETRAK_EXE, dir.path(), "press Command3\nanswer zk:1\nbutton OK\nanswer zk5\n");
  EXPECT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(run.transcript,
            (std::vector<std::string>{
                kWindow, event({"input", "输入孔号", "请输入孔号", "ZK1", "zk:1"}),
                event({"message", "Conetrak", "none", "OK",
                       "孔号“ZK:1”中含有不能用于文件名的字符（/ \\ , \" * ? < > | : 等），请重新输入！", "OK"}),
                event({"input", "输入孔号", "请输入孔号", "ZK1", "zk5"}),
                event({"launch", "Tarnix", "normal"}), event({"exit", "0"})}));
  EXPECT_EQ(readBytes(dir.file("SJGX")), " 1 ,data/,XM1,ZK5,0\r\n");
}

TEST(MenuWindowNumberPrompt, MissingHandoffFileGivesOneMessageAndTheMenuStays) {
  TempDir dir;
  layProgramFolder(dir);
  std::filesystem::remove(dir.file("SJGX"));
  // Without SJGX, Command3 shows one box and no prompt; the menu stays open, and Command12 still
  // ends the run.
  auto run = runProgram(CONETRAK_EXE, dir.path(), "press Command3\nbutton OK\npress Command12\n");
  EXPECT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(run.transcript,
            (std::vector<std::string>{
                kWindow, event({"message", "Conetrak", "none", "OK", "没有SJGX数据交换文件!", "OK"}),
                event({"exit", "0"})}));
}

TEST(MenuWindowSiblings, TablePrograms_StartMaximisedWithoutTouchingTheHandoff) {
  TempDir dir;
  layProgramFolder(dir);
  laySibling(dir, "Plendu");
  // Command14 starts Plendu maximized; Command13 finds no program to start, so its box follows and
  // OK closes it.
  auto run = runProgram(CONETRAK_EXE, dir.path(), "press Command14\npress Command13\nbutton OK\n");
  EXPECT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(run.transcript,
            (std::vector<std::string>{
                kWindow, event({"launch", "Plendu", "maximized"}),
                event({"message", "Conetrak", "none", "OK",
                       "无法启动Plendo程序，请检查它是否在勘察软件文件夹中！", "OK"}),
                event({"exit", "0"})}));
  EXPECT_EQ(readBytes(dir.file("SJGX")), kHandoff);
  EXPECT_TRUE(waitForFile(dir.file("started-Plendu")));
}

TEST(MenuWindowScript, UnexpectedBoxIsAScriptErrorWithStatus3) {
  TempDir dir;
  layProgramFolder(dir);
  // Command3 opens a prompt but the script offers a button, so the second transcript line is a
  // script error and the exit status is 3.
  auto run = runProgram(CONETRAK_EXE, dir.path(), "press Command3\nbutton OK\n");
  EXPECT_EQ(run.status, 3);
  ASSERT_GE(run.transcript.size(), 3u);
  EXPECT_EQ(run.transcript[1].rfind("script-error\t", 0), 0u) << run.transcript[1];
  EXPECT_EQ(run.transcript.back(), event({"exit", "3"}));
}

TEST(MenuWindowScript, ExitButtonEndsAtOnce) {
  TempDir dir;
  layProgramFolder(dir);
  // Command12 ends the program at once: the later press of Command3 is never played, and no script
  // error is logged.
  auto run = runProgram(CONETRAK_EXE, dir.path(), "press Command12\npress Command3\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.transcript, (std::vector<std::string>{kWindow, event({"exit", "0"})}));
}

}  // namespace
