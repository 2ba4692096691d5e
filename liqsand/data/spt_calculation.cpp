#include "spt_calculation.h"

#include <algorithm>
#include <cmath>

#include "common/file_names.h"
#include "common/liquefaction_index.h"
#include "common/numbers.h"
#include "common/trimmed.h"

namespace liqsand {

namespace {

using common::FormattedNumber;
using common::NumberValue;

double rounded(double value, std::string_view pattern) {
  return NumberValue(FormattedNumber(value, pattern));
}

// The clay content from which intensity `intensity` takes a point as not
// liquefiable; none for an intensity other than 7, 8 or 9.
bool excludedByClay(const std::string& intensity, double clay) {
  if (intensity == "7") return clay >= 10;
  if (intensity == "8") return clay >= 13;
  if (intensity == "9") return clay >= 16;
  return false;
}

double criticalBlowCount(double n0, double ds, double dw, double clay) {
  if (ds >= 15 && ds <= 20) return rounded(n0 * (2.4 - 0.1 * dw) * std::sqrt(3 / clay), "##0.00");
  if (ds < 15) return rounded(n0 * (0.9 + 0.1 * (ds - dw)) * std::sqrt(3 / clay), "###0.00");
  return 0;
}

// The depth weight the calculation sums with: common::WeightWi to two
// decimals.
double weightWi(double zi, int maxDepth) { return rounded(common::WeightWi(zi, maxDepth), "##0.00"); }

}  // namespace

double calculatePoints(LiquefactionTable& points, const CalculationParams& params) {
  const std::string intensity(common::trimmed(params.seismicIntensity));
  const double n0 = params.referenceBlowCount;
  double waterDepth = 0;
  double holeIndex = 0;
  std::string previousHole;  // the point before the first has no hole
  for (LiquefactionPointRecord& p : points) {
    const double ds = NumberValue(p[kTestDepth]) + 0.15;
    const double n = NumberValue(p[kBlowCount]);
    const double clay = std::max(NumberValue(p[kClayContent]), 3.0);
    waterDepth = NumberValue(p[kGroundwater]);

    const bool excluded = excludedByClay(intensity, clay);
    double ncr = 0;
    if (excluded) {
      p[kCriticalBlowCount].clear();
      p[kJudgement] = kNotLiquefiable;
    } else {
      ncr = criticalBlowCount(n0, ds, waterDepth, clay);
      // The field shows the rounded value, not the text it was read back
      // from: a tiny negative Ncr rounds to "-0.00" but is shown as 0.00.
      p[kCriticalBlowCount] = FormattedNumber(ncr, "##0.00");
      p[kJudgement] = n > ncr ? kNotLiquefiable : kLiquefiable;
    }

    const double wi = weightWi(NumberValue(p[kIntervalMiddle]), params.maxDepth);
    double share = 0;
    // No share without a positive Ncr: the ratio N/Ncr means nothing there.
    if (!excluded && ncr > 0 && n < ncr)
      share = rounded((1 - n / ncr) * NumberValue(p[kIntervalThickness]) * wi, "##0.00");
    p[kIndexShare] = positiveText(share, "##0.00");

    if (common::equalsIgnoringCase(p[kHoleCode], previousHole))
      holeIndex += share;
    else
      holeIndex = share;
    previousHole = p[kHoleCode];
    p[kHoleIndex] = positiveText(holeIndex, "##0.00");
  }
  return waterDepth;
}

}  // namespace liqsand
