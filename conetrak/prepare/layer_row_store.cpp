/*
 * Keeps one text per layer code at the index CodeNumbers assigns, growing the list when a new code
 * is numbered.
 */
#include "layer_row_store.h"

#include <utility>

namespace conetrak {

size_t LayerRowStore::layer(const std::string& code) {
  const size_t index = codes_.number(code);
  if (index == layers_.size()) layers_.emplace_back();
  return index;
}

std::string LayerRowStore::takeText(size_t layer) {
  return std::exchange(layers_[layer], std::string());
}

}  // namespace conetrak
