#include "layered_data_builders.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "code_numbers.h"
#include "commit_file.h"
#include "common/error_frame.h"
#include "common/errors.h"
#include "common/file_names.h"
#include "common/handoff.h"
#include "common/item_value.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/project_files.h"
#include "common/text_records.h"
#include "common/zone_file.h"
#include "conetrak/prepare/layer_stats_file.h"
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
  const char* rawPrefix;     // the raw soundings whose names a layer file can take
  int valueCount;            // ps; or qc and fs
  size_t discoveryWindow;    // rows of a hole looked at for layer codes
  size_t writingWindow;      // rows of a hole written into layer files
  const char* endLine;
  bool writesResults;        // SQTJJG (sqtjjg) goes with the layer files
  std::string (*plusMessage)(const std::string& layer);
  bool endsProgramAfterPlus;
  Labels labels;
  std::vector<ErrorCase> (*cases)(const Labels&);
};

std::vector<ErrorCase> singleBridgeCases(const Labels& at) {
  using namespace common;
  return {
      onError(err::FileNotFound, {at.openHoles}, Reaction::Leave, plainMessage("没有单孔数据!")),
      // A hole without column data is skipped.
      onError(err::FileNotFound, {at.discovery}, Reaction::SkipTo, std::nullopt, at.discovery),
      // The deletion finding nothing, or a layer file that cannot be made
      // (its first write then fails), is passed over silently.
      onError(anyError, {at.deletion}, Reaction::NextStatement),
      onError(err::InputPastEnd, anyLabel, Reaction::NextStatement),
      onError(err::DeviceIoError, anyLabel, Reaction::Retry, diskMessage("坏了！ 换块好盘后继续！")),
      onError(err::DiskFull, anyLabel, Reaction::Leave, diskMessage("满了！ 数据没有存盘)！")),
      onError(err::PermissionDenied, anyLabel, Reaction::Retry, diskMessage("写保护！ 去掉保护后继续！")),
      onError(err::DiskNotReady, anyLabel, Reaction::Retry,
              diskMessage("没有准备好！ 准备好盘后继续！")),
      // A hole list that cannot be read: its name and the cause.
      onError(anyError, {at.openHoles}, Reaction::Leave, causeMessage()),
      onError(anyError, anyLabel, Reaction::Leave, genericMessage("错误类型为", " 错误类型为")),
  };
}

std::vector<ErrorCase> doubleBridgeCases(const Labels& at) {
  using namespace common;
  return {
      onError(err::FileNotFound, {at.openHoles}, Reaction::Leave, plainMessage("没有单孔数据!")),
      onError(err::FileNotFound, {at.discovery}, Reaction::SkipTo, std::nullopt, at.discovery),
      onError(anyError, {at.deletion}, Reaction::NextStatement),
      onError(err::InputPastEnd, anyLabel, Reaction::NextStatement),
      onError(err::DeviceIoError, anyLabel, Reaction::Retry, diskMessage("坏了！ 换块好盘后继续！")),
      onError(err::DiskFull, anyLabel, Reaction::EndProgram, diskMessage("满了！ 数据没有存盘！")),
      onError(err::PermissionDenied, anyLabel, Reaction::Retry, diskMessage("写保护！ 去掉保护后继续！")),
      onError(err::DiskNotReady, anyLabel, Reaction::Retry,
              diskMessage("没有准备好！  准备好盘后继续！")),
      onError(anyError, {at.openHoles}, Reaction::Leave, causeMessage()),
      onError(anyError, anyLabel, Reaction::Leave, genericMessage("错误类型", "错误类型为")),
  };
}

std::string singleBridgePlusMessage(const std::string& layer) {
  return "第" + layer + "层层号中有加号(+),请修改单孔柱状图中层号后再生成静探统计数据！";
}

std::string doubleBridgePlusMessage(const std::string& layer) {
  return "第" + layer + "层层号中有加号(+),请修改场地内各孔地层数据中层号后再生成静探分层统计数据";
}

