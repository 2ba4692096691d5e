// Benchmark: Liqsand's merge with the SPT store, the tab-separated export
// and the results workbook on a 2900-point table and a 20,000-record store
// (every point named once, the rest of the records naming no point), each
// timed headless against what it cannot do without:
//   merge      vs reading its four input files once (items taken and
//              dropped) and vs decoding them into the records the merge
//              reads, each handed on as the merge takes it (none kept);
//   export     vs the office layer writing a new workbook of the same block;
//   results    vs the office layer filling the template with a block of the
//              same size and saving it.
// Each figure is the median of five runs. The export's and the results
// workbook's saves are also set against the zip floor: a plain libzip writer
// deflating the same parts into a temporary file that is then renamed.
//
//   liqsand_merge_bench [FOLDER [merge-only|results-only]]
//
// FOLDER (default: a fresh folder under /tmp) receives the project files,
// the template and the outputs, which are left there for inspection. With
// merge-only or results-only the merge (50 times) or the results workbook
// (10 times) runs alone and nothing is printed, for a profiler.
#include <algorithm>
#include <cstdio>
#include <string>

#include "bench/bench_support.h"
#include "common/error_frame.h"
#include "common/file_names.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/project_files.h"
#include "common/project_info.h"
#include "common/text_records.h"
#include "liqsand/reports/liquefaction_export.h"
#include "liqsand/reports/liquefaction_results.h"
#include "liqsand/reports/spt_store_merge.h"
#include "office/default_templates.h"
#include "office/template_builder.h"
#include "office/workbook.h"

namespace {

constexpr int kHoles = 290;
constexpr int kPointsPerHole = 10;
constexpr int kStoreRecords = 20000;
constexpr int kLayers = 8;

// Each figure: the median of five runs, in milliseconds.
double medianOfFive(const std::function<void()>& run) { return bench::medianMilliseconds(5, run); }

std::string f2(double v) { return common::FormattedNumber(v, "#0.00"); }

// The project: dcsh, dcshA, GCMC, BGSJK; the state with its point table
// (10 points in each of the first kHoles holes). The store holds
// `storeRecords` records over `storeHoles` holes: each point once, the rest
// naming no point.
liqsand::LiquefactionState layProject(const std::string& folder, int storeHoles, int storeRecords) {
  liqsand::LiquefactionState state;
  state.handoff.dataDir = folder;
  state.handoff.projectExt = "DAT";
  state.maxDepthText = "20";
  state.referenceBlowCount = "10";
  state.seismicIntensity = "8";
  const common::ProjectPaths paths = state.paths();

  common::TextWriter dcsh = common::TextWriter::create(paths.projectFilePath("dcsh"));
  common::TextWriter dcshA = common::TextWriter::create(paths.projectFilePath("dcshA"));
  for (int k = 1; k <= kLayers; ++k) {
    dcsh.rawLine(std::to_string(k) + ",粉土,,,,,");
    dcshA.rawLine(std::string(k % 2 ? "粉砂" : "砂质粉土") + ",,,,");
  }
  dcsh.rawLine("END,,,,,,");
  dcshA.rawLine("END,,,,");
  dcsh.commit();
  dcshA.commit();
  common::TextWriter gcmc = common::TextWriter::create(paths.projectFilePath("GCMC"));
  gcmc.rawLine("基准测试工程,详细勘察,2024,,,,江苏");
  gcmc.commit();

  common::TextWriter store = common::TextWriter::create(paths.projectFilePath("BGSJK"));
  const int perHole = storeRecords / storeHoles;
  int written = 0;
  for (int h = 1; h <= storeHoles; ++h) {
    const std::string hole = "ZK" + std::to_string(h);
    double running = 0;
    const int points = h <= kHoles ? kPointsPerHole : 0;
    const int extraPerHole = perHole - points;
    for (int p = 0; p < points; ++p) {
      const double d = 1.15 + p * 1.5;
      const double zi = d + 0.15;
      const bool liquefied = p % 3 != 0;
      const double share = liquefied ? 0.5 + (p % 4) * 0.75 : 0;
      running += share;
      const std::string layer = std::to_string(p % kLayers + 1);
      state.table.push_back({hole, layer, f2(d), std::to_string(6 + p), f2(2.5 + p % 3), "1.50",
                             "1.50", f2(zi), f2(10 + p * 0.37), liquefied ? "液　化" : "不液化",
                             liquefied ? f2(share) : "", f2(running),
                             f2(d - 0.5) + "~" + f2(d + 1.0), "", ""});
      store.rawLine(hole + "," + std::to_string(p + 1) + "," + liqsand::depthIntervalText(d) +
                    ",," + std::to_string(6 + p) + "," + f2(5.5 + p) + ",粉土," + layer);
      ++written;
    }
    for (int e = 0; e < extraPerHole || (h == storeHoles && written < storeRecords); ++e) {
      const double d = 20.15 + e * 1.0;
      store.rawLine(hole + "," + std::to_string(points + e + 1) + "," +
                    liqsand::depthIntervalText(d) + ",,30," + f2(25.1) + ",粉质黏土,9");
      ++written;
    }
  }
  store.commit();
  return state;
}

// The project of the memory run: 2000 holes of 30 SPT records.
constexpr int kMemoryHoles = 2000;
constexpr int kMemoryRecords = kMemoryHoles * 30;

// The export on the 2000-hole project in `folder`, as the program runs it.
int exportRun(const std::string& folder) {
  common::setProgramFolder(folder);
  liqsand::LiquefactionState state = layProject(folder, kMemoryHoles, kMemoryRecords);
  bench::QuietDialogs dialogs;
  return liqsand::ExportNingxiaLiquefactionData(dialogs, state) ? 0 : 1;
}

// The export in a child process: its peak against the workbook's XML.
void memoryRun(const std::string& folder) {
  const std::string project = folder + "h2000/";
  ::mkdir(project.c_str(), 0777);
  const long peakKb = bench::childPeakKilobytes({"liqsand_merge_bench", project, "export-run"});
  liqsand::LiquefactionState state;
  state.handoff.dataDir = project;
  state.handoff.projectExt = "DAT";
  const std::string workbook = liqsand::exportWorkbookPath(state.paths());
  if (peakKb < 0 || !common::fileExists(workbook)) {
    std::printf("2000-hole export: failed\n");
    return;
  }
  bench::printPeakAgainstXml("2000-hole export", peakKb, workbook);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::string(argv[2]) == "export-run") return exportRun(argv[1]);
  const std::string folder = bench::outputFolder(argc, argv, "liqsand_merge_bench");
  if (folder.empty()) return 1;
  common::setProgramFolder(folder);
  office::writeTemplate(office::liquefactionResultsTemplate(), folder);
  // First, while this process is small (see childPeakKilobytes).
  if (argc <= 2) memoryRun(folder);
  liqsand::LiquefactionState state = layProject(folder, kHoles, kStoreRecords);
  const common::ProjectPaths paths = state.paths();
  bench::QuietDialogs dialogs;

