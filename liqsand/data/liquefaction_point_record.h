#pragma once
// One SPT point of the liquefaction table: fifteen text fields, as the point
// file JZBGYHSJ holds them and the grid shows fields 0 to 12.

#include <array>
#include <string>
#include <vector>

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

}  // namespace liqsand
