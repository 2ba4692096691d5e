/*
 * Runs the CPT liquefaction judgement under one error frame whose handlers are keyed by phase
 * label. Missing project, hole-list or parameter files leave with a fixed message, a missing or
 * badly named column file skips that hole's pass, and any other error leaves with the generic
 * message. Each pass judges every hole against its own reference and adds positive indices to one
 * site sum. CptLiquefactionCheck hands the built document to the Word delivery and ends the
 * program once it is saved.
 */
#include "cpt_liquefaction_check.h"

#include <array>
#include <span>

#include "common/error_frame.h"
#include "common/errors.h"
#include "common/handoff.h"
#include "common/numbers.h"
#include "common/project_files.h"
#include "common/project_info.h"
#include "common/text_records.h"
#include "cpt_liquefaction_params.h"
#include "cpt_liquefaction_report.h"
#include "office/word_report_delivery.h"

namespace conetrak {

namespace {

using common::ErrorFrame;
using common::Reaction;
namespace err = common::err;

// Statement labels, one per phase; the generic message shows them.
enum Label : int {
  // The handlers match on the label last set with frame.at, so each phase must set its label
  // before its attempts.
  kHandoff = 0,
  kProjectName = 190,
  kHoleList = 290,
  kParams = 350,
  kHeading = 400,
  kSingleHoles = 420,
  kSingleHoleEnd = 660,
  kDoubleHoles = 700,
  kDoubleHoleEnd = 750,
  kSite = 800,
};

// A DK list with more holes than this fails the hole list with a subscript-out-of-range error.
constexpr size_t kMaxHoles = 10000;

// What differs between the two passes.
struct Pass {
  SoundingPass kind;
  const char* prefix;  // the column-data file
  size_t items;        // items a row
  int holesLabel;
  int holeEndLabel;
  double threshold;  // a hole line needs an index above it
};

// The single-bridge pass runs first; a double-bridge hole needs an index above 0.00001 for its
// line, a single-bridge one above 0.
constexpr std::array<Pass, 2> kPasses{{
    {SoundingPass::Single, "YDQ", 4, kSingleHoles, kSingleHoleEnd, 0},
    {SoundingPass::Double, "YSQ", 5, kDoubleHoles, kDoubleHoleEnd, 0.00001},
}};

}  // namespace

std::vector<ColumnRow> readColumnRows(const std::string& path, size_t items) {
  common::TextReader reader = common::TextReader::open(path);
  std::vector<ColumnRow> rows;
  std::array<std::string, 5> fields{};
  // The span covers at most five fields, and the fields persist across records, which is how a
  // short last row keeps the values of the row before.
  std::span<std::string> row(fields.data(), std::min(items, fields.size()));
  // Read to the end of the file: no END line ends the rows here.
  common::readRecordsInto(reader, row, [&] {
    // Only layer code, bottom depth and value are kept; any further items of a row are read and
    // dropped.
    rows.push_back({fields[0], common::FileNumberValue(fields[1]), common::FileNumberValue(fields[2])});
    return true;
  });
  return rows;
}

std::optional<CptLiquefactionResult> CptLiquefactionJudgement(ui::Dialogs& dialogs,
                                                              const common::ProjectPaths& held) {
  // A working copy, because the handoff read fills it in; the frame's data directory is updated
  // from it afterwards.
  common::ProjectPaths paths = held;
  ErrorFrame frame(dialogs, paths.dataDir, {
      common::onError(err::FileNotFound, {kProjectName}, Reaction::Leave,
                      common::plainMessage("没有工程名称数据")),
      common::onError(err::FileNotFound, {kHoleList}, Reaction::Leave, common::plainMessage("没有单孔数据")),
      common::onError(err::FileNotFound, {kParams}, Reaction::Leave,
                      common::plainMessage("没有静力触探判断饱和砂土液化数据")),
      // A hole without column data of a pass, or whose key would take its
      // file name out of the data directory, has no table in that pass.
      common::onError(err::FileNotFound, {kSingleHoles}, Reaction::SkipTo, std::nullopt, kSingleHoleEnd),
      common::onError(err::BadFileName, {kSingleHoles}, Reaction::SkipTo, std::nullopt, kSingleHoleEnd),
      common::onError(err::FileNotFound, {kDoubleHoles}, Reaction::SkipTo, std::nullopt, kDoubleHoleEnd),
      common::onError(err::BadFileName, {kDoubleHoles}, Reaction::SkipTo, std::nullopt, kDoubleHoleEnd),
      common::onError(err::InputPastEnd, common::anyLabel, Reaction::NextStatement),
      common::onError(common::anyError, common::anyLabel, Reaction::Leave,
                      common::genericMessage("错误类型", "错误语句")),
  });

  std::optional<CptLiquefactionReport> report;
  const bool ran = frame.run([&] {
    frame.at(kHandoff);
    // As "sjgx": where two spellings lie side by side, that one is read.
    frame.attempt([&] { common::readHandoffPaths(paths, "sjgx"); });
    frame.setDataDir(paths.dataDir);

    frame.at(kProjectName);
    std::string projectName;
    frame.attempt([&] { projectName = common::readProjectRecord(paths.projectFilePath("GCMC"), 7).projectName(); });

    frame.at(kHoleList);
    std::vector<std::string> holes;
    std::string holeListPath;
    frame.attempt([&] {
      common::TextReader reader = common::TextReader::open(paths.projectFilePath("DK"));
      holeListPath = reader.path();
      for (const common::HoleRecord& hole : common::readHoleList(reader)) {
        // Holes of kind 16 are left out of both passes.
        if (hole.kind() == "16") continue;
        if (holes.size() == kMaxHoles) throw common::ProgramError(err::SubscriptOutOfRange, "DK");
        holes.push_back(hole.key());
      }
    });
    // A hole listed twice would be judged twice and counted twice in the
    // site's index.
    if (const std::string refusal =
            common::repeatedKeyRefusal(holeListPath, holes, common::KeyComparison::IgnoringCase);
        !refusal.empty())
      return dialogs.message(refusal);

    frame.at(kParams);
    CptLiquefactionParams params;
    frame.attempt([&] { readCptLiquefactionParams(paths.projectFilePath("JTYHPB"), params); });
    const LayerRules rules = layerRules(params);
    const double ps0 = common::NumberValue(params.ps0Text());
    const double qc0 = common::NumberValue(params.qc0Text());

    frame.at(kHeading);
    frame.attempt([&] { report.emplace(projectName, ps0, qc0, rules.dw); });
    // Without a report nothing more can be written, so the run stops here.
    if (!report) return;

    double siteSum = 0;
    int siteCount = 0;
    for (const Pass& pass : kPasses) {
      // Single-bridge holes are judged against ps0, double-bridge ones against qc0.
      const double reference = pass.kind == SoundingPass::Single ? ps0 : qc0;
      for (const std::string& hole : holes) {
        frame.at(pass.holesLabel);
        HoleJudgement judged;
        const common::Attempt done = frame.attempt([&] {
          judged = JudgeHole(readColumnRows(paths.keyedFilePath(pass.prefix, hole), pass.items), rules,
                             reference);
          // A hole without judged rows gets no table; its index stays 0, so it gets no line
          // either.
          if (!judged.rows.empty()) report->holeTable(pass.kind, hole, judged.rows);
        });
        frame.at(pass.holeEndLabel);
        // A hole whose attempt failed, for example one skipped by its handler, adds nothing to the
        // site figures.
        if (done.failed()) continue;
        if (judged.index > pass.threshold) {
          frame.attempt([&] { report->holeLine(pass.kind, hole, judged.index); });
          // Only holes that got a line count in the site mean: indices 2.5 and 3.5 give a site
          // index of 3.
          siteSum += judged.index;
          ++siteCount;
        }
      }
    }

    frame.at(kSite);
    // The site lines appear only when at least one hole had a positive index.
    if (siteSum > 0 && siteCount > 0) frame.attempt([&] { report->siteLines(siteSum / siteCount); });
  });
  // Nothing is returned when the frame left early or the heading was never built.
  if (!ran || !report) return std::nullopt;
  return CptLiquefactionResult{std::move(report->document()), paths};
}

void CptLiquefactionCheck(ui::Dialogs& dialogs, const common::ProjectPaths& held) {
  std::optional<CptLiquefactionResult> result = CptLiquefactionJudgement(dialogs, held);
  if (!result) return;
  const office::ReportOutcome outcome = office::deliverWordReport(
      dialogs, result->document, result->paths, kCptLiquefactionTitle, kCptLiquefactionTitle);
  // Only a saved document ends the program; declining to replace or a failed save returns to the
  // dialog.
  if (outcome == office::ReportOutcome::Saved) throw common::EndProgramRequest{0};
}

}  // namespace conetrak
