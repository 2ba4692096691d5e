/*
 * Turns the collection's input files into holes, SPT tests, soil samples and strata.
 * readCollectionHoles picks holes from the hole list by zone and filter, and readLevellingOffsets
 * then gives each picked hole its offset. DepthOffsets indexes those offsets so that readSptTests,
 * readSoilTests and readStrata can shift each depth by its hole's offset. Tests and samples whose
 * shifted depth falls below zero are dropped, while strata are clamped to zero.
 */
#include "collection_inputs.h"

#include <cmath>
#include <unordered_set>

#include "common/errors.h"
#include "common/file_names.h"
#include "common/item_value.h"
#include "common/numbers.h"
#include "common/project_files.h"

namespace liqsand {

namespace {

using common::FileNumberValue;
using common::upperCase;

// An item taken as read: empty is 0, a number its value, text a type mismatch.
double numberAsRead(const std::string& item) { return common::ItemValue::fromItem(item).asNumber(); }

bool listedIgnoringCase(const std::vector<std::string>& list, const std::string& key) {
  for (const std::string& entry : list)
    if (common::equalsIgnoringCase(entry, key)) return true;
  return false;
}

}  // namespace

// With no slash the text is the count itself. "a/b" is scaled to 30: "50/10" gives 50*30/10 = 150,
// and a zero or negative b leaves a unchanged.
double BlowCountFromText(std::string_view text) {
  const size_t slash = text.find('/');
  if (slash == std::string_view::npos) return FileNumberValue(text);
  const double before = FileNumberValue(text.substr(0, slash));
  const double after = FileNumberValue(text.substr(slash + 1));
  const double n = after > 0 ? before * 30 / after : before;
  // "1D308/10" or "50/1E-310": a count no number holds.
  if (!std::isfinite(n)) throw common::ProgramError(common::err::Overflow, std::string(text));
  return n;
}

// The hole is the text before the first dash, less one leading R or r: "R12-3" gives "12". An id
// with no dash is the hole as it stands.
std::string sampleHole(std::string_view sampleId) {
  const size_t dash = sampleId.find('-');
  if (dash == std::string_view::npos) return std::string(sampleId);
  std::string_view hole = sampleId.substr(0, dash);
  if (!hole.empty() && (hole.front() == 'R' || hole.front() == 'r')) hole.remove_prefix(1);
  return std::string(hole);
}

std::vector<CollectionHole> readCollectionHoles(common::TextReader& dk, const common::ZoneChoice& zone,
                                                const std::vector<std::string>& holeFilter,
                                                std::vector<std::string>* listed) {
  std::vector<CollectionHole> holes;
  std::unordered_set<std::string> zoneKeys;  // upper case
  for (const std::string& key : zone.holes) zoneKeys.insert(upperCase(key));
  const bool everyHole = zone.allHoles;
  if (listed) listed->clear();
  common::forEachRecord<11>(dk, [&](const common::Record<11>& r) {
    // A record whose eleventh item is "16" is skipped entirely and is not even listed.
    if (r[10] == "16") return;
    // `listed` gets every other key before the zone and filter tests, so it names holes that are
    // not picked too.
    if (listed) listed->push_back(r[0]);
    // An unknown zone admits no hole unless the choice takes all holes. An empty filter admits
    // every hole.
    if (!everyHole && (zone.unknownZone || !zoneKeys.count(upperCase(r[0])))) return;
    if (!holeFilter.empty() && !listedIgnoringCase(holeFilter, r[0])) return;
    // The offset stays 0 until readLevellingOffsets sets it.
    holes.push_back({r[0], FileNumberValue(r[1]), r[2], FileNumberValue(r[4]), 0});
  });
  return holes;
}

void readLevellingOffsets(common::TextReader& fqpcsj, std::vector<CollectionHole>& holes) {
  // When a key repeats, its last record wins. The offset is that elevation minus the collar
  // elevation, and 0 for a hole with no record.
  std::unordered_map<std::string, double> lastElevation;
  common::forEachRecord<11>(fqpcsj, [&](const common::Record<11>& r) {
    lastElevation[upperCase(r[0])] = FileNumberValue(r[2]);
  });
  for (CollectionHole& h : holes) {
    const auto found = lastElevation.find(upperCase(h.key));
    h.levellingOffset = found == lastElevation.end() ? 0 : found->second - h.collarElevation;
  }
}

DepthOffsets::DepthOffsets(const std::vector<CollectionHole>& holes, bool levelling) : levelling_(levelling) {
  // Without levelling no index is built, and `of` returns 0 for every hole.
  if (!levelling) return;
  for (const CollectionHole& h : holes) byUpperKey_.emplace(upperCase(h.key), h.levellingOffset);
}

double DepthOffsets::of(const std::string& hole) const {
  if (!levelling_) return 0;
  // The records of a hole mostly stand together.
  if (lastHole_ && hole == *lastHole_) return lastOffset_;
  const auto found = byUpperKey_.find(upperCase(hole));
  lastHole_ = hole;
  lastOffset_ = found == byUpperKey_.end() ? 0 : found->second;
  return lastOffset_;
}

std::vector<SptTest> readSptTests(common::TextReader& bg, const DepthOffsets& offsets) {
  std::vector<SptTest> tests;
  std::string hole;
  common::forEachRecord<4>(bg, [&](const common::Record<4>& r) {
    // An empty first item continues the previous hole. Records before any named hole take the
    // empty key.
    if (!r[0].empty()) hole = r[0];
    const double depth = FileNumberValue(r[1]) + offsets.of(hole);
    if (depth >= 0) tests.push_back({hole, depth, BlowCountFromText(r[3])});
  });
  return tests;
}

std::vector<SoilTest> readSoilTests(common::TextReader& tgsj, const DepthOffsets& offsets) {
  std::vector<SoilTest> samples;
  common::forEachRecord<22>(tgsj, [&](const common::Record<22>& r) {
    std::string hole = sampleHole(r[1]);
    // Unlike the other depths, this one is read as an item, so text here is a type mismatch.
    const double depth = numberAsRead(r[2]) + offsets.of(hole);
    if (depth < 0) return;
    // The clay content is written into the point file as read when it is
    // no number: there it is taken as one.
    common::refuseNonFiniteItem(r[8]);
    samples.push_back({std::move(hole), depth, r[8]});
  });
  return samples;
}

std::vector<StratumEntry> readStrata(common::TextReader& dcsj, const std::vector<CollectionHole>& holes,
                                     const DepthOffsets& offsets) {
  std::unordered_map<std::string, std::string> depthByKey;
  for (const CollectionHole& h : holes) depthByKey.emplace(h.key, h.depth);
  std::vector<StratumEntry> strata;
  std::string hole;
  common::forEachRecord<4>(dcsj, [&](const common::Record<4>& items) {
    if (!items[0].empty()) hole = items[0];
    double bottom = FileNumberValue(items[2]);
    // A bottom under 0.001 counts as unset and takes the hole's depth from the hole list. That
    // lookup matches keys exactly, so a key in another case keeps its value.
    if (bottom < 0.001) {
      const auto found = depthByKey.find(hole);
      if (found != depthByKey.end()) bottom = numberAsRead(found->second);
    }
    bottom += offsets.of(hole);
    if (bottom < 0) bottom = 0;
    strata.push_back({hole, items[1], bottom});
  });
  return strata;
}

}  // namespace liqsand
