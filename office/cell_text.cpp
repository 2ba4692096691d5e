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
  std::string digits = std::string(intDigits) + std::string(fracDigits);
  size_t firstNonZero = digits.find_first_not_of('0');
  if (firstNonZero == std::string::npos) {
    if (negative) return std::nullopt;  // "-0" shows as "0"
  } else if (digits.size() - firstNonZero > 15) {
    return std::nullopt;
  }

  // The integer part of the format: "#" when the text has no digit before
  // the point, as many zeros as digits when it keeps leading zeros, else "0".
  std::string format;
  if (intDigits.empty())
    format = "#";
  else if (intDigits.size() > 1 && intDigits[0] == '0')
    format = std::string(intDigits.size(), '0');
  else
    format = "0";
  if (hasPoint) format += "." + std::string(fracDigits.size(), '0');

  // The stored value: without leading zeros of the integer part.
  std::string value = negative ? "-" : "";
  size_t intNonZero = intDigits.find_first_not_of('0');
  value += intNonZero == std::string_view::npos ? std::string("0")
                                                : std::string(intDigits.substr(intNonZero));
  if (!fracDigits.empty()) value += "." + std::string(fracDigits);
  return NumericCellText{value, format};
}

}  // namespace office
