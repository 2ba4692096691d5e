#pragma once
// The rows of the layer files as the layered builders print them: hole,
// thickness ("##0.00") and the values' print forms, joined by commas.
//
// For the double builder's files it also tells what sqtjjg reads back from
// each row (the same four items, their numbers), so that sqtjjg can take the
// builder's rows instead of reading the text again. That holds only where
// each printed item reads back whole as itself; any other row leaves its
// layer to be read back from the text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
  friend class ReadBackLayers;
  common::HoleRowSums sums_;
  bool known_ = true;
};

// The read-back rows of every layer of one build, within a memory budget:
// past it all of them are given up and every layer is read back from its
// text, so a large project holds no more of them than the budget.
class ReadBackLayers {
 public:
  static constexpr size_t kDefaultBudget = 16u << 20;
  // What one hole of one layer holds, about: its three sums and its place.
  static constexpr size_t kBytesPerHole = 32;

  explicit ReadBackLayers(size_t budget = kDefaultBudget) : budget_(budget) {}

  // The rows of layer `index` to print into, or nullptr once given up.
  ReadBackRows* layer(size_t index);
  // Counts what the last row printed into layer `index` took.
  void counted(size_t index);
  // The sums of layer `index`, or nullptr (none kept, or given up).
  const common::HoleRowSums* sums(size_t index) const;

 private:
  size_t budget_;
  size_t bytes_ = 0;
  bool givenUp_ = false;
  std::vector<ReadBackRows> layers_;
  std::vector<size_t> holes_;  // per layer, the holes counted
};

class LayerRowPrinter {
 public:
  // `valueCount`: 1 (ps) or 2 (qc, fs).
  explicit LayerRowPrinter(int valueCount) : valueCount_(valueCount) {}

  // The rows of hole `key` follow.
  void beginHole(const std::string& key);
  // The row as printed, valid until the next one. With `readBack` (two
  // values only) the row, as sqtjjg reads it back, is added to it.
  std::string_view print(double thickness, const common::ItemValue* values, ReadBackRows* readBack);
  // The same row appended to `out` (without a line end), so that it is
  // printed straight into its layer's text.
  void printInto(std::string& out, double thickness, const common::ItemValue* values,
                 ReadBackRows* readBack);

 private:
  int valueCount_;
  std::string line_;  // the row last printed
  std::string hole_;
  uint32_t holeNumber_ = 0;
  bool holeReadsBack_ = false;
  CodeNumbers holeNumbers_;  // by key, exactly
};

}  // namespace conetrak
