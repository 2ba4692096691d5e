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
  // 38 table rows a page, for 100 pages.
  TemplateDescription d =
      tableTemplateFrame("标贯分层统计及承载力计算表", "J", 6, {90, 0.5, 0.4, 0.6, 0.6, 38, 100});
  //               A  B   C   D  E  F  G  H  I   J
  d.columnWidths = {5, 14, 10, 8, 7, 8, 8, 8, 14, 5};
  d.rowHeights = {{1, 1, 24}, {2, 6, 16}};
  d.cells.insert(d.cells.end(), {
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
                                });
  d.merges.insert(d.merges.end(), {"F3:F6", "G3:G6", "H3:H6", "I3:I6", "J3:J6"});
  return d;
}

}  // namespace office
