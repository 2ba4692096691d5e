#include "office/xml_text.h"

#include <cstdint>
#include <cstdio>

#include "common/gbk.h"

namespace office {

namespace {

// Decodes one UTF-8 character at text[i]; returns its code point and
// advances i, or returns -1 (and advances by one byte) when invalid.
long decodeOne(std::string_view text, size_t& i) {
  const size_t n = common::utf8SequenceLength(text, i);
  if (n == 0) {
    ++i;
    return -1;
  }
  // The lead byte's value bits, then six from each continuation byte.
  static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  long cp = static_cast<unsigned char>(text[i]) & kLeadBits[n];
  for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  i += n;
  return cp;
}

bool forbiddenInXml(long cp) {
  if (cp < 0x20) return cp != 0x09 && cp != 0x0A && cp != 0x0D;
  return cp == 0xFFFE || cp == 0xFFFF;
}

bool isHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

const char kReplacement[] = "\xEF\xBF\xBD";

// Walks the UTF-8 text a character at a time: an invalid byte becomes the
// replacement character; a character XML forbids is dropped, or written as
// an _xHHHH_ escape for a spreadsheet, where a literal escape-like text gets
// its underscore escaped.
std::string cleanText(std::string_view utf8, bool forSpreadsheet) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    size_t start = i;
    long cp = decodeOne(utf8, i);
    if (cp < 0) {
      out += kReplacement;
    } else if (forbiddenInXml(cp)) {
      if (!forSpreadsheet) continue;
      char buf[24];
      std::snprintf(buf, sizeof buf, "_x%04lX_", cp);
      out += buf;
    } else {
      if (forSpreadsheet && cp == '_' && start + 7 <= utf8.size() && utf8[start + 1] == 'x' &&
          isHex(utf8[start + 2]) && isHex(utf8[start + 3]) && isHex(utf8[start + 4]) &&
          isHex(utf8[start + 5]) && utf8[start + 6] == '_')
        out += "_x005F";
      out.append(utf8.substr(start, i - start));
    }
  }
  return out;
}

}  // namespace

void appendEscaped(std::string& out, std::string_view text, bool attribute) {
  for (char ch : text) switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"':
        if (attribute) out += "&quot;";
        else out += ch;
        break;
      case '\t':
      case '\n':
      case '\r':
        if (attribute) out += "&#" + std::to_string(static_cast<int>(ch)) + ";";
        else out += ch;
        break;
      default: out += ch;
    }
}

std::string xmlSafeText(std::string_view utf8) { return cleanText(utf8, false); }

std::string spreadsheetText(std::string_view utf8) { return cleanText(utf8, true); }

}  // namespace office
