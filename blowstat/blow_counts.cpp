#include "blow_counts.h"

#include "common/numbers.h"
#include "common/text_records.h"

namespace blowstat {

namespace {

// The text without its first character (a whole UTF-8 character).
std::string_view withoutFirstCharacter(std::string_view text) {
  if (text.empty()) return text;
  size_t n = 1;
  while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) ++n;
  return text.substr(n);
}

}  // namespace

BlowCount decodeBlowCount(std::string_view text) {
  BlowCount c;
  if (text.find('*') != std::string_view::npos) {
    text = withoutFirstCharacter(text);
    c.excluded = true;
  }
  if (text.find('>') != std::string_view::npos) text = withoutFirstCharacter(text);
  c.n = common::NumberValue(text);
  return c;
}

std::vector<BlowCountRecord> readBlowCountRecords(common::TextReader& reader) {
  std::vector<BlowCountRecord> records;
  for (size_t read = 0; read < kMaxLayerRecords && !reader.atEndOfFile(); ++read) {
    BlowCountRecord r;
    std::string* items[] = {&r.hole, &r.depth, &r.rodLength, &r.countText};
    int got = 0;
    for (std::string* item : items) {
      if (reader.atEndOfFile()) break;
      *item = reader.readItem();
      ++got;
    }
    if (r.countText == "反弹") continue;
    if (r.hole == "END") break;
    if (got < 4) break;  // the file ended inside the record
    records.push_back(std::move(r));
  }
  return records;
}

}  // namespace blowstat
