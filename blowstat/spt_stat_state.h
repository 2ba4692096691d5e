#pragma once
// The state Blowstat's window keeps from program start to program end:
// what the start-up run read, the answers of the second pass and the table
// it hands to the workbook.

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "blowstat/rod_correction.h"
#include "common/paths.h"

namespace blowstat {

inline constexpr int kSptStatColumns = 10;

// The statistics table: rows 1 .. rowCount(), columns 1 to 10, and per layer
// position (1 .. LayerCount) the first and last row of its statistics rows
// (0 when the layer has none). It grows as rows are added; a row once added
// stays where it is.
class SptStatTable {
 public:
  using Row = std::array<std::string, kSptStatColumns>;

  int rowCount() const { return static_cast<int>(rows_.size()); }
  // Appends an empty row and gives it.
  Row& addRow() { return rows_.emplace_back(); }
  // Cell (row, column) from 1; "" outside the table.
  const std::string& cell(int row, int column) const;
  const std::deque<Row>& rows() const { return rows_; }

  void setLayerCount(int layers);
  void setLayerRows(int layerIndex, int firstRow, int lastRow);
  const std::vector<int>& layerFirstRows() const { return first_; }  // position k at k - 1
  const std::vector<int>& layerLastRows() const { return last_; }

 private:
  std::deque<Row> rows_;
  std::vector<int> first_;
  std::vector<int> last_;
};

struct SptStatState {
  // The hand-off record, item by item.
  std::string handoffItem1, dataDir, projectExt, selectedNumber, handoffItem5;
  std::string holeNameCase;  // item 30 of XTPZ: "1" upper-case hole names
  std::string regionCode;    // "" until the start-up run sets it
  RodCorrectionTable rodCorrectionTable;  // no rows until the start-up run fills it

  std::string projectName;
  int layerCount = 0;
  int layerIndex = 0;
  std::string currentLayer;

  std::string outputMode;  // the answer as typed; only "1" adds the per-record rows
  double sptSoilCode = 0;
  std::vector<double> layerSoilCodes;           // by layer position (k at k - 1)
  std::vector<std::string> layerSoilCodeNames;  // the names of those codes

  SptStatTable table;
  int sptStatRows = 0;

  common::ProjectPaths paths() const { return {dataDir, projectExt}; }
};

}  // namespace blowstat
