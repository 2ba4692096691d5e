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

TemplateDescription tableTemplateFrame(const std::string& baseName, const std::string& lastColumn,
                                       int headingRows, const TablePages& pages) {
  const std::string title = "A1:" + lastColumn + "1";
  const std::string projectRow = "A2:" + lastColumn + "2";
  const std::string header = "A3:" + lastColumn + std::to_string(headingRows);
  TemplateDescription d;
  d.baseName = baseName;
  d.cells = {
      {"A1", baseName},
      {"A2", "工程名称:"},
      {"A3", "层号"},
  };
  d.merges = {title, projectRow, "A3:A" + std::to_string(headingRows)};
  d.formats = {
      {title, StyleChange::bold(true)},
      {title, StyleChange::fontSize(16)},
      {title, StyleChange::horizontalAlignment(HorizontalAlignment::Center)},
      {title, StyleChange::verticalAlignment(VerticalAlignment::Center)},
      {projectRow, StyleChange::verticalAlignment(VerticalAlignment::Center)},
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
  d.page.scale = pages.scale;
  d.page.fitToWidth = true;
  d.page.left = pages.left;
  d.page.right = pages.right;
  d.page.top = pages.top;
  d.page.bottom = pages.bottom;
  d.page.header = 0.3;
  d.page.footer = 0.3;
  d.page.centerHorizontally = true;
  d.printTitleFirstRow = 1;
  d.printTitleLastRow = headingRows;
  // The table's columns only: what a report draws beyond them stays off the
  // printed pages.
  d.printArea = "$A:$" + lastColumn;
  for (int page = 1; page < pages.pages; ++page)
    d.rowBreaks.push_back(headingRows + pages.rowsPerPage * page);
  return d;
}

TemplateDescription statTableTemplate(const std::string& baseName, const std::string& lastColumn) {
  // 45 table rows a page, up to the 100 blocks a run can have (20 pages).
  TemplateDescription d = tableTemplateFrame(baseName, lastColumn, 5, {80, 0.4, 0.3, 0.75, 0.75, 45, 20});
  d.rowHeights = {{1, 1, 24}, {2, 5, 15.3}};
  d.cells.push_back({"B3", "统计项目"});
  d.merges.push_back("B3:B5");
  return d;
}

}  // namespace office
