#include "zone_file.h"

#include <cmath>
#include <optional>
#include <utility>

#include "errors.h"
#include "file_names.h"
#include "text_records.h"

namespace common {

namespace {

// A count as the loops over it run: text that is no number is a type
// mismatch (asNumber throws it); a fraction runs to its whole part; nothing
// or less runs 0 times.
double loopCount(const ItemValue& count) {
  const double n = count.asNumber();
  return n > 0 ? std::floor(n) : 0;
}

// Reads one item; past the end of the file the target keeps its value
// (looked at first: a short file with a large count reads past its end many
// times, and a reader throws only there).
void readText(TextReader& reader, std::string& target) {
  if (!reader.atEndOfFile()) target = reader.readItem();
}

void readValue(TextReader& reader, ItemValue& target) {
  if (!reader.atEndOfFile()) target = reader.readItemValue();
}

}  // namespace

ZoneFile readZoneFile(const ProjectPaths& paths, const ZoneLimits& limits) {
  ZoneFile file;
  const std::string path = paths.projectFilePath("FQSJ");
  std::optional<TextReader> reader;
  try {
    reader.emplace(TextReader::open(path));
  } catch (const ProgramError& e) {
    if (e.number() == err::FileNotFound) return file;
    throw;
  }
  file.found = true;

  ItemValue zoneCount;
  readValue(*reader, zoneCount);
  // A count over its bound fails before anything more is read: the entry
  // past the table would fail anyway, and a count of 1E20 must not be run
  // through first, reading nothing past the end of the file.
  const double zones = loopCount(zoneCount);
  if (zones > static_cast<double>(limits.maxZones)) throw ProgramError(err::SubscriptOutOfRange, path);
  for (size_t i = 1; static_cast<double>(i) <= zones; ++i) {
    Zone zone;
    readText(*reader, zone.name);
    readValue(*reader, zone.holeCount);
    const double holes = loopCount(zone.holeCount);
    if (holes > static_cast<double>(limits.maxHolesPerZone))
      throw ProgramError(err::SubscriptOutOfRange, path);
    for (size_t j = 1; static_cast<double>(j) <= holes; ++j) {
      std::string key;
      readText(*reader, key);
      zone.holes.push_back(std::move(key));
    }
    file.zones.push_back(std::move(zone));
  }
  return file;
}

std::string zonePrompt(const ZoneFile& file) {
  std::string names;
  for (const Zone& zone : file.zones) names += zone.name + "  ";
  return "统计哪个区{" + names + "}[0-全部统计]";
}

ZoneChoice askZone(ui::Dialogs& dialogs, const ZoneFile& file) {
  return zoneChoiceFor(file, dialogs.inputBox(zonePrompt(file), kZoneTitle, kZoneDefault));
}

ZoneChoice zoneChoiceFor(const ZoneFile& file, std::string answer) {
  ZoneChoice choice;
  choice.answer = std::move(answer);
  if (choice.answer == "0" || choice.answer.empty()) {
    choice.allHoles = true;
    return choice;
  }
  const std::string wanted = upperCase(choice.answer);
  for (const Zone& zone : file.zones) {
    if (upperCase(zone.name) == wanted) {
      choice.zoneName = zone.name;
      choice.holes = zone.holes;
      return choice;
    }
  }
  choice.unknownZone = true;
  return choice;
}

bool zoneAdmits(const ZoneChoice& choice, const std::string& holeKey) {
  if (choice.allHoles) return true;
  if (choice.unknownZone) return false;
  for (const std::string& entry : choice.holes)
    if (equalsIgnoringCase(entry, holeKey)) return true;
  return false;
}

std::string unknownZoneMessage(const std::string& answer) { return "没有" + answer + "分区"; }

}  // namespace common
