// The one blank trimmer and the one bare file name.

#include "common/trimmed.h"

#include <gtest/gtest.h>

#include "common/paths.h"

namespace {

TEST(Trimmed, DropsOnlyTheBlanksAskedFor) {
  struct Case {
    const char* text;
    const char* blanks;
    const char* result;
  };
  const Case cases[] = {
      {"  7 ", " ", "7"},
      {"\t7 ", " ", "\t7"},  // spaces alone by default
      {"\t7 ", " \t", "7"},
      {" 不液化  ", " ", "不液化"},
      {"a b", " ", "a b"},  // blanks inside stay
      {"   ", " ", ""},
      {"", " \t", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(common::trimmed(c.text, c.blanks), c.result) << c.text;
  EXPECT_EQ(common::trimmed("\t7 "), "\t7");
}

TEST(BareName, TheNameAfterTheLastSlash) {
  EXPECT_EQ(common::bareName("data/DK.XM1"), "DK.XM1");
  EXPECT_EQ(common::bareName("/a/b/DQ"), "DQ");
  EXPECT_EQ(common::bareName("DK.XM1"), "DK.XM1");
  EXPECT_EQ(common::bareName("data/"), "");
}

}  // namespace
