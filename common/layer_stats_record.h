#pragma once
// The one record of the layer statistics results files (SQTJJG, DQTJJG,
// SCBGTJJG, BGTJJG): a write-style line of eight items per layer, and the
// print-style END line that closes a file.

#include <array>
#include <string>
#include <vector>

#include "item_value.h"
#include "layer_statistics.h"
#include "text_records.h"

namespace common {

struct LayerStatsRecord {
  std::string layer;  // the stratum code as read, written in double quotes
  double min = 0;
  double max = 0;
  double count = 0;  // as the item reads (the programs write whole counts)
  double mean = 0;
  double cv = 0;
  double minAvg = 0;         // (min + mean) / 2
  double standardValue = 0;  // StandardValue(mean, cv, count)

  // The record of a layer with statistics (result.count >= 1).
  static LayerStatsRecord fromResult(std::string layer, const LayerStatisticsResult& result);
  // The record of a layer whose values gave no statistics: seven zeros.
  static LayerStatsRecord zeros(std::string layer);
  // The record of a line as read: its eight items, the numbers as
  // NumberValue reads them (the reader refuses an infinity's text as it
  // reads the item: kLayerStatsNumberItems).
  static LayerStatsRecord fromItems(const std::array<std::string, 8>& items);

  // The eight items, for TextWriter::writeLine, which writes them as
  // "2",2000,3000,2,2500,...
  std::vector<ItemValue> items() const;
};

// The places of a line's numbers: every item but the layer.
inline constexpr NumberItems kLayerStatsNumberItems{1, 2, 3, 4, 5, 6, 7};

// The END line: `items` "END" items joined by commas, without quotes.
std::string layerStatsEndLine(int items);
// SQTJJG (two records a layer) closes with 16 items, the other files with 8.
inline constexpr int kDoubleBridgeEndItems = 16;
inline constexpr int kSingleRecordEndItems = 8;

}  // namespace common
