// The default template of the double-bridge statistics table: a title row,
// the project-name row (A2, written by the report) and three rows of column
// titles; the table starts at A6 in 16 columns A to P. Column D shows fs in
// whole kPa on every row, column H the same fs with one decimal beside the
// bearing capacities. Columns J, N and P are never written and are hidden.
// A page holds the five header rows (repeated on every page) and 45 table
// rows of 15.3 points: five layer blocks of nine rows.
#include "office/default_templates.h"

namespace office {

TemplateDescription doubleBridgeTemplate() {
  TemplateDescription d = statTableTemplate("双桥静力触探分层统计及承载力表", "P");
  //               A  B   C  D  E  F  G  H  I  J  K  L  M  N   O  P
  // G is wide enough for "上海/黄土/水闸" on one line.
  d.columnWidths = {5, 12, 8, 8, 7, 7, 11, 8, 7, 0, 7, 7, 7, 0, 14, 0};
  d.cells.insert(d.cells.end(), {
                                    {"C3", "锥尖阻力qc(kPa)"},
                                    {"D3", "侧壁摩阻力fs(kPa)"},
                                    {"E3", "地基承载力基本值f0(kPa)"},
                                    {"E4", "TJ21-77"},
                                    {"F4", "铁路规程"},
                                    {"G4", "上海/黄土/水闸"},
                                    {"H3", "侧壁摩阻力fs(kPa)"},
                                    {"I3", "f0经验公式(kPa)"},
                                    {"K3", "压缩模量Es(MPa)"},
                                    {"K4", "TJ21-77"},
                                    {"L4", "铁路规程"},
                                    {"M4", "经验公式"},
                                    {"O3", "承载力岩土类别"},
                                });
  d.merges.insert(d.merges.end(),
                  {"C3:C5", "D3:D5", "E3:G3", "E4:E5", "F4:F5", "G4:G5", "H3:H5", "I3:I5",
                   "J3:J5", "K3:M3", "K4:K5", "L4:L5", "M4:M5", "N3:N5", "O3:O5", "P3:P5"});
  return d;
}

}  // namespace office
