/*
 * Turns item 7's region name into a region code and computes the rod-length correction α.
 * RodLengthCorrection starts from the general piecewise formula. Code "11" lowers it from 27 m to
 * 39 m and holds it at 0.52 up to 70 m; "7" replaces it with nanjing, and "12" interpolates the
 * table passed in. Every result is rounded to two decimals.
 */
#include "rod_correction.h"

#include <cmath>

#include "common/errors.h"
#include "common/numbers.h"

namespace blowstat {

namespace {

struct RegionName {
  const char* name;
  const char* code;
};
constexpr RegionName kRegions[] = {
    {"建筑", "1"},  {"铁路", "2"},     {"公路桥涵", "3"}, {"港口", "4"},
    {"上海", "5"},  {"水利", "6"},     {"南京", "7"},     {"北京", "8"},
    {"公路线路", "9"}, {"美国", "10"}, {"广东", "11"},    {"福建", "12"},
};

double exponential(double L) { return 0.563375 + 0.428171 * std::pow(0.82462, L / 3 - 1); }

double general(double L) {
  if (L <= 3) return 1;
  if (L > 21 && L <= 70) return 0.976432 - 0.015811 * L + 0.000134 * (L * L);
  if (L > 70) return 0.8 - 0.004 * L;
  return exponential(L);
}

double nanjing(double L) {
  if (L <= 3) return 1;
  // Unlike general, L = 21 falls here (0.7), and above 25 m the line starts at 0.696 for L = 26.
  if (L >= 21 && L <= 25) return 0.7;
  if (L > 25) return 0.8 - 0.004 * L;
  return exponential(L);
}

double fujian(double L, const RodCorrectionTable& t) {
  if (L <= 3) return 1;
  if (L >= 75) return 0.5;
  // The first row reaching L bounds the interpolation, with the row before it: L = 10 gives 0.86 −
  // 0.05/3 ≈ 0.8433, 0.84. Rows must ascend by length; an empty table or one ending below L
  // throws.
  for (size_t i = 1; i < t.size(); ++i)
    if (t[i].rodLength >= L)
      return t[i - 1].coefficient + (t[i].coefficient - t[i - 1].coefficient) /
                                        (t[i].rodLength - t[i - 1].rodLength) *
                                        (L - t[i - 1].rodLength);
  throw common::ProgramError(common::err::SubscriptOutOfRange, "RodCorrectionTable");
}

}  // namespace

std::string regionCodeOf(std::string_view item7) {
  if (item7.empty()) return "1";
  for (const RegionName& r : kRegions)
    if (item7 == r.name) return r.code;
  return {};
}

const RodCorrectionTable& standardRodCorrectionTable() {
  static const RodCorrectionTable table{
      {3, 1},     {6, 0.92},  {9, 0.86},  {12, 0.81}, {15, 0.77}, {18, 0.73},
      {21, 0.70}, {25, 0.68}, {30, 0.65}, {40, 0.60}, {50, 0.55}, {75, 0.50},
  };
  return table;
}

double RodLengthCorrection(double L, const std::string& region, const RodCorrectionTable& table) {
  // A NaN L also fails this test and is reported as overflow.
  if (!std::isfinite(L * L)) throw common::ProgramError(common::err::Overflow, "L");
  double alpha = general(L);
  if (region == "11") {
    // L = 33: the quadratic gives 0.6006, less 0.02, rounded 0.58.
    if (L > 27 && L <= 39) alpha = alpha - 0.01 * (L - 27) / 3;
    else if (L > 39 && L <= 70) alpha = 0.52;
  } else if (region == "7") {
    alpha = nanjing(L);
  } else if (region == "12") {
    alpha = fujian(L, table);
  }
  return common::NumberValue(common::FormattedNumber(alpha, "##.00"));
}

}  // namespace blowstat
