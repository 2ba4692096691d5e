// The point-table lookup shared by the bearing-capacity tables, the
// soil-code question and the statistics table's cells.

#include "common/bearing_table_lookup.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "common/errors.h"
#include "common/numbers.h"
#include "common/soil_code_prompt.h"
#include "common/stat_row_block.h"

namespace {

using common::LookupPosition;
using common::TablePoint;

// Values are interpolated between neighbouring points. For example, 12 gives 140 + (200 - 140) /
// (20 - 10) * 2 = 152, and 40 gives 230 + (340 - 230) / 20 * 10 = 285. Values below the first
// point or above the last are held at that point's y.
TEST(BearingTableLookup, InsideOnPointsBelowAbove) {
  constexpr std::array<TablePoint, 4> table{{{10, 140}, {20, 200}, {30, 230}, {50, 340}}};
  struct Case {
    double v;
    double value;
    LookupPosition position;
    const char* cell;  // FormattedNumber with the lookup's pattern ("###0.0" inside)
  };
  const Case cases[] = {
      {10, 140, LookupPosition::Inside, "140.0"},  // first point
      {50, 340, LookupPosition::Inside, "340.0"},  // last point
      {9.99, 140, LookupPosition::Below, "<140.0"},
      {-1, 140, LookupPosition::Below, "<140.0"},
      {50.01, 340, LookupPosition::Above, ">340.0"},
      {20, 200, LookupPosition::Inside, "200.0"},  // inner point: its own y
      {15, 170, LookupPosition::Inside, "170.0"},  // halfway
      {12, 152, LookupPosition::Inside, "152.0"},
      {40, 285, LookupPosition::Inside, "285.0"},
  };
  for (const Case& c : cases) {
    const common::LookupResult r = common::BearingTableLookup(table, c.v);
    EXPECT_DOUBLE_EQ(r.value, c.value) << c.v;
    EXPECT_EQ(r.position, c.position) << c.v;
    // For Below and Above, the pattern from lookupPattern puts a "<" or ">" before the number.
    // Inside, the caller's pattern is used unchanged.
    EXPECT_EQ(common::FormattedNumber(r.value, common::lookupPattern(r.position, "###0.0")), c.cell)
        << c.v;
  }
}

TEST(BearingTableLookup, TheCallersPatternInsideAndADigitBeforeThePointOutside) {
  // The SPT tables' inside pattern "####.0" writes no digit before the
  // point; a value held below or above the table always has one.
  constexpr std::array<TablePoint, 2> table{{{1, 0.2}, {3, 0.6}}};
  const auto cell = [&](double v) {
    const common::LookupResult r = common::BearingTableLookup(table, v);
    return common::FormattedNumber(r.value, common::lookupPattern(r.position, "####.0"));
  };
  EXPECT_EQ(cell(2), ".4");  // halfway: 0.2 + (0.6 - 0.2) / 2 * 1
  EXPECT_EQ(cell(0), "<0.2");
  EXPECT_EQ(cell(4), ">0.6");
}

TEST(BearingTableLookup, SlopeFirstThenDistance) {
  // A segment of the clay table: 115 + (150 - 115) / (1700 - 1200) * (1265.5 - 1200),
  // the slope 0.07 first, is 119.58500000000001; the product 2292.5 first,
  // then / 500, would give 119.58499999999999.
  constexpr std::array<TablePoint, 2> table{{{1200, 115}, {1700, 150}}};
  // EXPECT_EQ compares exactly, so computing in any other order changes the last bit and fails
  // here.
  EXPECT_EQ(common::BearingTableLookup(table, 1265.5).value, 119.58500000000001);
}

// nameOf rounds the code to the nearest whole number, with ties going to the even one: 2.5 gives
// 2, 3.5 gives 4 and -0.5 gives 0. Codes that round outside 0 to 4, such as -0.6 to -1 or 4.51 to
// 5, fail with error 9.
TEST(SoilCodeTable, NamesByRoundedCode) {
  const common::SoilCodeTable table({"", "一", "二", "三", "四"});
  EXPECT_EQ(table.nameOf(2.5), "二");
  EXPECT_EQ(table.nameOf(3.5), "四");
  EXPECT_EQ(table.nameOf(-0.5), "");
  EXPECT_EQ(table.nameOf(4.5), "四");  // 4, the even neighbour
  for (double good : {-0.5, 0.0, 2.5, 4.5}) EXPECT_TRUE(table.holds(good)) << good;
  for (double bad : {-0.6, 4.51, 5.5, 1e300}) {
    EXPECT_FALSE(table.holds(bad)) << bad;
    try {
      table.nameOf(bad);
      ADD_FAILURE() << bad;
    } catch (const common::ProgramError& e) {
      EXPECT_EQ(e.number(), 9);
    }
  }
}

// Entry k is written as "k-name" followed by separator k, so an empty last separator leaves
// nothing after the final name. soilCodeOf reads the leading number, and text with no number gives
// 0.
TEST(SoilCodePrompt, ListAndAnswers) {
  EXPECT_EQ(common::codeListPrompt({"没有", "甲", "乙"}, {"\n", "\r\n", ""}),
            "0-没有\n1-甲\r\n2-乙");
  EXPECT_EQ(common::soilCodeOf("3abc"), 3);
  EXPECT_EQ(common::soilCodeOf("2.5"), 2.5);
  EXPECT_EQ(common::soilCodeOf(""), 0);
  EXPECT_EQ(common::soilCodeOf("abc"), 0);
  EXPECT_EQ(common::soilCodeOf("-1"), -1);
}

// Only an exact 0 is left blank. 0.3 is written even though it rounds to "0", and 1746.875 rounds
// to 1747.
TEST(StatRowBlock, BlankZeroCell) {
  EXPECT_EQ(common::BlankZeroCell(0, "####0"), "");
  EXPECT_EQ(common::BlankZeroCell(0.3, "####0"), "0");  // not 0, so written
  EXPECT_EQ(common::BlankZeroCell(0.85, "##.00"), ".85");
  EXPECT_EQ(common::BlankZeroCell(0.85, "#0.00"), "0.85");
  EXPECT_EQ(common::BlankZeroCell(1746.875, "####0"), "1747");
  EXPECT_EQ(common::BlankZeroCell(85, "\\<###0.0"), "<85.0");
}

// Rows are numbered from 1, and a column far past the others (50) is accepted. Setting layer 2
// makes the layer count 2, and layer 1's rows stay 0. textBlock(3) gives each row its first three
// columns. Writing to row 3, which was never added, fails with error 9.
TEST(StatRowBlock, TableRowsAndBlocks) {
  common::StatTable table;
  EXPECT_EQ(table.addRow(), 1);
  EXPECT_EQ(table.addRow(), 2);
  table.set(2, 3, "x");
  table.set(1, 50, "y");
  EXPECT_EQ(table.cell(2, 3), "x");
  EXPECT_EQ(table.cell(3, 3), "");
  table.setLayerRows(2, 10, 18);
  EXPECT_EQ(table.layerCount(), 2);
  EXPECT_EQ(table.layerFirstRow(1), 0);
  EXPECT_EQ(table.layerLastRow(2), 18);
  const auto block = table.textBlock(3);
  ASSERT_EQ(block.size(), 2u);
  EXPECT_EQ(block[1], (std::vector<std::string>{"", "", "x"}));
  try {
    table.set(3, 1, "z");
    ADD_FAILURE();
  } catch (const common::ProgramError& e) {
    EXPECT_EQ(e.number(), 9);
  }
}

}  // namespace
