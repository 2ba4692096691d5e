#pragma once
// Column widths of a document's table, sized so that the widest text of each
// column stays on one line in the documents' font (Times New Roman, 10.5
// points; 宋体 for Chinese).

#include <string_view>
#include <vector>

#include "office/word_table_report.h"

namespace office {

// The documents' font size and the cells' left and right margins, in twips.
inline constexpr int kDocxFontTwips = 210;
inline constexpr int kDocxCellMarginTwips = 108;

// The width in twips of the widest line of a text (lines end at CR or LF):
// Latin letters and digits by Times New Roman's widths, a Chinese character
// one em.
int docxTextWidth(std::string_view text);

// The width in twips of each column, together `textWidth`: each column gets
// what its widest cell needs (text and margins) and an equal share of the
// room left. When the room does not hold every column's need, the needs
// shrink in proportion.
std::vector<int> docxColumnWidths(const WordTableReport::Table& table, int textWidth);

}  // namespace office
