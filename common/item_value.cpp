#include "item_value.h"

#include "errors.h"
#include "numbers.h"

namespace common {

ItemValue ItemValue::fromItem(std::string_view text, bool wasQuoted) {
  if (text.empty()) return ItemValue();
  // Nearly every item is a plain decimal: read once, not checked first.
  double plain = 0;
  if (!wasQuoted && PlainNumberValue(text, &plain)) return number(plain);
  if (!wasQuoted && IsNumericText(text)) return number(NumberValue(text));
  return ItemValue::text(std::string(text));
}

ItemValue ItemValue::number(double v) {
  ItemValue r;
  r.v_ = v;
  return r;
}

ItemValue ItemValue::text(std::string t) {
  ItemValue r;
  r.v_ = std::move(t);
  return r;
}

bool ItemValue::isEmpty() const { return std::holds_alternative<std::monostate>(v_); }
bool ItemValue::isText() const { return std::holds_alternative<std::string>(v_); }

double ItemValue::otherAsNumber() const {
  if (isEmpty()) return 0;
  // A text that reads as a number (a quoted "215.3") takes part in
  // arithmetic as that number; only other texts are of the wrong kind.
  const std::string& text = std::get<std::string>(v_);
  if (IsNumericText(text)) return NumberValue(text);
  // An overflow a program wrote is no text of the wrong kind.
  refuseNonFiniteItem(text);
  throw ProgramError(err::TypeMismatch, text);
}

const std::string& ItemValue::asText() const {
  static const std::string empty;
  if (const std::string* s = std::get_if<std::string>(&v_)) return *s;
  return empty;
}

std::string ItemValue::printForm() const {
  std::string out;
  appendPrintForm(out);
  return out;
}

void ItemValue::appendPrintForm(std::string& out) const {
  if (const double* d = std::get_if<double>(&v_)) {
    AppendNumberText(out, *d);
    out += ' ';
    return;
  }
  out += asText();
}

std::string ItemValue::writeForm() const {
  if (const double* d = std::get_if<double>(&v_)) {
    std::string t = NumberText(*d);
    if (!t.empty() && t[0] == ' ') t.erase(0, 1);
    return t;
  }
  if (isText()) return "\"" + asText() + "\"";
  return {};
}

}  // namespace common
