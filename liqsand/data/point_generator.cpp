/*
 * Turns the holes, SPT tests, soil samples and stratum records that the collection has read into
 * SPT points, and formats each point as a one-line record. generatePoints first groups the tests,
 * samples and strata by hole, so each hole's lists are found by key. Then, for every hole and
 * every judged layer, it walks that hole's strata in list order. It hands each segment of the
 * layer to collectSegment, which appends the segment's points and then fills in their intervals.
 * pointsWithinDepth filters the result by depth, and collectionLine renders each point, using
 * intervalText for the interval item.
 */
#include "point_generator.h"

#include <unordered_map>

#include "common/numbers.h"

namespace liqsand {

namespace {

using common::FormattedNumber;

// The groups hold pointers into `list`, so the list must outlive them and must not be resized;
// within a hole the entries keep the list's order.
template <typename T>
std::unordered_map<std::string, std::vector<const T*>> byHole(const std::vector<T>& list) {
  std::unordered_map<std::string, std::vector<const T*>> groups;
  for (const T& entry : list) groups[entry.hole].push_back(&entry);
  return groups;
}

// A hole with no entries gets one static empty vector, so callers can loop without a check and the
// returned reference stays valid.
template <typename T>
const std::vector<const T*>& groupOf(const std::unordered_map<std::string, std::vector<const T*>>& groups,
                                     const std::string& hole) {
  static const std::vector<const T*> none;
  const auto found = groups.find(hole);
  return found == groups.end() ? none : found->second;
}

// Every grouped pointer points into a vector of `input`, so a Context is usable only while that
// input lives unchanged.
struct Context {
  const GenerationInput& input;
  std::unordered_map<std::string, std::vector<const SptTest*>> tests;
  std::unordered_map<std::string, std::vector<const SoilTest*>> samples;
  std::unordered_map<std::string, std::vector<const StratumEntry*>> strata;
};

std::string clayOf(const Context& c, const SptTest& test) {
  // Half the sampler length turns a sample's depth into its middle: with length 0.2 and depth 3.0
  // the middle is 3.1, which a test starting at 3.0 accepts, since 2.85 <= 3.1 <= 3.3.
  const double reach = c.input.sampleLength / 2;
  for (const SoilTest* s : groupOf(c.samples, test.hole)) {
    const double middle = s->depth + reach;
    if (test.startDepth - 0.15 <= middle && middle <= test.startDepth + 0.3) return s->clayText;
  }
  // No matching sample gives an empty clay text, which collectionLine writes as it stands.
  return {};
}

// The points of one segment of hole `hole`; `bottom` may be cut at the
// maximum depth.
void collectSegment(const Context& c, const std::string& hole, const std::string& layer, double top,
                    double& bottom, double water, std::vector<CollectedPoint>& out) {
  if (top < water) top = water;
  if (bottom >= c.input.maxDepth) bottom = c.input.maxDepth;
  // Written negated, so a bottom that is neither below 0 nor below the water table yields no
  // points.
  if (!(bottom > 0 && bottom > water)) return;
  std::vector<double> ds;
  // Remembers where this segment's points begin in `out`, so the interval loop touches only them.
  const size_t first = out.size();
  for (const SptTest* t : groupOf(c.tests, hole)) {
    const double d = t->startDepth + 0.15;
    // The comparisons are strict: a test whose ds equals the segment's top or bottom, or the water
    // depth, is not a point.
    if (!(d > water && d > top && d < bottom)) continue;
    // Thickness, middle and interval start at zero and are set by the loop below once every ds of
    // the segment is known.
    out.push_back({t->hole, layer, t->startDepth, t->blowCount, clayOf(c, *t), water, 0, 0, 0, 0});
    ds.push_back(d);
  }
  const size_t n = ds.size();
  for (size_t k = 0; k < n; ++k) {
    // Example: top 2, bottom 8 and ds 3, 5, 7 give the intervals 2–4, 4–6 and 6–8, each 2 m thick
    // with middles 3, 5 and 7; neighbours are taken in the order the tests came.
    const double upper = k == 0 ? top : (ds[k - 1] + ds[k]) / 2;
    const double lower = k + 1 == n ? bottom : (ds[k] + ds[k + 1]) / 2;
    CollectedPoint& p = out[first + k];
    p.thickness = lower - upper;
    p.middle = (upper + lower) / 2;
    p.upper = upper;
    p.lower = lower;
  }
}

}  // namespace

std::vector<CollectedPoint> generatePoints(const GenerationInput& input) {
  Context c{input, byHole(input.sptTests), byHole(input.soilTests), byHole(input.strata)};
  std::vector<CollectedPoint> points;
  for (const CollectionHole& h : input.holes) {
    const double water = input.perHoleWater ? h.groundwater : input.siteWaterDepth;
    for (const std::string& layer : input.checkedLayers) {
      double top = 0;
      // `top` follows the previous record's bottom whatever its layer. Bottom goes by reference,
      // so a bottom cut at maxDepth becomes the next segment's top: records A to 3, L to 6 and L
      // to 9 give the segments 3–6 and 6–9 for layer L.
      for (const StratumEntry* d : groupOf(c.strata, h.key)) {
        if (d->code == layer) {
          double bottom = d->bottom;
          collectSegment(c, h.key, layer, top, bottom, water, points);
          top = bottom;
        } else {
          top = d->bottom;
        }
      }
    }
  }
  return points;
}

std::vector<CollectedPoint> pointsWithinDepth(std::vector<CollectedPoint> points, int maxDepth) {
  std::vector<CollectedPoint> kept;
  // ds is compared with the whole-number depth, so with maxDepth 10 a test starting at 9.85 is
  // kept and one starting at 9.9 is not.
  for (CollectedPoint& p : points)
    if (p.startDepth + 0.15 <= maxDepth) kept.push_back(std::move(p));
  return kept;
}

std::string intervalText(const CollectedPoint& p) {
  // "###.00" writes 0.5 as ".50", while "###0.00" always keeps a digit before the point.
  return FormattedNumber(p.upper, "###.00") + "~" + FormattedNumber(p.lower, "###0.00");
}

std::string collectionLine(const CollectedPoint& p) {
  // Only a numeric clay text is reformatted; any other text, the empty one included, goes out
  // unchanged.
  const std::string clay =
      common::IsNumericText(p.clayText) ? FormattedNumber(common::NumberValue(p.clayText), "#0.00") : p.clayText;
  // Eight values, then four empty items, the interval and two empty items make the fifteen items
  // of a point record.
  return p.hole + "," + p.layer + "," + FormattedNumber(p.startDepth, "#0.00") + "," +
         FormattedNumber(p.blowCount, "#0.00") + "," + clay + "," + FormattedNumber(p.groundwater, "##0.00") +
         "," + FormattedNumber(p.thickness, "#0.00") + "," + FormattedNumber(p.middle, "#0.00") + ",,,,," +
         intervalText(p) + ",,";
}

}  // namespace liqsand
