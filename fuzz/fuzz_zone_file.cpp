// libFuzzer: the zone file FQSJ read with the SPT collection's limits, the
// zone answers, and the hole list DK: no crash, no hang (a huge count must
// fail at once, not run through), the tables stay within their bounds, and
// each file's text saved in another encoding reads as the bytes do.

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "common/errors.h"
#include "common/file_names.h"
#include "common/project_files.h"
#include "common/text_records.h"
#include "common/zone_file.h"
#include "fuzz/fuzz_support.h"

using fuzzing::check;

namespace {

// The zones of FQSJ written with `bytes`, or the refusal.
fuzzing::Outcome zoneFile(std::string_view bytes) {
  fuzzing::projectFile("FQSJ", bytes);
  common::ZoneFile file;
  const fuzzing::Outcome read = fuzzing::outcomeOf([&] {
    file = common::readZoneFile(fuzzing::project(), common::kSptZoneLimits);
    fuzzing::Lines zones;
    for (const common::Zone& zone : file.zones)
      zones.push_back(fuzzing::line(zone.name, zone.holeCount.writeForm(), zone.holes));
    return zones;
  });
  if (const fuzzing::Refusal* refusal = std::get_if<fuzzing::Refusal>(&read)) {
    check(refusal->number == common::err::SubscriptOutOfRange || refusal->number == common::err::TypeMismatch ||
          fuzzing::refusesTheBytes(*refusal));
    return read;
  }
  check(file.found);
  check(file.zones.size() <= common::kSptZoneLimits.maxZones);
  for (const common::Zone& zone : file.zones) check(zone.holes.size() <= common::kSptZoneLimits.maxHolesPerZone);
  (void)common::zonePrompt(file);
  // Each zone's name chooses a zone of that name, whose holes all pass.
  for (const common::Zone& zone : file.zones) {
    const common::ZoneChoice choice = common::zoneChoiceFor(file, zone.name);
    if (zone.name.empty() || zone.name == "0") {
      check(choice.allHoles);
      continue;
    }
    check(!choice.unknownZone && common::equalsIgnoringCase(choice.zoneName, zone.name));
    // A few keys: each look runs through the whole zone.
    for (size_t k = 0; k < choice.holes.size() && k < 8; ++k)
      check(common::zoneAdmits(choice, choice.holes[k]));
  }
  return read;
}

// The records of the hole list of `bytes`, or the refusal.
fuzzing::Outcome holeList(std::string_view bytes) {
  std::vector<common::HoleRecord> holes;
  const fuzzing::Outcome read = fuzzing::outcomeOf([&] {
    common::TextReader reader = common::TextReader::fromBytes(bytes);
    holes = common::readHoleList(reader);
    fuzzing::Lines records;
    for (const common::HoleRecord& hole : holes) records.push_back(fuzzing::line(hole.items));
    return records;
  });
  if (!std::holds_alternative<fuzzing::Lines>(read)) return read;
  for (const common::HoleRecord& hole : holes) {
    (void)hole.depth();
  }
  // The same records one by one.
  common::TextReader again = common::TextReader::fromBytes(bytes);
  size_t count = 0;
  common::forEachHoleRecord(again, [&](const common::HoleRecord& hole) {
    check(count < holes.size() && hole.items == holes[count].items);
    ++count;
  });
  check(count == holes.size());
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzzing::bytesOf(data, size);
  fuzzing::checkReSavedTwins(bytes, zoneFile);
  fuzzing::checkReSavedTwins(bytes, holeList);
  return 0;
}
