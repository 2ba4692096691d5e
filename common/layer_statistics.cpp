/*
 * Turns layer rows into layer figures. HoleWeightedMean sums thickness, and thickness times value,
 * per hole as the rows arrive. HoleValues::valuePairs turns those sums into (mean, weight) pairs.
 * LayerStatistics sorts the pairs, drops values not above the floor and takes a first-pass mean
 * and deviation. It may then cut once at three deviations, and it reports the count, mean,
 * deviation, cv and extremes, each checked for overflow.
 */
#include "layer_statistics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_map>
#include <utility>

#include "errors.h"
#include "exchange_order_sort.h"
#include "file_names.h"
#include "numbers.h"

namespace common {

namespace {

// Values not above this floor are left out; a lone value below it gives no statistics.
constexpr double kValueFloor = 0.0001;
constexpr double kCutWidth = 3.0;
constexpr double kTrimFraction = 0.1;

// Deviation of values [first, last] around `mean`, n = last - first + 1 >= 2.
double deviation(const std::vector<ValuePair>& v, size_t first, size_t last, double mean,
                 bool weighted) {
  const double n = static_cast<double>(last - first + 1);
  if (weighted) {
    // The mean is weighted; the squared differences are not.
    double squares = 0;
    for (size_t i = first; i <= last; ++i) {
      const double d = v[i].value - mean;
      squares += d * d;
    }
    return std::sqrt(squares / (n - 1));
  }
  double sum = 0;
  double sumSquares = 0;
  for (size_t i = first; i <= last; ++i) {
    sum += v[i].value;
    sumSquares += v[i].value * v[i].value;
  }
  // fabs keeps a tiny negative rounding result out of sqrt; values 1, 2, 3 give (14 - 36 / 3) / 2
  // = 1, so the deviation is 1.
  return std::sqrt(std::fabs((sumSquares - sum * sum / n) / (n - 1)));
}

// A lone value: below the floor the layer has no statistics.
LayerStatisticsResult loneValue(double mean) {
  LayerStatisticsResult r;
  r.mean = mean;
  if (mean < kValueFloor) return r;
  r.count = 1;
  r.min = r.max = r.maxAvg = r.minAvg = mean;
  return r;
}

LayerStatisticsResult statisticsOf(std::vector<ValuePair> v, const LayerStatisticsOptions& options) {
  const size_t n = v.size();
  if (n == 0) return {};
  if (n == 1) return loneValue(v[0].value);

  // The scans below rely on ascending order: leading values at or below the floor are skipped, and
  // min and max are read from the two ends.
  SortInExchangeOrder(v, options.weighted);

  size_t f = 0;
  while (f < n && !(v[f].value > kValueFloor)) ++f;
  if (f == n) return {};
  const size_t last = n - 1;
  const size_t k = n - f;

  double s = 0;
  double w = 0;
  for (size_t i = f; i <= last; ++i) {
    const double weight = options.weighted ? v[i].weight : 1.0;
    s += weight * v[i].value;
    w += weight;
  }
  if (s < kValueFloor) return {};
  if (k == 1) return loneValue(s / w);

  const double m1 = s / w;
  const double s1 = deviation(v, f, last, m1, options.weighted);
  // All values are equal here, so every figure is the first-pass mean, and the cut is never
  // reached.
  if (options.zeroSpreadExit && s1 == 0) {
    LayerStatisticsResult r;
    r.count = static_cast<int>(k);
    r.mean = m1;
    r.min = r.max = r.maxAvg = r.minAvg = m1;
    return r;
  }

  // The cut is made once, with the first-pass figures; both bounds stay.
  size_t lo = f;
  size_t hi = last;
  if (options.sigmaCut) {
    const double upper = m1 + kCutWidth * s1;
    const double lower = m1 - kCutWidth * s1;
    size_t up = f;
    while (up <= last && !(v[up].value > upper)) ++up;
    if (up == f) return {};  // cannot happen: the smallest value is below the mean
    hi = up - 1;
    size_t down = hi + 1;
    while (down > f && !(v[down - 1].value < lower)) --down;
    // down - 1 is the first value below the bound, scanning down (none: f - 1).
    lo = down;
  }

  size_t c = 0;
  double s2 = 0;
  double w2 = 0;
  for (size_t i = lo; i <= hi; ++i) {
    if (v[i].value == 0) continue;
    const double weight = options.weighted ? v[i].weight : 1.0;
    ++c;
    s2 += weight * v[i].value;
    w2 += weight;
  }
  if (c == 0 || s2 == 0) return {};
  if (c == 1) return loneValue(s2 / w2);

  LayerStatisticsResult r;
  r.count = static_cast<int>(c);
  r.mean = s2 / w2;
  r.stdDev = deviation(v, lo, hi, r.mean, options.weighted);
  r.cv = r.stdDev / r.mean;
  // c = 25 with trimming gives t = int(2.5) = 2, so max is the third-largest kept value and min
  // the third-smallest.
  const size_t t =
      options.trimmedExtremes ? static_cast<size_t>(kTrimFraction * static_cast<double>(c)) : 0;
  r.max = v[hi - t].value;
  r.min = v[lo + t].value;
  r.maxAvg = (r.max + r.mean) / 2;
  r.minAvg = (r.min + r.mean) / 2;
  return r;
}

}  // namespace

LayerStatisticsResult LayerStatistics(std::vector<ValuePair> v,
                                      const LayerStatisticsOptions& options) {
  LayerStatisticsResult r = statisticsOf(std::move(v), options);
  // An overflow in a sum or a square surfaces here as ProgramError 6, not as an infinite figure.
  for (double x : {r.mean, r.stdDev, r.cv, r.min, r.max, r.maxAvg, r.minAvg}) finiteOrOverflow(x);
  return r;
}

double StandardValue(double mean, double cv, int n) {
  const double count = n;
  // mean 10, cv 0.2, n = 4 gives 10 * (1 - (0.852 + 0.292375) * 0.2) = 7.71125.
  return mean * (1 - (1.704 / std::sqrt(count) + 4.678 / (count * count)) * cv);
}

std::vector<std::vector<ValuePair>> HoleValues::valuePairs(HoleWithoutValue withoutValue) const {
  std::vector<std::vector<ValuePair>> pairs(quantities_);
  for (size_t h = 0; h < holeCount_; ++h) {
    // Each hole's block is quantities_ + 1 doubles: the thickness sum, then one weighted sum per
    // quantity.
    const double* sums = sums_.data() + h * (quantities_ + 1);
    const bool hasValue = sums[0] > minThickness_;
    // With Zero, a hole without a value still adds a (0, 0) pair, so every quantity's list holds
    // one pair per hole, in order.
    if (!hasValue && withoutValue == HoleWithoutValue::LeftOut) continue;
    for (size_t q = 0; q < quantities_; ++q)
      pairs[q].push_back(hasValue ? ValuePair{finiteOrOverflow(sums[q + 1] / sums[0]), sums[0]}
                                  : ValuePair{0, 0});
  }
  return pairs;
}

HoleValues HoleWeightedMean(size_t quantities, const std::function<bool(HoleRow&)>& nextRow,
                            double minThickness, KeyComparison keys) {
  HoleValues holes(quantities);
  holes.minThickness_ = minThickness;
  std::unordered_map<std::string, size_t> places;  // by the key as compared
  HoleRow row;
  while (nextRow(row)) {
    // A new key maps to the next hole index, which keeps first-appearance order; a repeated key
    // finds its existing block.
    const auto [it, added] = places.try_emplace(comparedKey(row.hole, keys), holes.holeCount_);
    // The new block starts at zero, and the pointer into sums_ is taken only after the resize.
    if (added) holes.sums_.resize(++holes.holeCount_ * (quantities + 1), 0.0);
    double* sums = holes.sums_.data() + it->second * (quantities + 1);
    sums[0] += row.thickness;
    for (size_t q = 0; q < quantities; ++q) sums[q + 1] += row.thickness * row.values[q];
  }
  return holes;
}

}  // namespace common
