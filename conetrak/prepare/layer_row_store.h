#pragma once
// The rows of every layer file of one layered-data build, gathered in one
// read of the column data and given back one layer at a time.

#include <cstddef>
#include <string>
#include <vector>

#include "code_numbers.h"

namespace conetrak {

class LayerRowStore {
 public:
  LayerRowStore() = default;
  LayerRowStore(const LayerRowStore&) = delete;
  LayerRowStore& operator=(const LayerRowStore&) = delete;

  // The index of a layer code (compared exactly), added when new.
  size_t layer(const std::string& code);
  // The index of a known layer code, or npos.
  size_t find(const std::string& code) const { return codes_.find(code); }
  static constexpr size_t npos = CodeNumbers::npos;

  // Appends to a layer the line (without line end) that
  // `print(std::string& text)` appends to the layer's text: printed in
  // place, not copied there.
  template <typename Print>
  void addPrinted(size_t layer, Print&& print) {
    std::string& text = layers_[layer];
    print(text);
    text += "\r\n";
  }

  // The layer's lines in the order added, each ended by CR LF, handed
  // over: the layer holds no text afterwards.
  std::string takeText(size_t layer);

 private:
  std::vector<std::string> layers_;  // lines, CR LF ended
  CodeNumbers codes_;
};

}  // namespace conetrak
