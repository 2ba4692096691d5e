/*
 * Turns a TemplateDescription into a template workbook by starting from an empty workbook,
 * applying the description's settings to worksheet 1 in a fixed order, and saving the result in
 * the folder as baseName plus ".xltx".
 */
#include "office/template_builder.h"

namespace office {

std::string writeTemplate(const TemplateDescription& d, const std::string& folder) {
  Workbook workbook = Workbook::createEmpty();
  workbook.setNormalFont(d.normalFont, d.normalFontSize);
  Worksheet& sheet = workbook.worksheet(1);
  for (size_t i = 0; i < d.columnWidths.size(); ++i) {
    // Columns count from 1, so columnWidths[0] sizes column A.
    int col = static_cast<int>(i) + 1;
    if (d.columnWidths[i] == 0) {
      sheet.setColumnWidth(col, 8.43);
      sheet.setColumnWidth(col, 0);
    } else {
      sheet.setColumnWidth(col, d.columnWidths[i]);
    }
  }
  for (const auto& h : d.rowHeights) sheet.setRowHeight(h.firstRow, h.lastRow, h.points);
  for (const auto& c : d.cells) sheet.setCell(c.address, c.text);
  for (const auto& m : d.merges) sheet.merge(parseRange(m));
  // Formats are applied after all cells and merges are placed, in the order the description lists
  // them.
  for (const auto& f : d.formats) sheet.applyStyle(parseRange(f.range), f.change);
  for (const auto& g : d.thinGrids) thinGrid(sheet, parseRange(g));
  setPageLayout(sheet, d.page);
  setRowBreaks(sheet, d.rowBreaks);
  // The print titles are set only when the first row is positive; the last row is used as given.
  if (d.printTitleFirstRow > 0)
    workbook.setPrintTitleRows(1, d.printTitleFirstRow, d.printTitleLastRow);
  if (!d.printArea.empty()) workbook.setPrintArea(1, d.printArea);
  std::string path = folder + "/" + d.baseName + ".xltx";
  workbook.saveAs(path, WorkbookKind::Template);
  return path;
}

}  // namespace office
