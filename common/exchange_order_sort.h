#pragma once
// The order the package's exchange sort gives a layer's (value, weight)
// pairs, reached without its quadratic cost wherever the order of equal
// values cannot change a result.

#include <vector>

#include "layer_statistics.h"

namespace common {

// The exchange sort itself: the reference order.
void ExchangeSort(std::vector<ValuePair>& pairs);

// Sorts `pairs` by value into the exchange sort's order. With `weighted`
// false the weights play no part in the figures, so equal values may keep
// any of their weights' orders.
void SortInExchangeOrder(std::vector<ValuePair>& pairs, bool weighted);

// The way SortInExchangeOrder takes when a layer's values repeat a lot:
// the distinct pairs sorted, their runs laid out. False (pairs untouched)
// when the values are too varied for it or the order of equal values could
// matter; the general way then decides.
bool SortRepeatedValues(std::vector<ValuePair>& pairs, bool weighted);

}  // namespace common
