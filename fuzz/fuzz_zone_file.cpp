// libFuzzer: the zone file FQSJ read with the SPT collection's limits, the
// zone answers, and the hole list DK: no crash, no hang (a huge count must
// fail at once, not run through), and the tables stay within their bounds.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/file_names.h"
#include "common/project_files.h"
#include "common/text_records.h"
#include "common/zone_file.h"
#include "fuzz/fuzz_support.h"

using fuzzing::check;

namespace {

void zoneFile(std::string_view bytes) {
  fuzzing::projectFile("FQSJ", bytes);
  common::ZoneFile file;
  try {
    file = common::readZoneFile(fuzzing::project(), common::kSptZoneLimits);
  } catch (const common::ProgramError& e) {
    check(e.number() == common::err::SubscriptOutOfRange || e.number() == common::err::TypeMismatch ||
          fuzzing::refusesTheBytes(e));
    return;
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
}

void holeList(std::string_view bytes) {
  std::vector<common::HoleRecord> holes;
  try {
    common::TextReader reader = common::TextReader::fromBytes(bytes);
    holes = common::readHoleList(reader);
  } catch (const common::ProgramError&) {
    return;
  }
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
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzzing::bytesOf(data, size);
  zoneFile(bytes);
  holeList(bytes);
  return 0;
}
