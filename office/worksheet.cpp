// The worksheet's cells: the index over the sheet's rows and cells, cell
// values, the bookkeeping before saving and the written part.
#include "office/worksheet.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>

#include "common/errors.h"
#include "office/cell_text.h"
#include "office/style_registry.h"
#include "office/xml_part.h"
#include "office/xml_text.h"

namespace office {

const std::initializer_list<const char*> kWorksheetOrder = {
    "sheetPr", "dimension", "sheetViews", "sheetFormatPr", "cols", "sheetData",
    "sheetCalcPr", "sheetProtection", "protectedRanges", "scenarios", "autoFilter",
    "sortState", "dataConsolidate", "customSheetViews", "mergeCells", "phoneticPr",
    "conditionalFormatting", "dataValidations", "hyperlinks", "printOptions", "pageMargins",
    "pageSetup", "headerFooter", "rowBreaks", "colBreaks", "customProperties", "cellWatches",
    "ignoredErrors", "smartTags", "drawing", "legacyDrawing", "legacyDrawingHF", "drawingHF",
    "picture", "oleObjects", "controls", "webPublishItems", "tableParts", "extLst"};

namespace {

// A format index as the "s" attribute holds it ("" for format 0, which has
// no attribute).
std::string styleText(int style) { return style == 0 ? std::string() : std::to_string(style); }

constexpr int kUnknownStyle = INT_MIN;  // a column whose format is not read yet

}  // namespace

Worksheet::Worksheet(pugi::xml_document& doc, StyleRegistry& styles)
    : doc_(doc), styles_(styles) {
  root_ = doc_.document_element();
  if (!root_ || std::string_view(root_.name()) != "worksheet")
    throw common::ProgramError(common::err::SpreadsheetFailure, "worksheet");
  sheetData_ = childInOrder(root_, "sheetData", kWorksheetOrder);
  load();
}

size_t Worksheet::Row::position(int col) const {
  const size_t guess = static_cast<size_t>(col) - 1;
  if (guess < cells.size() && cells[guess].col == col) return guess;
  return static_cast<size_t>(
      std::lower_bound(cells.begin(), cells.end(), col,
                       [](const Cell& c, int wanted) { return c.col < wanted; }) -
      cells.begin());
}

Worksheet::Cell* Worksheet::Row::find(int col) {
  const size_t at = position(col);
  return at < cells.size() && cells[at].col == col ? &cells[at] : nullptr;
}

void Worksheet::load() {
  struct CdataFinder : pugi::xml_tree_walker {
    bool found = false;
    bool for_each(pugi::xml_node& node) override {
      found = node.type() == pugi::node_cdata;
      return !found;
    }
  } cdata;
  doc_.traverse(cdata);
  hasCdata_ = cdata.found;
  // Rows and cells may leave out their positions ("the next one"); every
  // position is written out so that new rows and cells can be put in order.
  int lastRow = 0;
  for (pugi::xml_node row : sheetData_.children("row")) {
    int r = row.attribute("r").as_int(lastRow + 1);
    setAttr(row, "r", std::to_string(r));
    lastRow = r;
    Row& entry = rows_[r];
    entry.node = row;
    entry.number = r;
    entry.customFormat = row.attribute("customFormat").as_bool();
    entry.format = entry.customFormat ? row.attribute("s").as_int(0) : 0;
    if (r >= 0) {
      if (static_cast<size_t>(r) >= rowIndex_.size()) rowIndex_.resize(static_cast<size_t>(r) + 1);
      rowIndex_[static_cast<size_t>(r)] = &entry;
    }
    int lastCol = 0;
    for (pugi::xml_node c : row.children("c")) {
      int col = lastCol + 1;
      if (pugi::xml_attribute ref = c.attribute("r")) {
        CellRef parsed = parseCell(ref.value());
        col = parsed.col;
      }
      setAttr(c, "r", cellName({r, col}));
      const size_t at = entry.position(col);
      if (at == entry.cells.size() || entry.cells[at].col != col)
        entry.cells.insert(entry.cells.begin() + static_cast<std::ptrdiff_t>(at), Cell{});
      Cell& cell = entry.cells[at];
      cell.node = c;
      cell.col = col;
      cell.style = c.attribute("s").as_int(0);
      cell.canonical = styleText(cell.style) == c.attribute("s").value();
      lastCol = col;
    }
  }
}

Worksheet::Row& Worksheet::addRow(int row) {
  auto it = rows_.lower_bound(row);
  if (it != rows_.end() && it->first == row) return it->second;
  pugi::xml_node node = it == rows_.end() ? sheetData_.append_child("row")
                                          : sheetData_.insert_child_before("row", it->second.node);
  node.append_attribute("r") = row;
  Row& entry = rows_.emplace_hint(it, row, Row{})->second;
  entry.node = node;
  entry.number = row;
  if (row >= 0) {
    if (static_cast<size_t>(row) >= rowIndex_.size()) rowIndex_.resize(static_cast<size_t>(row) + 1);
    rowIndex_[static_cast<size_t>(row)] = &entry;
  }
  return entry;
}

int Worksheet::columnStyle(int col) const {
  const size_t at = static_cast<size_t>(col);
  if (at < columnStyles_.size() && columnStyles_[at] != kUnknownStyle) return columnStyles_[at];
  int style = 0;
  pugi::xml_node cols = root_.child("cols");
  for (pugi::xml_node c : cols.children("col"))
    if (col >= c.attribute("min").as_int() && col <= c.attribute("max").as_int()) {
      style = c.attribute("style").as_int(0);
      break;
    }
  if (col >= 0 && col <= kMaxColumns) {
    if (at >= columnStyles_.size()) columnStyles_.resize(at + 1, kUnknownStyle);
    columnStyles_[at] = style;
  }
  return style;
}

int Worksheet::defaultStyle(int row, int col) const {
  // A new cell looks as the empty cell looked: the row's format when the row
  // has one of its own, else the column's.
  const Row* r = knownRow(row);
  if (r && r->customFormat) return r->format;
  return columnStyle(col);
}

void Worksheet::offSheet(CellRef cell) {
  throw common::ProgramError(common::err::SpreadsheetFailure, cellName(cell));
}

Worksheet::Cell& Worksheet::addCell(Row& row, int col) {
  const size_t at = row.position(col);
  if (at < row.cells.size() && row.cells[at].col == col) return row.cells[at];
  Cell cell;
  cell.col = col;
  cell.style = defaultStyle(row.number, col);
  return *row.cells.insert(row.cells.begin() + static_cast<std::ptrdiff_t>(at), cell);
}

Worksheet::Cell& Worksheet::cellWithNode(CellRef cell) {
  Cell& c = cellAt(cell);
  if (!c.node) addNode(*knownRow(cell.row), c);
  return c;
}

// The element of a cell made here: in column order among the row's
// elements, with its position, its format as it stands and its number.
void Worksheet::addNode(Row& row, Cell& cell) {
  pugi::xml_node next;
  const size_t at = static_cast<size_t>(&cell - row.cells.data());
  for (size_t k = at + 1; k < row.cells.size() && !next; ++k) next = row.cells[k].node;
  cell.node = next ? row.node.insert_child_before("c", next) : row.node.append_child("c");
  char name[16];
  writeCellName({row.number, cell.col}, name);
  cell.node.append_attribute("r").set_value(name);
  if (cell.style) cell.node.append_attribute("s") = cell.style;
  cell.changed = false;
  if (cell.numberLength) {
    cell.node.append_child("v").text().set(
        numbers_.substr(cell.numberAt, cell.numberLength).c_str());
    cell.numberLength = 0;
  }
}

void Worksheet::clearValue(pugi::xml_node cell) {
  cell.remove_attribute("t");
  while (pugi::xml_node child = cell.first_child()) cell.remove_child(child);
}

void Worksheet::clearCell(Cell& cell) {
  if (cell.node) clearValue(cell.node);
  cell.numberLength = 0;
}

void Worksheet::setCell(CellRef cell, std::string_view text) {
  if (text.empty()) {
    if (Row* row = knownRow(cell.row))
      if (Cell* existing = row->find(cell.col)) clearCell(*existing);
    return;
  }
  if (auto number = numericCellText(text)) {
    Cell& entry = cellAt(cell);
    clearCell(entry);
    const std::string& value = number->value;
    if (!entry.node && numbers_.size() + value.size() <= UINT32_MAX) {
      entry.numberAt = static_cast<uint32_t>(numbers_.size());
      entry.numberLength = static_cast<uint32_t>(value.size());
      numbers_ += value;
    } else {
      if (!entry.node) addNode(*knownRow(cell.row), entry);
      entry.node.append_child("v").text().set(value.c_str());
    }
    restyle(entry, StyleChange::numberFormat(number->formatCode));
    return;
  }
  Cell& entry = cellWithNode(cell);
  clearCell(entry);
  pugi::xml_node node = entry.node;
  node.append_attribute("t") = "inlineStr";
  pugi::xml_node t = node.append_child("is").append_child("t");
  std::string stored = spreadsheetText(text);
  if (stored.front() == ' ' || stored.back() == ' ' || stored.find_first_of("\n\r\t") != std::string::npos)
    t.append_attribute("xml:space") = "preserve";
  t.text().set(stored.c_str());
}

void Worksheet::setBlock(CellRef topLeft, const TextBlock& texts) {
  for (size_t i = 0; i < texts.size(); ++i)
    for (size_t j = 0; j < texts[i].size(); ++j)
      setCell({topLeft.row + static_cast<int>(i), topLeft.col + static_cast<int>(j)}, texts[i][j]);
}

void Worksheet::restyle(Cell& cell, const StyleChange& change) {
  const int xf = styles_.derive(cell.style, change);
  // Formatting a cell again as it is (a shared edge, a repeated grid)
  // leaves its attribute as it stands.
  if (xf == cell.style && cell.canonical) return;
  cell.style = xf;
  cell.canonical = true;
  cell.changed = true;
}

// The "s" attribute as a change of format leaves it: absent for format 0,
// else the index in decimal, right after "r".
void Worksheet::writeStyle(Cell& cell) {
  if (!cell.changed) return;
  cell.changed = false;
  pugi::xml_attribute s = cell.node.attribute("s");
  if (cell.style == 0) {
    if (s) cell.node.remove_attribute(s);
    return;
  }
  if (!s) {
    // "r" comes first in every cell this sheet made.
    pugi::xml_attribute r = cell.node.first_attribute();
    if (std::strcmp(r.name(), "r") != 0) r = cell.node.attribute("r");
    s = cell.node.insert_attribute_after("s", r);
  }
  s.set_value(cell.style);
}

void Worksheet::finish() {
  int minRow = INT_MAX, maxRow = 0, minCol = INT_MAX, maxCol = 0;
  for (auto& [r, row] : rows_) {
    for (Cell& cell : row.cells)
      if (cell.node) writeStyle(cell);
    row.node.remove_attribute("spans");
    if (row.cells.empty()) continue;
    minRow = std::min(minRow, r);
    maxRow = std::max(maxRow, r);
    minCol = std::min(minCol, row.cells.front().col);
    maxCol = std::max(maxCol, row.cells.back().col);
  }
  pugi::xml_node dimension = childInOrder(root_, "dimension", kWorksheetOrder);
  std::string ref = maxRow == 0 ? "A1" : rangeName({minRow, minCol, maxRow, maxCol});
  setAttr(dimension, "ref", ref);
}

namespace {

// Stands for a run of cells without element while the document is written:
// "<?c N?>" for run N. Nothing else in the written part can look like it:
// the part is read without processing instructions, and "<" in texts and
// attributes is written as "&lt;"; only a character data section could hold
// it, and a part with one takes the other way.
constexpr const char kRunMark[] = "c";

}  // namespace

std::string Worksheet::toXml() {
  finish();
  if (hasCdata_) {
    for (auto& [r, row] : rows_)
      for (Cell& cell : row.cells)
        if (!cell.node) addNode(row, cell);
    return saveXml(doc_);
  }
  // Each run of cells without element gets a mark where its elements would
  // stand (before the next cell with one, else at the end of its row); the
  // written document then takes the cells' text in place of the marks.
  struct Run {
    const Row* row;
    size_t first, last;  // cells [first, last)
  };
  std::vector<Run> runs;
  size_t runCells = 0;
  // The marks leave the document however the writing ends.
  struct Marks {
    std::vector<pugi::xml_node> nodes;
    ~Marks() {
      for (pugi::xml_node mark : nodes) mark.parent().remove_child(mark);
    }
  } marks;
  for (auto& [r, row] : rows_) {
    for (size_t i = 0; i < row.cells.size();) {
      if (row.cells[i].node) {
        ++i;
        continue;
      }
      size_t j = i;
      while (j < row.cells.size() && !row.cells[j].node) ++j;
      pugi::xml_node mark = j < row.cells.size()
                                ? row.node.insert_child_before(pugi::node_pi, row.cells[j].node)
                                : row.node.append_child(pugi::node_pi);
      mark.set_name(kRunMark);
      mark.set_value(std::to_string(runs.size()).c_str());
      marks.nodes.push_back(mark);
      runs.push_back({&row, i, j});
      runCells += j - i;
      i = j;
    }
  }
  if (runs.empty()) return saveXml(doc_);
  const std::string written = saveXml(doc_);

  std::string out;
  out.reserve(written.size() + runCells * 32);  // a cell is about 20 characters, a number more
  const std::string_view text = written;
  const std::string opening = std::string("<?") + kRunMark + " ";
  size_t from = 0;
  for (size_t found = text.find(opening); found != std::string_view::npos;
       found = text.find(opening, from)) {
    out.append(text.substr(from, found - from));
    size_t at = found + opening.size();
    size_t index = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
      index = index * 10 + static_cast<size_t>(text[at++] - '0');
    from = at + 2;  // past "?>"
    if (index >= runs.size()) continue;
    const Run& run = runs[index];
    for (size_t k = run.first; k < run.last; ++k) {
      const Cell& cell = run.row->cells[k];
      char head[48];
      char* p = head;
      std::memcpy(p, "<c r=\"", 6);
      p += 6;
      p += writeCellName({run.row->number, cell.col}, p);
      *p++ = '"';
      if (cell.style != 0) {
        std::memcpy(p, " s=\"", 4);
        p = std::to_chars(p + 4, head + sizeof head, cell.style).ptr;
        *p++ = '"';
      }
      if (cell.numberLength == 0) {
        *p++ = '/';
        *p++ = '>';
        out.append(head, p);
        continue;
      }
      std::memcpy(p, "><v>", 4);
      out.append(head, p + 4);
      out.append(numbers_, cell.numberAt, cell.numberLength);
      out.append("</v></c>");
    }
  }
  out.append(text.substr(from));
  return out;
}

}  // namespace office
