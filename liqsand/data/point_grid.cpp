/*
 * Keeps the grid's texts as one array of kGridCols strings per grid row, together with the current
 * cell and whether the headers have been written. show writes the headers once and then the
 * table's fields; showCalculated later rewrites only the computed columns. Edits go through
 * editStart, editorMove and commitEdit on the current cell, and insertRow and deleteRow shift the
 * data columns at the current row. copyInto, filledPointsAfter and saveGap read the grid back for
 * the table and the save. The free functions supply the fixed texts, widths and column names that
 * the window and its messages use.
 */
#include "point_grid.h"

#include <algorithm>

#include "common/file_names.h"
#include "common/typed_numbers.h"
#include "liqsand/data/site_parameters.h"

namespace liqsand {

GridCell editorMove(EditorKey key, GridCell at) {
  switch (key) {
    case EditorKey::Enter:
    case EditorKey::Right:
      // Example: Right at (4,13), the last column, moves to (5,1), the first data column of the
      // next row; at the last row's last column the cell stays.
      if (at.col < kGridCols - 1) return {at.row, at.col + 1};
      if (at.row < kGridRows - 1) return {at.row + 1, kGridFixedCols};
      return at;
    case EditorKey::Left:
      if (at.col > kGridFixedCols) return {at.row, at.col - 1};
      // Left at (5,1) moves to (4,13); at (4,1) it stays, since row 4 is the first data row.
      if (at.row > kGridFixedRows) return {at.row - 1, kGridCols - 1};
      return at;
    case EditorKey::Up:
      return at.row > kGridFixedRows ? GridCell{at.row - 1, at.col} : at;
    case EditorKey::Down:
      return at.row < kGridRows - 1 ? GridCell{at.row + 1, at.col} : at;
    case EditorKey::Escape:
      return at;
  }
  return at;
}

namespace {

int characterCount(const std::string& utf8) {
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so the six bytes of "粘粒"
  // count as 2 characters.
  return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; }));
}

// Whether any data column of a grid row holds text.
bool holdsText(const std::array<std::string, kGridCols>& row) {
  // Column 0 is skipped because it always holds a point number.
  return std::any_of(row.begin() + kGridFixedCols, row.end(), [](const std::string& text) { return !text.empty(); });
}

}  // namespace

EditStart editStart(const std::string& typed, const std::string& cellText) {
  // Bytes of 128 and above pass the test, so a typed Chinese character replaces the cell's text;
  // the blank (32) does not pass, so it opens the existing text instead.
  const bool printable = !typed.empty() && static_cast<unsigned char>(typed[0]) > 32 && typed[0] != 127;
  // An input method may hand over several characters at once: the caret
  // goes after all of them.
  if (printable) return {typed, characterCount(typed)};
  return {cellText, characterCount(cellText)};
}

const char* numberColumnName(int col) {
  switch (col) {
    case 3: return "标贯起始深度(m)";
    case 4: return "标贯实测击数N(击)";
    case 5: return "粘粒含量ρc(%)";
    case 6: return "地下水位dw(m)";
    case 7: return "Di(m)";
    case 8: return "Zi(m)";
    default: return nullptr;
  }
}

const char* pointFieldCaption(int field) {
  static const char* const captions[kPointFieldCount] = {
      "孔号", "层号", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
      "临界击数Ncr(击)", "判别计算", "ILEi", "ILE", "Di代表深度区段", "第14项", "第15项"};
  // numberColumnName takes a grid column, so fields 2 to 7 map to columns 3 to 8, the nullptr
  // entries of the table below.
  if (const char* number = numberColumnName(field + kGridFixedCols)) return number;
  return captions[field];
}

int gridColumnWidth(int col) {
  // The index is not checked; `col` must lie within 0 to 13.
  static const int widths[kGridCols] = {500, 600, 800, 800, 600, 600, 800, 800, 800, 800, 800, 800, 800, 1500};
  return widths[col];
}

const std::array<const char*, kGridFixedRows>& gridHeader(int col) {
  static const std::array<const char*, kGridFixedRows> headers[kGridCols] = {
      {"", "", "", ""},
      {"", "", "孔号", ""},
      {"", "", "层号", ""},
      {"标贯", "起始", "深度", "m"},
      {"标贯", "实测", "击数", "N(击)"},
      {"粘粒", "含量", "ρc", "%"},
      {"地下", "水位", "dw", "m"},
      {"", "", "Di", "m"},
      {"", "", "Zi", "m"},
      {"临界", "击数", "Ncr", "击"},
      {"判别", "计算", "", ""},
      {"ILEi", "", "", ""},
      {"ILE", "", "", ""},
      {" Di", "代表", "深度", "区段"},
  };
  return headers[col];
}

std::string gridWindowHelpText() {
  return "帮助:1.先单击[自动生成标贯液化数据]按钮,再单击[计算并存盘]按钮。\r\n"
         "     2.单击[打印砂土液化判别表]按钮。单击[打印液化指数计算表]按钮。\r\n"
         "     3.最后单击[退出]按钮\r\n";
}

std::string pointNumberText(int point) { return " " + std::to_string(point); }

PointGrid::PointGrid() : cells_(kGridRows) {}

void PointGrid::show(const LiquefactionTable& points) {
  // The headers and the point numbers never change once written (insert and
  // delete leave the number column alone): a reload finds them in place.
  if (!prepared_) {
    // Header texts fill rows 0 to 3 and point numbers fill column 0 from row 4 on, once per grid.
    for (int c = 0; c < kGridCols; ++c)
      for (int r = 0; r < kGridFixedRows; ++r) cells_[r][c] = gridHeader(c)[r];
    for (int p = 1; p <= kPointCapacity; ++p) cells_[p + kGridFixedRows - 1][0] = pointNumberText(p);
  }
  const size_t shown = std::min(points.size(), static_cast<size_t>(kPointCapacity));
  for (size_t i = 0; i < shown; ++i)
    for (int k = 0; k < kGridFields; ++k) cells_[i + kGridFixedRows][k + kGridFixedCols] = points[i][k];
  // Every load puts the current cell back on point 1's first field.
  current_ = {kGridFixedRows, kGridFixedCols};
  prepared_ = true;
}

