// The collection's readers and its point generator on small inputs: one
// table of blow texts and sample ids, the reading rules of each file, and
// the segments and intervals of the generator.

#include "liqsand/data/collection_inputs.h"
#include "liqsand/data/point_generator.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/errors.h"
#include "common/gbk.h"
#include "tests/support/error_number.h"

namespace {

using common::TextReader;
using liqsand::CollectionHole;
using liqsand::DepthOffsets;

// Converts the UTF-8 test text to GBK and wraps the bytes in a TextReader, so each reader below
// gets the bytes a GBK file would hold.
TextReader readerOf(const std::string& utf8) { return TextReader::fromBytes(*common::utf8ToGbk(utf8)); }

// One row of the blow-text table: a text as a record holds it, and the count BlowCountFromText
// must give for it.
struct BlowCase {
  std::string text;
  double n;
};

class BlowText : public ::testing::TestWithParam<BlowCase> {};

TEST_P(BlowText, GivesItsBlowCount) {
  EXPECT_DOUBLE_EQ(liqsand::BlowCountFromText(GetParam().text), GetParam().n) << GetParam().text;
}

// A text a/b scales a to 30: 50/10 gives 50*30/10 = 150, 25/15 gives 50, 30/30 gives 30, and 50/7
// keeps its fraction. A plain number is taken as it is, with blanks around it ignored. A text with
// no number gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, BlowText,
                         ::testing::Values(BlowCase{"12", 12}, BlowCase{" 8 ", 8}, BlowCase{"50/10", 150},
                                           BlowCase{"25/15", 50}, BlowCase{"30/30", 30},
                                           BlowCase{"50/7", 50.0 * 30 / 7},
                                           // no positive count after the slash: the count before it
                                           BlowCase{"50/0", 50}, BlowCase{"50/", 50}, BlowCase{"50/-5", 50},
                                           BlowCase{"50/x", 50}, BlowCase{"abc", 0}));

// A quotient no number holds is an overflow, not an endless count (found
// by fuzzing: "1D308/10" gave inf).
TEST(BlowText, TooLargeAQuotientOverflows) {
  // Each quotient passes the largest double. 1E308*30/1 is 3E308, 1D308 is read as large as 1E308,
  // and 50*30/1E-310 is about 1.5E313.
  for (const char* text : {"1D308/10", "1E308/1", "50/1E-310"}) {
    SCOPED_TRACE(text);
    try {
      (void)liqsand::BlowCountFromText(text);
      // Reaching this line means the call returned a count, which these texts must not do.
      ADD_FAILURE() << "no overflow";
    } catch (const common::ProgramError& e) {
      EXPECT_EQ(e.number(), common::err::Overflow);
    }
  }
  // Huge operands whose scaled quotient is finite still give a count: 1E300*30/1E300 is 30.
  EXPECT_DOUBLE_EQ(liqsand::BlowCountFromText("1E300/1E300"), 30);
}

// One row of the sample-id table: an id as the soil-test file writes it, and the hole key
// sampleHole must give for it.
struct SampleCase {
  std::string id, hole;
};

class SampleId : public ::testing::TestWithParam<SampleCase> {};

TEST_P(SampleId, NamesItsHole) { EXPECT_EQ(liqsand::sampleHole(GetParam().id), GetParam().hole); }

// The hole is the text before the first dash, so ZK1-2-3 gives ZK1. Before a dash, a leading R in
// either case is dropped: R3-2 and r3-2 give 3, and RZK2-2 gives ZK2. An id without a dash is its
// own hole, R included, as R5 shows.
INSTANTIATE_TEST_SUITE_P(Cases, SampleId,
                         ::testing::Values(SampleCase{"ZK1-1", "ZK1"}, SampleCase{"R3-2", "3"},
                                           SampleCase{"r3-2", "3"}, SampleCase{"RZK2-2", "ZK2"},
                                           SampleCase{"ZK5", "ZK5"}, SampleCase{"R5", "R5"},
                                           SampleCase{"ZK1-2-3", "ZK1"}));

