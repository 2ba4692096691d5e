#pragma once
// Layer codes numbered in the order they first come, compared exactly.
//
// The rows of a hole come in runs of one code, and hole after hole repeats
// the same order of codes: the code numbered last and the one after it are
// tried before the hash table.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace conetrak {

class CodeNumbers {
 public:
  static constexpr size_t npos = static_cast<size_t>(-1);

  // The number of `code`, which is added when new.
  size_t number(const std::string& code);
  // The number of a known code, or npos.
  size_t find(const std::string& code) const;
  // The codes by number.
  const std::vector<std::string>& codes() const { return codes_; }

 private:
  std::vector<std::string> codes_;
  std::unordered_map<std::string, size_t> index_;
  size_t last_ = npos;
};

}  // namespace conetrak
