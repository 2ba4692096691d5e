// Benchmark: a statistics report of 100 layer blocks (900 table rows, 20
// pages) filled into the default single-bridge template and saved, the
// whole report as a run makes it (template read, fill, format, save), and
// the same at 200 blocks. Each is set against saving the finished workbook
// it made (opened once, then written to a file the same way): the median
// of five runs of each, taken in turn, and their ratio. Both are set against
// the zip floor: a plain libzip writer deflating the same parts into a
// temporary file that is then renamed.
//
//   office_report_bench [FOLDER]
//
// FOLDER (default: a fresh folder under /tmp) receives the template and the
// workbook, which are left there for inspection.
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "common/paths.h"
#include "office/default_templates.h"
#include "office/template_builder.h"
#include "office/template_report.h"
#include "office/workbook.h"

namespace {

office::StatReportInput statBlocks(const common::ProjectPaths& paths, int blocks) {
  office::StatReportInput in;
  const char* labels[9] = {"最小值", "最大值", "平均值", "标准差", "变异系数",
                           "统计修正系数", "标准值", "样本数", "最小平均值"};
  for (int b = 0; b < blocks; ++b) {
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
  in.statRowCount = blocks * 9;
  in.projectName = "基准测试工程";
  in.paths = paths;
  return in;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = bench::outputFolder(argc, argv, "office_bench");
  if (folder.empty()) return 1;
  common::setProgramFolder(folder);
  office::writeTemplate(office::singleBridgeTemplate(), folder);
  office::ExcelReportLayout layout = office::singleBridgeReportLayout();
  bench::QuietDialogs dialogs;
  const std::string copy = folder + "saved copy.xlsx";

  const int runs = 5;
  double ratioAt100 = 0;
  std::vector<double> reportMedians, saveMedians, floorRatios;
  std::vector<std::string> workbooks;
  for (int blocks : {100, 200}) {
    // Each size keeps its workbook (project extension DAT, D200).
    common::ProjectPaths paths{folder, blocks == 100 ? "DAT" : "D" + std::to_string(blocks)};
    workbooks.push_back(layout.workbookPath(paths));
    office::StatReportInput input = statBlocks(paths, blocks);
    std::vector<double> report, save;
    for (int i = 0; i < runs; ++i) {
      office::ReportOutcome outcome = office::ReportOutcome::Saved;
      report.push_back(bench::millisecondsOf([&] { outcome = office::excelTemplateReport(dialogs, layout, input); }));
      if (outcome != office::ReportOutcome::Saved) {
        std::fprintf(stderr, "report not saved\n");
        return 1;
      }
      // The finished workbook, saved again: the floor of any report.
      office::Workbook finished = office::Workbook::openTemplate(layout.workbookPath(paths));
      save.push_back(bench::millisecondsOf([&] { finished.saveAs(copy); }));
    }
    const double r = bench::median(report), s = bench::median(save);
    const double floor = bench::zipFloorMilliseconds(layout.workbookPath(paths), folder + "floor copy.xlsx");
    if (blocks == 100) ratioAt100 = r / s;
    reportMedians.push_back(r);
    saveMedians.push_back(s);
    floorRatios.push_back(s / floor);
    std::printf("%d-block report (%d rows): median %.1f ms; saving the finished workbook %.1f ms; "
                "ratio %.2f\n",
                blocks, blocks * 9, r, s, r / s);
    std::printf("  zip floor %.1f ms: the save %.2f x, the whole report %.2f x\n", floor, s / floor,
                r / floor);
  }
  // Deflating the sheet itself grows faster than the sheet, so the floor's
  // own growth is shown beside the report's.
  std::printf("200 blocks / 100 blocks: %.2f (saving the finished workbook: %.2f)\n",
              reportMedians[1] / reportMedians[0], saveMedians[1] / saveMedians[0]);
  for (const std::string& w : workbooks) std::printf("workbook: %s\n", w.c_str());
  std::printf("ratio to saving the finished workbook: %.2f\n", ratioAt100);
  bench::printWorstFloorRatio(floorRatios);
  return 0;
}