// Keeps the reader's order, so each comparison checks the order of the holes as well as which
// holes are present.
std::vector<std::string> keysOf(const std::vector<CollectionHole>& holes) {
  std::vector<std::string> keys;
  for (const CollectionHole& h : holes) keys.push_back(h.key);
  return keys;
}

// A zone choice that takes every hole; other tests fill in holes on a choice instead.
common::ZoneChoice allHoles() {
  common::ZoneChoice all;
  all.allHoles = true;
  return all;
}

// DK records hold the key, the collar elevation, the depth as text, an empty field, the
// groundwater, five empty fields and the kind last. Z16 is of kind 16, and the END record ends the
// list.
const char* const kHoles =
    "ZK1,100.00,20.00,,1.80,,,,,,1\n"
    "ZK2,101.00,18.00,,2.10,,,,,,1\n"
    "Z16,99.00,10.00,,1.00,,,,,,16\n"
    "zk3,98.00,12.00,,1.20,,,,,,1\n"
    "END,,,,,,,,,,\n";

// Z16 is left out by its kind alone. The second hole shows that the numeric fields are parsed (101
// and 2.1) while the depth stays the text 18.00.
TEST(HoleList, SkipsKind16AndTakesEveryOtherHole) {
  TextReader dk = readerOf(kHoles);
  const auto holes = liqsand::readCollectionHoles(dk, allHoles(), {});
  EXPECT_EQ(keysOf(holes), (std::vector<std::string>{"ZK1", "ZK2", "zk3"}));
  EXPECT_DOUBLE_EQ(holes[1].collarElevation, 101);
  EXPECT_EQ(holes[1].depth, "18.00");
  EXPECT_DOUBLE_EQ(holes[1].groundwater, 2.1);
}

// With no END record the reader stops at the end of the bytes, and a kind-16 last record is still
// skipped.
TEST(HoleList, ReadsToTheEndWhenTheLastRecordIsKind16WithoutEnd) {
  TextReader dk = readerOf("ZK1,100,20,,1.8,,,,,,1\nZ16,99,10,,1,,,,,,16\n");
  EXPECT_EQ(keysOf(liqsand::readCollectionHoles(dk, allHoles(), {})), (std::vector<std::string>{"ZK1"}));
}

// Zone keys match DK keys whatever their case, and a duplicate gives the hole once. The result
// follows DK's order and spelling, so it is ZK1 then zk3, not the zone's spellings.
TEST(HoleList, TakesAZonesHoleOnceHoweverOftenTheZoneListsIt) {
  TextReader dk = readerOf(kHoles);
  common::ZoneChoice zone;
  zone.holes = {"zk1", "ZK3", "zk1"};
  EXPECT_EQ(keysOf(liqsand::readCollectionHoles(dk, zone, {})), (std::vector<std::string>{"ZK1", "zk3"}));
}

// The filter ignores case as well. Naming Z16 in it does not bring back a hole of kind 16.
TEST(HoleList, HoleFilterIgnoresLetterCase) {
  TextReader dk = readerOf(kHoles);
  EXPECT_EQ(keysOf(liqsand::readCollectionHoles(dk, allHoles(), {"zk2", "Z16"})),
            (std::vector<std::string>{"ZK2"}));
}

// The keys the repeated-hole check compares: every hole not of kind 16, in
// DK's order and spelling, whatever the zone and the filter keep.
TEST(HoleList, ListsEveryKeyNotOfKind16BeforeTheZoneAndTheFilter) {
  // Zone ZK2 and filter zk1 share no hole, so nothing is returned.
  common::ZoneChoice zone;
  zone.holes = {"ZK2"};
  TextReader dk = readerOf(kHoles);
  // The list starts with a stale entry to show that the reader replaces the list rather than
  // appending to it.
  std::vector<std::string> listed{"left over"};
  EXPECT_EQ(keysOf(liqsand::readCollectionHoles(dk, zone, {"zk1"}, &listed)), std::vector<std::string>{});
  EXPECT_EQ(listed, (std::vector<std::string>{"ZK1", "ZK2", "zk3"}));
}

