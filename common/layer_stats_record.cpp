/*
 * Builds a layer's eight-item statistics record in one of three ways: from a computed result, as
 * all zeros, or from eight items read back. items() turns the record into the list a writer emits,
 * and layerStatsEndLine builds the closing END line. fromItems and items() keep the same item
 * order: layer, min, max, count, mean, cv, minAvg, standardValue.
 */
#include "layer_stats_record.h"

#include <utility>

#include "numbers.h"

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

LayerStatsRecord LayerStatsRecord::fromItems(const std::array<std::string, 8>& items) {
  // The braces fill the fields in declaration order, so items[1] to items[7] land in min through
  // standardValue. An item without a number reads as 0.
  return {items[0],              NumberValue(items[1]), NumberValue(items[2]), NumberValue(items[3]),
          NumberValue(items[4]), NumberValue(items[5]), NumberValue(items[6]), NumberValue(items[7])};
}

std::vector<ItemValue> LayerStatsRecord::items() const {
  return {ItemValue::text(layer),      ItemValue::number(min),
          ItemValue::number(max),      ItemValue::number(count),
          ItemValue::number(mean),     ItemValue::number(cv),
          ItemValue::number(minAvg),   ItemValue::number(standardValue)};
}

std::string layerStatsEndLine(int items) {
  std::string line;
  // For 3 items this gives END,END,END; zero or fewer items give an empty line.
  for (int i = 0; i < items; ++i) line += i == 0 ? "END" : ",END";
  return line;
}

}  // namespace common
