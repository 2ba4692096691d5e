/*
 * Turns the point table into the text of the point file and writes it. savedPointCount finds where
 * the table ends. pointFileLines turns each saved point into four comma-joined lines (fields 0-2,
 * 3-6, 7-10, 11-14). writePointFile hands those lines to the atomic writer and commits them.
 */
#include "point_table_writer.h"

#include <algorithm>

#include "common/text_records.h"

namespace liqsand {

namespace {

// Joins fields first to last inclusive, with a comma before each one but the first: fields 3 to 6
// give four texts and three commas.
std::string joined(const LiquefactionPointRecord& p, int first, int last) {
  std::string line;
  for (int k = first; k <= last; ++k) {
    if (k > first) line += ',';
    line += p[k];
  }
  return line;
}

}  // namespace

int savedPointCount(const LiquefactionTable& table) {
  // The scan stops at kPointCapacity rows. A row with both hole and layer empty ends the table, so
  // an empty first row gives 0, as does an empty table.
  const int rows = std::min(static_cast<int>(table.size()), kPointCapacity);
  for (int r = 0; r < rows; ++r)
    if (table[r][kHoleCode].empty() && table[r][kLayerCode].empty()) return r;
  return rows;
}

std::vector<std::string> pointFileLines(const LiquefactionTable& table) {
  std::vector<std::string> lines;
  const int count = savedPointCount(table);
  for (int r = 0; r < count; ++r) {
    const LiquefactionPointRecord& p = table[r];
    lines.push_back(joined(p, 0, 2));
    lines.push_back(joined(p, 3, 6));
    lines.push_back(joined(p, 7, 10));
    lines.push_back(joined(p, 11, 14));
  }
  return lines;
}

int writePointFile(const std::string& path, const LiquefactionTable& table) {
  common::TextWriter out = common::TextWriter::create(path);
  for (const std::string& line : pointFileLines(table)) out.rawLine(line);
  // The old file is replaced only at commit. The returned count is worked out again from the same
  // table, so it matches the points written.
  out.commit();
  return savedPointCount(table);
}

}  // namespace liqsand
