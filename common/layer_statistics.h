#pragma once
// The layer statistics every statistics run of the package shares: one
// value per hole (thickness-weighted), the figures of a layer from those
// values, and the standard value.
//
// Pure computations on doubles. The order of every sum is part of the
// result (the files carry 15 significant digits), so the sorting and the
// summations follow the package's own order exactly; this unit is compiled
// without floating-point contraction.

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace common {

// The switches each caller sets once.
struct LayerStatisticsOptions {
  // Each pair's weight counts; deviations from the squared differences.
  // Off: every weight is 1; deviations from the sums of values and squares.
  bool weighted = true;
  // Values outside the first-pass mean +- 3 first-pass deviations are
  // removed, once.
  bool sigmaCut = false;
  // min and max are taken int(0.1 * count) places inside the sorted ends.
  bool trimmedExtremes = false;
  // A first-pass deviation of exactly 0 ends the computation at once: all
  // values are equal, so min, max and both averages are the mean. (The SPT
  // blow-count statistics use it; no CPT caller does.)
  bool zeroSpreadExit = false;
};

// The SPT blow counts: every count once, no cut, the extremes themselves,
// and the zero-spread exit.
inline constexpr LayerStatisticsOptions kBlowCountOptions{false, false, false, true};

// The switches of the CPT callers.
// sqtjjg (qc and fs): weighted, 3-sigma cut, trimmed extremes.
inline constexpr LayerStatisticsOptions kDoubleBridgeCutOptions{true, true, true, false};
// The double-bridge recompute and the single-bridge run: no cut.
inline constexpr LayerStatisticsOptions kWeightedTrimmedOptions{true, false, true, false};

struct ValuePair {
  double value = 0;
  double weight = 1;
};

// count 0 means the layer has no statistics (the other fields are then 0,
// except that a lone value below the floor leaves it in `mean`).
struct LayerStatisticsResult {
  int count = 0;
  double mean = 0;
  double stdDev = 0;
  double cv = 0;
  double min = 0;
  double max = 0;
  double maxAvg = 0;  // (max + mean) / 2
  double minAvg = 0;  // (min + mean) / 2

  bool empty() const { return count == 0; }
};

// The figures of one layer from its (value, weight) pairs, one per hole.
// Works on a copy. Throws ProgramError 6 (overflow) when the values are too
// large for their sums or squares.
LayerStatisticsResult LayerStatistics(std::vector<ValuePair> pairs,
                                      const LayerStatisticsOptions& options);

// mean * (1 - (1.704 / sqrt(n) + 4.678 / n^2) * cv), for n >= 1 (callers look
// at the count first; n = 0 would divide by zero).
double StandardValue(double mean, double cv, int n);

// `HoleWeightedMean`, summed as the rows come: one value per hole, its
// summed thickness as its weight and, per measured quantity, the
// thickness-weighted mean of the hole's rows, holes in the order they first
// come. The caller numbers each row's hole (from 0 up, equal keys equal
// numbers), so no row is kept and no key compared here.
class HoleRowSums {
 public:
  explicit HoleRowSums(size_t quantities) : quantities_(quantities) {}

  // One row of hole `hole` (equal numbers: equal keys); `values` holds the
  // row's `quantities` values.
  void add(uint32_t hole, double thickness, std::span<const double> values);
  bool empty() const { return holes_ == 0; }
  size_t holeCount() const { return holes_; }

  // The (mean, summed thickness) pairs of every quantity into `pairs` (one
  // vector per quantity, each replaced), holes in order, those not thicker
  // than `minThickness` left out. Throws ProgramError 6 when a mean is
  // beyond the range of a double.
  void allPairs(double minThickness, std::span<std::vector<ValuePair>> pairs) const;
  // The sums of the `place`-th hole to come: its summed thickness, then its
  // sums of thickness times each value.
  std::span<const double> holeSums(size_t place) const {
    return {sums_.data() + place * stride(), stride()};
  }

 private:
  size_t quantities_;
  // Per hole, in the order the holes first come, side by side: summed
  // thickness, then the sums of thickness times each value.
  size_t stride() const { return quantities_ + 1; }
  std::vector<double> sums_;
  size_t holes_ = 0;
  // By the caller's number of a hole: its place above, kNoPlace before its
  // first row.
  static constexpr uint32_t kNoPlace = UINT32_MAX;
  std::vector<uint32_t> placeOf_;
};

}  // namespace common
