#include "column_data_builder.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/error_frame.h"
#include "common/errors.h"
#include "common/handoff.h"
#include "common/numbers.h"
#include "common/project_files.h"
#include "common/text_records.h"
#include "raw_sounding.h"

namespace conetrak {

namespace {

using common::Reaction;

// Statement labels, one per phase; the generic box shows them.
enum Label : int {
  kReadHoles = 10,
  kReadStrata = 20,
  kHoleLoop = 30,
  kProbeSingle = 40,
  kCloseProbeSingle = 45,
  kProbeDouble = 50,
  kCloseProbeDouble = 55,
  kOpenHoleStrata = 60,
  kWalkHoleStrata = 65,
  kSingleMeanSetUp = 70,
  kSingleMeanReading = 72,
  kSingleMeanMean = 74,
  kSingleMeanReturn = 76,
  kDoubleMeanSetUp = 80,
  kDoubleMeanReading = 82,
  kDoubleMeanMean = 84,
  kDoubleMeanReturn = 86,
  kWriteSingle = 90,
  kWriteDouble = 100,
  kDone = 110,
};

struct Hole {
  std::string key;
  double depth = 0;
};

// One layer of the hole at hand.
struct Layer {
  std::string code;
  double top = 0;
  double bottom = 0;
  std::string rockSoilCode;
  LayerMean single;
  LayerMean twin;  // qc and fs
};

// One DCSJ record of a hole: stratum code, bottom text, rock or soil code.
struct StratumEntry {
  std::string code;
  std::string bottom;
  std::string rockSoilCode;
};

// DCSJ grouped by hole, each hole's records in file order. The file is
// walked once; a record with an empty hole item belongs to the hole of the
// record before it, whichever hole that is.
//
// Each hole's records are packed into one text (every item as its length
// and its bytes) and unpacked only when the hole is built: three strings a
// record would hold the project's whole table at several times its size.
// A length below 255 takes one byte; a longer one is 255 and four bytes.
class HoleStrata {
 public:
  void append(const std::string& hole, const std::string& code, const std::string& bottom,
              const std::string& rockSoilCode) {
    if (!packed_ || hole != lastHole_) {
      packed_ = &holes_[hole];
      lastHole_ = hole;
    }
    for (const std::string* item : {&code, &bottom, &rockSoilCode}) {
      if (item->size() < kLongItem) {
        packed_->push_back(static_cast<char>(item->size()));
      } else {
        const uint32_t size = static_cast<uint32_t>(item->size());
        packed_->push_back(static_cast<char>(kLongItem));
        packed_->append(reinterpret_cast<const char*>(&size), sizeof size);
      }
      packed_->append(*item);
    }
  }

  // The records of `hole`, or nothing when DCSJ has none.
  std::optional<std::vector<StratumEntry>> find(const std::string& hole) const {
    const auto it = holes_.find(hole);
    if (it == holes_.end()) return std::nullopt;
    std::vector<StratumEntry> entries;
    std::string_view rest = it->second;
    auto next = [&rest] {
      uint32_t size = static_cast<unsigned char>(rest.front());
      rest.remove_prefix(1);
      if (size == kLongItem) {
        std::memcpy(&size, rest.data(), sizeof size);
        rest.remove_prefix(sizeof size);
      }
      std::string item(rest.substr(0, size));
      rest.remove_prefix(size);
      return item;
    };
    while (!rest.empty()) {
      StratumEntry e;
      e.code = next();
      e.bottom = next();
      e.rockSoilCode = next();
      entries.push_back(std::move(e));
    }
    return entries;
  }

