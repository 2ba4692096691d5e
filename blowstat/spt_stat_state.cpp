/*
 * SptStatTable's guarded cell lookup and its per-layer first and last rows, all 1-based.
 */
#include "spt_stat_state.h"

namespace blowstat {

const std::string& SptStatTable::cell(int row, int column) const {
  static const std::string empty;
  // Out-of-range rows or columns read as a shared empty string rather than failing.
  if (row < 1 || row > rowCount() || column < 1 || column > kSptStatColumns) return empty;
  return rows_[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)];
}

void SptStatTable::setLayerCount(int layers) {
  first_.assign(static_cast<size_t>(layers), 0);
  last_.assign(static_cast<size_t>(layers), 0);
}

void SptStatTable::setLayerRows(int layerIndex, int firstRow, int lastRow) {
  // Indices below 1 are ignored; a higher index grows both lists, so unset layers read 0.
  if (layerIndex < 1) return;
  const size_t k = static_cast<size_t>(layerIndex);
  if (first_.size() < k) {
    first_.resize(k, 0);
    last_.resize(k, 0);
  }
  first_[k - 1] = firstRow;
  last_[k - 1] = lastRow;
}

}  // namespace blowstat