  if (argc > 2 && std::string(argv[2]) == "results-only") {
    std::vector<liqsand::SptMergeRow> rows;
    liqsand::runSptStoreMerge(dialogs, state, [&](const liqsand::SptMergeResult& r,
                                                  const liqsand::MergeAttempt&) { rows = r.rows; });
    liqsand::buildSheetSet(state, rows);
    for (int i = 0; i < 10; ++i) try {
        liqsand::SCEXCELWJ2(dialogs, state);
      } catch (const common::EndProgramRequest&) {
      }
    return 0;
  }
  if (argc > 2 && std::string(argv[2]) == "merge-only") {
    for (int i = 0; i < 50; ++i)
      liqsand::runSptStoreMerge(dialogs, state,
                                [](const liqsand::SptMergeResult&, const liqsand::MergeAttempt&) {});
    return 0;
  }
  // Reading and decoding the four inputs once.
  size_t storeRecords = 0;
  const double read = medianOfFive([&] {
    common::TextReader dcsh = common::TextReader::open(paths.projectFilePath("dcsh"));
    common::readRecordList<7>(dcsh);
    common::TextReader dcshA = common::TextReader::open(paths.projectFilePath("dcshA"));
    common::readRecordList<5>(dcshA);
    common::readProjectRecord(paths.projectFilePath("GCMC"), 2);
    common::TextReader store = common::TextReader::open(paths.projectFilePath("BGSJK"));
    std::array<std::string, 8> record;
    storeRecords = 0;
    while (!store.atEndOfFile()) {
      store.readRecord(record);
      ++storeRecords;
    }
  });

  // The same, each file decoded into its records as the merge reads them.
  const double decode = medianOfFive([&] {
    common::ErrorFrame frame(dialogs, paths.dataDir, liqsand::sptStoreMergeFailureCases());
    frame.run([&] { liqsand::readLayerList(frame, paths.projectFilePath("dcsh")); });
    common::TextReader dcshA = common::TextReader::open(paths.projectFilePath("dcshA"));
    liqsand::readStratumNames(dcshA);
    common::readProjectRecord(paths.projectFilePath("GCMC"), 2);
    common::TextReader store = common::TextReader::open(paths.projectFilePath("BGSJK"));
    size_t decoded = 0;
    liqsand::forEachSptStoreRecord(store, [&](const liqsand::SptStoreRecord&) { ++decoded; });
  });