 private:
  static constexpr unsigned char kLongItem = 255;
  std::unordered_map<std::string, std::string> holes_;
  std::string lastHole_;
  std::string* packed_ = nullptr;  // lastHole_'s text (node addresses are stable)
};

HoleStrata readGroupedHoleStrata(common::TextReader& reader) {
  HoleStrata strata;
  std::string hole;
  common::forEachRecord<4>(reader, [&](const common::Record<4>& r) {
    if (!r[0].empty()) hole = r[0];
    strata.append(hole, r[1], r[2], r[3]);
  });
  return strata;
}

// The layers of one hole: each top is the bottom of the layer above (0 for
// the first); a bottom below 0.1 m is the hole's depth (one that is an
// infinity's text throws 6); a rock or soil code that is empty or below 0.5
// (a Chinese name, 0) is the stratum's own from DCSH, when DCSH knows the
// stratum.
std::vector<Layer> holeLayers(const std::vector<StratumEntry>& entries, double holeDepth,
                              const std::unordered_map<std::string, std::string>& stratumRockSoil) {
  std::vector<Layer> layers;
  double top = 0;
  for (const StratumEntry& e : entries) {
    std::string rockSoilCode = e.rockSoilCode;
    if (rockSoilCode.empty() || common::NumberValue(rockSoilCode) < 0.5) {
      auto it = stratumRockSoil.find(e.code);
      if (it != stratumRockSoil.end()) rockSoilCode = it->second;
    }
    std::string bottomText = e.bottom;
    if (common::FileNumberValue(bottomText) < 0.1) bottomText = common::NumberText(holeDepth);
    const double bottom = common::NumberValue(bottomText);
    layers.push_back(Layer{e.code, top, bottom, std::move(rockSoilCode), {}, {}});
    top = bottom;
  }
  return layers;
}

// What differs between the single- and the double-bridge layer means.
struct MeanSteps {
  int setUp, reading, mean, done;  // statement labels
  std::vector<Reading> (*read)(common::TextReader& reader, double coefficient);
  double floor;
  LayerMean Layer::*into;
};
constexpr MeanSteps kSingleMeans{kSingleMeanSetUp, kSingleMeanReading, kSingleMeanMean, kSingleMeanReturn,
                                 readSingleBridgeReadings, kPsFloor, &Layer::single};
constexpr MeanSteps kDoubleMeans{kDoubleMeanSetUp, kDoubleMeanReading, kDoubleMeanMean, kDoubleMeanReturn,
                                 readDoubleBridgeReadings, kQcFloor, &Layer::twin};

// A raw sounding file as probed: present when it opens and its first item
// is above the presence floor. The reader stays positioned after that item,
// so the readings are taken from the same read.
struct Probe {
  std::optional<common::TextReader> reader;
  double coefficient = 0;
  bool present() const { return reader.has_value(); }
};

Probe probeSounding(common::ErrorFrame& frame, const common::ProjectPaths& paths,
                    const char* prefix, const std::string& hole, int probeLabel, int closeLabel) {
  Probe probe;
  std::string first;
  frame.at(probeLabel);
  const common::Attempt opened = frame.attempt([&] {
    probe.reader.reset();
    probe.reader.emplace(common::TextReader::open(paths.keyedFilePath(prefix, hole)));
    first = probe.reader->readItem();
    common::refuseNonFiniteItem(first);
  });
  frame.at(closeLabel);
  if (opened.skippedTo(closeLabel) || !soundingPresent(first)) {
    probe.reader.reset();
    return probe;
  }
  probe.coefficient = common::NumberValue(first);
  return probe;
}

// What the table of cases does with each failure.
std::vector<common::ErrorCase> columnDataCases() {
  using namespace common;
  return {
      onError(err::FileNotFound, {kReadHoles}, Reaction::Leave, plainMessage("没有单孔数据!")),
      onError(err::FileNotFound, {kReadStrata}, Reaction::Leave, plainMessage("没有场地地层顺序数据!")),
      onError(err::FileNotFound, {kProbeSingle}, Reaction::SkipTo, std::nullopt, kCloseProbeSingle),
      onError(err::InputPastEnd, {kProbeSingle}, Reaction::SkipTo, std::nullopt, kCloseProbeSingle),
      onError(err::FileNotFound, {kProbeDouble}, Reaction::SkipTo, std::nullopt, kCloseProbeDouble),
      onError(err::InputPastEnd, {kProbeDouble}, Reaction::SkipTo, std::nullopt, kCloseProbeDouble),
      onError(err::FileNotFound, {kOpenHoleStrata}, Reaction::Leave, plainMessage("没有场地内各孔地层数据")),
      // The raw files are read once, at the probe, so the layer means never
      // open a file and cannot meet a missing one.
      onError(err::InputPastEnd, anyLabel, Reaction::NextStatement),
      onError(err::DeviceIoError, anyLabel, Reaction::Retry, diskMessage("坏了！ 换块好盘后继续！")),
      onError(err::DiskFull, anyLabel, Reaction::Leave, diskMessage("满了！")),
      onError(err::PermissionDenied, anyLabel, Reaction::Retry, diskMessage("写保护！ 去掉保护后继续！")),
      onError(err::DiskNotReady, anyLabel, Reaction::Retry, diskMessage("没有准备好！ 准备好盘后继续！")),
      // Either button leaves.
      onError(anyError, anyLabel, Reaction::Leave,
              withTitle(withButtons(genericMessage("错误类型为", "错误语句在", "行"), ui::Buttons::OkCancel),
                        "自动生成静力触探柱状图数据")),
  };
}

// One run of the column data builder.
class ColumnBuild {
 public:
  ColumnBuild(ui::Dialogs& dialogs, const common::HandoffRecord& handoff)
      : dialogs_(dialogs),
        paths_(handoff.paths()),
        frame_(dialogs, handoff.dataDir, columnDataCases(), common::NotGbkText::Failure) {}