// The hole depth is kept as read and taken as a number only for a stratum
// bottom of 0: a depth that is text fails there (type mismatch), and only
// there; an empty one counts 0.
TEST(HoleList, ADepthThatIsTextFailsOnlyWhereABottomOfZeroTakesIt) {
  // Two holes whose depths are the text deep and an empty text; both are read without complaint.
  TextReader dk = readerOf("ZK1,100,deep,,1.8,,,,,,1\nZK2,100,,,1.8,,,,,,1\n");
  const auto holes = liqsand::readCollectionHoles(dk, allHoles(), {});
  ASSERT_EQ(holes.size(), 2u);
  EXPECT_EQ(holes[0].depth, "deep");
  const DepthOffsets none(holes, false);
  // The blank hole of the second record carries on ZK1, whose bottom 6.0 is kept as read. ZK2's
  // bottom 0 takes ZK2's empty depth, which counts 0.
  TextReader withBottoms = readerOf("ZK1,1,2.0,\n,2,6.0,\nZK2,1,0,\nEND,,,\n");
  const auto strata = liqsand::readStrata(withBottoms, holes, none);
  ASSERT_EQ(strata.size(), 3u);
  EXPECT_DOUBLE_EQ(strata[1].bottom, 6.0);
  EXPECT_DOUBLE_EQ(strata[2].bottom, 0);
  // Here ZK1 has a bottom of 0, so ZK1's depth deep must be taken as a number, and the reading
  // fails.
  TextReader toTheHolesDepth = readerOf("ZK1,1,2.0,\n,2,0,\nEND,,,\n");
  try {
    liqsand::readStrata(toTheHolesDepth, holes, none);
    FAIL();
  } catch (const common::ProgramError& e) {
    EXPECT_EQ(e.number(), common::err::TypeMismatch);
  }
}

// Reads the three DK holes and then the levelling records, so the holes carry offsets of -0.5 for
// ZK1, 1.2 for ZK2 and 0 for zk3.
std::vector<CollectionHole> levelledHoles() {
  TextReader dk = readerOf(kHoles);
  auto holes = liqsand::readCollectionHoles(dk, allHoles(), {});
  // The last record of a hole wins, its key matched without regard to case.
  TextReader fq = readerOf("ZK2,,100.00,,,,,,,,\nzk2,,102.20,,,,,,,,\nZK1,,99.50,,,,,,,,\nEND\n");
  // Must come after readCollectionHoles: it writes into the holes it is given and subtracts their
  // collar elevations.
  liqsand::readLevellingOffsets(fq, holes);
  return holes;
}

TEST(Levelling, OffsetIsTheLastRecordsElevationMinusTheCollar) {
  const auto holes = levelledHoles();
  // ZK1 gets 99.50 - 100.00 = -0.5. ZK2 gets its later record, 102.20 - 101.00 = 1.2, so the
  // earlier 100.00 is overridden. zk3 has no record and keeps 0.
  EXPECT_NEAR(holes[0].levellingOffset, -0.5, 1e-12);
  EXPECT_NEAR(holes[1].levellingOffset, 1.2, 1e-12);
  EXPECT_DOUBLE_EQ(holes[2].levellingOffset, 0);
  // The lookup ignores case, as Zk2 finds ZK2. An unknown hole gives 0, and offsets built with
  // false give 0 for every hole.
  const DepthOffsets on(holes, true);
  EXPECT_NEAR(on.of("Zk2"), 1.2, 1e-12);
  EXPECT_DOUBLE_EQ(on.of("ZK9"), 0);
  EXPECT_DOUBLE_EQ(DepthOffsets(holes, false).of("ZK2"), 0);
}

