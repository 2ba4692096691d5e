#include "layer_row_store.h"

#include <algorithm>

#include "common/gbk.h"

namespace conetrak {

LayerRowStore::LayerRowStore(std::optional<std::string> draftFolder, size_t memoryBudget)
    : draftFolder_(std::move(draftFolder)), budget_(memoryBudget) {}

size_t LayerRowStore::layer(const std::string& code) {
  const size_t index = codes_.number(code);
  if (index == layers_.size()) {
    layers_.emplace_back();
    // A code that cannot name a file gets no layer file: nothing to draft.
    layers_.back().drafting = draftFolder_.has_value() && common::isValidFileNameKey(code);
  }
  return index;
}

void LayerRowStore::add(size_t layer, std::string_view line) {
  addPrinted(layer, [&](std::string& text) { text += line; });
}

void LayerRowStore::added(size_t layer, size_t bytes) {
  Layer& l = layers_[layer];
  ++l.lines;
  if (!l.drafting) return;
  pending_ += bytes;
  if (pending_ > budget_) writeAhead();
}

void LayerRowStore::writeAhead() {
  for (Layer& l : layers_)
    if (l.drafting && !l.memory.empty() && !writeAhead(l)) l.drafting = false;
  pending_ = 0;
}

bool LayerRowStore::writeAhead(Layer& l) {
  if (!l.draft) {
    if (drafts_ == kMaxDrafts) return false;
    l.draft = std::make_unique<common::FileDraft>(*draftFolder_);
    ++drafts_;
  }
  try {
    const bool written = common::isAscii(l.memory) ? l.draft->append(l.memory)
                                                   : l.draft->append(common::encodeGbkOrThrow(l.memory));
    if (!written) return false;
  } catch (const common::NotGbkError&) {
    // Staging the layer meets the character again, as a whole file would.
    return false;
  }
  // The room is kept for the rows to come.
  l.memory.clear();
  return true;
}

std::string LayerRowStore::takeText(size_t layer) {
  Layer& l = layers_[layer];
  if (l.drafting) pending_ -= std::min(pending_, l.memory.size());
  std::string text = std::move(l.memory);
  l.memory = std::string();
  return text;
}

}  // namespace conetrak
