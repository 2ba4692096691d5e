#pragma once
// Text to number and number to text, as every file and report of the
// package writes them.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
namespace detail {

// The count of leading decimal digits among the eight bytes of `w` (the
// first in memory lowest): a byte is a digit when its high nibble is 3
// both as it stands and with 6 added. A carry out of a non-digit byte only
// reaches the bytes after it, which do not count.
inline int leadingDigitBytes(uint64_t w) {
  constexpr uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ull, kThrees = 0x3030303030303030ull;
  const uint64_t other = ((w & kHigh) ^ kThrees) | (((w + 0x0606060606060606ull) & kHigh) ^ kThrees);
  return other == 0 ? 8 : std::countr_zero(other) / 8;
}

// The number the first `n` (1 to 8) bytes of `w` make, all of them digits.
inline uint64_t digitBytesValue(uint64_t w, int n) {
  // The digits moved to the top, the bytes below becoming leading zeros.
  uint64_t v = (w & 0x0F0F0F0F0F0F0F0Full) << (8 * (8 - n));
  v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFull;
  v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFull;
  return (v * 10000 + (v >> 32)) & 0xFFFFFFFFull;
}

}  // namespace detail

inline const char* ScanShortDecimal(const char* first, const char* last, double* value, int* digits) {
  static constexpr double kPowers[] = {1,    1e1,  1e2,  1e3,  1e4,  1e5,  1e6, 1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  static constexpr uint64_t kWholePowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
  // Most numbers of the files have fewer than eight digits before and after
  // the point: read eight bytes at a time where they lie inside the text.
  if constexpr (std::endian::native == std::endian::little) {
    if (last - first >= 8) {
      uint64_t w;
      std::memcpy(&w, first, 8);
      const int wholeDigits = detail::leadingDigitBytes(w);
      if (wholeDigits < 8) {
        uint64_t whole = wholeDigits ? detail::digitBytesValue(w, wholeDigits) : 0;
        const char* p = first + wholeDigits;
        int decimals = 0;
        bool plain = true;
        if (*p == '.') {
          ++p;
          if (last - p >= 8) {
            std::memcpy(&w, p, 8);
            decimals = detail::leadingDigitBytes(w);
            if (decimals < 8) {
              if (decimals) whole = whole * kWholePowers[decimals] + detail::digitBytesValue(w, decimals);
              p += decimals;
            } else {
              plain = false;
            }
          } else {
            plain = false;
          }
        }
        if (plain) {
          const int count = wholeDigits + decimals;
          *digits = count;
          if (count >= 1) *value = static_cast<double>(whole) / kPowers[decimals];
          return p;
        }
      }
    }
  }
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

// The print form of a number: a blank (or "-" when negative), the magnitude
// rounded to 15 significant digits, plainly between 1E-4 and 1E15 (no
// leading zero below 1, no trailing zeros), otherwise in exponent form
// (" 1E-05", " 1E+15"). Whole numbers: a blank and the digits.
std::string NumberText(double value);
// NumberText(value) appended to `out`.
void AppendNumberText(std::string& out, double value);

// A number by a digit pattern: "####0.0", "####0.00", "##0.00", "#0.00",
// "###0.0", "####0", "###0", "##.00", "\<###0.0", "\>###0.0" (and any
// pattern built of the same parts). The 15-significant-digit decimal form of
// the value is rounded to the pattern's decimals, halves away from zero.
std::string FormattedNumber(double value, std::string_view pattern);

// Rounding to whole numbers, halves to the even neighbour (used where the
// programs round that way).
double RoundHalfEven(double value);

}  // namespace common
