#pragma once
// The layer statistics every statistics run of the package shares: one
// value per hole (thickness-weighted), the figures of a layer from those
// values, and the standard value.
//
// Pure computations on doubles. The order of every sum is part of the
// result (the files carry 15 significant digits), so the sorting and the
// summations follow the package's own order exactly; this unit is compiled
// without floating-point contraction.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "file_names.h"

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

// The figures as computed, before a results file's record
// (LayerStatsRecord) takes its eight: the deviation and (max + mean) / 2 are
// not in it. count 0 means the layer has no statistics (the other fields are then 0,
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

// One row of a layer file: hole key, thickness (m) and one measured value
// (kPa) per quantity.
struct HoleRow {
  std::string_view hole;
  double thickness = 0;
  std::span<const double> values;
};

// What the pairs of HoleValues make of a hole without a value.
enum class HoleWithoutValue { LeftOut, Zero };

// The hole values of one layer: every hole met, in the order its key first
// appears, with its summed thickness T and, per quantity, the sum P of
// thickness x value over its rows. A hole has a value when its T is above
// the minimum summed thickness: weight T and the mean P / T per quantity.
class HoleValues {
 public:
  // No hole yet, `quantities` values a row.
  explicit HoleValues(size_t quantities) : quantities_(quantities) {}
  // Every hole, with a value or without.
  size_t holeCount() const { return holeCount_; }
  // Per quantity, the (mean, weight) pairs of the holes in order; a hole
  // without a value is left out or enters as (0, 0). Throws ProgramError 6
  // when a mean is beyond the range of a double.
  std::vector<std::vector<ValuePair>> valuePairs(HoleWithoutValue withoutValue) const;

 private:
  friend HoleValues HoleWeightedMean(size_t, const std::function<bool(HoleRow&)>&, double, KeyComparison);
  size_t quantities_ = 0;
  double minThickness_ = 0;
  size_t holeCount_ = 0;
  std::vector<double> sums_;  // per hole, side by side: T, then P of each quantity
};

// `HoleWeightedMean` over the rows of one layer file, each carrying
// `quantities` values: `nextRow` fills in the next row and returns true, or
// returns false past the last. The rows are summed per hole as they come
// (no row is kept), hole keys compared as `keys` says; a hole has a value
// when its summed thickness is above `minThickness`.
HoleValues HoleWeightedMean(size_t quantities, const std::function<bool(HoleRow&)>& nextRow,
                            double minThickness, KeyComparison keys);

}  // namespace common
