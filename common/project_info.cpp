/*
 * Reads the leading items of GCMC and the hole and display-name pairs of KHZH, one item at a time
 * through a TextReader.
 */
#include "project_info.h"

#include "errors.h"
#include "text_records.h"

namespace common {

const std::string& ProjectRecord::item(size_t n) const {
  static const std::string empty;
  // n counts from 1. Both 0 and a position past the items read give the static empty text, so the
  // returned reference stays valid.
  return n >= 1 && n <= items.size() ? items[n - 1] : empty;
}

ProjectRecord readProjectRecord(const std::string& path, size_t itemCount) {
  TextReader reader = TextReader::open(path);
  ProjectRecord record;
  record.items.resize(itemCount);
  for (std::string& item : record.items) {
    // Items after the end of the file stay empty from the resize.
    if (reader.atEndOfFile()) break;
    item = reader.readItem();
  }
  return record;
}

std::vector<HoleNameRecord> readHoleNameList(const std::string& path) {
  std::vector<HoleNameRecord> list;
  TextReader reader = [&] {
    try {
      return TextReader::open(path);
    } catch (const ProgramError& e) {
      if (e.number() != err::FileNotFound) throw;
      // A missing file reads as no bytes, so the loop below never runs and the list is empty.
      return TextReader::fromBytes({});
    }
  }();
  while (!reader.atEndOfFile()) {
    HoleNameRecord pair;
    pair.hole = reader.readItem();
    if (!reader.atEndOfFile()) pair.displayName = reader.readItem();
    // "END" is compared exactly; the END pair's name is read with it.
    if (pair.hole == "END") break;
    list.push_back(std::move(pair));
  }
  return list;
}

}  // namespace common
