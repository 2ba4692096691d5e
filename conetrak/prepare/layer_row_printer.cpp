/*
 * Prints one layer-file row straight into the caller's string, so a row store can append it to a
 * layer's text in place; no line end is added.
 */
#include "layer_row_printer.h"

#include "common/numbers.h"

namespace conetrak {

void printLayerRow(std::string& out, const std::string& hole, double thickness,
                   const common::ItemValue* values, int valueCount) {
  out += hole;
  out += ',';
  out += common::FormattedNumber(thickness, "##0.00");
  for (int i = 0; i < valueCount; ++i) {
    out += ',';
    values[i].appendPrintForm(out);
  }
}

}  // namespace conetrak
