// The depth weight and the grade of the liquefaction index, as the CPT
// judgement (maximum depth 15 m) and the SPT calculation and reports (15 or
// 20 m) take them.

#include "common/liquefaction_index.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct WeightCase {
  double depth;
  int maxDepth;
  double weight;
};

TEST(WeightWi, TenDownToFiveMetresThenFallingToNothingAtTheMaximumDepth) {
  // 20 m: 10 - (depth - 5) x 0.666666686534881591796875 (two thirds in
  // single precision), worked out in double precision apart from the code.
  const WeightCase cases[] = {
      {0, 15, 10},      {4.999, 15, 10},  {5, 15, 10},        {5.01, 15, 9.99},  {5.5, 15, 9.5},
      {6, 15, 9},       {7.5, 15, 7.5},   {10, 15, 5},        {12, 15, 3},       {14.5, 15, 0.5},
      {15, 15, 0},      {15.001, 15, 0},  {16, 15, 0},        {30, 15, 0},
      {5, 20, 10},      {6, 20, 9.333333313465118},           {8, 20, 7.999999940395355},
      {10, 20, 6.666666567325592},        {12.5, 20, 4.999999850988388},
      {19.99, 20, 0.006666368842125792},  {20, 20, 0},        {25, 20, 0},
      // Another maximum depth: 10 down to 5 m, nothing below.
      {4, 18, 10},      {4.9, 18, 10},    {10, 18, 0},        {10, 0, 0},
  };
  for (const WeightCase& c : cases)
    EXPECT_EQ(common::WeightWi(c.depth, c.maxDepth), c.weight) << c.depth << " at " << c.maxDepth;
  EXPECT_TRUE(std::isnan(common::WeightWi(std::numeric_limits<double>::quiet_NaN(), 15)));
}

struct GradeCase {
  double index;
  int maxDepth;
  const char* grade;
};

TEST(LiquefactionGrade, BoundsOfTheMaximumDepth) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const GradeCase cases[] = {
      {-1, 15, ""},          {0, 15, ""},           {0.000001, 15, "轻微"}, {0.01, 15, "轻微"},
      {5, 15, "轻微"},       {5.000001, 15, "中等"}, {5.01, 15, "中等"},     {15, 15, "中等"},
      {15.000001, 15, "严重"}, {15.01, 15, "严重"},  {15.2, 15, "严重"},
      {0, 20, ""},           {6, 20, "轻微"},       {6.01, 20, "中等"},     {18, 20, "中等"},
      {18.01, 20, "严重"},
      // No grade for another maximum depth.
      {10, 18, ""},          {10, 0, ""},
      // Only compared with the bounds: NaN passes every one.
      {inf, 15, "严重"},     {-inf, 15, ""},         {nan, 15, "严重"},     {nan, 18, ""},
  };
  for (const GradeCase& c : cases)
    EXPECT_EQ(common::LiquefactionGrade(c.index, c.maxDepth), c.grade) << c.index << " at " << c.maxDepth;
}

}  // namespace
