// Benchmark: Liqsand's three word-processor reports on a full point table
// (2900 points in 100 holes, 10 judged layers), each document saved, against
// the time the document layer alone needs to build and save a document of
// the same content (its paragraphs and tables replayed from texts made
// beforehand), measured in the same run, and against the zip floor: a plain
// libzip writer deflating the saved document's parts into a temporary file
// that is then renamed. Then the index table on 1/4, 1/2
// and all of the table, for its growth with the number of points.
//
// Each report's peak memory, in a process of its own, is set against its
// document's XML.
//
//   liqsand_word_reports_bench [FOLDER]
//   liqsand_word_reports_bench FOLDER K   (report K alone: 0 ML(2), 1 ML(8), 2 ML(9))
//
// FOLDER (default: a fresh folder under /tmp) receives the project files and
// the documents, which are left there for inspection.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "common/atomic_writer.h"
#include "common/error_frame.h"
#include "common/file_names.h"
#include "common/numbers.h"
#include "liqsand/data/site_parameters.h"
#include "liqsand/reports/discrimination_table.h"
#include "liqsand/reports/liquefaction_index_table.h"
#include "liqsand/reports/word_report_frame.h"
#include "liqsand/reports/word_report_opening.h"
#include "office/word_report_delivery.h"

namespace {

using namespace liqsand;

// The two discrimination tables as the grid window's buttons print them.
void ML2(ui::Dialogs& d, LiquefactionState& s) { printDiscriminationTable(d, s, DiscriminationForm::Plain); }
void ML8(ui::Dialogs& d, LiquefactionState& s) { printDiscriminationTable(d, s, DiscriminationForm::Shanghai); }

std::string fixed2(double v) { return common::FormattedNumber(v, "#0.00"); }

// `holes` holes of 29 points each; a hole's points run down through layers
// 1 to 10, about three points a layer, every other point liquefied.
LiquefactionTable siteTable(int holes) {
  LiquefactionTable table;
  for (int h = 0; h < holes; ++h) {
    double index = 0;
    for (int j = 0; j < 29; ++j) {
      LiquefactionPointRecord p{};
      const double depth = 1.15 + j * 0.6;
      const double ncr = 8 + j * 0.35;
      const double n = j % 2 ? ncr + 3 : ncr - 2 - (h % 3);
      const double share = n < ncr ? (1 - n / ncr) * 0.6 * 5 : 0;
      index += share;
      p[kHoleCode] = "ZK" + std::to_string(h + 1);
      p[kLayerCode] = std::to_string(1 + j * 10 / 29);
      p[kTestDepth] = fixed2(depth);
      p[kBlowCount] = std::to_string(static_cast<int>(n));
      p[kClayContent] = j % 3 ? fixed2(2.5 + j % 7) : "";
      p[kGroundwater] = fixed2(1.2 + (h % 5) * 0.1);
      p[kIntervalThickness] = "0.60";
      p[kIntervalMiddle] = fixed2(depth + 0.15);
      p[kCriticalBlowCount] = fixed2(ncr);
      p[kJudgement] = n <= ncr ? "液　化" : "不液化";
      p[kIndexShare] = share > 0 ? fixed2(share) : "";
      p[kHoleIndex] = index > 0 ? fixed2(index) : "";
      p[kIntervalText] = fixed2(depth - 0.15) + "~" + fixed2(depth + 0.45);
      table.push_back(p);
    }
  }
  table.push_back(LiquefactionPointRecord{});
  return table;
}

// The same document, built again through the layer's own operations from
// texts made beforehand, and saved: what the layer alone costs.
void replay(const office::WordTableReport& source, const std::string& path) {
  office::WordTableReport doc;
  doc.setPageSetup(source.pageSetup());
  const auto& blocks = source.blocks();
  for (size_t b = 0; b < blocks.size(); ++b) {
    const auto& block = blocks[b];
    if (block.isTable) {
      const auto& t = source.tables()[block.table];
      doc.alignLastParagraph(t.cellAlignment);
      const int k = doc.addTableAtEnd(t.columns);
      doc.writeLastRow(k, t.rows[0]);
      if (t.gridStyle) doc.setTableStyle(k, office::WordTableReport::kGridStyle);
      for (size_t r = 1; r < t.rows.size(); ++r) doc.appendTableRow(k, t.rows[r]);
    } else {
      doc.alignLastParagraph(block.paragraph.alignment);
      doc.writeLastParagraph(block.paragraph.text);
      if (b + 1 < blocks.size()) doc.appendParagraph();
    }
  }
  common::writeFileAtomic(path, doc.toBytes());
}

// A report from the grid window; it ends the program once saved.
void runReport(void (*report)(ui::Dialogs&, LiquefactionState&), LiquefactionState& state) {
  bench::QuietDialogs dialogs;
  try {
    report(dialogs, state);
  } catch (const common::EndProgramRequest&) {
    return;
  }
  std::fprintf(stderr, "report not saved\n");
  std::exit(1);
}

// The document a report builds, for the replay.
office::WordTableReport documentOf(const LiquefactionState& state, bool indexTable,
                                   DiscriminationForm form) {
  bench::QuietDialogs dialogs;
  WordReportOpening opening(indexTable ? indexReportKind() : discriminationReportKind(), state.paths());
  opening.readProjectName();
  opening.readHoleNames();
  opening.startDocument(wordReportHeading(state));
  common::ErrorFrame frame(dialogs, "", {});
  if (indexTable) {
    IndexTableInput in{&state.table, reportPointCount(state.table), MaxDepth(state.maxDepthText),
                       &opening.holeNames()};
    writeIndexTableBody(frame, opening.document(), in);
  } else {
    DiscriminationInput in{&state.table, reportPointCount(state.table), state.checkedLayers,
                           state.levellingMode, &opening.holeNames()};
    writeDiscriminationBody(frame, opening.document(), in, form);
  }
  return opening.document();
}

// The project every run reads, in the program folder `folder`: the
// project name, the holes' names and the 100-hole point table.
LiquefactionState siteState(const std::string& folder) {
  common::setProgramFolder(folder);
  LiquefactionState state;
  state.handoff.dataDir = folder;
  state.handoff.projectExt = "DAT";
  state.maxDepthText = "20";
  state.referenceBlowCount = "10";
  state.seismicIntensity = "8";
  state.levellingMode = "2";
  for (int l = 1; l <= 10; ++l) state.checkedLayers.push_back(std::to_string(l));
  state.table = siteTable(100);
  return state;
}

struct Report {
  const char* name;
  void (*entry)(ui::Dialogs&, LiquefactionState&);
  bool indexTable;
  DiscriminationForm form;
};
const Report reports[] = {
    {"ML(2) discrimination table", ML2, false, DiscriminationForm::Plain},
    {"ML(8) Shanghai table      ", ML8, false, DiscriminationForm::Shanghai},
    {"ML(9) index table         ", PrintLiquefactionIndexTable, true, DiscriminationForm::Plain},
};

// Each report run in a process of its own: its peak against the XML of the
// document it saved.
void memoryRuns(const std::string& folder) {
  for (int i = 0; i < 3; ++i) {
    const long peakKb = bench::childPeakKilobytes({"liqsand_word_reports_bench", folder, std::to_string(i)});
    const WordReportKind kind = reports[i].indexTable ? indexReportKind() : discriminationReportKind();
    const std::string document = office::wordReportPath({folder, "DAT"}, kind.documentTitle);
    if (peakKb < 0 || !common::fileExists(document)) std::printf("%s: failed\n", reports[i].name);
    else bench::printPeakAgainstXml(reports[i].name, peakKb, document);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {  // one report alone, as memoryRuns asks
    LiquefactionState state = siteState(argv[1]);
    runReport(reports[std::stoi(argv[2]) % 3].entry, state);
    return 0;
  }
  const std::string folder = bench::outputFolder(argc, argv, "liqsand_word_bench");
  if (folder.empty()) return 1;
  common::setProgramFolder(folder);
  common::writeFileAtomic(folder + "GCMC.DAT", "Bench project,x\r\n");
  std::string names;
  for (int h = 1; h <= 100; ++h) names += "ZK" + std::to_string(h) + ",Z" + std::to_string(h) + "\r\n";
  common::writeFileAtomic(folder + "KHZH.DAT", names + "END,END\r\n");
  // First, while this process is small (see childPeakKilobytes).
  memoryRuns(folder);
  LiquefactionState state = siteState(folder);

  const int runs = 5;
  std::printf("2900 points, 100 holes, 10 judged layers; median of %d runs\n", runs);
  std::vector<double> floorRatios;
  for (const Report& r : reports) {
    const office::WordTableReport doc = documentOf(state, r.indexTable, r.form);
    const double layer = bench::medianMilliseconds(runs, [&] { replay(doc, folder + "replay.docx"); });
    const double report = bench::medianMilliseconds(runs, [&] { runReport(r.entry, state); });
    const std::string saved = folder + "saved.docx";
    const double save = bench::medianMilliseconds(runs, [&] { common::writeFileAtomic(saved, doc.toBytes()); });
    const double floor = bench::zipFloorMilliseconds(saved, folder + "floor.docx");
    floorRatios.push_back(save / floor);
    std::printf("%s: report %7.1f ms, layer alone %7.1f ms, ratio %.2f (%zu tables); "
                "its save %.1f ms = %.2f x the zip floor's %.1f ms\n",
                r.name, report, layer, report / layer, doc.tables().size(), save, save / floor, floor);
  }

  // The layer alone is timed at each size too: what the report adds to it
  // is its own share of the time.
  std::printf("index table by size:\n");
  double perPoint[3] = {0, 0, 0}, ownPerPoint[3] = {0, 0, 0};
  const int holes[3] = {25, 50, 100};
  for (int i = 0; i < 3; ++i) {
    state.table = siteTable(holes[i]);
    const office::WordTableReport doc = documentOf(state, true, DiscriminationForm::Plain);
    const double layer = bench::medianMilliseconds(runs, [&] { replay(doc, folder + "replay.docx"); });
    const double ms = bench::medianMilliseconds(runs, [&] { runReport(PrintLiquefactionIndexTable, state); });
    const int points = holes[i] * 29;
    perPoint[i] = ms / points;
    ownPerPoint[i] = (ms - layer) / points;
    std::printf("  %4d points: report %7.1f ms (%.4f ms a point), layer alone %7.1f ms, "
                "report's own share %.4f ms a point\n",
                points, ms, perPoint[i], layer, ownPerPoint[i]);
  }
  std::printf("  time a point, 2900 against 1450 points: report %.2f; against 725: report %.2f, "
              "report's own share %.2f (1.00 is linear)\n",
              perPoint[2] / perPoint[1], perPoint[2] / perPoint[0], ownPerPoint[2] / ownPerPoint[0]);
  std::printf("documents in %s\n", folder.c_str());
  bench::printWorstFloorRatio(floorRatios);
  return 0;
}
