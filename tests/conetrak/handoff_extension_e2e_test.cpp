// A hand-off whose project extension is no file-name key, through the real
// Conetrak on the sample: "E/../../../OUTSIDE", with a folder
// data/JTYHPB.E, would name the liquefaction parameters "OUTSIDE" one
// folder above the program folder. Every reader of the hand-off refuses it
// as one it cannot read: each menu command shows its hand-off message and
// the menu stays; the liquefaction dialog ends the program. Nothing is
// written, in the folders or beside them.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/project_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::event;
using testsupport::messageEvent;
using testsupport::readBytes;
using Lines = std::vector<std::string>;

const std::string kMenu = event({"window", "自动生成静力触探柱状图数据(&I)"});
const std::string kExit = event({"exit", "0"});
const std::string kHandoff = " 1 ,data/,E/../../../OUTSIDE,ZK1,0\r\n";
const std::string kRefused = messageEvent("SJGX数据交换文件读写失败：文件名无效");

// Every file under `folder` (its subfolders too) with its bytes, but for
// the run's own script and transcript (in "program.run").
std::map<std::string, std::string> filesUnder(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (auto e = fs::recursive_directory_iterator(folder); e != fs::recursive_directory_iterator(); ++e) {
    if (e->path().filename() == "program.run") {
      e.disable_recursion_pending();
      continue;
    }
    files[e->path().string()] = e->is_regular_file() ? readBytes(e->path().string()) : "(folder)";
  }
  return files;
}

TEST(HandoffExtension, ThatLeavesTheDataFolderIsRefusedByEveryReaderAndNothingIsWritten) {
  struct Case {
    const char* what;
    const char* script;
    Lines boxes;  // between the menu and the end
  };
  const Case cases[] = {
      {"column data", "press Command1\nbutton OK\n", {kRefused}},
      {"single-bridge layer data", "press Command4\nbutton OK\n", {kRefused}},
      {"double-bridge layer data", "press Command9\nbutton OK\n", {kRefused}},
      {"single-bridge statistics", "press Command6\nbutton OK\n", {kRefused}},
      {"double-bridge statistics", "press Command11\nbutton OK\n", {kRefused}},
      {"single-bridge column editor", "press Command2\nbutton OK\n", {kRefused}},
      {"single-bridge layer editor", "press Command5\nbutton OK\n", {kRefused}},
      {"double-bridge column editor", "press Command7\nbutton OK\n", {kRefused}},
      {"double-bridge layer editor", "press Command10\nbutton OK\n", {kRefused}},
      {"single-bridge sounding program", "press Command3\nbutton OK\n", {kRefused}},
      {"double-bridge sounding program", "press Command8\nbutton OK\n", {kRefused}},
      // The dialog's opening reads the hand-off at statement 0; its failure
      // ends the program before the dialog opens (and before its confirm,
      // which wrote the parameters).
      {"liquefaction dialog", "press Command15\nbutton OK\n", {messageEvent("错误类型为 52 错误语句 0")}},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    const std::string program = dir.path() + "program";
    testsupport::laySampleProject(program);
    testsupport::writeBytes(program + "/SJGX", kHandoff);
    fs::create_directory(program + "/data/JTYHPB.E");
    const std::map<std::string, std::string> before = filesUnder(dir.path());

    const testsupport::ProgramRun r = testsupport::runProgram(CONETRAK_EXE, program, c.script);
    EXPECT_EQ(r.status, 0) << c.what << r.stderrText;
    Lines expected{kMenu};
    expected.insert(expected.end(), c.boxes.begin(), c.boxes.end());
    expected.push_back(kExit);
    EXPECT_EQ(r.transcript, expected) << c.what;
    EXPECT_EQ(filesUnder(dir.path()), before) << c.what;
  }
}

}  // namespace
