#pragma once
// What the editors' boxes let in. A box's text becomes an item of a file
// that is written without quotes, so a comma, a line break or a leading
// double quote would shift or swallow the items that follow; and every text
// must be writable in GBK. The same judgement serves typed keys, pasted and
// dropped text and input-method commits.

#include <string>
#include <string_view>

namespace conetrak {

struct BoxRules {
  bool refuseComma = false;
  bool refusePoint = false;
  bool refuseLineBreak = false;
  bool refuseLeadingQuote = false;
};

// Hole boxes and the page box also refuse "."; the other group boxes only
// what would break the line form.
inline constexpr BoxRules kGroupBoxRules{true, false, true, true};
inline constexpr BoxRules kHoleBoxRules{true, true, true, true};
inline constexpr BoxRules kPageBoxRules{true, true, true, false};
// The column text box holds whole lines: only GBK matters.
inline constexpr BoxRules kLineTextRules{};

struct InputVerdict {
  enum Kind { Accept, Refuse, NotGbk } kind = Accept;
  std::string character;  // NotGbk: the first character GBK cannot hold

  bool accepted() const { return kind == Accept; }
};

// Judges an edit that turns `before` into `after` (both UTF-8). What was
// inserted is the run of `after` between the part both texts start with and
// the part both end with, so text that was already there (a hole key with a
// point, loaded from the file) never counts against an edit.
InputVerdict judgeEdit(std::string_view before, std::string_view after, const BoxRules& rules);

// Judges text inserted as a whole (pasted, dropped or committed) into a
// box that holds whole lines (the leading-quote rule sees only this text).
InputVerdict judgeInsertion(std::string_view inserted, const BoxRules& rules);

// The message for text GBK cannot hold.
std::string notGbkInputMessage(const std::string& character);

}  // namespace conetrak
