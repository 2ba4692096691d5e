// Benchmark: Blowstat on 100 layers of 1000 SPT records each (about 100,000
// table rows in output mode "1"), against two yardsticks measured in the same
// run:
//   - both passes (uncorrected and corrected statistics, BGTJJG, the table)
//     against reading and decoding the layer files once;
//   - the workbook (template, fill, grid, merges, bold, separators, page
//     setup, the bytes of the saved file) against the office layer alone
//     putting a block of the same size into the same template and saving it.
// Memory: the peak resident size after each stage, and what the table holds.
//
//   blowstat_bench [FOLDER]
//
// FOLDER (default: a fresh folder under /tmp) receives the project and the
// workbooks, which are left there for inspection.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "bench/bench_support.h"
#include "blowstat/blow_counts.h"
#include "blowstat/passes.h"
#include "blowstat/spt_report.h"
#include "blowstat/start_up.h"
#include "common/file_names.h"
#include "common/gbk.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/text_records.h"
#include "office/default_templates.h"
#include "office/template_builder.h"
#include "office/template_report.h"
#include "office/workbook.h"

namespace {

constexpr int kLayers = 100;
constexpr int kRecords = 1000;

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

// The project: 100 layers, each with 1000 records over 20 holes, rods from
// 2 to 60 m, and now and then a "*", a ">" and a rebound.
void layProject(const std::string& folder) {
  const std::string data = folder + "data/";
  ::mkdir(data.c_str(), 0777);
  writeText(folder + "SJGX", "1," + data + ",BM,1,0\r\n");
  std::string xtpz;
  for (int i = 1; i <= 36; ++i) xtpz += "1" + std::string(i % 10 ? "," : "\r\n");
  writeText(folder + "XTPZ", xtpz + "\r\n");
  writeText(folder + "YTGCHZK", "1,粉土\r\n2,粉砂\r\n999,END\r\n");
  writeText(data + "GCMC.BM", "基准测试工程,2,3,4,5,6,建筑\r\n");
  std::string dcsh, khzh;
  for (int l = 1; l <= kLayers; ++l) dcsh += std::to_string(l) + "," + std::to_string(1 + l % 2) + ",,,,,\r\n";
  writeText(data + "DCSH.BM", dcsh + "END,,,,,,\r\n");
  for (int h = 1; h <= 20; ++h) khzh += "zk" + std::to_string(h) + ",ZK" + std::to_string(h) + "-" + std::to_string(h) + "\r\n";
  writeText(data + "KHZH.BM", khzh + "END,END\r\n");
  for (int l = 1; l <= kLayers; ++l) {
    std::string text;
    for (int r = 0; r < kRecords; ++r) {
      const double rod = 2 + (r * 7 + l) % 59;
      std::string count = std::to_string(3 + (r * 13 + l * 5) % 40);
      if (r % 97 == 5) count = "*" + count;
      if (r % 89 == 7) count = ">" + count;
      if (r % 101 == 9) count = "反弹";
      char line[160];
      std::snprintf(line, sizeof line, "zk%d,%.2f,%.1f,%s\r\n", 1 + r % 20, rod - 0.35, rod, count.c_str());
      text += line;
    }
    writeText(data + "BGT" + std::to_string(l) + ".BM", text + "END,,,\r\n");
  }
  office::writeTemplate(office::sptStatTemplate(), folder.substr(0, folder.size() - 1));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = bench::outputFolder(argc, argv, "blowstat_bench");
  if (folder.empty()) return 1;
  layProject(folder);
  common::setProgramFolder(folder);

  blowstat::SptStatState base;
  if (blowstat::readStartUp(base)) {
    std::fprintf(stderr, "blowstat_bench: the project could not be read\n");
    return 1;
  }
  const common::ProjectPaths paths = base.paths();
  const long startKb = bench::peakKilobytes();

  // Yardstick 1: every layer file read and its counts decoded, once.
  size_t decoded = 0;
  const double readOnce = bench::bestSeconds(3, [&] {
    decoded = 0;
    for (int l = 1; l <= kLayers; ++l) {
      common::TextReader reader = common::TextReader::open(paths.keyedFilePath("BGT", std::to_string(l)));
      for (const blowstat::BlowCountRecord& r : blowstat::readBlowCountRecords(reader)) {
        decoded += blowstat::decodeBlowCount(r.countText).excluded ? 0 : 1;
        (void)common::NumberValue(r.rodLength);
        (void)common::NumberValue(r.depth);
      }
    }
  });
  const long afterReadKb = bench::peakKilobytes();

  std::printf("Blowstat benchmark: %d layers x %d records (%zu counted), folder %s\n", kLayers, kRecords,
              decoded, folder.c_str());
  std::printf("  read and decode the layer files once: %8.3f s\n", readOnce);

  // Mode "2" first: the peak resident size only grows.
  for (const char* mode : {"2", "1"}) {
    BenchDialogs dialogs(mode);
    blowstat::SptStatState state;
    // Best of three, with the two passes of that run.
    double passes = 1e300, first = 0, second = 0;
    for (int i = 0; i < 3; ++i) {
      state = base;
      const double a = bench::secondsOf([&] { blowstat::scbgtjjg(dialogs, state); });
      const double b = bench::secondsOf([&] { blowstat::secondPass(dialogs, state); });
      if (a + b < passes) {
        passes = a + b;
        first = a;
        second = b;
      }
    }
    const long afterPassesKb = bench::peakKilobytes();
    size_t tableBytes = 0;
    for (const auto& row : state.table.rows()) {
      tableBytes += sizeof row;
      for (const std::string& cell : row) tableBytes += cell.capacity() > 15 ? cell.capacity() + 1 : 0;
    }

    // The workbook as the report makes it (without the notice and the save
    // to disk: the bytes of the file are made).
    const office::ExcelReportLayout layout = blowstat::sptStatReportLayout();
    size_t reportBytes = 0;
    const double report = bench::bestSeconds(3, [&] {
      office::Workbook book = office::Workbook::openTemplate(layout.templatePath());
      blowstat::fillSptStatSheet(book.worksheet(1), state);
      book.worksheet(1).setHeaderFooter(office::HeaderFooterPart::RightHeader, layout.pageHeaderRight);
      reportBytes = book.toBytes().size();
    });
    // Yardstick 2: the office layer alone with a block of the same size.
    office::TextBlock block;
    for (const auto& row : state.table.rows()) block.emplace_back(row.begin(), row.end());
    const double officeOwn = bench::bestSeconds(3, [&] {
      office::Workbook book = office::Workbook::openTemplate(layout.templatePath());
      book.worksheet(1).setBlock({7, 1}, block);
      (void)book.toBytes();
    });
    const long afterReportKb = bench::peakKilobytes();
    // The real report once, saved for inspection.
    office::Workbook book = office::Workbook::openTemplate(layout.templatePath());
    blowstat::fillSptStatSheet(book.worksheet(1), state);
    book.saveAs(folder + "mode" + mode + ".xlsx");

    std::printf("  mode \"%s\": %d table rows, %.1f MB of table texts, workbook %.1f MB\n", mode,
                state.sptStatRows, tableBytes / 1e6, reportBytes / 1e6);
    std::printf("    both passes:            %8.3f s = %5.2f x reading once (target <= 2); first %.3f s, second %.3f s\n",
                passes, passes / readOnce, first, second);
    std::printf("    workbook:               %8.3f s = %5.2f x the office layer's own %.3f s (target <= 2)\n",
                report, report / officeOwn, officeOwn);
    std::printf("    peak resident size:     %ld MB at start, %ld MB after reading, %ld MB after the passes, %ld MB after the workbook\n",
                startKb / 1024, afterReadKb / 1024, afterPassesKb / 1024, afterReportKb / 1024);
  }
  return 0;
}
