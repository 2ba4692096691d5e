#pragma once
// The SPT layer files BGT<layer> (written outside the package).

#include <string>
#include <string_view>
#include <vector>

namespace common {
class TextReader;
}

namespace blowstat {

// At most this many records of a layer file are read.
inline constexpr size_t kMaxLayerRecords = 15000;

// One record: hole key, test depth (m), rod length (m), blow-count text.
struct BlowCountRecord {
  std::string hole;
  std::string depth;
  std::string rodLength;
  std::string countText;  // as read, marks included
};

// A blow-count text decoded: "*" anywhere excludes the record and removes
// the text's first character; then ">" anywhere removes the first character
// of what remains; the rest is read as a number. (The rows look for ">" in
// the text as read.)
struct BlowCount {
  double n = 0;
  bool excluded = false;  // "*": shown, left out of the statistics
};
BlowCount decodeBlowCount(std::string_view text);

// Reads a layer file's records in order: up to kMaxLayerRecords records in
// all; a rebound ("反弹") is skipped (it counts among the records read), a
// hole key "END" ends the file (after the rebound test). A last record cut
// short by the end of the file has its missing items empty; one without its
// blow-count item is no record. A record whose depth, rod length or count
// (its marks aside) is an infinity's text is refused (ProgramError 6).
std::vector<BlowCountRecord> readBlowCountRecords(common::TextReader& reader);

}  // namespace blowstat
