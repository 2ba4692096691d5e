/*
 * Writes a PageLayout and manual row breaks straight into the worksheet's XML, creating each
 * element through childInOrder so that it lands at its schema position. Margins and page setup are
 * always written. printOptions and sheetPr are removed again when the settings leave them empty.
 */
#include "office/worksheet_page.h"

#include <string>

#include "office/xml_part.h"

namespace office {

void setPageLayout(Worksheet& sheet, const PageLayout& layout) {
  pugi::xml_node root = sheet.root();
  pugi::xml_node options = childInOrder(root, "printOptions", kWorksheetOrder);
  if (layout.centerHorizontally) setAttr(options, "horizontalCentered", "1");
  else options.remove_attribute("horizontalCentered");
  // With horizontal centring off and no other print option present, the element would be empty, so
  // it is dropped.
  if (!options.first_attribute()) root.remove_child(options);

  pugi::xml_node margins = childInOrder(root, "pageMargins", kWorksheetOrder);
  setAttr(margins, "left", numberText(layout.left));
  setAttr(margins, "right", numberText(layout.right));
  setAttr(margins, "top", numberText(layout.top));
  setAttr(margins, "bottom", numberText(layout.bottom));
  setAttr(margins, "header", numberText(layout.header));
  setAttr(margins, "footer", numberText(layout.footer));

  pugi::xml_node setup = childInOrder(root, "pageSetup", kWorksheetOrder);
  setAttr(setup, "paperSize", std::to_string(layout.paperSize));
  setAttr(setup, "scale", std::to_string(layout.scale));
  setAttr(setup, "orientation", layout.landscape ? "landscape" : "portrait");

  pugi::xml_node properties = childInOrder(root, "sheetPr", kWorksheetOrder);
  pugi::xml_node fit = properties.child("pageSetUpPr");
  if (layout.fitToWidth) {
    if (!fit) fit = properties.append_child("pageSetUpPr");  // last child of sheetPr
    setAttr(fit, "fitToPage", "1");
    setAttr(setup, "fitToWidth", "1");
    // One page wide and zero pages tall: with fitToPage set, only the width is held to a page.
    setAttr(setup, "fitToHeight", "0");
  } else if (fit) {
    // Only this attribute goes; pageSetUpPr and any other attributes on it stay.
    fit.remove_attribute("fitToPage");
  }
  if (!properties.first_child() && !properties.first_attribute()) root.remove_child(properties);
}

void setRowBreaks(Worksheet& sheet, const std::vector<int>& afterRows) {
  pugi::xml_node root = sheet.root();
  // Any earlier list is dropped first, so a call replaces the breaks rather than adding to them,
  // and an empty vector just clears them.
  root.remove_child("rowBreaks");
  if (afterRows.empty()) return;
  pugi::xml_node breaks = childInOrder(root, "rowBreaks", kWorksheetOrder);
  breaks.append_attribute("count") = afterRows.size();
  breaks.append_attribute("manualBreakCount") = afterRows.size();
  for (int row : afterRows) {
    pugi::xml_node b = breaks.append_child("brk");
    b.append_attribute("id") = row;
    b.append_attribute("max") = 16383;
    b.append_attribute("man") = 1;
  }
}

}  // namespace office
