// The logic of the editors without windows: the paged editors' page
// arithmetic, insert and delete, the saved form and the load; the column
// editors' load and save; what a box lets in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/gbk.h"
#include "common/handoff.h"
#include "conetrak/prepare/box_input.h"
#include "conetrak/prepare/column_text_document.h"
#include "conetrak/prepare/layer_group_table.h"
#include "tests/support/program_run.h"
#include "tests/support/project_fixture.h"

namespace {

using conetrak::kDoubleBridgeLayerEditor;
using conetrak::kSingleBridgeColumnEditor;
using conetrak::kSingleBridgeLayerEditor;
using conetrak::LayerEditorKind;
using conetrak::LayerGroupTable;
using testsupport::event;
using testsupport::gbkLines;
using testsupport::ProjectFixture;
using testsupport::runScripted;

// The load and save tests find their files through this record: with number "2" and extension XM1
// the single-bridge layer editor opens the data folder's DQT2.XM1 and the double-bridge one
// SQT2.XM1, while the column editor with "K1" opens YDQK1.XM1.
common::HandoffRecord handoffFor(const ProjectFixture& fx, const std::string& number) {
  common::HandoffRecord h;
  h.dataDir = fx.data();
  h.projectExt = "XM1";
  h.selectedNumber = number;
  return h;
}

// A table of n groups "H1,1.5,101" ... (SQT: a fourth item).
void fill(LayerGroupTable& table, int n) {
  for (int r = 0; r < n; ++r) {
    // The width is read before the assignment replaces the group with three items. A four-item
    // group of the double-bridge kind gets its fourth item back as "9", which is why the twin
    // table writes "H1,1.5,101,9". Row r gets number 101 + r, so each group can be told apart
    // after a move.
    const size_t items = table.group(r).size();
    table.group(r) = {"H" + std::to_string(r + 1), "1.5", std::to_string(101 + r)};
    if (items == 4) table.group(r).push_back("9");
  }
}

// One step of paging and what the page shows after it.
struct PagingCase {
  const char* what;
  // The kind sets the group limit and so the last page: 2000 groups give pages up to 222.22 for
  // the single bridge, and 1648 give pages up to 183.11 for the double bridge.
  const LayerEditorKind* kind;
  std::vector<std::string> steps;  // "next", "previous", "enter", or a typed page
  bool lastStepAllowed;            // false: beep (refused, wrapped or out of range)
  std::vector<int> rows;           // rows shown in columns 0 to 8
  std::string firstLabel;
  std::string pageText;            // as the page box shows the number ("" when kept as typed)
};

TEST(LayerPaging, ShowsTheRowsOfThePageNumber) {
  // Nine row indexes starting at from, one for each of the nine columns of a page.
  auto run = [](int from, int step = 1) {
    std::vector<int> rows;
    for (int c = 0; c < 9; ++c) rows.push_back(from + c * step);
    return rows;
  };
  // 221 presses of next from page 1 reach page 222, whose first row is 221 × 9 = 1989.
  std::vector<std::string> toPage222(221, "next");
  std::vector<std::string> heldLast = toPage222;
  // Enter on page 222 holds the last full page, rows 1991 to 1999. The page shown is 1991 / 9 + 1
  // = 222.222..., and the label shows the row plus one after a blank.
  heldLast.push_back("enter");
  std::vector<std::string> beforeHeld = heldLast;
  // Previous from the held page moves nine rows back to 1982 and keeps the fraction, giving page
  // 221.222....
  beforeHeld.push_back("previous");
  std::vector<std::string> pastHeld = heldLast;
  // Next from the held page goes past the end, so it wraps to page 1 and is refused.
  pastHeld.push_back("next");
  std::vector<std::string> past222 = toPage222;
  past222.push_back("next");

  // For the double bridge, 182 presses of next and Enter hold rows 1639 to 1647, the last nine of
  // 1648 groups, which is page 1640 / 9 + 1 = 183.111.... Typed 1.5 gives (1.5 − 1) × 9 = 4.5: the
  // label shows 5.5 and the columns start at row 4.
  const PagingCase cases[] = {
      {"opening page", &kSingleBridgeLayerEditor, {}, true, run(0), " 1", "1"},
      {"previous on page 1", &kSingleBridgeLayerEditor, {"previous"}, false, run(0), " 1", "1"},
      {"page 222 by the button", &kSingleBridgeLayerEditor, toPage222, true, run(1989), " 1990", "222"},
      {"next on page 222 wraps", &kSingleBridgeLayerEditor, past222, false, run(0), " 1", "1"},
      {"Enter at the end of page 222 holds the last page", &kSingleBridgeLayerEditor, heldLast, true,
       run(1991), " 1992", "222.222222222222"},
      {"previous from the held page keeps the fraction", &kSingleBridgeLayerEditor, beforeHeld, true,
       run(1982), " 1983", "221.222222222222"},
      {"next from the held page wraps", &kSingleBridgeLayerEditor, pastHeld, false, run(0), " 1", "1"},
      {"double bridge held page", &kDoubleBridgeLayerEditor,
       [] {
         std::vector<std::string> s(182, "next");
         s.push_back("enter");
         return s;
       }(),
       true, run(1639), " 1640", "183.111111111111"},
      {"typed 300: page 1 with a beep", &kSingleBridgeLayerEditor, {"300"}, false, run(0), " 1", "1"},
      {"typed 0: page 1, the text stays", &kSingleBridgeLayerEditor, {"0"}, true, run(0), " 1", ""},
      {"typed word: page 1, the text stays", &kSingleBridgeLayerEditor, {"页"}, true, run(0), " 1", ""},
      {"typed 184 in the double bridge editor", &kDoubleBridgeLayerEditor, {"184"}, false, run(0), " 1", "1"},
      // The offset 4.5 is rounded once: nine neighbouring rows, no row twice
      // (rounding each column's index gives 4, 6, 6, 8, 8, 10, 10, 12, 12).
      {"typed 1.5: each column its own row", &kSingleBridgeLayerEditor, {"1.5"}, true, run(4), " 5.5", ""},
  };
  for (const PagingCase& c : cases) {
    // Each case starts from a fresh table on page 1, so its steps are replayed from the opening
    // page.
    LayerGroupTable table(*c.kind);
    bool allowed = true;
    std::string typedText;
    for (const std::string& step : c.steps) {
      if (step == "next") {
        // Each step overwrites allowed, so only the last step's verdict is checked.
        allowed = table.nextPage();
      } else if (step == "previous") {
        allowed = table.previousPage();
      } else if (step == "enter") {
        // enterStep reports nothing, so an Enter step always counts as allowed.
        table.enterStep();
        allowed = true;
      } else {
        // A typed page goes through enterPage. A beep counts as refused, and showOne means the box
        // is set back to "1"; otherwise the typed text stays, which the cases record as "".
        const LayerGroupTable::PageEntry entry = table.enterPage(step);
        allowed = !entry.beep;
        typedText = entry.showOne ? "1" : "";
      }
    }
    std::vector<int> rows;
    for (int col = 0; col < 9; ++col) rows.push_back(table.rowOf(col));
    EXPECT_EQ(allowed, c.lastStepAllowed) << c.what;
    EXPECT_EQ(rows, c.rows) << c.what;
    EXPECT_EQ(table.sequenceLabel(0), c.firstLabel) << c.what;
    // When the last step was typed, the expected page text is checked against what enterPage
    // reported; for a button or Enter it is checked against the table's own page text.
    const bool typed = !c.steps.empty() && c.steps.back() != "next" && c.steps.back() != "previous" &&
                       c.steps.back() != "enter";
    if (typed)
      EXPECT_EQ(typedText, c.pageText) << c.what;
    else
      EXPECT_EQ(table.pageText(), c.pageText) << c.what;
  }
}

TEST(LayerGroupTable, InsertAndDeleteMoveTheGroupsBehind) {
  LayerGroupTable table(kSingleBridgeLayerEditor);
  fill(table, 5);
  // removeAt takes a zero-based index, so 2 removes group 3 and the groups behind it move up.
  table.removeAt(2);  // group 3 goes, 4 and 5 move up
  EXPECT_EQ(table.fileLines(), (std::vector<std::string>{"H1,1.5,101", "H2,1.5,102", "H4,1.5,104",
                                                         "H5,1.5,105", "END,END,END"}));
  // The inserted group at index 0 is empty and is left out of the file lines, so the lines stay
  // the same while H1 moves to index 1.
  ASSERT_TRUE(table.insertAt(0));  // an empty group 1 is not written
  EXPECT_EQ(table.group(1)[0], "H1");
  EXPECT_EQ(table.fileLines(), (std::vector<std::string>{"H1,1.5,101", "H2,1.5,102", "H4,1.5,104",
                                                         "H5,1.5,105", "END,END,END"}));
  // Emptying every cell of a group removes it; a partly empty group keeps
  // its empty items; a cell read from a quoted item keeps its comma quoted.
  table.group(1) = {"", "", ""};
  table.group(2) = {"", "2.5", "100"};
  table.group(3) = {"H4", "1.5", "1,04"};
  EXPECT_EQ(table.fileLines(),
            (std::vector<std::string>{",2.5,100", "H4,1.5,\"1,04\"", "H5,1.5,105", "END,END,END"}));

  // A double-bridge group has four items, and its END line has four as well.
  LayerGroupTable twin(kDoubleBridgeLayerEditor);
  fill(twin, 1);
  EXPECT_EQ(twin.fileLines(), (std::vector<std::string>{"H1,1.5,101,9", "END,END,END,END"}));
}

TEST(LayerGroupTable, AnInsertIntoAFullTableIsRefusedAndLosesNothing) {
  for (const LayerEditorKind* kind : {&kSingleBridgeLayerEditor, &kDoubleBridgeLayerEditor}) {
    LayerGroupTable table(*kind);
    // Filling to the kind's group limit makes the table full. The lines are one per group plus the
    // END line.
    fill(table, kind->groupLimit);
    const std::vector<std::string> before = table.fileLines();
    ASSERT_EQ(before.size(), static_cast<size_t>(kind->groupLimit) + 1);
    EXPECT_TRUE(table.full());
    // The refused insert returns false and pushes no group out at the end; the lines are
    // unchanged.
    EXPECT_FALSE(table.insertAt(3));
    EXPECT_EQ(table.fileLines(), before);
    // Removing the last group frees a slot. The insert then succeeds, but the new group is empty
    // and not written, so one line fewer remains.
    table.removeAt(kind->groupLimit - 1);
    EXPECT_TRUE(table.insertAt(3));
    EXPECT_EQ(table.fileLines().size(), before.size() - 1);
  }
}

// Builds n groups such as "K1, 1.20, 801 " with blanks around the items, an optional fourth item
// 12, and an optional END line whose width matches the items.
std::string groupsText(int n, int items, bool end) {
  std::string text;
  for (int i = 1; i <= n; ++i) {
    text += "K" + std::to_string(i) + ", 1.20, " + std::to_string(800 + i) + " ";
    if (items == 4) text += ", 12 ";
    text += "\n";
  }
  if (end) text += items == 4 ? "END,END,END,END\n" : "END,END,END\n";
  return text;
}

TEST(LayerGroupTable, LoadsTheFileOrShowsTheErrorBox) {
  // The error box the load shows: title 错误, a question icon, an OK button and the error number.
  // The cases expect 9 when the groups pass the kind's limit and 62 when the file ends inside a
  // group.
  auto box = [](int error) {
    return event({"message", "错误", "question", "OK",
                  "错误类型为 " + std::to_string(error) + "   错误语句为 0", "OK"});
  };
  struct Case {
    const char* what;
    const LayerEditorKind* kind;
    const char* file;  // nullptr: no file
    std::string text;
    LayerGroupTable::LoadState state;
    int groups;
    std::vector<std::string> events;
  };
  using S = LayerGroupTable::LoadState;
  const Case cases[] = {
      {"5 groups and END", &kSingleBridgeLayerEditor, "DQT2.XM1", groupsText(5, 3, true), S::Loaded, 5, {}},
      {"no END line", &kSingleBridgeLayerEditor, "DQT2.XM1", groupsText(5, 3, false), S::Loaded, 5, {}},
      {"groups across lines", &kDoubleBridgeLayerEditor, "SQT2.XM1", "K1,1.2\n800,12,K2\n1.5,900,13\nEND\n",
       S::Loaded, 2, {}},
      {"no file", &kSingleBridgeLayerEditor, nullptr, "", S::Missing, 0, {}},
      {"2000 groups and END", &kSingleBridgeLayerEditor, "DQT2.XM1", groupsText(2000, 3, true), S::Loaded,
       2000, {}},
      {"2001 groups", &kSingleBridgeLayerEditor, "DQT2.XM1", groupsText(2001, 3, true), S::Failed, 0, {box(9)}},
      {"2001 groups without END", &kSingleBridgeLayerEditor, "DQT2.XM1", groupsText(2001, 3, false), S::Failed,
       0, {box(9)}},
      {"1648 groups", &kDoubleBridgeLayerEditor, "SQT2.XM1", groupsText(1648, 4, false), S::Loaded, 1648, {}},
      {"1649 groups", &kDoubleBridgeLayerEditor, "SQT2.XM1", groupsText(1649, 4, true), S::Failed, 0, {box(9)}},
      {"a group cut short", &kSingleBridgeLayerEditor, "DQT2.XM1", "K1,1.2,800\nK2,1.3\n", S::Failed, 0,
       {box(62)}},
      {"a trailing blank line without END", &kSingleBridgeLayerEditor, "DQT2.XM1", "K1,1.2,800\n\n", S::Failed,
       0, {box(62)}},
  };
  for (const Case& c : cases) {
    ProjectFixture fx;
    if (c.file) fx.write(c.file, c.text);
    LayerGroupTable table(*c.kind);
    LayerGroupTable::LoadState state{};
    // The script presses OK only when an error box is expected, since otherwise no box is shown.
    auto run = runScripted(std::string(c.events.empty() ? "" : "button OK\n"), [&](ui::Dialogs& d) {
      state = table.load(d, handoffFor(fx, "2"));
      return true;
    });
    EXPECT_EQ(state, c.state) << c.what;
    EXPECT_EQ(run.events, c.events) << c.what;
    // A failed load leaves the path empty, so no later save can write to it.
    if (state == S::Failed) {
      EXPECT_EQ(table.path(), "") << c.what;
      continue;
    }
    // The path is the data folder, the kind's prefix, the selected number and the extension.
    EXPECT_EQ(table.path(), fx.data() + (c.kind == &kSingleBridgeLayerEditor ? "DQT2.XM1" : "SQT2.XM1"));
    EXPECT_EQ(static_cast<int>(table.fileLines().size()) - 1, c.groups) << c.what;
  }
}

TEST(LayerGroupTable, SavesTheCellsAsReadWithTheEndLine) {
  ProjectFixture fx;
  // Blanks around items are trimmed on the way through, the quoted item "T,5" keeps its quotes,
  // and the END line is written again.
  fx.write("DQT2.XM1", "ZK1,2.20, 104.6 \nZK3, 2.50 ,98.30\n\"T,5\",1.90, 112.7 \nEND,END,END\n");
  LayerGroupTable table(kSingleBridgeLayerEditor);
  auto run = runScripted("", [&](ui::Dialogs& d) {
    table.load(d, handoffFor(fx, "2"));
    return conetrak::saveLayerFile(d, table);
  });
  EXPECT_TRUE(run.result);
  EXPECT_EQ(fx.bytes("DQT2.XM1"), gbkLines({"ZK1,2.20,104.6", "ZK3,2.50,98.30", "\"T,5\",1.90,112.7", "END,END,END"}));
}

TEST(ColumnText, LoadsAndSavesEveryLine) {
  // 1005 lines: none is cut off on the way through the editor.
  std::vector<std::string> lines;
  // Each line is three numbers and a fourth item joined by commas, one line for each i up to 1005.
  for (int i = 1; i <= 1005; ++i) lines.push_back(std::to_string(i % 9) + ", " + std::to_string(i) + ",80.5,3");
  ProjectFixture fx;
  fx.writeBytes("YDQK1.XM1", gbkLines(lines));
  conetrak::ColumnTextLoad load;
  auto run = runScripted("", [&](ui::Dialogs& d) {
    load = conetrak::loadColumnText(d, kSingleBridgeColumnEditor, handoffFor(fx, "K1"));
    return conetrak::saveColumnText(d, load.path, load.text);
  });
  EXPECT_TRUE(run.result);
  EXPECT_EQ(load.state, conetrak::ColumnTextLoad::Loaded);
  EXPECT_EQ(fx.bytes("YDQK1.XM1"), gbkLines(lines));

  // Empty lines go, a line of blanks stays; ZZ keeps the text as it was.
  const std::string edited = "1, 1.2,650.0,粉土\n\n   \n2, 3.5,1250.4,5\n";
  run = runScripted("", [&](ui::Dialogs& d) { return conetrak::saveColumnText(d, load.path, edited); });
  EXPECT_TRUE(run.result);
  EXPECT_EQ(fx.bytes("YDQK1.XM1"), gbkLines({"1, 1.2,650.0,粉土", "   ", "2, 3.5,1250.4,5"}));
  EXPECT_EQ(testsupport::readBytes(fx.programFolder() + "ZZ"),
            gbkLines({"1, 1.2,650.0,粉土", "", "   ", "2, 3.5,1250.4,5", ""}));

  // An empty box empties the file and ZZ.
  run = runScripted("", [&](ui::Dialogs& d) { return conetrak::saveColumnText(d, load.path, ""); });
  EXPECT_TRUE(run.result);
  EXPECT_EQ(fx.bytes("YDQK1.XM1"), "");
  EXPECT_EQ(testsupport::readBytes(fx.programFolder() + "ZZ"), "");
}

TEST(ColumnText, AMissingFileOpensEmptyAndOtherFailuresShowTheBox) {
  ProjectFixture fx;
  conetrak::ColumnTextLoad load;
  auto run = runScripted("", [&](ui::Dialogs& d) {
    // A missing file is not an error: it loads as Missing, with the path the file would have and
    // empty text, and no box is shown.
    load = conetrak::loadColumnText(d, kSingleBridgeColumnEditor, handoffFor(fx, "K9"));
    return true;
  });
  EXPECT_EQ(load.state, conetrak::ColumnTextLoad::Missing);
  EXPECT_EQ(load.path, fx.data() + "YDQK9.XM1");
  EXPECT_EQ(load.text, "");
  EXPECT_TRUE(run.events.empty());

  common::HandoffRecord noFolder = handoffFor(fx, "K1");
  // A data folder that does not exist makes the load fail with error 76. The box has no icon and
  // words its line slightly differently from the layer editor's box.
  noFolder.dataDir = fx.data() + "none/";
  run = runScripted("button OK\n", [&](ui::Dialogs& d) {
    load = conetrak::loadColumnText(d, kSingleBridgeColumnEditor, noFolder);
    return true;
  });
  EXPECT_EQ(load.state, conetrak::ColumnTextLoad::Failed);
  EXPECT_EQ(load.path, "");
  EXPECT_EQ(run.events, (std::vector<std::string>{event(
                            {"message", "错误", "none", "OK", "错误类型为 76 错误语句在 0", "OK"})}));

  // Bytes that are not GBK are told, so that they are never saved back as
  // replacement characters.
  fx.writeBytes("YDQK2.XM1", "1, 1.2,\xff\xff\r\n");
  run = runScripted("", [&](ui::Dialogs& d) {
    load = conetrak::loadColumnText(d, kSingleBridgeColumnEditor, handoffFor(fx, "K2"));
    return true;
  });
  EXPECT_EQ(load.state, conetrak::ColumnTextLoad::Loaded);
  EXPECT_TRUE(load.notGbk);
}

TEST(BoxInput, JudgesWhatAnEditInserts) {
  using conetrak::InputVerdict;
  using conetrak::judgeEdit;
  struct Case {
    const char* before;
    const char* after;
    conetrak::BoxRules rules;
    InputVerdict::Kind kind;
    const char* character;
  };
  // Group boxes refuse a comma, a line break, a carriage return and a leading quote, even one
  // after a blank, but accept a point and a trailing quote. Hole boxes refuse a new point but
  // accept typing where a point was already there and any deletion. Line text accepts commas and
  // line breaks, and a page box refuses a point.
  const Case cases[] = {
      {"12", "1,2", conetrak::kGroupBoxRules, InputVerdict::Refuse, ""},
      {"12", "1.52", conetrak::kGroupBoxRules, InputVerdict::Accept, ""},
      {"K1", "K1.", conetrak::kHoleBoxRules, InputVerdict::Refuse, ""},
      {"K1.5", "K1.56", conetrak::kHoleBoxRules, InputVerdict::Accept, ""},  // the point was there
      {"K1.5", "K.5", conetrak::kHoleBoxRules, InputVerdict::Accept, ""},    // a deletion
      {"", "3,4", conetrak::kGroupBoxRules, InputVerdict::Refuse, ""},       // pasted
      {"12", "1\n2", conetrak::kGroupBoxRules, InputVerdict::Refuse, ""},
      {"12", "1\r2", conetrak::kGroupBoxRules, InputVerdict::Refuse, ""},
      {"K1", "\"K1", conetrak::kHoleBoxRules, InputVerdict::Refuse, ""},
      {"K1", " \"K1", conetrak::kGroupBoxRules, InputVerdict::Refuse, ""},
      {"K1", "K1\"", conetrak::kGroupBoxRules, InputVerdict::Accept, ""},
      {"孔", "孔号", conetrak::kHoleBoxRules, InputVerdict::Accept, ""},
      {"孔号", "孔😀号", conetrak::kHoleBoxRules, InputVerdict::NotGbk, "😀"},
      {"a", "a,\nb", conetrak::kLineTextRules, InputVerdict::Accept, ""},
      {"1", "1.5", conetrak::kPageBoxRules, InputVerdict::Refuse, ""},
  };
  for (const Case& c : cases) {
    // The verdict names the offending character only for NotGbk; for the other kinds it is empty.
    const InputVerdict v = judgeEdit(c.before, c.after, c.rules);
    EXPECT_EQ(v.kind, c.kind) << c.before << " -> " << c.after;
    EXPECT_EQ(v.character, c.character) << c.before << " -> " << c.after;
  }
}

}  // namespace
