// libFuzzer: the SPT collection's readers of DK, FQPCSJ, BG, TGSJ and DCSJ,
// and the blow texts and sample ids they take apart. The first byte picks
// the file and the levelling; the rest is the file. No crash, no hang,
// what the readers promise: no depth below 0 kept; and the file's text
// saved in another encoding reads as the bytes do.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/text_records.h"
#include "common/zone_file.h"
#include "fuzz/fuzz_support.h"
#include "liqsand/data/collection_inputs.h"

using fuzzing::check;

namespace {

// Holes as DK might give them, some with levelling offsets.
std::vector<liqsand::CollectionHole> someHoles() {
  std::vector<liqsand::CollectionHole> holes(3);
  holes[0].key = "ZK1";
  holes[0].depth = "20";
  holes[0].levellingOffset = -2.5;
  holes[1].key = "zk2";
  holes[1].depth = "abc";
  holes[2].key = "";
  holes[2].levellingOffset = 1.5;
  return holes;
}

// What the reader that `mode` picks takes from `bytes`: a line per hole,
// test or stratum kept (the levelling offsets of the holes for FQPCSJ).
fuzzing::Lines read(unsigned mode, std::string_view bytes) {
  common::TextReader reader = common::TextReader::fromBytes(bytes);
  std::vector<liqsand::CollectionHole> holes = someHoles();
  const liqsand::DepthOffsets offsets(holes, mode & 8);
  fuzzing::Lines lines;
  const auto holeLines = [&](const std::vector<liqsand::CollectionHole>& kept) {
    for (const liqsand::CollectionHole& h : kept)
      lines.push_back(fuzzing::line(h.key, h.collarElevation, h.depth, h.groundwater, h.levellingOffset));
  };
  switch (mode % 6) {
    case 0: {
      common::ZoneChoice all;
      all.allHoles = true;
      std::vector<std::string> listed;
      const auto kept = liqsand::readCollectionHoles(reader, all, {}, &listed);
      for (const liqsand::CollectionHole& h : kept) check(std::isfinite(h.groundwater));
      holeLines(kept);
      lines.push_back(fuzzing::line(listed));
      break;
    }
    case 1: {
      common::ZoneChoice zone;
      zone.holes = {"ZK1", "zk1", "", "T5"};
      holeLines(liqsand::readCollectionHoles(reader, zone, {"zk1", "T5", ""}));
      break;
    }
    case 2:
      liqsand::readLevellingOffsets(reader, holes);
      for (const liqsand::CollectionHole& h : holes) check(std::isfinite(h.levellingOffset));
      holeLines(holes);
      break;
    case 3:
      for (const liqsand::SptTest& t : liqsand::readSptTests(reader, offsets)) {
        check(t.startDepth >= 0);
        lines.push_back(fuzzing::line(t.hole, t.startDepth, t.blowCount));
      }
      break;
    case 4:
      for (const liqsand::SoilTest& t : liqsand::readSoilTests(reader, offsets)) {
        check(t.depth >= 0);
        lines.push_back(fuzzing::line(t.hole, t.depth, t.clayText));
      }
      break;
    default:
      for (const liqsand::StratumEntry& s : liqsand::readStrata(reader, holes, offsets)) {
        check(s.bottom >= 0);
        lines.push_back(fuzzing::line(s.hole, s.code, s.bottom));
      }
      break;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes = fuzzing::bytesOf(data + 1, size - 1);
  // The collection's error frame takes every numbered error.
  fuzzing::checkReSavedTwins(bytes, [mode = data[0]](std::string_view file) {
    return fuzzing::outcomeOf([&] { return read(mode, file); });
  });
  try {
    check(std::isfinite(liqsand::BlowCountFromText(bytes)));
  } catch (const common::ProgramError& e) {
    check(e.number() == common::err::Overflow);
  }
  const std::string hole = liqsand::sampleHole(bytes);
  check(hole.size() <= bytes.size());
  return 0;
}
