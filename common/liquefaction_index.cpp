/*
 * Gives the depth weight and the grade word of a liquefaction index. Only maximum depths of 15 and
 * 20 m are handled: any other maximum depth gives weight 0 and an empty grade.
 */
#include "liquefaction_index.h"

namespace common {

double WeightWi(double depth, int maxDepth) {
  // Two thirds as the package holds it, in single precision.
  static const double kTwoThirds = static_cast<double>(2.0f / 3.0f);
  if (depth <= 5) return 10;
  if (depth >= maxDepth) return 0;
  if (maxDepth == 15) return 15 - depth;
  // At depth 11 this is 10 - 6 x 2/3, about 6.
  if (maxDepth == 20) return 10 - kTwoThirds * (depth - 5);
  return 0;
}

std::string LiquefactionGrade(double index, int maxDepth) {
  if ((maxDepth != 15 && maxDepth != 20) || index <= 0) return "";
  const bool deep = maxDepth == 20;
  if (index <= (deep ? 6 : 5)) return "轻微";
  if (index <= (deep ? 18 : 15)) return "中等";
  return "严重";
}

}  // namespace common
