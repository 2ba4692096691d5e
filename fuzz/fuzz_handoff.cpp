// libFuzzer: the hand-off SJGX as the programs read it. No crash, no hang;
// Conetrak's reader refuses (52) exactly an extension that cannot be part
// of a file name and takes nothing from it; and its text saved in another
// encoding reads as the bytes do.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "common/errors.h"
#include "common/file_names.h"
#include "common/gbk.h"
#include "common/handoff.h"
#include "common/paths.h"
#include "fuzz/fuzz_support.h"

using fuzzing::check;

namespace {

// The hand-off file in the program folder (the fuzzing process's project
// folder), written with `bytes` and read as every program reads it.
std::optional<common::HandoffItems> readAs(std::string_view bytes) {
  fuzzing::writeFile(common::programFolderFile("SJGX"), bytes);
  try {
    return common::readHandoffItems();
  } catch (const common::ProgramError& e) {
    // The file is there: its items, however few, are read, unless its
    // bytes are refused.
    check(fuzzing::refusesTheBytes(e));
  }
  return std::nullopt;
}

bool sameItems(const std::optional<common::HandoffItems>& x, const std::optional<common::HandoffItems>& y) {
  if (!x || !y) return !x && !y;
  const common::HandoffItems& a = *x;
  const common::HandoffItems& b = *y;
  return a.count == b.count && a.item1Text == b.item1Text && a.record.dataDir == b.record.dataDir &&
         a.record.projectExt == b.record.projectExt && a.record.selectedNumber == b.record.selectedNumber &&
         a.record.item5 == b.record.item5;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool placed = [] {
    common::setProgramFolder(fuzzing::project().dataDir);
    return true;
  }();
  (void)placed;
  const std::string_view bytes = fuzzing::bytesOf(data, size);
  const std::optional<common::HandoffItems> read = readAs(bytes);
  if (!read) return 0;
  const common::HandoffItems& items = *read;

  common::ProjectPaths paths{"held/", "OLD"};
  int error = 0;
  try {
    common::readHandoffPaths(paths);
  } catch (const common::ProgramError& e) {
    error = e.number();
  }
  if (items.has(3) && !common::isValidFileNameKey(items.record.projectExt)) {
    check(error == common::err::BadFileName && paths.dataDir == "held/" && paths.projectExt == "OLD");
  } else {
    check(error == (items.has(3) ? 0 : common::err::InputPastEnd));
    if (items.has(3)) check(paths.projectExt == items.record.projectExt);
  }

  // The text re-saved as an editor saves "UTF-8 with BOM" or "Unicode".
  bool valid = false;
  const std::string text = common::decodeFileText(std::string(bytes), &valid);
  if (!valid) return 0;
  for (const std::string& twin : fuzzing::reSaved(text)) check(sameItems(readAs(twin), read));
  return 0;
}