  // The procedure; true when it ran to its end.
  bool run() {
    bool refused = false;
    const bool ran = frame_.run([&] {
      const std::optional<std::vector<Hole>> holes = readHoles();
      if (!holes) {
        refused = true;
        return;
      }
      readStratumRockSoil();
      for (const Hole& hole : *holes) buildHole(hole);
      frame_.at(kDone);
    });
    return ran && !refused;
  }

 private:
  std::optional<std::vector<Hole>> readHoles();
  void readStratumRockSoil();
  std::optional<std::vector<StratumEntry>> strataOf(const std::string& hole);
  void buildHole(const Hole& hole);
  // The layers' means from the probed sounding's readings.
  void takeLayerMeans(Probe& probe, const MeanSteps& steps, std::vector<Layer>& layers);
  void writeSingle(const Hole& hole, const std::vector<Layer>& layers);
  void writeDouble(const Hole& hole, const std::vector<Layer>& layers);

  ui::Dialogs& dialogs_;
  const common::ProjectPaths paths_;
  common::ErrorFrame frame_;
  // Stratum code -> its rock or soil code; the first record of a code wins.
  std::unordered_map<std::string, std::string> stratumRockSoil_;
  // DCSJ is read at the first hole with a sounding: a project without any
  // sounding never asks for it.
  std::optional<HoleStrata> holeStrata_;
};

// The holes of DK; nothing when a key that can name no file refuses them
// all before any hole is built.
std::optional<std::vector<Hole>> ColumnBuild::readHoles() {
  frame_.at(kReadHoles);
  std::vector<Hole> holes;
  std::string holeListPath;
  frame_.attempt([&] {
    common::TextReader reader = common::TextReader::open(paths_.projectFilePath("DK"));
    holeListPath = reader.path();
    holes.clear();
    for (const common::HoleRecord& r : common::readHoleList(reader)) holes.push_back({r.key(), r.depth()});
  });
  std::vector<std::string> keys;
  for (const Hole& h : holes) keys.push_back(h.key);
  if (const std::string refusal = common::controlCharacterKeyRefusal(holeListPath, keys); !refusal.empty()) {
    dialogs_.message(refusal);
    return std::nullopt;
  }
  return holes;
}

void ColumnBuild::readStratumRockSoil() {
  // Every record is read; one cut short keeps the items of the record before.
  const common::StratumOrderReading how{kReadStrata, kReadStrata, SIZE_MAX, true};
  for (const common::StratumOrderRecord& r :
       common::readStratumOrder(frame_, paths_.projectFilePath("DCSH"), how).layers)
    stratumRockSoil_.emplace(r.code(), r.rockSoilCode());
}

// The DCSJ records of `hole`, or nothing when DCSJ has none.
std::optional<std::vector<StratumEntry>> ColumnBuild::strataOf(const std::string& hole) {
  if (!holeStrata_) {
    frame_.at(kOpenHoleStrata);
    std::optional<common::TextReader> reader;
    frame_.attempt([&] {
      reader.reset();
      reader.emplace(common::TextReader::open(paths_.projectFilePath("DCSJ")));
    });
    frame_.at(kWalkHoleStrata);
    holeStrata_.emplace();
    if (reader) frame_.attempt([&] { *holeStrata_ = readGroupedHoleStrata(*reader); });
  }
  frame_.at(kWalkHoleStrata);
  return holeStrata_->find(hole);
}

// A hole's layer means from each of its soundings, written as its column
// data.
void ColumnBuild::buildHole(const Hole& hole) {
  frame_.at(kHoleLoop);
  Probe single = probeSounding(frame_, paths_, "DQ", hole.key, kProbeSingle, kCloseProbeSingle);
  Probe twin = probeSounding(frame_, paths_, "SQ", hole.key, kProbeDouble, kCloseProbeDouble);
  if (!single.present() && !twin.present()) return;
  const std::optional<std::vector<StratumEntry>> strata = strataOf(hole.key);
  if (!strata) return;
  // The bottoms of DCSJ are taken as numbers here.
  std::vector<Layer> layers;
  frame_.attempt([&] { layers = holeLayers(*strata, hole.depth, stratumRockSoil_); });
  if (layers.empty()) return;

  if (single.present()) takeLayerMeans(single, kSingleMeans, layers);
  if (twin.present()) takeLayerMeans(twin, kDoubleMeans, layers);
  if (single.present()) writeSingle(hole, layers);
  if (twin.present()) writeDouble(hole, layers);
}

void ColumnBuild::takeLayerMeans(Probe& probe, const MeanSteps& steps, std::vector<Layer>& layers) {
  frame_.at(steps.setUp);
  std::vector<Reading> readings;
  frame_.at(steps.reading);
  frame_.attempt([&] { readings = steps.read(*probe.reader, probe.coefficient); });
  frame_.at(steps.mean);
  for (Layer& layer : layers) layer.*steps.into = layerMean(readings, layer.top, layer.bottom, steps.floor);
  frame_.at(steps.done);
}

void ColumnBuild::writeSingle(const Hole& hole, const std::vector<Layer>& layers) {
  frame_.at(kWriteSingle);
  frame_.attempt([&] {
    common::TextWriter out = common::TextWriter::create(paths_.keyedFilePath("YDQ", hole.key));
    for (const Layer& l : layers)
      out.printLine({l.code, ",", common::NumberText(l.bottom), ",",
                     common::FormattedNumber(l.single.value, "####0.0"), ",", l.rockSoilCode});
    out.commit(common::Durability::Rebuildable);
  });
}

void ColumnBuild::writeDouble(const Hole& hole, const std::vector<Layer>& layers) {
  frame_.at(kWriteDouble);
  auto rowText = [](const Layer& l) {
    return common::printLineText({l.code, ",", common::NumberText(l.bottom), ",",
                                  common::FormattedNumber(l.twin.value, "####0.00"), ",",
                                  common::FormattedNumber(l.twin.fs, "####0.0"), ",", l.rockSoilCode});
  };
  frame_.attempt([&] {
    common::TextWriter out = common::TextWriter::create(paths_.keyedFilePath("YSQ", hole.key));
    for (const Layer& l : layers) out.rawLine(rowText(l));
    out.commit(common::Durability::Rebuildable);
  });
  frame_.attempt([&] {
    common::TextWriter out = common::TextWriter::create(paths_.keyedFilePath("YSQ_", hole.key));
    for (const Layer& l : layers) out.rawLine(rowText(l) + ",,,,");
    out.commit(common::Durability::Rebuildable);
  });
}

}  // namespace

bool ColumnDataBuilder(ui::Dialogs& dialogs) {
  const std::optional<common::HandoffRecord> handoff = common::readHandoffOrTell(dialogs);
  if (!handoff) return false;
  return ColumnBuild(dialogs, *handoff).run();
}

}  // namespace conetrak
