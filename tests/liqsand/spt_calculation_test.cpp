// The liquefaction calculation, one table of cases: each case is a small
// point table with N0, intensity and maximum depth, and fields 8 to 11 of
// every point as the package prints them. The figures were worked out by
// hand and checked apart from the program (python, rounding half away from
// zero on the 15-digit decimal form).

#include "liqsand/data/spt_calculation.h"

#include "liqsand/data/site_parameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using liqsand::LiquefactionPointRecord;
using liqsand::LiquefactionTable;

const std::string L = "液\u3000化";
const std::string NL = "不液化";

struct In {
  std::string hole, depth, n, clay, dw, di, zi;
};
struct Out {
  std::string ncr, judgement, share, index;
};

struct CalcCase {
  std::string name;
  double n0;
  std::string intensity;
  std::string maxDepth;
  std::vector<In> rows;
  std::vector<Out> expected;
};

std::ostream& operator<<(std::ostream& os, const CalcCase& c) { return os << c.name; }

LiquefactionTable tableOf(const std::vector<In>& rows) {
  LiquefactionTable t;
  for (const In& r : rows) {
    LiquefactionPointRecord p{};
    p[0] = r.hole;
    p[1] = "3";
    p[2] = r.depth;
    p[3] = r.n;
    p[4] = r.clay;
    p[5] = r.dw;
    p[6] = r.di;
    p[7] = r.zi;
    p[12] = "interval";
    t.push_back(p);
  }
  return t;
}

class Calculation : public ::testing::TestWithParam<CalcCase> {};

TEST_P(Calculation, FillsFieldsEightToEleven) {
  const CalcCase& c = GetParam();
  LiquefactionTable t = tableOf(c.rows);
  liqsand::calculatePoints(t, {c.n0, c.intensity, liqsand::MaxDepth(c.maxDepth)});
  ASSERT_EQ(t.size(), c.expected.size());
  for (size_t i = 0; i < t.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1));
    EXPECT_EQ(t[i][8], c.expected[i].ncr);
    EXPECT_EQ(t[i][9], c.expected[i].judgement);
    EXPECT_EQ(t[i][10], c.expected[i].share);
    EXPECT_EQ(t[i][11], c.expected[i].index);
    EXPECT_EQ(t[i][4], c.rows[i].clay) << "the clay content used is not written back";
    EXPECT_EQ(t[i][12], "interval");
  }
}

// Row of hole ZK1 at ds 6 with dw 2 and clay content 3 (Ncr 13.00 with N0
// 10), Di 1: with N 0 the share is Di x Wi, which shows the weight itself.
In weightRow(const std::string& zi) { return {"ZK1", "5.85", "0", "3", "2", "1", zi}; }

