/*
 * Splits a header or footer string into its left, centre and right sections, replaces one
 * section's text and joins them again in L, C, R order, so the section codes come out in that
 * order whatever order they came in.
 */
#include "office/header_footer.h"

namespace office {

std::string replaceHeaderSection(std::string_view text, HeaderSection section,
                                 std::string_view sectionText) {
  constexpr std::string_view kCodes = "LCR";
  std::string sections[3];
  size_t current = static_cast<size_t>(HeaderSection::Center);
  for (size_t i = 0; i < text.size(); ++i) {
    // A lone "&" at the very end has no code after it and is copied as a plain character.
    if (text[i] == '&' && i + 1 < text.size()) {
      // A section code starts its section; "&&" and every other code are
      // kept as they stand.
      const size_t code = kCodes.find(text[i + 1]);
      if (code != std::string_view::npos) current = code;
      else sections[current] += text.substr(i, 2);
      ++i;
      continue;
    }
    sections[current] += text[i];
  }
  // An empty sectionText removes that section: replacing Right in "&Lx&Ry" with "" gives "&Lx".
  sections[static_cast<size_t>(section)] = sectionText;
  std::string out;
  for (size_t s = 0; s < kCodes.size(); ++s)
    if (!sections[s].empty()) out += std::string("&") + kCodes[s] + sections[s];
  return out;
}

}  // namespace office
