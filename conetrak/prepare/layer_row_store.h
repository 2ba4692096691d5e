#pragma once
// The rows of every layer file of one layered-data build, gathered in one
// read of the column data and given back one layer at a time.
//
// Past a memory budget the rows held are written ahead, as the files'
// bytes, into drafts in the folder of the layer files: a layer file is
// then staged from its draft and the rows still held, so a large project
// never holds all its layer files in memory. A layer whose rows cannot be
// written ahead (a folder that cannot be written, a text without a GBK
// form) keeps them in memory, and staging it meets the failure as a
// layer file written whole would.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "code_numbers.h"
#include "common/file_names.h"

namespace conetrak {

class LayerRowStore {
 public:
  static constexpr size_t kDefaultBudget = 256u << 10;
  // At most so many drafts are open at once; the rows of further layers
  // stay in memory.
  static constexpr size_t kMaxDrafts = 64;

  // Without `draftFolder` (or with a budget never reached) every row stays
  // in memory.
  explicit LayerRowStore(std::optional<std::string> draftFolder = std::nullopt,
                         size_t memoryBudget = kDefaultBudget);
  LayerRowStore(const LayerRowStore&) = delete;
  LayerRowStore& operator=(const LayerRowStore&) = delete;

  // The index of a layer code (compared exactly), added when new.
  size_t layer(const std::string& code);
  // The index of a known layer code, or npos.
  size_t find(const std::string& code) const { return codes_.find(code); }
  static constexpr size_t npos = CodeNumbers::npos;

  // Appends one line (without line end) to a layer.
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

  // The layer's draft (its first lines as the file's bytes), or nullptr
  // when nothing of it was written ahead. It stays the store's until a
  // FileSet takes it over.
  common::FileDraft* draft(size_t layer) { return layers_[layer].draft.get(); }
  // The layer's lines not in its draft (all of them without one), in the
  // order added, each ended by CR LF, handed over: the layer holds no
  // text afterwards.
  std::string takeText(size_t layer);

 private:
  struct Layer {
    std::string memory;  // lines (CR LF ended) not written ahead
    std::unique_ptr<common::FileDraft> draft;
    bool drafting = true;  // false once a part could not be written ahead
    size_t lines = 0;
  };
  // Counts a line of `bytes` (line end included) just put into a layer.
  void added(size_t layer, size_t bytes);
  // Writes the rows held of every layer that can take them ahead.
  void writeAhead();
  bool writeAhead(Layer& layer);

  std::optional<std::string> draftFolder_;
  size_t budget_;
  size_t pending_ = 0;  // bytes held by layers still drafting
  size_t drafts_ = 0;
  std::vector<Layer> layers_;
  CodeNumbers codes_;
};

}  // namespace conetrak
