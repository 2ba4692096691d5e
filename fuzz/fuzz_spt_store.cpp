// libFuzzer: the SPT store BGSJK, the layer list dcsh and the stratum names
// dcshA as the store merge reads them. No crash, no hang; the lists keep
// their bounds, and the store yields no more records than it has lines.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/errors.h"
#include "common/text_records.h"
#include "fuzz/fuzz_support.h"
#include "liqsand/reports/spt_store_merge.h"

using fuzzing::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzzing::bytesOf(data, size);
  try {
    common::TextReader store = common::TextReader::fromBytes(bytes);
    size_t count = 0;
    liqsand::forEachSptStoreRecord(store, [&](const liqsand::SptStoreRecord&) { ++count; });
    check(count <= size + 1);
  } catch (const common::ProgramError& e) {
    // Past the end is read as the end: only the bytes can be refused.
    check(fuzzing::refusesTheBytes(e));
  }
  try {
    common::TextReader dcsh = common::TextReader::fromBytes(bytes);
    check(liqsand::readLayerList(dcsh).size() <= 200);
  } catch (const common::ProgramError&) {
  }
  try {
    common::TextReader dcshA = common::TextReader::fromBytes(bytes);
    check(liqsand::readStratumNames(dcshA).size() <= 200);
  } catch (const common::ProgramError&) {
  }
  return 0;
}
