#include "office/cell_text.h"

namespace office {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::optional<NumericCellText> numericCellText(std::string_view text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  size_t intStart = i;
  while (i < text.size() && isDigit(text[i])) ++i;
  std::string_view intDigits = text.substr(intStart, i - intStart);
  bool hasPoint = false;
  std::string_view fracDigits;
  if (i < text.size() && text[i] == '.') {
    hasPoint = true;
    size_t fracStart = ++i;
    while (i < text.size() && isDigit(text[i])) ++i;
    fracDigits = text.substr(fracStart, i - fracStart);
  }
  if (i != text.size() || (intDigits.empty() && fracDigits.empty())) return std::nullopt;

  // Significant digits: from the first non-zero digit to the last digit.
  size_t significant = 0;
  bool seenNonZero = false;
  for (std::string_view part : {intDigits, fracDigits})
    for (char c : part) {
      if (c != '0') seenNonZero = true;
      if (seenNonZero) ++significant;
    }
  if (!seenNonZero) {
    if (negative) return std::nullopt;  // "-0" shows as "0"
  } else if (significant > 15) {
    return std::nullopt;
  }

  NumericCellText out;
  // The integer part of the format: "#" when the text has no digit before
  // the point, as many zeros as digits when it keeps leading zeros, else "0".
  std::string& format = out.formatCode;
  if (intDigits.empty())
    format = "#";
  else if (intDigits.size() > 1 && intDigits[0] == '0')
    format.assign(intDigits.size(), '0');
  else
    format = "0";
  if (hasPoint) {
    format += '.';
    format.append(fracDigits.size(), '0');
  }

  // The stored value: without leading zeros of the integer part.
  std::string& value = out.value;
  if (negative) value += '-';
  size_t intNonZero = intDigits.find_first_not_of('0');
  if (intNonZero == std::string_view::npos)
    value += '0';
  else
    value += intDigits.substr(intNonZero);
  if (!fracDigits.empty()) {
    value += '.';
    value += fracDigits;
  }
  return out;
}

}  // namespace office
