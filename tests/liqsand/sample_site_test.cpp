// The sample project's SPT data: "自动生成标贯液化数据" and "计算并存盘" on a
// fresh copy of the sample, in both groundwater modes with and without
// levelling. The sample's site parameters: layers 2, 3 and 4 judged (2 is
// a silty clay), maximum depth 15 m, site water 1.5 m, N0 6, intensity 7,
// sampler code 1 (0.15 m).
//
// What the sample shows: ZK1's test at 1.0 m lies above the water and its
// silty-clay point (clay 18.5) is excluded; ZK2's sample "RZK2-1" names ZK2;
// ZK5 (20 m deep) has its layer 4 cut at 15 m and its test at 16 m beyond;
// ZK1 is levelled by +0.5 m ("zk1" in FQPCSJ), ZK2 by -0.5 m; with each
// hole's own water (ZK5 at 2.4 m) ZK5's layer-2 test lies above it. The
// expected files were worked out apart from the program (python, rounding
// half away from zero on the 15-digit decimal form).

#include "liqsand/data/point_collection.h"
#include "liqsand/data/spt_liquefaction_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/paths.h"
#include "common/text_records.h"
#include "tests/support/program_run.h"
#include "tests/support/project_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using liqsand::LiquefactionState;

const std::vector<std::string> kSiteWaterPoints = {
    "ZK1,2,2.00,5.00,18.50,1.50,1.90,2.45,,,,,1.50~3.40,,",
    "ZK1,3,4.00,3.00,6.20,1.50,1.70,4.25,,,,,3.40~5.10,,",
    "ZK1,4,6.00,150.00,,1.50,1.80,6.00,,,,,5.10~6.90,,",
    "ZK1,4,7.50,14.00,,1.50,1.10,7.45,,,,,6.90~8.00,,",
    "ZK2,2,2.50,4.00,,1.50,1.80,2.70,,,,,1.80~3.60,,",
    "ZK2,3,4.50,5.00,8.00,1.50,1.70,4.45,,,,,3.60~5.30,,",
    "ZK2,4,6.50,50.00,,1.50,2.70,6.65,,,,,5.30~8.00,,",
    "ZK5,2,2.00,4.00,,1.50,1.50,2.25,,,,,1.50~3.00,,",
    "ZK5,3,5.00,10.00,,1.50,3.00,4.50,,,,,3.00~6.00,,",
    "ZK5,4,9.00,7.00,2.50,1.50,5.15,8.58,,,,,6.00~11.15,,",
    "ZK5,4,13.00,16.00,,1.50,3.85,13.08,,,,,11.15~15.00,,"};

const std::vector<std::string> kSiteWaterCalculated = {
    "ZK1,2,2.00",
    "5.00,18.50,1.50,1.90",
    "2.45,,不液化,",
    ",1.50~3.40,,",
    "ZK1,3,4.00",
    "3.00,6.20,1.50,1.70",
    "4.25,4.86,液\u3000化,6.51",
    "6.51,3.40~5.10,,",
    "ZK1,4,6.00",
    "150.00,,1.50,1.80",
    "6.00,8.19,不液化,",
    "6.51,5.10~6.90,,",
    "ZK1,4,7.50",
    "14.00,,1.50,1.10",
    "7.45,9.09,不液化,",
    "6.51,6.90~8.00,,",
    "ZK2,2,2.50",
    "4.00,,1.50,1.80",
    "2.70,6.09,液\u3000化,6.18",
    "6.18,1.80~3.60,,",
    "ZK2,3,4.50",
    "5.00,8.00,1.50,1.70",
    "4.45,4.46,不液化,",
    "6.18,3.60~5.30,,",
    "ZK2,4,6.50",
    "50.00,,1.50,2.70",
    "6.65,8.49,不液化,",
    "6.18,5.30~8.00,,",
    "ZK5,2,2.00",
    "4.00,,1.50,1.50",
    "2.25,5.79,液\u3000化,4.64",
    "4.64,1.50~3.00,,",
    "ZK5,3,5.00",
    "10.00,,1.50,3.00",
    "4.50,7.59,不液化,",
    "4.64,3.00~6.00,,",
    "ZK5,4,9.00",
    "7.00,2.50,1.50,5.15",
    "8.58,9.99,液\u3000化,9.90",
    "14.54,6.00~11.15,,",
    "ZK5,4,13.00",
    "16.00,,1.50,3.85",
    "13.08,12.39,不液化,",
    "14.54,11.15~15.00,,"};

const std::vector<std::string> kHoleWaterLevelledPoints = {
    "ZK1,2,2.50,5.00,18.50,1.80,2.10,2.85,,,,,1.80~3.90,,",
    "ZK1,3,4.50,3.00,6.20,1.80,1.70,4.75,,,,,3.90~5.60,,",
    "ZK1,4,6.50,150.00,,1.80,1.80,6.50,,,,,5.60~7.40,,",
    "ZK1,4,8.00,14.00,,1.80,1.10,7.95,,,,,7.40~8.50,,",
    "ZK2,2,2.00,4.00,,1.65,1.45,2.38,,,,,1.65~3.10,,",
    "ZK2,3,4.00,5.00,8.00,1.65,1.70,3.95,,,,,3.10~4.80,,",
    "ZK2,4,6.00,50.00,,1.65,2.70,6.15,,,,,4.80~7.50,,",
    "ZK5,3,5.00,10.00,,2.40,3.00,4.50,,,,,3.00~6.00,,",
    "ZK5,4,9.00,7.00,2.50,2.40,5.15,8.58,,,,,6.00~11.15,,",
    "ZK5,4,13.00,16.00,,2.40,3.85,13.08,,,,,11.15~15.00,,"};

