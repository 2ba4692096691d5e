#include "layer_row_store.h"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/errors.h"

namespace conetrak {

namespace {

// The scratch folder is not the data disk: its failures reach the generic
// message rather than the disk messages (which name DataDir and retry).
[[noreturn]] void scratchFailure(const std::string& path) {
  throw common::ProgramError(common::err::PathFileAccessError, path + ": " + std::strerror(errno));
}

}  // namespace

LayerRowStore::LayerRowStore(size_t memoryBudget) : budget_(memoryBudget) {}

LayerRowStore::~LayerRowStore() {
  if (scratchFolder_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(scratchFolder_, ec);
}

size_t LayerRowStore::layer(const std::string& code) {
  const size_t index = codes_.number(code);
  if (index == layers_.size()) layers_.emplace_back();
  return index;
}

void LayerRowStore::add(size_t layer, std::string_view line) {
  addPrinted(layer, [&](std::string& text) { text += line; });
}

void LayerRowStore::added(size_t layer, size_t bytes) {
  ++layers_[layer].lines;
  bytes_ += bytes;
  if (bytes_ > budget_) spill();
}

std::string LayerRowStore::scratchFile(size_t layer) const {
  return scratchFolder_ + "/" + std::to_string(layer);
}

void LayerRowStore::spill() {
  if (scratchFolder_.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "conetrak-rows-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) scratchFailure(pattern);
    scratchFolder_ = pattern;
  }
  for (size_t i = 0; i < layers_.size(); ++i) {
    Layer& l = layers_[i];
    if (l.memory.empty()) continue;
    const std::string path = scratchFile(i);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out.write(l.memory.data(), static_cast<std::streamsize>(l.memory.size()));
    out.close();
    if (!out) scratchFailure(path);
    l.spilled = true;
    l.memory.clear();
    l.memory.shrink_to_fit();
  }
  bytes_ = 0;
}

void LayerRowStore::forEachBlock(size_t layer, const std::function<void(std::string_view)>& sink) const {
  const Layer& l = layers_[layer];
  if (l.spilled) {
    const std::string path = scratchFile(layer);
    std::ifstream in(path, std::ios::binary);
    if (!in) scratchFailure(path);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!bytes.empty()) sink(bytes);
  }
  if (!l.memory.empty()) sink(l.memory);
}

std::string LayerRowStore::takeText(size_t layer) {
  Layer& l = layers_[layer];
  const size_t inMemory = l.memory.size();
  std::string text;
  if (l.spilled) {
    const std::string path = scratchFile(layer);
    std::ifstream in(path, std::ios::binary);
    if (!in) scratchFailure(path);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    text += l.memory;
    std::error_code ec;
    std::filesystem::remove(path, ec);
    l.spilled = false;
  } else {
    text = std::move(l.memory);
  }
  l.memory = std::string();
  bytes_ -= std::min(bytes_, inMemory);
  return text;
}

}  // namespace conetrak