const CalcCase kCases[] = {
    // The worked example: ds 6 and 7.5, clay 2.5 counted as 3.
    {"WorkedExampleMax15", 10, "8", "15",
     {{"ZK1", "5.85", "8", "2.5", "2.0", "1.20", "6.00"}, {"ZK1", "7.35", "15", "5", "2.0", "1.50", "7.50"}},
     {{"13.00", L, "4.15", "4.15"}, {"11.23", NL, "", "4.15"}}},
    {"WorkedExampleMax20", 10, "8", "20",
     {{"ZK1", "5.85", "8", "2.5", "2.0", "1.20", "6.00"}, {"ZK1", "7.35", "15", "5", "2.0", "1.50", "7.50"}},
     {{"13.00", L, "4.31", "4.31"}, {"11.23", NL, "", "4.31"}}},
    // Both formulas, an excluded point of the same hole in other letter
    // case, and a point beyond 20 m in the next hole.
    {"HandCheckedHoles", 6, "7", "20",
     {{"ZK2", "3.00", "8", "", "1.5", "1.9", "2.95"},
      {"ZK2", "4.50", "6", "", "1.5", "2.1", "4.95"},
      {"ZK2", "9.00", "10", "6", "1.5", "2.0", "9.20"},
      {"ZK2", "16.00", "14", "2", "1.5", "2.0", "16.50"},
      {"zk2", "17.85", "12", "11", "1.5", "2.0", "18.00"},
      {"ZK3", "20.00", "30", "3", "1.5", "1.0", "19.50"}},
     {{"6.39", NL, "", ""},
      {"7.29", L, "3.72", "3.72"},
      {"7.06", NL, "", "3.72"},
      {"13.50", NL, "", "3.72"},
      {"", NL, "", "3.72"},
      {"0.00", NL, "", ""}}},
    // ds 14.99 still takes the shallow formula (the deep one gives 22.00).
    {"JustAboveFifteenShallowFormula", 10, "8", "15", {{"K", "14.84", "30", "3", "2", "1", "10"}},
     {{"21.99", NL, "", ""}}},
    // ds 15: 10 x (2.4 - 0.2) is 21.999999999999996, rounded to 22.00
    // before N 22 is compared: liquefiable, no share.
    {"FifteenDeepFormulaRoundedBeforeComparing", 10, "8", "15", {{"K", "14.85", "22", "3", "2", "1", "10"}},
     {{"22.00", L, "", ""}}},
    // ds 20 keeps the deep formula (the shallow one would give 27.00);
    // Wi at 12 m of 20 is 10 - c x 7 = 5.33.
    {"TwentyDeepFormula", 10, "8", "20", {{"K", "19.85", "20", "3", "2", "1", "12"}},
     {{"22.00", L, "0.48", "0.48"}}},
    {"BeyondTwentyNcrZero", 10, "8", "20", {{"K", "19.86", "5", "3", "2", "1", "4"}}, {{"0.00", NL, "", ""}}},
    {"BeyondTwentyNZeroLiquefiableWithoutShare", 10, "8", "20", {{"K", "19.86", "0", "3", "2", "1", "4"}},
     {{"0.00", L, "", ""}}},
    // Clay edges of each intensity: at the edge the point is excluded.
    {"Intensity7ClayTen", 10, "7", "15", {{"K", "5.85", "0", "10", "2", "1", "6"}}, {{"", NL, "", ""}}},
    {"Intensity7ClayJustBelowTen", 10, "7", "15", {{"K", "5.85", "0", "9.99", "2", "1", "6"}},
     {{"7.12", L, "9.00", "9.00"}}},
    {"Intensity8ClayThirteen", 10, "8", "15", {{"K", "5.85", "0", "13", "2", "1", "6"}}, {{"", NL, "", ""}}},
    {"Intensity8ClayJustBelowThirteen", 10, "8", "15", {{"K", "5.85", "0", "12.99", "2", "1", "6"}},
     {{"6.25", L, "9.00", "9.00"}}},
    {"Intensity9ClaySixteen", 10, "9", "15", {{"K", "5.85", "0", "16", "2", "1", "6"}}, {{"", NL, "", ""}}},
    {"Intensity9ClayJustBelowSixteen", 10, "9", "15", {{"K", "5.85", "0", "15.99", "2", "1", "6"}},
     {{"5.63", L, "9.00", "9.00"}}},
    {"IntensityWithBlanksAround", 10, " 8 ", "15", {{"K", "5.85", "0", "13", "2", "1", "6"}}, {{"", NL, "", ""}}},
    {"OtherIntensityExcludesNothing", 10, "6", "15", {{"K", "5.85", "0", "40", "2", "1", "6"}},
     {{"3.56", L, "9.00", "9.00"}}},
    {"NEqualToNcrIsLiquefiableWithoutShare", 10, "8", "15", {{"K", "5.85", "13", "3", "2", "1", "6"}},
     {{"13.00", L, "", ""}}},
    // The share's half-way case: (1 - 7/8) x 0.1 x 10 = 0.125 shows 0.13.
    {"ShareRoundsHalfAwayFromZero", 10, "8", "15", {{"K", "2.85", "7", "3", "4", ".1", "3"}},
     {{"8.00", L, "0.13", "0.13"}}},
    // Depth weights through N 0 (share = Di x Wi).
    {"WeightTenAtFiveMetres", 10, "8", "15", {weightRow("5")}, {{"13.00", L, "10.00", "10.00"}}},
    {"WeightFifteenMinusZi", 10, "8", "15", {weightRow("6")}, {{"13.00", L, "9.00", "9.00"}}},
    {"WeightZeroAtMaxDepthFifteen", 10, "8", "15", {weightRow("15")}, {{"13.00", L, "", ""}}},
    {"WeightSinglePrecisionTwoThirds", 10, "8", "20", {weightRow("8")}, {{"13.00", L, "8.00", "8.00"}}},
    {"WeightZeroAtMaxDepthTwenty", 10, "8", "20", {weightRow("20")}, {{"13.00", L, "", ""}}},
    {"OtherMaxDepthNoWeightBelowFive", 10, "8", "18", {weightRow("6")}, {{"13.00", L, "", ""}}},
    {"OtherMaxDepthStillTenAboveFive", 10, "8", "18", {weightRow("4")}, {{"13.00", L, "10.00", "10.00"}}},
    // 15.5 rounds to 16 (halves to even), a depth with no weight rule.
    {"MaxDepthRoundedHalfToEven", 10, "8", "15.5", {weightRow("6")}, {{"13.00", L, "", ""}}},
    // The running index restarts whenever the hole changes.
    {"IndexRestartsAtEveryHoleChange", 10, "8", "15",
     {weightRow("6"), {"ZK2", "5.85", "0", "3", "2", "1", "6"}, weightRow("7")},
     {{"13.00", L, "9.00", "9.00"}, {"13.00", L, "9.00", "9.00"}, {"13.00", L, "8.00", "8.00"}}},
    // No share where Ncr is not positive: beyond 20 m a negative N would
    // divide by 0; with dw 30 m Ncr is negative and a share would lower the
    // hole's index.
    {"NoShareWithNcrZero", 10, "8", "20", {{"K", "19.86", "-1", "3", "2", "1", "4"}}, {{"0.00", L, "", ""}}},
    {"NoShareWithNegativeNcr", 10, "8", "15",
     {weightRow("6"), {"ZK1", "5.85", "-20", "3", "30", "1", "6"}},
     {{"13.00", L, "9.00", "9.00"}, {"-15.00", L, "", "9.00"}}},
    // 10 x (0.9 + 0.1 x (1.15 - 10.152)) = -0.0019999999999987 (python):
    // rounded by "###0.00" it reads "-0.00", whose value is 0, and field 8
    // shows that value with "##0.00".
    {"NcrRoundedToZeroFromBelowShowsZero", 10, "8", "15", {{"K", "1.00", "5", "3", "10.152", "1", "2"}},
     {{"0.00", NL, "", ""}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Calculation, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

TEST(Calculation, ReturnsTheLastPointsGroundwaterDepth) {
  LiquefactionTable t = tableOf({{"A", "3", "1", "", "1.5", "1", "3"}, {"B", "4", "1", "", "2.25", "1", "4"}});
  EXPECT_DOUBLE_EQ(liqsand::calculatePoints(t, {10, "7", 15}), 2.25);
}

}  // namespace
