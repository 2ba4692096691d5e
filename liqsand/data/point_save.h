#pragma once
// The save of the point table to the point file: where it stops, the
// question before filled points are left out, the refusal of a text GBK
// cannot hold and the save itself.

#include <optional>
#include <string>

#include "liqsand/data/liquefaction_state.h"
#include "ui/dialogs.h"

namespace liqsand {

// The first text of points 1 to `points` that GBK cannot hold, named by
// its point and field and by the point file it was read from (the grid
// refuses such a text typed into a cell, so a table holds one only from its
// file); nullopt when there is none.
std::optional<std::string> pointTextRefusal(const LiquefactionTable& table, size_t points, const std::string& file);

// Where the save stops: the index of the first point whose hole and layer
// are both empty (table.size() when none is).
size_t saveStopIndex(const LiquefactionTable& table);

// The refusal of the first of the first `points` points whose field begins
// with a double quote: written so, it would open a quoted item that runs
// past the field in the file. nullopt when there is none.
std::optional<std::string> leadingQuoteRefusal(const LiquefactionTable& table, size_t points);

// What would leave the points out: a save, or a table printed without one
// (it prints the points a save would keep).
enum class DroppedBy { Save, Print };

// The question before filled points are left out of a save or a printed
// table: point `stopPoint` (1-based) has neither hole nor layer, so the
// `dropped` filled points would not be saved or printed: those after it, and
// the stopping point itself when `stopPointFilled` (it holds text in other
// fields). True when the user answers Yes.
bool confirmDroppedPoints(ui::Dialogs& dialogs, size_t stopPoint, int dropped, bool stopPointFilled,
                          DroppedBy by);

// SaveLiquefactionTable: writes the points before the first one without
// hole and layer to the point file, four lines a point, and keeps only
// those in the table. The grid window has asked (confirmDroppedPoints)
// before filled points after that stopping point are left out. A failed
// write is named in a message and changes nothing. On success the table
// has no unsaved edits left. True when the file was written.
bool SaveLiquefactionTable(ui::Dialogs& dialogs, LiquefactionState& state);

}  // namespace liqsand
