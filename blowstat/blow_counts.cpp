/*
 * Decodes SPT blow-count texts and reads the records of a layer file. readBlowCountRecords takes
 * four items per record from the reader, passes over rebounds, stops at "END" or at a record the
 * file cut short, and checks each number with its marks removed. decodeBlowCount strips the "*"
 * and ">" marks and then reads the rest as a number.
 */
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

// The text of the count: without the star's character and the ">"'s.
std::string_view countNumberText(std::string_view text, bool* excluded = nullptr) {
  const bool star = text.find('*') != std::string_view::npos;
  // The first character goes wherever the star stands, so "*12" becomes "12".
  if (star) text = withoutFirstCharacter(text);
  if (excluded) *excluded = star;
  if (text.find('>') != std::string_view::npos) text = withoutFirstCharacter(text);
  return text;
}

}  // namespace

BlowCount decodeBlowCount(std::string_view text) {
  BlowCount c;
  c.n = common::NumberValue(countNumberText(text, &c.excluded));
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
    // The rebound test comes before the END test and still uses up one of the kMaxLayerRecords
    // reads.
    if (r.countText == "反弹") continue;
    if (r.hole == "END") break;
    // A record that has its count item gets through even if other items are empty; one without it
    // is dropped.
    if (got < 4) break;  // the file ended inside the record
    for (std::string_view number : {std::string_view(r.depth), std::string_view(r.rodLength),
                                     countNumberText(r.countText)})
      common::refuseNonFiniteItem(number);
    records.push_back(std::move(r));
  }
  return records;
}

}  // namespace blowstat
