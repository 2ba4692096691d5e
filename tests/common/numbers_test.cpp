// Conversions: NumberValue, IsNumericText, BeginsWithNumber, NumberText,
// FormattedNumber (with their worked tables), RoundHalfEven.

#include "common/numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "common/errors.h"
#include "tests/support/error_number.h"

namespace {

using common::AppendNumberText;
using common::BeginsWithNumber;
using common::FormattedNumber;
using common::IsNumericText;
using common::NumberText;
using common::NumberValue;
using common::RoundHalfEven;

TEST(NumberValue, Table) {
  struct Case {
    std::string text;
    double expected;
  };
  const std::vector<Case> cases = {
      // The cases every reader and writer relies on.
      {"", 0},
      {"END", 0},
      {"粉土", 0},
      {" 1 2.5 ", 12.5},
      {"3.2m", 3.2},
      {"-.5", -0.5},
      {"1E3", 1000},
      // Blanks, tabs and line feeds are ignored anywhere.
      {"1 2", 12},
      {"\t-\n4", -4},
      {"- 5", -5},
      {"1\r2", 1},  // a CR is not ignored: it stops the number
      // Reading stops at the first character that does not fit.
      {"12.5m", 12.5},
      {"1,2", 1},
      {"1.2.3", 1.2},
      {"--3", 0},
      {"+3", 3},
      {".", 0},
      {"-", 0},
      {"007", 7},
      {"0.000", 0},
      {".5e1", 5},
      // Exponents: E or D, either case; a letter without digits adds nothing.
      {"1e-2", 0.01},
      {"1D2", 100},
      {"2.5d+1", 25},
      {"1E", 1},
      {"1E+", 1},
      {"1Ex", 1},
      // Radix prefixes.
      {"&H1F", 31},
      {"&hff", 255},
      {"&O17", 15},
      {"&o8", 0},
      {"&H", 0},
      {"&X1", 0},
      {"& H 1 0", 16},
      // Beyond the double range: the largest finite value, or zero.
      {"1E400", DBL_MAX},
      {"-1E400", -DBL_MAX},
      {"1E-400", 0},
      {"1E999999999999999999999", DBL_MAX},
      {"0.0000000000000000000000000000001E40", 1e9},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumberValue(c.text), c.expected) << "text \"" << c.text << "\"";
  }
}

TEST(IsNumericText, Table) {
  struct Case {
    std::string text;
    bool numeric;
  };
  const std::vector<Case> cases = {
      {"001", true},   {" 1.5 ", true}, {"-.5", true},   {"1E3", true},  {"1.", true},
      {"+5", true},    {"1D-2", true},  {"&H1F", true},  {"\t7\t", true},
      {"12.5m", false}, {"", false},    {"   ", false},  {".", false},   {"-", false},
      {"1E", false},   {"1E+", false},  {"1 2", false},  {"1,2", false}, {"END", false},
      {"&H", false},   {"&H1G", false}, {"粉土", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsNumericText(c.text), c.numeric) << "text \"" << c.text << "\"";
  }
}

// A typed text is a number when NumberValue finds one at its start within
// the double range; a unit behind it does not matter.
TEST(BeginsWithNumber, Table) {
  struct Case {
    std::string text;
    bool number;
  };
  const std::vector<Case> cases = {
      // Numbers, also with a unit or other text behind them.
      {"4.6", true}, {"4.6MPa", true}, {"10击", true}, {" 2.5 m", true}, {"-.5", true}, {"+5", true},
      {"1.", true}, {".5", true}, {"0", true}, {"1E", true}, {"1E3x", true}, {"1D-2", true},
      {"&H1F", true}, {"1,5", true}, {"1 2", true}, {"1E-400", true},
      // The largest double is still within the range.
      {"1.7976931348623157E308", true},
      // Texts NumberValue reads as 0 without a number.
      {"", false}, {"   ", false}, {"abc", false}, {"a1", false}, {"-", false}, {".", false},
      {"+.", false}, {"-e5", false}, {"&H", false}, {"&Hx", false}, {"粉土", false}, {"１０", false},
      // Numbers beyond the double range.
      {"1E999", false}, {"-1E309", false}, {"1.8E308", false}, {"1" + std::string(400, '0'), false},
      {"&H" + std::string(300, 'F'), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BeginsWithNumber(c.text), c.number) << "text \"" << c.text << "\"";
  }
}

