#pragma once
// The rows of every layer file of one layered-data build, gathered in one
// read of the column data and given back one layer at a time.
//
// The rows are kept in memory up to a budget; beyond it they are moved to
// per-layer scratch files in a private temporary folder (removed with the
// store), so a large project never holds all its layer files in memory.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "code_numbers.h"

namespace conetrak {

class LayerRowStore {
 public:
  static constexpr size_t kDefaultBudget = 16u << 20;

  explicit LayerRowStore(size_t memoryBudget = kDefaultBudget);
  ~LayerRowStore();
  LayerRowStore(const LayerRowStore&) = delete;
  LayerRowStore& operator=(const LayerRowStore&) = delete;

  // The index of a layer code (compared exactly), added when new.
  size_t layer(const std::string& code);
  // The index of a known layer code, or npos.
  size_t find(const std::string& code) const { return codes_.find(code); }
  static constexpr size_t npos = CodeNumbers::npos;

  // Appends one line (without line end) to a layer. Throws ProgramError
  // when the scratch folder cannot be written.
  void add(size_t layer, std::string_view line);
  // The same for the line that `print(std::string& text)` appends to the
  // layer's text: printed in place, not copied there.
  template <typename Print>
  void addPrinted(size_t layer, Print&& print) {
    std::string& text = layers_[layer].memory;
    const size_t before = text.size();
    print(text);
    text += "\r\n";
    added(layer, text.size() - before);
  }
  size_t lineCount(size_t layer) const { return layers_[layer].lines; }

  // Calls `sink` with the layer's text, its lines in the order added, each
  // ended by CR LF, in one or a few blocks of whole lines; holds at most
  // that layer's text in memory.
  void forEachBlock(size_t layer, const std::function<void(std::string_view)>& sink) const;
  // The layer's whole text as forEachBlock gives it, handed over: the
  // layer holds no text afterwards. What is still in memory is moved, not
  // copied.
  std::string takeText(size_t layer);

 private:
  struct Layer {
    std::string memory;  // lines (CR LF ended) not yet moved out
    bool spilled = false;
    size_t lines = 0;
  };
  // Counts a line of `bytes` (line end included) just put into a layer.
  void added(size_t layer, size_t bytes);
  void spill();
  std::string scratchFile(size_t layer) const;

  size_t budget_;
  size_t bytes_ = 0;
  std::vector<Layer> layers_;
  CodeNumbers codes_;
  std::string scratchFolder_;  // made at the first spill
};

}  // namespace conetrak
