#pragma once
// The frame of Liqsand's word-processor reports: the project name, the
// hole-name list, the notice, a new document with the reports' page setup
// and their heading paragraphs, and the delivery of the finished document.
//
// A report runs the steps in order inside its own error handler (each step
// may throw common::ProgramError), writes its body into document(), and
// then delivers:
//
//   WordReportOpening opening(kind, paths);
//   frame.at(kOpenProjectName);
//   frame.attempt([&] { opening.readProjectName(); });
//   frame.at(kReadHoleNames);
//   frame.attempt([&] { opening.readHoleNames(); });
//   frame.at(kBody);
//   frame.attempt([&] { opening.notice(dialogs); });
//   frame.attempt([&] { opening.startDocument(heading); });
//   ... body on opening.document() and opening.holeNames() ...
//   if (opening.deliver(dialogs) == office::ReportOutcome::Saved) office::endAfterReport();

#include <string>
#include <vector>

#include "common/paths.h"
#include "office/hole_name_lookup.h"
#include "office/report_delivery.h"
#include "office/word_table_report.h"
#include "ui/dialogs.h"

namespace liqsand {

// What differs between the reports that share the frame.
struct WordReportKind {
  std::string noticeText;     // one line; CR LF is added when shown
  std::string noticeTitle;    // the notice's title, and the replace question's
  std::string documentTitle;  // the saved document: reportFilePath(title, ".docx")
  common::KeyComparison holeMatch = common::KeyComparison::Exact;
};

// The site values the heading prints, as the grid window holds them.
struct WordReportHeading {
  std::string projectName;
  std::string maxDepthText;        // printed as stored
  std::string referenceBlowCount;  // N0 as typed; printed in number form
  std::string seismicIntensity;    // printed as stored
  std::string levellingMode;       // "2" (exactly) adds the levelling note
};

inline constexpr const char* kLevellingNote = "注：场地液化判别评价按平整后场地来考虑！";
// True only for the mode "2" itself (not " 2", "2 " or "02").
bool levellingNoteWanted(const std::string& levellingMode);

// Portrait 21 x 29 cm; margins 1 cm top and bottom, 2.5 cm left, 1 cm right.
office::WordPageSetup wordReportPageSetup();

// The heading lines, in order: project, maximum depth, N0 and intensity,
// the levelling note when wanted. N0 is the number form of its value (one
// blank before a number that is not negative), so "10" and "10击" both give
// " 10".
std::vector<std::string> wordReportHeadingLines(const WordReportHeading& heading);

class WordReportOpening {
 public:
  WordReportOpening(WordReportKind kind, common::ProjectPaths paths);

  // Item 1 of GCMC (the first two items are read). Throws ProgramError 53
  // when the file is missing, and the other failures of reading it.
  const std::string& readProjectName();

  // Every pair of KHZH before its "END" pair or the end of the file; a
  // missing file gives an empty list. Throws the other failures of reading.
  void readHoleNames();
  const office::HoleNameLookup& holeNames() const { return holeNames_; }

  // The notice: its text and CR LF, exclamation icon, OK, the kind's title.
  void notice(ui::Dialogs& dialogs) const;

  // A new document with the page setup; the heading lines go into the
  // document's own first paragraph and those after it (left-aligned), then
  // one empty paragraph ends the heading. The document never begins with an
  // empty paragraph. The heading's project name is the one readProjectName read.
  void startDocument(WordReportHeading heading);
  office::WordTableReport& document() { return document_; }

  // Saves the document as reportFilePath(documentTitle, ".docx") through
  // the atomic writer, asking before replacing a file of that name, and
  // hands it to the desktop: Saved, Declined or Failed (its message shown).
  office::ReportOutcome deliver(ui::Dialogs& dialogs) const;

 private:
  WordReportKind kind_;
  common::ProjectPaths paths_;
  std::string projectName_;
  office::HoleNameLookup holeNames_;
  office::WordTableReport document_;
};

}  // namespace liqsand
