#pragma once
// The result table of a statistics run and the block of nine labelled rows
// each layer gets in it.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// A number in its cell: FormattedNumber(value, pattern), or the empty text
// when the value is exactly 0 (a value that only rounds to 0 is written).
std::string BlankZeroCell(double value, std::string_view pattern);

// The rows of a layer block, in their order.
enum class StatRow { Min, Max, Count, Mean, StdDev, Cv, StandardValue, MeanMinusStdDev, MinAvg };

struct StatRowLayout {
  StatRow row;
  const char* label;  // column 2
  bool methods;       // the row's statistic also gets the method columns
};

inline constexpr int kStatRowsPerBlock = 9;
inline constexpr std::array<StatRowLayout, kStatRowsPerBlock> kStatRowBlock{{
    {StatRow::Min, "最小值", true},
    {StatRow::Max, "最大值", true},
    {StatRow::Count, "数据个数", false},
    {StatRow::Mean, "厚度加权平均值", true},
    {StatRow::StdDev, "标准差", false},
    {StatRow::Cv, "变异系数", false},
    {StatRow::StandardValue, "标准值", true},
    {StatRow::MeanMinusStdDev, "平均值减标准差", true},
    {StatRow::MinAvg, "最小平均值", true},
}};

// Rows that need this many values before their statistic means anything.
inline constexpr int kMinCountForStandard = 6;

// A layer's statistic for each row of its block: a record's figures
// (LayerStatsRecord) with those the table derives from them.
struct StatRowValues {
  double min = 0;
  double max = 0;
  double count = 0;
  double mean = 0;
  double stdDev = 0;
  double cv = 0;
  double standardValue = 0;
  double meanMinusStdDev = 0;
  double minAvg = 0;

  double of(StatRow row) const;
};

// Whether a row shows its statistic (and its methods), by the value that
// decides it and the count of values behind it: the count, deviation and cv
// rows always; the standard value and the mean minus the deviation when
// above 0 from kMinCountForStandard values on; the other rows when above 0.
bool statRowShown(StatRow row, double value, double count);

// The pattern of a row's statistic: "####0.00" for the deviation, "#0.00"
// for cv, "####0" for the others.
const char* statRowPattern(StatRow row);

// The texts of a statistics run: rows 1 .. rowCount(), columns 1 to
// columns(), and the table rows of each layer block (blocks numbered from 1).
// One table belongs to one run: it starts empty.
class StatTable {
 public:
  static constexpr int kColumns = 50;

  explicit StatTable(int columns = kColumns) : columns_(columns) {}

  int rowCount() const { return static_cast<int>(rows_.size()); }
  // Appends an empty row; gives its number.
  int addRow();
  // Cell texts; a cell never set is empty. Rows and columns count from 1.
  void set(int row, int column, std::string text);
  const std::string& cell(int row, int column) const;

  // The first and last table row of block k (from 1); a block never set
  // has 0 in both.
  void setLayerRows(int k, int firstRow, int lastRow);
  int layerFirstRow(int k) const;
  int layerLastRow(int k) const;
  int layerCount() const { return static_cast<int>(first_.size()); }
  const std::vector<int>& layerFirstRows() const { return first_; }  // block k at k - 1
  const std::vector<int>& layerLastRows() const { return last_; }

  // Rows 1 .. rowCount() with columns 1 .. `columns`: table row r at index
  // r - 1, column c at index c - 1 (what a report pastes under its header).
  std::vector<std::vector<std::string>> textBlock(int columns) const;
  // Every row, columns() cells each: table row r at index r - 1.
  const std::vector<std::vector<std::string>>& rows() const { return rows_; }

 private:
  int columns_;
  std::vector<std::vector<std::string>> rows_;
  std::vector<int> first_;
  std::vector<int> last_;
};

}  // namespace common
