// The sample project's SPT data: "自动生成标贯液化数据" and "计算并存盘" as
// library procedures on a fresh copy of the sample (the expected files and
// what they show: sample_site_expected.h).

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
#include "sample_site_expected.h"

namespace {

using liqsand::LiquefactionState;
using namespace sample_site;

// Each instance lays a fresh copy of the sample in its own temporary folder and sets the inputs
// the collection and calculation read. These are: maximum depth 15 as text and as a number, water
// depth 1.5 for both depths, layers 2, 3 and 4, reference blow count "6", intensity "7" and sample
// length 0.15.
struct SampleSite {
  testsupport::TempDir dir;
  LiquefactionState state;
  SampleSite() {
    testsupport::laySampleProject(dir.path());
    // In-process the data folder must not depend on the current directory.
    testsupport::writeGbkFile(dir.file("SJGX"), " 1 ," + dir.path() + "data/,XM1,ZK1,0\n");
    // SJGX is written first so that the program folder set here already holds the data-folder
    // line.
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
  // Reads the point file back into state.table, one record per readRecord until end of file. It is
  // passed to SptDataGenerator as a callback, so the table follows the file the generator just
  // wrote.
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
  // The check gets a copy of the table taken before it runs, so the grid stays apart from the
  // state it may change.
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
  // After the first answer, "0", the second answer picks the water mode (1 is site water, 2 is
  // hole water) and the third picks levelling (1 is without, 2 is with).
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

struct ModeCase {
  std::string name;
  std::string water, levelling;
  // These pointers refer to the expected line lists in sample_site_expected.h, so each parameter
  // copy stays small.
  const std::vector<std::string>* points;
  const std::vector<std::string>* calculated;
};

class SampleSiteModes : public ::testing::TestWithParam<ModeCase> {};

// Water mode and levelling act apart: each of the four combinations has its
// own file.
TEST_P(SampleSiteModes, CollectedAndCalculated) {
  const ModeCase& c = GetParam();
  SampleSite s;
  ASSERT_TRUE(s.collect("answer 0\nanswer " + c.water + "\nanswer " + c.levelling + "\n"));
  EXPECT_EQ(s.points(), testsupport::gbkLines(*c.points));
  ASSERT_TRUE(s.calculate());
  EXPECT_EQ(s.points(), testsupport::gbkLines(*c.calculated));
}

INSTANTIATE_TEST_SUITE_P(
    Combinations, SampleSiteModes,
    ::testing::Values(ModeCase{"SiteWaterWithLevelling", "1", "2", &kSiteWaterLevelledPoints,
                               &kSiteWaterLevelledCalculated},
                      ModeCase{"HoleWaterWithoutLevelling", "2", "1", &kHoleWaterPoints, &kHoleWaterCalculated}),
    [](const auto& info) { return info.param.name; });

TEST(SampleSite, ZoneBTakesOnlyItsHoles) {
  SampleSite s;
  ASSERT_TRUE(s.collect("answer b区\nanswer 1\nanswer 1\n"));
  EXPECT_EQ(s.points(), testsupport::gbkLines({kSiteWaterPoints[4], kSiteWaterPoints[5], kSiteWaterPoints[6]}));
}

}  // namespace
