// The statistics sheet on a workbook of the test's own: the pages the grid
// reaches, the widening of mode "2" on templates of other widths, and the
// blocks that get merges, bold and separators.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "blowstat/spt_report.h"
#include "office/template_report.h"
#include "office/workbook.h"

namespace {

using blowstat::SptStatState;

// A state with `rows` table rows and the given blocks (layer positions from 1).
SptStatState stateWith(int rows, const std::string& mode, std::vector<std::pair<int, int>> blocks) {
  SptStatState s;
  s.outputMode = mode;
  s.projectName = "试验工程";
  for (int r = 0; r < rows; ++r) s.table.set(s.table.addRow(), 2, "行" + std::to_string(r + 1));
  s.layerCount = static_cast<int>(blocks.size());
  for (size_t k = 0; k < blocks.size(); ++k)
    s.table.setLayerRows(static_cast<int>(k + 1), blocks[k].first, blocks[k].second);
  return s;
}

struct PageCase {
  int rows;
  int lastRow;
};
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.rows << " rows"; }
class GridPages : public ::testing::TestWithParam<PageCase> {};
TEST_P(GridPages, ReachTheEndOfTheLastPage) {
  EXPECT_EQ(office::lastFormattedRow(blowstat::sptStatReportLayout(), GetParam().rows), GetParam().lastRow);
}
INSTANTIATE_TEST_SUITE_P(Table, GridPages,
                         ::testing::Values(PageCase{1, 44}, PageCase{38, 44}, PageCase{39, 82},
                                           PageCase{76, 82}, PageCase{77, 120}));

TEST(SptSheet, AWideTemplateNeverGivesAColumnNoWidth) {
  // Visible columns of 1 + 6 × 20 = 121 characters: (90 - 121) / 7 would take
  // column A below nothing, which the spreadsheet program refused.
  office::Workbook book = office::Workbook::createEmpty();
  office::Worksheet& sheet = book.worksheet(1);
  sheet.setColumnWidth(1, 1);
  for (int c = 2; c <= 10; ++c) sheet.setColumnWidth(c, 20);
  blowstat::fillSptStatSheet(sheet, stateWith(3, "2", {{1, 3}}));
  EXPECT_EQ(sheet.columnWidth(1), blowstat::kMinWidenedWidth);
  // The workbook keeps widths to hundredths.
  EXPECT_NEAR(sheet.columnWidth(2), 20 - 31.0 / 7, 0.005);
  for (int c = 3; c <= 5; ++c) EXPECT_EQ(sheet.columnWidth(c), 0) << c;
}

TEST(SptSheet, ANarrowTemplateIsWidenedToNinety) {
  office::Workbook book = office::Workbook::createEmpty();
  office::Worksheet& sheet = book.worksheet(1);
  for (int c = 1; c <= 10; ++c) sheet.setColumnWidth(c, 6);
  blowstat::fillSptStatSheet(sheet, stateWith(3, "2", {{1, 3}}));
  double total = 0;
  for (int c = 1; c <= 10; ++c) total += sheet.columnWidth(c);
  EXPECT_NEAR(total, 90, 7 * 0.005);
}

TEST(SptSheet, OnlyLayersWithABlockAreMergedAndSeparated) {
  office::Workbook book = office::Workbook::createEmpty();
  office::Worksheet& sheet = book.worksheet(1);
  // Layers 1 and 3 without a block; layer 4, the last, gets no separator.
  blowstat::fillSptStatSheet(sheet, stateWith(6, "1", {{0, 0}, {1, 2}, {0, 0}, {3, 6}}));
  std::vector<std::string> merges;
  for (const office::CellRange& m : sheet.merges()) merges.push_back(office::rangeName(m));
  EXPECT_EQ(merges, (std::vector<std::string>{"A7:A8", "I7:I8", "J7:J8", "A9:A12", "I9:I12", "J9:J12"}));
}

}  // namespace
