// libFuzzer: the point file JZBGYHSJ and the site parameters YHPB as the
// grid window and the site-parameter window read them. No crash, no hang;
// the table never holds more points than it takes, and a file over that
// says so.

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/errors.h"
#include "fuzz/fuzz_support.h"
#include "liqsand/data/grid_window_load.h"
#include "liqsand/data/point_file.h"
#include "liqsand/data/point_save.h"
#include "liqsand/data/site_parameters.h"

using fuzzing::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzzing::bytesOf(data, size);
  try {
    const std::string points = fuzzing::projectFile("JZBGYHSJ", bytes);
    liqsand::LiquefactionTable table(3);
    table[1][0] = "kept";
    const bool truncated = liqsand::readPointFile(points, table);
    check(table.size() <= static_cast<size_t>(liqsand::kPointCapacity));
    check(!truncated || table.size() == static_cast<size_t>(liqsand::kPointCapacity));
    (void)liqsand::saveStopIndex(table);
    if (!table.empty()) (void)liqsand::pointRecordLines(table.back());

    const std::string site = fuzzing::projectFile("YHPB", bytes);
    (void)liqsand::readSiteParameters(site);
    check(liqsand::keptHoleFilterLines(site).size() <= static_cast<size_t>(liqsand::kYhpbHoleFilterLines));
    liqsand::LiquefactionState state;
    liqsand::readSiteParametersInto(site, state);
    (void)liqsand::SampleLength(bytes);
    try {
      (void)liqsand::MaxDepth(bytes);
    } catch (const common::ProgramError& e) {
      check(e.number() == common::err::Overflow);
    }
  } catch (const common::ProgramError& e) {
    // These files are all there: only their bytes can be refused.
    check(fuzzing::refusesTheBytes(e));
  }
  return 0;
}
