#pragma once
// Page header and footer strings of a worksheet. A string holds up to three
// sections, each begun by its code: &L (left), &C (centre), &R (right);
// text before any section code belongs to the centre. "&&" is a literal
// ampersand; other codes (&P, &"font", &12) stay in the section they are in.

#include <string>
#include <string_view>

namespace office {

enum class HeaderSection { Left, Center, Right };

struct HeaderFooterSections {
  std::string left;
  std::string center;
  std::string right;

  static HeaderFooterSections parse(std::string_view text);
  // The string again: &L, &C and &R with their texts, empty sections left out.
  std::string compose() const;
  std::string& section(HeaderSection s);
};

// `text` with the one section replaced by `sectionText`, the others kept.
std::string replaceHeaderSection(std::string_view text, HeaderSection section,
                                 std::string_view sectionText);

}  // namespace office
