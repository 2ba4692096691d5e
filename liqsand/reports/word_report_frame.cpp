#include "liqsand/reports/word_report_frame.h"

#include <algorithm>

#include "liqsand/data/point_file.h"
#include "office/template_report.h"

namespace liqsand {

int reportPointCount(const LiquefactionTable& table) {
  return static_cast<int>(std::min<size_t>(saveStopIndex(table), kPointCapacity));
}

office::WordReportKind discriminationReportKind() {
  return {"在WORD(使用WORD 2003)中生成砂(粉)土液化判别成果表，可人工编辑后再存盘。",
          "生成砂(粉)土液化判别成果表", "砂(粉)土液化判别成果表", office::HoleKeyMatch::Exact};
}

office::WordReportKind indexReportKind() {
  return {"在WORD(使用WORD 2003)中生成液化指数计算结果，可人工编辑后再存盘。",
          "生成液化指数计算结果", "砂(粉)土液化指数计算成果表",
          office::HoleKeyMatch::IgnoringCase};
}

office::WordReportHeading wordReportHeading(const LiquefactionState& state) {
  office::WordReportHeading heading;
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
  office::WordReportOpening opening(steps.kind, paths);
  common::ErrorFrame frame(dialogs, paths.dataDir, steps.failureCases);
  const bool built = frame.run([&] {
    frame.at(steps.openProjectNameLabel);
    frame.attempt([&] { state.projectName = opening.readProjectName(); });
    frame.at(steps.readHoleNamesLabel);
    frame.attempt([&] { opening.readHoleNames(); });

    frame.at(steps.bodyLabel);
    frame.attempt([&] { opening.notice(dialogs); });
    frame.attempt([&] { opening.startDocument(wordReportHeading(state)); });
    body(frame, opening.document(), opening.holeNames());
  });
  if (built && opening.deliver(dialogs) == office::ReportOutcome::Saved) office::endAfterReport();
}

int startGridTable(office::WordTableReport& doc, const std::vector<std::string>& header) {
  doc.alignLastParagraph(office::ParagraphAlignment::Center);
  const int t = doc.addTableAtEnd(static_cast<int>(header.size()));
  doc.writeLastRow(t, header);
  doc.setTableStyle(t, office::WordTableReport::kGridStyle);
  return t;
}

}  // namespace liqsand
