// libFuzzer: the hand-off SJGX as the programs read it. No crash, no hang;
// Conetrak's reader refuses (52) exactly an extension that cannot be part
// of a file name and takes nothing from it; and its text saved in another
// encoding reads as the bytes do.

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "common/errors.h"
#include "common/file_names.h"
#include "common/handoff.h"
#include "common/paths.h"
#include "fuzz/fuzz_support.h"

using fuzzing::check;

namespace {

// The hand-off file in the program folder (the fuzzing process's project
// folder), written with `bytes` and read as every program reads it.
common::HandoffItems readAs(std::string_view bytes) {
  fuzzing::writeFile(common::programFolderFile("SJGX"), bytes);
  return common::readHandoffItems();
}

// Every item read, or the refusal.
fuzzing::Outcome itemsOf(std::string_view bytes) {
  const fuzzing::Outcome read = fuzzing::outcomeOf([&] {
    const common::HandoffItems a = readAs(bytes);
    const common::HandoffRecord& r = a.record;
    return fuzzing::Lines{fuzzing::line(a.count, a.item1Text, r.item1.writeForm(), r.dataDir, r.projectExt,
                                        r.selectedNumber, r.item5)};
  });
  // The file is there: its items, however few, are read, unless its bytes
  // are refused.
  check(fuzzing::readOrBytesRefused(read));
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool placed = [] {
    common::setProgramFolder(fuzzing::project().dataDir);
    return true;
  }();
  (void)placed;
  const std::string_view bytes = fuzzing::bytesOf(data, size);
  // The text re-saved as an editor saves "UTF-8 with BOM" or "Unicode".
  if (!std::holds_alternative<fuzzing::Lines>(fuzzing::checkReSavedTwins(bytes, itemsOf))) return 0;
  const common::HandoffItems items = readAs(bytes);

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
  return 0;
}
