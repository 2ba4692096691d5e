#include "gbk.h"

#include <iconv.h>

#include <cerrno>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace common {

namespace {

// One conversion descriptor per direction, opened on first use.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  void reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

  // Converts as much of [in, in+inLeft) as possible, appending to out.
  // Returns 0 when everything was converted, otherwise the errno that
  // stopped the conversion (EILSEQ or EINVAL); `in`/`inLeft` then point at
  // the offending input.
  int convert(const char*& in, size_t& inLeft, std::string& out) {
    char buffer[4096];
    while (inLeft > 0) {
      char* inPtr = const_cast<char*>(in);
      char* outPtr = buffer;
      size_t outLeft = sizeof buffer;
      const size_t r = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
      out.append(buffer, static_cast<size_t>(outPtr - buffer));
      in = inPtr;
      if (r == static_cast<size_t>(-1)) {
        if (errno == E2BIG) continue;
        return errno == EINVAL ? EINVAL : EILSEQ;
      }
    }
    // GBK and UTF-8 keep no shift state: nothing is left to flush.
    return 0;
  }

 private:
  iconv_t cd_;
};

Converter& decoder() {
  static Converter c("UTF-8", "GBK");
  return c;
}

Converter& encoder() {
  static Converter c("GBK", "UTF-8");
  return c;
}

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

// Length of the UTF-8 sequence starting with byte b (1 for a stray byte).
size_t utf8Length(unsigned char b) {
  if (b < 0x80) return 1;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  if (b >= 0xE0) return b <= 0xEF ? 3 : 1;
  if (b >= 0xC2) return 2;
  return 1;
}

// The first byte of [p, end) that is not ASCII, or `end`; eight bytes at a
// time, since nearly every byte of a project's files is ASCII.
const char* asciiEnd(const char* p, const char* end) {
  for (; end - p >= 8; p += 8) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    if (w & 0x8080808080808080ull) break;
  }
  while (p < end && static_cast<unsigned char>(*p) < 0x80) ++p;
  return p;
}

// Length of the valid UTF-8 sequence at [p, end), or 0 when none begins
// there (a stray continuation byte, an overlong form, a surrogate, past
// U+10FFFF, or cut short).
size_t validUtf8Length(const unsigned char* p, const unsigned char* end) {
  const unsigned char b = *p;
  if (b < 0x80) return 1;
  const size_t n = utf8Length(b);
  if (n == 1 || static_cast<size_t>(end - p) < n) return 0;
  // The second byte's range narrows for the leads that could otherwise
  // spell an overlong form, a surrogate or a code point past U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;
  if (b == 0xE0) low = 0xA0;
  if (b == 0xED) high = 0x9F;
  if (b == 0xF0) low = 0x90;
  if (b == 0xF4) high = 0x8F;
  if (p[1] < low || p[1] > high) return 0;
  for (size_t k = 2; k < n; ++k)
    if (p[k] < 0x80 || p[k] > 0xBF) return 0;
  return n;
}

// UTF-8 text as it stands, each byte that begins no valid sequence replaced.
std::string checkedUtf8(std::string&& text, bool* valid) {
  if (valid) *valid = true;
  const auto* const begin = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = begin + text.size();
  const auto* p = begin;
  // Most of a file is ASCII or valid: kept as it is, without a copy.
  for (size_t n = 0; p < end; p += n) {
    p = reinterpret_cast<const unsigned char*>(asciiEnd(reinterpret_cast<const char*>(p),
                                                        reinterpret_cast<const char*>(end)));
    if (p == end || (n = validUtf8Length(p, end)) == 0) break;
  }
  if (p == end) return std::move(text);
  if (valid) *valid = false;
  std::string out(reinterpret_cast<const char*>(begin), static_cast<size_t>(p - begin));
  out.reserve(text.size() + 8);
  while (p < end) {
    const size_t n = validUtf8Length(p, end);
    if (n == 0) {
      out += kReplacement;
      ++p;
    } else {
      out.append(reinterpret_cast<const char*>(p), n);
      p += n;
    }
  }
  return out;
}

