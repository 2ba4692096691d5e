#pragma once
// The state Blowstat's window keeps from program start to program end:
// what the start-up run read, the answers of the second pass and the table
// it hands to the workbook.

#include <string>

#include "blowstat/rod_correction.h"
#include "common/paths.h"
#include "common/stat_row_block.h"

namespace blowstat {

// The statistics table's columns: 1 to 9 are written, 10 stays empty.
inline constexpr int kSptStatColumns = 10;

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

  // Per layer position (1 .. layerCount) the first and last row of its
  // statistics rows (0 when the layer has none).
  common::StatTable table{kSptStatColumns};
  int sptStatRows = 0;

  common::ProjectPaths paths() const { return {dataDir, projectExt}; }
};

}  // namespace blowstat
