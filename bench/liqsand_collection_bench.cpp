// Times Liqsand's SPT point collection and liquefaction calculation on a
// synthetic site of 1000 holes, each with 30 SPT tests, 10 soil samples
// and 10 strata. The collection takes one zone of 100 holes with 5 layers
// judged (within the table's 2900 points); then, with layer 2 alone judged
// (two tests a hole), the same zone and all 1000 holes, both accepted, so
// that the two sizes time the same work. The collection is compared with
// reading and GBK-decoding its input files once; the calculation of 2900
// points with saving them. Every figure is the median of 15 runs.
//
//   liqsand_collection_bench [FOLDER]   (default: a fresh folder under /tmp)

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "common/file_reading.h"
#include "common/gbk.h"
#include "common/paths.h"
#include "common/text_records.h"
#include "liqsand/data/point_collection.h"
#include "liqsand/data/point_save.h"
#include "liqsand/data/spt_calculation.h"
#include "liqsand/data/spt_liquefaction_check.h"
#include "ui/dialogs.h"

namespace fs = std::filesystem;

namespace {

constexpr int kHoles = 1000;
constexpr int kZoneHoles = 100;
constexpr int kTests = 30;
constexpr int kSamples = 10;
constexpr int kStrata = 10;
const char* kExt = "BEN";

// Answers the input boxes from a queue; messages are printed and closed.
class QueuedDialogs : public ui::Dialogs {
 public:
  std::deque<std::string> answers;
  std::string lastMessage;
  std::string inputBox(const std::string&, const std::string&, const std::string&) override {
    std::string a = answers.empty() ? "" : answers.front();
    if (!answers.empty()) answers.pop_front();
    return a;
  }
  ui::Button messageBox(const std::string& text, ui::Buttons, ui::Icon, const std::optional<std::string>&) override {
    lastMessage = text;
    return ui::Button::Ok;
  }
  void beep() override {}
  bool launchProgram(const std::string&, ui::WindowStyle) override { return false; }
  void openDocument(const std::string&) override {}
};

std::string hole(int h) { return "K" + std::to_string(h + 1); }
std::string file(const char* base) { return std::string(base) + "." + kExt; }

void generate(const fs::path& folder) {
  fs::create_directories(folder / "data");
  bench::writeGbk(folder / "SJGX", " 1 ,data/," + std::string(kExt) + ",K1,0\r\n");
  std::string dk, fqsj = "1\r\nA\r\n" + std::to_string(kZoneHoles) + "\r\n", fqpcsj, bg, tgsj, dcsj;
  for (int h = 0; h < kHoles; ++h) {
    const std::string k = hole(h);
    dk += k + ",10.0,30.0,,1.5,,,,,,1\r\n";
    if (h < kZoneHoles) fqsj += k + "\r\n";
    fqpcsj += k + ",,10.2,,,,,,,,\r\n";
    for (int t = 0; t < kTests; ++t)
      bg += (t == 0 ? k : std::string()) + "," + std::to_string(t) + ".50,," +
            (t % 7 == 6 ? std::string("50/10") : std::to_string(4 + (t * 5 + h) % 20)) + "\r\n";
    for (int s = 0; s < kSamples; ++s)
      tgsj += std::to_string(s + 1) + "," + k + "-" + std::to_string(s + 1) + "," + std::to_string(3 * s + 1) +
              ".50,,,,,," + std::to_string(2 + (s * 3 + h) % 15) + ".5,,,,,,,,,,,,,\r\n";
    for (int s = 1; s <= kStrata; ++s)
      // Layer 2 runs from 4 m to 6 m: two tests a hole (4.50 and 5.50 m).
      dcsj += (s == 1 ? k : std::string()) + "," + std::to_string(s) + "," + std::to_string(s == 1 ? 4 : 3 * s) +
              ".0,\r\n";
  }
  dk += "END,,,,,,,,,,\r\n";
  fqpcsj += "END,,,,,,,,,,\r\n";
  bg += "END,,,\r\n";
  tgsj += "END,,,,,,,,,,,,,,,,,,,,,\r\n";
  dcsj += "END,,,\r\n";
  const fs::path data = folder / "data";
  bench::writeGbk(data / file("DK"), dk);
  bench::writeGbk(data / file("FQSJ"), fqsj);
  bench::writeGbk(data / file("FQPCSJ"), fqpcsj);
  bench::writeGbk(data / file("BG"), bg);
  bench::writeGbk(data / file("TGSJ"), tgsj);
  bench::writeGbk(data / file("DCSJ"), dcsj);
}

const char* const kInputs[] = {"FQSJ", "DK", "FQPCSJ", "BG", "TGSJ", "DCSJ"};

// Reading and GBK-decoding the collection's input files once.
void readOnce(const fs::path& data) {
  for (const char* base : kInputs) common::gbkToUtf8(common::readFileBytes((data / file(base)).string()));
}

// The same, and splitting them into items with the record reader.
size_t readItemsOnce(const fs::path& data) {
  size_t items = 0;
  for (const char* base : kInputs) {
    common::TextReader r = common::TextReader::open((data / file(base)).string());
    while (!r.atEndOfFile()) {
      r.readItem();
      ++items;
    }
  }
  return items;
}

liqsand::LiquefactionState siteState(const fs::path& data, std::vector<std::string> checkedLayers) {
  liqsand::LiquefactionState s;
  s.handoff.dataDir = "data/";
  s.handoff.projectExt = kExt;
  s.dataFilePath = (data / file("JZBGYHSJ")).string();
  s.maxDepthText = "20";
  s.maxDepth = 20;
  s.waterDepth = s.siteWaterDepth = 1.5;
  s.checkedLayers = std::move(checkedLayers);
  s.referenceBlowCount = "10";
  s.seismicIntensity = "8";
  s.sampleLength = 0.2;
  return s;
}

void loadPoints(liqsand::LiquefactionState& s) {
  s.table.clear();
  common::TextReader r = common::TextReader::open(s.dataFilePath);
  while (!r.atEndOfFile()) {
    liqsand::LiquefactionPointRecord p{};
    r.readRecord(p);
    s.table.push_back(p);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "liqsand_collection_bench";
  fs::remove_all(folder);
  std::printf("generating %d holes x (%d tests, %d samples, %d strata) in %s\n", kHoles, kTests, kSamples, kStrata,
              folder.c_str());
  generate(folder);
  common::setProgramFolder(folder.string() + "/");
  fs::current_path(folder);
  const fs::path data = folder / "data";
  QueuedDialogs dialogs;
  const int runs = 15;

  const double read = bench::medianSeconds(runs, [&] { readOnce(data); });
  size_t items = 0;
  const double split = bench::medianSeconds(runs, [&] { items = readItemsOnce(data); });

  // A collection of `zone` ("A", or "0" for every hole) judging `layers`:
  // its median time, the state it wrote and the points written.
  auto collect = [&](const std::string& zone, const std::vector<std::string>& layers,
                     liqsand::LiquefactionState& state, size_t& points) {
    state = siteState(data, layers);
    bool written = true;
    const double seconds = bench::medianSeconds(runs, [&] {
      dialogs.answers = {zone, "2", "2"};
      written &= liqsand::SptDataGenerator(dialogs, state, [] {});
    });
    if (!written) {
      std::fprintf(stderr, "a collection wrote nothing: %s\n", dialogs.lastMessage.c_str());
      std::exit(1);
    }
    loadPoints(state);
    points = state.table.size();
    return seconds;
  };
  liqsand::LiquefactionState state, layerState;
  size_t zonePoints = 0, layerZonePoints = 0, layerAllPoints = 0;
  const double zone = collect("A", {"2", "3", "4", "5", "6"}, state, zonePoints);
  const double layerZone = collect("A", {"2"}, layerState, layerZonePoints);
  const double layerAll = collect("0", {"2"}, layerState, layerAllPoints);

  // 2900 grid rows: the zone's points repeated, each repetition its own holes.
  liqsand::LiquefactionTable grid;
  for (int copy = 0; grid.size() < static_cast<size_t>(liqsand::kPointCapacity); ++copy)
    for (liqsand::LiquefactionPointRecord p : state.table) {
      if (grid.size() == static_cast<size_t>(liqsand::kPointCapacity)) break;
      p[liqsand::kHoleCode] += "-" + std::to_string(copy);
      grid.push_back(p);
    }
  liqsand::LiquefactionTable computed = grid;
  const liqsand::CalculationParams params{10, "8", 20};
  const double copyAndCalc = bench::medianSeconds(runs, [&] {
    computed = grid;
    liqsand::calculatePoints(computed, params);
  });
  const double copyOnly = bench::medianSeconds(runs, [&] { computed = grid; });
  liqsand::calculatePoints(computed, params);
  const double save = bench::medianSeconds(runs, [&] {
    state.table = computed;
    liqsand::SaveLiquefactionTable(dialogs, state);
  }) - copyOnly;
  const double check = bench::medianSeconds(runs, [&] { liqsand::SptLiquefactionCheck(state, grid, dialogs); });
  const double calc = copyAndCalc - copyOnly;

  std::printf("median of %d runs each\n", runs);
  std::printf("%-46s %9s %12s %12s\n", "step", "seconds", "/read+decode", "/+items");
  std::printf("%-46s %9.4f\n", "read+decode DK FQSJ FQPCSJ BG TGSJ DCSJ", read);
  std::printf("%-46s %9.4f %12.2f  (%zu items)\n", "the same, split into items", split, split / read, items);
  std::printf("%-46s %9.4f %12.2f %12.2f  (%zu points written)\n", "collection, zone of 100 holes", zone,
              zone / read, zone / split, zonePoints);
  std::printf("%-46s %9.4f %12.2f %12.2f  (%zu points written)\n", "collection of layer 2, zone of 100 holes",
              layerZone, layerZone / read, layerZone / split, layerZonePoints);
  std::printf("%-46s %9.4f %12.2f %12.2f  (%zu points written)\n", "collection of layer 2, all 1000 holes",
              layerAll, layerAll / read, layerAll / split, layerAllPoints);
  std::printf("%-46s %9.2f\n", "  1000 holes against 100 (10.00 is linear)", layerAll / layerZone);
  std::printf("%-46s %9.4f\n", "save of 2900 points (four-line file)", save);
  std::printf("%-46s %9.4f  (%.2f of the save)\n", "calculation of 2900 points", calc, calc / save);
  std::printf("%-46s %9.4f\n", "calculate and save (SptLiquefactionCheck)", check);
  return 0;
}
