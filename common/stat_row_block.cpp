/*
 * Decides, for each row of a layer block, which statistic it takes, whether it is shown and with
 * which pattern, and keeps the run's cell texts. StatTable counts rows, columns and blocks from 1.
 * set throws ProgramError outside the table, while cell and the layer-row getters give empty text
 * or 0 there. Block rows grow on demand as setLayerRows reaches a new block.
 */
#include "stat_row_block.h"

#include "errors.h"
#include "numbers.h"

namespace common {

std::string BlankZeroCell(double value, std::string_view pattern) {
  // Only an exact 0 is blank: 0.004 still goes to FormattedNumber.
  if (value == 0) return {};
  return FormattedNumber(value, pattern);
}

double StatRowValues::of(StatRow row) const {
  switch (row) {
    case StatRow::Min:
      return min;
    case StatRow::Max:
      return max;
    case StatRow::Count:
      return count;
    case StatRow::Mean:
      return mean;
    case StatRow::StdDev:
      return stdDev;
    case StatRow::Cv:
      return cv;
    case StatRow::StandardValue:
      return standardValue;
    case StatRow::MeanMinusStdDev:
      return meanMinusStdDev;
    case StatRow::MinAvg:
      return minAvg;
  }
  // Reached only for a value outside the enumerators.
  return 0;
}

bool statRowShown(StatRow row, double value, double count) {
  switch (row) {
    case StatRow::Count:
    case StatRow::StdDev:
    case StatRow::Cv:
      return true;
    case StatRow::StandardValue:
    case StatRow::MeanMinusStdDev:
      // For example, a standard value of 120 from 5 values is hidden, and the same value from 6
      // values is shown.
      return value > 0 && count >= kMinCountForStandard;
    default:
      // Min, Max, Mean and MinAvg show only when above 0.
      return value > 0;
  }
}

const char* statRowPattern(StatRow row) {
  if (row == StatRow::StdDev) return "####0.00";
  if (row == StatRow::Cv) return "#0.00";
  return "####0";
}

int StatTable::addRow() {
  // The new row has columns_ empty cells, and its number is the new size: the first call gives 1.
  rows_.emplace_back(static_cast<size_t>(columns_));
  return rowCount();
}

void StatTable::set(int row, int column, std::string text) {
  // The bounds are checked before indexing, so a bad cell throws instead of writing out of range.
  if (row < 1 || row > rowCount() || column < 1 || column > columns_)
    throw ProgramError(err::SubscriptOutOfRange, "StatTable");
  rows_[row - 1][column - 1] = std::move(text);
}

const std::string& StatTable::cell(int row, int column) const {
  static const std::string empty;
  if (row < 1 || row > rowCount() || column < 1 || column > columns_) return empty;
  return rows_[row - 1][column - 1];
}

void StatTable::setLayerRows(int k, int firstRow, int lastRow) {
  if (k < 1) throw ProgramError(err::SubscriptOutOfRange, "StatTable");
  // Both vectors grow together, filled with 0. Setting block 3 first leaves blocks 1 and 2 reading
  // 0, as if never set.
  if (static_cast<size_t>(k) > first_.size()) {
    first_.resize(k, 0);
    last_.resize(k, 0);
  }
  first_[k - 1] = firstRow;
  last_[k - 1] = lastRow;
}

int StatTable::layerFirstRow(int k) const {
  // A block outside 1 .. layerCount() reads 0, like a block never set.
  return k >= 1 && k <= layerCount() ? first_[k - 1] : 0;
}

int StatTable::layerLastRow(int k) const { return k >= 1 && k <= layerCount() ? last_[k - 1] : 0; }

std::vector<std::vector<std::string>> StatTable::textBlock(int columns) const {
  std::vector<std::vector<std::string>> block;
  block.reserve(rows_.size());
  for (int r = 1; r <= rowCount(); ++r) {
    std::vector<std::string> row;
    // Cells are read through cell(), so columns past columns_ come out empty: textBlock(60) on 50
    // columns adds 10 empty cells per row.
    for (int c = 1; c <= columns; ++c) row.push_back(cell(r, c));
    block.push_back(std::move(row));
  }
  return block;
}

}  // namespace common
