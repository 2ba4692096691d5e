// The default template of Blowstat's SPT statistics table: a title row, the
// project-name row (A2, written by the report) and four rows of column
// titles; the table starts at A7 in 10 columns A to J. Columns B to E hold
// the per-record items (in the statistics-only form the report writes its
// own titles into B3 to E6 and hides C to E), so their titles are plain
// cells; the other titles are merged over rows 3 to 6. Column B is wide
// enough for the longest row label ("平均值减标准差") on one line of a
// 16-point row. The seven columns other than C to E are 62 characters wide.
// A page holds the six header rows (repeated on every page) and 38 table
// rows of 16 points.
#include "office/default_templates.h"

namespace office {

TemplateDescription sptStatTemplate() {
  TemplateDescription d;
  d.baseName = "标贯分层统计及承载力计算表";
  //               A  B   C   D  E  F  G  H  I   J
  d.columnWidths = {5, 14, 10, 8, 7, 8, 8, 8, 14, 5};
  d.rowHeights = {{1, 1, 24}, {2, 6, 16}};
  d.cells = {
      {"A1", d.baseName},
      {"A2", "工程名称:"},
      {"A3", "层号"},
      {"B3", "孔号"},
      {"C3", "勘探点"},
      {"C6", "编号"},
      {"D3", "试验"},
      {"D6", "深度(m)"},
      {"E3", "杆长"},
      {"E6", "(m)"},
      {"F3", "实测击数N(击)"},
      {"G3", "杆长修正后击数N(击)"},
      {"H3", "承载力特征值fk(kPa)"},
      {"I3", "承载力岩土类别"},
      {"J3", "备注"},
  };
  d.merges = {"A1:J1", "A2:J2", "A3:A6", "F3:F6", "G3:G6", "H3:H6", "I3:I6", "J3:J6"};
  const std::string title = "A1:J1";
  const std::string header = "A3:J6";
  d.formats = {
      {title, StyleChange::bold(true)},
      {title, StyleChange::fontSize(16)},
      {title, StyleChange::horizontalAlignment(HorizontalAlignment::Center)},
      {title, StyleChange::verticalAlignment(VerticalAlignment::Center)},
      {"A2:J2", StyleChange::verticalAlignment(VerticalAlignment::Center)},
      {header, StyleChange::fontSize(9)},
      {header, StyleChange::horizontalAlignment(HorizontalAlignment::Center)},
      {header, StyleChange::verticalAlignment(VerticalAlignment::Center)},
      {header, StyleChange::wrapText(true)},
  };
  d.thinGrids = {header};
  d.page.paperSize = 9;  // A4
  d.page.landscape = false;
  // One page wide whatever font stands in for 宋体: a column never prints
  // on a page of its own; the rows are paged by the breaks below.
  d.page.scale = 90;
  d.page.fitToWidth = true;
  d.page.left = 0.5;
  d.page.right = 0.4;
  d.page.top = 0.6;
  d.page.bottom = 0.6;
  d.page.header = 0.3;
  d.page.footer = 0.3;
  d.page.centerHorizontally = true;
  d.printTitleFirstRow = 1;
  d.printTitleLastRow = 6;
  d.printArea = "$A:$J";
  // 38 table rows a page, for 100 pages.
  for (int page = 1; page < 100; ++page) d.rowBreaks.push_back(6 + 38 * page);
  return d;
}

}  // namespace office
