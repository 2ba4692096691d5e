#include "layered_data_builders.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "code_numbers.h"
#include "common/atomic_writer.h"
#include "common/error_frame.h"
#include "common/errors.h"
#include "common/file_deletion.h"
#include "common/file_names.h"
#include "common/file_reading.h"
#include "common/handoff.h"
#include "common/item_value.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/project_files.h"
#include "common/text_records.h"
#include "common/zone_file.h"
#include "conetrak/prepare/sqtjjg.h"
#include "derived_files.h"
#include "layer_row_printer.h"
#include "layer_row_store.h"
#include "raw_sounding_files.h"

namespace conetrak {

namespace {

using common::ErrorCase;
using common::ItemValue;
using common::Reaction;

constexpr size_t kEveryRow = std::numeric_limits<size_t>::max();
constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();

// Statement labels of one builder, rising through the procedure.
struct Labels {
  int readZones;
  int askZone;
  int openHoles;
  int readHoles;
  int discovery;
  int deletion;
  int plusCheck;
  int createFile;
  int rows;
  int endLine;
  int done;
};

// What tells the two builders apart.
struct BuilderKind {
  const char* columnPrefix;  // the column data read
  const char* layerPrefix;   // the layer files written
  int valueCount;            // ps; or qc and fs
  size_t discoveryWindow;    // rows of a hole looked at for layer codes
  size_t writingWindow;      // rows of a hole written into layer files
  const char* endLine;
  bool writesResults;        // SQTJJG (sqtjjg) goes with the layer files
  const char* plusAdvice;    // the "+" message after the layer code
  bool endsProgramAfterPlus;
  Labels labels;
  // The words and the one reaction in which the two tables of cases differ.
  Reaction diskFull;
  const char* diskFullText;
  const char* notReadyText;
  const char* errorNumberText;
  const char* errorLabelText;
};

std::vector<ErrorCase> builderCases(const BuilderKind& kind) {
  using namespace common;
  const Labels& at = kind.labels;
  return {
      onError(err::FileNotFound, {at.openHoles}, Reaction::Leave, plainMessage("没有单孔数据!")),
      // A hole without column data is skipped.
      onError(err::FileNotFound, {at.discovery}, Reaction::SkipTo, std::nullopt, at.discovery),
      // The deletion finding nothing, or a layer file that cannot be made
      // (its first write then fails), is passed over silently.
      onError(anyError, {at.deletion}, Reaction::NextStatement),
      onError(err::InputPastEnd, anyLabel, Reaction::NextStatement),
      onError(err::DeviceIoError, anyLabel, Reaction::Retry, diskMessage("坏了！ 换块好盘后继续！")),
      onError(err::DiskFull, anyLabel, kind.diskFull, diskMessage(kind.diskFullText)),
      onError(err::PermissionDenied, anyLabel, Reaction::Retry, diskMessage("写保护！ 去掉保护后继续！")),
      onError(err::DiskNotReady, anyLabel, Reaction::Retry, diskMessage(kind.notReadyText)),
      // A hole list that cannot be read: its name and the cause.
      onError(anyError, {at.openHoles}, Reaction::Leave, causeMessage()),
      onError(anyError, anyLabel, Reaction::Leave, genericMessage(kind.errorNumberText, kind.errorLabelText)),
  };
}

std::string plusMessage(const BuilderKind& kind, const std::string& layer) {
  return "第" + layer + "层层号中有加号(+)," + kind.plusAdvice;
}

const BuilderKind kSingleBridge{
    "YDQ", "DQT", 1, 3000, kEveryRow, "END,END,END", false,
    "请修改单孔柱状图中层号后再生成静探统计数据！", false,
    // The deletion, the "+" check and the creation of a layer file share
    // one group, and so do the rows of a hole.
    Labels{10, 20, 30, 40, 50, 60, 60, 60, 70, 80, 90},
    Reaction::Leave, "满了！ 数据没有存盘)！", "没有准备好！ 准备好盘后继续！", "错误类型为", " 错误类型为"};

const BuilderKind kDoubleBridge{
    "YSQ", "SQT", 2, kEveryRow, 1000, "END,END,END,END", true,
    "请修改场地内各孔地层数据中层号后再生成静探分层统计数据", true,
    Labels{10, 20, 30, 40, 50, 60, 70, 80, 100, 110, 120},
    Reaction::EndProgram, "满了！ 数据没有存盘！", "没有准备好！  准备好盘后继续！", "错误类型", "错误类型为"};

// A row that names no layer of its own: its segment goes to the next row of
// the hole that does.
bool isNeutral(const std::string& layer) {
  return layer.empty() || layer == "W" || layer == "w" || layer == "0";
}

// The items of one row of YDQ (layer, bottom, ps, rock or soil) or YSQ
// (layer, bottom, qc, fs, rock or soil) as read, numbers or not: the split
// judges them one by one. The rock or soil code is read past: nothing here
// uses it.
struct ColumnRowItems {
  std::string layer;
  ItemValue bottom;
  ItemValue values[2];
};

// Reads the items of one row in order. When the file ends part-way the
// items not read keep the values of the row before.
void readColumnRow(common::TextReader& reader, ColumnRowItems& row, int valueCount) {
  row.layer = reader.readItem();
  row.bottom = reader.readItemValue();
  for (int i = 0; i < valueCount; ++i) row.values[i] = reader.readItemValue();
  reader.readItem();  // the rock or soil code
}

// Cuts the rows of each hole into the segments of the layer files, for
// every layer in one read.
//
// Taken layer by layer, a row of layer L flushes the segments waiting since
// the last row that named a layer (neutral rows) and its own; a row of
// another layer drops them. So each named row hands its layer exactly the
// neutral run before it and itself, whichever layer is being built, and
// every layer file can be filled in the same pass.
//
// A text where a number must stand fails the layer's own pass where it is
// met: a bottom in a neutral row is met by every layer's pass, one in a
// named row (or its successor's difference) only by that layer's, a ps or
// qc only when its layer flushes it. Each failure and each first row written
// gets a sequence number, so the build can later fail each layer at the
// point its own pass would have, with the failure's own error: 13 for a
// text, 6 for an infinity's text (an overflow a program wrote).
class SegmentSplitter {
 public:
  struct Failure {
    uint64_t at = kNever;
    int error = 0;
  };
  struct Trace {
    Failure firstFailure;
    uint64_t firstRow = kNever;
  };

