#include "office/cell_text.h"

namespace office {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::optional<NumericCellText> numericCellText(std::string_view text) {
  const size_t n = text.size();
  size_t i = 0;
  const bool negative = n > 0 && text[0] == '-';
  if (negative) ++i;
  const size_t intStart = i;
  while (i < n && isDigit(text[i])) ++i;
  const size_t intEnd = i;
  const bool hasPoint = i < n && text[i] == '.';
  if (hasPoint) ++i;
  const size_t fracStart = i;
  while (i < n && isDigit(text[i])) ++i;
  const size_t fracEnd = i;
  if (i != n || (intEnd == intStart && fracEnd == fracStart)) return std::nullopt;

  // Significant digits: from the first non-zero digit to the last digit.
  size_t intNonZero = intStart;
  while (intNonZero < intEnd && text[intNonZero] == '0') ++intNonZero;
  size_t significant = 0;
  if (intNonZero < intEnd) {
    significant = (intEnd - intNonZero) + (fracEnd - fracStart);
  } else {
    size_t fracNonZero = fracStart;
    while (fracNonZero < fracEnd && text[fracNonZero] == '0') ++fracNonZero;
    significant = fracEnd - fracNonZero;
  }
  if (significant == 0) {
    if (negative) return std::nullopt;  // "-0" shows as "0"
  } else if (significant > 15) {
    return std::nullopt;
  }

  NumericCellText out;
  // The integer part of the format: "#" when the text has no digit before
  // the point, as many zeros as digits when it keeps leading zeros, else "0".
  const size_t intLength = intEnd - intStart, fracLength = fracEnd - fracStart;
  std::string& format = out.formatCode;
  if (intLength == 0)
    format = "#";
  else if (intLength > 1 && text[intStart] == '0')
    format.assign(intLength, '0');
  else
    format = "0";
  if (hasPoint) {
    format += '.';
    format.append(fracLength, '0');
  }

  // The stored value: without leading zeros of the integer part.
  std::string& value = out.value;
  if (negative) value += '-';
  if (intNonZero == intEnd)
    value += '0';
  else
    value.append(text.substr(intNonZero, intEnd - intNonZero));
  if (fracLength > 0) {
    value += '.';
    value.append(text.substr(fracStart, fracLength));
  }
  return out;
}

}  // namespace office
