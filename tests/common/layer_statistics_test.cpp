// Layer statistics: the hole-weighted means, the figures of a layer under
// each switch, the standard value, and the results-file record.

#include "common/layer_statistics.h"
#include "common/errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/layer_stats_record.h"
#include "common/text_records.h"
#include "common/numbers.h"

namespace {

using common::KeyComparison;
using common::LayerStatistics;
using common::LayerStatisticsOptions;
using common::LayerStatisticsResult;
using common::LayerStatsRecord;
using common::NumberText;
using common::StandardValue;
using common::ValuePair;

// The figures of a result, for comparing two results field by field.
constexpr double LayerStatisticsResult::*kFigures[] = {
    &LayerStatisticsResult::mean, &LayerStatisticsResult::stdDev, &LayerStatisticsResult::cv,
    &LayerStatisticsResult::min,  &LayerStatisticsResult::max,    &LayerStatisticsResult::maxAvg,
    &LayerStatisticsResult::minAvg};

// Every field as the files print it (NumberText without the leading blank).
std::string printed(double v) {
  std::string t = NumberText(v);
  return t[0] == ' ' ? t.substr(1) : t;
}

constexpr LayerStatisticsOptions kCut = common::kDoubleBridgeCutOptions;       // sqtjjg
constexpr LayerStatisticsOptions kNoCut = common::kWeightedTrimmedOptions;     // recompute, single
constexpr LayerStatisticsOptions kPlain{false, false, false, false};
constexpr LayerStatisticsOptions kSpt = common::kBlowCountOptions;            // blow counts

std::vector<ValuePair> unit(const std::vector<double>& values) {
  std::vector<ValuePair> pairs;
  for (double v : values) pairs.push_back({v, 1});
  return pairs;
}

std::vector<ValuePair> range(double from, double to, double step = 1) {
  std::vector<double> values;
  for (double v = from; v <= to; v += step) values.push_back(v);
  return unit(values);
}

struct StatsCase {
  const char* name;
  std::vector<ValuePair> pairs;
  LayerStatisticsOptions options;
  // count, mean, stdDev, cv, min, max, maxAvg, minAvg as printed
  std::vector<std::string> expected;
};

TEST(LayerStatistics, Table) {
  std::vector<ValuePair> elevenPlusOutlier = range(1000, 1100, 10);
  elevenPlusOutlier.push_back({20000, 1});
  std::vector<ValuePair> tenAndOutlier = unit(std::vector<double>(10, 100));
  tenAndOutlier.push_back({10000, 1});

  const std::vector<StatsCase> cases = {
      {"no pairs", {}, kCut, {"0", "0", "0", "0", "0", "0", "0", "0"}},
      {"one pair, any weight", {{5, 7}}, kCut, {"1", "5", "0", "0", "5", "5", "5", "5"}},
      {"lone value below the floor keeps its mean", {{0.00005, 1}}, kCut,
       {"0", "5E-05", "0", "0", "0", "0", "0", "0"}},
      {"lone value at the floor counts", {{0.0001, 1}}, kCut,
       {"1", ".0001", "0", "0", ".0001", ".0001", ".0001", ".0001"}},
      {"floor value among others is dropped", unit({0.0001, 300}), kCut,
       {"1", "300", "0", "0", "300", "300", "300", "300"}},
      {"zeros dropped", unit({0, 0, 300, 500}), kCut,
       {"2", "400", "141.42135623731", ".353553390593274", "300", "500", "450", "350"}},
      {"every value at or below the floor", unit({0.0001, 0, -3}), kCut,
       {"0", "0", "0", "0", "0", "0", "0", "0"}},
      {"weighted mean, unweighted squares", {{100, 3}, {200, 1}}, kNoCut,
       {"2", "125", "79.0569415042095", ".632455532033676", "100", "200", "162.5", "112.5"}},
      {"3-sigma cut removes the outlier", tenAndOutlier, kCut,
       {"10", "100", "0", "0", "100", "100", "100", "100"}},
      {"without the cut the outlier stays, trimmed from the extremes", tenAndOutlier, kNoCut,
       {"11", "1000", "2984.96231131986", "2.98496231131986", "100", "100", "550", "550"}},
      {"N8 cut", elevenPlusOutlier, kCut,
       {"11", "1050", "33.166247903554", ".0315869027652895", "1010", "1090", "1070", "1030"}},
      {"N8 no cut", elevenPlusOutlier, kNoCut,
       {"12", "2629.16666666667", "5470.48520090616", "2.0806916770483", "1010", "1100",
        "1864.58333333333", "1819.58333333333"}},
      {"trim one from 12 values", range(1, 12), kNoCut,
       {"12", "6.5", "3.60555127546399", ".554700196225229", "2", "11", "8.75", "4.25"}},
      {"no trim below 10 values", range(1, 9), kNoCut,
       {"9", "5", "2.73861278752583", ".547722557505166", "1", "9", "7", "3"}},
      {"trim two from 20 values", range(1, 20), kNoCut,
       {"20", "10.5", "5.91607978309962", ".563436169819011", "3", "18", "14.25", "6.75"}},
      {"trimming off keeps the ends", range(1, 12), kPlain,
       {"12", "6.5", "3.60555127546399", ".554700196225229", "1", "12", "9.25", "3.75"}},
      {"equal values without the exit", unit({7, 7, 7}), kCut,
       {"3", "7", "0", "0", "7", "7", "7", "7"}},
      {"N9 unweighted, weights ignored", {{10, 2}, {12, 1}, {15, 5}, {0, 1}, {30, 1}}, kSpt,
       {"4", "16.75", "9.06917857360853", ".541443496931852", "10", "30", "23.375", "13.375"}},
      {"N9 equal fractions: no exact zero spread, no exit", unit({0.1, 0.1, 0.1}), kSpt,
       {"3", ".1", "1.31708901596544E-09", "1.31708901596544E-08", ".1", ".1", ".1", ".1"}},
      // The exit reports the extremes as the mean: all values are equal.
      {"zero-spread exit", unit({5, 5, 5}), kSpt, {"3", "5", "0", "0", "5", "5", "5", "5"}},
      {"zero-spread exit, weighted", {{8, 1}, {8, 3}}, {true, false, true, true},
       {"2", "8", "0", "0", "8", "8", "8", "8"}},
      // The exchange sort leaves the two 1.1 (and 0.7) in the order that
      // decides the last digit of the weighted sum.
      {"exchange-sort order", {{1.1, 2.9}, {0.7, 2.9}, {1.1, 0.1}, {0.7, 1.1}}, kNoCut,
       {"4", ".871428571428571", ".233284737407922", ".267703797025484", ".7", "1.1",
        ".985714285714286", ".785714285714286"}},
  };
  for (const StatsCase& c : cases) {
    SCOPED_TRACE(c.name);
    const LayerStatisticsResult r = LayerStatistics(c.pairs, c.options);
    const std::vector<std::string> got = {printed(r.count), printed(r.mean),   printed(r.stdDev),
                                          printed(r.cv),    printed(r.min),    printed(r.max),
                                          printed(r.maxAvg), printed(r.minAvg)};
    EXPECT_EQ(got, c.expected);
  }
}

TEST(LayerStatistics, LeavesTheCallersPairsAlone) {
  const std::vector<ValuePair> pairs = {{300, 1}, {100, 2}, {200, 3}};
  const std::vector<ValuePair> copy = pairs;
  LayerStatistics(pairs, kCut);
  ASSERT_EQ(pairs.size(), copy.size());
  for (size_t i = 0; i < pairs.size(); ++i) {
    EXPECT_EQ(pairs[i].value, copy[i].value);
    EXPECT_EQ(pairs[i].weight, copy[i].weight);
  }
}

// Equal values of different weights are summed in the order the package's
// exchange sort leaves them, which is not the input order nor a stable sort's:
// [3.3 w.1, 3.3 w.2, 1 w.3] sorts to [1 w.3, 3.3 w.2, 3.3 w.1], and the last
// digit of the mean depends on it.
TEST(LayerStatistics, EqualValuesOfDifferentWeightsKeepTheExchangeOrder) {
  const std::vector<ValuePair> pairs = {{3.3, 0.1}, {3.3, 0.2}, {1.0, 0.3}};
  const double exchangeOrder = (0.3 * 1.0 + 0.2 * 3.3 + 0.1 * 3.3) / (0.3 + 0.2 + 0.1);
  const double stableOrder = (0.3 * 1.0 + 0.1 * 3.3 + 0.2 * 3.3) / (0.3 + 0.1 + 0.2);
  ASSERT_NE(exchangeOrder, stableOrder);  // the case shows the order
  for (const LayerStatisticsOptions& options : {kNoCut, kCut}) {
    const auto r = LayerStatistics(pairs, options);
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.mean, exchangeOrder);
  }
  // Unweighted, the weights play no part and the order of the 3.3s none.
  EXPECT_EQ(LayerStatistics(pairs, kPlain).mean, (1.0 + 3.3 + 3.3) / 3);
}

