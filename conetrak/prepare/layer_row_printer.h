#pragma once
// The rows of the layer files as the layered builders print them: hole,
// thickness ("##0.00") and the values' print forms, joined by commas.
//
// For the double builder's files it also tells what sqtjjg reads back from
// each row (the same four items, their numbers), so that sqtjjg can take the
// builder's rows instead of reading the text again. That holds only where
// each printed item reads back whole as itself; any other row leaves its
// layer to be read back from the text.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/item_value.h"
#include "common/layer_statistics.h"
#include "conetrak/prepare/code_numbers.h"

namespace conetrak {

// True when a hole key, printed as the first item of a row, reads back as
// the same key: the reader treats none of its characters specially (no
// comma, double quote or line break, no blank or tab at either end, not
// "END", which ends the reading) and its GBK form decodes to it again.
bool holeKeyReadsBack(const std::string& key);

// A double-bridge layer file's kept rows (qc, fs) as sqtjjg reads them back,
// summed per hole; unknown once a row might read back otherwise.
class ReadBackRows {
 public:
  ReadBackRows() : sums_(2) {}
  // The sums, or nullptr when the text must be read back.
  const common::HoleRowSums* sums() const { return known_ ? &sums_ : nullptr; }

 private:
  friend class LayerRowPrinter;
  common::HoleRowSums sums_;
  bool known_ = true;
};

class LayerRowPrinter {
 public:
  // `valueCount`: 1 (ps) or 2 (qc, fs).
  explicit LayerRowPrinter(int valueCount) : valueCount_(valueCount) {}

  // The rows of hole `key` follow.
  void beginHole(const std::string& key);
  // Replaces `line` with the row as printed. With `readBack` (two values
  // only) the row, as sqtjjg reads it back, is added to it.
  void print(double thickness, const common::ItemValue* values, std::string& line,
             ReadBackRows* readBack);

 private:
  // A number's print form and what it reads back as, kept by the value's
  // bits: readings repeat, and so do thicknesses.
  struct Printed {
    uint64_t bits = 0;
    bool known = false;
    std::string text;
    double readBack = 0;
  };
  const Printed& printedThickness(double thickness);
  const Printed& printedValue(double value);

  int valueCount_;
  std::string hole_;
  uint32_t holeNumber_ = 0;
  bool holeReadsBack_ = false;
  CodeNumbers holeNumbers_;  // by key, exactly
  Printed thickness_;
  static constexpr int kValueSlotBits = 9;
  std::array<Printed, size_t{1} << kValueSlotBits> values_;
};

}  // namespace conetrak
