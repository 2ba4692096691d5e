#pragma once
// The grid window's ML buttons by their index, and what a press does between
// the copy of the grid into the point table and the button's own command:
// the question before filled points are left out, and the save the reports
// over the saved table need first.

#include <optional>

#include "liqsand/data/point_save.h"

namespace liqsand {

// The ML buttons by their index: the control "ML(index)". There is no 4.
enum MlButton : int {
  kHelp = 0,
  kCalculateAndSave = 1,
  kDiscriminationTable = 2,
  kSave = 3,
  kSpreadsheetReport = 5,
  kInsertPoint = 6,
  kDeletePoint = 7,
  kShanghaiTable = 8,
  kIndexTable = 9,
  kExport = 10,
};
inline constexpr int kMlIndexes[] = {kHelp, kCalculateAndSave, kDiscriminationTable, kSave, kSpreadsheetReport,
                                     kInsertPoint, kDeletePoint, kShanghaiTable, kIndexTable, kExport};

struct MlPressSteps {
  // Asked when filled points follow the first one without hole and layer:
  // whether to go on without them, and what would leave them out. No runs
  // nothing. nullopt: not asked.
  std::optional<DroppedBy> dropQuestion;
  // The point table is saved before the command, which a refused or failed
  // save skips.
  bool savesFirst = false;
};

// The commands that save (calculate and save, save, and the spreadsheet
// report, the index table and the export, which save first) ask about the
// points the save leaves out; the two discrimination tables, which print
// without saving, about the points left out of the print. Help, insert,
// delete and any other index ask nothing and save nothing first.
constexpr MlPressSteps mlPressSteps(int index) {
  switch (index) {
    case kCalculateAndSave:
    case kSave:
      return {DroppedBy::Save, false};
    case kSpreadsheetReport:
    case kIndexTable:
    case kExport:
      return {DroppedBy::Save, true};
    case kDiscriminationTable:
    case kShanghaiTable:
      return {DroppedBy::Print, false};
    default:
      return {};
  }
}

}  // namespace liqsand