// Many holes, many equal values of equal weights: the order the pairs come
// in changes no bit of any figure.
TEST(LayerStatistics, LargeLayersGiveTheSameFiguresInAnyOrder) {
  std::vector<ValuePair> sorted;
  for (int i = 0; i < 3000; ++i) sorted.push_back({100.0 + (i / 7) * 0.37, 1.5 + (i / 7 % 3)});
  sorted.push_back({5000, 1});  // an outlier for the cut
  std::vector<ValuePair> shuffled;
  for (size_t i = 0; i < sorted.size(); ++i) shuffled.push_back(sorted[(i * 1543) % sorted.size()]);
  for (const LayerStatisticsOptions& options : {kCut, kNoCut, kPlain, kSpt}) {
    const auto a = LayerStatistics(sorted, options);
    const auto b = LayerStatistics(shuffled, options);
    EXPECT_EQ(a.count, b.count);
    for (auto field : kFigures) EXPECT_EQ(a.*field, b.*field);
  }
}

// Layers of every size and spread of values, in scrambled orders, give the
// figures of the same layer in sorted order: the sort puts every value in
// its place (negative ones, values a bit apart, far apart, near the floor).
TEST(LayerStatistics, ScrambledLayersGiveTheFiguresOfTheSortedOnes) {
  struct Case {
    const char* name;
    int count;
    double (*value)(int i);
  };
  const std::vector<Case> cases = {
      {"a few", 5, [](int i) { return 100.0 + i * 13 % 7; }},
      {"just below the size sorted otherwise", 63, [](int i) { return 50.0 + (i * 37 % 61) * 0.25; }},
      {"just at it", 64, [](int i) { return 50.0 + (i * 37 % 61) * 0.25; }},
      {"negative and positive", 500, [](int i) { return (i * 7919 % 1000) - 300.5; }},
      {"values a last bit apart", 300,
       [](int i) { return std::nextafter(1000.0, 2000.0 * (i % 2)) + (i % 5) * 1e-13; }},
      {"values far apart", 300, [](int i) { return std::ldexp(1.0 + (i % 17) / 17.0, (i * 31) % 120 - 60); }},
      {"around the floor", 200, [](int i) { return 0.00005 * (i * 29 % 200); }},
      {"a thousand holes", 1000, [](int i) { return 1200.0 + (i * 7919 % 1000) * 1.37 + (i % 9 == 0 ? 3000 : 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ValuePair> pairs;
    // Equal values carry equal weights, so any sorted order is the order.
    for (int i = 0; i < c.count; ++i) {
      const double v = c.value(i);
      pairs.push_back({v, 1.0 + std::fmod(std::fabs(v), 3.0)});
    }
    std::vector<ValuePair> sorted = pairs;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ValuePair& a, const ValuePair& b) { return a.value < b.value; });
    for (const LayerStatisticsOptions& options : {kCut, kNoCut, kPlain}) {
      const auto expected = LayerStatistics(sorted, options);
      for (unsigned seed : {0u, 1u, 2u}) {
        std::vector<ValuePair> scrambled(sorted.rbegin(), sorted.rend());
        if (seed > 0) std::shuffle(scrambled.begin(), scrambled.end(), std::mt19937(seed));
        const auto got = LayerStatistics(scrambled, options);
        EXPECT_EQ(got.count, expected.count);
        for (auto field : kFigures) EXPECT_EQ(printed(got.*field), printed(expected.*field));
      }
    }
  }
}

TEST(LayerStatistics, CutBoundsAreInclusive) {
  // Twelve 1s and an 8 of weight 2: m1 = 2, s1 = 2, so 8 lies exactly on
  // m1 + 3 s1 and stays. Mirrored, 1 lies exactly on m1 - 3 s1.
  std::vector<ValuePair> upper = unit(std::vector<double>(12, 1));
  upper.push_back({8, 2});
  const auto up = LayerStatistics(upper, kCut);
  EXPECT_EQ(up.count, 13);
  EXPECT_EQ(up.mean, 2.0);
  EXPECT_EQ(up.max, 1.0);  // trimmed by one: the 8 is in, one place inside the end

  std::vector<ValuePair> lower = unit(std::vector<double>(12, 8));
  lower.push_back({1, 2});
  const auto down = LayerStatistics(lower, kCut);
  EXPECT_EQ(down.count, 13);
  EXPECT_EQ(down.mean, 7.0);
}

TEST(StandardValue, Table) {
  struct Case {
    double mean, cv;
    int n;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {1000, 0.2, 6, "834.880093721027"},
      {1000, 0.1, 2, "762.559004485812"},
      {2500, 0.282842712474619, 2, "821.038619402333"},
      {5, 0, 1, "5"},
      // With the printed cv (15 digits) the last digit differs from the
      // record's, which is computed from the full cv (6.37145876982674).
      {16.75, 0.541443496931852, 4, "6.37145876982675"},
  };
  for (const Case& c : cases) EXPECT_EQ(printed(StandardValue(c.mean, c.cv, c.n)), c.expected);
}

// One row of a layer file, as the tests write it.
struct Row {
  std::string hole;
  double thickness = 0;
  std::vector<double> values;
};

common::HoleValues holeValues(const std::vector<Row>& rows, size_t quantities, double minThickness,
                              KeyComparison keys) {
  size_t next = 0;
  const auto nextRow = [&](common::HoleRow& row) {
    if (next == rows.size()) return false;
    const Row& r = rows[next++];
    row = {r.hole, r.thickness, r.values};
    return true;
  };
  return common::HoleWeightedMean(quantities, nextRow, minThickness, keys);
}

int errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const common::ProgramError& e) {
    return e.number();
  }
  return 0;
}

