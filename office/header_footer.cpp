#include "office/header_footer.h"

namespace office {

HeaderFooterSections HeaderFooterSections::parse(std::string_view text) {
  HeaderFooterSections s;
  std::string* current = &s.center;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '&' && i + 1 < text.size()) {
      char code = text[i + 1];
      if (code == 'L' || code == 'C' || code == 'R') {
        current = code == 'L' ? &s.left : code == 'C' ? &s.center : &s.right;
        i += 2;
        continue;
      }
      // "&&" and every other code are kept as they stand.
      *current += text.substr(i, 2);
      i += 2;
      continue;
    }
    *current += text[i];
    ++i;
  }
  return s;
}

std::string HeaderFooterSections::compose() const {
  std::string out;
  if (!left.empty()) out += "&L" + left;
  if (!center.empty()) out += "&C" + center;
  if (!right.empty()) out += "&R" + right;
  return out;
}

std::string& HeaderFooterSections::section(HeaderSection s) {
  return s == HeaderSection::Left ? left : s == HeaderSection::Center ? center : right;
}

std::string replaceHeaderSection(std::string_view text, HeaderSection section,
                                 std::string_view sectionText) {
  HeaderFooterSections s = HeaderFooterSections::parse(text);
  s.section(section) = std::string(sectionText);
  return s.compose();
}

}  // namespace office
