#pragma once
// The grid window's point grid without widgets: 4 fixed header rows, 1 fixed
// column of point numbers and one data row per point of the table's
// capacity; the texts, the current cell, the copy into the point table,
// insert and delete, and the rules of the floating cell editor.
//
// Coordinates are the grid's own: rows 0 to 3 and column 0 are fixed; grid
// row r + 3 shows point r (r from 1), grid column k + 1 field k (k 0..12).

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "liqsand/data/liquefaction_point_record.h"

namespace liqsand {

inline constexpr int kGridFixedRows = 4;
inline constexpr int kGridFixedCols = 1;
inline constexpr int kGridCols = 14;
inline constexpr int kGridRows = kGridFixedRows + kPointCapacity;
inline constexpr int kGridFields = kGridCols - kGridFixedCols;  // fields 0 to 12

struct GridCell {
  int row = 0;
  int col = 0;
  bool operator==(const GridCell&) const = default;
};

// The keys the floating editor acts on.
enum class EditorKey { Escape, Enter, Left, Right, Up, Down };

// Where the current cell goes after a key in the editor: Enter and Right
// step right, wrapping to the first data column of the next row; Left steps
// left, wrapping to the last column of the row above; Up and Down step a row;
// at an edge with nowhere to go the cell stays. Escape does not move.
GridCell editorMove(EditorKey key, GridCell at);

// How an edit starts on a cell holding `cellText` when a key typing `typed`
// (UTF-8) was pressed; a click or a double click comes as the blank. A
// printable character other than the blank replaces the text, with the
// caret after it; the blank, a control key or no text opens the cell's text
// with the caret at its end (the blank is not inserted).
struct EditStart {
  std::string text;
  int caret = 0;  // in characters
};
EditStart editStart(const std::string& typed, const std::string& cellText);

// Why an edit was not written: the message, and whether the editor stays
// open with the typed text rather than dropping it.
struct EditRefusal {
  std::string message;
  bool keepsEditing = false;
};

// The name of a number column as messages give it (depth, blow count, clay
// content, groundwater, Di, Zi: columns 3 to 8), or nullptr for a text
// column (hole, layer, interval) and the computed ones.
const char* numberColumnName(int col);

// The caption of a point's field as the grid window's messages give it:
// its column's heading (fields 13 and 14, which the grid does not show, by
// their number).
const char* pointFieldCaption(int field);

// Column widths in twips, columns 0 to 13.
int gridColumnWidth(int col);
// Header texts of rows 0 to 3 of a column.
const std::array<const char*, kGridFixedRows>& gridHeader(int col);
// The point-number text of a data row: " 1", " 2", ...
std::string pointNumberText(int point);

// Shown when an insert would push the last point off the grid.
inline constexpr const char* kGridFullMessage = "第2900个数据点已有数据，不能再增加!";

// The text of the help button, three lines each ending CR LF.
std::string gridWindowHelpText();

class PointGrid {
 public:
  PointGrid();

  // Whether the grid has been set up by a load (a load that stopped at a
  // missing parameter file leaves it unprepared and without texts).
  bool prepared() const { return prepared_; }
  // Load steps 7 to 9 and 11: headers, point numbers, points 1 to n written
  // (rows after them keep their texts), current cell at the first data cell.
  void show(const LiquefactionTable& points);

  const std::string& text(int row, int col) const { return cells_[row][col]; }
  void setText(int row, int col, std::string text) { cells_[row][col] = std::move(text); }

  GridCell current() const { return current_; }
  // Moves the current cell; a header row or the number column is never
  // current.
  void setCurrent(GridCell cell);
  static bool isDataCell(GridCell cell);

  // The calculation's results: fields 8 to 11 of each point written into
  // grid columns 9 to 12 of its row; no other cell.
  void showCalculated(const LiquefactionTable& points);

  // Empties fields 0 to 12 of points `from` to `to` (1-based, inclusive).
  void clearPoints(int from, int to);

  // GridRowCopy: for points 1 to the capacity, fields 0 to 12 of the table
  // take the grid's texts; the copy stops after the first point whose fields
  // 0 to 10 are all empty, and the table ends before it. Fields 13 and 14 of
  // points the table already held are kept.
  void copyInto(LiquefactionTable& table) const;

  // How many points after point `point` (1-based) hold any text in fields
  // 0 to 12.
  int filledPointsAfter(int point) const;

  // What a save from the grid leaves out: it keeps the points before the
  // first one whose hole and layer are both empty (`gapPoint`, 1-based; 0
  // when every point has one or the other). `lostPoints` counts the points
  // from the gap on that hold any text in fields 0 to 12, the gap itself
  // included when it holds some (`gapFilled`).
  struct SaveGap {
    int gapPoint = 0;
    int lostPoints = 0;
    bool gapFilled = false;
  };
  SaveGap saveGap() const;

  // Insert and delete at the current row: data columns only (the point
  // numbers stay); insert moves the rows below down by one and empties the
  // current row; delete moves them up and empties the last row. Nothing
  // happens off the data rows. An insert while the last point holds text
  // would push it off the grid: it moves nothing and gives false.
  bool insertRow();
  void deleteRow();

  // Writes an edit into the current cell, upper-cased. Refused, with the
  // cell keeping its text: a text a record file cannot hold (the edit is
  // dropped), and in a number column a text the user changed that is no
  // number (numberColumnName; the editor stays open with it, to be mended).
  // Off the data cells nothing is written.
  std::optional<EditRefusal> commitEdit(const std::string& text);

 private:
  std::vector<std::array<std::string, kGridCols>> cells_;
  GridCell current_{kGridFixedRows, kGridFixedCols};
  bool prepared_ = false;
};

}  // namespace liqsand
