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

void deliverAndEnd(ui::Dialogs& dialogs, const office::WordReportOpening& opening) {
  if (opening.deliver(dialogs) == office::ReportOutcome::Saved) office::endAfterReport();
}

}  // namespace liqsand
