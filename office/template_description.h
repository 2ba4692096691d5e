#pragma once
// A default report template described in code: what its first worksheet
// holds (header texts, merges, formats, widths, heights) and how it prints.
// The generator (make_templates) turns each registered description into
// NAME.xltx; users may edit their copies.

#include <string>
#include <vector>

#include "office/style_change.h"
#include "office/worksheet_page.h"

namespace office {

struct TemplateDescription {
  struct Cell {
    std::string address;  // "A1"
    std::string text;
  };
  struct Format {
    std::string range;  // "A3:O5"
    StyleChange change;
  };
  struct RowHeight {
    int firstRow, lastRow;
    double points;
  };

  std::string baseName;             // the file is baseName & ".xltx"
  std::string normalFont = "宋体";  // the font of every cell without one of its own
  double normalFontSize = 10;
  std::vector<double> columnWidths; // A, B, ... in characters; 0 hides the column
  std::vector<RowHeight> rowHeights;
  std::vector<Cell> cells;
  std::vector<std::string> merges;
  std::vector<Format> formats;      // applied in order
  std::vector<std::string> thinGrids;  // every cell edge of each range thin
  PageLayout page;
  int printTitleFirstRow = 0, printTitleLastRow = 0;  // 0: none
  std::string printArea;            // "$A:$O"; empty: all that is used
  std::vector<int> rowBreaks;       // a page break after each of these rows
};

}  // namespace office
