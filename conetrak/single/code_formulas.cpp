/*
 * Each method is a static list of lines, each holding soil codes, a ps range and a formula.
 * firstLine returns the value of the first line that serves the code and holds ps, so the order of
 * the lines settles shared boundaries.
 */
#include "code_formulas.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

namespace conetrak {

namespace {

// With infinite bounds, a default Range holds every finite ps.
constexpr double kNoBound = std::numeric_limits<double>::infinity();

// A ps range; each end included or not.
struct Range {
  double lo = -kNoBound;
  bool loIncluded = true;
  double hi = kNoBound;
  bool hiIncluded = true;

  bool contains(double ps) const {
    return (loIncluded ? ps >= lo : ps > lo) && (hiIncluded ? ps <= hi : ps < hi);
  }
};

constexpr Range between(double lo, double hi) { return {lo, true, hi, true}; }
constexpr Range fromUpTo(double lo, double hi) { return {lo, true, hi, false}; }   // [lo, hi)
constexpr Range aboveUpTo(double lo, double hi) { return {lo, false, hi, true}; }  // (lo, hi]
constexpr Range strictlyBetween(double lo, double hi) { return {lo, false, hi, false}; }
constexpr Range atMost(double hi) { return {-kNoBound, true, hi, true}; }
constexpr Range atLeast(double lo) { return {lo, true, kNoBound, true}; }
constexpr Range anyPs() { return {}; }

// One line of a method's table: the codes it serves, its range, its formula.
struct Line {
  std::vector<int> codes;
  Range range;
  // Captureless lambdas convert to this plain function pointer.
  double (*formula)(double ps);
};

// The first line whose codes hold `code` and whose range holds ps.
double firstLine(const std::vector<Line>& lines, SoilCode code, double ps) {
  // A negative ps or code 0 gives 0 before any line is tried.
  if (ps < 0 || code == 0) return 0;
  for (const Line& line : lines) {
    bool served = false;
    // The code is compared by value with ==, so a fractional code matches no line.
    for (int c : line.codes) served = served || code == c;
    if (served && line.range.contains(ps)) return line.formula(ps);
  }
  return 0;
}

// The four multipliers the package holds in single precision; the product
// and the rest are computed in double.
const double k0145 = static_cast<double>(0.145f);
const double k01 = static_cast<double>(0.1f);
const double k005 = static_cast<double>(0.05f);
const double k0029 = static_cast<double>(0.029f);

}  // namespace

double BearingTJ(SoilCode code, double ps) {
  // Each static table is built once, on the first call.
  static const std::vector<Line> lines{
      // At 3000 both clay lines give 284.9; the upper one is taken.
      {{1, 2, 6}, between(3000, 6000), [](double p) { return 0.104 * p - 27.1; }},
      {{1, 2, 6}, between(300, 3000), [](double p) { return 0.086 * p + 26.9; }},
      {{3}, anyPs(), [](double p) { return 0.036 * p + 44.6; }},
      {{4}, between(5000, 16000), [](double p) { return 0.02 * p + 50; }},
      {{5}, fromUpTo(1000, 6000), [](double p) { return 0.044 * p + 4; }},
      {{5}, between(6000, 12000), [](double p) { return 0.03 * p + 80; }},
  };
  // For example, code 5 at ps 6000 skips the [1000, 6000) line, which excludes 6000, and takes the
  // next one: 0.03 × 6000 + 80 = 260.
  return firstLine(lines, code, ps);
}

double BearingRailway(SoilCode code, double ps) {
  static const std::vector<Line> lines{
      {{1}, between(3000, 6000), [](double p) { return 0.1 * p; }},
      {{2}, between(800, 5000), [](double p) { return 5.8 * std::sqrt(p) - 46; }},
      {{3, 4, 5}, between(500, 2000), [](double p) { return 0.9993 * std::pow(p, 0.629); }},
      {{3, 4, 5},
       aboveUpTo(2000, 24000),
       [](double p) { return 16.2 * std::pow(p / 100, 0.63) + 14.4; }},
      {{6}, between(100, 800), [](double p) { return 0.112 * p + 5; }},
      {{7}, between(500, 6000), [](double p) { return 1.4817 * std::pow(p, 0.602); }},
      {{8}, between(500, 5000), [](double p) { return 0.05 * p + 65; }},
      {{9}, between(1000, 5500), [](double p) { return 0.05 * p + 35; }},
      {{10}, between(1000, 6500), [](double p) { return 0.04 * p + 40; }},
      {{11}, between(3000, 10000), [](double p) { return 0.05 * p + 65; }},
  };
  return firstLine(lines, code, ps);
}

double BearingOther(SoilCode code, double ps) {
  static const std::vector<Line> lines{
      {{2, 6}, atMost(1800), [](double p) { return 0.074 * p + 29.1; }},
      {{8, 9, 10}, between(300, 3300), [](double p) { return 0.04165 * p + 44.8; }},
      {{18}, atMost(750), [](double p) { return 0.1333 * p; }},
      {{18}, strictlyBetween(750, 1227), [](double p) { return k0145 * p - 10; }},
      {{18}, fromUpTo(1227, 3000), [](double p) { return 0.07445 * p + 76; }},
      {{18}, atLeast(3000), [](double p) { return k01 * p; }},
      {{19}, anyPs(), [](double p) { return 0.0166 * p + 83.33; }},
      {{20}, atMost(3000), [](double p) { return k005 * p; }},
      {{20}, strictlyBetween(3000, 7000), [](double p) { return 0.0375 * p + 50; }},
      {{20}, atLeast(7000), [](double p) { return k0029 * p + 100; }},
  };
  // For code 18, ps 750 still falls on the first line: 0.1333 × 750 = 99.975. A ps of 1227 falls
  // on the third: 0.07445 × 1227 + 76 ≈ 167.35.
  return firstLine(lines, code, ps);
}

double ModulusTJ(SoilCode code, double ps) {
  static const std::vector<Line> lines{
      {{1, 2, 6}, between(300, 6000), [](double p) { return 0.00372 * p + 1.26; }},
  };
  return firstLine(lines, code, ps);
}

double ModulusRailway(SoilCode code, double ps) {
  static const std::vector<Line> lines{
      {{1, 2, 6}, between(100, 1300), [](double p) { return 0.85 * std::pow(p / 100, 0.687); }},
      {{1, 2, 6}, aboveUpTo(1300, 8000), [](double p) { return 0.00214 * p + 2.174; }},
      {{3}, between(1000, 10000), [](double p) { return 0.00134 * p + 3.4; }},
      {{7}, between(1500, 6000), [](double p) { return 0.00116 * p + 3.45; }},
      {{8, 9, 10}, between(1000, 6500), [](double p) { return 0.00366 * p - 2; }},
  };
  // For codes 1, 2 and 6, ps 1300 is in both of the first two ranges. The first one wins: 0.85 ×
  // 13^0.687 ≈ 4.95.
  return firstLine(lines, code, ps);
}

}  // namespace conetrak
