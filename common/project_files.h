#pragma once
// The project files every reader shares: the hole list DK, the stratum order
// DCSH and the strata of the holes DCSJ.

#include <array>
#include <string>
#include <vector>

#include "errors.h"
#include "text_records.h"

namespace common {

// One record of a list, as read: its items as text.
template <size_t N>
using Record = std::array<std::string, N>;

// Reads records of N items until a record whose first item is "END" or the
// end of the file (forEachRecord hands each to `sink` as it is read;
// readRecordList gathers them). A record cut short by the end of the file counts, its
// missing items keeping the values of the record before (as the package's
// readers always did).
template <size_t N, typename Sink>
void forEachRecord(TextReader& reader, Sink&& sink) {
  Record<N> record{};
  while (!reader.atEndOfFile()) {
    bool cutShort = false;
    try {
      reader.readRecord(record);
    } catch (const ProgramError& e) {
      if (e.number() != err::InputPastEnd) throw;
      cutShort = true;
    }
    // "END" is compared exactly: "end" is an ordinary key.
    if (record[0] == "END") break;
    sink(static_cast<const Record<N>&>(record));
    if (cutShort) break;
  }
}

template <size_t N>
std::vector<Record<N>> readRecordList(TextReader& reader) {
  std::vector<Record<N>> records;
  forEachRecord<N>(reader, [&](const Record<N>& r) { records.push_back(r); });
  return records;
}

struct HoleRecord {
  Record<11> items;
  const std::string& key() const { return items[0]; }
  double depth() const;                       // item 3
  double groundwater() const;                 // item 5
  const std::string& kind() const { return items[10]; }  // item 11
};

struct StratumOrderRecord {
  Record<7> items;
  const std::string& code() const { return items[0]; }
  const std::string& rockSoilCode() const { return items[1]; }
};

struct HoleStratumRecord {
  Record<4> items;  // hole (empty: the hole before), stratum code, bottom, RockSoilCode
};

std::vector<HoleRecord> readHoleList(TextReader& reader);
std::vector<StratumOrderRecord> readStratumOrder(TextReader& reader);
std::vector<HoleStratumRecord> readHoleStrata(TextReader& reader);

}  // namespace common