TEST(NumberText, Table) {
  struct Case {
    double value;
    std::string expected;
  };
  const std::vector<Case> cases = {
      // The cases every reader and writer relies on.
      {0.0, " 0"},
      {0.5, " .5"},
      {-0.25, "-.25"},
      {15, " 15"},
      {1.0 / 3.0, " .333333333333333"},
      {3, " 3"},
      {0.0001, " .0001"},
      {0.00001, " 1E-05"},
      {1e15, " 1E+15"},
      // Print forms of awkward values.
      {-0.0, " 0"},
      {2000.0 / 9.0, " 222.222222222222"},
      {856.0, " 856"},
      {12345678901234567.0, " 1.23456789012346E+16"},
      {1.3170890159654384e-08, " 1.31708901596544E-08"},
      // The form is chosen after rounding to 15 digits.
      {99999999999999.99, " 100000000000000"},
      {999999999999999.9, " 1E+15"},
      {0.000099999999999999999, " .0001"},
      {1e14, " 100000000000000"},
      {-1e-5, "-1E-05"},
      {1e100, " 1E+100"},
      {1.5e-100, " 1.5E-100"},
      {123.456, " 123.456"},
      {0.1 + 0.2, " .3"},
      {0.00015, " .00015"},
      {-7, "-7"},
      {1004, " 1004"},
      {DBL_MAX, " 1.79769313486232E+308"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumberText(c.value), c.expected) << "value " << c.value;
  }
}

TEST(FormattedNumber, Table) {
  struct Case {
    double value;
    std::string pattern;
    std::string expected;
  };
  const std::vector<Case> cases = {
      // The cases every reader and writer relies on.
      {12.34, "####0.0", "12.3"},
      {12345.678, "##0.00", "12345.68"},
      {0, "##.00", ".00"},
      {85, "\\<###0.0", "<85.0"},
      {0.04, "####0.0", "0.0"},
      // Decimal rounding of the 15-digit form, halves away from zero.
      {0.125, "#0.00", "0.13"},
      {1.005, "#0.00", "1.01"},
      {2.225 - 1.1, "##0.00", "1.13"},
      {(1000 + 100.01 * 10) / 2, "####0.0", "1000.1"},
      {12.345, "##0.00", "12.35"},
      {0.5, "##.00", ".50"},
      {0.5, "#0.00", "0.50"},
      {85, "\\>###0.0", ">85.0"},
      {2.5, "####0", "3"},
      // More.
      {3.5, "###0", "4"},
      {0, "####0", "0"},
      {0, "#0.00", "0.00"},
      {0.05, "##.00", ".05"},
      {0.995, "##.00", "1.00"},
      {9.96, "###0.0", "10.0"},
      {12.34, "####0.00", "12.34"},
      {1234567.891, "###0", "1234568"},
      {1e20, "####0", "100000000000000000000"},
      {123456789012345678.0, "####0.0", "123456789012346000.0"},
      {0.004, "#0.00", "0.00"},
      {0.005, "#0.00", "0.01"},
      {0.0005, "#0.00", "0.00"},
      {1e-300, "####0.0", "0.0"},
      // Negatives: a minus sign in front, none for a value that rounds to zero.
      {-12.34, "####0.0", "-12.3"},
      {-1.005, "#0.00", "-1.01"},
      {-0.005, "#0.00", "-0.01"},
      {-0.04, "####0.0", "-0.0"},
      {-0.0, "##.00", ".00"},
      {-0.5, "##.00", "-.50"},
      {-85, "\\<###0.0", "-<85.0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormattedNumber(c.value, c.pattern), c.expected) << "value " << c.value << " pattern " << c.pattern;
  }
}

// A value beyond the double range never becomes text: "1.#INF" and
// "-1.#IND" would read back as 1. Every form fails with an overflow, and
// appending adds nothing; the text of an infinity still reads as before.
TEST(NumberText, ValuesThatAreNotFiniteAreAnOverflow) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double value : {inf, -inf, nan, -nan, DBL_MAX * 2, 0.0 * inf}) {
    EXPECT_EQ(testsupport::errorOf([&] { NumberText(value); }), common::err::Overflow) << value;
    for (const char* pattern : {"##0.00", "####0.0", "####0", "\\<###0.0", ""})
      EXPECT_EQ(testsupport::errorOf([&] { FormattedNumber(value, pattern); }), common::err::Overflow)
          << value << " " << pattern;
    std::string out = "K1,";
    EXPECT_EQ(testsupport::errorOf([&] { AppendNumberText(out, value); }), common::err::Overflow) << value;
    EXPECT_EQ(out, "K1,");
    EXPECT_EQ(testsupport::errorOf([&] { common::finiteOrOverflow(value); }), common::err::Overflow) << value;
  }
  EXPECT_EQ(common::finiteOrOverflow(-DBL_MAX), -DBL_MAX);
  EXPECT_EQ(NumberValue("1.#INF"), 1);
  EXPECT_EQ(NumberValue("-1.#IND"), -1);
}

