// The hole names the reports print for the keys of their rows.
#include "office/hole_name_lookup.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using common::KeyComparison;
using office::HoleNameLookup;

// The first pair for a key wins, so "重复" is never used. A key with no pair comes back unchanged,
// trailing space included, and the empty key is an ordinary key. IgnoringCase lets "ZK2" find
// "zk2".
TEST(HoleNameLookup, FirstPairWinsAndUnknownKeysStand) {
  const std::vector<common::HoleNameRecord> pairs = {
      {"ZK1", "一号孔"}, {"ZK1", "重复"}, {"zk2", "二号孔"}, {"", "无号"}};
  const HoleNameLookup exact(pairs, KeyComparison::Exact);
  const HoleNameLookup anyCase(pairs, KeyComparison::IgnoringCase);
  struct Case {
    const char* key;
    const char* exact;
    const char* anyCase;
  };
  const Case cases[] = {
      {"ZK1", "一号孔", "一号孔"}, {"zk1", "zk1", "一号孔"}, {"ZK2", "ZK2", "二号孔"},
      {"zk2", "二号孔", "二号孔"}, {"ZK3", "ZK3", "ZK3"},     {"", "无号", "无号"},
      {"ZK1 ", "ZK1 ", "ZK1 "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(exact.label(c.key), c.exact) << c.key;
    EXPECT_EQ(anyCase.label(c.key), c.anyCase) << c.key;
  }
  // A lookup built with no pairs returns every key as its own label.
  EXPECT_EQ(HoleNameLookup().label("ZK1"), "ZK1");
}

}  // namespace
