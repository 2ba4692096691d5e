#include "exchange_order_sort.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

namespace common {

namespace {

bool sameBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

// Pairs that no sort can tell apart: where all equal values are such, any
// sort gives the exchange sort's result.
bool alike(const ValuePair& a, const ValuePair& b, bool weighted) {
  return sameBits(a.value, b.value) && (!weighted || sameBits(a.weight, b.weight));
}

bool byValue(const ValuePair& a, const ValuePair& b) { return a.value < b.value; }

}  // namespace

void ExchangeSort(std::vector<ValuePair>& v) {
  const size_t n = v.size();
  for (size_t i = 0; i + 1 < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      if (v[i].value > v[j].value) std::swap(v[i], v[j]);
}

bool SortRepeatedValues(std::vector<ValuePair>& v, bool weighted) {
  // Readings are rounded, so a layer's hole values often take a few dozen
  // values among a thousand holes.
  constexpr size_t kSlotBits = 9;
  constexpr size_t kSlots = size_t{1} << kSlotBits;
  constexpr size_t kMostDistinct = kSlots / 2;
  const size_t n = v.size();
  const size_t mostDistinct = std::min(kMostDistinct, n / 4);
  if (mostDistinct < 2) return false;

  struct Run {
    ValuePair pair;
    size_t count;
  };
  Run runs[kMostDistinct];
  size_t distinct = 0;
  uint16_t slots[kSlots];  // run number + 1; 0: free
  std::fill(std::begin(slots), std::end(slots), uint16_t{0});
  for (const ValuePair& p : v) {
    if (std::isnan(p.value)) return false;
    uint64_t key = std::bit_cast<uint64_t>(p.value);
    if (weighted) key ^= std::bit_cast<uint64_t>(p.weight) * 0xC2B2AE3D27D4EB4Full;
    size_t i = (key * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits);
    for (;;) {
      if (slots[i] == 0) {
        if (distinct == mostDistinct) return false;
        runs[distinct] = {p, 1};
        slots[i] = static_cast<uint16_t>(++distinct);
        break;
      }
      Run& run = runs[slots[i] - 1];
      if (alike(run.pair, p, weighted)) {
        ++run.count;
        break;
      }
      i = (i + 1) & (kSlots - 1);
    }
  }
  std::sort(runs, runs + distinct, [](const Run& a, const Run& b) { return a.pair.value < b.pair.value; });
  // Two runs of equal values (a signed zero, or weights that differ): the
  // order between them is the exchange sort's own.
  for (size_t r = 1; r < distinct; ++r)
    if (runs[r - 1].pair.value == runs[r].pair.value) return false;
  size_t at = 0;
  for (size_t r = 0; r < distinct; ++r) {
    std::fill_n(v.begin() + static_cast<std::ptrdiff_t>(at), runs[r].count, runs[r].pair);
    at += runs[r].count;
  }
  return true;
}

void SortInExchangeOrder(std::vector<ValuePair>& v, bool weighted) {
  if (SortRepeatedValues(v, weighted)) return;
  for (const ValuePair& p : v)
    if (std::isnan(p.value)) return ExchangeSort(v);
  std::vector<ValuePair> sorted = v;
  std::sort(sorted.begin(), sorted.end(), byValue);
  for (size_t i = 1; i < sorted.size(); ++i)
    if (sorted[i - 1].value == sorted[i].value && !alike(sorted[i - 1], sorted[i], weighted))
      return ExchangeSort(v);
  v = std::move(sorted);
}

}  // namespace common