  SegmentSplitter(LayerRowStore& store, int valueCount) : store_(store), valueCount_(valueCount) {}

  void beginHole(const std::string& hole) {
    hole_ = hole;
    pending_.clear();
    previousBottom_ = {0.0, 0};
  }

  void feed(const ColumnRowItems& row) {
    const bool neutral = isNeutral(row.layer);
    // A bottom that is no number leaves its own segment and the next one
    // without a thickness.
    const Number bottom = numberOf(row.bottom);
    std::optional<double> thickness;
    if (bottom.value && previousBottom_.value) thickness = *bottom.value - *previousBottom_.value;
    const int thicknessError = bottom.value ? previousBottom_.error : bottom.error;
    previousBottom_ = bottom;

    if (neutral) {
      if (!thickness) {
        fail(everyLayerFailure_, thicknessError);
        return;
      }
      pending_.push_back({*thickness, {row.values[0], row.values[1]}});
      return;
    }

    const size_t layer = store_.layer(row.layer);
    if (layer >= traces_.size()) traces_.resize(layer + 1);
    Trace& trace = traces_[layer];
    if (!thickness) {
      fail(trace.firstFailure, thicknessError);
    } else {
      // The waiting segments, then the row's own (taken where it stands).
      bool going = true;
      for (const Segment& s : pending_)
        if (!(going = take(layer, trace, s.thickness, s.values))) break;
      if (going) take(layer, trace, *thickness, row.values);
    }
    pending_.clear();
  }

