#include "layer_stats_record.h"

#include <utility>

namespace common {

LayerStatsRecord LayerStatsRecord::fromResult(std::string layer,
                                              const LayerStatisticsResult& result) {
  LayerStatsRecord r;
  r.layer = std::move(layer);
  r.min = result.min;
  r.max = result.max;
  r.count = result.count;
  r.mean = result.mean;
  r.cv = result.cv;
  r.minAvg = result.minAvg;
  r.standardValue = StandardValue(result.mean, result.cv, result.count);
  return r;
}

LayerStatsRecord LayerStatsRecord::zeros(std::string layer) {
  LayerStatsRecord r;
  r.layer = std::move(layer);
  return r;
}

std::vector<ItemValue> LayerStatsRecord::items() const {
  return {ItemValue::text(layer),      ItemValue::number(min),
          ItemValue::number(max),      ItemValue::number(count),
          ItemValue::number(mean),     ItemValue::number(cv),
          ItemValue::number(minAvg),   ItemValue::number(standardValue)};
}

std::string layerStatsEndLine(int items) {
  std::string line;
  for (int i = 0; i < items; ++i) line += i == 0 ? "END" : ",END";
  return line;
}

}  // namespace common
