#pragma once
// GBK (code page 936) <-> UTF-8. Inside the programs every text is UTF-8;
// files on disk are GBK, and are written so. A file an editor saved in
// another encoding is read as what it is (decodeFileText).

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

// The text of a file's bytes, by the encoding they were written in:
//  - behind the UTF-8 byte order mark (EF BB BF), UTF-8;
//  - behind a UTF-16 mark (FF FE little-endian, FE FF big-endian), UTF-16;
//  - without a mark, UTF-8 when the bytes are valid UTF-8 with one
//    character at least of three bytes (a Chinese character) and either
//    GBK holds every character they give or they are no valid GBK text
//    (GBK's reading of them would replace a byte); GBK otherwise. A valid
//    GBK text whose bytes also spell UTF-8 with a character GBK lacks is
//    thus GBK. ASCII is the same either way.
// The mark is not part of the text. A Ctrl-Z (1A) followed by nothing or
// by line ends only ends the text before it. Bytes that are not valid in
// their encoding (an odd last byte of UTF-16, an unpaired surrogate) become
// U+FFFD; `valid` (when given) is set to false in that case. Every text
// file read is decoded here.
std::string decodeFileText(std::string&& bytes, bool* valid = nullptr);

// The length of the valid UTF-8 sequence that begins at text[at], or 0
// when none begins there (a stray continuation byte, an overlong form, a
// surrogate, past U+10FFFF, or cut short by the text's end).
size_t utf8SequenceLength(std::string_view text, size_t at);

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
