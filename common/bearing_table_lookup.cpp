/*
 * Reads a value from a point table, interpolating linearly between points, and chooses the digit
 * pattern that marks a value held at a table end.
 */
#include "bearing_table_lookup.h"

namespace common {

LookupResult BearingTableLookup(PointTable t, double v) {
  const size_t n = t.size();
  if (n == 0) return {};
  if (v == t[0].x) return {t[0].y, LookupPosition::Inside};
  if (v == t[n - 1].x) return {t[n - 1].y, LookupPosition::Inside};
  if (v < t[0].x) return {t[0].y, LookupPosition::Below};
  if (v > t[n - 1].x) return {t[n - 1].y, LookupPosition::Above};
  // Stops at the first point whose x is not below v. Example: x {0,10,20}, y {100,200,300}, v 15
  // stops at i 2; slope (300-200)/(20-10) is 10, so the result is 200 + 10 * 5 = 250.
  size_t i = 1;
  while (i < n - 1 && !(v <= t[i].x)) ++i;
  // Slope first, then times the distance from the lower point.
  const double slope = (t[i].y - t[i - 1].y) / (t[i].x - t[i - 1].x);
  return {t[i - 1].y + slope * (v - t[i - 1].x), LookupPosition::Inside};
}

std::string lookupPattern(LookupPosition position, std::string_view insidePattern) {
  switch (position) {
    case LookupPosition::Below:
      return "\\<###0.0";
    case LookupPosition::Above:
      return "\\>###0.0";
    case LookupPosition::Inside:
      break;
  }
  return std::string(insidePattern);
}

}  // namespace common
