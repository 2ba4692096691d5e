// The exchange sort's order reached the fast way: on layers of every kind it
// gives the exchange sort's own result.

#include "common/exchange_order_sort.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using common::ValuePair;

struct SortCase {
  std::string name;
  std::vector<ValuePair> pairs;
};

// `count` pairs cycling through `distinct` values (scrambled), each value
// with a weight of its own.
std::vector<ValuePair> cycling(int count, int distinct, double step = 0.25) {
  std::vector<ValuePair> pairs;
  for (int i = 0; i < count; ++i) {
    const int k = (i * 7919) % distinct;
    pairs.push_back({1000.0 + k * step, 1.0 + k % 3});
  }
  return pairs;
}

std::vector<SortCase> cases() {
  std::vector<SortCase> c = {
      {"empty", {}},
      {"one pair", {{5, 1}}},
      {"too few for runs", {{3, 1}, {1, 1}, {3, 1}, {2, 1}, {1, 1}, {2, 1}, {3, 1}}},
      {"a layer of a thousand holes, 71 values", cycling(1000, 71)},
      {"two values", cycling(40, 2)},
      {"one value", cycling(30, 1)},
      {"distinct values at the limit of a quarter", cycling(64, 16)},
      {"one value past it", cycling(64, 17)},
      {"values at the most runs", cycling(2000, 256)},
      {"one past the most runs", cycling(2000, 257)},
      {"every value distinct", cycling(500, 500)},
      {"negative and positive", cycling(400, 50, -7.5)},
  };
  // Equal values of different weights: their order is the exchange sort's.
  std::vector<ValuePair> weights = cycling(200, 10);
  weights[17].weight = 9;
  c.push_back({"an equal value of another weight", weights});
  // Zeros of both signs compare equal but are not alike.
  std::vector<ValuePair> zeros = cycling(100, 5);
  for (int i = 0; i < 100; i += 9) zeros[i] = {i % 2 ? 0.0 : -0.0, 1};
  c.push_back({"zeros of both signs", zeros});
  std::vector<ValuePair> nan = cycling(100, 5);
  nan[50].value = std::numeric_limits<double>::quiet_NaN();
  c.push_back({"a NaN", nan});
  std::vector<ValuePair> infinities = cycling(100, 5);
  infinities[3].value = std::numeric_limits<double>::infinity();
  infinities[60].value = -std::numeric_limits<double>::infinity();
  c.push_back({"infinities", infinities});
  // Values a last bit apart are different values.
  std::vector<ValuePair> close;
  for (int i = 0; i < 100; ++i) close.push_back({std::nextafter(1.0, 2.0 * (i % 3)), 1});
  c.push_back({"values a last bit apart", close});
  return c;
}

uint64_t bits(double x) { return std::bit_cast<uint64_t>(x); }

// The same values bit for bit; the same weights where they count.
void expectSameOrder(const std::vector<ValuePair>& got, const std::vector<ValuePair>& expected,
                     bool weighted) {
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(bits(got[i].value), bits(expected[i].value));
    if (weighted) {
      EXPECT_EQ(bits(got[i].weight), bits(expected[i].weight));
    }
  }
}

class ExchangeOrderSort : public ::testing::TestWithParam<bool> {};

TEST_P(ExchangeOrderSort, GivesTheExchangeSortsOrder) {
  const bool weighted = GetParam();
  for (const SortCase& c : cases()) {
    SCOPED_TRACE(c.name);
    std::vector<ValuePair> expected = c.pairs;
    common::ExchangeSort(expected);

    std::vector<ValuePair> sorted = c.pairs;
    common::SortInExchangeOrder(sorted, weighted);
    expectSameOrder(sorted, expected, weighted);
  }
}

INSTANTIATE_TEST_SUITE_P(Weights, ExchangeOrderSort, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Weighted" : "Unweighted"; });

}  // namespace
