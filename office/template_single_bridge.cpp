// The default template of the single-bridge statistics table: a title row,
// the project-name row (A2, written by the report) and three rows of column
// titles; the table starts at A6 in 15 columns A to O. Columns I, M and O
// are never written and are hidden. A page holds the five header rows
// (repeated on every page) and 45 table rows of 15.3 points: five layer
// blocks of nine rows.
#include "office/default_templates.h"

namespace office {

TemplateDescription singleBridgeTemplate() {
  TemplateDescription d = statTableTemplate("单桥静力触探分层统计及承载力表", "O");
  //               A  B   C  D  E  F  G  H  I  J  K  L  M  N   O
  // F is wide enough for "上海/黄土/水闸" on one line.
  d.columnWidths = {5, 12, 8, 7, 7, 11, 7, 7, 0, 7, 7, 7, 0, 14, 0};
  d.cells.insert(d.cells.end(), {
                                    {"C3", "比贯入阻力ps(kPa)"},
                                    {"D3", "地基承载力基本值f0(kPa)"},
                                    {"D4", "TJ21-77"},
                                    {"E4", "铁路规程"},
                                    {"F4", "上海/黄土/水闸"},
                                    {"G4", "地区表"},
                                    {"H4", "经验公式"},
                                    {"J3", "压缩模量Es(MPa)"},
                                    {"J4", "TJ21-77"},
                                    {"K4", "铁路规程"},
                                    {"L4", "经验公式"},
                                    {"N3", "承载力岩土类别"},
                                });
  d.merges.insert(d.merges.end(),
                  {"C3:C5", "D3:H3", "D4:D5", "E4:E5", "F4:F5", "G4:G5", "H4:H5", "I3:I5",
                   "J3:L3", "J4:J5", "K4:K5", "L4:L5", "M3:M5", "N3:N5", "O3:O5"});
  return d;
}

}  // namespace office