// UTF-16 text of the byte order given, without its mark: an odd last byte
// or an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian, bool* valid) {
  static Converter little("UTF-8", "UTF-16LE");
  static Converter big("UTF-8", "UTF-16BE");
  Converter& c = bigEndian ? big : little;
  if (valid) *valid = true;
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  c.reset();
  const char* in = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    if (c.ok() && c.convert(in, left, out) == 0) break;
    // The unit that stopped it stands for one replacement character.
    out += kReplacement;
    if (valid) *valid = false;
    const size_t unit = std::min<size_t>(2, left);
    in += unit;
    left -= unit;
    if (c.ok()) c.reset();
  }
  return out;
}

// True when the bytes are valid UTF-8 (four-byte characters included) and
// one character at least takes three bytes, as every Chinese character does.
bool isUtf8WithAThreeByteCharacter(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  bool threeBytes = false;
  while (p < end) {
    p = reinterpret_cast<const unsigned char*>(
        asciiEnd(reinterpret_cast<const char*>(p), reinterpret_cast<const char*>(end)));
    if (p == end) break;
    const size_t n = validUtf8Length(p, end);
    if (n == 0) return false;
    threeBytes = threeBytes || n == 3;
    p += n;
  }
  return threeBytes;
}

// The text of bytes without a mark. They were written as UTF-8, as
// present-day editors save by default, when they are valid UTF-8 with a
// character of three bytes and either GBK holds every character they give
// or they are no valid GBK text (the GBK reading would replace a byte).
// Otherwise they are GBK: a valid GBK text whose bytes happen to spell such
// UTF-8 with a character GBK lacks is read as the GBK it was written in.
std::string decodedWithoutAMark(std::string&& bytes, bool* valid) {
  if (isAscii(bytes) || !isUtf8WithAThreeByteCharacter(bytes)) return gbkToUtf8(std::move(bytes), valid);
  if (!utf8ToGbk(bytes).has_value()) {
    bool validGbk = false;
    std::string gbk = gbkToUtf8(std::string_view(bytes), &validGbk);
    if (validGbk) {
      if (valid) *valid = true;
      return gbk;
    }
  }
  if (valid) *valid = true;
  return std::move(bytes);
}

// Some old editors end a text file with Ctrl-Z (1A): followed by nothing
// or by line ends only, it marks where the file ends (and so does one
// before it, the text then ending there too).
void dropEndOfFileMark(std::string& text) {
  for (size_t last = text.find_last_not_of("\r\n"); last != std::string::npos && text[last] == '\x1A';
       last = text.find_last_not_of("\r\n"))
    text.resize(last);
}

// The text of the bytes by the encoding they were written in.
std::string decodedByEncoding(std::string&& bytes, bool* valid) {
  const std::string_view marks(bytes.data(), std::min<size_t>(bytes.size(), 3));
  if (marks.starts_with(kUtf8ByteOrderMark)) {
    bytes.erase(0, kUtf8ByteOrderMark.size());
    return checkedUtf8(std::move(bytes), valid);
  }
  // No GBK text begins so: FF is never a GBK byte.
  if (marks.starts_with("\xFF\xFE") || marks.starts_with("\xFE\xFF"))
    return utf16ToUtf8(std::string_view(bytes).substr(2), marks[0] == '\xFE', valid);
  return decodedWithoutAMark(std::move(bytes), valid);
}

}  // namespace

std::string decodeFileText(std::string&& bytes, bool* valid) {
  std::string text = decodedByEncoding(std::move(bytes), valid);
  dropEndOfFileMark(text);
  return text;
}

size_t utf8SequenceLength(std::string_view text, size_t at) {
  const auto* const begin = reinterpret_cast<const unsigned char*>(text.data());
  return validUtf8Length(begin + at, begin + text.size());
}

bool isAscii(std::string_view text) { return asciiEnd(text.data(), text.data() + text.size()) == text.data() + text.size(); }

std::string gbkToUtf8(std::string&& gbk, bool* valid) {
  // ASCII is the same in both: a text of nothing else is kept as it is.
  if (isAscii(gbk)) {
    if (valid) *valid = true;
    return std::move(gbk);
  }
  return gbkToUtf8(std::string_view(gbk), valid);
}

