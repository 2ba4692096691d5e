#include "soil_names.h"

#include <algorithm>

#include "errors.h"
#include "numbers.h"
#include "text_records.h"

namespace common {

namespace {

// The length in bytes of the UTF-8 character that starts with `lead`.
size_t characterLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// The byte length of the first `count` characters of `text`.
size_t leadingCharacters(std::string_view text, size_t count) {
  size_t pos = 0;
  for (size_t i = 0; i < count && pos < text.size(); ++i)
    pos += characterLength(static_cast<unsigned char>(text[pos]));
  return std::min(pos, text.size());
}

// The grade text of two grade characters ("40" gives "中风化"), or "" for
// characters that name no grade.
std::string_view weatheringGrade(std::string_view two) {
  if (two == "20") return "全风化";
  if (two == "30") return "强风化";
  if (two == "40") return "中风化";
  if (two == "50") return "微风化";
  if (two == "60") return "未风化";
  return {};
}

}  // namespace

SoilNameList::SoilNameList(int lastPosition)
    : names_(static_cast<size_t>(lastPosition) + 1), lastPosition_(lastPosition) {}

SoilNameList SoilNameList::read(TextReader& reader, double endCode, int lastPosition) {
  SoilNameList list(lastPosition);
  while (!reader.atEndOfFile()) {
    const double code = reader.readItemValue().asNumber();
    if (code >= endCode) break;
    const double position = RoundHalfEven(code);
    if (position < 0 || position > lastPosition)
      throw ProgramError(err::SubscriptOutOfRange, "YTGCHZK");
    std::string name;
    if (!reader.atEndOfFile()) name = reader.readItem();
    list.names_[static_cast<size_t>(position)] = std::move(name);
  }
  return list;
}

SoilNameList SoilNameList::load(const std::string& path, double endCode, int lastPosition) {
  TextReader reader = TextReader::open(path);
  return read(reader, endCode, lastPosition);
}

const std::string& SoilNameList::nameAt(double code) const {
  const double position = RoundHalfEven(code);
  if (!(position >= 0 && position <= lastPosition_))
    throw ProgramError(err::SubscriptOutOfRange, "YTGCHZK");
  return names_[static_cast<size_t>(position)];
}

std::string SoilNameLookup::operator()(std::string_view code) {
  // An empty code names nothing; the run goes on with an empty name.
  if (code.empty()) return {};
  // A first character outside ASCII is a double-byte GBK character: the
  // code is the name itself.
  if (static_cast<unsigned char>(code[0]) >= 0x80) return std::string(code);
  const double v = NumberValue(code);
  if (v > 1000) {
    const size_t split = leadingCharacters(code, 2);
    const std::string_view grade = weatheringGrade(code.substr(0, split));
    if (!grade.empty()) grade_ = grade;
    return grade_ + list_.nameAt(NumberValue(code.substr(split)));
  }
  if (v > 0) return list_.nameAt(v);
  return {};
}

}  // namespace common
