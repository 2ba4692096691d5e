#include "office/xml_text.h"

#include <cstdint>
#include <cstdio>

namespace office {

namespace {

// Decodes one UTF-8 character at text[i]; returns its code point and
// advances i, or returns -1 (and advances by one byte) when invalid.
long decodeOne(std::string_view text, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char b0 = byte(i);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int extra = (b0 >= 0xC2 && b0 <= 0xDF)   ? 1
              : (b0 >= 0xE0 && b0 <= 0xEF) ? 2
              : (b0 >= 0xF0 && b0 <= 0xF4) ? 3
                                           : -1;
  if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
    ++i;
    return -1;
  }
  long cp = b0 & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char b = byte(i + k);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return -1;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  static const long minimum[] = {0, 0x80, 0x800, 0x10000};
  if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return -1;
  }
  i += extra + 1;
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
