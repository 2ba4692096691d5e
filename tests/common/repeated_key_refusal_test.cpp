// The refusal of a hole list that lists a hole twice: which keys are equal
// under each comparison, and which key the message names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/project_files.h"

namespace {

using common::KeyComparison;

TEST(RepeatedKeyRefusal, NamesTheFirstRepeatedKeyAsThatRecordWritesIt) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    KeyComparison comparison;
    const char* repeated;  // the key the message names; nullptr: no refusal
  };
  const Case cases[] = {
      {"every key differs", {"ZK1", "ZK2", "T5"}, KeyComparison::IgnoringCase, nullptr},
      {"no key at all", {}, KeyComparison::Exact, nullptr},
      {"the same key twice", {"ZK1", "ZK2", "ZK1"}, KeyComparison::Exact, "ZK1"},
      {"the same key twice, case-blind", {"ZK1", "ZK2", "ZK1"}, KeyComparison::IgnoringCase, "ZK1"},
      {"keys differing in case are one hole case-blind", {"ZK1", "zk1"}, KeyComparison::IgnoringCase, "zk1"},
      {"keys differing in case are two holes exactly", {"ZK1", "zk1", "Zk1"}, KeyComparison::Exact, nullptr},
      {"the first key met again is named", {"A", "B", "B", "A"}, KeyComparison::Exact, "B"},
      {"Chinese letters have no case", {"一号a", "一号A"}, KeyComparison::IgnoringCase, "一号A"},
      {"a blank tells keys apart", {"ZK1", "ZK1 "}, KeyComparison::IgnoringCase, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(common::repeatedKeyRefusal("data/DK.XM1", c.keys, c.comparison),
              c.repeated ? "孔号文件data/DK.XM1中孔号" + std::string(c.repeated) + "重复，请改正！" : "");
  }
}

}  // namespace
