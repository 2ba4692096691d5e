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
  TemplateDescription d;
  d.baseName = "双桥静力触探分层统计及承载力表";
  //               A  B   C  D  E  F  G  H  I  J  K  L  M  N   O  P
  d.columnWidths = {5, 12, 8, 8, 7, 7, 8, 8, 7, 0, 7, 7, 7, 0, 14, 0};
  d.rowHeights = {{1, 1, 24}, {2, 5, 15.3}};
  d.cells = {
      {"A1", "双桥静力触探分层统计及承载力表"},
      {"A2", "工程名称:"},
      {"A3", "层号"},
      {"B3", "统计项目"},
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
  };
  d.merges = {"A1:P1", "A2:P2", "A3:A5", "B3:B5", "C3:C5", "D3:D5", "E3:G3",
              "E4:E5", "F4:F5", "G4:G5", "H3:H5", "I3:I5", "J3:J5", "K3:M3",
              "K4:K5", "L4:L5", "M4:M5", "N3:N5", "O3:O5", "P3:P5"};
  d.formats = {
      {"A1:P1", StyleChange::bold(true)},
      {"A1:P1", StyleChange::fontSize(16)},
      {"A1:P1", StyleChange::horizontalAlignment(HorizontalAlignment::Center)},
      {"A1:P1", StyleChange::verticalAlignment(VerticalAlignment::Center)},
      {"A2:P2", StyleChange::verticalAlignment(VerticalAlignment::Center)},
      {"A3:P5", StyleChange::fontSize(9)},
      {"A3:P5", StyleChange::horizontalAlignment(HorizontalAlignment::Center)},
      {"A3:P5", StyleChange::verticalAlignment(VerticalAlignment::Center)},
      {"A3:P5", StyleChange::wrapText(true)},
  };
  d.thinGrids = {"A3:P5"};
  d.page.paperSize = 9;  // A4
  d.page.landscape = false;
  // Wide enough for the table whatever font stands in for 宋体.
  d.page.scale = 80;
  d.page.left = 0.4;
  d.page.right = 0.3;
  d.page.top = 0.75;
  d.page.bottom = 0.75;
  d.page.header = 0.3;
  d.page.footer = 0.3;
  d.page.centerHorizontally = true;
  d.printTitleFirstRow = 1;
  d.printTitleLastRow = 5;
  // The table's columns only: the grid that reaches column Z from the
  // second page on stays off the printed pages.
  d.printArea = "$A:$P";
  // 45 table rows a page, up to the 100 blocks a run can have (20 pages).
  for (int page = 1; page < 20; ++page) d.rowBreaks.push_back(5 + 45 * page);
  return d;
}

}  // namespace office
