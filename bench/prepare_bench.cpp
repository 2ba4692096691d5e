// Times the test-data preparation and the statistics runs on large synthetic
// projects: 1000, 2000 and 4000 holes (the single-bridge statistics, which
// refuse a layer of more than 1000 holes, on 250, 500 and 1000), 20 layers
// each whose bottoms vary by up to 0.2 m from hole to hole, readings every
// 0.1 m over 30 m, both kinds of sounding. Each step is set, in the same
// run, against three floors on the same files:
//   (a) reading and GBK-decoding its input files once;
//   (b) (a) and writing the bytes of its output files plainly;
//   (c) (b) with a temporary file and a rename per output, as a safe writer
//       must write.
// Every figure is the median of five runs in this process, taken in turn;
// the projects take turns run by run.
// The peak memory of a step is the growth of the resident set's peak over
// the step (the peak is reset before each one), the largest of its runs.
//
// The layer statistics sort each layer's values in the exchange sort's
// order; where equal values carry different weights (fs has one decimal, so
// with hundreds of holes they do) that takes the quadratic exchange sort
// itself. The time of the sort is taken within each run (it is wrapped at
// link time; a run whose wrap caught no call fails) and shown apart: the
// rest of a step grows with the holes.
//
//   prepare_bench [FOLDER]   (default: a fresh folder under /tmp)
//
// FOLDER/hN keeps the project of N holes and its outputs. The last line,
// "worst ratio to (c): R", is the largest step median ratio to (c) at 1000
// holes.

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "common/atomic_writer.h"
#include "common/file_reading.h"
#include "common/gbk.h"
#include "common/handoff.h"
#include "common/layer_statistics.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "conetrak/double/double_bridge_run.h"
#include "conetrak/double/results_recompute.h"
#include "conetrak/prepare/column_data_builder.h"
#include "conetrak/prepare/sqtjjg.h"
#include "conetrak/prepare/layered_data_builders.h"
#include "conetrak/single/single_bridge_run.h"
#include "conetrak/single/user_formulas.h"
#include "ui/dialogs.h"

namespace fs = std::filesystem;

// The layer statistics' sort, wrapped (-Wl,--wrap in the build): every call
// is counted and timed.
void realSortInExchangeOrder(std::vector<common::ValuePair>& pairs, bool weighted) asm(
    "__real__ZN6common19SortInExchangeOrderERSt6vectorINS_9ValuePairESaIS1_EEb");
void wrappedSortInExchangeOrder(std::vector<common::ValuePair>& pairs, bool weighted) asm(
    "__wrap__ZN6common19SortInExchangeOrderERSt6vectorINS_9ValuePairESaIS1_EEb");

namespace {

double sortSeconds = 0;
long sortCalls = 0;

}  // namespace

void wrappedSortInExchangeOrder(std::vector<common::ValuePair>& pairs, bool weighted) {
  ++sortCalls;
  sortSeconds += bench::secondsOf([&] { realSortInExchangeOrder(pairs, weighted); });
}

namespace {

constexpr int kLayers = 20;
constexpr int kReadings = 300;  // 30 m at 0.1 m
constexpr int kRuns = 5;
const char* kExt = "BEN";

// Answers every box without a person: zone "0" (all holes), soil code 0,
// OK otherwise. Each box is told once (a run over the single-bridge hole
// limit shows one per layer).
class AutoDialogs : public ui::Dialogs {
 public:
  std::string inputBox(const std::string&, const std::string&, const std::string&) override {
    return "0";
  }
  ui::Button messageBox(const std::string& text, ui::Buttons, ui::Icon,
                        const std::optional<std::string>&) override {
    if (told_.insert(text).second) std::fprintf(stderr, "box: %s\n", text.c_str());
    return ui::Button::Ok;
  }
  void beep() override {}
  bool launchProgram(const std::string&, ui::WindowStyle) override { return false; }
  void openDocument(const std::string&) override {}

