#pragma once
// The depth weight and the grade of the liquefaction index, for the CPT
// judgement and the SPT calculation and reports (each words the grade).

#include <string>

namespace common {

// The depth weight W at middle depth `depth` (m) for the maximum depth
// `maxDepth` (m), not rounded: 10 down to 5 m; 0 from the maximum depth on;
// between them 15 - depth for 15 m, 10 - (depth - 5) x 2/3 for 20 m (two
// thirds in single precision), 0 for any other. NaN stays NaN at 15 and 20.
double WeightWi(double depth, int maxDepth);

// The grade of an index I: "轻微" for 0 < I <= 5, "中等" for 5 < I <= 15,
// "严重" above 15 at the maximum depth 15 m (bounds 6 and 18 at 20 m); ""
// for I <= 0 and any other maximum depth. A NaN passes every bound: "严重".
std::string LiquefactionGrade(double index, int maxDepth);

}  // namespace common
