// Times the point table of Liqsand's grid window at its capacity of 2900
// points: the load of the point file, the copy of the grid into the table,
// the save, and the grid window's whole load with every point shown
// (offscreen). Each is compared with reading and GBK-decoding the same file
// once (the save with encoding and writing it once); a button press on the
// full table reports the copy that every press makes first.
//
//   liqsand_grid_bench [FOLDER]   (default: a fresh folder under /tmp)

#include <stdlib.h>

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "bench/bench_support.h"
#include "common/atomic_writer.h"
#include "common/file_reading.h"
#include "common/gbk.h"
#include "common/paths.h"
#include "liqsand/data/form4.h"
#include "liqsand/data/grid_window_load.h"
#include "liqsand/data/point_file.h"
#include "liqsand/data/point_save.h"
#include "liqsand/data/point_grid.h"
#include "ui/dialogs.h"

namespace fs = std::filesystem;

namespace {

// Answers every box without a person.
class AutoDialogs : public ui::Dialogs {
 public:
  std::string inputBox(const std::string&, const std::string&, const std::string&) override { return {}; }
  ui::Button messageBox(const std::string& text, ui::Buttons, ui::Icon, const std::optional<std::string>&) override {
    std::fprintf(stderr, "box: %s\n", text.c_str());
    return ui::Button::Yes;
  }
  void beep() override {}
  bool launchProgram(const std::string&, ui::WindowStyle) override { return false; }
  void openDocument(const std::string&) override {}
};

// The best of `rounds` runs, in seconds.
double timed(const std::function<void()>& f) { return bench::bestSeconds(7, f); }

void writeText(const fs::path& path, const std::string& utf8) {
  std::ofstream(path, std::ios::binary) << common::utf8ToGbk(utf8).value();
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "liqsand_grid_bench";
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  const std::string data = (folder / "data").string() + "/";
  writeText(folder / "SJGX", " 1 ," + data + ",BEN,ZK1,0\r\n");
  writeText(folder / "HJSZ.TXT", "1\r\n2\r\n3\r\n4\r\n");
  writeText(folder / "data/YHPB.BEN", "15\r\n1.80\r\n3\r\n4\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n10\r\n8\r\n");
  liqsand::LiquefactionTable points;
  for (int i = 0; i < liqsand::kPointCapacity; ++i) {
    const std::string depth = std::to_string(1 + i % 20) + ".15";
    points.push_back({"ZK" + std::to_string(i / 12 + 1), i % 2 ? "4" : "3", depth, std::to_string(5 + i % 17),
                      "3.0", "1.80", "1.20", depth, "12.45", i % 3 ? "不液化" : "液　化", ".35", "1.2",
                      "3.40~4.60", "", ""});
  }
  std::string fileText;
  for (const auto& p : points) fileText += liqsand::pointRecordLines(p);
  const fs::path pointFile = folder / "data/JZBGYHSJ.BEN";
  writeText(pointFile, fileText);
  const std::string gbk = common::utf8ToGbk(fileText).value();

  int qargc = 1;
  char name[] = "liqsand_grid_bench";
  char* qargv[] = {name, nullptr};
  QApplication app(qargc, qargv);
  common::setProgramFolder(folder.string() + "/");
  fs::current_path(folder);
  AutoDialogs dialogs;

  const double readDecode = timed([&] { common::gbkToUtf8(common::readFileBytes(pointFile.string())); });
  const double encodeWrite = timed([&] { common::writeFileAtomic(pointFile.string(), common::utf8ToGbk(fileText).value()); });

  liqsand::LiquefactionTable loaded;
  const double load = timed([&] { liqsand::readPointFile(pointFile.string(), loaded); });

  liqsand::PointGrid grid;
  grid.show(loaded);
  liqsand::LiquefactionTable copied = loaded;
  const double copy = timed([&] { grid.copyInto(copied); });

  liqsand::LiquefactionState state;
  state.handoff.dataDir = data;
  state.handoff.projectExt = "BEN";
  state.dataFilePath = pointFile.string();
  const double save = timed([&] {
    state.table = loaded;
    liqsand::SaveLiquefactionTable(dialogs, state);
  });
  const bool sameBytes = common::readFileBytes(pointFile.string()) == gbk;

  liqsand::LiquefactionState plainState;
  liqsand::PointGrid plainGrid;
  const double plainLoad = timed([&] { liqsand::GridWindowLoad(dialogs, plainState, plainGrid); });
  liqsand::LiquefactionState windowState;
  liqsand::Form4 window(dialogs, windowState, [](int) {});
  const double windowLoad = timed([&] {
    window.reload();
    QCoreApplication::processEvents();
  });
  window.show();
  QCoreApplication::processEvents();
  const double press = timed([&] {
    window.pressMl(7);  // delete: the copy, then every row below moves up
    QCoreApplication::processEvents();
  });

  std::printf("%d points, point file %zu bytes\n", liqsand::kPointCapacity, gbk.size());
  std::printf("%-34s %10s %12s %8s\n", "step", "ms", "baseline ms", "ratio");
  auto row = [](const char* what, double s, double base) {
    std::printf("%-34s %10.3f %12.3f %8.2f\n", what, s * 1e3, base * 1e3, s / base);
  };
  row("load (read the point file)", load, readDecode);
  row("copy (grid into the table)", copy, readDecode);
  row("save (four lines a point)", save, encodeWrite);
  row("load step without widgets", plainLoad, readDecode);
  row("grid window load, 2900 shown", windowLoad, readDecode);
  row("ML press on a full table (delete)", press, readDecode);
  std::printf("saved file equals the loaded one: %s\n", sameBytes ? "yes" : "NO");
  return sameBytes ? 0 : 1;
}