TEST(SptRecords, BlankHoleTakesThePreviousRecordsHoleEvenWhenThatRecordWasDropped) {
  const auto holes = levelledHoles();
  // ZK1 is lowered by 0.5 m: its test at 0.3 m lies above the levelled
  // ground and is dropped, yet the blank hole after it is still ZK1.
  TextReader bg = readerOf("ZK1,0.3,,5\n,1.0,,50/10\nZK2,2.0,,8\n,3.0,,12/0\nEND\n");
  // Each depth is the depth read plus the hole's offset: 1.0 - 0.5 = 0.5 for ZK1 and 3.0 + 1.2 =
  // 4.2 for ZK2's second record. By the blow-text rules 50/10 becomes 150 and 12/0 becomes 12.
  const auto tests = liqsand::readSptTests(bg, DepthOffsets(holes, true));
  ASSERT_EQ(tests.size(), 3u);
  EXPECT_EQ(tests[0].hole, "ZK1");
  EXPECT_NEAR(tests[0].startDepth, 0.5, 1e-12);
  EXPECT_DOUBLE_EQ(tests[0].blowCount, 150);
  EXPECT_EQ(tests[1].hole, "ZK2");
  EXPECT_NEAR(tests[1].startDepth, 3.2, 1e-12);
  EXPECT_EQ(tests[2].hole, "ZK2");
  EXPECT_DOUBLE_EQ(tests[2].blowCount, 12) << "no other record's blow count";
}

// A hole whose key is empty is looked up like any other, also by a first
// record that has no hole of its own: offset 101.00 - 100.00.
TEST(SptRecords, AnEmptyHoleKeyTakesTheOffsetOfTheHoleWithThatKey) {
  // A DK hole whose key is empty is levelled from 100.00 to 101.00. The SPT record's empty key
  // then finds that hole.
  TextReader dk = readerOf(",100.00,20.00,,1.80,,,,,,1\n");
  auto holes = liqsand::readCollectionHoles(dk, allHoles(), {});
  TextReader fq = readerOf(",,101.00,,,,,,,,\n");
  liqsand::readLevellingOffsets(fq, holes);
  TextReader bg = readerOf(",2.0,,8\n");
  const auto tests = liqsand::readSptTests(bg, DepthOffsets(holes, true));
  ASSERT_EQ(tests.size(), 1u);
  EXPECT_NEAR(tests[0].startDepth, 3.0, 1e-12);
}

// With levelling off, every depth stays as read, even ZK1's 0.3 m that levelling would have
// dropped.
TEST(SptRecords, WithoutLevellingDepthsStayAsRead) {
  const auto holes = levelledHoles();
  TextReader bg = readerOf("ZK1,0.3,,5\nZK2,2.0,,8\n");
  const auto tests = liqsand::readSptTests(bg, DepthOffsets(holes, false));
  ASSERT_EQ(tests.size(), 2u);
  EXPECT_DOUBLE_EQ(tests[0].startDepth, 0.3);
  EXPECT_DOUBLE_EQ(tests[1].startDepth, 2.0);
}

// Builds a 22-field soil-test record, counting fields from 0: 1 in field 0, the id in field 1, the
// depth in field 2, empty fields 3 to 7, the clay text in field 8, and empty fields 9 to 21.
std::string items22(const std::string& id, const std::string& depth, const std::string& clay) {
  return "1," + id + "," + depth + ",,,,,," + clay + ",,,,,,,,,,,,,\n";
}

