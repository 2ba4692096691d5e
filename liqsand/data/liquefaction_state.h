#pragma once
// What the grid window keeps for the whole run: the site parameters, the
// point table and what the collection and the reports leave behind. A plain
// class: it outlives reloads of the window, and the calculation, the
// collection and the reports all work on it.

#include <array>
#include <string>
#include <vector>

#include "common/handoff.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "liqsand/data/liquefaction_point_record.h"

namespace liqsand {

struct LiquefactionState {
  common::HandoffRecord handoff;     // items 1 to 3 (4 and 5 by the collection)
  std::string dataFilePath;          // DataDir & "JZBGYHSJ." & ProjectExt

  LiquefactionTable table;           // the points, in order
  // The grid holds edits (typed cells, inserted or deleted rows) that the
  // point file does not: set by the grid window, cleared by its load and by
  // a save.
  bool unsavedEdits = false;

  std::string maxDepthText;          // YHPB line 1 as typed ("15" or "20")
  int maxDepth = 0;                  // its value rounded to a whole number
  double waterDepth = 0;             // dw: YHPB line 2, then the last calculation
  double siteWaterDepth = 0;         // YHPB line 2 only: the site's own level
  std::vector<std::string> checkedLayers;  // layers to judge (YHPB 3 to 12)
  std::string referenceBlowCount;    // N0 as typed (YHPB line 13)
  std::string seismicIntensity;      // "7", "8" or "9" (YHPB line 14)
  std::vector<std::string> holeFilter;     // YHPB lines 15 to 34
  double sampleLength = 0;           // sampler length, m (XTPZ item 5)
  std::string levellingMode;         // the collection's answer; "2" levels
  std::string projectName;           // GCMC item 1, read anew by each report

  common::ProjectPaths paths() const { return handoff.paths(); }

  // N0 is kept as typed ("10击" passes the site window): arithmetic takes its
  // leading number.
  double referenceBlowCountValue() const { return common::NumberValue(referenceBlowCount); }

  // The results sheet that ML(5) builds and its workbook fills: one row of
  // 15 texts (columns A to O) per store record that matched a point, and
  // the hole runs over it (sheet rows from 1; entry k - 1 is run k).
  std::vector<std::array<std::string, 15>> sheetTable;
  int sheetRows() const { return static_cast<int>(sheetTable.size()); }
  std::vector<int> holeFirstRow;
  std::vector<int> holeLastRow;
  int holeRunCount() const { return static_cast<int>(holeFirstRow.size()); }
};

}  // namespace liqsand
