// The start-up run's reading steps: the hand-off record, item 30 of XTPZ,
// the region from item 7 of GCMC and the rod-length table, and where it
// stops (the window then shows with the state reached so far).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "blowstat/start_up.h"
#include "tests/support/project_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using blowstat::StartUpStop;
using testsupport::ProjectFixture;

// Each test starts with a fresh ProjectFixture and an XTPZ whose item 30 is "1". Tests then remove
// or rewrite single files to see which step readStartUp stops at and what it has already filled
// in.
class StartUp : public ::testing::Test {
 protected:
  // Item 30 is "1" by default, which ReadsTheHandoffSettingsRegionAndTable expects to find in
  // holeNameCase.
  void SetUp() override { settings("1"); }
  // XTPZ of 36 items with item 30 as given.
  void settings(const std::string& item30) {
    std::string text;
    // Every tenth item ends a line and the rest end with a comma, so item 30 is the last item on
    // the third line. Item 36 ends with a comma and has no line feed after it.
    for (int i = 1; i <= 36; ++i) text += (i == 30 ? item30 : "0") + std::string(i % 10 ? "," : "\n");
    testsupport::writeGbkFile(project.programFolder() + "XTPZ", text);
  }
  // Writes a one-line GCMC.XM1 and returns the region code from a full run. A stop is reported as
  // a failure here, not hidden as an empty code.
  std::string regionFor(const std::string& gcmcLine) {
    project.write("GCMC.XM1", gcmcLine + "\n");
    blowstat::SptStatState state;
    EXPECT_EQ(blowstat::readStartUp(state), std::nullopt);
    return state.regionCode;
  }

  ProjectFixture project;
};

TEST_F(StartUp, ReadsTheHandoffSettingsRegionAndTable) {
  project.write("GCMC.XM1", "工程,2,3,4,5,6,福建\n");
  blowstat::SptStatState state;
  EXPECT_EQ(blowstat::readStartUp(state), std::nullopt);
  EXPECT_EQ(state.handoff.item1, common::ItemValue::number(1));
  EXPECT_EQ(state.handoff.dataDir, project.data());
  EXPECT_EQ(state.handoff.projectExt, "XM1");
  EXPECT_EQ(state.handoff.selectedNumber, "K1");
  EXPECT_EQ(state.handoff.item5, "0");
  EXPECT_EQ(state.holeNameCase, "1");
  EXPECT_EQ(state.regionCode, "12");
  // The rod-length table has 12 entries of rod length and coefficient; only the first length and
  // the last coefficient are checked.
  ASSERT_EQ(state.rodCorrectionTable.size(), 12u);
  EXPECT_EQ(state.rodCorrectionTable[0].rodLength, 3);
  EXPECT_EQ(state.rodCorrectionTable[11].coefficient, 0.5);
}

TEST_F(StartUp, RegionFromItemSeven) {
  EXPECT_EQ(regionFor("工程,2,3,4,5,6,广东"), "11");
  EXPECT_EQ(regionFor("工程,2,3,4,5,6,美国"), "10");
  // The reader drops the blanks around an item.
  EXPECT_EQ(regionFor("工程,2,3,4,5,6,  福建  "), "12");
  EXPECT_EQ(regionFor("工程,2,3,4,5,6,福建省"), "");
  EXPECT_EQ(regionFor("工程,2,3,4,5,6,江苏"), "");
  // An empty item 7 and a line too short to have one both give "1", the general code.
  EXPECT_EQ(regionFor("工程,2,3,4,5,6,"), "1");
  EXPECT_EQ(regionFor("工程,2,3"), "1");
}

// The fixture writes no GCMC.XM1 here, yet there is no stop: the region is read as if item 7 were
// empty, and the table is still read.
TEST_F(StartUp, AMissingProjectFileCountsAsAnEmptyRegion) {
  blowstat::SptStatState state;
  EXPECT_EQ(blowstat::readStartUp(state), std::nullopt);
  EXPECT_EQ(state.regionCode, "1");
  EXPECT_EQ(state.rodCorrectionTable.size(), 12u);
}

// The hand-off is read before the settings, so projectExt is already set. The hole-name case,
// region and table are never reached.
TEST_F(StartUp, StopsWithoutTheSettingsFile) {
  std::filesystem::remove(project.programFolder() + "XTPZ");
  project.write("GCMC.XM1", "工程,2,3,4,5,6,福建\n");
  blowstat::SptStatState state;
  EXPECT_EQ(blowstat::readStartUp(state), StartUpStop::Settings);
  EXPECT_EQ(state.handoff.projectExt, "XM1");
  EXPECT_EQ(state.holeNameCase, "");
  EXPECT_EQ(state.regionCode, "");
  EXPECT_TRUE(state.rodCorrectionTable.empty());
}

// With only five items there is no item 30. This leaves holeNameCase empty but is not a stop.
TEST_F(StartUp, AShortSettingsFileLeavesTheHoleNameCaseEmpty) {
  testsupport::writeGbkFile(project.programFolder() + "XTPZ", "1,1,1,1,1\n");
  blowstat::SptStatState state;
  EXPECT_EQ(blowstat::readStartUp(state), std::nullopt);
  EXPECT_EQ(state.holeNameCase, "");
}

// The hand-off record is read first, so without it nothing else is filled in.
TEST_F(StartUp, StopsWithoutTheHandoffFile) {
  std::filesystem::remove(project.programFolder() + "SJGX");
  blowstat::SptStatState state;
  EXPECT_EQ(blowstat::readStartUp(state), StartUpStop::Handoff);
  EXPECT_EQ(state.handoff.dataDir, "");
  EXPECT_TRUE(state.rodCorrectionTable.empty());
}

// A record of two items fills the data folder and leaves the extension and the selected number
// empty, without a stop.
TEST_F(StartUp, AShortHandoffRecordLeavesTheRestEmpty) {
  testsupport::writeGbkFile(project.programFolder() + "SJGX", "1," + project.data() + "\n");
  blowstat::SptStatState state;
  EXPECT_EQ(blowstat::readStartUp(state), std::nullopt);
  EXPECT_EQ(state.handoff.dataDir, project.data());
  EXPECT_EQ(state.handoff.projectExt, "");
  EXPECT_EQ(state.handoff.selectedNumber, "");
}

// An extension whose ".." parts lead out of the data folder makes the whole hand-off a stop, and
// the data folder read before it is cleared too.
TEST_F(StartUp, AnExtensionThatLeavesTheDataDirectoryIsNoHandoff) {
  testsupport::writeGbkFile(project.programFolder() + "SJGX", "1," + project.data() + ",XM1/../../x,K1,0\n");
  blowstat::SptStatState state;
  EXPECT_EQ(blowstat::readStartUp(state), StartUpStop::Handoff);
  EXPECT_EQ(state.handoff.dataDir, "");
  EXPECT_EQ(state.handoff.projectExt, "");
}

// A data folder that does not exist makes GCMC unreadable. This stops the run before the region
// and the rod-length table.
TEST_F(StartUp, AnUnreadableProjectFileStopsBeforeTheRegion) {
  testsupport::writeGbkFile(project.programFolder() + "SJGX", "1," + project.data() + "nowhere/,XM1,K1,0\n");
  blowstat::SptStatState state;
  EXPECT_EQ(blowstat::readStartUp(state), StartUpStop::Project);
  EXPECT_EQ(state.regionCode, "");
  EXPECT_TRUE(state.rodCorrectionTable.empty());
}

}  // namespace
