// Benchmark: Blowstat on 100 layers of 1000 SPT records each (about 100,000
// table rows in output mode "1"), against yardsticks measured in the same
// run (medians of five runs for the passes and their yardsticks, of three
// for the workbooks):
//   - both passes (uncorrected and corrected statistics, BGTJJG, the table)
//     against the least work that gives their output: every layer file read
//     and decoded twice (each pass reads them, the second after its
//     questions) and, in mode "1", a table row of texts made of each record
//     (its layer, hole, depth, rod length, counts and bearing, formatted);
//   - the workbook (template, fill, grid, merges, bold, separators, page
//     setup, the saved file) against the office layer alone putting a block
//     of the same size into the same template and saving it;
//   - its save against the zip floor: a plain libzip writer deflating the
//     same parts into a temporary file that is then renamed.
// Memory: the peak resident size after each stage, and what the table holds;
// then Blowstat's whole start-up run in output mode "1" on a project of 2000
// holes with 30 SPT records each, in a process of its own: its peak resident
// size against the uncompressed XML of the workbook it saves.
//
//   blowstat_bench [FOLDER]
//
// FOLDER (default: a fresh folder under /tmp) receives the projects and the
// workbooks, which are left there for inspection (the 2000-hole project in
// FOLDER/h2000/).
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "blowstat/blow_counts.h"
#include "blowstat/passes.h"
#include "blowstat/spt_report.h"
#include "blowstat/start_up.h"
#include "common/atomic_writer.h"
#include "common/error_frame.h"
#include "common/file_names.h"
#include "common/gbk.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/stat_row_block.h"
#include "common/text_records.h"
#include "office/default_templates.h"
#include "office/template_builder.h"
#include "office/template_report.h"
#include "office/workbook.h"

namespace {

// The timed project: 100 layers of 1000 records over 20 holes.
constexpr int kLayers = 100;
constexpr int kRecords = 1000;
constexpr int kHoles = 20;
// The project of the memory run: 2000 holes of 30 records in 20 layers.
constexpr int kMemoryLayers = 20;
constexpr int kMemoryHoles = 2000;
constexpr int kMemoryRecords = kMemoryHoles * 30 / kMemoryLayers;

// Answers the output-mode question with `mode`, every soil code with 1, and
// every message box with its first button.
class BenchDialogs : public ui::Dialogs {
 public:
  explicit BenchDialogs(std::string mode) : mode_(std::move(mode)) {}
  std::string inputBox(const std::string&, const std::string& title, const std::string&) override {
    return title == blowstat::kOutputModeTitle ? mode_ : "1";
  }
  ui::Button messageBox(const std::string&, ui::Buttons b, ui::Icon,
                        const std::optional<std::string>&) override {
    return b == ui::Buttons::YesNo || b == ui::Buttons::YesNoCancel ? ui::Button::Yes : ui::Button::Ok;
  }
  void beep() override {}
  bool launchProgram(const std::string&, ui::WindowStyle) override { return true; }
  void openDocument(const std::string&) override {}

