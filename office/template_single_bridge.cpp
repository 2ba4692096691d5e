// The default template of the single-bridge statistics table: a title row,
// the project-name row (A2, written by the report) and three rows of column
// titles; the table starts at A6 in 15 columns A to O. Columns I, M and O
// are never written and are hidden. A page holds the five header rows
// (repeated on every page) and 45 table rows of 15.3 points: five layer
// blocks of nine rows.
#include "office/default_templates.h"

namespace office {

TemplateDescription singleBridgeTemplate() {
  TemplateDescription d;
  d.baseName = "单桥静力触探分层统计及承载力表";
  //               A  B   C  D  E  F  G  H  I  J  K  L  M  N   O
  d.columnWidths = {5, 12, 8, 7, 7, 8, 7, 7, 0, 7, 7, 7, 0, 14, 0};
  d.rowHeights = {{1, 1, 24}, {2, 5, 15.3}};
  d.cells = {
      {"A1", "单桥静力触探分层统计及承载力表"},
      {"A2", "工程名称:"},
      {"A3", "层号"},
      {"B3", "统计项目"},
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
  };
  d.merges = {"A1:O1", "A2:O2", "A3:A5", "B3:B5", "C3:C5", "D3:H3", "D4:D5", "E4:E5",
              "F4:F5", "G4:G5", "H4:H5", "I3:I5", "J3:L3", "J4:J5", "K4:K5", "L4:L5",
              "M3:M5", "N3:N5", "O3:O5"};
  d.formats = {
      {"A1:O1", StyleChange::bold(true)},
      {"A1:O1", StyleChange::fontSize(16)},
      {"A1:O1", StyleChange::horizontalAlignment(HorizontalAlignment::Center)},
      {"A1:O1", StyleChange::verticalAlignment(VerticalAlignment::Center)},
      {"A2:O2", StyleChange::verticalAlignment(VerticalAlignment::Center)},
      {"A3:O5", StyleChange::fontSize(9)},
      {"A3:O5", StyleChange::horizontalAlignment(HorizontalAlignment::Center)},
      {"A3:O5", StyleChange::verticalAlignment(VerticalAlignment::Center)},
      {"A3:O5", StyleChange::wrapText(true)},
  };
  d.thinGrids = {"A3:O5"};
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
  // The table's columns only: the grid and the separators that reach
  // column Z from the second page on stay off the printed pages.
  d.printArea = "$A:$O";
  // 45 table rows a page, up to the 100 blocks a run can have (20 pages).
  for (int page = 1; page < 20; ++page) d.rowBreaks.push_back(5 + 45 * page);
  return d;
}

}  // namespace office