const BuilderKind kSingleBridge{
    "YDQ", "DQT", "DQ", 1, 3000, kEveryRow, "END,END,END", false, singleBridgePlusMessage, false,
    // The deletion, the "+" check and the creation of a layer file share
    // one group, and so do the rows of a hole.
    Labels{10, 20, 30, 40, 50, 60, 60, 60, 70, 80, 90}, singleBridgeCases};

const BuilderKind kDoubleBridge{
    "YSQ", "SQT", "SQ", 2, kEveryRow, 1000, "END,END,END,END", true, doubleBridgePlusMessage, true,
    Labels{10, 20, 30, 40, 50, 60, 70, 80, 100, 110, 120}, doubleBridgeCases};

// A row that names no layer of its own: its segment goes to the next row of
// the hole that does.
bool isNeutral(const std::string& layer) {
  return layer.empty() || layer == "W" || layer == "w" || layer == "0";
}

// One row of YDQ (layer, bottom, ps, rock or soil) or YSQ (layer, bottom,
// qc, fs, rock or soil). The rock or soil code is read past: nothing here
// uses it.
struct ColumnRow {
  std::string layer;
  ItemValue bottom;
  ItemValue values[2];
};

// Reads the items of one row in order. When the file ends part-way the
// items not read keep the values of the row before.
void readColumnRow(common::TextReader& reader, ColumnRow& row, int valueCount) {
  // The texts are read into the row's own strings, not through new ones.
  row.layer.assign(reader.readItemView());
  // Nearly every number item is a short plain decimal, read as it is cut.
  const auto readValue = [&reader](ItemValue& value) {
    double number = 0;
    if (reader.readShortDecimal(number))
      value.setNumber(number);
    else
      value = reader.readItemValue();
  };
  readValue(row.bottom);
  for (int i = 0; i < valueCount; ++i) readValue(row.values[i]);
  reader.readItemView();  // the rock or soil code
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
// point its own pass would have.
class SegmentSplitter {
 public:
  struct Trace {
    uint64_t firstFailure = kNever;
    uint64_t firstRow = kNever;
  };

  // With `readBack`, each layer's rows are also kept as sqtjjg reads them
  // back (two values only).
  SegmentSplitter(LayerRowStore& store, int valueCount, bool readBack)
      : store_(store), printer_(valueCount), readBack_(readBack) {}

  void beginHole(const std::string& hole) {
    printer_.beginHole(hole);
    pending_.clear();
    previousBottom_ = 0.0;
  }

  void feed(const ColumnRow& row) {
    const bool neutral = isNeutral(row.layer);
    // A bottom that is no number leaves its own segment and the next one
    // without a thickness.
    const std::optional<double> bottom = numberOf(row.bottom);
    std::optional<double> thickness;
    if (bottom && previousBottom_) thickness = *bottom - *previousBottom_;
    previousBottom_ = bottom;

    if (neutral) {
      if (!thickness) {
        if (everyLayerFailure_ == kNever) everyLayerFailure_ = ++event_;
        return;
      }
      pending_.push_back({*thickness, {row.values[0], row.values[1]}});
      return;
    }

    const size_t layer = store_.layer(row.layer);
    if (layer >= traces_.size()) traces_.resize(layer + 1);
    Trace& trace = traces_[layer];
    if (!thickness) {
      fail(trace);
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
  // The kept rows of a layer as sqtjjg reads them back, or nullptr (not
  // kept, or to be read back from the text).
  const common::HoleRowSums* readBack(size_t layer) const { return readBackLayers_.sums(layer); }
  uint64_t everyLayerFailure() const { return everyLayerFailure_; }

 private:
  struct Segment {
    double thickness;
    ItemValue values[2];
  };

  void fail(Trace& trace) {
    if (trace.firstFailure == kNever) trace.firstFailure = ++event_;
  }

  static std::optional<double> numberOf(const ItemValue& value) {
    if (value.isNumber()) return value.asNumber();
    try {
      return value.asNumber();
    } catch (const common::ProgramError&) {
      return std::nullopt;
    }
  }

  // One segment handed to its layer; false when the layer's pass has
  // failed (now or before), after which nothing more of it counts.
  bool take(size_t layer, Trace& trace, double thickness, const ItemValue* values) {
    if (trace.firstFailure != kNever || everyLayerFailure_ != kNever) return false;
    const std::optional<double> value = numberOf(values[0]);
    if (!value) {
      fail(trace);
      return false;
    }
    if (thickness > 0.01 && *value > 0.00001) write(layer, trace, thickness, values);
    return true;
  }

  void write(size_t layer, Trace& trace, double thickness, const ItemValue* values) {
    ReadBackRows* readBack = readBack_ ? readBackLayers_.layer(layer) : nullptr;
    store_.addPrinted(layer, [&](std::string& text) { printer_.printInto(text, thickness, values, readBack); });
    if (readBack) readBackLayers_.counted(layer);
    if (trace.firstRow == kNever) trace.firstRow = ++event_;
  }

  LayerRowStore& store_;
  LayerRowPrinter printer_;
  bool readBack_;
  ReadBackLayers readBackLayers_;
  std::vector<Segment> pending_;
  std::optional<double> previousBottom_;  // none: a bottom that is no number
  std::vector<Trace> traces_;
  uint64_t everyLayerFailure_ = kNever;
  uint64_t event_ = 0;
};

// The rows of one hole's column data: each is read, looked at for its
// layer code and cut into segments. The read and the cut of a row are
// statements of their own, at the label of the discovery.
void readHoleRows(common::ErrorFrame& frame, common::TextReader& column, ColumnRow& row,
                  const BuilderKind& kind, CodeNumbers& discovered, SegmentSplitter& splitter) {
  for (size_t n = 0; !column.atEndOfFile() && (n < kind.discoveryWindow || n < kind.writingWindow); ++n) {
    frame.attempt([&] { readColumnRow(column, row, kind.valueCount); });
    if (n < kind.discoveryWindow && !isNeutral(row.layer)) discovered.number(row.layer);
    if (n < kind.writingWindow) frame.attempt([&] { splitter.feed(row); });
  }
}

// `written` (the double builder's) takes over each layer file as it is
// committed, for sqtjjg.
bool LayerDataBuilder(ui::Dialogs& dialogs, const BuilderKind& kind, WrittenLayerFiles* written) {
  const std::optional<common::HandoffRecord> handoff = common::readHandoffOrTell(dialogs);
  if (!handoff) return false;
  const common::ProjectPaths paths = handoff->paths();
  const Labels& at = kind.labels;
  common::ErrorFrame frame(dialogs, handoff->dataDir, kind.cases(at));

  // Leaving after the "+" message (or a clash with a raw sounding file):
  // the double builder ends the program.
  auto stopAfter = [&](const std::string& message) {
    dialogs.message(message);
    if (kind.endsProgramAfterPlus) throw common::EndProgramRequest{0};
  };

  bool completed = false;
  frame.run([&] {
    frame.at(at.readZones);
    common::ZoneFile zones;
    frame.attempt([&] { zones = common::readZoneFile(paths); });
    frame.at(at.askZone);
    common::ZoneChoice zone;
    frame.attempt([&] { zone = common::askZone(dialogs, zones); });
    // A zone name that names no zone changes nothing (a typing slip must
    // not wipe the layered data).
    if (zone.unknownZone) {
      dialogs.message(common::unknownZoneMessage(zone.answer));
      return;
    }

    frame.at(at.openHoles);
    std::optional<common::TextReader> holeFile;
    frame.attempt([&] {
      holeFile.reset();
      holeFile.emplace(common::TextReader::open(paths.projectFilePath("DK")));
    });
    frame.at(at.readHoles);
    std::vector<std::string> projectHoles;  // every hole of DK
    std::vector<std::string> holeList;      // the holes to build from
    if (holeFile) {
      frame.attempt([&] {
        projectHoles.clear();
        holeList.clear();
        // Each record is looked at as it is read (key and kind), not kept.
        common::forEachHoleRecord(*holeFile, [&](const common::HoleRecord& r) {
          projectHoles.push_back(r.key());
          if (r.kind() == "16") return;
          for (int n = common::zoneAdmissions(zone, r.key()); n > 0; --n) holeList.push_back(r.key());
        });
      });
    }
    // Without a usable hole list nothing is replaced: an empty one would
    // otherwise clear every layer file.
    if (holeFile) {
      std::string refusal = common::controlCharacterKeyRefusal(holeFile->path(), projectHoles);
      if (refusal.empty() && projectHoles.empty()) refusal = common::emptyHoleListMessage(holeFile->path());
      if (!refusal.empty()) {
        dialogs.message(refusal);
        return;
      }
    }
    holeFile.reset();

    // One read of each hole's column data finds the layers and cuts every
    // layer's segments; the layer files are written from that afterwards.
    frame.at(at.discovery);
    LayerRowStore store;
    SegmentSplitter splitter(store, kind.valueCount, written != nullptr);
    CodeNumbers discovered;  // the layers, in the order met
    ColumnRow row;
    for (const std::string& hole : holeList) {
      frame.at(at.discovery);
      std::optional<common::TextReader> column;
      frame.attempt([&] {
        column.reset();
        column.emplace(common::TextReader::open(paths.keyedFilePath(kind.columnPrefix, hole)));
      });
      if (!column) continue;
      splitter.beginHole(hole);
      readHoleRows(frame, *column, row, kind, discovered, splitter);
    }

    // No layer file may take the name of a raw sounding file of a hole of
    // the project, whether that hole has the file yet or not: the readers
    // of layer files pass over every file of such a name. The layer files
    // that would be written are checked before anything is deleted.
    // Nor may a layer file replace a file of its name that the package did
    // not derive (a raw file of a hole that DK does not list).
    const std::vector<std::string>& layers = discovered.codes();
    const RawSoundingFiles rawFiles(paths, projectHoles);
    if (written) written->setRawFiles(rawFiles);
    // A layer file whose hole keys are all numbers must name holes of DK.
    const std::unordered_set<std::string> holeKeys(projectHoles.begin(), projectHoles.end());
    // Each layer's file and the existing spelling of it.
    std::vector<std::pair<const std::string*, std::string>> replaced;
    for (const std::string& layer : layers) {
      if (layer.find('+') != std::string::npos) break;
      if (!common::isValidFileNameKey(layer)) continue;
      const std::string path = paths.dataDir + kind.layerPrefix + layer + "." + paths.projectExt;
      if (const std::string* hole = rawFiles.holeNamedBy(path)) {
        stopAfter(layerFileClashMessage(layer, *hole));
        return;
      }
      replaced.emplace_back(&layer, common::resolveFileName(path));
    }
    for (const auto& [layer, existing] : replaced) {
      if (common::fileExists(existing) && !isDerivedFile(existing, kind.valueCount + 2, &holeKeys)) {
        stopAfter(foreignLayerFileMessage(*layer, existing));
        return;
      }
    }
    // Nor may the results file written with them replace the raw readings
    // of hole TJJG.
    if (kind.writesResults) {
      if (const std::string* hole = rawFiles.holeNamedBy(paths.dataDir + "SQTJJG." + paths.projectExt)) {
        stopAfter(resultsFileClashMessage(*hole));
        return;
      }
    }

    // The new files are written aside and replace the old set only once all
    // of them are whole; a failure or a stop before then leaves it as it was.
    // The set is deleted and written anew, so each file takes the program's
    // spelling; it can be built again, so nothing waits for the disk.
    common::FileSet newFiles(common::Durability::Rebuildable);
    for (const std::string& layer : layers) {
      frame.at(at.plusCheck);
      if (layer.find('+') != std::string::npos) {
        stopAfter(kind.plusMessage(layer));
        return;
      }

      frame.at(at.createFile);
      std::optional<common::TextWriter> file;
      frame.attempt([&] {
        file.reset();
        file.emplace(common::TextWriter::create(paths.keyedFilePath(kind.layerPrefix, layer),
                                                common::Spelling::Given));
      });

      const size_t index = store.find(layer);
      const SegmentSplitter::Trace trace = index == LayerRowStore::npos ? SegmentSplitter::Trace{}
                                                                        : splitter.trace(index);
      const uint64_t failure = std::min(trace.firstFailure, splitter.everyLayerFailure());
      frame.at(at.rows);
      if (!file) {
        // The file could not be made (only the single builder goes on):
        // its first write fails, unless a failure of the rows comes first.
        if (failure < trace.firstRow) {
          frame.raise(common::err::TypeMismatch);
        } else if (trace.firstRow != kNever) {
          frame.raise(common::err::BadFileName);
        } else {
          frame.at(at.endLine);
          frame.raise(common::err::BadFileName);
        }
        continue;
      }
      if (failure != kNever) {
        frame.raise(common::err::TypeMismatch);
        continue;
      }
      std::optional<common::TextWriter> filled;
      frame.attempt([&] {
        common::TextWriter rows = *file;
        if (index != LayerRowStore::npos) rows.rawLines(store.takeText(index));
        filled.reset();
        filled.emplace(std::move(rows));
      });
      if (!filled) continue;

      frame.at(at.endLine);
      filled->rawLine(kind.endLine);
      if (!frame.attempt([&] { stageFile(*filled, newFiles); }).done() || !written) continue;
      // sqtjjg takes what was just staged from here, not from the disk.
      const common::HoleRowSums* kept = index == LayerRowStore::npos ? nullptr : splitter.readBack(index);
      written->add(filled->path(), filled->contents(), kept);
    }

    // The files of the kind that the new set leaves over: only those shown
    // to be layer or results files (never a raw sounding file, by its name
    // in DK or by its records).
    frame.at(at.deletion);
    std::vector<std::string> stale;
    frame.attempt([&] {
      stale.clear();
      for (const std::string& path :
           common::matchingFiles(paths.dataDir, kind.layerPrefix, "." + paths.projectExt)) {
        const std::string name = common::bareName(path);
        if (newFiles.replaces(name) || rawFiles.holeOf(name)) continue;
        if (isDerivedFile(path, kind.valueCount + 2, &holeKeys)) stale.push_back(path);
      }
    });

    if (kind.writesResults) {
      // sqtjjg reads the layer files as the run leaves them: those it has
      // just written. Any other file of a layer file's name is either stale
      // or no layer file at all (kept raw readings among them).
      std::optional<common::TextWriter> results =
          sqtjjgUnwritten(dialogs, [&](const std::string& path) {
            const std::string staged = newFiles.temporaryOf(common::bareName(path));
            if (staged.empty()) throw common::ProgramError(common::err::FileNotFound, path);
            return common::TextReader::open(staged);
          }, written);
      if (results) {
        frame.at(at.endLine);
        frame.attempt([&] { stageFile(*results, newFiles); });
        std::erase_if(stale, [&](const std::string& p) { return newFiles.replaces(common::bareName(p)); });
      }
    }

    frame.at(at.endLine);
    frame.attempt([&] { newFiles.commit(); });
    frame.at(at.deletion);
    for (const std::string& path : stale) frame.attempt([&] { common::deleteFile(path); });
    frame.at(at.done);
    completed = true;
  });
  return completed;
}

}  // namespace

bool SingleLayerDataBuilder(ui::Dialogs& dialogs) {
  return LayerDataBuilder(dialogs, kSingleBridge, nullptr);
}

bool DoubleLayerDataBuilder(ui::Dialogs& dialogs) {
  WrittenLayerFiles written;
  return LayerDataBuilder(dialogs, kDoubleBridge, &written);
}

}  // namespace conetrak