TEST(SoilTests, SampleIdsDepthsAndClayTexts) {
  const auto holes = levelledHoles();
  // The third id gives hole 3. DK has no hole 3, so that sample gets no offset.
  TextReader tg = readerOf(items22("ZK1-1", "3.0", "12.5") + items22("RZK2-2", "6.5", "8") +
                           items22("r3-1", "", "粉") + items22("ZK1-2", "0.2", "9") + "END\n");
  // The depths work out as follows: ZK1-1 gives 3.0 - 0.5 = 2.5, RZK2-2 gives 6.5 + 1.2 = 7.7, and
  // ZK1-2 gives 0.2 - 0.5 = -0.3, which is dropped.
  const auto samples = liqsand::readSoilTests(tg, DepthOffsets(holes, true));
  ASSERT_EQ(samples.size(), 3u) << "ZK1's sample at 0.2 m lies above the levelled ground";
  EXPECT_EQ(samples[0].hole, "ZK1");
  EXPECT_NEAR(samples[0].depth, 2.5, 1e-12);
  EXPECT_EQ(samples[0].clayText, "12.5");
  EXPECT_EQ(samples[1].hole, "ZK2");
  EXPECT_NEAR(samples[1].depth, 7.7, 1e-12);
  EXPECT_EQ(samples[2].hole, "3");
  EXPECT_DOUBLE_EQ(samples[2].depth, 0) << "an empty depth counts 0";
  EXPECT_EQ(samples[2].clayText, "粉");
}

// A sample id that reads like an infinity names its hole; a depth or a
// clay content (which the point file takes as a number) written as an
// overflow is refused.
TEST(SoilTests, AnInfinitysTextIsANameOrAnOverflow) {
  // The hole part of an id is never taken as a number, so NaN stays a name.
  TextReader named = readerOf(items22("NaN-1", "3.0", "12.5"));
  const auto samples = liqsand::readSoilTests(named, DepthOffsets({}, false));
  ASSERT_EQ(samples.size(), 1u);
  EXPECT_EQ(samples[0].hole, "NaN");
  // An infinity written as the depth, or a NaN written as the clay content, is refused as an
  // overflow. The clay content is checked here even though it is kept as text.
  for (const auto& [depth, clay] : {std::pair{"1.#INF", "12"}, std::pair{"3.0", "-nan(ind)"}}) {
    TextReader tg = readerOf(items22("ZK1-1", depth, clay));
    EXPECT_EQ(testsupport::errorOf([&] { liqsand::readSoilTests(tg, DepthOffsets({}, false)); }),
              common::err::Overflow)
        << depth << " " << clay;
  }
}

TEST(SoilTests, ADepthThatIsTextIsATypeMismatch) {
  // A depth carrying a unit is refused, not read up to the unit.
  TextReader tg = readerOf(items22("ZK1-1", "3m", "12"));
  try {
    liqsand::readSoilTests(tg, DepthOffsets({}, false));
    FAIL();
  } catch (const common::ProgramError& e) {
    EXPECT_EQ(e.number(), common::err::TypeMismatch);
  }
}

// Strata are read with levelling, so each bottom moves by its hole's offset.
TEST(Strata, BottomZeroIsTheHolesDepthFoundByExactKeyWhileLevellingIgnoresCase) {
  auto holes = levelledHoles();
  // zk1 differs from DK's ZK1 only in case: its bottom 0 stays 0, but it is
  // levelled by ZK1's offset of -0.5 and so held at 0.
  TextReader dc = readerOf("ZK2,1,3.0,0\n,2,0,\nzk1,2,0,\nZK1,2,0.3,\n,4,0,\nEND,,,\n");
  const auto strata = liqsand::readStrata(dc, holes, DepthOffsets(holes, true));
  ASSERT_EQ(strata.size(), 5u);
  EXPECT_NEAR(strata[0].bottom, 4.2, 1e-12);
  EXPECT_EQ(strata[1].hole, "ZK2");
  EXPECT_NEAR(strata[1].bottom, 19.2, 1e-12);
  EXPECT_EQ(strata[2].hole, "zk1");
  EXPECT_DOUBLE_EQ(strata[2].bottom, 0);
  EXPECT_DOUBLE_EQ(strata[3].bottom, 0) << "levelled below 0: held at 0, the record stays";
  EXPECT_EQ(strata[4].code, "4");
  EXPECT_NEAR(strata[4].bottom, 19.5, 1e-12);
}

