#pragma once
// The point file JZBGYHSJ as the grid window saves it: four lines a point
// (fields 0-2, 3-6, 7-10, 11-14), each field's text as it stands, joined by
// single commas, no quotes, CR LF. The table ends at its first row whose
// hole and layer are both empty, and at most kPointCapacity points are
// written. No header, no end marker; no point gives an empty file.

#include <string>
#include <vector>

#include "liqsand/data/liquefaction_point_record.h"

namespace liqsand {

// The number of leading rows the save writes.
int savedPointCount(const LiquefactionTable& table);

// The lines (without line ends) of the saved table.
std::vector<std::string> pointFileLines(const LiquefactionTable& table);

// Writes the saved table to `path` through the atomic writer and returns
// the number of points written. Throws common::ProgramError for a file that
// cannot be written, common::NotGbkError for a text GBK cannot hold; the old
// file then stays as it was.
int writePointFile(const std::string& path, const LiquefactionTable& table);

}  // namespace liqsand
