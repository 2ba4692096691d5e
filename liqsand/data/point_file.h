#pragma once
// The point file JZBGYHSJ: fifteen items a record whatever the line breaks
// (the collection writes one line a record, the save four).

#include <string>

#include "liqsand/data/liquefaction_point_record.h"

namespace liqsand {

// Reads the point file into `table`, record by record, while the file has
// items left, and cuts the table to the records read (at most
// kPointCapacity). A record cut short by the end of the file still counts;
// its missing fields keep the texts the table's row held. Returns true when
// the file held more records than the table takes. Throws
// common::ProgramError (53 no file, 76, 75) before the table is touched,
// and 6 for a number field (not the hole, the layer, the judgement or the
// interval) that is an infinity's text.
bool readPointFile(const std::string& path, LiquefactionTable& table);

// The load's message for a point file with more records than the table
// holds: only the first are read, and a save keeps only those.
std::string pointFileLoadCapacityMessage(const std::string& path);

// The four lines of one point: fields 0-2, 3-6, 7-10, 11-14, each joined by
// commas as they stand, every line ended by CR LF.
std::string pointRecordLines(const LiquefactionPointRecord& point);

}  // namespace liqsand