// A hole as HoleWeightedMean should give it, named by the key of its first
// row: when it has a value, its weight and its qc and fs means (nothing
// when its summed thickness is not above the minimum). The value of a hole in a case that
// overflows only says that the hole has one.
struct ExpectedHole {
  std::string key;
  std::optional<std::array<double, 3>> value;  // weight, qc, fs
};

// Rows of two values each, with each hole's weight and means worked out by
// hand: T = the sum of its thicknesses, each mean = the sum of thickness x
// value over T.
struct HoleCase {
  const char* name;
  std::vector<Row> rows;
  double minThickness;
  KeyComparison keys;
  std::vector<ExpectedHole> holes;
  bool overflow = false;  // a mean of a hole with a value is beyond the range
};

void PrintTo(const HoleCase& c, std::ostream* os) { *os << c.name; }

class HoleWeightedMeanCases : public ::testing::TestWithParam<HoleCase> {};

TEST_P(HoleWeightedMeanCases, GiveEachHoleItsWeightAndMeans) {
  const HoleCase& c = GetParam();
  const common::HoleValues holes = holeValues(c.rows, 2, c.minThickness, c.keys);
  ASSERT_EQ(holes.holeCount(), c.holes.size());
  for (const auto without : {common::HoleWithoutValue::LeftOut, common::HoleWithoutValue::Zero}) {
    const bool zero = without == common::HoleWithoutValue::Zero;
    SCOPED_TRACE(zero ? "without a value: zero" : "without a value: left out");
    std::vector<std::vector<ValuePair>> both;  // qc, fs
    ASSERT_EQ(errorOf([&] { both = holes.valuePairs(without); }), c.overflow ? common::err::Overflow : 0);
    if (c.overflow) continue;
    ASSERT_EQ(both.size(), 2u);
    std::vector<std::string> keys;  // of the pairs, in order
    std::vector<ValuePair> expected[2];
    for (const ExpectedHole& e : c.holes) {
      if (!e.value && !zero) continue;
      keys.push_back(e.key);
      for (size_t q = 0; q < 2; ++q)
        expected[q].push_back(e.value ? ValuePair{(*e.value)[q + 1], (*e.value)[0]} : ValuePair{0, 0});
    }
    for (size_t q = 0; q < 2; ++q) {
      ASSERT_EQ(both[q].size(), expected[q].size());
      for (size_t i = 0; i < both[q].size(); ++i) {
        EXPECT_DOUBLE_EQ(both[q][i].value, expected[q][i].value) << keys[i] << " value " << q;
        EXPECT_DOUBLE_EQ(both[q][i].weight, expected[q][i].weight) << keys[i];
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HoleWeightedMeanCases,
    ::testing::Values(
        HoleCase{"no rows", {}, 0.01, KeyComparison::Exact, {}},
        // K1: (1 x 2000 + 3 x 3000) / 4 = 2750 and (1 x 40 + 3 x 60) / 4 = 55.
        HoleCase{"qc and fs of holes in first appearance order",
                 {{"K1", 1.0, {2000, 40}}, {"K2", 2.0, {1000, 0}}, {"K1", 3.0, {3000, 60}}},
                 0.01,
                 KeyComparison::Exact,
                 {{"K1", {{4.0, 2750, 55}}}, {"K2", {{2.0, 1000, 0}}}}},
        HoleCase{"holes in runs",
                 {{"K1", 1.5, {1375, 33}}, {"K1", 0.1, {2375.25, 52.5}}, {"K2", 1.3, {1475, 31}},
                  {"K3", 0.9, {9375, 2}}},
                 0.01,
                 KeyComparison::Exact,
                 // K1: (2062.5 + 237.525) / 1.6 = 1437.515625 and (49.5 + 5.25) / 1.6 = 34.21875.
                 {{"K1", {{1.6, 1437.515625, 34.21875}}},
                  {"K2", {{1.3, 1475, 31}}},
                  {"K3", {{0.9, 9375, 2}}}}},
        // K1's qc in file order: 1e17 + 1 is 1e17 again (doubles that large
        // lie 16 apart) and the last row brings it to 0; summed in another
        // order it would be 1 / 3. Its fs: (1 + 2 + 3) / 3 = 2.
        HoleCase{"a hole met again, its rows summed in file order",
                 {{"K1", 1.0, {1e17, 1}}, {"K2", 1.0, {5, 5}}, {"K1", 1.0, {1, 2}}, {"K1", 1.0, {-1e17, 3}}},
                 0.01,
                 KeyComparison::Exact,
                 {{"K1", {{3.0, 0, 2}}}, {"K2", {{1.0, 5, 5}}}}},
        // k1: (100 + 300 + 2 x 500) / 4 = 350 and (1 + 3 + 2 x 5) / 4 = 3.5.
        HoleCase{"keys differing in letter case are one hole",
                 {{"k1", 1.0, {100, 1}}, {"K1", 1.0, {300, 3}}, {"k1", 2.0, {500, 5}}},
                 0.01,
                 KeyComparison::IgnoringCase,
                 {{"k1", {{4.0, 350, 3.5}}}}},
        // k1: (100 + 2 x 500) / 3 and (1 + 2 x 5) / 3.
        HoleCase{"keys compared exactly keep letter case apart",
                 {{"k1", 1.0, {100, 1}}, {"K1", 1.0, {300, 3}}, {"k1", 2.0, {500, 5}}},
                 0.01,
                 KeyComparison::Exact,
                 {{"k1", {{3.0, 1100.0 / 3, 11.0 / 3}}}, {"K1", {{1.0, 300, 3}}}}},
        HoleCase{"holes not thicker than the minimum have no value",
                 {{"K1", 0.01, {100, 1}}, {"K2", 0.005, {300, 3}}, {"K2", 0.006, {300, 3}},
                  {"K3", 0.0, {700, 7}}, {"K4", -1.0, {700, 7}}, {"K4", 1.5, {700, 7}}},
                 0.01,
                 KeyComparison::IgnoringCase,
                 {{"K1", std::nullopt},
                  // K2: 0.005 + 0.006 = 0.011 is above 0.01, its rows alike.
                  {"K2", {{0.011, 300, 3}}},
                  {"K3", std::nullopt},
                  // K4: -1 + 1.5 = 0.5, and (-700 + 1050) / 0.5 = 700.
                  {"K4", {{0.5, 700, 7}}}}},
        HoleCase{"a summed thickness of 0 is not above a minimum of 0",
                 {{"k1", 1.0, {100, 1}}, {"K1", 1.0, {300, 3}}, {"K2", 0.01, {500, 5}},
                  {"K3", 0.0, {700, 7}}},
                 0,
                 KeyComparison::IgnoringCase,
                 {{"k1", {{2.0, 200, 2}}}, {"K2", {{0.01, 500, 5}}},
                  {"K3", std::nullopt}}},
        HoleCase{"a mean beyond the range",
                 {{"K1", 2.0, {1e308, 1}}, {"K1", 1.0, {5, 1}}},
                 0.1,
                 KeyComparison::Exact,
                 {{"K1", {{3.0, 0, 0}}}},
                 true},
        HoleCase{"an fs beyond the range",
                 {{"K1", 2.0, {5, 1e308}}, {"K2", 1.0, {5, 1}}},
                 0.1,
                 KeyComparison::Exact,
                 {{"K1", {{2.0, 0, 0}}}, {"K2", {{1.0, 5, 1}}}},
                 true},
        HoleCase{"a hole without a value beyond the range counts for nothing",
                 {{"K1", 0.05, {1e308, 1e308}}, {"K1", 0.05, {1e308, 1}}, {"K2", 1.0, {5, 1}}},
                 0.1,
                 KeyComparison::Exact,
                 {{"K1", std::nullopt}, {"K2", {{1.0, 5, 1}}}}}));

TEST(HoleWeightedMean, AZeroFsIsDroppedFromTheFsStatisticsOnly) {
  const common::HoleValues holes =
      holeValues({{"K1", 1.0, {2000, 40}}, {"K2", 2.0, {1000, 0}}, {"K1", 3.0, {3000, 60}}}, 2, 0.01,
                 KeyComparison::Exact);
  const auto pairs = holes.valuePairs(common::HoleWithoutValue::LeftOut);
  EXPECT_EQ(LayerStatistics(pairs[0], kCut).count, 2);
  EXPECT_EQ(LayerStatistics(pairs[1], kCut).count, 1);
}

TEST(LayerStatistics, ValuesBeyondTheRangeOfTheirSumsAreAnOverflow) {
  // Squares of 1e200 overflow.
  EXPECT_EQ(errorOf([] { LayerStatistics({{1e200, 1}, {2e200, 1}, {3e200, 1}}, {}); }), 6);
  // Large but representable figures go through.
  EXPECT_EQ(errorOf([] { LayerStatistics({{1e150, 1}, {2e150, 1}, {3e150, 1}}, {}); }), 0);
}

// The blow counts: each count once, as Blowstat gives them.
LayerStatisticsResult blowCounts(const std::vector<double>& counts) {
  return LayerStatistics(unit(counts), kSpt);
}

TEST(LayerStatistics, BlowCountSmallCases) {
  auto s = blowCounts({10, 10, 10});
  EXPECT_EQ(s.count, 3);
  EXPECT_EQ(s.mean, 10);
  EXPECT_EQ(s.stdDev, 0);
  EXPECT_EQ(s.cv, 0);
  EXPECT_EQ(s.min, 10);
  EXPECT_EQ(s.max, 10);
  EXPECT_EQ(s.minAvg, 10);
  EXPECT_EQ(common::StandardValue(s.mean, s.cv, s.count), 10);

  s = blowCounts({8});
  EXPECT_EQ(s.count, 1);
  EXPECT_EQ(s.mean, 8);
  EXPECT_EQ(s.min, 8);
  EXPECT_EQ(s.max, 8);

  s = blowCounts({14, 0, 12});
  EXPECT_EQ(s.count, 2);
  EXPECT_EQ(s.mean, 13);
  EXPECT_EQ(s.min, 12);
  EXPECT_EQ(s.max, 14);

  // A single value needs only to reach the floor; among others it must pass it.
  EXPECT_EQ(blowCounts({0.0001}).count, 1);
  EXPECT_EQ(blowCounts({0.0001, 5, 7}).count, 2);
  EXPECT_EQ(blowCounts({0, 0, -3}).count, 0);
  EXPECT_EQ(blowCounts({0}).count, 0);
}

TEST(LayerStatistics, BlowCountsUnweightedUncutExtremesThemselves) {
  // Counts 8 .. 50 with 50 far out: no 3-sigma cut, no inward extremes.
  const auto s = blowCounts({8, 12, 14, 50, 18, 20});
  EXPECT_EQ(s.count, 6);
  EXPECT_EQ(s.min, 8);
  EXPECT_EQ(s.max, 50);
  const common::LayerStatsRecord line = common::LayerStatsRecord::fromResult("3", s);
  EXPECT_EQ(common::writeLineText(line.items()),
            "\"3\",8,50,6,20.3333333333333,.744991337884708,14.1666666666667,7.82702184449939");
}

TEST(LayerStatsRecord, Lines) {
  struct Case {
    const char* name;
    LayerStatsRecord record;
    const char* line;
  };
  const std::vector<Case> cases = {
      {"two holes of equal weight",
       LayerStatsRecord::fromResult("2", LayerStatistics({{2000, 1}, {3000, 1}}, kCut)),
       "\"2\",2000,3000,2,2500,.282842712474619,2250,821.038619402333"},
      {"N5 one hole", LayerStatsRecord::fromResult("1", LayerStatistics({{1375, 0.3}}, kCut)),
       "\"1\",1375,1375,1,1375,0,1375,1375"},
      {"N9 unweighted",
       LayerStatsRecord::fromResult(
           "5", LayerStatistics({{10, 2}, {12, 1}, {15, 5}, {0, 1}, {30, 1}}, kSpt)),
       "\"5\",10,30,4,16.75,.541443496931852,13.375,6.37145876982674"},
      {"N9 equal fractions", LayerStatsRecord::fromResult("6", LayerStatistics(unit({.1, .1, .1}), kSpt)),
       "\"6\",.1,.1,3,.1,1.31708901596544E-08,.1,.0999999980196478"},
      {"N9 zero-spread exit", LayerStatsRecord::fromResult("7", LayerStatistics(unit({5, 5, 5}), kSpt)),
       "\"7\",5,5,3,5,0,5,5"},
      {"N8 with the cut",
       [] {
         auto p = range(1000, 1100, 10);
         p.push_back({20000, 1});
         return LayerStatsRecord::fromResult("4", LayerStatistics(p, kCut));
       }(),
       "\"4\",1010,1090,11,1050,.0315869027652895,1030,1031.67775448188"},
      {"N8 without the cut: a negative standard value",
       [] {
         auto p = range(1000, 1100, 10);
         p.push_back({20000, 1});
         return LayerStatsRecord::fromResult("4", LayerStatistics(p, kNoCut));
       }(),
       "\"4\",1010,1100,12,2629.16666666667,2.0806916770483,1819.58333333333,-239.493083448223"},
      {"no fs statistics", LayerStatsRecord::zeros("2"), "\"2\",0,0,0,0,0,0,0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(common::writeLineText(c.record.items()), c.line);
  }
}

TEST(LayerStatsRecord, EndLines) {
  EXPECT_EQ(common::layerStatsEndLine(common::kDoubleBridgeEndItems),
            "END,END,END,END,END,END,END,END,END,END,END,END,END,END,END,END");
  EXPECT_EQ(common::layerStatsEndLine(common::kSingleRecordEndItems),
            "END,END,END,END,END,END,END,END");
}

}  // namespace
