#include "code_numbers.h"

namespace conetrak {

size_t CodeNumbers::number(const std::string& code) {
  if (last_ != npos) {
    if (codes_[last_] == code) return last_;
    const size_t next = last_ + 1 < codes_.size() ? last_ + 1 : 0;
    if (codes_[next] == code) return last_ = next;
  }
  // Looked up before it is added: emplace would make a node every time.
  auto it = index_.find(code);
  if (it == index_.end()) {
    it = index_.emplace(code, codes_.size()).first;
    codes_.push_back(code);
  }
  return last_ = it->second;
}

size_t CodeNumbers::find(const std::string& code) const {
  auto it = index_.find(code);
  return it == index_.end() ? npos : it->second;
}

}  // namespace conetrak
