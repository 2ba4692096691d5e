#pragma once
// The project files every reader shares: the hole list DK, the stratum order
// DCSH and the strata of the holes DCSJ.

#include <array>
#include <string>
#include <vector>

#include "errors.h"
#include "file_names.h"
#include "text_records.h"

namespace common {

class ErrorFrame;

// One record of a list, as read: its items as text.
template <size_t N>
using Record = std::array<std::string, N>;

// Reads records into `items` to the end of the file, calling `each()` after
// each one until it returns false. A record cut short by the end of the
// file is the last, its missing items keeping the values of the one before.
template <typename Items, typename Each>
void readRecordsInto(TextReader& reader, Items& items, Each&& each) {
  while (!reader.atEndOfFile()) {
    bool cutShort = false;
    try {
      reader.readRecord(items);
    } catch (const ProgramError& e) {
      if (e.number() != err::InputPastEnd) throw;
      cutShort = true;
    }
    if (!each() || cutShort) break;
  }
}

// The loop of forEachRecord (below), reading each record into `record` and
// calling `each()` after it.
template <size_t N, typename Each>
void readEachRecordInto(TextReader& reader, Record<N>& record, Each&& each) {
  readRecordsInto(reader, record, [&] {
    // "END" is compared exactly: "end" is an ordinary key.
    if (record[0] == "END") return false;
    each();
    return true;
  });
}

// Reads records of N items until a record whose first item is "END" or the
// end of the file, handing each to `take` (as a const Record<N>&) without
// keeping it. A record cut short by the end of the file counts, its missing
// items keeping the values of the record before (as the package's readers
// always did).
template <size_t N, typename Take>
void forEachRecord(TextReader& reader, Take&& take) {
  Record<N> record{};
  readEachRecordInto<N>(reader, record, [&] { take(static_cast<const Record<N>&>(record)); });
}

// The records forEachRecord reads, in a list.
template <size_t N>
std::vector<Record<N>> readRecordList(TextReader& reader) {
  std::vector<Record<N>> records;
  forEachRecord<N>(reader, [&](const Record<N>& r) { records.push_back(r); });
  return records;
}

struct HoleRecord {
  Record<11> items;
  const std::string& key() const { return items[0]; }
  double depth() const;  // item 3; an infinity's text throws 6 (FileNumberValue)
  const std::string& kind() const { return items[10]; }  // item 11
};

struct StratumOrderRecord {
  Record<7> items;
  const std::string& code() const { return items[0]; }
  const std::string& rockSoilCode() const { return items[1]; }
};

std::vector<HoleRecord> readHoleList(TextReader& reader);
// The records readHoleList reads, each handed to `take` (as a const
// HoleRecord&) without keeping it.
template <typename Take>
void forEachHoleRecord(TextReader& reader, Take&& take) {
  HoleRecord record{};
  readEachRecordInto<11>(reader, record.items, [&] { take(static_cast<const HoleRecord&>(record)); });
}

// The refusal of a hole list (read from `path`) whose hole key holds a
// control character: read as part of the key, it can name no file (a file
// holding a NUL is refused as it is opened). Names the file and the record; "" when every key is free of them.
std::string controlCharacterKeyRefusal(const std::string& path, const std::vector<std::string>& keys);
// The same for the layer codes of a stratum order (read from `path`).
std::string controlCharacterCodeRefusal(const std::string& path, const std::vector<std::string>& codes);
// The refusal of a hole list (read from `path`) that lists a hole twice: a
// key names the hole's files, so two equal keys are one hole entered twice.
// Names the file and the first key in `keys` equal to one before it, as that
// later record writes it; "" when every key differs from the others.
std::string repeatedKeyRefusal(const std::string& path, const std::vector<std::string>& keys,
                               KeyComparison comparison);
// The message of a hole list without any hole before "END".
std::string emptyHoleListMessage(const std::string& path);

// The stratum order as a procedure reads it: its path as found on disk (""
// when the handler passed the opening over) and its records.
struct StratumOrder {
  std::string path;
  std::vector<StratumOrderRecord> layers;
};

// How a procedure reads the stratum order: its statement labels, the most
// records it reads, and whether a record cut short by the end of the file
// (where the handler goes on) keeps the record before's items or is empty.
struct StratumOrderReading {
  int openLabel = 0;
  int readLabel = 0;
  size_t limit = 100;
  bool shortRecordKeepsItemsBefore = false;
};
// DCSH at `path`, opened and read as statements of `frame`: records up to
// the "END" record, the end of the file or the limit.
StratumOrder readStratumOrder(ErrorFrame& frame, const std::string& path, const StratumOrderReading& how);

}  // namespace common
