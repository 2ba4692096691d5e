#pragma once
// The point file JZBGYHSJ: fifteen items a record whatever the line breaks
// (the collection writes one line a record, the save four), and the
// grid window's readings of the settings and the site parameters.

#include <optional>
#include <string>
#include <string_view>

#include "liqsand/data/liquefaction_point_record.h"
#include "liqsand/data/liquefaction_state.h"
#include "ui/dialogs.h"

namespace liqsand {

// Reads the point file into `table`, record by record, while the file has
// items left, and cuts the table to the records read (at most
// kPointCapacity). A record cut short by the end of the file still counts;
// its missing fields keep the texts the table's row held. Returns true when
// the file held more records than the table takes. Throws
// common::ProgramError (53 no file, 76, 75) before the table is touched.
bool readPointFile(const std::string& path, LiquefactionTable& table);

// The load's message for a point file with more records than the table
// holds: only the first are read, and a save keeps only those.
std::string pointFileLoadCapacityMessage(const std::string& path);

// The four lines of one point: fields 0-2, 3-6, 7-10, 11-14, each joined by
// commas as they stand, every line ended by CR LF.
std::string pointRecordLines(const LiquefactionPointRecord& point);

// The sampler length in metres for the settings' item 5: codes 1 to 4 give
// 0.15, 0.2, 0.25 and 0.3 m; any other value v is v centimetres.
double SampleLength(std::string_view code);

// The maximum discrimination depth as a whole number: the text's leading
// number rounded half to even. Throws common::ProgramError 6 outside
// -32768..32767.
int MaxDepth(std::string_view maxDepthText);

// The site parameters the grid window keeps: YHPB lines 1 to 34 (lines
// missing at the end count as empty). Throws common::ProgramError 53 when
// the file is missing. MaxDepth is left to the caller: the load sets it
// after the file is closed (a depth out of range fails there, not in the
// reading).
void readSiteParametersInto(const std::string& path, LiquefactionState& state);

// The caption of a point's field as the grid window's messages give it:
// its column's heading (fields 13 and 14, which the grid does not show, by
// their number).
const char* pointFieldCaption(int field);

// The first text of points 1 to `points` that GBK cannot hold, named by
// its point and field and by the point file it was read from (the grid
// refuses such a text typed into a cell, so a table holds one only from its
// file); nullopt when there is none.
std::optional<std::string> pointTextRefusal(const LiquefactionTable& table, size_t points, const std::string& file);

// The refusal of the first of the first `points` points whose field begins
// with a double quote: written so, it would open a quoted item that runs
// past the field in the file. nullopt when there is none.
std::optional<std::string> leadingQuoteRefusal(const LiquefactionTable& table, size_t points);

// Where the save stops: the index of the first point whose hole and layer
// are both empty (table.size() when none is).
size_t saveStopIndex(const LiquefactionTable& table);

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
