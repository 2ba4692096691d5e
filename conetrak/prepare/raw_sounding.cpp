#include "raw_sounding.h"

#include <algorithm>

#include "common/numbers.h"

namespace conetrak {

bool soundingPresent(const std::string& firstItem) {
  return common::NumberValue(firstItem) > kSoundingPresenceFloor;
}

std::vector<Reading> readSingleBridgeReadings(common::TextReader& reader, double coefficient) {
  const double c = coefficient * 1000;
  std::vector<Reading> readings;
  // Depth is added up reading by reading, so the n-th reading stands at
  // n x 0.1 m up to the rounding the package's files were always read with.
  double depth = 0;
  for (int n = 0; n < kMaxReadings && !reader.atEndOfFile(); ++n) {
    const std::string item = reader.readItem();
    if (item == "END") break;
    depth += 0.1;
    readings.push_back({depth, common::FileNumberValue(item) * c, 0});
  }
  return readings;
}

std::vector<Reading> readDoubleBridgeReadings(common::TextReader& reader, double qcCoefficient) {
  const double c1 = qcCoefficient * 1000;
  if (reader.atEndOfFile()) return {};
  const double c2 = common::FileNumberValue(reader.readItem()) * 1000;
  std::vector<Reading> readings;
  double depth = 0;
  for (int n = 0; n < kMaxReadings && !reader.atEndOfFile(); ++n) {
    const std::string qc = reader.readItem();
    if (qc == "END" || reader.atEndOfFile()) break;
    const std::string fs = reader.readItem();
    depth += 0.1;
    readings.push_back({depth, common::FileNumberValue(qc) * c1, common::FileNumberValue(fs) * c2});
  }
  return readings;
}

LayerMean layerMean(const std::vector<Reading>& readings, double top, double bottom, double floor) {
  double sum = 0;
  double sumFs = 0;
  int count = 0;
  // The depths rise reading by reading, so the readings above the layer are
  // a leading run: it is skipped at once instead of walked for every layer.
  const auto first = std::partition_point(readings.begin(), readings.end(),
                                          [top](const Reading& r) { return !(r.depth - 0.05 > top); });
  for (auto it = first; it != readings.end(); ++it) {
    const Reading& r = *it;
    if (!(r.depth - 0.05 > top) || r.value < floor) continue;
    // The first reading taken below the layer ends it; zero readings below
    // it are passed over like those above.
    if (r.depth - 0.05 > bottom) break;
    sum += r.value;
    sumFs += r.fs;
    ++count;
  }
  if (count == 0) return {};
  return {sum / count, sumFs / count};
}

}  // namespace conetrak
