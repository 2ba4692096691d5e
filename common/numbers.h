#pragma once
// Text to number and number to text, as every file and report of the
// package writes them.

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
// pass.
const char* ScanShortDecimal(const char* first, const char* last, double* value, int* digits);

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
