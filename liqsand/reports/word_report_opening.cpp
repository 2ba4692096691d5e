/*
 * Holds the shared frame of the word-processor reports. readProjectName and readHoleNames fill
 * state that startDocument and holeNames use later, and deliver saves the finished document. Each
 * new document gets the page setup and heading lines built fresh.
 */
#include "liqsand/reports/word_report_opening.h"

#include "common/numbers.h"
#include "office/word_report_delivery.h"

namespace liqsand {

bool levellingNoteWanted(const std::string& levellingMode) { return levellingMode == "2"; }

office::WordPageSetup wordReportPageSetup() {
  office::WordPageSetup page;
  page.width = 21;
  page.height = 29;
  page.top = 1;
  page.bottom = 1;
  page.left = 2.5;
  page.right = 1;
  return page;
}

std::vector<std::string> wordReportHeadingLines(const WordReportHeading& heading) {
  std::vector<std::string> lines = {
      "工程名称: " + heading.projectName,
      "液化判别最大深度: " + heading.maxDepthText + "米",
      "标贯击数基准值N0: " + common::NumberText(common::NumberValue(heading.referenceBlowCount)) +
          "击     抗震设防烈度:" + heading.seismicIntensity + "度",
  };
  if (levellingNoteWanted(heading.levellingMode)) lines.push_back(kLevellingNote);
  return lines;
}

WordReportOpening::WordReportOpening(WordReportKind kind, common::ProjectPaths paths)
    : kind_(std::move(kind)), paths_(std::move(paths)) {}

const std::string& WordReportOpening::readProjectName() {
  // projectName_ is kept so startDocument can put it into the heading, so this read must come
  // before startDocument.
  projectName_ = common::readProjectRecord(paths_.projectFilePath("GCMC"), 2).projectName();
  return projectName_;
}

void WordReportOpening::readHoleNames() {
  // The report kind decides whether hole names match exactly or without regard to case.
  holeNames_ = office::HoleNameLookup(common::readHoleNameList(paths_.projectFilePath("KHZH")),
                                      kind_.holeMatch);
}

void WordReportOpening::notice(ui::Dialogs& dialogs) const {
  dialogs.messageBox(kind_.noticeText + "\r\n", ui::Buttons::Ok, ui::Icon::Warning,
                     kind_.noticeTitle);
}

void WordReportOpening::startDocument(WordReportHeading heading) {
  // The heading is taken by value, so overwriting its project name leaves the caller's copy
  // untouched.
  heading.projectName = projectName_;
  document_ = office::WordTableReport();
  document_.setPageSetup(wordReportPageSetup());
  // The new document's one paragraph takes the first line.
  document_.alignLastParagraph(office::ParagraphAlignment::Left);
  for (const std::string& line : wordReportHeadingLines(heading)) {
    document_.writeLastParagraph(line);
    document_.appendParagraph();
  }
  // The loop already leaves an empty last paragraph, so this extra one survives after
  // startGridTable puts its table in place of the last paragraph.
  document_.appendParagraph();
}

office::ReportOutcome WordReportOpening::deliver(ui::Dialogs& dialogs) const {
  return office::deliverWordReport(dialogs, document_, paths_, kind_.documentTitle, kind_.noticeTitle);
}

}  // namespace liqsand
