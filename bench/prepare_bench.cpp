// Times the test-data preparation on a large synthetic project: 1000 holes,
// 20 layers each, readings every 0.1 m over 30 m, both kinds of sounding.
// Each step is compared with reading and GBK-decoding its input files once.
//
//   prepare_bench [FOLDER]   (default: a fresh folder under /tmp)

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "common/file_names.h"
#include "common/gbk.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "conetrak/prepare/column_data_builder.h"
#include "conetrak/prepare/layer_stats_file.h"
#include "conetrak/prepare/layered_data_builders.h"
#include "ui/dialogs.h"

namespace fs = std::filesystem;

namespace {

constexpr int kHoles = 1000;
constexpr int kLayers = 20;
constexpr int kReadings = 300;  // 30 m at 0.1 m
const char* kExt = "BEN";

// Answers every box without a person: zone "0" (all holes), OK otherwise.
class AutoDialogs : public ui::Dialogs {
 public:
  std::string inputBox(const std::string&, const std::string&, const std::string&) override {
    return "0";
  }
  ui::Button messageBox(const std::string& text, ui::Buttons, ui::Icon,
                        const std::optional<std::string>&) override {
    std::fprintf(stderr, "box: %s\n", text.c_str());
    return ui::Button::Ok;
  }
  void beep() override {}
  bool launchProgram(const std::string&, ui::WindowStyle) override { return false; }
  void openDocument(const std::string&) override {}
};

void writeGbk(const fs::path& p, const std::string& utf8) {
  common::writeFileAtomic(p.string(), common::encodeGbkOrThrow(utf8));
}

std::string hole(int h) { return "K" + std::to_string(h + 1); }

void generate(const fs::path& folder) {
  fs::create_directories(folder / "data");
  writeGbk(folder / "SJGX", " 1 ,data/," + std::string(kExt) + ",K1,0\r\n");
  std::string dk, dcsh, dcsj;
  for (int l = 1; l <= kLayers; ++l) dcsh += std::to_string(l) + "," + std::to_string(l) + ",,,,,\r\n";
  dcsh += "END,,,,,,\r\n";
  for (int h = 0; h < kHoles; ++h) {
    dk += hole(h) + ",10.5,30,,2.5,,,,,,1\r\n";
    for (int l = 1; l <= kLayers; ++l)
      dcsj += (l == 1 ? hole(h) : std::string()) + "," + std::to_string(l) + "," +
              common::NumberText(1.5 * l).substr(1) + ",\r\n";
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
}

// Reads and decodes every file whose name starts with one of the prefixes
// (the extra-item copies YSQ_ are no step's input).
double readOnce(const fs::path& data, std::initializer_list<const char*> prefixes) {
  auto start = std::chrono::steady_clock::now();
  size_t bytes = 0;
  for (const auto& entry : fs::directory_iterator(data)) {
    std::string name = entry.path().filename().string();
    if (name.rfind("YSQ_", 0) == 0) continue;
    for (const char* p : prefixes) {
      if (name.rfind(p, 0) == 0) {
        bytes += common::gbkToUtf8(common::readFileBytes(entry.path().string())).size();
        break;
      }
    }
  }
  std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
  return bytes ? d.count() : 0;
}

double timed(const std::function<void()>& f) {
  auto start = std::chrono::steady_clock::now();
  f();
  std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
  return d.count();
}

long peakRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "prepare_bench";
  fs::remove_all(folder);
  std::printf("generating %d holes x %d layers x %d readings in %s\n", kHoles, kLayers, kReadings,
              folder.c_str());
  generate(folder);
  common::setProgramFolder(folder.string() + "/");
  fs::current_path(folder);
  AutoDialogs dialogs;
  const fs::path data = folder / "data";

  long rssBefore = peakRssKb();
  double read1 = readOnce(data, {"DK.", "DCSH.", "DCSJ.", "DQ", "SQ"});
  double step1 = timed([&] { conetrak::ColumnDataBuilder(dialogs); });
  double read4 = readOnce(data, {"DK.", "YDQ"});
  double step4 = timed([&] { conetrak::SingleLayerDataBuilder(dialogs); });
  double read9 = readOnce(data, {"DK.", "YSQ", "DCSH."});
  double step9 = timed([&] { conetrak::DoubleLayerDataBuilder(dialogs); });
  double stepStats = timed([&] { conetrak::sqtjjg(dialogs); });
  long rssAfter = peakRssKb();

  std::printf("%-28s %10s %14s %8s\n", "step", "seconds", "read+decode s", "ratio");
  auto row = [](const char* name, double step, double read) {
    std::printf("%-28s %10.3f %14.3f %8.2f\n", name, step, read, read > 0 ? step / read : 0.0);
  };
  row("Command1 column data", step1, read1);
  row("Command4 single layered", step4, read4);
  row("Command9 double layered", step9, read9);
  std::printf("%-28s %10.3f   (the results file alone, part of Command9)\n", "sqtjjg", stepStats);
  std::printf("peak RSS: %ld kB before the steps, %ld kB after\n", rssBefore, rssAfter);
  return 0;
}
