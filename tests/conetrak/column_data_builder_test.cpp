// The column-data builder (Command1) on small projects in a temporary
// folder: the files it writes byte for byte, and the boxes of its failure
// cases.

#include "conetrak/prepare/column_data_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "conetrak/prepare/raw_sounding.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/project_fixture.h"

namespace {

using testsupport::gbkLines;
using testsupport::messageEvent;
using testsupport::ProjectFixture;
using testsupport::runScripted;

const char* const kGenericTitle = "自动生成静力触探柱状图数据";

// Two holes: K1 with a single-bridge sounding (a zero reading, a bottom left
// to the hole depth, rock or soil codes taken from DCSH), K2 with a
// double-bridge sounding (a pair with qc 0 left out whole).
void layWorkedExample(const ProjectFixture& p) {
  p.write("DK.XM1",
          "K1,10.0,1.0,0,2.5,0,0,0,0,0,1\n"
          "K2,10.0,0.6,0,2.0,0,0,0,0,0,1\n"
          "END,0,0,0,0,0,0,0,0,0,0\n");
  p.write("DCSH.XM1", "1,3,0,0,0,0,0\n2,粉土,0,0,0,0,0\nEND,0,0,0,0,0,0\n");
  // The empty hole item belongs to K1, the record before it.
  p.write("DCSJ.XM1", "K1,1,0.5,0\n,2,,\nK2,1,0.3,4\nK2,2,0.6,5\nEND,0,0,0\n");
  p.write("DQK1.XM1", "0.5\n1\n2\n0\n4\n5\n6\n7\n8\n9\n10\n");
  p.write("SQK2.XM1", "0.0125,0.00015\n100,200\n120,240\n0,300\n160,260\n200,400\n210,380\n");
}

bool build(ui::Dialogs& dialogs) { return conetrak::ColumnDataBuilder(dialogs); }

TEST(ColumnDataBuilder, WritesTheWorkedExampleOfBothKinds) {
  ProjectFixture p;
  layWorkedExample(p);
  const auto run = runScripted("", build);
  EXPECT_TRUE(run.result);
  EXPECT_TRUE(run.events.empty());
  EXPECT_EQ(p.bytes("YDQK1.XM1"), gbkLines({"1, .5,1500.0,3", "2, 1,4000.0,粉土"}));
  EXPECT_EQ(p.bytes("YSQK2.XM1"), gbkLines({"1, .3,1375.00,33.0,4", "2, .6,2375.00,52.0,5"}));
  EXPECT_EQ(p.bytes("YSQ_K2.XM1"), gbkLines({"1, .3,1375.00,33.0,4,,,,", "2, .6,2375.00,52.0,5,,,,"}));
  EXPECT_FALSE(p.exists("YSQK1.XM1"));
  EXPECT_FALSE(p.exists("YDQK2.XM1"));
}

// A hole listed twice is no refusal here: its second pass writes the same
// files again.
TEST(ColumnDataBuilder, AHoleListedTwiceWritesItsFilesAsOnce) {
  ProjectFixture p;
  layWorkedExample(p);
  p.write("DK.XM1",
          "K1,10.0,1.0,0,2.5,0,0,0,0,0,1\n"
          "K2,10.0,0.6,0,2.0,0,0,0,0,0,1\n"
          "K1,10.0,1.0,0,2.5,0,0,0,0,0,1\n"
          "END,0,0,0,0,0,0,0,0,0,0\n");
  const auto run = runScripted("", build);
  EXPECT_TRUE(run.result);
  EXPECT_TRUE(run.events.empty());
  EXPECT_EQ(p.bytes("YDQK1.XM1"), gbkLines({"1, .5,1500.0,3", "2, 1,4000.0,粉土"}));
  EXPECT_EQ(p.bytes("YSQK2.XM1"), gbkLines({"1, .3,1375.00,33.0,4", "2, .6,2375.00,52.0,5"}));
}

// A hole's records need not stand together: a later run of them (and an
// empty hole item after it) adds to the hole's layers in file order.
TEST(ColumnDataBuilder, GathersAHolesRecordsFromEveryRunOfThem) {
  ProjectFixture p;
  layWorkedExample(p);
  p.write("DCSJ.XM1", "K1,1,0.5,0\nK2,1,0.3,4\nK1,2,,\nK2,2,0.6,5\nEND,0,0,0\n");
  const auto run = runScripted("", build);
  EXPECT_TRUE(run.result);
  EXPECT_EQ(p.bytes("YDQK1.XM1"), gbkLines({"1, .5,1500.0,3", "2, 1,4000.0,粉土"}));
  EXPECT_EQ(p.bytes("YSQK2.XM1"), gbkLines({"1, .3,1375.00,33.0,4", "2, .6,2375.00,52.0,5"}));
}

// Items of DCSJ of any length come through whole, as short ones do.
TEST(ColumnDataBuilder, TakesLongStratumItemsWhole) {
  ProjectFixture p;
  layWorkedExample(p);
  const std::string code(300, 'x');
  const std::string bottom = std::string(257, '0') + "0.5";
  p.write("DCSJ.XM1", "K1," + code + "," + bottom + ",4\n,2,,\nK2,1,0.3,4\nK2,2,0.6,5\nEND,0,0,0\n");
  const auto run = runScripted("", build);
  EXPECT_TRUE(run.result);
  EXPECT_EQ(p.bytes("YDQK1.XM1"), gbkLines({code + ", .5,1500.0,4", "2, 1,4000.0,粉土"}));
}

TEST(ColumnDataBuilder, AppliesTheDefaultsAndLeavesHolesWithoutDataAlone) {
  ProjectFixture p;
  // No END in DK, DCSH or DCSJ: their last records count. K3 is of kind
  // "16", which this builder takes like any other.
  p.write("DK.XM1",
          "K3,10.0,1.5,0,2.5,0,0,0,0,0,16\n"
          "K4,10.0,5.0,0,2.5,0,0,0,0,0,1\n"
          "K5,10.0,5.0,0,2.5,0,0,0,0,0,1\n"
          "K6,10.0,1.0,0,2.5,0,0,0,0,0,1\n");
  p.write("DCSH.XM1", "1,3,0,0,0,0,0\n2,粉土,0,0,0,0,0\n");
  p.write("DCSJ.XM1",
          "K3,1,0.8,粉土\n"   // a Chinese name: the code from DCSH
          "K3,9,1.2,0\n"      // stratum 9 is not in DCSH: "0" stays
          "K3,2,0,\n"         // bottom 0: the hole's depth
          "K4,1,5.0,3\n"
          "K6,2,1.0,\n");
  // Mean of 1000 and 1000.1 is 1000.05, written 1000.1; the zero readings
  // below count for nothing and the sounding ends above the third layer.
  p.write("DQK3.XM1", "0.01\n100,100.01,0,0,0,0,0,0\n0,0\n");
  p.write("SQK3.XM1", "0\n5,5\n");  // coefficient 0: no double-bridge sounding
  p.write("DQK4.XM1", "0\n100\n100\n");
  p.write("YDQK4.XM1", "old\n");
  p.write("DQK5.XM1", "0.01\n100\n");  // a sounding, but no strata
  p.write("SQK6.XM1", "0.01,0.001\n100,5\n200,6\nEND\n300,7\n");

  const auto run = runScripted("", build);
  EXPECT_TRUE(run.result);
  EXPECT_EQ(p.bytes("YDQK3.XM1"), gbkLines({"1, .8,1000.1,3", "9, 1.2,0.0,0", "2, 1.5,0.0,粉土"}));
  EXPECT_FALSE(p.exists("YSQK3.XM1"));
  EXPECT_EQ(p.bytes("YDQK4.XM1"), gbkLines({"old"}));
  EXPECT_FALSE(p.exists("YDQK5.XM1"));
  EXPECT_EQ(p.bytes("YSQK6.XM1"), gbkLines({"2, 1,1500.00,5.5,粉土"}));
}

TEST(ColumnDataBuilder, LayerBoundariesTakeEachReadingOnce) {
  // Layers 0-3 m and 3-5 m with readings every 0.1 m: the reading at 3.0 m
  // belongs to the layer above.
  std::vector<conetrak::Reading> readings;
  double depth = 0;
  for (int n = 1; n <= 50; ++n) {
    depth += 0.1;
    readings.push_back({depth, n <= 30 ? 100.0 : 200.0, 0});
  }
  EXPECT_EQ(conetrak::layerMean(readings, 0, 3, conetrak::kPsFloor).value, 100);
  EXPECT_EQ(conetrak::layerMean(readings, 3, 5, conetrak::kPsFloor).value, 200);
}

struct FailureCase {
  const char* name;
  const char* missing;     // the data file removed from the worked example
  const char* message;     // the box shown
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ColumnDataBuilderMissingFile : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ColumnDataBuilderMissingFile, ShowsItsMessageAndWritesNothing) {
  ProjectFixture p;
  layWorkedExample(p);
  std::filesystem::remove(p.data() + GetParam().missing);
  const auto before = p.snapshot();
  const auto run = runScripted("button OK\n", build);
  EXPECT_FALSE(run.result);
  EXPECT_EQ(run.events, std::vector<std::string>{messageEvent(GetParam().message)});
  EXPECT_EQ(p.snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnDataBuilderMissingFile,
    ::testing::Values(FailureCase{"DK", "DK.XM1", "没有单孔数据!"},
                      FailureCase{"DCSH", "DCSH.XM1", "没有场地地层顺序数据!"},
                      FailureCase{"DCSJ", "DCSJ.XM1", "没有场地内各孔地层数据"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColumnDataBuilder, NeedsNoStrataWhenNoHoleIsSounded) {
  ProjectFixture p;
  layWorkedExample(p);
  for (const char* f : {"DCSJ.XM1", "DQK1.XM1", "SQK2.XM1"}) std::filesystem::remove(p.data() + f);
  const auto run = runScripted("", build);
  EXPECT_TRUE(run.result);
  EXPECT_TRUE(run.events.empty());
}

TEST(ColumnDataBuilder, MissingHandoffChangesNothing) {
  ProjectFixture p;
  layWorkedExample(p);
  std::filesystem::remove(p.programFolder() + "SJGX");
  const auto before = p.snapshot();
  const auto run = runScripted("button OK\n", build);
  EXPECT_FALSE(run.result);
  EXPECT_EQ(run.events, std::vector<std::string>{messageEvent("没有SJGX数据交换文件!")});
  EXPECT_EQ(p.snapshot(), before);
}

TEST(ColumnDataBuilder, OtherFailuresShowTheGenericBoxWithOkAndCancel) {
  ProjectFixture p;
  layWorkedExample(p);
  // A folder where K1's column data would go cannot be replaced: K1 stops
  // the run at the single-bridge writer, so K2 gets nothing.
  std::filesystem::create_directory(p.data() + "YDQK1.XM1");
  const auto run = runScripted("button Cancel\n", build);
  EXPECT_FALSE(run.result);
  EXPECT_EQ(run.events, std::vector<std::string>{messageEvent("错误类型为 75错误语句在 90行", "OKCancel",
                                                              "Cancel", kGenericTitle)});
  EXPECT_FALSE(p.exists("YSQK2.XM1"));
}

TEST(ColumnDataBuilder, MissingDataFolderShowsTheGenericBox) {
  ProjectFixture p;
  std::filesystem::remove_all(p.data());
  const auto run = runScripted("button OK\n", build);
  EXPECT_FALSE(run.result);
  EXPECT_EQ(run.events, std::vector<std::string>{messageEvent("错误类型为 76错误语句在 10行", "OKCancel",
                                                              "OK", kGenericTitle)});
}

TEST(ColumnDataBuilder, WriteProtectedDataAsksAgainUntilCancelled) {
  ProjectFixture p;
  layWorkedExample(p);
  // The superuser writes regardless of the mode bits: the builder runs as
  // nobody, to whom the project then belongs.
  if (testsupport::runAsSuperuser()) testsupport::giveToNobody(p.programFolder());
  std::filesystem::permissions(p.data(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const std::string text = "数据盘" + p.data() + "写保护！ 去掉保护后继续！";
  testsupport::checkAsOrdinaryUser([&] {
    const auto run = runScripted("button OK\nbutton Cancel\n", build);
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.events, (std::vector<std::string>{messageEvent(text, "OKCancel", "OK"),
                                                    messageEvent(text, "OKCancel", "Cancel")}));
    EXPECT_FALSE(p.exists("YDQK1.XM1"));
  });
}

}  // namespace
