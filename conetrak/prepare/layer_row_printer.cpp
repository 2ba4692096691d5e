#include "layer_row_printer.h"

#include "common/numbers.h"

namespace conetrak {

void LayerRowPrinter::printInto(std::string& out, double thickness, const common::ItemValue* values) const {
  out += hole_;
  out += ',';
  out += common::FormattedNumber(thickness, "##0.00");
  for (int i = 0; i < valueCount_; ++i) {
    out += ',';
    values[i].appendPrintForm(out);
  }
}

}  // namespace conetrak
