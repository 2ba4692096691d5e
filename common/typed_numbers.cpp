/*
 * Refuses typed number text unless it is empty, blanks only, or begins with a number.
 */
#include "typed_numbers.h"

#include "numbers.h"

namespace common {

std::optional<std::string> typedNumberRefusal(std::string_view field, std::string_view text) {
  if (text.find_first_not_of(" \t") == std::string_view::npos || BeginsWithNumber(text)) return std::nullopt;
  return std::string(field) + "必须是数值，请改正！";
}

}  // namespace common