 private:
  std::string mode_;
};

void writeText(const std::string& path, const std::string& utf8) {
  common::writeFileAtomic(path, common::utf8ToGbk(utf8).value());
}

// A project of `layers` layers, each with `records` records, dealt to
// `holes` holes in turn; rods from 2 to 60 m, and now and then a "*", a ">"
// and a rebound.
void layProject(const std::string& folder, int layers, int records, int holes) {
  const std::string data = folder + "data/";
  ::mkdir(data.c_str(), 0777);
  writeText(folder + "SJGX", "1," + data + ",BM,1,0\r\n");
  std::string xtpz;
  for (int i = 1; i <= 36; ++i) xtpz += "1" + std::string(i % 10 ? "," : "\r\n");
  writeText(folder + "XTPZ", xtpz + "\r\n");
  writeText(folder + "YTGCHZK", "1,粉土\r\n2,粉砂\r\n999,END\r\n");
  writeText(data + "GCMC.BM", "基准测试工程,2,3,4,5,6,建筑\r\n");
  std::string dcsh, khzh;
  for (int l = 1; l <= layers; ++l) dcsh += std::to_string(l) + "," + std::to_string(1 + l % 2) + ",,,,,\r\n";
  writeText(data + "DCSH.BM", dcsh + "END,,,,,,\r\n");
  for (int h = 1; h <= 20; ++h) khzh += "zk" + std::to_string(h) + ",ZK" + std::to_string(h) + "-" + std::to_string(h) + "\r\n";
  writeText(data + "KHZH.BM", khzh + "END,END\r\n");
  for (int l = 1; l <= layers; ++l) {
    std::string text;
    for (int r = 0; r < records; ++r) {
      const double rod = 2 + (r * 7 + l) % 59;
      std::string count = std::to_string(3 + (r * 13 + l * 5) % 40);
      if (r % 97 == 5) count = "*" + count;
      if (r % 89 == 7) count = ">" + count;
      if (r % 101 == 9) count = "反弹";
      char line[160];
      std::snprintf(line, sizeof line, "zk%d,%.2f,%.1f,%s\r\n", 1 + ((l - 1) * records + r) % holes, rod - 0.35, rod, count.c_str());
      text += line;
    }
    writeText(data + "BGT" + std::to_string(l) + ".BM", text + "END,,,\r\n");
  }
  office::writeTemplate(office::sptStatTemplate(), folder.substr(0, folder.size() - 1));
}

// Every layer file of the project read and its records decoded, once; with
// a table, each record also becomes a row of the texts it shows. Gives the
// number of counts taken.
size_t readLayerFiles(const common::ProjectPaths& paths, common::StatTable* table) {
  size_t decoded = 0;
  for (int l = 1; l <= kLayers; ++l) {
    const std::string layer = std::to_string(l);
    common::TextReader reader = common::TextReader::open(paths.keyedFilePath("BGT", layer));
    for (const blowstat::BlowCountRecord& r : blowstat::readBlowCountRecords(reader)) {
      const blowstat::BlowCount count = blowstat::decodeBlowCount(r.countText);
      decoded += count.excluded ? 0 : 1;
      const double rod = common::NumberValue(r.rodLength);
      const double depth = common::NumberValue(r.depth);
      if (!table) continue;
      const int row = table->addRow();
      table->set(row, 1, layer);
      table->set(row, 2, r.hole);
      table->set(row, 3, r.hole);
      table->set(row, 4, common::FormattedNumber(depth, "#0.00"));
      table->set(row, 5, common::FormattedNumber(rod, "#0.0"));
      table->set(row, 6, common::FormattedNumber(count.n, "###.0"));
      table->set(row, 7, common::FormattedNumber(count.n, "###.0"));
      table->set(row, 8, common::FormattedNumber(count.n, "####.0"));
    }
  }
  return decoded;
}

// Blowstat's start-up run on the project in the program folder, output
// mode "1", as the program makes it (passes, workbook, save).
int startUpRun(const std::string& folder) {
  common::setProgramFolder(folder);
  BenchDialogs dialogs("1");
  blowstat::SptStatState state;
  try {
    blowstat::runStartUp(dialogs, state);
  } catch (const common::EndProgramRequest&) {
    return 0;
  }
  return 1;
}

// The 2000-hole run in a child process: its peak against the workbook's XML.
void memoryRun(const std::string& folder) {
  const std::string project = folder + "h2000/";
  ::mkdir(project.c_str(), 0777);
  layProject(project, kMemoryLayers, kMemoryRecords, kMemoryHoles);
  const long peakKb = bench::childPeakKilobytes({"blowstat_bench", project, "start-up-run"});
  common::setProgramFolder(project);
  blowstat::SptStatState state;
  const std::string workbook =
      blowstat::readStartUp(state) ? "" : blowstat::sptStatReportLayout().workbookPath(state.paths());
  if (peakKb < 0 || workbook.empty() || !common::fileExists(workbook)) {
    std::printf("  2000-hole mode \"1\" run: failed\n");
    return;
  }
  bench::printPeakAgainstXml("  2000-hole mode \"1\" run", peakKb, workbook);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::string(argv[2]) == "start-up-run") return startUpRun(argv[1]);
  const std::string folder = bench::outputFolder(argc, argv, "blowstat_bench");
  if (folder.empty()) return 1;
  // First, while this process is small (see childPeakKilobytes).
  memoryRun(folder);
  layProject(folder, kLayers, kRecords, kHoles);
  common::setProgramFolder(folder);

  blowstat::SptStatState base;
  if (blowstat::readStartUp(base)) {
    std::fprintf(stderr, "blowstat_bench: the project could not be read\n");
    return 1;
  }
  const common::ProjectPaths paths = base.paths();
  const long startKb = bench::peakKilobytes();

  // Every layer file read and its counts decoded, once.
  size_t decoded = 0;
  const double readOnce = bench::medianSeconds(5, [&] { decoded = readLayerFiles(paths, nullptr); });
  const long afterReadKb = bench::peakKilobytes();

