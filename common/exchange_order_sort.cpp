/*
 * Sorts (value, weight) pairs into the exchange sort's order, using std::sort when ties cannot
 * show a difference and falling back to the quadratic exchange sort otherwise.
 */
#include "exchange_order_sort.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

namespace common {

namespace {

// Compares bit patterns, so 0.0 and -0.0 count as different even though == treats them as equal.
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

void SortInExchangeOrder(std::vector<ValuePair>& v, bool weighted) {
  // NaN breaks the strict ordering std::sort needs, so such input takes the reference sort.
  for (const ValuePair& p : v)
    if (std::isnan(p.value)) return ExchangeSort(v);
  std::vector<ValuePair> sorted = v;
  std::sort(sorted.begin(), sorted.end(), byValue);
  // Example: values {2, 1, 1} with weights {5, 7, 8} and weighted true make two unlike equal
  // neighbours, so the exchange sort runs.
  for (size_t i = 1; i < sorted.size(); ++i)
    if (sorted[i - 1].value == sorted[i].value && !alike(sorted[i - 1], sorted[i], weighted))
      return ExchangeSort(v);
  v = std::move(sorted);
}

}  // namespace common
