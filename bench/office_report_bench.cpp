// Benchmark: a statistics report of 100 layer blocks (900 table rows, 20
// pages) filled into the default single-bridge template and saved, the
// whole report as a run makes it (template read, fill, format, save).
//
//   office_report_bench [FOLDER]
//
// FOLDER (default: a fresh folder under /tmp) receives the template and the
// workbook, which are left there for inspection.
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/paths.h"
#include "office/default_templates.h"
#include "office/template_builder.h"
#include "office/template_report.h"

namespace {

// Answers every box with its first button and records nothing.
class QuietDialogs : public ui::Dialogs {
 public:
  std::string inputBox(const std::string&, const std::string&, const std::string& d) override {
    return d;
  }
  ui::Button messageBox(const std::string&, ui::Buttons b, ui::Icon,
                        const std::optional<std::string>&) override {
    return b == ui::Buttons::YesNo || b == ui::Buttons::YesNoCancel ? ui::Button::Yes
                                                                      : ui::Button::Ok;
  }
  void beep() override {}
  bool launchProgram(const std::string&, ui::WindowStyle) override { return true; }
  void openDocument(const std::string&) override {}
};

office::StatReportInput hundredBlocks(const common::ProjectPaths& paths) {
  office::StatReportInput in;
  const char* labels[9] = {"最小值", "最大值", "平均值", "标准差", "变异系数",
                           "统计修正系数", "标准值", "样本数", "最小平均值"};
  for (int b = 0; b < 100; ++b) {
    in.layerFirstRow.push_back(b * 9 + 1);
    in.layerLastRow.push_back(b * 9 + 9);
    for (int r = 0; r < 9; ++r) {
      std::vector<std::string> row(15);
      if (r == 0) {
        row[0] = std::to_string(b + 1) + "-1";
        row[13] = "粉质黏土";
      }
      row[1] = labels[r];
      for (int c : {2, 3, 4, 5, 6, 7, 9, 10, 11})
        row[c] = std::to_string(100 + b + r * c) + "." + std::to_string((r + c) % 10) + "0";
      in.statTable.push_back(row);
    }
  }
  in.statRowCount = 900;
  in.projectName = "基准测试工程";
  in.paths = paths;
  return in;
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  if (argc > 1) {
    folder = argv[1];
    ::mkdir(folder.c_str(), 0777);
  } else {
    char pattern[] = "/tmp/office_bench_XXXXXX";
    if (!::mkdtemp(pattern)) return 1;
    folder = pattern;
  }
  if (folder.back() != '/') folder += '/';
  common::setProgramFolder(folder);
  office::writeTemplate(office::singleBridgeTemplate(), folder);
  common::ProjectPaths paths{folder, "DAT"};
  office::StatReportInput input = hundredBlocks(paths);
  office::ExcelReportLayout layout = office::singleBridgeReportLayout();
  QuietDialogs dialogs;

  const int runs = 5;
  double best = 1e9, total = 0;
  for (int i = 0; i < runs; ++i) {
    auto start = std::chrono::steady_clock::now();
    office::ReportOutcome outcome = office::excelTemplateReport(dialogs, layout, input);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
    if (outcome != office::ReportOutcome::Saved) {
      std::fprintf(stderr, "report not saved\n");
      return 1;
    }
    best = std::min(best, ms);
    total += ms;
  }
  std::printf("100-block report (900 rows, 20 pages): best %.1f ms, mean %.1f ms over %d runs\n",
              best, total / runs, runs);
  std::printf("workbook: %s\n", layout.workbookPath(paths).c_str());
  return 0;
}