// The generator on hand-made lists: water at 1.5 m, maximum depth 15 m.
struct Site {
  liqsand::GenerationInput in;
  // One hole, K1, with collar 100, depth 20, its own water at 2.5 m and no offset. Only layer 2 is
  // checked, and the sample length is 0.2 m.
  Site() {
    in.holes = {{"K1", 100, "20", 2.5, 0}};
    in.checkedLayers = {"2"};
    in.siteWaterDepth = 1.5;
    in.maxDepth = 15;
    in.sampleLength = 0.2;
  }
  // Generates anew on each call from the same input, so calling it twice gives equal points.
  std::vector<liqsand::CollectedPoint> run() const { return liqsand::generatePoints(in); }
};

TEST(Generator, TwoPointsShareTheirSegmentAtTheMiddleBetweenThem) {
  Site s;
  // Layer 1 runs down to 2.0 m, and layer 2 from 2.0 to 6.0 m, below the 1.5 m water.
  s.in.strata = {{"K1", "1", 2.0}, {"K1", "2", 6.0}};
  s.in.sptTests = {{"K1", 3.0, 8}, {"K1", 4.5, 5}};
  const auto p = s.run();
  ASSERT_EQ(p.size(), 2u);
  // The shared bound 3.90 is the middle of 3.15 and 4.65, each test's start plus 0.15. The
  // thicknesses are 3.90 - 2.00 = 1.90 and 6.00 - 3.90 = 2.10. The middles are (2.00 + 3.90)/2 =
  // 2.95 and (3.90 + 6.00)/2 = 4.95.
  EXPECT_EQ(liqsand::intervalText(p[0]), "2.00~3.90");
  EXPECT_EQ(liqsand::intervalText(p[1]), "3.90~6.00");
  EXPECT_NEAR(p[0].thickness, 1.9, 1e-12);
  EXPECT_NEAR(p[1].thickness, 2.1, 1e-12);
  EXPECT_NEAR(p[0].middle, 2.95, 1e-12);
  EXPECT_NEAR(p[1].middle, 4.95, 1e-12);
  // The line holds the hole, the layer, the start depth, the blow count, an empty clay field, the
  // water, the thickness, the middle, four empty fields, the interval and two empty fields.
  EXPECT_EQ(liqsand::collectionLine(p[0]), "K1,2,3.00,8.00,,1.50,1.90,2.95,,,,,2.00~3.90,,");
}

TEST(Generator, ASegmentStraddlingTheWaterStartsThereAndOneAboveItGivesNothing) {
  Site s;
  // The first layer-2 segment, 0 to 1.0 m, lies wholly above the 1.5 m water, so its test at 0.3 m
  // gives nothing. The last segment ends at 4.0 m and is cut to start at the water.
  s.in.strata = {{"K1", "2", 1.0}, {"K1", "1", 0.2}, {"K1", "2", 4.0}};
  s.in.sptTests = {{"K1", 0.3, 5}, {"K1", 2.0, 7}};
  const auto p = s.run();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(liqsand::intervalText(p[0]), "1.50~4.00") << "the whole segment below the water";
}

TEST(Generator, UpperBoundBelowOneMetreHasNoLeadingZero) {
  Site s;
  // With the water at 0.5 m the interval's top is written .50; a bound below 1 loses its 0.
  s.in.siteWaterDepth = 0.5;
  s.in.strata = {{"K1", "2", 3.0}};
  s.in.sptTests = {{"K1", 1.0, 7}};
  ASSERT_EQ(s.run().size(), 1u);
  EXPECT_EQ(liqsand::intervalText(s.run()[0]), ".50~3.00");
}

TEST(Generator, LayerBelowTheMaximumDepthIsCutThere) {
  Site s;
  // The first segment, 0 to 12 m, holds no test. The second runs to 18 m and is cut at 15 m. Its
  // test at 16 m lies below the cut and adds no point.
  s.in.strata = {{"K1", "2", 12.0}, {"K1", "2", 18.0}};
  s.in.sptTests = {{"K1", 13.0, 20}, {"K1", 16.0, 30}};
  const auto p = s.run();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(liqsand::intervalText(p[0]), "12.00~15.00");
}

