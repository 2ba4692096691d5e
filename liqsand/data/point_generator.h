#pragma once
// The SPT points of a site from what the collection has read: for every
// kept hole, every layer to judge and every stratum record of that layer,
// the tests below the water table inside the segment, each with the clay
// content of a nearby sample and the interval of the layer it represents.

#include <string>
#include <vector>

#include "liqsand/data/collection_inputs.h"

namespace liqsand {

struct CollectedPoint {
  std::string hole;
  std::string layer;
  double startDepth = 0;
  double blowCount = 0;
  std::string clayText;  // as TGSJ holds it; empty when no sample matched
  double groundwater = 0;
  double thickness = 0;  // Di
  double middle = 0;     // Zi
  double upper = 0;      // the interval represented, m
  double lower = 0;
};

// The interval as text: upper "###.00" (no zero before the point below
// 1 m), "~", lower "###0.00".
std::string intervalText(const CollectedPoint& point);

struct GenerationInput {
  std::vector<CollectionHole> holes;
  std::vector<SptTest> sptTests;
  std::vector<SoilTest> soilTests;
  std::vector<StratumEntry> strata;
  std::vector<std::string> checkedLayers;
  bool perHoleWater = false;   // each hole's DK groundwater depth; else siteWaterDepth
  double siteWaterDepth = 0;
  double maxDepth = 0;         // the leading number of MaxDepthText: the cut of a segment
  double sampleLength = 0;     // sampler length, m
};

// A segment of hole h runs from the bottom of the record before (0 for the
// hole's first) to a judged-layer record's bottom, raised to the water
// table and cut at maxDepth; no point unless its bottom lies below 0 and
// below the water table. A test of the hole is a point when ds = start +
// 0.15 lies strictly below the water table and strictly inside the
// segment. Its clay content is that of the first sample of the hole with
// start - 0.15 <= depth + sampleLength / 2 <= start + 0.3. The k-th of n
// points of a segment represents (ds(k-1)+ds(k))/2 to (ds(k)+ds(k+1))/2, the
// first from the segment's top, the last to its bottom, in BG's order.
std::vector<CollectedPoint> generatePoints(const GenerationInput& input);

// The points written: those whose ds does not exceed the whole-number
// maximum depth.
std::vector<CollectedPoint> pointsWithinDepth(std::vector<CollectedPoint> points, int maxDepth);

// The one-line record of a point (without line end): hole, layer, start
// depth "#0.00", N "#0.00", clay content ("#0.00" for a number, else as
// read), dw "##0.00", Di "#0.00", Zi "#0.00", four empty items, the
// interval text, two empty items.
std::string collectionLine(const CollectedPoint& point);

}  // namespace liqsand