std::string gbkToUtf8(std::string_view gbk, bool* valid) {
  if (valid) *valid = true;
  std::string out;
  out.reserve(gbk.size() + gbk.size() / 2);
  Converter& c = decoder();
  if (!c.ok()) {  // no GBK converter: keep ASCII, mark the rest
    for (unsigned char ch : gbk) {
      if (ch < 0x80) {
        out.push_back(static_cast<char>(ch));
      } else {
        out += kReplacement;
        if (valid) *valid = false;
      }
    }
    return out;
  }
  c.reset();
  const char* in = gbk.data();
  const char* const end = in + gbk.size();
  // Nearly all bytes are ASCII, which GBK shares: runs of them are copied,
  // and only the runs of other characters go through the converter, each cut
  // where a character ends (0x80 stands alone, other lead bytes take one
  // more). A run the converter finds cut inside a character goes on with the
  // rest of the text.
  while (in < end) {
    const char* ascii = asciiEnd(in, end);
    out.append(in, static_cast<size_t>(ascii - in));
    in = ascii;
    if (in == end) break;
    const char* runEnd = in;
    while (runEnd < end && static_cast<unsigned char>(*runEnd) >= 0x80)
      runEnd += static_cast<unsigned char>(*runEnd) == 0x80 ? 1 : 2;
    if (runEnd > end) runEnd = end;
    size_t runLeft = static_cast<size_t>(runEnd - in);
    int e = c.convert(in, runLeft, out);
    if (e == EINVAL && runEnd < end) {
      size_t rest = static_cast<size_t>(end - in);
      e = c.convert(in, rest, out);
    }
    if (e == 0) continue;
    // An invalid or incomplete sequence: one replacement character for its
    // first byte, then go on with the next byte (so that an ASCII separator
    // after a stray lead byte still counts).
    out += kReplacement;
    if (valid) *valid = false;
    ++in;
    c.reset();
  }
  return out;
}

std::optional<std::string> utf8ToGbk(std::string_view utf8, std::string* firstBad) {
  std::string out;
  out.reserve(utf8.size());
  Converter& c = encoder();
  if (!c.ok()) {
    for (size_t i = 0; i < utf8.size(); ++i) {
      if (static_cast<unsigned char>(utf8[i]) >= 0x80) {
        if (firstBad) {
          const size_t n = std::min(utf8Length(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
          *firstBad = std::string(utf8.substr(i, n));
        }
        return std::nullopt;
      }
      out.push_back(utf8[i]);
    }
    return out;
  }
  c.reset();
  const char* in = utf8.data();
  const char* const end = in + utf8.size();
  int e = 0;
  // ASCII runs are copied; only the runs of other characters (which in
  // UTF-8 always start and end at a character's bounds) are converted.
  while (in < end && e == 0) {
    const char* ascii = asciiEnd(in, end);
    out.append(in, static_cast<size_t>(ascii - in));
    in = ascii;
    const char* runEnd = in;
    while (runEnd < end && static_cast<unsigned char>(*runEnd) >= 0x80) ++runEnd;
    size_t runLeft = static_cast<size_t>(runEnd - in);
    if (runLeft > 0) e = c.convert(in, runLeft, out);
  }
  c.reset();
  if (e != 0) {
    if (firstBad) {
      const size_t left = static_cast<size_t>(end - in);
      const size_t n = std::min(utf8Length(static_cast<unsigned char>(*in)), left);
      *firstBad = std::string(in, n);
    }
    return std::nullopt;
  }
  return out;
}

std::string encodeGbkOrThrow(std::string_view utf8) {
  std::string bad;
  auto gbk = utf8ToGbk(utf8, &bad);
  if (!gbk) throw NotGbkError(bad);
  return std::move(*gbk);
}

NotGbkError::NotGbkError(std::string character)
    : std::runtime_error("text holds a character that GBK cannot hold"), character_(std::move(character)) {}

std::string NotGbkError::message() const {
  return "文本中的字符“" + character_ + "”无法以GBK编码保存";
}

}  // namespace common
