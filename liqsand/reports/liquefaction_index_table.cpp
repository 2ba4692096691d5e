/*
 * Writes the liquefaction index table into a Word document. PrintLiquefactionIndexTable hands
 * printWordReport a body that first parses the maximum depth into the state, then lets
 * writeIndexTableBody walk the point table once. Each run of consecutive points with the same hole
 * key opens with a centred title, a groundwater line and a new grid table. Each point adds one row
 * from indexTableCells, and the run's last point closes it with the hole's grade line.
 * indexTableReportSteps gives the driver its statement labels and disk messages.
 */
#include "liqsand/reports/liquefaction_index_table.h"

#include <algorithm>

#include "common/error_frame.h"
#include "common/liquefaction_index.h"
#include "common/numbers.h"
#include "liqsand/data/site_parameters.h"

namespace liqsand {

namespace {

using common::FormattedNumber;
using common::NumberText;
using office::ParagraphAlignment;

// Statement labels; the generic box shows them.
enum Label : int {
  kOpenProjectName = 100,  // opened, read (200) and closed in one step
  kReadHoleNames = 210,
  kBody = 285,
  kRunHeading = 900,
};

constexpr const char* kTableTitle = "砂(粉)土液化指数计算成果表";

}  // namespace

WordReportSteps indexTableReportSteps() {
  return {
      .kind = indexReportKind(),
      .openProjectNameLabel = kOpenProjectName,
      .readHoleNamesLabel = kReadHoleNames,
      .bodyLabel = kBody,
      .disk = {.broken = "坏了！   换块好盘后继续！", .notReady = "没有准备好！"},
  };
}

std::vector<std::string> indexTableHeader() {
  return {
      "层\n\n号",
      "标贯\n起始\n深度\n(米)",
      "粘粒\n含量\n(%)",
      "标贯\n实测\n击数\n(击)",
      "临界\n标贯\n击数\n(击)",
      "液化\n强度比\nFle\n    ",
      "判 别\n  \n结 果",
      "\ndi\n(米)",
      "\nWi\n(米^-1) ",
      "\nIlEi ",
      "\nIlE ",
  };
}

std::string strengthRatioText(double n, double ncr) {
  // A zero Ncr gives an empty cell and no division. Otherwise N 12 and Ncr 10 give 1.2, capped to
  // "1.00", and N 6 with Ncr 10 gives "0.60".
  if (ncr == 0) return "";
  return FormattedNumber(std::min(n / ncr, 1.0), "#0.00");
}

std::vector<std::string> indexTableCells(const LiquefactionPointRecord& point, int maxDepth) {
  const double n = fieldValue(point, kBlowCount);
  const double ncr = fieldValue(point, kCriticalBlowCount);
  const std::string fle = strengthRatioText(n, ncr);
  return {
      point[kLayerCode],
      positiveText(fieldValue(point, kTestDepth), "#0.00"),
      positiveText(fieldValue(point, kClayContent), "#0.0"),
      positiveText(n, "#0.00"),
      positiveText(ncr, "#0.00"),
      fle,
      point[kJudgement],
      positiveText(fieldValue(point, kIntervalThickness), "#0.00"),
      positiveText(common::WeightWi(fieldValue(point, kIntervalMiddle), maxDepth), "#0.00"),
      positiveText(fieldValue(point, kIndexShare), "#0.00"),
      positiveText(fieldValue(point, kHoleIndex), "#0.00"),
  };
}

void writeIndexTableBody(common::ErrorFrame& frame, office::WordTableReport& doc,
                         const IndexTableInput& input) {
  const LiquefactionTable& table = *input.table;
  // Handle of the grid table opened by the latest run heading. Every row of a run goes into it,
  // which holds because the first point always starts a run.
  int t = 0;
  for (int i = 0; i < input.pointCount; ++i) {
    const LiquefactionPointRecord& point = table[i];
    const std::string& hole = point[kHoleCode];
    const std::string label = input.holeNames->label(hole);
    // Hole keys are compared exactly, with case, so the keys "ZK1", "ZK1", "zk1" make two runs:
    // two points, then one.
    const bool runStarts = i == 0 || table[i - 1][kHoleCode] != hole;
    const bool runEnds = i + 1 == input.pointCount || table[i + 1][kHoleCode] != hole;
    if (runStarts) {
      // The label is set before the attempt, so a failure in the heading or table creation is
      // reported under 900, and one in rows or lines under 285.
      frame.at(kRunHeading);
      frame.attempt([&] {
        doc.alignLastParagraph(ParagraphAlignment::Center);
        doc.writeLastParagraph(label + "孔" + kTableTitle);
        doc.appendParagraph();
        doc.alignLastParagraph(ParagraphAlignment::Left);
        doc.writeLastParagraph("地下水位:" + NumberText(fieldValue(point, kGroundwater)) + "米");
        doc.appendParagraph();
        t = startGridTable(doc, indexTableHeader());
      });
    }
    frame.at(kBody);
    frame.attempt([&] {
      doc.appendTableRow(t, indexTableCells(point, input.maxDepth));
      if (runEnds) {
        const std::string grade = common::LiquefactionGrade(fieldValue(point, kHoleIndex), input.maxDepth);
        // With no grade for the hole index the last row gets no grade line and no paragraph after
        // it.
        if (grade.empty()) return;
        doc.alignLastParagraph(ParagraphAlignment::Left);
        doc.writeLastParagraph(label + "孔液化等级为: " + grade);
        doc.appendParagraph();
      } else {
        // Between rows of one run the last paragraph gets two blanks and a new paragraph follows.
        doc.writeLastParagraph("  ");
        doc.appendParagraph();
      }
    });
  }
}

void PrintLiquefactionIndexTable(ui::Dialogs& dialogs, LiquefactionState& state) {
  const auto body = [&](common::ErrorFrame& frame, office::WordTableReport& doc,
                        const office::HoleNameLookup& holeNames) {
    // The maximum depth is parsed before the input is built, because both the Wi column and the
    // grade depend on it.
    frame.attempt([&] { state.maxDepth = MaxDepth(state.maxDepthText); });
    const IndexTableInput input{
        .table = &state.table,
        .pointCount = reportPointCount(state.table),
        .maxDepth = state.maxDepth,
        .holeNames = &holeNames,
    };
    writeIndexTableBody(frame, doc, input);
  };
  printWordReport(dialogs, state, indexTableReportSteps(), body);
}

}  // namespace liqsand
