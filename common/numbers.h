#pragma once
// Text to number and number to text, as every file and report of the
// package writes them.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace common {

// The number a text stands for: blanks, tabs and line feeds are ignored
// anywhere; an optional sign, digits with at most one point and an optional
// exponent (E or D) are read up to the first character that does not fit;
// "&H"/"&O" prefixes read hexadecimal/octal whole numbers; no number gives 0.
// Never fails. An exponent beyond the double range gives +-infinity's
// nearest finite value (DBL_MAX) rather than failing.
double NumberValue(std::string_view text);

// True when the text (blanks around it aside) is an infinity or a
// not-a-number as runtimes write them: "1.#INF", "1.#IND", "1.#QNAN",
// "1.#SNAN" (each also with digits after it, "1.#INF00"); "INF",
// "INFINITY", "NAN", each alone or followed by a parenthesised run, maybe
// empty, of letters, digits and underscores ("nan(ind)", "nan(snan)"); with
// a sign or without, in any letter case.
bool IsNonFiniteText(std::string_view text);

// The number of an item read from a file where a number stands:
// NumberValue of it, but an infinity's or a not-a-number's text
// (IsNonFiniteText) throws ProgramError 6. Such a text is an overflow a
// program wrote; read on, it would give a plausible wrong value (1 for
// "1.#INF", 0 for "-nan(ind)"). An item read as text (a hole key, a layer
// code) keeps its reading whatever its letters, and so does the number of
// a typed or computed text (NumberValue).
double FileNumberValue(std::string_view item);
// The refusal FileNumberValue makes, for such an item kept as text and
// taken as a number later.
void refuseNonFiniteItem(std::string_view item);

// True when a typed text gives a number rather than NumberValue's 0 of a
// text without one: blanks aside, it begins with a number (digits, with an
// optional sign and point, or a "&H"/"&O" prefix with digits), and that
// number lies within the double range (NumberValue gives no DBL_MAX in its
// place). What follows the number is not looked at: "4.6MPa" and "10击" are
// numbers; "", "abc", "-", "." and "1E999" are not.
bool BeginsWithNumber(std::string_view text);

// True when the whole text (blanks around it aside) reads as a number, as
// NumberValue reads it ("001", " 1.5 ", "-.5", "1E3"; not "12.5m", not "").
bool IsNumericText(std::string_view text);

// The number of a plain decimal text (an optional sign, digits, at most one
// point, nothing else), as NumberValue reads it; false for any other text.
bool PlainNumberValue(std::string_view text, double* value);

// Reads digits with at most one point (no sign) from `first` up to the first
// other character or a second point, and returns where it stopped.
// `*digits` is the count of digits met (16 for any more); with 1 to 15 of
// them `*value` is the number they make, as PlainNumberValue reads the same
// text. A reader that cuts items itself reads its numbers with it in one
// pass (inline: it runs for nearly every item of the files).
//
// Of at most 15 digits the value is exact: the digits make a whole number
// below 2^53 and the decimals a power of ten below 10^22, both exact as
// doubles, so their quotient is the correctly rounded value, the one the
// general parser finds.
inline const char* ScanShortDecimal(const char* first, const char* last, double* value, int* digits) {
  static constexpr double kPowers[] = {1,    1e1,  1e2,  1e3,  1e4,  1e5,  1e6, 1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const auto digitAt = [](const char* p) { return static_cast<unsigned char>(*p - '0'); };
  // Past 19 digits the whole number wraps, but it is then not used.
  uint64_t whole = 0;
  const char* p = first;
  for (; p < last && digitAt(p) < 10; ++p) whole = whole * 10 + digitAt(p);
  size_t count = static_cast<size_t>(p - first);
  size_t decimals = 0;
  if (p < last && *p == '.') {
    const char* const fraction = ++p;
    for (; p < last && digitAt(p) < 10; ++p) whole = whole * 10 + digitAt(p);
    decimals = static_cast<size_t>(p - fraction);
    count += decimals;
  }
  *digits = count > 16 ? 16 : static_cast<int>(count);
  if (count >= 1 && count <= 15) *value = static_cast<double>(whole) / kPowers[decimals];
  return p;
}

// Throws ProgramError 6 (arithmetic overflow).
[[noreturn]] void ThrowOverflow();

// `value` itself when it is a finite number; an infinity or a NaN throws
// ProgramError 6. A computation that left the double range must not reach
// a file, a report or a judgement: written, it would be "1.#INF" or
// "-1.#IND", which reads back as 1.
inline double finiteOrOverflow(double value) {
  if (!std::isfinite(value)) [[unlikely]]
    ThrowOverflow();
  return value;
}

// The print form of a number: a blank (or "-" when negative), the magnitude
// rounded to 15 significant digits, plainly between 1E-4 and 1E15 (no
// leading zero below 1, no trailing zeros), otherwise in exponent form
// (" 1E-05", " 1E+15"). Whole numbers: a blank and the digits. A value
// that is not finite throws ProgramError 6 (finiteOrOverflow).
std::string NumberText(double value);
// NumberText(value) appended to `out` (nothing appended when it throws).
void AppendNumberText(std::string& out, double value);

// A number by a digit pattern: "####0.0", "####0.00", "##0.00", "#0.00",
// "###0.0", "####0", "###0", "##.00", "\<###0.0", "\>###0.0" (and any
// pattern built of the same parts). The 15-significant-digit decimal form of
// the value is rounded to the pattern's decimals, halves away from zero. A
// value that is not finite throws ProgramError 6 (finiteOrOverflow).
std::string FormattedNumber(double value, std::string_view pattern);

// Rounding to whole numbers, halves to the even neighbour (used where the
// programs round that way).
double RoundHalfEven(double value);

}  // namespace common
