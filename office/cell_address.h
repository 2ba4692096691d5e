#pragma once
// Cell addresses of a worksheet: "A1"-style names and (row, column) pairs,
// both counted from 1.

#include <string>
#include <string_view>

namespace office {

inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxColumns = 16384;

struct CellRef {
  int row = 1;
  int col = 1;
  bool operator==(const CellRef&) const = default;
};

// A rectangle of cells; always normalised (first <= last).
struct CellRange {
  int firstRow = 1;
  int firstCol = 1;
  int lastRow = 1;
  int lastCol = 1;

  // The rectangle with corners a and b in any order.
  static CellRange between(CellRef a, CellRef b);
  int rows() const { return lastRow - firstRow + 1; }
  int cols() const { return lastCol - firstCol + 1; }
  bool intersects(const CellRange& o) const {
    return firstRow <= o.lastRow && o.firstRow <= lastRow && firstCol <= o.lastCol &&
           o.firstCol <= lastCol;
  }
  bool operator==(const CellRange&) const = default;
};

// "A", "Z", "AA", ... for 1, 26, 27, ...
std::string columnName(int col);
// "A6" for (6, 1).
std::string cellName(CellRef cell);
// "A6:A14"; a single cell gives "A6".
std::string rangeName(const CellRange& range);

// Parses "A6" (letters in either case, "$" markers allowed). Throws
// ProgramError 1004 for anything else or an address off the sheet.
CellRef parseCell(std::string_view text);
// Parses "A6:A14" or a single cell "A6".
CellRange parseRange(std::string_view text);

}  // namespace office
