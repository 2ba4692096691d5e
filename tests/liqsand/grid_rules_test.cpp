// The grid's rules without a window: the editor's moves at every edge, how an
// edit starts and is written, the copy into the point table, insert and
// delete, and the decoding of the settings' sampler code and the maximum
// depth.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/errors.h"
#include "liqsand/data/grid_window_load.h"
#include "liqsand/data/point_grid.h"
#include "liqsand/data/site_parameters.h"

namespace {

using liqsand::EditorKey;
using liqsand::GridCell;
using liqsand::kGridCols;
using liqsand::kGridRows;
using liqsand::LiquefactionPointRecord;
using liqsand::LiquefactionTable;
using liqsand::PointGrid;

constexpr int kLastRow = kGridRows - 1;  // 2903: point 2900
constexpr int kLastCol = kGridCols - 1;  // 13

// One editor move: the key, the cell it is pressed in, and the cell it must reach.
struct MoveCase {
  const char* name;
  EditorKey key;
  GridCell from;
  GridCell to;
};

class EditorMoves : public testing::TestWithParam<MoveCase> {};

TEST_P(EditorMoves, GoWhereTheKeySays) {
  const MoveCase& c = GetParam();
  EXPECT_EQ(liqsand::editorMove(c.key, c.from), c.to);
}

// Data cells span rows 4 to 2903 and columns 1 to 13. Enter and Right wrap from column 13 to
// column 1 of the next row, and Left wraps from column 1 to column 13 of the row above. Each key
// stays put where no cell lies beyond. Up and Down never wrap, and Escape never moves.
INSTANTIATE_TEST_SUITE_P(
    AtEveryEdge, EditorMoves,
    testing::Values(MoveCase{"EnterStepsRight", EditorKey::Enter, {4, 1}, {4, 2}},
                    MoveCase{"EnterInColumn13WrapsToColumn1OfTheNextRow", EditorKey::Enter, {4, kLastCol}, {5, 1}},
                    MoveCase{"RightInColumn13WrapsLikeEnter", EditorKey::Right, {7, kLastCol}, {8, 1}},
                    MoveCase{"EnterAtTheLastCellStays", EditorKey::Enter, {kLastRow, kLastCol}, {kLastRow, kLastCol}},
                    MoveCase{"EnterInTheLastRowStillStepsRight", EditorKey::Enter, {kLastRow, 5}, {kLastRow, 6}},
                    MoveCase{"LeftStepsLeft", EditorKey::Left, {6, 5}, {6, 4}},
                    MoveCase{"LeftInColumn1WrapsToColumn13OfTheRowAbove", EditorKey::Left, {5, 1}, {4, kLastCol}},
                    MoveCase{"LeftInColumn1OfTheFirstDataRowStays", EditorKey::Left, {4, 1}, {4, 1}},
                    MoveCase{"UpStepsUp", EditorKey::Up, {9, 3}, {8, 3}},
                    MoveCase{"UpInTheFirstDataRowStays", EditorKey::Up, {4, 3}, {4, 3}},
                    MoveCase{"DownStepsDown", EditorKey::Down, {4, 13}, {5, 13}},
                    MoveCase{"DownInTheLastRowStays", EditorKey::Down, {kLastRow, 2}, {kLastRow, 2}},
                    MoveCase{"EscapeStays", EditorKey::Escape, {10, 10}, {10, 10}}),
    [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// Any other key replaces the cell's text, with the caret placed after it and counted in
// characters. So the two-character input gives a caret of 2.
TEST(EditStart, APrintableKeyReplacesTheTextAndTheBlankOpensIt) {
  EXPECT_EQ(liqsand::editStart("k", "ZK1").text, "k");
  EXPECT_EQ(liqsand::editStart("k", "ZK1").caret, 1);
  EXPECT_EQ(liqsand::editStart("粉", "ZK1").text, "粉");
  EXPECT_EQ(liqsand::editStart("粉土", "ZK1").caret, 2) << "an input method's text, caret after it";
  // A space, a carriage return, a backspace, an escape or no key opens the cell with its text
  // kept. The caret counts the three characters, not their bytes.
  for (const char* opening : {" ", "\r", "\b", "\x1b", ""}) {
    const liqsand::EditStart start = liqsand::editStart(opening, "粉土a");
    EXPECT_EQ(start.text, "粉土a") << int(opening[0]);
    EXPECT_EQ(start.caret, 3) << "the caret stands after the last character";
  }
}

// A point record with only the hole, layer and depth set (fields 0 to 2); every other field stays
// empty.
LiquefactionPointRecord point(const std::string& hole, const std::string& layer, const std::string& depth = "") {
  LiquefactionPointRecord p{};
  p[0] = hole;
  p[1] = layer;
  p[2] = depth;
  return p;
}

TEST(PointGridShow, HeadersNumbersAndTheFirstDataCellCurrent) {
  PointGrid grid;
  grid.show({point("ZK1", "3", "3.65")});
  // Rows 0 to 3 hold the captions. The number column shows each point number after a blank. Point
  // data start at row 4, with field i in column i+1.
  EXPECT_EQ(grid.text(2, 1), "孔号");
  EXPECT_EQ(grid.text(0, 13), " Di");
  EXPECT_EQ(grid.text(3, 4), "N(击)");
  EXPECT_EQ(grid.text(2, 5), "ρc");
  EXPECT_EQ(grid.text(4, 0), " 1");
  EXPECT_EQ(grid.text(kLastRow, 0), " 2900");
  EXPECT_EQ(grid.text(4, 1), "ZK1");
  EXPECT_EQ(grid.text(4, 3), "3.65");
  // After the load the current cell is the first data cell, so an
  // insert, a delete or a typed key cannot reach the headers.
  EXPECT_EQ(grid.current(), (GridCell{4, 1}));
  // Widths of the number column and of the interval column.
  EXPECT_EQ(liqsand::gridColumnWidth(0), 500);
  EXPECT_EQ(liqsand::gridColumnWidth(13), 1500);
}

TEST(PointGridEdit, CommitUpperCasesAndRefusesWhatARecordCannotHold) {
  PointGrid grid;
  grid.show({point("ZK1", "3")});
  grid.setCurrent({4, 1});
  // An empty optional means the text was written, and the written text is upper-cased.
  EXPECT_FALSE(grid.commitEdit("zk1a"));
  EXPECT_EQ(grid.text(4, 1), "ZK1A");
  // A comma, a double quote or a character GBK cannot hold would
  // corrupt JZBGYHSJ: refused, the old text kept.
  for (const char* bad : {"1,5", "ZK\"1", "粉😀"}) {
    // Each of these returns a refusal and leaves the cell as it was.
    EXPECT_TRUE(grid.commitEdit(bad)) << bad;
    EXPECT_EQ(grid.text(4, 1), "ZK1A") << bad;
  }
  // Header rows and the number column never become current.
  grid.setCurrent({3, 1});
  // Both calls are ignored, so the current cell stays at row 4, column 1.
  grid.setCurrent({5, 0});
  EXPECT_EQ(grid.current(), (GridCell{4, 1}));
}

// The number columns take only a typed number: a letter would be read as 0
// and judged. The editor stays open with the text; the cell keeps its own.
TEST(PointGridEdit, ATypedNumberColumnTextThatIsNoNumberIsRefusedByName) {
  struct Case {
    GridCell cell;
    std::string typed;
    std::optional<std::string> refusal;  // nullopt: written
  };
  const std::string why = "必须是数值，请改正！";
  // Columns 3 to 8 take numbers. Each message names the point and the column. 1E999 is refused
  // because it does not fit a number.
  const Case cases[] = {
      {{4, 3}, "abc", "第1个数据点的标贯起始深度(m)" + why},
      {{5, 4}, "abc", "第2个数据点的标贯实测击数N(击)" + why},
      {{5, 5}, "%", "第2个数据点的粘粒含量ρc(%)" + why},
      {{6, 6}, "1E999", "第3个数据点的地下水位dw(m)" + why},
      {{4, 7}, "-", "第1个数据点的Di(m)" + why},
      {{4, 8}, "m", "第1个数据点的Zi(m)" + why},
      // A number with a unit or blanks is read as the file reads it.
      {{5, 4}, "12击", std::nullopt},
      {{4, 3}, " 3.5 ", std::nullopt},
      // An emptied cell stays empty.
      {{5, 4}, "", std::nullopt},
      // Hole, layer, the computed columns and the interval are texts.
      {{4, 1}, "zk", std::nullopt},
      {{4, 2}, "粉土", std::nullopt},
      {{4, 9}, "x", std::nullopt},
      {{4, 13}, "1.0-2.0", std::nullopt},
  };
  // Each case starts from a fresh grid of three points, so no earlier write affects it.
  for (const Case& c : cases) {
    PointGrid grid;
    grid.show({point("ZK1", "3", "3.65"), point("ZK1", "4", "5.15"), point("ZK2", "3", "2.15")});
    const std::string before = grid.text(c.cell.row, c.cell.col);
    grid.setCurrent(c.cell);
    const auto refusal = grid.commitEdit(c.typed);
    ASSERT_EQ(refusal.has_value(), c.refusal.has_value()) << c.typed;
    if (!refusal) continue;
    EXPECT_EQ(refusal->message, *c.refusal);
    // A number-column refusal keeps the editor open with the typed text.
    EXPECT_TRUE(refusal->keepsEditing) << c.typed;
    EXPECT_EQ(grid.text(c.cell.row, c.cell.col), before) << c.typed;
  }
  // A comma is dropped rather than mended.
  PointGrid grid;
  grid.show({point("ZK1", "3", "3.65")});
  grid.setCurrent({4, 3});
  const auto comma = grid.commitEdit("1,5");
  ASSERT_TRUE(comma);
  // Unlike a number-column refusal, the comma refusal closes the editor.
  EXPECT_FALSE(comma->keepsEditing);
}

// A cell as the file holds it, opened and committed unchanged, is read by
// the file's rule: only what the user changed is checked.
TEST(PointGridEdit, ACellTheUserDidNotChangeIsNotChecked) {
  PointGrid grid;
  grid.show({point("ZK1", "3", "3.6m")});
  // The N cell holds text that the number rule would refuse if it were typed.
  grid.setText(4, 4, "abc");
  grid.setCurrent({4, 4});
  // Committing the cell's own text skips the number check, but the text is still upper-cased: abc
  // becomes ABC and 3.6m becomes 3.6M.
  EXPECT_FALSE(grid.commitEdit("abc"));
  EXPECT_EQ(grid.text(4, 4), "ABC");
  grid.setCurrent({4, 3});
  EXPECT_FALSE(grid.commitEdit("3.6m"));
  EXPECT_EQ(grid.text(4, 3), "3.6M");
}

// The texts of one column from row from to row to, both included.
std::vector<std::string> column(const PointGrid& grid, int col, int from, int to) {
  std::vector<std::string> out;
  for (int r = from; r <= to; ++r) out.push_back(grid.text(r, col));
  return out;
}

TEST(PointGridRows, InsertAndDeleteMoveTheDataButNotThePointNumbers) {
  PointGrid grid;
  grid.show({point("A", "1"), point("B", "1"), point("C", "1")});
  grid.setCurrent({5, 3});
  // Inserting at row 5 puts an empty point there and pushes B and C down. The numbers and the
  // headers stay where they were.
  grid.insertRow();
  EXPECT_EQ(column(grid, 1, 4, 7), (std::vector<std::string>{"A", "", "B", "C"}));
  EXPECT_EQ(column(grid, 0, 4, 7), (std::vector<std::string>{" 1", " 2", " 3", " 4"}));
  EXPECT_EQ(grid.text(2, 1), "孔号");
  grid.setCurrent({4, 1});
  // Deleting row 4 removes A and pulls the rest up, so row 7 is left empty.
  grid.deleteRow();
  EXPECT_EQ(column(grid, 1, 4, 7), (std::vector<std::string>{"", "B", "C", ""}));
  EXPECT_EQ(column(grid, 0, 4, 5), (std::vector<std::string>{" 1", " 2"}));
}

TEST(PointGridRows, AnInsertFillsTheLastRowAndADeleteEmptiesIt) {
  PointGrid grid;
  grid.show({});
  grid.setText(kLastRow - 1, 1, "BEFORE");
  grid.setCurrent({kLastRow - 1, 1});
  // With the last row empty, an insert moves the row above into it and reports success. The number
  // 2900 stays.
  EXPECT_TRUE(grid.insertRow());
  EXPECT_EQ(grid.text(kLastRow - 1, 1), "");
  EXPECT_EQ(grid.text(kLastRow, 1), "BEFORE");
  EXPECT_EQ(grid.text(kLastRow, 0), " 2900");
  grid.setCurrent({kLastRow, 1});
  grid.deleteRow();
  EXPECT_EQ(grid.text(kLastRow, 1), "");
  EXPECT_EQ(grid.text(kLastRow, 0), " 2900");
}

TEST(PointGridRows, AnInsertThatWouldPushTheLastPointOffMovesNothing) {
  for (const int current : {5, kLastRow - 1, kLastRow}) {
    PointGrid grid;
    grid.show({point("A", "1"), point("B", "1")});
    grid.setText(kLastRow, 13, "5.0~6.0");
    grid.setCurrent({current, 1});
    // While the last row holds any text, insert reports false and moves nothing, wherever the
    // current row is. The current row keeps its text: B at row 5, empty at the last two rows.
    EXPECT_FALSE(grid.insertRow()) << current;
    EXPECT_EQ(column(grid, 1, 4, 5), (std::vector<std::string>{"A", "B"})) << current;
    EXPECT_EQ(grid.text(kLastRow, 13), "5.0~6.0") << current;
    EXPECT_EQ(grid.text(current, 1), current == 5 ? "B" : "") << current;
  }
}

TEST(PointGridRows, FilledPointsAfterAPointCountAnyDataColumn) {
  PointGrid grid;
  grid.show({point("A", "1"), point("", ""), point("C", "1")});
  // Row 9 is point 6 and the last row is point 2900. The filled points are 1, 3, 6 and 2900, so
  // after point 2 come three (3, 6 and 2900) and after 2899 one.
  grid.setText(4 + 5, 12, "ILE");
  grid.setText(kLastRow, 13, "1~2");
  EXPECT_EQ(grid.filledPointsAfter(0), 4);
  EXPECT_EQ(grid.filledPointsAfter(2), 3);
  EXPECT_EQ(grid.filledPointsAfter(3), 2);
  EXPECT_EQ(grid.filledPointsAfter(2899), 1);
  EXPECT_EQ(grid.filledPointsAfter(2900), 0);
}

// The gap a save stops at: the first point without hole and layer; the
// points lost are the filled ones from it on, itself included when filled.
TEST(PointGridRows, TheSaveGapCountsEveryFilledPointFromTheGapOn) {
  PointGrid grid;
  grid.show({point("A", "1"), point("", ""), point("C", "1"), point("", ""), point("E", "")});
  grid.setText(5, 3, "6.00");  // point 2: a depth, no hole or layer
  grid.setText(5, 4, "15");
  // The gap is point 2, the first with neither hole nor layer. Point 5 has a hole but no layer, so
  // it counts as filled. The lost points are 2, 3 and 5.
  EXPECT_EQ(grid.saveGap().gapPoint, 2);
  EXPECT_EQ(grid.saveGap().lostPoints, 3);
  EXPECT_TRUE(grid.saveGap().gapFilled);
  grid.setText(5, 3, "");
  grid.setText(5, 4, "");
  // Once point 2 is emptied it no longer counts, leaving points 3 and 5 lost.
  EXPECT_EQ(grid.saveGap().gapPoint, 2);
  EXPECT_EQ(grid.saveGap().lostPoints, 2);
  EXPECT_FALSE(grid.saveGap().gapFilled);
  PointGrid empty;
  empty.show({});
  // An empty grid's gap is point 1, and nothing is lost.
  EXPECT_EQ(empty.saveGap().gapPoint, 1);
  EXPECT_EQ(empty.saveGap().lostPoints, 0);
}

// Which filled points a save from the grid would leave out, and so the
// question the saving commands ask: the gap point itself counts when it
// holds text.
struct GapCase {
  const char* name;
  std::vector<std::vector<std::pair<int, std::string>>> points;  // per point: (field, text)
  int gapPoint;
  int lostPoints;
  bool gapFilled;
};

class SaveGapCases : public testing::TestWithParam<GapCase> {};

TEST_P(SaveGapCases, CountTheFilledPointsFromTheGapOn) {
  const GapCase& c = GetParam();
  LiquefactionTable points;
  for (const auto& fields : c.points) {
    LiquefactionPointRecord p{};
    // Fields are counted from 0; a point with no pairs stays empty.
    for (const auto& [field, text] : fields) p[field] = text;
    points.push_back(p);
  }
  PointGrid grid;
  grid.show(points);
  const PointGrid::SaveGap gap = grid.saveGap();
  EXPECT_EQ(gap.gapPoint, c.gapPoint);
  EXPECT_EQ(gap.lostPoints, c.lostPoints);
  EXPECT_EQ(gap.gapFilled, c.gapFilled);
}

// In NothingAfter the gap is point 3, just past the two filled points. In OnlyAnIntervalAfter
// point 1 is the gap: the interval in field 12 of point 3 and the layer of point 4 each make a
// filled point, giving 2.
INSTANTIATE_TEST_SUITE_P(
    Rules, SaveGapCases,
    testing::Values(GapCase{"NothingAfter", {{{0, "A"}}, {{0, "B"}}}, 3, 0, false},
                    GapCase{"AFilledGapPointAlone", {{{0, "A"}}, {{2, "3.5"}, {3, "7"}}}, 2, 1, true},
                    GapCase{"EmptyPointsAfterTheGap", {{{0, "A"}}, {}, {}}, 2, 0, false},
                    GapCase{"OneFilledAfter", {{{0, "A"}}, {}, {{0, "C"}}}, 2, 1, false},
                    GapCase{"OnlyAnIntervalAfter", {{}, {}, {{12, "1~2"}}, {{1, "4"}}}, 1, 2, false}),
    [](const testing::TestParamInfo<GapCase>& info) { return std::string(info.param.name); });

struct CopyCase {
  const char* name;
  std::vector<std::vector<std::pair<int, std::string>>> rows;  // per point: (field, text)
  size_t copied;
};

class GridCopy : public testing::TestWithParam<CopyCase> {};

TEST_P(GridCopy, StopsAtTheFirstPointWithFields0To10Empty) {
  const CopyCase& c = GetParam();
  PointGrid grid;
  grid.show({});
  for (size_t i = 0; i < c.rows.size(); ++i)
    for (const auto& [field, text] : c.rows[i]) grid.setText(static_cast<int>(i) + 4, field + 1, text);
  // The table starts with five old records. The copy shrinks it to the count copied and leaves
  // fields 13 and 14 of the records it keeps.
  LiquefactionTable table(5, point("OLD", "OLD"));
  table[0][13] = "kept13";
  table[0][14] = "kept14";
  grid.copyInto(table);
  ASSERT_EQ(table.size(), c.copied);
  if (!table.empty()) {
    EXPECT_EQ(table[0][13], "kept13") << "fields 13 and 14 are never touched";
    EXPECT_EQ(table[0][14], "kept14");
  }
}

// Only fields 0 to 10 decide where the copy ends. A point holding only fields 11 and 12 ends it,
// but a text in field 9 or a depth in field 2 alone keeps the point.
INSTANTIATE_TEST_SUITE_P(
    Rules, GridCopy,
    testing::Values(CopyCase{"EmptyGrid", {}, 0},
                    CopyCase{"TwoPoints", {{{0, "A"}, {1, "1"}}, {{0, "B"}}}, 2},
                    CopyCase{"AGapEndsTheCopy", {{{0, "A"}}, {}, {{0, "C"}}}, 1},
                    CopyCase{"OnlyTheIndexOrIntervalCountsAsEmpty", {{{0, "A"}}, {{11, "0.5"}, {12, "1~2"}}, {{0, "C"}}}, 1},
                    CopyCase{"AJudgementAloneKeepsTheRow", {{{9, "不液化"}}, {{0, "B"}}}, 2},
                    CopyCase{"ADepthWithoutHoleAndLayerIsCopied", {{{2, "3.5"}}, {{0, "B"}}}, 2}),
    [](const testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

struct SampleCase {
  const char* code;
  double metres;
};

class SampleLengthCodes : public testing::TestWithParam<SampleCase> {};

TEST_P(SampleLengthCodes, Decode) {
  EXPECT_DOUBLE_EQ(liqsand::SampleLength(GetParam().code), GetParam().metres) << GetParam().code;
}

// Codes 1 to 4 give 0.15 to 0.3 m in steps of 0.05. Any other number is read as centimetres: 45,
// 5, and 35cm with its unit ignored. Text with no number gives 0.
INSTANTIATE_TEST_SUITE_P(Codes, SampleLengthCodes,
                         testing::Values(SampleCase{"1", 0.15}, SampleCase{"2", 0.2}, SampleCase{"3", 0.25},
                                         SampleCase{"4", 0.3}, SampleCase{"45", 0.45}, SampleCase{"5", 0.05},
                                         SampleCase{"", 0}, SampleCase{"abc", 0}, SampleCase{"35cm", 0.35}));

struct DepthCase {
  const char* text;
  int depth;
};

class MaxDepthRounding : public testing::TestWithParam<DepthCase> {};

TEST_P(MaxDepthRounding, HalvesGoToTheEvenNeighbour) {
  EXPECT_EQ(liqsand::MaxDepth(GetParam().text), GetParam().depth) << GetParam().text;
}

// Halves go to the even neighbour: 15.5 gives 16, 14.5 gives 14 and -2.5 gives -2. A trailing unit
// and leading blanks are ignored, and a text with no number gives 0.
INSTANTIATE_TEST_SUITE_P(Texts, MaxDepthRounding,
                         testing::Values(DepthCase{"15", 15}, DepthCase{"20", 20}, DepthCase{"18", 18},
                                         DepthCase{"15.5", 16}, DepthCase{"14.5", 14}, DepthCase{"15.4", 15},
                                         DepthCase{"19.6米", 20}, DepthCase{" 20米", 20}, DepthCase{"20.0", 20},
                                         DepthCase{"", 0}, DepthCase{"abc", 0}, DepthCase{"米", 0},
                                         DepthCase{"-2.5", -2}));

TEST(MaxDepthRounding, BeyondAWholeNumberOf16BitsOverflows) {
  // Values outside -32768 to 32767 overflow: 40000, 99999 and 1E10 above, and -32769 below.
  for (const char* text : {"40000", "99999", "1E10", "-32769"}) {
    try {
      liqsand::MaxDepth(text);
      ADD_FAILURE() << text;
    } catch (const common::ProgramError& e) {
      EXPECT_EQ(e.number(), common::err::Overflow) << text;
    }
  }
}

}  // namespace
