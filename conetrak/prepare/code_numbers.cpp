/*
 * Numbers codes in the order they first arrive, using an open-addressing table with linear
 * probing. codes_ and hashes_ are indexed by number, and table_ holds numbers or the empty marker.
 * The table size is always a power of two, so `& mask` wraps a slot. It is grown before each
 * insertion to stay at most half full, so every probe ends at an empty slot.
 */
#include "code_numbers.h"

#include <functional>

namespace conetrak {

// Stops at the first empty slot or at the slot whose code has the same stored hash and matches by
// `same`. The hash is compared first, so `same` runs only on equal hashes.
size_t CodeNumbers::slotOf(std::string_view code, size_t hash) const {
  const size_t mask = table_.size() - 1;
  size_t i = hash & mask;
  while (table_[i] != kEmpty && (hashes_[table_[i]] != hash || !same(codes_[table_[i]], code)))
    i = (i + 1) & mask;
  return i;
}

void CodeNumbers::grow() {
  // Starts at 16 slots and doubles after that, reusing the stored hashes. For example, a ninth
  // code in 16 slots gives 18 > 16, so the table grows to 32.
  std::vector<uint32_t> table(table_.empty() ? 16 : table_.size() * 2, kEmpty);
  const size_t mask = table.size() - 1;
  for (uint32_t n = 0; n < codes_.size(); ++n) {
    size_t i = hashes_[n] & mask;
    while (table[i] != kEmpty) i = (i + 1) & mask;
    table[i] = n;
  }
  table_ = std::move(table);
}

size_t CodeNumbers::numberByTable(std::string_view code) {
  // Kept at most half full.
  if (2 * (codes_.size() + 1) > table_.size()) grow();
  const size_t hash = std::hash<std::string_view>{}(code);
  const size_t slot = slotOf(code, hash);
  if (table_[slot] == kEmpty) {
    table_[slot] = static_cast<uint32_t>(codes_.size());
    codes_.emplace_back(code);
    hashes_.push_back(hash);
  }
  return last_ = table_[slot];
}

size_t CodeNumbers::find(std::string_view code) const {
  if (table_.empty()) return npos;
  const size_t slot = slotOf(code, std::hash<std::string_view>{}(code));
  return table_[slot] == kEmpty ? npos : table_[slot];
}

}  // namespace conetrak
