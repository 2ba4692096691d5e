#pragma once
// The package's hand-off, settings and environment files in the program
// folder: SJGX, XTPZ and HJSZ.TXT.

#include <optional>
#include <string>
#include <string_view>

#include "item_value.h"
#include "paths.h"
#include "ui/dialogs.h"

namespace common {

struct HandoffRecord {
  ItemValue item1;             // written back as read
  std::string dataDir;         // item 2
  std::string projectExt;      // item 3
  std::string selectedNumber;  // item 4
  std::string item5;           // written back as read

  ProjectPaths paths() const { return {dataDir, projectExt}; }
};

// The items a hand-off record holds, however few.
struct HandoffItems {
  HandoffRecord record;   // the items held; the others empty
  std::string item1Text;  // item 1 as plain text
  int count = 0;          // how many items the record held, 0 to 5
  std::string path;       // the file as found

  bool has(int item) const { return count >= item; }
  // Throws ProgramError 62, as reading past the record's end does, when the
  // record held fewer than `items` items.
  void requireItems(int items) const;
};

// Reads up to five items of "SJGX" (program folder); a short record gives
// the items it has. Throws ProgramError 53 when the file is missing.
// `spelling` is the name looked up: where two spellings of the file lie
// side by side, the one of exactly that letter case is read.
HandoffItems readHandoffItems(std::string_view spelling = "SJGX");
// Reads the five items of "SJGX" (program folder). Throws ProgramError:
// 53 when the file is missing, 62 when it holds fewer than five items.
HandoffRecord readHandoff();

// Conetrak's readers of the hand-off. Conetrak builds every project file's
// name from item 3 as it stands, so an item 3 that cannot be part of a file
// name (checkFileNameKey) is refused with ProgramError 52, as a hand-off
// that cannot be read is: "E/../../x" would name files outside the data
// folder.
//
// Items 2 and 3 of "SJGX" into `paths`: those the record holds replace,
// the others stay. Throws ProgramError 53 when the file is missing, 52
// (nothing taken) for an item 3 that is no file-name key, 62 (after
// taking the items held) when it holds fewer than three items.
void readHandoffPaths(ProjectPaths& paths, std::string_view spelling = "SJGX");
// The rewritten line (without CR LF): item 1 print-style, then the other
// items joined by commas; an item holding a comma or a double quote, or
// beginning or ending with a blank, is written in double quotes.
std::string handoffLine(const HandoffRecord& record);
// Rewrites "sjgx" (the same file, whatever its spelling) atomically.
void writeHandoff(const HandoffRecord& record);

// The one message shown when a menu handler cannot read or rewrite the
// hand-off file.
std::string handoffFailureMessage(int error);

// readHandoff for a menu handler of Conetrak, item 3 checked as
// readHandoffPaths checks it: a failure shows handoffFailureMessage (a
// damaged file its own refusal) and gives nothing, and the handler returns.
std::optional<HandoffRecord> readHandoffOrTell(ui::Dialogs& dialogs);
// writeHandoff for a menu handler: a failure shows handoffFailureMessage (an
// item GBK cannot hold, its own message) and gives false.
bool writeHandoffOrTell(ui::Dialogs& dialogs, const HandoffRecord& record);

struct SystemConfig {
  std::string holeNameCase;  // item 30: "1" upper-case hole names
  std::string sampleLengthCode;  // item 5
};
// Reads items 1 to 36 of "XTPZ"; missing items are simply not read.
// Throws ProgramError 53 when the file is missing.
SystemConfig readSystemConfig();

// Looks for "HJSZ.TXT"; when it is missing shows the notice (information
// icon, OK, title "错误") and returns false. Its content is unused and never
// read: whatever it holds, it passes. A file that cannot be opened throws
// ProgramError as readFileBytes does.
bool environmentFileCheck(ui::Dialogs& dialogs);
inline constexpr const char* kEnvironmentNotice =
    "没有HJSZ环境设置文件,运行软件包中环境设置,指明WINWORD.EXE所在路径!";

}  // namespace common
