#pragma once
// The groups of one layered data file (DQT or SQT) as the paged editors
// Form5 and Form10 hold them: loading, the page arithmetic, insert and
// delete, and the saved form. A cell holds an item's text exactly as read
// or typed; numbers are never reformatted.

#include <string>
#include <string_view>
#include <vector>

#include "common/handoff.h"
#include "ui/dialogs.h"

namespace conetrak {

// What tells the two paged editors apart.
struct LayerEditorKind {
  const char* prefix;     // of the layer file
  const char* caption;
  int items;              // per group: hole, thickness, (qc,) value
  int groupLimit;         // the groups a file may hold (LastGroupIndex)
  const char* endLine;
  const char* helpBoxName;
  const char* helpLine1;
  const char* helpLine3;
  const char* limitText;  // the end of help line 4, also the refusal of a full insert
  const char* valueTitle;  // title of the YTDM row
  unsigned boxTextRgb;    // text colour of the group boxes, 0xRRGGBB
  bool showMenuOnLeave;   // ML(6)/ML(7) bring the menu window forward
  int widthTwips;
  int heightTwips;
};

extern const LayerEditorKind kSingleBridgeLayerEditor;  // Form5
extern const LayerEditorKind kDoubleBridgeLayerEditor;  // Form10

// The help box text: five lines, each followed by "\n".
std::string layerHelpText(const LayerEditorKind& kind);

class LayerGroupTable {
 public:
  static constexpr int kGroupsPerPage = 9;
  using Group = std::vector<std::string>;

  explicit LayerGroupTable(const LayerEditorKind& kind);

  enum class LoadState {
    Loaded,
    Missing,  // no such file: an empty table, saving creates it
    Failed,   // the error box was shown; nothing may be saved
  };
  // Loads the layer file of the hand-off's layer: groups of `items` items,
  // whatever the line breaks, up to an "END" hole or the end of the file. A
  // missing file gives no message; any other failure (among them more than
  // groupLimit groups: error 9, a group cut short: 62) shows
  // "错误类型为" N "   错误语句为" 0 (question icon, title "错误"). A raw
  // sounding file of a hole of DK under the layer file's name is refused
  // with layerFileClashMessage (title "错误"): Failed. DK is read first for
  // its holes; a DK that is there but cannot be read fails the load as any
  // other failure (a damaged one named in place of the box).
  LoadState load(ui::Dialogs& dialogs, const common::HandoffRecord& handoff);
  const std::string& path() const { return path_; }
  // After a load: the file holds bytes that are not GBK.
  bool notGbk() const { return notGbk_; }

  Group& group(int row) { return rows_.at(static_cast<size_t>(row)); }
  const Group& group(int row) const { return rows_.at(static_cast<size_t>(row)); }

  // Paging. The page number is a real number: the Enter step at the end of
  // the last page holds it at groupLimit / 9, and a typed page may carry a
  // fraction.
  double lastPage() const { return static_cast<double>(kind_.groupLimit) / kGroupsPerPage; }
  // The row shown in page column c: c plus the page's offset rounded once,
  // so the nine columns always show nine neighbouring rows.
  int rowOf(int column) const;
  // The sequence label of column c: NumberText of c + (page - 1) * 9 + 1.
  std::string sequenceLabel(int column) const;
  // The page number as the page box shows it.
  std::string pageText() const;

  // One page back; false (nothing changes) on page 1 exactly.
  bool previousPage();
  // One page on; false when it went past the last page and wrapped to 1.
  bool nextPage();
  // One page on, held at the last page (the only way to its last groups).
  void enterStep();
  struct PageEntry {
    bool beep = false;       // past the last page: page 1
    bool showOne = false;    // the page box then reads "1"
  };
  // The page typed in the page box (NumberValue); below 1 gives page 1.
  PageEntry enterPage(std::string_view typed);

  // True when the last group a file may hold is taken.
  bool full() const;
  // An empty group at `row`, the rows behind it one on. Refused (false,
  // nothing changes) when the table is full: no group is ever pushed out.
  bool insertAt(int row);
  // Removes the group at `row`; the rows behind it move up.
  void removeAt(int row);

  // The file's lines: one per group that has some cell filled, its cells
  // joined by ","; then the END line.
  std::vector<std::string> fileLines() const;

 private:
  const LayerEditorKind& kind_;
  std::vector<Group> rows_;
  double page_ = 1;
  std::string path_;
  bool notGbk_ = false;
};

// Writes the table to its file, whole and atomically. A failure is shown in
// one message naming the file, which then stays as it was. True when saved.
bool saveLayerFile(ui::Dialogs& dialogs, const LayerGroupTable& table);

}  // namespace conetrak
