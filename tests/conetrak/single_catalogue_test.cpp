// The bearing capacity and modulus methods of the single-bridge catalogue:
// the code formulas at and around their range ends, the regional point
// tables, and the catalogue frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/numbers.h"
#include "conetrak/single/bearing_catalogue.h"
#include "conetrak/single/code_formulas.h"
#include "conetrak/single/regional_tables.h"
#include "conetrak/single/single_stat_block.h"

namespace {

using namespace conetrak;

// One row of the formula table: the function under test, the soil code and ps it is called with,
// the exact raw result and the expected cell text. A raw of 0 must pair with an empty cell,
// because the loop writes no cell for 0.
struct FormulaCase {
  const char* method;
  // A plain function pointer lets all five formulas share one case list; the literal codes convert
  // to SoilCode.
  double (*f)(SoilCode, double);
  SoilCode code;
  double ps;
  double raw;
  const char* cell;  // "####0" for f0, "#0.00" for Es
};

// Each case pins both the exact double a formula returns, with EXPECT_DOUBLE_EQ, and the text of
// its rounded cell, so a change in the arithmetic or in the rounding fails here.
TEST(CodeFormulas, RangeEndsAndPrecision) {
  const std::vector<FormulaCase> cases{
      // Clay at 3000: both lines give 284.9, the upper one is taken.
      {"TJ", BearingTJ, 2, 3000, 284.9, "285"},
      {"TJ", BearingTJ, 2, 6000, 596.9, "597"},
      {"TJ", BearingTJ, 2, 6000.1, 0, ""},
      {"TJ", BearingTJ, 1, 300, 52.699999999999996, "53"},
      {"TJ", BearingTJ, 6, 299, 0, ""},
      {"TJ", BearingTJ, 3, 10, 44.96, "45"},  // no range at all
      {"TJ", BearingTJ, 3, 0, 44.6, "45"},
      {"TJ", BearingTJ, 4, 4999, 0, ""},
      {"TJ", BearingTJ, 4, 5000, 150, "150"},
      {"TJ", BearingTJ, 5, 999, 0, ""},
      {"TJ", BearingTJ, 5, 1000, 48, "48"},
      {"TJ", BearingTJ, 5, 5999.9, 267.9956, "268"},
      {"TJ", BearingTJ, 5, 6000, 260, "260"},  // the lower line stops short of 6000
      {"TJ", BearingTJ, 5, 12000.5, 0, ""},
      {"Railway", BearingRailway, 1, 2999, 0, ""},
      {"Railway", BearingRailway, 1, 6000, 600, "600"},
      {"Railway", BearingRailway, 2, 800, 118.04877323527901, "118"},
      {"Railway", BearingRailway, 3, 500, 49.813610444718165, "50"},
      {"Railway", BearingRailway, 4, 2000, 119.13620303737576, "119"},
      {"Railway", BearingRailway, 5, 2000.5, 121.36268709350928, "121"},
      {"Railway", BearingRailway, 5, 24000.5, 0, ""},
      {"Railway", BearingRailway, 6, 800, 94.6, "95"},
      {"Railway", BearingRailway, 7, 500, 62.45111885867238, "62"},
      {"Railway", BearingRailway, 8, 990, 114.5, "115"},  // halves away from zero
      {"Railway", BearingRailway, 9, 999, 0, ""},
      {"Railway", BearingRailway, 10, 6500, 300, "300"},
      {"Railway", BearingRailway, 11, 10000, 565, "565"},
      {"Railway", BearingRailway, 12, 3000, 0, ""},
      {"Other", BearingOther, 2, 1800, 162.3, "162"},
      {"Other", BearingOther, 6, 1801, 0, ""},
      {"Other", BearingOther, 10, 3300, 182.245, "182"},
      {"Other", BearingOther, 9, 299, 0, ""},
      {"Other", BearingOther, 18, 750, 99.975, "100"},
      // 0.145, 0.1, 0.05 and 0.029 are single-precision multipliers.
      {"Other", BearingOther, 18, 1000, 134.99999582767487, "135"},
      {"Other", BearingOther, 18, 1100, 149.49999541044235, "149"},
      {"Other", BearingOther, 18, 1227, 167.35015, "167"},
      {"Other", BearingOther, 18, 3000, 300.00000447034836, "300"},
      {"Other", BearingOther, 19, 0, 83.33, "83"},
      {"Other", BearingOther, 20, 3000, 150.00000223517418, "150"},
      {"Other", BearingOther, 20, 3000.5, 162.51875, "163"},
      {"Other", BearingOther, 20, 7000, 302.9999941587448, "303"},
      {"ModulusTJ", ModulusTJ, 1, 300, 2.376, "2.38"},
      {"ModulusTJ", ModulusTJ, 1, 299, 0, ""},
      {"ModulusTJ", ModulusTJ, 6, 6000, 23.58, "23.58"},
      {"ModulusTJ", ModulusTJ, 1, 6001, 0, ""},
      {"ModulusTJ", ModulusTJ, 3, 3000, 0, ""},
      {"ModulusRailway", ModulusRailway, 2, 100, 0.85, "0.85"},
      {"ModulusRailway", ModulusRailway, 1, 1300, 4.951057940401852, "4.95"},
      {"ModulusRailway", ModulusRailway, 2, 1300.0001, 4.956000214, "4.96"},
      {"ModulusRailway", ModulusRailway, 6, 8000, 19.294, "19.29"},
      {"ModulusRailway", ModulusRailway, 6, 8000.5, 0, ""},
      {"ModulusRailway", ModulusRailway, 3, 10000, 16.8, "16.80"},
      {"ModulusRailway", ModulusRailway, 7, 1499, 0, ""},
      {"ModulusRailway", ModulusRailway, 9, 6500, 21.79, "21.79"},
  };
  for (const FormulaCase& c : cases) {
    const double raw = c.f(c.code, c.ps);
    EXPECT_DOUBLE_EQ(raw, c.raw) << c.method << " code " << c.code << " ps " << c.ps;
    // The pattern is chosen from the method name, not stored in the case. rfind(..., 0) == 0 is a
    // prefix test, so ModulusTJ and ModulusRailway format with two decimals and every bearing
    // method as a whole number.
    const char* pattern = std::string(c.method).rfind("Modulus", 0) == 0 ? "#0.00" : "####0";
    // A raw of exactly 0 is compared with "" and never formatted. Otherwise the cell shows the
    // rounding: BearingRailway code 8 at 990 gives 114.5, and "####0" must write "115".
    EXPECT_EQ(raw == 0 ? "" : common::FormattedNumber(raw, pattern), c.cell)
        << c.method << " code " << c.code << " ps " << c.ps;
  }
}

// Codes with no line give 0 from all five functions at a ps of 3000, including the fractional 2.5,
// 12, 17, 21 and a negative code.
TEST(CodeFormulas, CodesWithoutLinesAndNegativePs) {
  for (double code : {0.0, 2.5, 12.0, 17.0, 21.0, -1.0}) {
    for (auto f : {BearingTJ, BearingRailway, BearingOther, ModulusTJ, ModulusRailway})
      EXPECT_EQ(f(code, 3000), 0) << code;
  }
  // Codes 3 and 19 give a value at ps 0 in the table above, so these checks show that any negative
  // ps still gives 0.
  EXPECT_EQ(BearingTJ(3, -1), 0);
  EXPECT_EQ(BearingOther(19, -0.5), 0);
}

// BearingCityTable returns the value together with the pattern to format it with. The "<" and ">"
// marks outside a table's points appear only after formatting with the returned pattern.
TEST(RegionalTables, CellsOfTheCityTables) {
  struct Case {
    SoilCode code;
    double ps;
    const char* cell;
  };
  const Case cases[] = {
      {2, 700, "85.0"},     {2, 699, "<85.0"},     {2, 950, "100.0"},   {2, 1200, "115.0"},
      {2, 1450, "132.5"},   {2, 4200, "335.0"},    {2, 4201, ">335.0"}, {3, 6000, "200.0"},
      {3, 6500, ">200.0"},  {4, 25000, "330.0"},   {4, 2500, "125.0"},  {12, 999, "<120.0"},
      {12, 14000, "350.0"}, {13, 3000, "182.5"},   {14, 2300, "127.5"}, {15, 3101, ">130.0"},
      {16, 13000, "196.7"}, {16, 30000, ">420.0"}, {17, 3000, "<90.0"}, {17, 5000, "116.3"},
      {17, 10000, "180.0"},
  };
  for (const Case& c : cases) {
    const CityTableValue v = BearingCityTable(c.code, c.ps);
    EXPECT_EQ(common::FormattedNumber(v.f0, v.pattern), c.cell) << c.code << " " << c.ps;
  }
  // A code without a city table, the fractional 2.5 among them, gives both a zero value and an
  // empty pattern.
  for (double code : {0.0, 1.0, 5.0, 11.0, 18.0, 20.0, 2.5}) {
    EXPECT_EQ(BearingCityTable(code, 2000).f0, 0) << code;
    EXPECT_EQ(BearingCityTable(code, 2000).pattern, "") << code;
  }
  // The interpolation exactly: 13000 lies 1000 past a point of 180 on a segment rising 50 over
  // 3000. That gives 196.67, which the cell above writes as "196.7".
  EXPECT_DOUBLE_EQ(BearingCityTable(16, 13000).f0, 180 + 50.0 / 3000.0 * 1000);
}

TEST(CptBearingCatalogue, EightMethodsForOnePs) {
  FormulaTable formulas;
  formulas.record(5) = {"1", "2", "100", "0", "0.5", "0", ""};    // 100 (ps / 1000)^0.5
  formulas.record(101) = {"0", "1", "0.004", "1", "0", "0", ""};  // 0.004 ps + 1
  // The third code, 7, has no record in formulas.
  const LayerFormulaCodes codes{5, 101, 7};

  // true turns the city table on, which shows as bearingCityTable 97 with its own pattern
  // "###0.0".
  const CptBearingCatalogue single(formulas, true);
  const CatalogueResults r = single.evaluate(2, 900, codes);
  EXPECT_DOUBLE_EQ(r.bearingTJ, 104.3);
  EXPECT_DOUBLE_EQ(r.bearingRailway, 128);
  EXPECT_DOUBLE_EQ(r.bearingOther, 95.7);
  EXPECT_DOUBLE_EQ(r.bearingCityTable, 97);
  EXPECT_EQ(r.cityTablePattern, "###0.0");
  EXPECT_DOUBLE_EQ(r.modulusTJ, 4.608);
  EXPECT_DOUBLE_EQ(r.modulusRailway, 3.8457719695960337);
  // Record 5 at ps 900: 100 × (900 / 1000)^0.5 = 94.868.
  EXPECT_DOUBLE_EQ(r.bearingRegional, 94.86832980505137);
  // Record 101 at ps 900: 0.004 × 900 + 1 = 4.6.
  EXPECT_DOUBLE_EQ(r.modulusRegional, 4.6);

  // A ps of 0 is never evaluated: not even the lines that take any ps.
  const CatalogueResults none = single.evaluate(3, 0, codes);
  // BearingTJ(3, 0) alone returns 44.6, so this zero comes from evaluate refusing the ps before
  // any formula runs.
  EXPECT_EQ(none.bearingTJ, 0);
  EXPECT_EQ(none.bearingRegional, 0);

  // Without the regional tables (the double-bridge form) the rest is as before.
  const CatalogueResults noCity = CptBearingCatalogue(formulas, false).evaluate(2, 900, codes);
  EXPECT_EQ(noCity.bearingCityTable, 0);
  EXPECT_EQ(noCity.cityTablePattern, "");
  // Plain == is used because the same inputs must give the same bits whether or not the city table
  // is on.
  EXPECT_EQ(noCity.bearingTJ, r.bearingTJ);
  EXPECT_EQ(noCity.modulusRegional, r.modulusRegional);
}

TEST(SingleStatBlock, SmallValuesAndEmptyMethods) {
  // Two holes of 100 kPa: no spread, so the deviation and cv cells are
  // empty; a method without a value leaves its cell empty beside the others.
  common::LayerStatisticsResult stats;
  stats.count = 2;
  // Every statistic is 100, so each row of the block evaluates its methods at ps 100.
  stats.mean = stats.min = stats.max = stats.minAvg = stats.maxAvg = 100;
  // An empty formula table leaves the regional methods with no record.
  const FormulaTable formulas;
  const CptBearingCatalogue catalogue(formulas, true);
  common::StatTable table;
  table.addRow();  // a block starts wherever the table stands
  // addSingleBridgeBlock returns the first table row it wrote. The row added above makes that 2.
  // The layer is "3-1" with soil code 2 and its name.
  const int first = addSingleBridgeBlock(table, {"3-1", stats, {2, "一般粘性土"}, {}}, catalogue);
  EXPECT_EQ(first, 2);
  // row(r) gives the 15 cell texts of the block's r-th row, counted from 1.
  auto row = [&](int r) {
    std::vector<std::string> texts;
    for (int c = 1; c <= 15; ++c) texts.push_back(table.cell(first + r - 1, c));
    return texts;
  };
  using Row = std::vector<std::string>;
  // TJ and Es TJ have no line below 300, the railway rules none below 800;
  // the modulus of the extreme rows is written without its leading zero.
  EXPECT_EQ(row(1), (Row{"3-1", "最小值", "100", "", "", "37", "<85.0", "", "", "", ".85", "", "",
                         "一般粘性土", ""}));
  // The soil name stands only in the first row; later rows leave its column empty. The 0.85
  // matches ModulusRailway(2, 100) in the formula table.
  EXPECT_EQ(row(2),
            (Row{"", "最大值", "100", "", "", "37", "<85.0", "", "", "", "0.85", "", "", "", ""}));
  // Column 3 of the third row holds the count of 2.
  EXPECT_EQ(row(3)[2], "2");
  EXPECT_EQ(row(5), (Row{"", "标准差", "", "", "", "", "", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(row(6)[2], "");
  EXPECT_EQ(row(7)[2], "");  // fewer than six values
  // The ninth row writes the modulus without its leading zero, like the first.
  EXPECT_EQ(row(9)[10], ".85");
  // The block fills rows 2 to 10: nine rows after the one added before it.
  EXPECT_EQ(table.rowCount(), 10);
}

}  // namespace
