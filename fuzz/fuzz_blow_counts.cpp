// libFuzzer: the SPT layer files BGT as Blowstat reads them, and the
// blow-count texts. No crash, no hang; at most the records a layer takes.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "blowstat/blow_counts.h"
#include "common/errors.h"
#include "common/text_records.h"
#include "fuzz/fuzz_support.h"

using fuzzing::check;

namespace {

void decode(std::string_view text) {
  const blowstat::BlowCount count = blowstat::decodeBlowCount(text);
  check(std::isfinite(count.n));
  check(count.excluded == (text.find('*') != std::string_view::npos));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzzing::bytesOf(data, size);
  decode(bytes);
  std::vector<blowstat::BlowCountRecord> records;
  try {
    common::TextReader reader = common::TextReader::fromBytes(bytes);
    records = blowstat::readBlowCountRecords(reader);
  } catch (const common::ProgramError&) {
    return 0;
  }
  check(records.size() <= blowstat::kMaxLayerRecords);
  for (const blowstat::BlowCountRecord& r : records) decode(r.countText);
  return 0;
}
