/*
 * Builds the word-processor discrimination report. For each checked layer it writes a titled table
 * of that layer's points, then a count line of liquefied and not-liquefied points.
 * discriminationReportSteps supplies the statement labels and disk messages that printWordReport
 * uses. printDiscriminationTable gathers the state into a DiscriminationInput for
 * writeDiscriminationBody. The error frame's label is moved with frame.at before each group of
 * document calls, so a failure is reported against its own step.
 */
#include "liqsand/reports/discrimination_table.h"

#include "common/error_frame.h"
#include "common/numbers.h"
#include "liqsand/reports/liquefaction_index_table.h"

namespace liqsand {

namespace {

using common::FormattedNumber;
using common::NumberText;
using office::ParagraphAlignment;

// Statement labels; the generic box shows them.
enum Label : int {
  kOpenProjectName = 170,  // GCMC is opened, read (190) and closed (200) in one step
  kReadHoleNames = 310,
  kBody = 380,
  kLayerTable = 4300,
};

constexpr const char* kTableTitle = "砂(粉)土液化判别成果表";

}  // namespace

WordReportSteps discriminationReportSteps() {
  return {
      .kind = discriminationReportKind(),
      .openProjectNameLabel = kOpenProjectName,
      .readHoleNamesLabel = kReadHoleNames,
      .bodyLabel = kBody,
      .disk = {.broken = "坏了！ 换块好盘后继续！",
               .notReady = "没有准备好！ 准备好盘后继续！",
               .retriesDevice = true},
  };
}

std::vector<std::string> discriminationHeader(DiscriminationForm form) {
  std::vector<std::string> header = {
      "孔\n \n号",
      "标贯\n起始\n深度\n(米)",
      "粘粒\n含量\n(%)",
      "水\n位\n(米)",
      "标贯\n实测\n击数\n(击)",
      "临界\n标贯\n击数\n(击)",
  };
  // The Shanghai form puts its strength-ratio column between the critical blow count and the
  // judgement, giving eight columns against seven otherwise; discriminationCells keeps the same
  // order.
  if (form == DiscriminationForm::Shanghai) header.push_back("液化\n强度比\nFle\n    ");
  header.push_back("判 别\n  \n结 果");
  return header;
}

std::vector<std::string> discriminationCells(const LiquefactionPointRecord& point,
                                             const std::string& holeLabel,
                                             DiscriminationForm form) {
  const double depth = fieldValue(point, kTestDepth);
  const double clay = fieldValue(point, kClayContent);
  const double dw = fieldValue(point, kGroundwater);
  const double n = fieldValue(point, kBlowCount);
  const double ncr = fieldValue(point, kCriticalBlowCount);
  // A zero clay content, blow count or Ncr prints as an empty cell, while depth and dw go through
  // positiveText.
  std::vector<std::string> cells = {
      holeLabel,
      positiveText(depth, "#0.00"),
      clay != 0 ? FormattedNumber(clay, "#0.00") : "",
      positiveText(dw, "##0.00"),
      n != 0 ? FormattedNumber(n, "#0.00") : "",
      ncr != 0 ? FormattedNumber(ncr, "#0.00") : "",
  };
  if (form == DiscriminationForm::Shanghai) {
    cells.push_back(strengthRatioText(n, ncr));
  }
  // The judgement is shown only when the interval thickness is positive.
  cells.push_back(fieldValue(point, kIntervalThickness) > 0 ? point[kJudgement] : "");
  return cells;
}

bool countedAsLiquefied(const LiquefactionPointRecord& point) {
  // The count uses the stored N and Ncr rather than the judgement text, so a point with N equal to
  // Ncr, which calculatePoints judges liquefiable, is counted here as not liquefied.
  return fieldValue(point, kBlowCount) < fieldValue(point, kCriticalBlowCount);
}

std::string discriminationCountLine(const std::string& layer, int notLiquefied, int liquefied) {
  return layer + "层" + "   不液化点个数:" + NumberText(notLiquefied) + "     液化点个数:" +
         NumberText(liquefied);
}

void writeDiscriminationBody(common::ErrorFrame& frame, office::WordTableReport& doc,
                             const DiscriminationInput& input, DiscriminationForm form) {
  const LiquefactionTable& table = *input.table;
  for (const std::string& layer : input.checkedLayers) {
    frame.at(kBody);
    std::vector<const LiquefactionPointRecord*> points;
    int liquefied = 0;
    // Only the first pointCount rows are scanned, and layer codes must match exactly.
    for (int r = 0; r < input.pointCount; ++r) {
      if (table[r][kLayerCode] != layer) continue;
      points.push_back(&table[r]);
      if (countedAsLiquefied(table[r])) ++liquefied;
    }
    // A layer without points gets no table, but its count line with zeros is still written.
    if (!points.empty()) {
      frame.at(kLayerTable);
      // t keeps the table index that startGridTable returns, for the row appends that follow.
      int t = 0;
      frame.attempt([&] {
        doc.alignLastParagraph(ParagraphAlignment::Center);
        doc.writeLastParagraph(std::string(kTableTitle) + "      " + "层号: " + layer);
        doc.appendParagraph();
        t = startGridTable(doc, discriminationHeader(form));
      });
      frame.at(kBody);
      for (const LiquefactionPointRecord* point : points) {
        frame.attempt([&] {
          doc.appendTableRow(
              t, discriminationCells(*point, input.holeNames->label((*point)[kHoleCode]), form));
        });
      }
    }
    frame.attempt([&] {
      doc.alignLastParagraph(ParagraphAlignment::Left);
      doc.writeLastParagraph(discriminationCountLine(
          layer, static_cast<int>(points.size()) - liquefied, liquefied));
      // Two empty paragraphs follow the count line, and then the levelling note with one more
      // paragraph when the mode asks for it.
      doc.appendParagraph();
      doc.appendParagraph();
      if (levellingNoteWanted(input.levellingMode)) {
        doc.writeLastParagraph(kLevellingNote);
        doc.appendParagraph();
      }
    });
  }
}

void printDiscriminationTable(ui::Dialogs& dialogs, LiquefactionState& state,
                              DiscriminationForm form) {
  const auto body = [&](common::ErrorFrame& frame, office::WordTableReport& doc,
                        const office::HoleNameLookup& holeNames) {
    const DiscriminationInput input{
        .table = &state.table,
        .pointCount = reportPointCount(state.table),
        .checkedLayers = state.checkedLayers,
        .levellingMode = state.levellingMode,
        .holeNames = &holeNames,
    };
    writeDiscriminationBody(frame, doc, input, form);
  };
  printWordReport(dialogs, state, discriminationReportSteps(), body);
}

}  // namespace liqsand
