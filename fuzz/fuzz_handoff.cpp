// libFuzzer: the hand-off SJGX as the programs read it. No crash, no hang;
// Conetrak's reader refuses (52) exactly an extension that cannot be part
// of a file name and takes nothing from it; and the file saved as UTF-8
// behind the byte order mark reads as its GBK twin.

#include <cstddef>
#include <cstdint>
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
common::HandoffItems readAs(std::string_view bytes) {
  fuzzing::writeFile(common::programFolderFile("SJGX"), bytes);
  try {
    return common::readHandoffItems();
  } catch (const common::ProgramError&) {
    check(false);  // the file is there: its items, however few, are read
  }
  return {};
}

bool sameItems(const common::HandoffItems& a, const common::HandoffItems& b) {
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

  // Valid GBK, re-encoded as an editor saves "UTF-8 with BOM".
  if (bytes.starts_with(common::kUtf8ByteOrderMark)) return 0;
  bool valid = false;
  const std::string utf8 = common::gbkToUtf8(bytes, &valid);
  if (!valid) return 0;
  check(sameItems(readAs(std::string(common::kUtf8ByteOrderMark) + utf8), items));
  return 0;
}