 private:
  std::set<std::string> told_;
};

void writeGbk(const fs::path& p, const std::string& utf8) {
  common::writeFileAtomic(p.string(), common::encodeGbkOrThrow(utf8));
}

std::string hole(int h) { return "K" + std::to_string(h + 1); }

// The bottom of layer l (1 .. kLayers) in hole h, in tenths of a metre:
// 1.5 m a layer, each inner bottom moved by -0.2 to +0.2 m from hole to
// hole, so that holes of equal values weigh differently; the last is the
// hole's depth.
int bottomTenths(int h, int l) { return 15 * l + (l < kLayers ? (h * 7 + l * 3) % 5 - 2 : 0); }

void generate(const fs::path& folder, int holes) {
  fs::create_directories(folder / "data");
  writeGbk(folder / "SJGX", " 1 ,data/," + std::string(kExt) + ",K1,0\r\n");
  // What the statistics runs read besides the layer files: soil names,
  // project name, hole names, and a formula file of its header alone.
  std::string soilNames;
  for (int l = 1; l <= kLayers; ++l) soilNames += std::to_string(l) + ",土" + std::to_string(l) + "\r\n";
  writeGbk(folder / "YTGCHZK", soilNames);
  std::string formulaHeader;
  for (int i = 0; i < 18; ++i) formulaHeader += "说明\r\n";
  writeGbk(folder / conetrak::kFormulaFile, formulaHeader);
  writeGbk(folder / "data" / (std::string("GCMC.") + kExt), "基准工程,详细勘察,2026,,,,江苏\r\n");
  std::string dk, dcsh, dcsj, khzh;
  for (int l = 1; l <= kLayers; ++l) dcsh += std::to_string(l) + "," + std::to_string(l) + ",,,,,\r\n";
  dcsh += "END,,,,,,\r\n";
  for (int h = 0; h < holes; ++h) {
    dk += hole(h) + ",10.5,30,,2.5,,,,,,1\r\n";
    khzh += hole(h) + "," + hole(h) + "\r\n";
    for (int l = 1; l <= kLayers; ++l)
      dcsj += (l == 1 ? hole(h) : std::string()) + "," + std::to_string(l) + "," +
              common::NumberText(bottomTenths(h, l) / 10.0).substr(1) + ",\r\n";
    std::string dq = ".0125\r\n", sq = ".0118,.00021\r\n";
    for (int r = 1; r <= kReadings; ++r) {
      int v = 80 + (r * 37 + h * 11) % 160;
      dq += std::to_string(v) + (r % 10 == 0 ? "\r\n" : ",");
      sq += std::to_string(v) + "," + std::to_string(v / 3 + 5) + (r % 5 == 0 ? "\r\n" : ",");
    }
    writeGbk(folder / "data" / ("DQ" + hole(h) + "." + kExt), dq);
    writeGbk(folder / "data" / ("SQ" + hole(h) + "." + kExt), sq);
  }
  dk += "END,,,,,,,,,,\r\n";
  dcsj += "END,,,\r\n";
  writeGbk(folder / "data" / (std::string("DK.") + kExt), dk);
  writeGbk(folder / "data" / (std::string("DCSH.") + kExt), dcsh);
  writeGbk(folder / "data" / (std::string("DCSJ.") + kExt), dcsj);
  writeGbk(folder / "data" / (std::string("KHZH.") + kExt), khzh);
}

bool startsWithAny(const std::string& name, const std::vector<std::string>& prefixes) {
  for (const std::string& p : prefixes)
    if (name.rfind(p, 0) == 0) return true;
  return false;
}

// The files of the data folder whose names start with one of the prefixes.
std::vector<fs::path> filesOf(const fs::path& data, const std::vector<std::string>& prefixes,
                              const std::vector<std::string>& except = {}) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(data)) {
    const std::string name = entry.path().filename().string();
    if (startsWithAny(name, prefixes) && !startsWithAny(name, except)) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string fileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writePlain(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) std::perror(path.c_str());
  bench::writeAll(fd, bytes);
  ::close(fd);
}

// What a step reads and writes, and the projects it is timed on.
struct Step {
  const char* name;
  std::vector<std::string> inputs;   // prefixes of the files it reads
  std::vector<std::string> except;   // prefixes among them it does not read
  std::vector<std::string> outputs;  // prefixes of the files it writes
  std::function<void(ui::Dialogs&)> run;
  std::vector<int> holes = {1000, 2000, 4000};
  bool timedAt(int projectHoles) const {
    return std::find(holes.begin(), holes.end(), projectHoles) != holes.end();
  }
};

// Each timing starts with the writes before it on disk: otherwise the
// writeback of the step or floor before (thousands of files) falls into
// whichever comes next.
double seconds(const std::function<void()>& f) {
  ::sync();
  auto start = std::chrono::steady_clock::now();
  f();
  std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
  return d.count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The peak resident set, reset to the present one (Linux: clear_refs 5),
// after the memory the heap holds free has gone back to the system (else a
// step reusing it would show no growth).
void resetPeak() {
  ::malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

// A figure in kB of /proc/self/status, by its field ("VmHWM:").
long statusKb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + field.size());
  return 0;
}

long peakKb() { return statusKb("VmHWM:"); }
long currentKb() { return statusKb("VmRSS:"); }

struct StepFigures {
  double step = 0, a = 0, b = 0, c = 0;
  long peakGrowthKb = 0;
  double sort = 0;  // of the step's time, in the layer statistics' sort
  double rest = 0;  // the step's time less that
};

