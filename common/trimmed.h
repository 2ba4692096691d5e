#pragma once
// Blanks around a text dropped.

#include <string_view>

namespace common {

// `text` without the characters of `blanks` at either end: spaces alone
// unless told (" \t" where a tab is a blank too), e.g.
// trimmed("  7 ") == "7", trimmed("\t7 ") == "\t7", trimmed("\t7 ", " \t") == "7".
inline std::string_view trimmed(std::string_view text, std::string_view blanks = " ") {
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace common
