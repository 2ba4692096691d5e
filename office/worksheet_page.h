#pragma once
// Page layout of a worksheet: paper, orientation, scale, margins and manual
// page breaks. Used when building templates; the reports keep what the
// template says.

#include <vector>

#include "office/worksheet.h"

namespace office {

struct PageLayout {
  int paperSize = 9;  // 9 = A4
  bool landscape = false;
  int scale = 100;    // percent
  // Printed one page wide (the scale then only applies where fitting is
  // off); the height follows the rows and the manual breaks.
  bool fitToWidth = false;
  // Margins in inches, as the file keeps them.
  double left = 0.7, right = 0.7, top = 0.75, bottom = 0.75, header = 0.3, footer = 0.3;
  bool centerHorizontally = false;
};

void setPageLayout(Worksheet& sheet, const PageLayout& layout);
// A manual page break after each of the rows.
void setRowBreaks(Worksheet& sheet, const std::vector<int>& afterRows);

}  // namespace office