void PointGrid::showCalculated(const LiquefactionTable& points) {
  const size_t shown = std::min(points.size(), static_cast<size_t>(kPointCapacity));
  for (size_t i = 0; i < shown; ++i)
    for (int k = kCriticalBlowCount; k <= kHoleIndex; ++k)
      cells_[i + kGridFixedRows][k + kGridFixedCols] = points[i][k];
}

bool PointGrid::isDataCell(GridCell cell) {
  return cell.row >= kGridFixedRows && cell.row < kGridRows && cell.col >= kGridFixedCols && cell.col < kGridCols;
}

void PointGrid::setCurrent(GridCell cell) {
  if (isDataCell(cell)) current_ = cell;
}

void PointGrid::clearPoints(int from, int to) {
  // The bounds are clamped to 1 to the capacity, so a range reaching outside them clears only the
  // points that exist.
  for (int p = std::max(from, 1); p <= std::min(to, kPointCapacity); ++p)
    for (int c = kGridFixedCols; c < kGridCols; ++c) cells_[p + kGridFixedRows - 1][c].clear();
}

void PointGrid::copyInto(LiquefactionTable& table) const {
  LiquefactionTable copied;
  copied.reserve(kPointCapacity);
  for (int i = 0; i < kPointCapacity; ++i) {
    const auto& row = cells_[i + kGridFixedRows];
    bool empty = true;
    // Only fields 0 to kIndexShare decide emptiness: a row whose only text lies in a later field
    // ends the copy.
    for (int k = 0; k <= kIndexShare; ++k) empty = empty && row[k + kGridFixedCols].empty();
    if (empty) break;
    // Each point starts from the table's own record, so fields past the grid's columns survive; a
    // point beyond the table starts blank.
    LiquefactionPointRecord point = static_cast<size_t>(i) < table.size() ? table[i] : LiquefactionPointRecord{};
    for (int k = 0; k < kGridFields; ++k) point[k] = row[k + kGridFixedCols];
    copied.push_back(std::move(point));
  }
  // The new table is built apart and then moved in, so the old rows stay readable while the copy
  // runs.
  table = std::move(copied);
}

int PointGrid::filledPointsAfter(int point) const {
  // Point p sits on grid row p + 3, so the rows after it start at p + kGridFixedRows; point 0
  // starts at row 4, counting every data row.
  const int first = std::clamp(point + kGridFixedRows, kGridFixedRows, kGridRows);
  return static_cast<int>(std::count_if(cells_.begin() + first, cells_.end(), holdsText));
}

PointGrid::SaveGap PointGrid::saveGap() const {
  SaveGap gap;
  for (int p = 1; p <= kPointCapacity; ++p) {
    const auto& row = cells_[p + kGridFixedRows - 1];
    if (!row[kHoleCode + kGridFixedCols].empty() || !row[kLayerCode + kGridFixedCols].empty()) continue;
    gap.gapPoint = p;
    // Example: a gap at point 5 with points 5 and 7 filled gives filledPointsAfter(4) = 2 and
    // filledPointsAfter(5) = 1, so lostPoints is 2 and gapFilled is true.
    gap.lostPoints = filledPointsAfter(p - 1);
    gap.gapFilled = gap.lostPoints > filledPointsAfter(p);
    break;
  }
  return gap;
}

bool PointGrid::insertRow() {
  const int r = current_.row;
  if (r < kGridFixedRows) return true;
  // A filled last row would be lost, so nothing moves and the caller gets false.
  if (holdsText(cells_.back())) return false;
  // Rows move from the bottom up, so each row is moved on before it is overwritten.
  for (int k = kGridRows - 1; k > r; --k)
    for (int c = kGridFixedCols; c < kGridCols; ++c) cells_[k][c] = std::move(cells_[k - 1][c]);
  for (int c = kGridFixedCols; c < kGridCols; ++c) cells_[r][c].clear();
  return true;
}

void PointGrid::deleteRow() {
  const int r = current_.row;
  if (r < kGridFixedRows) return;
  for (int k = r; k < kGridRows - 1; ++k)
    for (int c = kGridFixedCols; c < kGridCols; ++c) cells_[k][c] = std::move(cells_[k + 1][c]);
  // The last row has been moved from; clearing it leaves definite empty texts.
  for (int c = kGridFixedCols; c < kGridCols; ++c) cells_[kGridRows - 1][c].clear();
}

std::optional<EditRefusal> PointGrid::commitEdit(const std::string& text) {
  if (!isDataCell(current_)) return std::nullopt;
  std::string& cell = cells_[current_.row][current_.col];
  // A text that no record file can hold is refused first, and the editor drops it.
  if (auto refusal = recordTextRefusal(text)) return EditRefusal{*refusal, false};
  // A text as the file holds it stays read by the file's rule.
  if (const char* name = numberColumnName(current_.col); name && text != cell) {
    // The message names the point by its 1-based number, which is the grid row minus the header
    // rows.
    const std::string field = "第" + std::to_string(current_.row - kGridFixedRows + 1) + "个数据点的" + name;
    if (auto refusal = common::typedNumberRefusal(field, text)) return EditRefusal{*refusal, true};
  }
  cell = common::upperCase(text);
  return std::nullopt;
}

}  // namespace liqsand