// The texts runtimes write for an infinity or a not-a-number, with the
// texts that only look like one. Taken as a file's number, the first are
// an overflow; the others read as NumberValue reads them.
TEST(IsNonFiniteText, Table) {
  const std::vector<std::pair<const char*, bool>> cases = {
      {"1.#INF", true},     {"-1.#IND", true},     {"1.#QNAN", true},    {"1.#SNAN", true},
      {"1.#INF00", true},   {"-1.#IND00", true},   {" 1.#inf ", true},   {"INF", true},
      {"inf", true},        {"-Infinity", true},   {"NAN", true},        {"+nan", true},
      {"nan(ind)", true},   {"-nan(ind)", true},   {"nan(snan)", true},  {"-NAN(IND)", true},
      {"nan()", true},      {"+nan(0x7ff8)", true},  {"nan(12_ab)", true}, {"inf(x)", true},
      {"INFINITY(1)", true}, {"\tnan(ind) ", true},
      {"1.#", false},       {"1.#INFX", false},    {"INFO", false},      {"NANA", false},
      {"nan(ind", false},   {"nan ind)", false},   {"nan (ind)", false}, {"nan(i-d)", false},
      {"nan(a)(b)", false}, {"(ind)", false},      {"nann(ind)", false}, {"--nan", false},
      {"1.5", false},       {"1E308", false},      {"ZK1", false},       {"", false},
      {"\"INF\"", false},
  };
  for (const auto& [text, nonFinite] : cases) {
    EXPECT_EQ(common::IsNonFiniteText(text), nonFinite) << text;
    EXPECT_EQ(testsupport::errorOf([&] { common::refuseNonFiniteItem(text); }), nonFinite ? 6 : 0) << text;
    double value = -1;
    EXPECT_EQ(testsupport::errorOf([&] { value = common::FileNumberValue(text); }), nonFinite ? 6 : 0) << text;
    if (!nonFinite) EXPECT_EQ(value, NumberValue(text)) << text;
  }
}

TEST(RoundHalfEven, Table) {
  const std::vector<std::pair<double, double>> cases = {
      {2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0}, {1.5, 2}, {2.4, 2}, {2.6, 3}, {-2.6, -3}, {7, 7}, {1e300, 1e300},
  };
  for (const auto& [value, expected] : cases) {
    EXPECT_EQ(RoundHalfEven(value), expected) << "value " << value;
  }
}

}  // namespace

// Plain decimals are read on a short path; with a blank in front the same
// text takes the general one. Both give the same double, bit for bit.
TEST(NumberValue, PlainDecimalsReadAsTheGeneralPathReadsThem) {
  for (const char* text : {"0", "-0", "12", "3.00", "-3.50", ".5", "-.25", "5.", "0.1", "2.675", "1.005",
                           "21.999999999999996", "0000.000100", "123456789012345678901234567890.5",
                           "9007199254740993", "0.30000000000000004", "-14.85"}) {
    const double fast = common::NumberValue(text);
    const double general = common::NumberValue(std::string(" ") + text);
    EXPECT_EQ(std::signbit(fast), std::signbit(general)) << text;
    EXPECT_EQ(fast, general) << text;
  }
}
