#include "office/docx_column_widths.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace office {

namespace {

// Advance widths of the printable ASCII characters (space to tilde) in
// Times New Roman, in thousandths of an em.
constexpr int kAsciiWidths[95] = {
    250, 333, 408, 500, 500, 833, 778, 180, 333, 333, 500, 564, 250, 333, 250, 278, 500, 500, 500,
    500, 500, 500, 500, 500, 500, 500, 278, 278, 564, 564, 564, 444, 921, 722, 667, 667, 722, 611,
    556, 722, 722, 333, 389, 722, 611, 889, 722, 722, 556, 722, 667, 556, 611, 722, 722, 944, 722,
    722, 611, 333, 278, 333, 469, 500, 333, 444, 500, 444, 500, 444, 333, 500, 500, 278, 278, 500,
    278, 778, 500, 500, 500, 500, 333, 389, 278, 500, 500, 722, 500, 500, 444, 480, 200, 480, 541};

// Room for the rounding of a layout program, in twips.
constexpr int kSlackTwips = 40;

// The width of one character in thousandths of an em, by the first byte of
// its UTF-8 sequence; a continuation byte adds nothing.
int characterWidth(unsigned char byte) {
  if (byte >= 32 && byte < 127) return kAsciiWidths[byte - 32];
  if (byte >= 0xE0) return 1000;  // Chinese, full-width forms
  if (byte >= 0xC0) return 600;   // Greek and other two-byte letters
  if (byte == '\t') return 500;
  return 0;
}

}  // namespace

int docxTextWidth(std::string_view text) {
  std::int64_t widest = 0, line = 0;
  for (char c : text) {
    if (c == '\r' || c == '\n') {
      widest = std::max(widest, line);
      line = 0;
    } else {
      line += characterWidth(static_cast<unsigned char>(c));
    }
  }
  widest = std::max(widest, line);
  return static_cast<int>((widest * kDocxFontTwips + 999) / 1000);
}

std::vector<int> docxColumnWidths(const WordTableReport::Table& table, int textWidth) {
  const int columns = std::max(table.columns, 1);
  std::vector<std::int64_t> need(columns, 2 * kDocxCellMarginTwips + kSlackTwips);
  std::vector<int> text(columns, 0);
  // No byte is wider than an em: a cell no longer than the widest so far in
  // em is not measured (most cells of a column are as long as the others).
  for (const auto& row : table.rows)
    for (int c = 0; c < columns && c < static_cast<int>(row.size()); ++c)
      if (static_cast<std::int64_t>(row[c].size()) * kDocxFontTwips > text[c])
        text[c] = std::max(text[c], docxTextWidth(row[c]));
  std::int64_t total = 0;
  for (int c = 0; c < columns; ++c) total += need[c] += text[c];

  std::vector<int> widths(columns);
  std::int64_t given = 0;
  for (int c = 0; c < columns; ++c) {
    const std::int64_t w = total <= textWidth ? need[c] + (textWidth - total) / columns
                                              : need[c] * textWidth / total;
    widths[c] = static_cast<int>(std::max<std::int64_t>(w, 1));
    given += widths[c];
  }
  widths[columns - 1] += static_cast<int>(textWidth - given);  // the rounding's rest
  if (widths[columns - 1] < 1) widths[columns - 1] = 1;
  return widths;
}

}  // namespace office