// The timings of every step of one project, run after run.
struct StepTimes {
  std::vector<std::vector<double>> step, a, b, c, sort;
  std::vector<long> peakGrowthKb;
  explicit StepTimes(size_t steps)
      : step(steps), a(steps), b(steps), c(steps), sort(steps), peakGrowthKb(steps) {}
};

// Runs every step timed on the project of `holes` holes at `folder` once
// with its three floors in turn. A step not timed there runs untimed in the
// first run only, so that the steps after it find its files.
void runOnce(const fs::path& folder, int holes, bool first, const std::vector<Step>& steps,
             ui::Dialogs& dialogs, StepTimes& t) {
  common::setProgramFolder(folder.string() + "/");
  fs::current_path(folder);
  const fs::path data = folder / "data";
  for (size_t s = 0; s < steps.size(); ++s) {
    const Step& step = steps[s];
    if (!step.timedAt(holes)) {
      if (first) step.run(dialogs);
      continue;
    }
    resetPeak();
    const long before = currentKb();
    sortSeconds = 0;
    t.step[s].push_back(seconds([&] { step.run(dialogs); }));
    t.sort[s].push_back(sortSeconds);
    t.peakGrowthKb[s] = std::max(t.peakGrowthKb[s], peakKb() - before);

    // The outputs as the step left them: the bytes the floors write.
    std::vector<std::pair<std::string, std::string>> outputs;
    for (const fs::path& p : filesOf(data, step.outputs)) outputs.emplace_back(p.string(), fileBytes(p));
    const std::vector<fs::path> inputs = filesOf(data, step.inputs, step.except);
    auto readInputs = [&] {
      size_t bytes = 0;
      for (const fs::path& p : inputs)
        bytes += common::gbkToUtf8(common::readFileBytes(p.string())).size();
      if (bytes == 0) std::fprintf(stderr, "%s: no input\n", step.name);
    };
    t.a[s].push_back(seconds(readInputs));
    t.b[s].push_back(seconds([&] {
      readInputs();
      for (const auto& [path, bytes] : outputs) writePlain(path, bytes);
    }));
    t.c[s].push_back(seconds([&] {
      readInputs();
      for (const auto& [path, bytes] : outputs) bench::writeRenamed(path, bytes);
    }));
  }
}

