#pragma once
// The rows of the layer files as the layered builders print them.

#include <string>

#include "common/item_value.h"

namespace conetrak {

// Appends to `out` (without a line end) the row of hole `hole`: the hole,
// the thickness ("##0.00") and the print forms of `valueCount` values (1:
// ps; 2: qc, fs), joined by commas.
void printLayerRow(std::string& out, const std::string& hole, double thickness,
                   const common::ItemValue* values, int valueCount);

}  // namespace conetrak
