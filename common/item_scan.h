#pragma once
// Finding where an item of a text record ends (its comma or line end) eight
// bytes at a time: items are a few bytes long, and a byte-by-byte loop pays a
// mispredicted branch at the end of every one. GBK needs no care here: no
// byte of a two-byte character is a comma or a line end.

#include <bit>
#include <cstdint>
#include <cstring>

namespace common {

namespace item_scan_detail {

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighs = 0x8080808080808080ull;

// A high bit in each byte of `w` equal to `c`. Bytes above the first equal
// one may be marked falsely (a borrow), never bytes below it, so the lowest
// mark of this or of an OR of several is a true one.
constexpr uint64_t bytesEqual(uint64_t w, char c) {
  const uint64_t x = w ^ (kOnes * static_cast<unsigned char>(c));
  return (x - kOnes) & ~x & kHighs;
}

constexpr bool isItemEnd(char c) { return c == ',' || c == '\r' || c == '\n'; }

}  // namespace item_scan_detail

// The first comma, CR or LF in [p, end), or `end`.
inline const char* findItemEnd(const char* p, const char* end) {
  using namespace item_scan_detail;
  if constexpr (std::endian::native == std::endian::little) {
    for (; end - p >= 8; p += 8) {
      uint64_t w;
      std::memcpy(&w, p, 8);
      const uint64_t marks = bytesEqual(w, ',') | bytesEqual(w, '\r') | bytesEqual(w, '\n');
      if (marks) return p + (std::countr_zero(marks) >> 3);
    }
  }
  while (p < end && !isItemEnd(*p)) ++p;
  return p;
}

}  // namespace common
