#pragma once
// The rows of the layer files as the layered builders print them: hole,
// thickness ("##0.00") and the values' print forms, joined by commas.

#include <string>

#include "common/item_value.h"

namespace conetrak {

class LayerRowPrinter {
 public:
  // `valueCount`: 1 (ps) or 2 (qc, fs).
  explicit LayerRowPrinter(int valueCount) : valueCount_(valueCount) {}

  // The rows of hole `key` follow.
  void beginHole(const std::string& key) { hole_ = key; }
  // The row appended to `out` (without a line end), so that it is printed
  // straight into its layer's text.
  void printInto(std::string& out, double thickness, const common::ItemValue* values) const;

 private:
  int valueCount_;
  std::string hole_;
};

}  // namespace conetrak
