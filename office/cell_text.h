#pragma once
// How a text written into a cell is stored. A plain decimal number (an
// optional minus, digits, an optional point and digits) becomes a number
// with a number format that shows exactly the same text; every other text
// is stored as a string. Nothing becomes a date or a formula.

#include <optional>
#include <string>
#include <string_view>

namespace office {

struct NumericCellText {
  std::string value;         // the number as stored in the file ("12.5", "-0.85")
  std::string formatCode;    // the number format that shows the text ("0.00", "#.00")
};

// The numeric form of a text, or nullopt when the text is to be stored as a
// string: it is not a plain decimal number, it has more than 15 significant
// digits (a number would not keep them all), or no number shows it exactly
// (a negative zero such as "-0.0").
std::optional<NumericCellText> numericCellText(std::string_view text);

}  // namespace office
