#pragma once
// An item taken as read: nothing, a number, or a text.

#include <string>
#include <string_view>
#include <variant>

namespace common {

class ItemValue {
 public:
  ItemValue() = default;  // empty
  // From an item as read: empty text gives an empty value, a text that
  // reads whole as a number gives that number, anything else the text.
  // A quoted item stays text.
  static ItemValue fromItem(std::string_view text, bool wasQuoted = false);
  static ItemValue number(double v);
  static ItemValue text(std::string t);

  bool isEmpty() const;
  bool isText() const;
  // 0 for empty; a numeric text's number; ProgramError 6 for an infinity's
  // or a not-a-number's text (IsNonFiniteText), 13 for any other text. A
  // number (nearly always) is answered here, without a call.
  double asNumber() const {
    if (const double* d = std::get_if<double>(&v_)) return *d;
    return otherAsNumber();
  }
  const std::string& asText() const;  // the text of a text value, else ""

  // Print-style form: nothing, NumberText(n) followed by one blank, or the text.
  std::string printForm() const;
  // printForm() appended to `out`.
  void appendPrintForm(std::string& out) const;
  // Write-style form: nothing, NumberText(n) without the leading blank, or
  // the text in double quotes.
  // Both forms of a number that is not finite throw ProgramError 6, as
  // NumberText does; a text is written as it stands.
  std::string writeForm() const;

  bool operator==(const ItemValue&) const = default;

 private:
  double otherAsNumber() const;  // asNumber of an empty or text value
  std::variant<std::monostate, double, std::string> v_;
};

}  // namespace common
