#pragma once
// The zone file FQSJ and the zone question asked before layered data are
// built: which zone's holes to take, or all of them.
//
// FQSJ is one flat run of items: the zone count, then per zone its name,
// its hole count and that many hole keys. No END item.
//
// Failures. A missing FQSJ is no failure: the question is still asked, with
// nothing between the braces. A file that ends early is read as far as it
// goes: the names and keys not read are empty, the counts not read 0.
// Everything else is thrown as ProgramError for the caller's error frame,
// always before the question is shown:
//   9   a zone count over limits.maxZones, or a hole count over
//       limits.maxHolesPerZone (at once, before the zones or holes are
//       read: the loops never run past the limits);
//   13  a count that is not a number;
//   52, 57, 70, 75, 76 ...  FQSJ exists but cannot be read.
// The builders run readZoneFile() and askZone() through frame.attempt() at
// the labels of their zone phase, so these reach their generic message
// before anything is deleted.

#include <cstddef>
#include <string>
#include <vector>

#include "item_value.h"
#include "paths.h"
#include "ui/dialogs.h"

namespace common {

// Table bounds of the zone file: over them the read fails with 9. Conetrak
// allows 100 zones of 5000 holes; the SPT liquefaction program 9000 holes.
struct ZoneLimits {
  size_t maxZones = 100;
  size_t maxHolesPerZone = 5000;
};
inline constexpr ZoneLimits kSptZoneLimits{100, 9000};

struct Zone {
  std::string name;
  ItemValue holeCount;             // as read
  std::vector<std::string> holes;  // one entry per counted hole, in file order
};

struct ZoneFile {
  bool found = false;  // false: FQSJ does not exist
  std::vector<Zone> zones;
};

// Reads FQSJ of the project. Throws as the header comment says.
ZoneFile readZoneFile(const ProjectPaths& paths, const ZoneLimits& limits = {});

// The answer to the zone question.
struct ZoneChoice {
  bool allHoles = false;     // "0", empty answer or Cancel: every hole passes
  bool unknownZone = false;  // the answer names no zone: the caller shows
                             // unknownZoneMessage(answer) and changes nothing
  std::string answer;        // as the box returned it ("" after Cancel)
  std::vector<std::string> holes;  // the chosen zone's hole keys, as FQSJ lists them
  std::string zoneName;      // the chosen zone's name as FQSJ writes it
};

// "统计哪个区{" & every name followed by two blanks & "}[0-全部统计]"
std::string zonePrompt(const ZoneFile& file);
inline constexpr const char* kZoneTitle = "分区统计";
inline constexpr const char* kZoneDefault = "0";

// Asks the zone question (one input box, no message of its own). A zone is
// found by its name, letter case ignored, blanks and other characters
// counting; the first in file order wins.
ZoneChoice askZone(ui::Dialogs& dialogs, const ZoneFile& file);

// The choice an answer makes (what askZone does after the box).
ZoneChoice zoneChoiceFor(const ZoneFile& file, std::string answer);

// Whether a hole of the hole list enters the builder's list: every hole for
// all holes, otherwise a hole the chosen zone lists, its key compared with
// letter case ignored (once, however often the zone lists it); none for an
// unknown zone.
bool zoneAdmits(const ZoneChoice& choice, const std::string& holeKey);

// "没有" & answer & "分区": shown by the caller for an unknown zone.
std::string unknownZoneMessage(const std::string& answer);

}  // namespace common
