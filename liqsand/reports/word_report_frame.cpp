/*
 * Builds what the word-processor reports share: the count of points to report, the two report
 * kinds, the failure table and the print driver. printWordReport makes one opening and one error
 * frame from the steps. It then runs the project-name read, the hole-name read, the notice, the
 * new document and the body in that order, each under its label, so the failure table can choose a
 * reaction by label. Only a run that reaches its end is delivered, and only a Saved outcome ends
 * the program.
 */
#include "liqsand/reports/word_report_frame.h"

#include <algorithm>

#include "common/errors.h"
#include "liqsand/data/point_save.h"
#include "office/template_report.h"

namespace liqsand {

int reportPointCount(const LiquefactionTable& table) {
  // saveStopIndex gives the row count a save would write; the cap keeps a full table within
  // kPointCapacity.
  return static_cast<int>(std::min<size_t>(saveStopIndex(table), kPointCapacity));
}

WordReportKind discriminationReportKind() {
  return {"在WORD(使用WORD 2003)中生成砂(粉)土液化判别成果表，可人工编辑后再存盘。",
          "生成砂(粉)土液化判别成果表", "砂(粉)土液化判别成果表", common::KeyComparison::Exact};
}

WordReportKind indexReportKind() {
  return {"在WORD(使用WORD 2003)中生成液化指数计算结果，可人工编辑后再存盘。",
          "生成液化指数计算结果", "砂(粉)土液化指数计算成果表",
          common::KeyComparison::IgnoringCase};
}

std::vector<common::ErrorCase> wordReportFailureCases(const WordReportSteps& steps) {
  using common::anyLabel;
  using common::onError;
  using common::Reaction;
  namespace err = common::err;
  // Cases are tried first to last, so the two label-bound file-not-found cases must come before
  // the catch-all case at the end.
  std::vector<common::ErrorCase> cases = {
      onError(err::FileNotFound, {steps.openProjectNameLabel}, Reaction::EndProgram,
              common::plainMessage("没有工程名称数据")),
      onError(err::FileNotFound, {steps.readHoleNamesLabel}, Reaction::NextStatement),
  };
  // A device that keeps timing out must not hang the report.
  if (steps.disk.retriesDevice)
    for (int error : {err::DeviceTimeout, err::DeviceFault})
      cases.push_back(common::retryingAtMost(onError(error, anyLabel, Reaction::Retry), 3));
  cases.insert(cases.end(), {
      onError(err::DeviceIoError, anyLabel, Reaction::Retry, common::diskMessage(steps.disk.broken)),
      onError(err::DiskNotReady, anyLabel, Reaction::Retry, common::diskMessage(steps.disk.notReady)),
      onError(err::InputPastEnd, anyLabel, Reaction::NextStatement),
      onError(common::anyError, anyLabel, Reaction::EndProgram, common::genericMessage("错误类型为", " 错误语句")),
  });
  return cases;
}

WordReportHeading wordReportHeading(const LiquefactionState& state) {
  WordReportHeading heading;
  heading.projectName = state.projectName;
  heading.maxDepthText = state.maxDepthText;
  heading.referenceBlowCount = state.referenceBlowCount;
  heading.seismicIntensity = state.seismicIntensity;
  heading.levellingMode = state.levellingMode;
  return heading;
}

void printWordReport(ui::Dialogs& dialogs, LiquefactionState& state, const WordReportSteps& steps,
                     const WordReportBody& body) {
  const common::ProjectPaths paths = state.paths();
  WordReportOpening opening(steps.kind, paths);
  common::ErrorFrame frame(dialogs, paths.dataDir, wordReportFailureCases(steps));
  // built is false when the frame does not run to its end, so a half-written document is never
  // delivered.
  const bool built = frame.run([&] {
    frame.at(steps.openProjectNameLabel);
    frame.attempt([&] { state.projectName = opening.readProjectName(); });
    frame.at(steps.readHoleNamesLabel);
    frame.attempt([&] { opening.readHoleNames(); });

    frame.at(steps.bodyLabel);
    frame.attempt([&] { opening.notice(dialogs); });
    // The heading is copied from the state, which already holds the project name just read;
    // startDocument sets it again from the opening.
    frame.attempt([&] { opening.startDocument(wordReportHeading(state)); });
    body(frame, opening.document(), opening.holeNames());
  });
  if (built && opening.deliver(dialogs) == office::ReportOutcome::Saved) office::endAfterReport();
}

int startGridTable(office::WordTableReport& doc, const std::vector<std::string>& header) {
  doc.alignLastParagraph(office::ParagraphAlignment::Center);
  // The table takes one column per header text; t is the number that every later call on this
  // table uses.
  const int t = doc.addTableAtEnd(static_cast<int>(header.size()));
  doc.writeLastRow(t, header);
  doc.setTableStyle(t, office::WordTableReport::kGridStyle);
  return t;
}

}  // namespace liqsand
