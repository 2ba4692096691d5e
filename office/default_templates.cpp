#include "office/default_templates.h"

namespace office {

const std::vector<TemplateDescription>& defaultTemplates() {
  static const std::vector<TemplateDescription> all = {
      singleBridgeTemplate(),
      doubleBridgeTemplate(),
      sptStatTemplate(),
      liquefactionResultsTemplate(),
  };
  return all;
}

TemplateDescription statTableTemplate(const std::string& baseName, const std::string& lastColumn) {
  const std::string title = "A1:" + lastColumn + "1";
  const std::string header = "A3:" + lastColumn + "5";
  TemplateDescription d;
  d.baseName = baseName;
  d.rowHeights = {{1, 1, 24}, {2, 5, 15.3}};
  d.cells = {
      {"A1", baseName},
      {"A2", "工程名称:"},
      {"A3", "层号"},
      {"B3", "统计项目"},
  };
  d.merges = {title, "A2:" + lastColumn + "2", "A3:A5", "B3:B5"};
  d.formats = {
      {title, StyleChange::bold(true)},
      {title, StyleChange::fontSize(16)},
      {title, StyleChange::horizontalAlignment(HorizontalAlignment::Center)},
      {title, StyleChange::verticalAlignment(VerticalAlignment::Center)},
      {"A2:" + lastColumn + "2", StyleChange::verticalAlignment(VerticalAlignment::Center)},
      {header, StyleChange::fontSize(9)},
      {header, StyleChange::horizontalAlignment(HorizontalAlignment::Center)},
      {header, StyleChange::verticalAlignment(VerticalAlignment::Center)},
      {header, StyleChange::wrapText(true)},
  };
  d.thinGrids = {header};
  d.page.paperSize = 9;  // A4
  d.page.landscape = false;
  // Every column on the page, whatever font stands in for 宋体: one page
  // wide, the rows paged by the breaks below.
  d.page.scale = 80;
  d.page.fitToWidth = true;
  d.page.left = 0.4;
  d.page.right = 0.3;
  d.page.top = 0.75;
  d.page.bottom = 0.75;
  d.page.header = 0.3;
  d.page.footer = 0.3;
  d.page.centerHorizontally = true;
  d.printTitleFirstRow = 1;
  d.printTitleLastRow = 5;
  // The table's columns only: what the report draws out to column Z from
  // the second page on stays off the printed pages.
  d.printArea = "$A:$" + lastColumn;
  // 45 table rows a page, up to the 100 blocks a run can have (20 pages).
  for (int page = 1; page < 20; ++page) d.rowBreaks.push_back(5 + 45 * page);
  return d;
}

}  // namespace office
