// A data disk that is full or write-protected, for real: the builders show
// the data directory's disk messages, and a write-protected disk asks again
// until the user gives up. Nothing is left half-written.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/handoff.h"
#include "conetrak/double/results_recompute.h"
#include "conetrak/prepare/column_data_builder.h"
#include "conetrak/prepare/layered_data_builders.h"
#include "tests/support/project_fixture.h"
#include "tests/support/small_disk.h"

namespace {

using testsupport::messageEvent;
using testsupport::ProjectFixture;
using testsupport::runScripted;
using testsupport::SmallDisk;
using testsupport::zoneEvent;

// One hole with both soundings and its column data, two layers.
void layProject(const ProjectFixture& p) {
  p.write("DK.XM1", "K1,10,2.0,,1,,,,,,1\nEND,,,,,,,,,,\n");
  p.write("DCSH.XM1", "1,1,,,,,\n2,2,,,,,\nEND,,,,,,\n");
  p.write("DCSJ.XM1", "K1,1,1.0,1\n,2,2.0,2\nEND,,,\n");
  p.write("DQK1.XM1", ".01\n100,100,100,100,100,100,100,100,100,100\n200,200,200,200,200,200,200,200,200,200\n");
  p.write("SQK1.XM1", ".01,.001\n100,5,100,5,100,5,100,5,100,5,100,5,100,5,100,5,100,5,100,5\n");
  p.write("YDQK1.XM1", "1, 1,1000.0,1\n2, 2,2000.0,2\n");
  p.write("YSQK1.XM1", "1, 1,1000.00,5.0,1\n2, 2,2000.00,6.0,2\n");
}

struct Step {
  const char* name;
  std::function<bool(ui::Dialogs&)> run;
  std::string zone;  // the zone answer the step asks for first, if any
};

const Step kSteps[] = {
    {"Command1", [](ui::Dialogs& d) { return conetrak::ColumnDataBuilder(d); }, ""},
    {"Command4", [](ui::Dialogs& d) { return conetrak::SingleLayerDataBuilder(d); }, "0"},
    {"Command9", [](ui::Dialogs& d) { return conetrak::DoubleLayerDataBuilder(d); }, "0"},
};

TEST(DiskFailures, AFullDataDiskStopsEachBuilderWithItsMessage) {
  struct Expected {
    const char* suffix;
    bool endsProgram;
  };
  const Expected expected[] = {
      {"满了！", false},                  // column data
      {"满了！ 数据没有存盘)！", false},  // single-bridge layered data
      {"满了！ 数据没有存盘！", true},    // double-bridge layered data ends the program
  };
  for (size_t i = 0; i < std::size(kSteps); ++i) {
    ProjectFixture p;
    layProject(p);
    SmallDisk disk(p.data(), 64 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << "no small disk can be mounted here (needs root)";
    disk.fill("filler");
    const auto before = p.snapshot();
    std::string script = kSteps[i].zone.empty() ? "" : "answer " + kSteps[i].zone + "\n";
    const auto run = runScripted(script + "button OK\n", kSteps[i].run);
    std::vector<std::string> events;
    if (!kSteps[i].zone.empty()) events.push_back(zoneEvent(kSteps[i].zone));
    events.push_back(messageEvent("数据盘" + p.data() + expected[i].suffix));
    EXPECT_EQ(run.events, events) << kSteps[i].name;
    EXPECT_EQ(run.endedProgram, expected[i].endsProgram) << kSteps[i].name;
    if (!expected[i].endsProgram) {
      EXPECT_FALSE(run.result) << kSteps[i].name;
    }
    // Every file there is whole: the old ones as they were, no new part-file.
    for (const auto& [name, bytes] : p.snapshot()) {
      if (before.count(name)) continue;
      ADD_FAILURE() << kSteps[i].name << " left a new file " << name << " of " << bytes.size() << " bytes";
    }
  }
}

TEST(DiskFailures, AWriteProtectedDataDiskAsksAgainUntilCancelled) {
  ProjectFixture p;
  layProject(p);
  SmallDisk disk(p.data(), 1024 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << "no small disk can be mounted here (needs root)";
  disk.makeReadOnly();
  const auto before = p.snapshot();
  const std::string text = "数据盘" + p.data() + "写保护！ 去掉保护后继续！";
  const auto run = runScripted("button OK\nbutton Cancel\n", kSteps[0].run);
  EXPECT_FALSE(run.result);
  EXPECT_EQ(run.events, (std::vector<std::string>{messageEvent(text, "OKCancel", "OK"),
                                                  messageEvent(text, "OKCancel", "Cancel")}));
  EXPECT_EQ(p.snapshot(), before);
}

// The disk fills up after the first new layer file: the older layer files
// stay as they were (the run used to delete them first), and no part-file
// is left.
TEST(DiskFailures, ADiskThatFillsPartWayLosesNoLayerFile) {
  struct Case {
    const char* name;
    std::function<bool(ui::Dialogs&)> run;
    const char* suffix;
    bool endsProgram;
  };
  const Case cases[] = {
      {"Command4", kSteps[1].run, "满了！ 数据没有存盘)！", false},
      {"Command9", kSteps[2].run, "满了！ 数据没有存盘！", true},
  };
  for (const Case& c : cases) {
    ProjectFixture p;
    // Three layers now; the older set has layer 1 and results only.
    p.write("DK.XM1", "K1,10,4.0,,1,,,,,,1\nEND,,,,,,,,,,\n");
    p.write("DCSH.XM1", "1,1,,,,,\n2,2,,,,,\n3,3,,,,,\nEND,,,,,,\n");
    p.write("YDQK1.XM1", "1, 1,1000.0,1\n2, 2,2000.0,2\n3, 3,3000.0,3\n");
    p.write("YSQK1.XM1", "1, 1,1000.00,5.0,1\n2, 2,2000.00,6.0,2\n3, 3,3000.00,7.0,3\n");
    p.write("DQT1.XM1", "K1,1.00, 900 \nEND,END,END\n");
    p.write("SQT1.XM1", "K1,1.00, 900 , 4 \nEND,END,END,END\n");
    p.write("SQTJJG.XM1", "\"1\",900,900,1,900,0,900,900\n\"1\",4,4,1,4,0,4,4\n"
                          "END,END,END,END,END,END,END,END,END,END,END,END,END,END,END,END\n");
    SmallDisk disk(p.data(), 64 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << "no small disk can be mounted here (needs root)";
    // Room for one small file more.
    disk.fill("filler", 4096);
    const auto before = p.snapshot();
    const auto run = runScripted("answer 0\nbutton OK\n", c.run);
    EXPECT_EQ(run.events, (std::vector<std::string>{zoneEvent("0"), messageEvent("数据盘" + p.data() + c.suffix)}))
        << c.name;
    EXPECT_EQ(run.endedProgram, c.endsProgram) << c.name;
    EXPECT_EQ(p.snapshot(), before) << c.name;
  }
}

// Command11 on a write-protected data disk: the box names the failure and
// the file (it used to hold the number 70 alone).
TEST(DiskFailures, TheDoubleBridgeRecomputeNamesWhatFailed) {
  ProjectFixture p;
  layProject(p);
  p.write("SQT1.XM1", "K1,1.00, 1000 , 5 \nEND,END,END,END\n");
  SmallDisk disk(p.data(), 1024 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << "no small disk can be mounted here (needs root)";
  disk.makeReadOnly();
  const auto before = p.snapshot();
  const auto run = runScripted("button OK\n", [](ui::Dialogs& d) {
    const auto handoff = common::readHandoffOrTell(d);
    return handoff && conetrak::recomputeDoubleBridgeResults(d, *handoff);
  });
  EXPECT_FALSE(run.result);
  EXPECT_EQ(run.events,
            std::vector<std::string>{messageEvent("错误 70：写保护或没有权限（" + p.data() + "SQTJJG.XM1）")});
  EXPECT_EQ(p.snapshot(), before);
}

}  // namespace
