/*
 * Converts between numeric cell positions and A1-style address text, and rejects malformed or
 * out-of-range text with a spreadsheet-failure ProgramError. Column letters form a base-26
 * numbering with no zero digit.
 */
#include "office/cell_address.h"

#include <algorithm>
#include <cctype>

#include "common/errors.h"

namespace office {

namespace {

[[noreturn]] void badAddress(std::string_view text) {
  throw common::ProgramError(common::err::SpreadsheetFailure,
                             "单元格地址\"" + std::string(text) + "\"无效");
}

}  // namespace

CellRange CellRange::between(CellRef a, CellRef b) {
  // The two corners may come in either order and are turned into top-left and bottom-right.
  return {std::min(a.row, b.row), std::min(a.col, b.col), std::max(a.row, b.row),
          std::max(a.col, b.col)};
}

std::string columnName(int col) {
  std::string name;
  while (col > 0) {
    // Subtracting 1 first maps digits 1 to 26 onto A to Z: col 28 gives 'B', then col 1 gives 'A',
    // so "AB". A column of 0 or less gives "".
    int digit = (col - 1) % 26;
    name.insert(name.begin(), static_cast<char>('A' + digit));
    col = (col - 1) / 26;
  }
  return name;
}

std::string cellName(CellRef cell) { return columnName(cell.col) + std::to_string(cell.row); }

std::string rangeName(const CellRange& range) {
  std::string first = cellName({range.firstRow, range.firstCol});
  if (range.rows() == 1 && range.cols() == 1) return first;
  return first + ":" + cellName({range.lastRow, range.lastCol});
}

CellRef parseCell(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && text[i] == '$') ++i;
  long col = 0;
  size_t letters = 0;
  while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) {
    col = col * 26 + (std::toupper(static_cast<unsigned char>(text[i])) - 'A' + 1);
    ++i;
    // The caps of three letters and seven digits stop long text before the accumulators can
    // overflow; the bounds are checked afterwards.
    if (++letters > 3) badAddress(text);
  }
  if (i < text.size() && text[i] == '$') ++i;
  long row = 0;
  size_t digits = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    row = row * 10 + (text[i] - '0');
    ++i;
    if (++digits > 7) badAddress(text);
  }
  // Trailing characters, a missing part, row 0 or a position beyond the maximums all fail here.
  if (letters == 0 || digits == 0 || i != text.size() || col > kMaxColumns || row < 1 ||
      row > kMaxRows)
    badAddress(text);
  return {static_cast<int>(row), static_cast<int>(col)};
}

CellRange parseRange(std::string_view text) {
  size_t colon = text.find(':');
  if (colon == std::string_view::npos) {
    CellRef c = parseCell(text);
    return {c.row, c.col, c.row, c.col};
  }
  return CellRange::between(parseCell(text.substr(0, colon)), parseCell(text.substr(colon + 1)));
}

}  // namespace office