  std::printf("Blowstat benchmark: %d layers x %d records (%zu counted), folder %s\n", kLayers, kRecords,
              decoded, folder.c_str());
  std::printf("  read and decode the layer files once: %8.3f s\n", readOnce);

  std::vector<double> floorRatios;
  // Mode "2" first: the peak resident size only grows.
  for (const char* mode : {"2", "1"}) {
    BenchDialogs dialogs(mode);
    blowstat::SptStatState state;
    // The median of five runs, with the two passes of that run.
    std::vector<std::array<double, 3>> runs;  // both, first, second
    for (int i = 0; i < 5; ++i) {
      state = base;
      const double a = bench::secondsOf([&] { blowstat::scbgtjjg(dialogs, state); });
      const double b = bench::secondsOf([&] { blowstat::secondPass(dialogs, state); });
      runs.push_back({a + b, a, b});
    }
    std::sort(runs.begin(), runs.end());
    const auto [passes, first, second] = runs[2];
    // Yardstick 1: the passes' least work.
    const double leastWork = bench::medianSeconds(5, [&] {
      readLayerFiles(paths, nullptr);
      common::StatTable table(blowstat::kSptStatColumns);
      readLayerFiles(paths, std::string(mode) == "1" ? &table : nullptr);
    });
    const long afterPassesKb = bench::peakKilobytes();
    size_t tableBytes = 0;
    for (const auto& row : state.table.rows()) {
      tableBytes += sizeof row + row.size() * sizeof(std::string);
      for (const std::string& cell : row) tableBytes += cell.capacity() > 15 ? cell.capacity() + 1 : 0;
    }

    // The workbook as the report makes it (without the notice): filled,
    // then saved; the save set against the zip floor.
    const office::ExcelReportLayout layout = blowstat::sptStatReportLayout();
    const std::string saved = folder + "mode" + mode + ".xlsx";
    std::vector<double> fills, saves;
    for (int i = 0; i < 3; ++i) {
      office::Workbook book = office::Workbook::openTemplate(layout.templatePath());
      fills.push_back(bench::secondsOf([&] {
        blowstat::fillSptStatSheet(book.worksheet(1), state);
        book.worksheet(1).setHeaderFooter(office::HeaderFooterPart::RightHeader, layout.pageHeaderRight);
      }));
      saves.push_back(bench::secondsOf([&] { book.saveAs(saved); }));
    }
    const double fill = bench::median(fills), save = bench::median(saves);
    const double report = fill + save;
    const size_t reportBytes = static_cast<size_t>(std::filesystem::file_size(saved));
    const double floor = bench::zipFloorMilliseconds(saved, folder + "floor.xlsx") / 1000;
    floorRatios.push_back(save / floor);
    // Yardstick 2: the office layer alone with a block of the same size.
    office::TextBlock block;
    for (const auto& row : state.table.rows()) block.emplace_back(row.begin(), row.end());
    const double officeOwn = bench::medianSeconds(3, [&] {
      office::Workbook book = office::Workbook::openTemplate(layout.templatePath());
      book.worksheet(1).setBlock({7, 1}, block);
      book.saveAs(folder + "office block.xlsx");
    });
    const long afterReportKb = bench::peakKilobytes();

    std::printf("  mode \"%s\": %d table rows, %.1f MB of table texts, workbook %.1f MB\n", mode,
                state.table.rowCount(), tableBytes / 1e6, reportBytes / 1e6);
    std::printf("    both passes:            %8.3f s = %5.2f x their least work's %.3f s (target <= 2); first %.3f s, second %.3f s\n",
                passes, passes / leastWork, leastWork, first, second);
    std::printf("                                         %5.2f x reading once\n", passes / readOnce);
    std::printf("    workbook:               %8.3f s = %5.2f x the office layer's own %.3f s (target <= 2)\n",
                report, report / officeOwn, officeOwn);
    std::printf("    its save:               %8.3f s = %5.2f x the zip floor's %.3f s (target <= 2); fill %.3f s\n",
                save, save / floor, floor, fill);
    std::printf("    peak resident size:     %ld MB at start, %ld MB after reading, %ld MB after the passes, %ld MB after the workbook\n",
                startKb / 1024, afterReadKb / 1024, afterPassesKb / 1024, afterReportKb / 1024);
  }
  bench::printWorstFloorRatio(floorRatios);
  return 0;
}
