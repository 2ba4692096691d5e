#pragma once
// Page header and footer strings of a worksheet. A string holds up to three
// sections, each begun by its code: &L (left), &C (centre), &R (right);
// text before any section code belongs to the centre. "&&" is a literal
// ampersand; other codes (&P, &"font", &12) stay in the section they are in.

#include <string>
#include <string_view>

namespace office {

// In the order of the section codes "LCR".
enum class HeaderSection { Left, Center, Right };

// `text` with the one section replaced by `sectionText`, the others kept:
// &L, &C and &R with their texts, empty sections left out.
std::string replaceHeaderSection(std::string_view text, HeaderSection section,
                                 std::string_view sectionText);

}  // namespace office
