#pragma once
// Texts on their way into XML: the markup characters escaped where the text
// is written by hand (pugixml escapes its own), and what XML 1.0 cannot hold
// at all.

#include <string>
#include <string_view>

namespace office {

// Appends `text` with the markup characters escaped, as element text or
// (with `attribute`) as a value in double quotes.
void appendEscaped(std::string& out, std::string_view text, bool attribute);

// The text with invalid UTF-8 sequences replaced by U+FFFD and the
// characters XML 1.0 forbids (controls other than TAB, LF and CR, U+FFFE,
// U+FFFF) dropped.
std::string xmlSafeText(std::string_view utf8);

// A text for a SpreadsheetML string (cell texts, header and footer): control
// characters other than TAB, LF and CR are written as _xHHHH_, and a literal
// "_xHHHH_" in the text is protected as "_x005F_xHHHH_", so that a
// spreadsheet program reads back exactly the text written. Invalid UTF-8
// becomes U+FFFD.
std::string spreadsheetText(std::string_view utf8);

}  // namespace office
