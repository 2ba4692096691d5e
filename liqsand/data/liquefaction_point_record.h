#pragma once
// One SPT point of the liquefaction table: fifteen text fields, as the point
// file JZBGYHSJ holds them and the grid shows fields 0 to 12.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/numbers.h"

namespace liqsand {

enum PointField : int {
  kHoleCode = 0,        // hole key
  kLayerCode = 1,       // layer code
  kTestDepth = 2,       // start depth of the test, m
  kBlowCount = 3,       // measured blow count N
  kClayContent = 4,     // clay content, %
  kGroundwater = 5,     // groundwater depth dw, m
  kIntervalThickness = 6,  // Di of the representative interval, m
  kIntervalMiddle = 7,  // Zi, the middle of that interval, m
  kCriticalBlowCount = 8,  // Ncr
  kJudgement = 9,       // "不液化" or "液　化"
  kIndexShare = 10,     // the point's share of the liquefaction index
  kHoleIndex = 11,      // the hole's index summed up to this point
  kIntervalText = 12,   // the interval as text: upper "~" lower
  kUnused13 = 13,
  kUnused14 = 14,
};

inline constexpr int kPointFieldCount = 15;
// The most points the table, the grid and the point file hold.
inline constexpr int kPointCapacity = 2900;

using LiquefactionPointRecord = std::array<std::string, kPointFieldCount>;
// Point r of the package's one-based table is element r - 1.
using LiquefactionTable = std::vector<LiquefactionPointRecord>;

// The number a field of the point stands for (common::NumberValue).
inline double fieldValue(const LiquefactionPointRecord& point, int field) {
  return common::NumberValue(point[field]);
}

// A number as a field or a report's cell shows it: by `pattern` when it is
// above 0, else empty.
inline std::string positiveText(double value, std::string_view pattern) {
  return value > 0 ? common::FormattedNumber(value, pattern) : std::string();
}

}  // namespace liqsand
