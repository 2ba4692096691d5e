/*
 * Averages each quantity per hole, weighting each row by its thickness. Hole names match
 * regardless of letter case, keeping the first spelling and first-seen order. For example, ZK1
 * with thickness 2 and value 3, plus zk1 with thickness 1 and value 6, give weight 3 and mean 12/3
 * = 4.
 */
#include "hole_weighted_mean.h"

#include <algorithm>

#include "common/numbers.h"
#include "common/file_names.h"

namespace testsupport {

std::vector<HoleValue> HoleWeightedMean(const std::vector<HoleRow>& rows, double minThickness) {
  size_t quantities = 0;
  for (const HoleRow& row : rows) quantities = std::max(quantities, row.values.size());

  std::vector<std::string> keys;  // upper-cased, one per hole
  std::vector<HoleValue> sums;    // weight, then sums of thickness x value
  for (const HoleRow& row : rows) {
    const std::string key = common::upperCase(row.hole);
    const size_t h = std::find(keys.begin(), keys.end(), key) - keys.begin();
    if (h == keys.size()) {
      keys.push_back(key);
      sums.push_back({row.hole, 0, std::vector<double>(quantities, 0.0)});
    }
    sums[h].weight += row.thickness;
    for (size_t q = 0; q < row.values.size(); ++q) sums[h].means[q] += row.thickness * row.values[q];
  }

  std::vector<HoleValue> out;
  for (HoleValue& hole : sums) {
    // This also drops a hole whose weight equals the limit or is not a number, before any
    // division.
    if (!(hole.weight > minThickness)) continue;
    for (double& mean : hole.means) mean = common::finiteOrOverflow(mean / hole.weight);
    out.push_back(std::move(hole));
  }
  return out;
}

}  // namespace testsupport
