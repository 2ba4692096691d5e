// libFuzzer: the point file JZBGYHSJ and the site parameters YHPB as the
// grid window and the site-parameter window read them. No crash, no hang;
// the table never holds more points than it takes, and a file over that
// says so; each file's text saved in another encoding reads as the bytes
// do.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/errors.h"
#include "fuzz/fuzz_support.h"
#include "liqsand/data/grid_window_load.h"
#include "liqsand/data/point_file.h"
#include "liqsand/data/point_save.h"
#include "liqsand/data/site_parameters.h"

using fuzzing::check;

namespace {

// What each reader takes from the files written with `bytes`: the points
// read into a table that held others, and YHPB as both windows read it.
// These files are all there: only their bytes can be refused.
std::vector<fuzzing::Outcome> readAs(std::string_view bytes) {
  const std::string points = fuzzing::projectFile("JZBGYHSJ", bytes);
  const std::string site = fuzzing::projectFile("YHPB", bytes);
  const std::vector<fuzzing::Outcome> read{
      fuzzing::outcomeOf([&] {
        liqsand::LiquefactionTable table(3);
        table[1][0] = "kept";
        const bool truncated = liqsand::readPointFile(points, table);
        check(table.size() <= static_cast<size_t>(liqsand::kPointCapacity));
        check(!truncated || table.size() == static_cast<size_t>(liqsand::kPointCapacity));
        (void)liqsand::saveStopIndex(table);
        if (!table.empty()) (void)liqsand::pointRecordLines(table.back());
        fuzzing::Lines lines{fuzzing::line(truncated)};
        for (const liqsand::LiquefactionPointRecord& point : table) lines.push_back(fuzzing::line(point));
        return lines;
      }),
      fuzzing::outcomeOf([&] {
        const liqsand::SiteParameters p = liqsand::readSiteParameters(site);
        return fuzzing::Lines{fuzzing::line(p.maxDepth, p.boxes, p.intensity, p.holeCodes)};
      }),
      fuzzing::outcomeOf([&] {
        const std::vector<std::string> kept = liqsand::keptHoleFilterLines(site);
        check(kept.size() <= static_cast<size_t>(liqsand::kYhpbHoleFilterLines));
        return kept;
      }),
      fuzzing::outcomeOf([&] {
        liqsand::LiquefactionState s;
        liqsand::readSiteParametersInto(site, s);
        return fuzzing::Lines{fuzzing::line(s.maxDepthText, s.maxDepth, s.waterDepth, s.siteWaterDepth,
                                            s.checkedLayers, s.referenceBlowCount, s.seismicIntensity,
                                            s.holeFilter)};
      })};
  for (const fuzzing::Outcome& outcome : read) check(fuzzing::readOrBytesRefused(outcome));
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzzing::bytesOf(data, size);
  fuzzing::checkReSavedTwins(bytes, readAs);
  (void)liqsand::SampleLength(bytes);
  try {
    (void)liqsand::MaxDepth(bytes);
  } catch (const common::ProgramError& e) {
    check(e.number() == common::err::Overflow);
  }
  return 0;
}
