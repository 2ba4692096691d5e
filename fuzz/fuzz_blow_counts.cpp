// libFuzzer: the SPT layer files BGT as Blowstat reads them, and the
// blow-count texts. No crash, no hang; at most the records a layer takes;
// the file's text saved in another encoding reads as the bytes do.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "blowstat/blow_counts.h"
#include "common/errors.h"
#include "common/numbers.h"
#include "common/text_records.h"
#include "fuzz/fuzz_support.h"

using fuzzing::check;

namespace {

void decode(std::string_view text) {
  const blowstat::BlowCount count = blowstat::decodeBlowCount(text);
  check(std::isfinite(count.n));
  check(count.excluded == (text.find('*') != std::string_view::npos));
}

// The records of the layer file of `bytes`, or its refusal.
fuzzing::Outcome recordsOf(std::string_view bytes) {
  return fuzzing::outcomeOf([&] {
    common::TextReader reader = common::TextReader::fromBytes(bytes);
    const std::vector<blowstat::BlowCountRecord> records = blowstat::readBlowCountRecords(reader);
    check(records.size() <= blowstat::kMaxLayerRecords);
    fuzzing::Lines lines;
    for (const blowstat::BlowCountRecord& r : records) {
      // A record whose number is an infinity's text is refused, not read.
      check(!common::IsNonFiniteText(r.depth) && !common::IsNonFiniteText(r.rodLength));
      decode(r.countText);
      lines.push_back(fuzzing::line(r.hole, r.depth, r.rodLength, r.countText));
    }
    return lines;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzzing::bytesOf(data, size);
  decode(bytes);
  fuzzing::checkReSavedTwins(bytes, recordsOf);
  return 0;
}