  Trace trace(size_t layer) const { return layer < traces_.size() ? traces_[layer] : Trace{}; }
  Failure everyLayerFailure() const { return everyLayerFailure_; }

 private:
  struct Segment {
    double thickness;
    ItemValue values[2];
  };

  // A value taken as a number: its number, or the error the taking raised.
  struct Number {
    std::optional<double> value;
    int error = 0;
  };

  void fail(Failure& failure, int error) {
    if (failure.at == kNever) failure = {++event_, error};
  }

  static Number numberOf(const ItemValue& value) {
    try {
      return {value.asNumber(), 0};
    } catch (const common::ProgramError& e) {
      return {std::nullopt, e.number()};
    }
  }

  // One segment handed to its layer; false when the layer's pass has
  // failed (now or before), after which nothing more of it counts.
  bool take(size_t layer, Trace& trace, double thickness, const ItemValue* values) {
    if (trace.firstFailure.at != kNever || everyLayerFailure_.at != kNever) return false;
    const Number value = numberOf(values[0]);
    if (!value.value) {
      fail(trace.firstFailure, value.error);
      return false;
    }
    if (thickness > 0.01 && *value.value > 0.00001) write(layer, trace, thickness, values);
    return true;
  }

  void write(size_t layer, Trace& trace, double thickness, const ItemValue* values) {
    store_.addPrinted(layer,
                      [&](std::string& text) { printLayerRow(text, hole_, thickness, values, valueCount_); });
    if (trace.firstRow == kNever) trace.firstRow = ++event_;
  }

  LayerRowStore& store_;
  int valueCount_;
  std::string hole_;
  std::vector<Segment> pending_;
  Number previousBottom_;  // no value: a bottom that is no number
  std::vector<Trace> traces_;
  Failure everyLayerFailure_;
  uint64_t event_ = 0;
};

// The rows of one hole's column data: each is read, looked at for its
// layer code and cut into segments. The read and the cut of a row are
// statements of their own, at the label of the discovery.
void readHoleRows(common::ErrorFrame& frame, common::TextReader& column, ColumnRowItems& row,
                  const BuilderKind& kind, CodeNumbers& discovered, SegmentSplitter& splitter) {
  for (size_t n = 0; !column.atEndOfFile() && (n < kind.discoveryWindow || n < kind.writingWindow); ++n) {
    frame.attempt([&] { readColumnRow(column, row, kind.valueCount); });
    if (n < kind.discoveryWindow && !isNeutral(row.layer)) discovered.number(row.layer);
    if (n < kind.writingWindow) frame.attempt([&] { splitter.feed(row); });
  }
}

// The holes of DK.
struct ProjectHoles {
  std::vector<std::string> all;      // every hole of DK
  std::vector<std::string> toBuild;  // the holes to build from
};

// One run of a layered-data builder.
class LayerBuild {
 public:
  LayerBuild(ui::Dialogs& dialogs, const BuilderKind& kind, const common::HandoffRecord& handoff)
      : dialogs_(dialogs),
        kind_(kind),
        at_(kind.labels),
        paths_(handoff.paths()),
        frame_(dialogs, handoff.dataDir, builderCases(kind), common::NotGbkText::Failure),
        splitter_(store_, kind.valueCount) {}

  // The procedure; true when it ran to its end.
  bool run() {
    bool completed = false;
    frame_.run([&] {
      const std::optional<ProjectHoles> holes = readHoles();
      if (!holes) return;
      findLayers(holes->toBuild);
      const RawSoundingFiles rawFiles(paths_, holes->all);
      // A layer file whose hole keys are all numbers must name holes of DK.
      const std::unordered_set<std::string> holeKeys(holes->all.begin(), holes->all.end());
      if (!mayReplace(rawFiles, holeKeys)) return;
      // The new files are written aside and replace the old set only once
      // all of them are whole; a failure or a stop before then leaves it as
      // it was. The set is deleted and written anew, so each file takes the
      // program's spelling; it can be built again, so nothing waits for the
      // disk.
      common::FileSet newFiles(common::Durability::Rebuildable);
      if (!writeAside(newFiles)) return;
      std::vector<std::string> stale = staleFiles(newFiles, rawFiles, holeKeys);
      if (kind_.writesResults) writeResultsAside(newFiles, stale);
      replace(newFiles, stale);
      completed = true;
    });
    return completed;
  }

