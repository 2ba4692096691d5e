#pragma once
// Codes (layer codes, hole keys) numbered in the order they first come,
// compared exactly.
//
// The rows of a hole come in runs of one code, and hole after hole repeats
// the same order of codes: the code numbered last and the one after it are
// tried before the table. The table holds numbers only (open addressing
// over the codes' own list), so a new code costs no allocation of its own.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace conetrak {

class CodeNumbers {
 public:
  static constexpr size_t npos = static_cast<size_t>(-1);

  // The number of `code`, which is added when new.
  size_t number(std::string_view code);
  // The number of a known code, or npos.
  size_t find(std::string_view code) const;
  // The codes by number.
  const std::vector<std::string>& codes() const { return codes_; }

 private:
  static constexpr uint32_t kEmpty = UINT32_MAX;
  // The slot of `code` in the table: the one holding its number, or the
  // empty one where it would go.
  size_t slotOf(std::string_view code, size_t hash) const;
  void grow();

  std::vector<std::string> codes_;
  std::vector<size_t> hashes_;   // of each code, for growing the table
  std::vector<uint32_t> table_;  // numbers, kEmpty where none; a power of two long
  size_t last_ = npos;
};

}  // namespace conetrak
