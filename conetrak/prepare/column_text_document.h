#pragma once
// The column data of one hole as plain text, for the editors Form2 (YDQ)
// and Form7 (YSQ): loading the file as lines, and saving the edited text
// through the scratch file ZZ of the program folder.

#include <string>
#include <string_view>
#include <vector>

#include "common/handoff.h"
#include "ui/dialogs.h"

namespace conetrak {

// What tells the two column editors apart.
struct ColumnEditorKind {
  const char* prefix;       // of the column file
  const char* caption;      // with its trailing blank
  const char* formatLine;   // help line 2
  const char* noteLine;     // help line 4
  double helpPoints;        // font size of the help box
  int widthTwips;
  int heightTwips;
  bool fileLabelFitsText;   // Form2 sizes wjm to its text
};

extern const ColumnEditorKind kSingleBridgeColumnEditor;  // Form2
extern const ColumnEditorKind kDoubleBridgeColumnEditor;  // Form7

// The help box text: four lines, each followed by a line break ("\n").
std::string columnHelpText(const ColumnEditorKind& kind);

struct ColumnTextLoad {
  enum State {
    Loaded,   // the file's lines
    Missing,  // no such file: an empty text, saving creates it
    Failed,   // the error box was shown; nothing may be saved
  } state = Failed;
  std::string path;  // the column file; "" when it could not even be named
  std::string text;  // every line followed by "\n"
  bool notGbk = false;  // Loaded, but the file holds bytes that are not GBK
};

// Loads the column file of the hand-off's hole: every line of it, each
// followed by a line break. A missing file gives no message; any other
// failure shows "错误类型为" N " 错误语句在" 0 (title "错误").
ColumnTextLoad loadColumnText(ui::Dialogs& dialogs, const ColumnEditorKind& kind,
                              const common::HandoffRecord& handoff);

// The lines the column file gets from the box's text: every line that is
// not empty (a line of blanks is kept). Line breaks are CR LF, CR or LF.
std::vector<std::string> columnFileLines(std::string_view text);
// What ZZ gets: the text with CR LF line breaks and one CR LF more; an
// empty text gives nothing.
std::string scratchFileText(std::string_view text);

// Saves `text` to ZZ and to the column file, each written whole and
// atomically. Every failure is shown in one message naming the file; the
// file then stays as it was. The column file does not depend on ZZ, so a
// ZZ that cannot be written does not keep the data from being saved.
// True when the column file was saved and ZZ too.
bool saveColumnText(ui::Dialogs& dialogs, const std::string& path, std::string_view text);

// The message of a save that failed: names the file and the cause.
std::string saveFailureMessage(const std::string& path, int error);
// The notice of a file that holds bytes that are not GBK: it is shown but
// cannot be saved, so they are never replaced.
std::string notGbkFileMessage(const std::string& path);

}  // namespace conetrak
