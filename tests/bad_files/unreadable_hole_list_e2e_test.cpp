// A hole list DK that is there but cannot be read, through the real program
// on the prepared sample. The stratum order lists layer 5, which no column
// data hold, so the names of its layer files DQT5 and SQT5 are those of
// hole T5's raw sounding files: only DK tells them apart. Taken as no hole
// list, a damaged DK would let T5's readings be read as layer 5 (asked for a
// soil code, written to DQTJJG, loaded by the paged editor). The single-
// bridge run, both paged editors and the double-bridge run's rewrite of
// SQTJJG each fail where they read DK instead: a damaged DK is named in
// place of the procedure's box for any other failure, a DK this user may
// not read gets that box. Nothing is written, and the paged editor can
// only be left.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::event;
using Events = std::vector<std::string>;

enum class Laid { Nul, OpenQuote, Unreadable };

struct Case {
  std::string name;
  Laid laid;
  const char* script;
  // The events between the menu window and the exit, the box in the place
  // of the failure among them.
  Events events;
  int status;  // 3: the save button of the paged editor was refused
};

const char* const kDamagedByNul = "文件data/DK.XM1第1行含有空字符，文件可能已损坏，请核对！";
const char* const kDamagedByQuote = "文件data/DK.XM1第1行的双引号没有配对，请改正！";

std::string message(const std::string& text, const std::string& title = "Conetrak",
                    const std::string& icon = "none") {
  return event({"message", title, icon, "OK", text, "OK"});
}

// The layer asked for by a paged editor's button, and its window.
Events editorEvents(const char* window, const std::string& box) {
  return {event({"input", "输入层号", "请输入层号", "ZK1", "5"}), box, event({"window", window})};
}

// After the refusal the paged editor offers nothing but leaving: the save
// button (ML(6)) is pressed and refused by the script.
const char* const kSingleEditor = "press Command5\nanswer 5\nbutton OK\npress ML(6)\n";
const char* const kDoubleEditor = "press Command10\nanswer 5\nbutton OK\npress ML(6)\n";
const char* const kSingleRun = "press Command6\nbutton OK\n";
const char* const kDoubleRun = "press Command11\nbutton OK\n";

std::vector<Case> cases() {
  std::vector<Case> all;
  const struct {
    const char* name;
    Laid laid;
    const char* text;
  } damages[] = {{"Nul", Laid::Nul, kDamagedByNul}, {"OpenQuote", Laid::OpenQuote, kDamagedByQuote}};
  for (const auto& d : damages) {
    const std::string box = message(d.text);
    const std::string name = d.name;
    all.push_back({"SingleBridgeRun" + name, d.laid, kSingleRun, {box}, 0});
    all.push_back({"SingleBridgeEditor" + name, d.laid, kSingleEditor,
                   editorEvents("舍弃单桥静探分层统计数据", box), 3});
    all.push_back({"DoubleBridgeEditor" + name, d.laid, kDoubleEditor,
                   editorEvents("舍弃双桥静探分层统计数据", box), 3});
    all.push_back({"DoubleBridgeRun" + name, d.laid, kDoubleRun, {box}, 0});
  }
  // Each procedure's own box for any other failure.
  all.push_back({"SingleBridgeRunUnreadable", Laid::Unreadable, kSingleRun,
                 {message("错误类型 70错误语句 65")}, 0});
  const std::string editorBox = message("错误类型为 70   错误语句为 0", "错误", "question");
  all.push_back({"SingleBridgeEditorUnreadable", Laid::Unreadable, kSingleEditor,
                 editorEvents("舍弃单桥静探分层统计数据", editorBox), 3});
  all.push_back({"DoubleBridgeRunUnreadable", Laid::Unreadable, kDoubleRun,
                 {message("错误 70：写保护或没有权限（data/DK.XM1）")}, 0});
  return all;
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class HoleListThatCannotBeRead : public ::testing::TestWithParam<Case> {};

TEST_P(HoleListThatCannotBeRead, IsNeverTakenAsNoHoleList) {
  const Case& c = GetParam();
  testsupport::TempDir dir;
  const std::string program = dir.path() + "program";
  testsupport::laySampleProject(program);
  const std::string data = program + "/data/";
  std::string strata = testsupport::readBytes(data + "DCSH.XM1");
  strata.insert(strata.find("END"), "5,,,,,,\r\n");
  testsupport::writeBytes(data + "DCSH.XM1", strata);
  ASSERT_EQ(testsupport::runProgram(CONETRAK_EXE, program,
                                    testsupport::sampleScript("Conetrak", "1-prepare", program))
                .status,
            0);

  std::string holes = testsupport::readBytes(data + "DK.XM1");
  ASSERT_EQ(holes.rfind("ZK1,12.35,", 0), 0u);
  switch (c.laid) {
    case Laid::Nul:
      holes.replace(0, 9, std::string("ZK1,12\0.35", 10));
      break;
    case Laid::OpenQuote:
      holes.insert(4, "\"");
      break;
    case Laid::Unreadable:
      break;
  }
  testsupport::writeBytes(data + "DK.XM1", holes);
  if (c.laid == Laid::Unreadable) {
    ASSERT_EQ(::chmod((data + "DK.XM1").c_str(), 0), 0);
  }
  const std::map<std::string, std::string> before = testsupport::dataFiles(program + "/");

  // The superuser may read any file: a file without its read bits stops an
  // ordinary user only.
  const testsupport::ProgramRun r = c.laid == Laid::Unreadable
                                        ? testsupport::runProgramAsOrdinaryUser(CONETRAK_EXE, program, c.script)
                                        : testsupport::runProgram(CONETRAK_EXE, program, c.script);

  EXPECT_EQ(r.status, c.status) << r.stderrText;
  Events events = r.transcript;
  if (c.status == 3) {
    // Only leaving remains: the save button is refused before the exit.
    ASSERT_GE(events.size(), 2u);
    const std::string& refused = events[events.size() - 2];
    EXPECT_EQ(refused.rfind("script-error\tan enabled control", 0), 0u) << refused;
    events.erase(events.end() - 2);
  }
  Events expected{event({"window", "自动生成静力触探柱状图数据(&I)"})};
  expected.insert(expected.end(), c.events.begin(), c.events.end());
  expected.push_back(event({"exit", std::to_string(c.status)}));
  EXPECT_EQ(events, expected);
  EXPECT_EQ(testsupport::dataFiles(program + "/"), before);
}

INSTANTIATE_TEST_SUITE_P(Conetrak, HoleListThatCannotBeRead, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
