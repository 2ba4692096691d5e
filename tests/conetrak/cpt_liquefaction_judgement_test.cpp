// The CPT liquefaction judgement without any window or file: the αP texts,
// the grades as worded at their boundaries, and one hole's judged rows
// under each rule, compared as the report prints them.
//
// The expected rows were worked out apart from the program, in Python:
// v = value / 1000 when positive, αw = 1 - 0.065 (dw - 2),
// αu = 1 - 0.05 (du - 2), Rcr = αp αu αw R, ILEi = (1 - v/Rcr) h W(z - h/2),
// two decimals with halves away from zero.

#include "conetrak/liquefaction/cpt_liquefaction_judgement.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/numbers.h"
#include "conetrak/liquefaction/cpt_liquefaction_report.h"
#include "tests/support/error_number.h"

namespace {

using conetrak::AlphaPLookup;
using conetrak::ColumnRow;
using conetrak::CptLiquefactionReport;
using conetrak::LayerRules;
using Lines = std::vector<std::string>;

struct AlphaCase {
  const char* text;
  std::optional<double> alphaP;
};

void PrintTo(const AlphaCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class AlphaPTexts : public ::testing::TestWithParam<AlphaCase> {};

TEST_P(AlphaPTexts, GiveTheirAlphaPOrNone) { EXPECT_EQ(AlphaPLookup(GetParam().text), GetParam().alphaP); }

INSTANTIATE_TEST_SUITE_P(
    Cases, AlphaPTexts,
    ::testing::Values(
        // The three items, exactly as the combos offer them.
        AlphaCase{"砂土αP=1", 1.0}, AlphaCase{"3<IP<=7粉土  αP=0.60", 0.6}, AlphaCase{"7<IP<=10粉土 αP=0.46", 0.46},
        // Typed values within 0.01 of one of the three.
        AlphaCase{"1", 1.0}, AlphaCase{"1.0", 1.0}, AlphaCase{"0.995", 1.0}, AlphaCase{"0.6", 0.6},
        AlphaCase{"0.60", 0.6}, AlphaCase{"0.605", 0.6}, AlphaCase{".595", 0.6}, AlphaCase{" 0.6 ", 0.6},
        AlphaCase{"0.46", 0.46}, AlphaCase{"0.455", 0.46},
        // An empty text is sand, as the first judged row always was; the
        // file drops blanks, so blanks alone are empty too.
        AlphaCase{"", 1.0}, AlphaCase{"   ", 1.0},
        // Anything else is never made up from a row before.
        AlphaCase{"0.5", std::nullopt}, AlphaCase{"0.8", std::nullopt}, AlphaCase{"0.61", std::nullopt},
        AlphaCase{"1.5", std::nullopt}, AlphaCase{"砂土", std::nullopt},
        // The help text spells the 0.60 item with one blank: not an item,
        // and its leading number is 3.
        AlphaCase{"3<IP<=7粉土 αP=0.60", std::nullopt}));

TEST(LiquefactionGrade, WordedAfterTheBoundsOfFifteenMetres) {
  const std::vector<std::pair<double, std::string>> cases{
      {-1, ""}, {0, ""}, {0.000001, "液化等级为轻微"}, {5, "液化等级为轻微"}, {5.000001, "液化等级为中等"},
      {15, "液化等级为中等"}, {15.000001, "液化等级为严重"}};
  for (const auto& [index, grade] : cases) EXPECT_EQ(CptLiquefactionReport::gradeText(index), grade) << index;
}

struct HoleCase {
  const char* name;
  std::vector<ColumnRow> rows;
  double reference;
  double dw;
  std::vector<std::string> muck;                               // entries 1.. (the rest empty)
  std::vector<std::pair<std::string, double>> judged;          // code and αp, entries 1..
  std::vector<Lines> expected;                                 // the report's cells
  std::string index;                                           // I, "##0.00"
};

void PrintTo(const HoleCase& c, std::ostream* os) { *os << c.name; }

LayerRules rulesOf(const HoleCase& c) {
  LayerRules rules;
  for (size_t k = 0; k < c.muck.size(); ++k) rules.muck[k] = c.muck[k];
  for (size_t k = 0; k < c.judged.size(); ++k) {
    rules.judged[k] = c.judged[k].first;
    rules.alphaP[k] = c.judged[k].second;
  }
  rules.dw = c.dw;
  rules.alphaW = 1 - 0.065 * (c.dw - 2);
  return rules;
}

class JudgedRows : public ::testing::TestWithParam<HoleCase> {};

TEST_P(JudgedRows, FollowTheRule) {
  const HoleCase& c = GetParam();
  const conetrak::HoleJudgement hole = conetrak::JudgeHole(c.rows, rulesOf(c), c.reference);
  std::vector<Lines> printed;
  for (const conetrak::JudgedRow& row : hole.rows) printed.push_back(conetrak::CptLiquefactionReport::rowTexts(row));
  EXPECT_EQ(printed, c.expected);
  EXPECT_EQ(common::FormattedNumber(hole.index, "##0.00"), c.index);
}

const std::vector<std::string> kNoMuck;
const std::vector<std::string> kFullMuck{"X1", "X2", "X3", "X4", "X5", "X6", "X7", "X8", "X9", "X10", "X11", "X12"};

INSTANTIATE_TEST_SUITE_P(
    Cases, JudgedRows,
    ::testing::Values(
        HoleCase{"BottomEqualToTheWaterTableIsNotJudged", {{"2", 2.0, 1000}}, 5, 2, kNoMuck, {{"2", 1}}, {}, "0.00"},
        HoleCase{"OneCentimetreBelowIsJudgedWithItsWholeThickness",
                 {{"2", 2.01, 1000}}, 5, 2, kNoMuck, {{"2", 1}},
                 {{"2", "1.00", "5.50", "0.00", "1.00", "2.01", "2.01", "液化", "16.45"}}, "16.45"},
        HoleCase{"ALayerCrossingTheWaterTableIsJudgedWhole",
                 {{"1", 1.0, 1000}, {"2", 4.0, 1000}}, 5, 2.5, kNoMuck, {{"2", 1}},
                 {{"2", "1.00", "5.08", "1.00", "1.00", "4.00", "3.00", "液化", "24.09"}}, "24.09"},
        HoleCase{"ValueZeroIsLiquefiedWithThicknessTimesWeight",
                 {{"2", 4.0, 0}}, 5, 2, kNoMuck, {{"2", 1}},
                 {{"2", "0.00", "5.50", "0.00", "1.00", "4.00", "4.00", "液化", "40.00"}}, "40.00"},
        HoleCase{"NegativeWaterFactorLiquefiesNothing",
                 {{"2", 20.0, 1000}}, 6, 18, kNoMuck, {{"2", 1}},
                 {{"2", "1.00", "-0.26", "0.00", "1.00", "20.00", "20.00", "不液化", ""}}, "0.00"},
        HoleCase{"NegativeDepthFactorLiquefiesNothing",
                 {{"1", 23.0, 1000}, {"2", 24.0, 1000}}, 5, 2, kNoMuck, {{"2", 1}},
                 {{"2", "1.00", "-0.25", "23.00", "1.00", "24.00", "1.00", "不液化", ""}}, "0.00"},
        HoleCase{"NegativeValueBelowANegativeCriticalValueIsNotLiquefied",
                 {{"2", 20.0, -100}}, 6, 18, kNoMuck, {{"2", 1}},
                 {{"2", "-100.00", "-0.26", "0.00", "1.00", "20.00", "20.00", "不液化", ""}}, "0.00"},
        HoleCase{"ReferenceZeroLiquefiesNothingAndDividesByNothing",
                 {{"2", 4.0, -5}}, 0, 2, kNoMuck, {{"2", 1}},
                 {{"2", "-5.00", "0.00", "0.00", "1.00", "4.00", "4.00", "不液化", ""}}, "0.00"},
        HoleCase{"ACodeListedTwiceIsJudgedTwiceWithTheSameDu",
                 {{"1", 3.0, 1000}, {"2", 5.0, 1000}}, 5, 2, kNoMuck, {{"2", 1}, {"2", 0.6}},
                 {{"2", "1.00", "4.75", "3.00", "1.00", "5.00", "2.00", "液化", "15.79"},
                  {"2", "1.00", "2.85", "3.00", "0.60", "5.00", "2.00", "液化", "12.98"}},
                 "28.77"},
        HoleCase{"LiquefiedLayersDoNotAddToDuOthersDo",
                 {{"2", 3.0, 1000}, {"3", 5.0, 9000}, {"2", 6.0, 1000}}, 5, 2, kNoMuck, {{"2", 1}, {"3", 1}},
                 {{"2", "1.00", "5.50", "0.00", "1.00", "3.00", "3.00", "液化", "24.55"},
                  {"3", "9.00", "5.50", "0.00", "1.00", "5.00", "2.00", "不液化", ""},
                  {"2", "1.00", "5.00", "2.00", "1.00", "6.00", "1.00", "液化", "7.60"}},
                 "32.15"},
        HoleCase{"AMuckLayerHasNoThicknessEvenWhenJudged",
                 {{"1", 3.0, 1000}, {"2", 5.0, 1000}}, 5, 2, {"1"}, {{"2", 1}, {"1", 1}},
                 {{"1", "1.00", "5.50", "0.00", "1.00", "3.00", "0.00", "液化", ""},
                  {"2", "1.00", "5.50", "0.00", "1.00", "5.00", "2.00", "液化", "16.36"}},
                 "16.36"},
        HoleCase{"AnEmptyLayerCodeIsMuckWhileAMuckEntryIsEmpty",
                 {{"", 3.0, 1000}, {"2", 5.0, 1000}}, 5, 2, kNoMuck, {{"2", 1}},
                 {{"2", "1.00", "5.50", "0.00", "1.00", "5.00", "2.00", "液化", "16.36"}}, "16.36"},
        HoleCase{"AnEmptyLayerCodeCountsWhenEveryMuckEntryIsFilled",
                 {{"", 3.0, 1000}, {"2", 5.0, 1000}}, 5, 2, kFullMuck, {{"2", 1}},
                 {{"2", "1.00", "4.75", "3.00", "1.00", "5.00", "2.00", "液化", "15.79"}}, "15.79"},
        HoleCase{"BelowFifteenMetresLiquefiedWithoutAnIndex",
                 {{"1", 15.0, 20000}, {"2", 18.0, 1000}}, 5, 2, kNoMuck, {{"2", 1}},
                 {{"2", "1.00", "1.75", "15.00", "1.00", "18.00", "3.00", "液化", ""}}, "0.00"},
        HoleCase{"ATinyIndexPrintsAsZero",
                 {{"2", 3.0, 5499.99908}}, 5, 2, kNoMuck, {{"2", 1}},
                 {{"2", "5.50", "5.50", "0.00", "1.00", "3.00", "3.00", "液化", "0.00"}}, "0.00"},
        // Two holes worked by hand: a single-bridge one with a muck layer, a
        // double-bridge one liquefied in every judged layer down to 16.5 m.
        HoleCase{"WorkedSingleBridgeHole",
                 {{"1", 1.2, 1500}, {"2", 4.0, 3200}, {"3", 7.0, 800}, {"4", 10.0, 5500}, {"5", 15.0, 9000}}, 6, 1.5,
                 {"3"}, {{"2", 1}, {"4", 0.6}, {"5", 1}},
                 {{"2", "3.20", "6.44", "1.20", "1.00", "4.00", "2.80", "液化", "14.09"},
                  {"4", "5.50", "3.87", "1.20", "0.60", "10.00", "3.00", "不液化", ""},
                  {"5", "9.00", "5.51", "4.20", "1.00", "15.00", "5.00", "不液化", ""}},
                 "14.09"},
        HoleCase{"WorkedDoubleBridgeHole",
                 {{"1", 1.2, 1200}, {"2", 4.0, 2500}, {"4", 9.0, 2000}, {"5", 16.5, 3000}}, 5, 1.5, {"3"},
                 {{"2", 1}, {"4", 0.6}, {"5", 1}},
                 {{"2", "2.50", "5.37", "1.20", "1.00", "4.00", "2.80", "液化", "14.96"},
                  {"4", "2.00", "3.22", "1.20", "0.60", "9.00", "5.00", "液化", "16.11"},
                  {"5", "3.00", "5.37", "1.20", "1.00", "16.50", "7.50", "液化", "7.45"}},
                 "38.52"}),
    [](const ::testing::TestParamInfo<HoleCase>& info) { return std::string(info.param.name); });

TEST(JudgedRows, AJudgedLayerWithoutAnAlphaPStopsWithATypeMismatch) {
  LayerRules rules;
  rules.judged[0] = "2";
  rules.alphaP[0] = std::nullopt;
  rules.dw = 2;
  // Not reached above the water table: no row, no failure.
  EXPECT_TRUE(conetrak::JudgeHole({{"2", 1.5, 1000}}, rules, 5).rows.empty());
  try {
    conetrak::JudgeHole({{"2", 4.0, 1000}}, rules, 5);
    FAIL() << "no failure";
  } catch (const common::ProgramError& e) {
    EXPECT_EQ(e.number(), common::err::TypeMismatch);
  }
}

// Depths and references read as numbers stay within the double range, but
// what is computed from them may leave it. Such a value is an overflow where
// it is compared, never a judgement: an infinite Rcr would liquefy every
// layer, a NaN none, and an infinite index would grade as 严重.
TEST(JudgedRows, ValuesBeyondTheRangeAreAnOverflow) {
  struct Case {
    const char* name;
    std::vector<ColumnRow> rows;
    double reference;
    double dw;
  };
  const double big = 1e307;
  const std::vector<Case> cases = {
      {"an Rcr beyond the range", {{"2", 4.0, 1000}}, DBL_MAX, 0},
      {"an Rcr that is no number (infinite overlying thickness, R 0)",
       {{"1", DBL_MAX, 0}, {"1", -DBL_MAX, 0}, {"2", 4.0, 1000}}, 0, 2},
      {"a mid depth beyond the range", {{"1", -DBL_MAX, 0}, {"2", DBL_MAX, 1000}}, 5, 2},
      {"an index beyond the range",
       {{"1", -big, 0}, {"2", 4.0, 1000}, {"1", -big, 0}, {"2", 4.0, 1000}}, 1, 2},
  };
  LayerRules rules;
  rules.judged[0] = "2";
  rules.alphaP[0] = 1.0;
  for (const Case& c : cases) {
    rules.dw = c.dw;
    rules.alphaW = 1 - 0.065 * (c.dw - 2);
    EXPECT_EQ(testsupport::errorOf([&] { conetrak::JudgeHole(c.rows, rules, c.reference); }),
              common::err::Overflow)
        << c.name;
  }
  const double inf = std::numeric_limits<double>::infinity();
  for (double index : {inf, -inf, std::numeric_limits<double>::quiet_NaN()})
    EXPECT_EQ(testsupport::errorOf([&] { CptLiquefactionReport::gradeText(index); }), common::err::Overflow)
        << index;
}

TEST(JudgedRows, RulesFromTheParametersFile) {
  conetrak::CptLiquefactionParams params;
  params.boxes[2] = "1.5m";
  params.boxes[3] = "W";
  params.boxes[15] = "3";
  params.boxes[16] = "4";
  params.alphaTexts[0] = conetrak::kAlphaSilt7;
  params.alphaTexts[1] = "0.8";
  const LayerRules rules = conetrak::layerRules(params);
  EXPECT_EQ(rules.muck[0], "W");
  EXPECT_EQ(rules.judged[1], "4");
  EXPECT_EQ(rules.alphaP[0], 0.6);
  EXPECT_EQ(rules.alphaP[1], std::nullopt);
  EXPECT_EQ(rules.alphaP[2], 1.0);  // empty
  EXPECT_DOUBLE_EQ(rules.dw, 1.5);
  EXPECT_DOUBLE_EQ(rules.alphaW, 1.0325);
}

}  // namespace
