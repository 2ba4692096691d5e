/*
 * Judges what an edit puts into a text box. judgeEdit trims the common head and tail of the UTF-8
 * texts before and after to find the inserted bytes. judgeInserted refuses them when GBK cannot
 * hold them, when they hold a TAB or a character the box's rules forbid, or when the edited text
 * would start with a double quote.
 */
#include "box_input.h"

#include <algorithm>

#include "common/gbk.h"

namespace conetrak {

namespace {

// UTF-8 continuation bytes carry 10 in their top two bits.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

InputVerdict judgeInserted(std::string_view inserted, std::string_view after, const BoxRules& rules) {
  std::string bad;
  if (!common::utf8ToGbk(inserted, &bad)) return {InputVerdict::NotGbk, bad};
  for (char c : inserted) {
    // A TAB belongs to no item of these files; in a box it only moves on.
    if (c == '\t') return {InputVerdict::Refuse, {}};
    if ((rules.refuseComma && c == ',') || (rules.refusePoint && c == '.') ||
        (rules.refuseLineBreak && (c == '\r' || c == '\n')))
      return {InputVerdict::Refuse, {}};
  }
  if (rules.refuseLeadingQuote) {
    const size_t first = after.find_first_not_of(" \t");
    if (first != std::string_view::npos && after[first] == '"') return {InputVerdict::Refuse, {}};
  }
  return {};
}

}  // namespace

InputVerdict judgeEdit(std::string_view before, std::string_view after, const BoxRules& rules) {
  const size_t shorter = std::min(before.size(), after.size());
  size_t head = 0;
  while (head < shorter && before[head] == after[head]) ++head;
  // Never split a character: back off to its first byte.
  while (head > 0 && head < after.size() && isContinuation(after[head])) --head;
  size_t tail = 0;
  while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) ++tail;
  while (tail > 0 && isContinuation(after[after.size() - tail])) --tail;
  // Example: before "ab" and after "aab" give head 1 and tail 1, so the inserted text is the one
  // "a".
  return judgeInserted(after.substr(head, after.size() - tail - head), after, rules);
}

InputVerdict judgeInsertion(std::string_view inserted, const BoxRules& rules) {
  // The insertion stands for the whole text, so the leading-quote test looks at it alone.
  return judgeInserted(inserted, inserted, rules);
}

std::string notGbkInputMessage(const std::string& character) {
  return "字符“" + character + "”无法以GBK编码保存，不能输入！";
}

}  // namespace conetrak