const std::vector<std::string> kHoleWaterLevelledCalculated = {
    "ZK1,2,2.50",
    "5.00,18.50,1.80,2.10",
    "2.85,,不液化,",
    ",1.80~3.90,,",
    "ZK1,3,4.50",
    "3.00,6.20,1.80,1.70",
    "4.75,4.95,液\u3000化,6.70",
    "6.70,3.90~5.60,,",
    "ZK1,4,6.50",
    "150.00,,1.80,1.80",
    "6.50,8.31,不液化,",
    "6.70,5.60~7.40,,",
    "ZK1,4,8.00",
    "14.00,,1.80,1.10",
    "7.95,9.21,不液化,",
    "6.70,7.40~8.50,,",
    "ZK2,2,2.00",
    "4.00,,1.65,1.45",
    "2.38,5.70,液\u3000化,4.32",
    "4.32,1.65~3.10,,",
    "ZK2,3,4.00",
    "5.00,8.00,1.65,1.70",
    "3.95,4.23,不液化,",
    "4.32,3.10~4.80,,",
    "ZK2,4,6.00",
    "50.00,,1.65,2.70",
    "6.15,8.10,不液化,",
    "4.32,4.80~7.50,,",
    "ZK5,3,5.00",
    "10.00,,2.40,3.00",
    "4.50,7.05,不液化,",
    ",3.00~6.00,,",
    "ZK5,4,9.00",
    "7.00,2.50,2.40,5.15",
    "8.58,9.45,液\u3000化,8.57",
    "8.57,6.00~11.15,,",
    "ZK5,4,13.00",
    "16.00,,2.40,3.85",
    "13.08,11.85,不液化,",
    "8.57,11.15~15.00,,"};

struct SampleSite {
  testsupport::TempDir dir;
  LiquefactionState state;
  SampleSite() {
    testsupport::laySampleProject(dir.path());
    // In-process the data folder must not depend on the current directory.
    testsupport::writeGbkFile(dir.file("SJGX"), " 1 ," + dir.path() + "data/,XM1,ZK1,0\n");
    common::setProgramFolder(dir.path());
    state.dataFilePath = dir.path() + "data/JZBGYHSJ.XM1";
    state.maxDepthText = "15";
    state.maxDepth = 15;
    state.waterDepth = state.siteWaterDepth = 1.5;
    state.checkedLayers = {"2", "3", "4"};
    state.referenceBlowCount = "6";
    state.seismicIntensity = "7";
    state.sampleLength = 0.15;
  }
  void reload() {
    state.table.clear();
    common::TextReader r = common::TextReader::open(state.dataFilePath);
    while (!r.atEndOfFile()) {
      liqsand::LiquefactionPointRecord p{};
      r.readRecord(p);
      state.table.push_back(p);
    }
  }
  bool collect(const std::string& script) {
    return testsupport::runScripted(script, [&](ui::Dialogs& d) {
             return liqsand::SptDataGenerator(d, state, [&] { reload(); });
           }).result;
  }
  bool calculate() {
    const liqsand::LiquefactionTable grid = state.table;
    return testsupport::runScripted("", [&](ui::Dialogs& d) {
             return liqsand::SptLiquefactionCheck(state, grid, d);
           }).result;
  }
  std::string points() const { return testsupport::readBytes(state.dataFilePath); }
};

TEST(SampleSite, SiteWaterWithoutLevelling) {
  SampleSite s;
  ASSERT_TRUE(s.collect("answer 0\nanswer 1\nanswer 1\n"));
  EXPECT_EQ(s.points(), testsupport::gbkLines(kSiteWaterPoints));
  ASSERT_TRUE(s.calculate());
  EXPECT_EQ(s.points(), testsupport::gbkLines(kSiteWaterCalculated));
}

TEST(SampleSite, HoleWaterWithLevelling) {
  SampleSite s;
  ASSERT_TRUE(s.collect("answer 0\nanswer 2\nanswer 2\n"));
  EXPECT_EQ(s.points(), testsupport::gbkLines(kHoleWaterLevelledPoints));
  ASSERT_TRUE(s.calculate());
  EXPECT_EQ(s.points(), testsupport::gbkLines(kHoleWaterLevelledCalculated));
}

TEST(SampleSite, ZoneBTakesOnlyItsHoles) {
  SampleSite s;
  ASSERT_TRUE(s.collect("answer b区\nanswer 1\nanswer 1\n"));
  EXPECT_EQ(s.points(), testsupport::gbkLines({kSiteWaterPoints[4], kSiteWaterPoints[5], kSiteWaterPoints[6]}));
}

}  // namespace