 private:
  // Leaving after the "+" message (or a clash with a raw sounding file):
  // the double builder ends the program.
  void stopAfter(const std::string& message) {
    dialogs_.message(message);
    if (kind_.endsProgramAfterPlus) throw common::EndProgramRequest{0};
  }

  std::optional<ProjectHoles> readHoles();
  void findLayers(const std::vector<std::string>& holes);
  void readHoleColumn(const std::string& hole, ColumnRowItems& row);
  bool mayReplace(const RawSoundingFiles& rawFiles, const std::unordered_set<std::string>& holeKeys);
  bool writeAside(common::FileSet& newFiles);
  void writeLayerAside(const std::string& layer, common::FileSet& newFiles);
  std::vector<std::string> staleFiles(const common::FileSet& newFiles, const RawSoundingFiles& rawFiles,
                                      const std::unordered_set<std::string>& holeKeys);
  void writeResultsAside(common::FileSet& newFiles, std::vector<std::string>& stale);
  void replace(common::FileSet& newFiles, const std::vector<std::string>& stale);

  ui::Dialogs& dialogs_;
  const BuilderKind& kind_;
  const Labels& at_;
  const common::ProjectPaths paths_;
  common::ErrorFrame frame_;
  LayerRowStore store_;
  SegmentSplitter splitter_;
  CodeNumbers discovered_;  // the layers, in the order met
};

// The zone asked for and the holes of DK; nothing when the build stops
// there.
std::optional<ProjectHoles> LayerBuild::readHoles() {
  frame_.at(at_.readZones);
  common::ZoneFile zones;
  frame_.attempt([&] { zones = common::readZoneFile(paths_); });
  frame_.at(at_.askZone);
  common::ZoneChoice zone;
  frame_.attempt([&] { zone = common::askZone(dialogs_, zones); });
  // A zone name that names no zone changes nothing (a typing slip must
  // not wipe the layered data).
  if (zone.unknownZone) {
    dialogs_.message(common::unknownZoneMessage(zone.answer));
    return std::nullopt;
  }

  frame_.at(at_.openHoles);
  std::optional<common::TextReader> holeFile;
  frame_.attempt([&] {
    holeFile.reset();
    holeFile.emplace(common::TextReader::open(paths_.projectFilePath("DK")));
  });
  frame_.at(at_.readHoles);
  ProjectHoles holes;
  if (!holeFile) return holes;
  std::vector<std::string> buildable;  // the holes not of kind "16", before the zone
  frame_.attempt([&] {
    holes = ProjectHoles{};
    buildable.clear();
    // Each record is looked at as it is read (key and kind), not kept.
    common::forEachHoleRecord(*holeFile, [&](const common::HoleRecord& r) {
      holes.all.push_back(r.key());
      if (r.kind() == "16") return;
      buildable.push_back(r.key());
      if (common::zoneAdmits(zone, r.key())) holes.toBuild.push_back(r.key());
    });
  });
  // Without a usable hole list nothing is replaced: an empty one would
  // otherwise clear every layer file, and a hole listed twice would give
  // its rows twice.
  std::string refusal = common::controlCharacterKeyRefusal(holeFile->path(), holes.all);
  if (refusal.empty() && holes.all.empty()) refusal = common::emptyHoleListMessage(holeFile->path());
  if (refusal.empty())
    refusal = common::repeatedKeyRefusal(holeFile->path(), buildable, common::KeyComparison::IgnoringCase);
  if (!refusal.empty()) {
    dialogs_.message(refusal);
    return std::nullopt;
  }
  return holes;
}

// One read of each hole's column data finds the layers and cuts every
// layer's segments; the layer files are written from that afterwards.
void LayerBuild::findLayers(const std::vector<std::string>& holes) {
  frame_.at(at_.discovery);
  ColumnRowItems row;
  for (const std::string& hole : holes) readHoleColumn(hole, row);
}

// One hole's column data.
void LayerBuild::readHoleColumn(const std::string& hole, ColumnRowItems& row) {
  frame_.at(at_.discovery);
  std::optional<common::TextReader> column;
  frame_.attempt([&] {
    column.reset();
    column.emplace(common::TextReader::open(paths_.keyedFilePath(kind_.columnPrefix, hole)));
  });
  if (!column) return;
  splitter_.beginHole(hole);
  readHoleRows(frame_, *column, row, kind_, discovered_, splitter_);
}

// No layer file may take the name of a raw sounding file of a hole of the
// project, whether that hole has the file yet or not: the readers of layer
// files pass over every file of such a name. The layer files that would be
// written are checked before anything is deleted. Nor may a layer file
// replace a file of its name that the package did not derive (a raw file of
// a hole that DK does not list). False when the build stops here.
bool LayerBuild::mayReplace(const RawSoundingFiles& rawFiles,
                            const std::unordered_set<std::string>& holeKeys) {
  // Each layer's file and the existing spelling of it.
  std::vector<std::pair<const std::string*, std::string>> replaced;
  for (const std::string& layer : discovered_.codes()) {
    if (layer.find('+') != std::string::npos) break;
    if (!common::isValidFileNameKey(layer)) continue;
    const std::string path = paths_.dataDir + kind_.layerPrefix + layer + "." + paths_.projectExt;
    if (const std::string* hole = rawFiles.holeNamedBy(path)) {
      stopAfter(layerFileClashMessage(layer, *hole));
      return false;
    }
    replaced.emplace_back(&layer, common::resolveFileName(path));
  }
  for (const auto& [layer, existing] : replaced) {
    if (!common::fileExists(existing)) continue;
    // A pipe or a device is no file of anyone's data, nor one to write into.
    if (!common::regularFileExists(existing)) {
      stopAfter(specialLayerFileMessage(*layer, existing));
      return false;
    }
    if (!isDerivedFile(existing, kind_.valueCount + 2, &holeKeys)) {
      stopAfter(foreignLayerFileMessage(*layer, existing));
      return false;
    }
  }
  // Nor may the results file written with them replace the raw readings
  // of hole TJJG.
  if (kind_.writesResults) {
    if (const std::string* hole = rawFiles.holeNamedBy(paths_.dataDir + "SQTJJG." + paths_.projectExt)) {
      stopAfter(resultsFileClashMessage(*hole));
      return false;
    }
  }
  return true;
}

// Every layer's file into `newFiles`; false when a layer code holding "+"
// stops the build.
bool LayerBuild::writeAside(common::FileSet& newFiles) {
  for (const std::string& layer : discovered_.codes()) {
    frame_.at(at_.plusCheck);
    if (layer.find('+') != std::string::npos) {
      stopAfter(plusMessage(kind_, layer));
      return false;
    }
    writeLayerAside(layer, newFiles);
  }
  return true;
}

// One layer's file: created, failed where the layer's own pass would have
// failed, or filled with its rows and staged.
void LayerBuild::writeLayerAside(const std::string& layer, common::FileSet& newFiles) {
  frame_.at(at_.createFile);
  std::optional<common::TextWriter> file;
  frame_.attempt([&] {
    file.reset();
    file.emplace(common::TextWriter::create(paths_.keyedFilePath(kind_.layerPrefix, layer),
                                            common::Spelling::Given));
  });

  const size_t index = store_.find(layer);
  const SegmentSplitter::Trace trace = index == LayerRowStore::npos ? SegmentSplitter::Trace{}
                                                                    : splitter_.trace(index);
  const SegmentSplitter::Failure everyLayer = splitter_.everyLayerFailure();
  const SegmentSplitter::Failure failure = everyLayer.at < trace.firstFailure.at ? everyLayer : trace.firstFailure;
  frame_.at(at_.rows);
  if (!file) {
    // The file could not be made (only the single builder goes on): its
    // first write fails, unless a failure of the rows comes first.
    if (failure.at < trace.firstRow) {
      frame_.raise(failure.error);
    } else if (trace.firstRow != kNever) {
      frame_.raise(common::err::BadFileName);
    } else {
      frame_.at(at_.endLine);
      frame_.raise(common::err::BadFileName);
    }
    return;
  }
  if (failure.at != kNever) {
    frame_.raise(failure.error);
    return;
  }
  std::optional<common::TextWriter> filled;
  frame_.attempt([&] {
    common::TextWriter rows = *file;
    if (index != LayerRowStore::npos) rows.rawLines(store_.takeText(index));
    filled.reset();
    filled.emplace(std::move(rows));
  });
  if (!filled) return;

  frame_.at(at_.endLine);
  filled->rawLine(kind_.endLine);
  frame_.attempt([&] { filled->stage(newFiles); });
}

// The files of the kind that the new set leaves over: only those shown to
// be layer or results files (never a raw sounding file, by its name in DK
// or by its records).
std::vector<std::string> LayerBuild::staleFiles(const common::FileSet& newFiles,
                                                const RawSoundingFiles& rawFiles,
                                                const std::unordered_set<std::string>& holeKeys) {
  frame_.at(at_.deletion);
  std::vector<std::string> stale;
  frame_.attempt([&] {
    stale.clear();
    for (const std::string& path :
         common::matchingFiles(paths_.dataDir, kind_.layerPrefix, "." + paths_.projectExt)) {
      const std::string name = common::bareName(path);
      if (newFiles.replaces(name) || rawFiles.holeOf(name)) continue;
      if (isDerivedFile(path, kind_.valueCount + 2, &holeKeys)) stale.push_back(path);
    }
  });
  return stale;
}

// sqtjjg reads the layer files as the run leaves them: those it has just
// written. Any other file of a layer file's name is either stale or no
// layer file at all (kept raw readings among them). Its results join the
// new set, and are then no stale file.
void LayerBuild::writeResultsAside(common::FileSet& newFiles, std::vector<std::string>& stale) {
  std::optional<common::TextWriter> results =
      sqtjjg(dialogs_, [&](const std::string& path) {
        const std::string staged = newFiles.temporaryOf(common::bareName(path));
        if (staged.empty()) throw common::ProgramError(common::err::FileNotFound, path);
        return common::TextReader::open(staged);
      });
  if (!results) return;
  frame_.at(at_.endLine);
  frame_.attempt([&] { results->stage(newFiles); });
  std::erase_if(stale, [&](const std::string& p) { return newFiles.replaces(common::bareName(p)); });
}

// The new set replaces the old one, and the stale files go.
void LayerBuild::replace(common::FileSet& newFiles, const std::vector<std::string>& stale) {
  frame_.at(at_.endLine);
  frame_.attempt([&] { newFiles.commit(); });
  frame_.at(at_.deletion);
  for (const std::string& path : stale) frame_.attempt([&] { common::deleteFile(path); });
  frame_.at(at_.done);
}

bool LayerDataBuilder(ui::Dialogs& dialogs, const BuilderKind& kind) {
  const std::optional<common::HandoffRecord> handoff = common::readHandoffOrTell(dialogs);
  if (!handoff) return false;
  return LayerBuild(dialogs, kind, *handoff).run();
}

}  // namespace

bool SingleLayerDataBuilder(ui::Dialogs& dialogs) { return LayerDataBuilder(dialogs, kSingleBridge); }

bool DoubleLayerDataBuilder(ui::Dialogs& dialogs) { return LayerDataBuilder(dialogs, kDoubleBridge); }

}  // namespace conetrak
