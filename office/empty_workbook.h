#pragma once
// The parts of a new, empty workbook: one worksheet "Sheet1" and the
// normal cell format (宋体, 11 points), which shows Chinese text.

#include <string>

namespace office {

// The whole package (zip bytes).
std::string emptyWorkbookBytes();
// The styles part alone, for a workbook that lacks one.
std::string emptyWorkbookStyles();

}  // namespace office
