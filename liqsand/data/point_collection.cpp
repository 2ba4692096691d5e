/*
 * Collects the SPT points of a chosen zone from the project's hole list, levelling, SPT, soil and
 * strata files, writes them to the point file and then reloads the window. One error frame maps
 * each phase label to a reaction: a missing hole list, SPT or strata file leaves with a message, a
 * missing levelling or soil file is passed over, and other failures leave with the generic box.
 * Cancelling the zone, water or levelling question ends the run with nothing written. The result
 * tells whether the file was written.
 */
#include "point_collection.h"

#include <optional>
#include <string>
#include <vector>

#include "common/error_frame.h"
#include "common/errors.h"
#include "common/file_names.h"
#include "common/handoff.h"
#include "common/numbers.h"
#include "common/project_files.h"
#include "common/text_records.h"
#include "common/zone_file.h"
#include "liqsand/data/collection_inputs.h"
#include "liqsand/data/point_generator.h"
#include "liqsand/data/site_parameters.h"

namespace liqsand {

namespace {

using common::err::FileNotFound;
using common::err::InputPastEnd;
using common::ErrorFrame;
using common::Reaction;
using common::TextReader;

// Statement labels, one per phase; the generic box shows them.
enum Label : int {
  // Only the hole-list, levelling, SPT, soil and strata labels have a handler of their own for a
  // missing file.
  kStart = 0,
  kReadZones = 10,
  kAskZone = 50,
  kOpenHoles = 80,
  kReadHoles = 100,
  kReadLevelling = 360,
  kOffsets = 380,
  kReadSpt = 400,
  kCheckSpt = 450,
  kReadSoil = 500,
  kCloseSoil = 550,
  kReadStrata = 600,
  kGenerate = 650,
};

const char* const kTitle = "错误";
const char* const kWaterPrompt = "[1-用场地液化判别水位 2-用各个孔液化判别水位]";
const char* const kWaterTitle = "液化判别时地下水位用法";
const char* const kLevellingPrompt = "[1-不考虑 2-考虑]";
const char* const kLevellingTitle = "液化判别时是否考虑平场标高";

common::CaseMessage titled(std::string text) { return common::withTitle(common::plainMessage(std::move(text)), kTitle); }

void tell(ui::Dialogs& dialogs, const std::string& text) { dialogs.message(text, std::string(kTitle)); }

}  // namespace

// With 3100 points found, the message names 3100 and the capacity of 2900 and asks for the points
// to be collected by zone.
std::string tooManyPointsMessage(size_t found) {
  return "找到" + std::to_string(found) + "个标贯点，最多只能容纳" + std::to_string(kPointCapacity) +
         "个，请分区收集!";
}

std::string badExtensionMessage(const std::string& ext) { return "工程扩展名" + ext + "不能作为文件名的一部分!"; }

bool SptDataGenerator(ui::Dialogs& dialogs, LiquefactionState& state, const std::function<void()>& reload) {
  ErrorFrame frame(dialogs, state.handoff.dataDir, {
      common::onError(FileNotFound, {kOpenHoles}, Reaction::Leave, titled("没有单孔数据!")),
      common::onError(FileNotFound, {kReadLevelling}, Reaction::NextStatement),
      common::onError(FileNotFound, {kReadSpt}, Reaction::Leave, titled(kNoSptMessage)),
      common::onError(FileNotFound, {kReadSoil}, Reaction::NextStatement),
      common::onError(FileNotFound, {kReadStrata}, Reaction::Leave, titled("没有场地内各孔地层数据")),
      common::onError(InputPastEnd, common::anyLabel, Reaction::NextStatement),
      common::onError(common::anyError, common::anyLabel, Reaction::Leave,
                      common::withTitle(common::genericMessage("错误类型为", " 错误语句为"), kTitle)),
  });

  // This is set only after the point file has been committed, so every early return leaves it
  // false.
  bool written = false;
  frame.run([&] {
    frame.at(kStart);
    frame.attempt([&] { state.handoff = common::readHandoff(); });
    frame.setDataDir(state.handoff.dataDir);
    const common::ProjectPaths paths = state.paths();
    // With no layers to judge there is nothing to collect, so the run stops before the zone file
    // is read.
    if (state.checkedLayers.empty()) return tell(dialogs, kNoLayerMessage);
    // The extension ends every file name the run opens or writes.
    if (!common::isValidFileNameKey(paths.projectExt)) return tell(dialogs, badExtensionMessage(paths.projectExt));

    frame.at(kReadZones);
    common::ZoneFile zones;
    frame.attempt([&] { zones = common::readZoneFile(paths, common::kSptZoneLimits); });
    frame.at(kAskZone);
    const std::optional<std::string> zoneAnswer =
        dialogs.inputBoxOrCancel(common::zonePrompt(zones), common::kZoneTitle, common::kZoneDefault);
    // Cancelling the zone question ends the run before any file is written.
    if (!zoneAnswer) return;
    const common::ZoneChoice zone = common::zoneChoiceFor(zones, *zoneAnswer);

    frame.at(kOpenHoles);
    std::optional<TextReader> dk;
    frame.attempt([&] { dk.emplace(TextReader::open(paths.projectFilePath("DK"))); });
    frame.at(kReadHoles);
    std::vector<CollectionHole> holes;
    std::vector<std::string> listed;
    // The hole list is read only when DK opened; listed gathers every hole key as read, for the
    // duplicate check below.
    if (dk) frame.attempt([&] { holes = readCollectionHoles(*dk, zone, state.holeFilter, &listed); });
    const std::string holeListPath = dk ? dk->path() : std::string();
    // The reader is closed before the questions and the other files, and its path is kept for the
    // duplicate message.
    dk.reset();
    // A hole listed twice would give its points twice. Keys are told apart
    // exactly, as DK is matched to BG, TGSJ and DCSJ.
    if (const std::string refusal =
            common::repeatedKeyRefusal(holeListPath, listed, common::KeyComparison::Exact);
        !refusal.empty())
      return tell(dialogs, refusal);
    if (holes.empty()) return tell(dialogs, kNoHoleMessage);

    const std::optional<std::string> waterMode = dialogs.inputBoxOrCancel(kWaterPrompt, kWaterTitle, "1");
    if (!waterMode) return;
    const std::optional<std::string> levelling = dialogs.inputBoxOrCancel(kLevellingPrompt, kLevellingTitle, "1");
    if (!levelling) return;
    // Kept in the state; only the answer 2 applies the levelling.
    state.levellingMode = *levelling;

    frame.at(kReadLevelling);
    // A missing FQPCSJ goes on to the next statement, so the offsets are built from the holes as
    // DK left them.
    frame.attempt([&] {
      TextReader fqpcsj = TextReader::open(paths.projectFilePath("FQPCSJ"));
      readLevellingOffsets(fqpcsj, holes);
    });
    frame.at(kOffsets);
    // The same offsets go to the SPT, soil and strata readers below.
    const DepthOffsets offsets(holes, state.levellingMode == "2");

    GenerationInput input;
    frame.at(kReadSpt);
    frame.attempt([&] {
      TextReader bg = TextReader::open(paths.projectFilePath("BG"));
      input.sptTests = readSptTests(bg, offsets);
    });
    frame.at(kCheckSpt);
    if (input.sptTests.empty()) return tell(dialogs, kNoSptMessage);

    frame.at(kReadSoil);
    frame.attempt([&] {
      TextReader tgsj = TextReader::open(paths.projectFilePath("TGSJ"));
      input.soilTests = readSoilTests(tgsj, offsets);
    });
    frame.at(kReadStrata);
    frame.attempt([&] {
      TextReader dcsj = TextReader::open(paths.projectFilePath("DCSJ"));
      input.strata = readStrata(dcsj, holes, offsets);
    });

    frame.at(kGenerate);
    input.holes = std::move(holes);
    input.checkedLayers = state.checkedLayers;
    // Only the answer 2 sets perHoleWater; any other answer leaves it false.
    input.perHoleWater = *waterMode == "2";
    input.siteWaterDepth = state.siteWaterDepth;
    input.maxDepth = common::NumberValue(state.maxDepthText);
    input.sampleLength = state.sampleLength;
    const std::vector<CollectedPoint> points =
        pointsWithinDepth(generatePoints(input), MaxDepth(state.maxDepthText));
    if (points.empty()) return tell(dialogs, kNoPointMessage);
    // More than 2900 points refuses the whole collection rather than cutting it, whereas the load
    // keeps the first 2900.
    if (points.size() > static_cast<size_t>(kPointCapacity)) return tell(dialogs, tooManyPointsMessage(points.size()));

    // A failed write leaves written false and skips the reload.
    const common::Attempt write = frame.attempt([&] {
      common::TextWriter out = common::TextWriter::create(paths.projectFilePath("JZBGYHSJ"));
      for (const CollectedPoint& p : points) out.rawLine(collectionLine(p));
      out.commit();
    });
    if (write.failed()) return;
    written = true;
    // The reload reruns the load step, so the grid shows the new point file.
    reload();
  });
  return written;
}

}  // namespace liqsand
