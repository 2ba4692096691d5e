#pragma once
// Bearing capacity read from a point table of regional experience: linear
// between points, held at the end value outside the table, where the cell
// then says so with "<" or ">".

#include <span>
#include <string>
#include <string_view>

namespace common {

struct TablePoint {
  double x;  // the value looked up
  double y;  // the result
};

// Points with x rising strictly, at least two.
using PointTable = std::span<const TablePoint>;

enum class LookupPosition { Inside, Below, Above };

struct LookupResult {
  double value = 0;
  LookupPosition position = LookupPosition::Inside;
};

// The first and the last point are inside; below and above the table the
// end value is kept. Between points: y(i-1) + (yi - y(i-1)) / (xi - x(i-1))
// * (v - x(i-1)) on the first segment whose end is not below v, so an inner
// point gives its own y exactly.
LookupResult BearingTableLookup(PointTable table, double v);

// The digit pattern of a looked-up value: `insidePattern` inside the table,
// "\<###0.0" below it and "\>###0.0" above it (a literal "<" or ">" before
// the number).
std::string lookupPattern(LookupPosition position, std::string_view insidePattern);

}  // namespace common
