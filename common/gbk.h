#pragma once
// GBK (code page 936) <-> UTF-8. Inside the programs every text is UTF-8;
// files on disk are GBK, and are written so. A file an editor saved as
// "UTF-8 with BOM" says so by its first three bytes: it is read as UTF-8.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace common {

// Decodes GBK bytes. Bytes that are not valid GBK become U+FFFD; `valid`
// (when given) is set to false in that case.
std::string gbkToUtf8(std::string_view gbk, bool* valid = nullptr);
// The same, taking the bytes over: a text of nothing but ASCII is returned
// as it is, without a copy.
std::string gbkToUtf8(std::string&& gbk, bool* valid = nullptr);
inline std::string gbkToUtf8(const char* gbk, bool* valid = nullptr) {
  return gbkToUtf8(std::string_view(gbk), valid);
}

// The UTF-8 byte order mark.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The text of a file's bytes: UTF-8 without the mark when they begin with
// the UTF-8 byte order mark, GBK otherwise (gbkToUtf8). Bytes that are not
// valid in their encoding become U+FFFD; `valid` (when given) is set to
// false in that case. Every text file read is decoded here.
std::string decodeFileText(std::string&& bytes, bool* valid = nullptr);

// A file's bytes without a leading UTF-8 byte order mark, for the readers
// that cut the bytes themselves at ASCII separators (which neither GBK nor
// UTF-8 uses inside a character). `utf8` (when given) tells whether the
// mark was there.
std::string_view withoutByteOrderMark(std::string_view bytes, bool* utf8 = nullptr);

// True when every byte of `text` is ASCII, which GBK and UTF-8 share: such
// a text is its own encoding either way.
bool isAscii(std::string_view text);
// Encodes UTF-8 text as GBK. Returns nullopt when some character has no GBK
// form; `firstBad` (when given) then receives that character (UTF-8).
std::optional<std::string> utf8ToGbk(std::string_view utf8, std::string* firstBad = nullptr);

// Like utf8ToGbk, but throws NotGbkError naming the first character GBK
// cannot hold.
std::string encodeGbkOrThrow(std::string_view utf8);

class NotGbkError : public std::runtime_error {
 public:
  explicit NotGbkError(std::string character);
  const std::string& character() const { return character_; }
  // "文本中的字符“X”无法以GBK编码保存"
  std::string message() const;

 private:
  std::string character_;
};

}  // namespace common
