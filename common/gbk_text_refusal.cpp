/*
 * Words the refusal of a text GBK cannot encode: firstNonGbkCharacter finds the offending
 * character, notGbkTextMessage phrases the message, and boxTextRefusal joins the two for a box.
 */
#include "gbk_text_refusal.h"

#include "gbk.h"

namespace common {

std::string firstNonGbkCharacter(std::string_view utf8) {
  std::string bad;
  // ASCII skips the encoding attempt, and a failed utf8ToGbk has already put the character in
  // `bad`.
  if (isAscii(utf8) || utf8ToGbk(utf8, &bad)) return {};
  return bad;
}

std::string notGbkTextMessage(std::string_view place, std::string_view file, std::string_view character) {
  std::string text(place);
  text += "中的文本";
  if (!file.empty()) text += "（取自文件" + std::string(file) + "）";
  return text + "含有无法以GBK编码保存的字符“" + std::string(character) + "”，请改正！";
}

std::optional<std::string> boxTextRefusal(std::string_view caption, std::string_view text, std::string_view loaded,
                                          std::string_view file) {
  const std::string bad = firstNonGbkCharacter(text);
  if (bad.empty()) return std::nullopt;
  // The file is named only when the bad character also stands in the loaded text, so a typed
  // character is not blamed on the file.
  const bool read = loaded.find(bad) != std::string_view::npos;
  return notGbkTextMessage("“" + std::string(caption) + "”", read ? file : std::string_view(), bad);
}

}  // namespace common
