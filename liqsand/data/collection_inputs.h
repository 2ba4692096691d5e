#pragma once
// What the SPT point collection reads from the project: the holes of DK,
// their levelling offsets from FQPCSJ, the SPT records of BG, the soil
// tests of TGSJ and the strata of DCSJ. Plain functions over open readers;
// the collection owns the files and their failure cases.
//
// Hole keys are compared exactly between DK, BG, TGSJ and DCSJ; the zone,
// the hole filter and the levelling records ignore letter case. Every list
// keeps its file's order. A number taken from an item (and TGSJ's clay
// content, which the point file takes as one) that is an infinity's text
// throws ProgramError 6 (common::FileNumberValue); keys and codes are texts.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/text_records.h"
#include "common/zone_file.h"

namespace liqsand {

struct CollectionHole {
  std::string key;
  double collarElevation = 0;  // DK item 2
  std::string depth;           // DK item 3 as read: a number only when a
                               // stratum bottom of 0 takes it (readStrata)
  double groundwater = 0;      // DK item 5, never levelled
  double levellingOffset = 0;  // levelled ground minus collar, m
};

struct SptTest {
  std::string hole;
  double startDepth = 0;  // levelled when levelling is on
  double blowCount = 0;
};

struct SoilTest {
  std::string hole;
  double depth = 0;      // levelled when levelling is on
  std::string clayText;  // TGSJ item 9 as read
};

struct StratumEntry {
  std::string hole;
  std::string code;
  double bottom = 0;  // levelled when levelling is on; never below 0
};

// N of a blow text: the leading number of the text; with a "/", the number
// before it times 30 over the number after it ("50/10" gives 150). A part
// after the slash that is not a positive number leaves N the number before
// the slash. A quotient too large for a number, or a part that is an
// infinity's text, throws ProgramError 6.
double BlowCountFromText(std::string_view text);

// The hole of a TGSJ sample id: the part before the first "-" without a
// leading "R" or "r" ("R3-2" gives "3"); the whole id when it has no "-".
std::string sampleHole(std::string_view sampleId);

// DK: every hole but those of kind "16", up to "END" or the end of the
// file; with a zone chosen only the holes the zone lists (each hole once,
// however often the zone lists it); then, when `holeFilter` is not empty,
// only the holes it names. The depth (item 3) is kept as read. `listed`,
// when given, receives the key of every hole not of kind "16", before the
// zone and the filter, in file order.
std::vector<CollectionHole> readCollectionHoles(common::TextReader& dk, const common::ZoneChoice& zone,
                                                const std::vector<std::string>& holeFilter,
                                                std::vector<std::string>* listed = nullptr);

// FQPCSJ: sets each hole's levelling offset from the last record naming it
// (item 1; item 3 the levelling elevation): elevation minus collar. A hole
// without a record keeps offset 0.
void readLevellingOffsets(common::TextReader& fqpcsj, std::vector<CollectionHole>& holes);

// The offset added to the depths of a record of BG, TGSJ or DCSJ: with
// levelling on, that of the first kept hole whose key equals the record's
// hole without regard to case (0 for none); with levelling off always 0.
class DepthOffsets {
 public:
  DepthOffsets(const std::vector<CollectionHole>& holes, bool levelling);
  double of(const std::string& hole) const;

 private:
  bool levelling_;
  std::unordered_map<std::string, double> byUpperKey_;
  mutable std::optional<std::string> lastHole_;  // none before the first look-up
  mutable double lastOffset_ = 0;
};

// BG: hole (empty: the record before's), start depth, -, blow text. A
// record whose levelled start depth is below 0 is left out (its hole still
// passes to an empty hole after it).
std::vector<SptTest> readSptTests(common::TextReader& bg, const DepthOffsets& offsets);

// TGSJ: item 1 "END" ends the list; item 2 the sample id, item 3 the depth
// (empty counts 0; text throws ProgramError 13), item 9 the clay content.
// A sample whose levelled depth is below 0 is left out.
std::vector<SoilTest> readSoilTests(common::TextReader& tgsj, const DepthOffsets& offsets);

// DCSJ: hole (empty: the record before's), stratum code, bottom. A bottom
// below 0.001 is the depth of the kept hole of exactly that key (unchanged
// when there is none; an empty depth is 0, one that is text throws
// ProgramError 13); then levelled, and a bottom below 0 becomes 0.
std::vector<StratumEntry> readStrata(common::TextReader& dcsj, const std::vector<CollectionHole>& holes,
                                     const DepthOffsets& offsets);

}  // namespace liqsand