TEST(Generator, ATestOnASegmentBoundaryBelongsToNeitherSide) {
  Site s;
  s.in.checkedLayers = {"2", "3"};
  s.in.strata = {{"K1", "2", 4.0}, {"K1", "3", 8.0}};
  // The test at 3.85 m has a middle of 3.85 + 0.15 = 4.0, exactly the layer boundary, so neither
  // layer takes it. Only layer 3's test at 5.0 m gives a point.
  s.in.sptTests = {{"K1", 3.85, 9}, {"K1", 5.0, 9}};
  const auto p = s.run();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].layer, "3");
  EXPECT_DOUBLE_EQ(p[0].startDepth, 5.0);
}

TEST(Generator, HoleKeysMatchExactlyAndClayComesFromTheFirstNearbySample) {
  Site s;
  // The k1 stratum and test are not hole K1, the only hole listed, so they give no point. K1's
  // single segment runs from 0 to 6 m and is cut at the water.
  s.in.strata = {{"K1", "2", 6.0}, {"k1", "2", 6.0}};
  s.in.sptTests = {{"K1", 3.0, 8}, {"k1", 4.0, 9}};
  // Sample middles (depth + 0.1) against [start - 0.15, start + 0.3]:
  // 2.75 is outside, 2.85 the first inside.
  s.in.soilTests = {{"K1", 2.65, "1"}, {"k1", 2.9, "2"}, {"K1", 2.75, "12.5"}, {"K1", 3.1, "4"}};
  // The sample at 3.1 m is also within the window but comes later, so 12.5 wins and is written as
  // 12.50. The thickness is 6.0 - 1.5 = 4.5 and the middle is 3.75.
  const auto p = s.run();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].clayText, "12.5");
  EXPECT_EQ(liqsand::collectionLine(p[0]), "K1,2,3.00,8.00,12.50,1.50,4.50,3.75,,,,,1.50~6.00,,");
}

TEST(Generator, PerHoleWaterTakesEachHolesOwnDepth) {
  Site s;
  // K1's own 2.5 m replaces the site's 1.5 m, both where the interval starts and in the point's
  // water column.
  s.in.perHoleWater = true;
  s.in.strata = {{"K1", "2", 6.0}};
  s.in.sptTests = {{"K1", 2.4, 8}, {"K1", 2.3, 9}};
  const auto p = s.run();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(liqsand::intervalText(p[0]), "2.50~6.00");
  EXPECT_DOUBLE_EQ(p[0].groundwater, 2.5);
}

TEST(Generator, TheWrittenPointsEndAtTheWholeMaximumDepth) {
  // Three points with only their start depths set.
  std::vector<liqsand::CollectedPoint> p(3);
  p[0].startDepth = 14.85;
  p[1].startDepth = 14.86;
  p[2].startDepth = 1;
  // At a depth of 15, the point starting at 14.85 is kept and the one at 14.86 is not. The order
  // is kept, so the point at 1 comes second.
  const auto kept = liqsand::pointsWithinDepth(p, 15);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_DOUBLE_EQ(kept[1].startDepth, 1);
}

TEST(Generator, ClayTextThatIsNoNumberIsWrittenAsRead) {
  // The fields are, in order, the hole, the layer, the start depth, the blow count, the clay text,
  // the water, the thickness, the middle, and the interval's top and bottom.
  liqsand::CollectedPoint p{"K1", "2", 3, 150, " 粉 ", 1.5, 1, 3.5, 3, 4};
  EXPECT_EQ(liqsand::collectionLine(p), "K1,2,3.00,150.00, 粉 ,1.50,1.00,3.50,,,,,3.00~4.00,,");
  // A clay text that reads as a number is written with two decimals.
  p.clayText = "8";
  EXPECT_EQ(liqsand::collectionLine(p), "K1,2,3.00,150.00,8.00,1.50,1.00,3.50,,,,,3.00~4.00,,");
}

}  // namespace
