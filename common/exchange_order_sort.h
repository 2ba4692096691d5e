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

}  // namespace common