  size_t matched = 0, rows = 0;
  const double merge = medianOfFive([&] {
    liqsand::runSptStoreMerge(dialogs, state, [&](const liqsand::SptMergeResult& r,
                                                  const liqsand::MergeAttempt&) {
      rows = r.rows.size();
      matched = std::count_if(r.rows.begin(), r.rows.end(), [](const auto& x) { return x.matched; });
    });
  });

  // Its two computing steps alone.
  std::vector<liqsand::IndexRow> index;
  const double indexRows = medianOfFive([&] {
    index = liqsand::buildIndexTable(state.table, {"1", "2", "3", "4", "5", "6", "7", "8"},
                                     {"粉砂", "砂质粉土"}, 20);
  });
  common::TextReader storeReader = common::TextReader::open(paths.projectFilePath("BGSJK"));
  std::vector<liqsand::SptStoreRecord> store;
  liqsand::forEachSptStoreRecord(storeReader, [&](const liqsand::SptStoreRecord& r) { store.push_back(r); });
  const double join = medianOfFive([&] {
    liqsand::SptStoreJoin storeJoin(index);
    std::vector<liqsand::SptMergeRow> joined;
    joined.reserve(store.size());
    for (const liqsand::SptStoreRecord& r : store) storeJoin.add(r, joined);
  });

  const double exportAll = medianOfFive([&] { liqsand::ExportNingxiaLiquefactionData(dialogs, state); });
  // The office layer's own time for the export's block: a new workbook of
  // the same texts, saved.
  std::vector<liqsand::SptMergeRow> mergeRows;
  liqsand::runSptStoreMerge(dialogs, state, [&](const liqsand::SptMergeResult& r,
                                                const liqsand::MergeAttempt&) { mergeRows = r.rows; });
  office::TextBlock exportBlock{{liqsand::mergeTitles().begin(), liqsand::mergeTitles().end()}};
  for (const liqsand::SptMergeRow& r : mergeRows) {
    const liqsand::MergeCells cells = r.cells();
    exportBlock.emplace_back(cells.begin(), cells.end());
  }
  const double exportOffice = medianOfFive([&] {
    office::Workbook w = office::Workbook::createEmpty();
    w.worksheet(1).setBlock({1, 1}, exportBlock);
    w.saveAs(folder + "office_export_block.xlsx");
  });

  // The results workbook on the sheet set, and the office layer filling the
  // same template with a block of the same size.
  liqsand::buildSheetSet(state, mergeRows);
  const double results = medianOfFive([&] {
    try {
      liqsand::SCEXCELWJ2(dialogs, state);
    } catch (const common::EndProgramRequest&) {
    }
  });
  office::TextBlock sheetBlock;
  for (const auto& r : state.sheetTable) sheetBlock.emplace_back(r.begin(), r.end());
  const std::string templatePath = liqsand::liquefactionResultsLayout().templatePath();
  const double resultsOffice = medianOfFive([&] {
    office::Workbook w = office::Workbook::openTemplate(templatePath);
    w.worksheet(1).setBlock({9, 1}, sheetBlock);
    w.saveAs(folder + "office_results_block.xlsx");
  });

  std::printf("points %d, store records %zu (%zu matched), merge rows %zu, sheet rows %d, runs %d\n",
              static_cast<int>(state.table.size()), storeRecords, matched, rows, state.sheetRows(),
              state.holeRunCount());
  std::printf("read inputs once        %8.1f ms\n", read);
  std::printf("decode inputs to records %7.1f ms\n", decode);
  std::printf("merge                   %8.1f ms   %.2f x reading, %.2f x decoding\n", merge,
              merge / read, merge / decode);
  std::printf("  display rows          %8.1f ms\n", indexRows);
  std::printf("  join                  %8.1f ms\n", join);
  std::printf("export (merge+txt+xlsx) %8.1f ms\n", exportAll);
  std::printf("  its output step       %8.1f ms   %.2f x office block (%.1f ms)\n",
              exportAll - merge, (exportAll - merge) / exportOffice, exportOffice);
  std::printf("results workbook        %8.1f ms   %.2f x office block (%.1f ms)\n", results,
              results / resultsOffice, resultsOffice);
  const double exportFloor =
      bench::zipFloorMilliseconds(liqsand::exportWorkbookPath(paths), folder + "floor.xlsx");
  const double resultsFloor = bench::zipFloorMilliseconds(
      liqsand::liquefactionResultsLayout().workbookPath(paths), folder + "floor.xlsx");
  std::printf("zip floor of the export workbook %6.1f ms: its output step %.2f x, the office block %.2f x\n",
              exportFloor, (exportAll - merge) / exportFloor, exportOffice / exportFloor);
  std::printf("zip floor of the results workbook %5.1f ms: the whole report %.2f x\n", resultsFloor,
              results / resultsFloor);
  std::printf("outputs in %s\n", folder.c_str());
  bench::printWorstFloorRatio({exportOffice / exportFloor, results / resultsFloor});
  return 0;
}
