#pragma once
// Codes (layer codes, hole keys) numbered in the order they first come,
// compared exactly.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace conetrak {

class CodeNumbers {
 public:
  static constexpr size_t npos = static_cast<size_t>(-1);

  // The number of `code`, which is added when new.
  size_t number(std::string_view code) {
    const auto [it, added] = numbers_.try_emplace(std::string(code), codes_.size());
    if (added) codes_.push_back(it->first);
    return it->second;
  }
  // The number of a known code, or npos.
  size_t find(std::string_view code) const {
    const auto it = numbers_.find(std::string(code));
    return it == numbers_.end() ? npos : it->second;
  }
  // The codes by number.
  const std::vector<std::string>& codes() const { return codes_; }

 private:
  std::unordered_map<std::string, size_t> numbers_;
  std::vector<std::string> codes_;
};

}  // namespace conetrak
