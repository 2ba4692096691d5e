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

  // The number of `code`, which is added when new. The code numbered last
  // and the one after it are tried here, where the call costs nothing.
  size_t number(std::string_view code) {
    if (last_ != npos) {
      if (same(codes_[last_], code)) return last_;
      const size_t next = last_ + 1 < codes_.size() ? last_ + 1 : 0;
      if (same(codes_[next], code)) return last_ = next;
    }
    return numberByTable(code);
  }
  // The number of a known code, or npos.
  size_t find(std::string_view code) const;
  // The codes by number.
  const std::vector<std::string>& codes() const { return codes_; }

 private:
  static constexpr uint32_t kEmpty = UINT32_MAX;
  // Codes are a few characters: compared in place, not by a library call.
  static bool same(const std::string& a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < b.size(); ++i)
      if (a[i] != b[i]) return false;
    return true;
  }
  // number() by the table, where neither of those is the code.
  size_t numberByTable(std::string_view code);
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
