#pragma once
// The state Blowstat's window keeps from program start to program end:
// what the start-up run read, the answers of the second pass and the table
// it hands to the workbook.

#include <string>

#include "blowstat/rod_correction.h"
#include "common/handoff.h"
#include "common/stat_row_block.h"

namespace blowstat {

// The statistics table's columns: 1 to 9 are written, 10 stays empty.
inline constexpr int kSptStatColumns = 10;

struct SptStatState {
  common::HandoffRecord handoff;  // only its data directory and extension are used
  std::string holeNameCase;  // item 30 of XTPZ: "1" upper-case hole names
  std::string regionCode;    // "" until the start-up run sets it
  RodCorrectionTable rodCorrectionTable;  // no rows until the start-up run fills it

  std::string projectName;
  std::string outputMode;  // the answer as typed; only "1" adds the per-record rows

  // The layers of the second pass's list: the workbook's blocks and
  // separators go by this count, layers without rows included.
  int layerCount = 0;
  // Per layer position (1 .. layerCount) the first and last row of its
  // statistics rows (0 when the layer has none).
  common::StatTable table{kSptStatColumns};

  common::ProjectPaths paths() const { return handoff.paths(); }
};

}  // namespace blowstat
