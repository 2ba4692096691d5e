// The default template of Liqsand's results workbook: the title, the
// project-name row (A2) and the site row (A3, E3, K3), all three written by
// the report, then five rows of column titles over the 15 columns A to O;
// the table starts at A9. A page holds the eight heading rows (repeated on
// every page) and 56 table rows of 16 points.
#include "office/default_templates.h"

namespace office {

TemplateDescription liquefactionResultsTemplate() {
  const std::string base = "标准贯入试验液化判别及液化指数计算成果表";
  TemplateDescription d;
  d.baseName = base;
  //               A  B  C   D  E  F  G  H  I  J   K  L  M  N  O
  d.columnWidths = {5, 4, 10, 9, 6, 6, 6, 6, 7, 10, 5, 6, 6, 6, 6};
  d.rowHeights = {{1, 1, 24}, {2, 8, 16}};
  d.cells = {
      {"A1", base},
      {"A2", "工程名称:"},
      {"A3", "标贯击数基准值N0:"},
      {"E3", "抗震设防烈度:"},
      {"K3", "液化判别最大深度:"},
      {"A4", "孔号"},
      {"B4", "层号"},
      {"C4", "试验深度\n(m)"},
      {"D4", "岩土名称"},
      {"E4", "地下水位\n(m)"},
      {"F4", "粘粒含量\nρc\n(%)"},
      {"G4", "标贯实测\n击数N\n(击)"},
      {"H4", "临界击数\nNcr\n(击)"},
      {"I4", "液化判别"},
      {"J4", "液化区段\n(m)"},
      {"K4", "di\n(m)"},
      {"L4", "权函数\nWi\n(m^-1)"},
      {"M4", "ILEi"},
      {"N4", "ILE"},
      {"O4", "液化等级"},
  };
  d.merges = {"A1:O1", "A2:O2", "A3:D3", "E3:J3", "K3:O3"};
  for (char col = 'A'; col <= 'O'; ++col)
    d.merges.push_back(std::string(1, col) + "4:" + std::string(1, col) + "8");
  d.formats = {
      {"A1:O1", StyleChange::bold(true)},
      {"A1:O1", StyleChange::fontSize(16)},
      {"A1:O1", StyleChange::horizontalAlignment(HorizontalAlignment::Center)},
      {"A1:O1", StyleChange::verticalAlignment(VerticalAlignment::Center)},
      {"A2:O3", StyleChange::verticalAlignment(VerticalAlignment::Center)},
      {"A4:O8", StyleChange::fontSize(9)},
      {"A4:O8", StyleChange::horizontalAlignment(HorizontalAlignment::Center)},
      {"A4:O8", StyleChange::verticalAlignment(VerticalAlignment::Center)},
      {"A4:O8", StyleChange::wrapText(true)},
  };
  d.thinGrids = {"A4:O8"};
  d.page.paperSize = 9;  // A4
  d.page.landscape = false;
  // 8 heading rows and 56 table rows of 16 points (about 1030 points) on
  // the height of an A4 page.
  d.page.scale = 72;
  d.page.left = 0.4;
  d.page.right = 0.3;
  d.page.top = 0.6;
  d.page.bottom = 0.6;
  d.page.header = 0.25;
  d.page.footer = 0.25;
  d.page.centerHorizontally = true;
  d.printTitleFirstRow = 1;
  d.printTitleLastRow = 8;
  d.printArea = "$A:$O";
  // 56 table rows a page, for up to 200 pages.
  for (int page = 1; page < 200; ++page) d.rowBreaks.push_back(8 + 56 * page);
  return d;
}

}  // namespace office