// The figures of the steps timed (none for the others).
std::vector<StepFigures> medians(const StepTimes& t) {
  std::vector<StepFigures> figures(t.step.size());
  for (size_t s = 0; s < figures.size(); ++s) {
    if (t.step[s].empty()) continue;
    std::vector<double> rest;
    for (size_t r = 0; r < t.step[s].size(); ++r) rest.push_back(t.step[s][r] - t.sort[s][r]);
    figures[s] = {median(t.step[s]), median(t.a[s]), median(t.b[s]), median(t.c[s]),
                  t.peakGrowthKb[s], median(t.sort[s]), median(rest)};
  }
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path root = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "prepare_bench";
  fs::remove_all(root);
  AutoDialogs dialogs;

  const std::vector<Step> steps = {
      {"Command1 column data", {"DK.", "DCSH.", "DCSJ.", "DQ", "SQ"}, {"DQT", "SQT"}, {"YDQ", "YSQ"},
       [](ui::Dialogs& d) { conetrak::ColumnDataBuilder(d); }},
      {"Command4 single layered", {"DK.", "YDQ"}, {}, {"DQT"},
       [](ui::Dialogs& d) { conetrak::SingleLayerDataBuilder(d); }},
      {"Command9 double+sqtjjg", {"DK.", "YSQ", "DCSH."}, {"YSQ_"}, {"SQT"},
       [](ui::Dialogs& d) { conetrak::DoubleLayerDataBuilder(d); }},
      {"sqtjjg alone", {"DK.", "DCSH.", "SQT"}, {"SQTJJG"}, {"SQTJJG"},
       [](ui::Dialogs& d) {
         if (auto results = conetrak::sqtjjg(d, {})) results->commit(common::Durability::Rebuildable);
       }},
      // Everything of the runs before their workbooks.
      // Over 1000 holes every layer is refused before any work.
      {"single-bridge statistics", {"DK.", "DCSH.", "GCMC.", "KHZH.", "DQT"}, {"DQTJJG"}, {"DQTJJG"},
       [](ui::Dialogs& d) { conetrak::singleBridgeStatistics(d); }, {250, 500, 1000}},
      {"double-bridge statistics", {"DK.", "DCSH.", "GCMC.", "KHZH.", "SQT"}, {"SQTJJG"}, {"SQTJJG"},
       [](ui::Dialogs& d) {
         conetrak::doubleBridgeCommand(d, [](ui::Dialogs&, const conetrak::DoubleBridgeRunResult&) {});
       }},
      {"recompute alone", {"DK.", "DCSH.", "SQT"}, {"SQTJJG"}, {"SQTJJG"},
       [](ui::Dialogs& d) {
         if (const auto handoff = common::readHandoffOrTell(d))
           conetrak::recomputeDoubleBridgeResults(d, *handoff);
       }},
  };
  // Steps that are part of the step before, not steps of their own.
  const auto partOfTheStepBefore = [](const std::string& name) {
    return name == "sqtjjg alone" || name == "recompute alone";
  };

  std::set<int> projectSizes;
  for (const Step& step : steps) projectSizes.insert(step.holes.begin(), step.holes.end());
  const std::vector<int> sizes(projectSizes.begin(), projectSizes.end());
  std::map<int, StepTimes> times;
  for (int holes : sizes) {
    const fs::path folder = root / ("h" + std::to_string(holes));
    std::printf("generating %d holes x %d layers x %d readings in %s\n", holes, kLayers, kReadings,
                folder.c_str());
    generate(folder, holes);
    times.emplace(holes, StepTimes(steps.size()));
  }
  // The sizes take turns run by run, so that a slow spell of the machine
  // falls on both and not on the ratio between them.
  for (int run = 0; run < kRuns; ++run)
    for (int holes : sizes)
      runOnce(root / ("h" + std::to_string(holes)), holes, run == 0, steps, dialogs, times.at(holes));
  if (sortCalls == 0) {
    std::fprintf(stderr, "the statistics never called the sort wrapped in bench/CMakeLists.txt\n");
    return 1;
  }
  std::map<int, std::vector<StepFigures>> results;
  for (const auto& [holes, t] : times) results[holes] = medians(t);

  std::printf("\nmedians of %d runs; ratios of the step to each floor\n", kRuns);
  std::printf("%-26s %6s %9s %7s %7s %7s %7s %7s %7s %9s\n", "step", "holes", "step s", "(a) s",
              "(b) s", "(c) s", "/(a)", "/(b)", "/(c)", "peak +kB");
  double worst = 0;
  for (size_t s = 0; s < steps.size(); ++s) {
    const std::vector<int>& holesTimed = steps[s].holes;
    for (int holes : holesTimed) {
      const StepFigures& f = results[holes][s];
      std::printf("%-26s %6d %9.4f %7.4f %7.4f %7.4f %7.2f %7.2f %7.2f %9ld\n", steps[s].name, holes,
                  f.step, f.a, f.b, f.c, f.step / f.a, f.step / f.b, f.step / f.c, f.peakGrowthKb);
      if (holes == 1000 && !partOfTheStepBefore(steps[s].name)) worst = std::max(worst, f.step / f.c);
    }
    for (size_t i = 1; i < holesTimed.size(); ++i)
      std::printf("%-26s %d/%d holes: %.2f\n", steps[s].name, holesTimed[i], holesTimed[i - 1],
                  results[holesTimed[i]][s].step / results[holesTimed[i - 1]][s].step);
  }

  std::printf("\nthe layer statistics' sort within each step;\n"
              "medians of %d runs; the rest is the step less its sort\n", kRuns);
  std::printf("%-26s %6s %9s %7s %9s %8s\n", "step", "holes", "sort s", "share", "rest s", "rest/(c)");
  for (size_t s = 0; s < steps.size(); ++s) {
    const std::vector<int>& holesTimed = steps[s].holes;
    if (results[holesTimed.back()][s].sort == 0) continue;
    for (int holes : holesTimed) {
      const StepFigures& f = results[holes][s];
      std::printf("%-26s %6d %9.4f %6.1f%% %9.4f %8.2f\n", steps[s].name, holes, f.sort,
                  100 * f.sort / f.step, f.rest, f.rest / f.c);
    }
    for (size_t i = 1; i < holesTimed.size(); ++i) {
      const StepFigures& f = results[holesTimed[i]][s];
      const StepFigures& g = results[holesTimed[i - 1]][s];
      if (g.sort > 0)
        std::printf("%-26s %d/%d holes: sort %.2f, rest %.2f\n", steps[s].name, holesTimed[i],
                    holesTimed[i - 1], f.sort / g.sort, f.rest / g.rest);
      else
        std::printf("%-26s %d/%d holes: rest %.2f\n", steps[s].name, holesTimed[i], holesTimed[i - 1],
                    f.rest / g.rest);
    }
  }
  std::printf("worst ratio to (c): %.2f\n", worst);
  return 0;
}
