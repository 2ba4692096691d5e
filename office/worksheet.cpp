// The worksheet's cells: the index over the sheet's rows and cells, cell
// values, the bookkeeping before saving and the written part.
#include "office/worksheet.h"

#include <algorithm>
#include <iterator>
#include <climits>
#include <cstdio>

#include "common/errors.h"
#include "office/cell_text.h"
#include "office/style_registry.h"
#include "office/xml_part.h"
#include "office/xml_text.h"

namespace office {

// The worksheet's child elements in schema order; childInOrder gets this list when it finds or
// adds "sheetData" and "dimension" below.
const std::initializer_list<const char*> kWorksheetOrder = {
    "sheetPr", "dimension", "sheetViews", "sheetFormatPr", "cols", "sheetData",
    "sheetCalcPr", "sheetProtection", "protectedRanges", "scenarios", "autoFilter",
    "sortState", "dataConsolidate", "customSheetViews", "mergeCells", "phoneticPr",
    "conditionalFormatting", "dataValidations", "hyperlinks", "printOptions", "pageMargins",
    "pageSetup", "headerFooter", "rowBreaks", "colBreaks", "customProperties", "cellWatches",
    "ignoredErrors", "smartTags", "drawing", "legacyDrawing", "legacyDrawingHF", "drawingHF",
    "picture", "oleObjects", "controls", "webPublishItems", "tableParts", "extLst"};

namespace {

// A marker in columnStyles_, apart from 0 (a real "no format" result), so that a column whose
// format was read as 0 is not read again.
constexpr int kUnknownStyle = INT_MIN;  // a column whose format is not read yet

// The row attributes the sheet keeps itself; the template's others are
// written back as they were read.
bool ownRowAttribute(std::string_view name) {
  // writeRow writes these from the Row's own fields, so they are left out of the stored markup to
  // keep each from appearing twice.
  return name == "r" || name == "spans" || name == "s" || name == "customFormat" || name == "ht" ||
         name == "customHeight";
}

void appendAttribute(std::string& out, pugi::xml_attribute a) {
  out += ' ';
  out += a.name();
  out += "=\"";
  appendEscaped(out, a.value(), true);
  out += '"';
}

}  // namespace

// The document must have a "worksheet" root element; anything else throws before any cell is read.
Worksheet::Worksheet(pugi::xml_document& doc, StyleRegistry& styles)
    : doc_(doc), styles_(styles) {
  root_ = doc_.document_element();
  if (!root_ || std::string_view(root_.name()) != "worksheet")
    throw common::ProgramError(common::err::SpreadsheetFailure, "worksheet");
  // sheetData is looked up or created first, because load moves its rows out and XmlWriter later
  // splits the part around it.
  sheetData_ = childInOrder(root_, "sheetData", kWorksheetOrder);
  load();
}

size_t Worksheet::Row::position(int col) const {
  const size_t guess = static_cast<size_t>(col) - 1;
  // Fast path for rows filled from column 1 without gaps: with cells at columns 1,2,3, position(3)
  // checks cells[2] and returns 2 at once. With columns 1,2,3,5, position(5) has guess 4, which is
  // past the end, so lower_bound returns 3.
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

Worksheet::Text Worksheet::store(std::string_view text) {
  // Text holds 32-bit offsets, so the shared store may not pass UINT32_MAX bytes; it throws
  // instead of letting offsets wrap.
  if (texts_.size() + text.size() > UINT32_MAX)
    throw common::ProgramError(common::err::SpreadsheetFailure, "worksheet");
  Text t{static_cast<uint32_t>(texts_.size()), static_cast<uint32_t>(text.size())};
  texts_ += text;
  return t;
}

// The template's rows and cells move into the sheet's own store; the part's
// other elements stay in the document. Rows and cells may leave out their
// positions ("the next one"); each gets its position.
void Worksheet::load() {
  int lastRow = 0;
  for (pugi::xml_node row : sheetData_.children("row")) {
    // A row without "r" takes the number after the previous row: r="3" followed by a bare row
    // gives 4.
    const int r = row.attribute("r").as_int(lastRow + 1);
    loadRow(row, r);
    lastRow = r;
  }
  while (pugi::xml_node child = sheetData_.first_child()) sheetData_.remove_child(child);
}

void Worksheet::loadRow(pugi::xml_node row, int r) {
  // A repeated row number reuses the same entry. Its attributes and tail are replaced, and its
  // cells join the ones already there through addCell.
  Row& entry = rows_[r];
  entry.number = r;
  entry.customFormat = row.attribute("customFormat").as_bool();
  // "s" counts as the row's format only together with customFormat.
  entry.format = entry.customFormat ? row.attribute("s").as_int(0) : 0;
  entry.customHeight = row.attribute("customHeight").as_bool();
  if (pugi::xml_attribute ht = row.attribute("ht")) entry.height = ht.as_double();
  std::string markup;
  for (pugi::xml_attribute a : row.attributes())
    if (!ownRowAttribute(a.name())) appendAttribute(markup, a);
  entry.attributes = store(markup);
  markup.clear();
  // Negative row numbers stay in rows_ but are not indexed, so knownRow never finds them. The
  // pointer stays valid because map nodes do not move.
  if (r >= 0) {
    if (static_cast<size_t>(r) >= rowIndex_.size()) rowIndex_.resize(static_cast<size_t>(r) + 1);
    rowIndex_[static_cast<size_t>(r)] = &entry;
  }
  int lastCol = 0;
  for (pugi::xml_node c : row.children()) {
    // Children other than cells (other elements, text, comments) go to the row's tail and are
    // written after all the cells.
    if (c.type() != pugi::node_element || std::string_view(c.name()) != "c") {
      appendXml(markup, c);
      continue;
    }
    // A cell without "r" takes the column after the previous cell.
    const int col = c.attribute("r") ? parseCell(c.attribute("r").value()).col : lastCol + 1;
    if (col < 1 || col > kMaxColumns) offSheet({r, col});
    lastCol = col;
    Cell& cell = addCell(entry, col);
    cell.style = c.attribute("s").as_int(0);
    std::string kept, value;
    for (pugi::xml_attribute a : c.attributes()) {
      const std::string_view name = a.name();
      // The "t" attribute starts the value markup. For <c r="B2" s="3" t="s"><v>7</v></c>, the
      // stored text is ` t="s"><v>7</v></c>`, written right after the cell's other attributes.
      if (name == "t") appendAttribute(value, a);
      else if (name != "r" && name != "s") appendAttribute(kept, a);
    }
    const std::string_view style = c.attribute("s").value();
    // True when "s" is not spelled the way writeRow would spell it. "00" and "0" both parse to 0,
    // whose spelling is the empty string, so they are true; "5" is false, and so is a missing "s".
    cell.styleAsRead = style != (cell.style == 0 ? std::string() : std::to_string(cell.style));
    cell.keeps = !kept.empty();
    // Only cells that need extra markup get an entry; writeRow looks it up with at() for exactly
    // these cells.
    if (cell.keeps || cell.styleAsRead) templateMarkup_[{r, col}] = {std::string(style), kept};
    if (c.first_child()) {
      value += '>';
      for (pugi::xml_node child : c.children()) appendXml(value, child);
      value += "</c>";
    } else if (!value.empty()) {
      value += "/>";
    }
    // A cell with neither "t" nor children has no value: only its position and format are kept.
    cell.value = value.empty() ? Value::None : Value::Template;
    cell.text = store(value);
  }
  // markup was cleared after the row attributes, so it now holds only the row's non-cell children.
  entry.tail = store(markup);
}

Worksheet::Row& Worksheet::addRow(int row) {
  // lower_bound gives either the existing row or the place to insert, which also serves as the
  // hint and finds the row above.
  auto it = rows_.lower_bound(row);
  if (it != rows_.end() && it->first == row) return it->second;
  // A report's rows are alike: a new row takes room for as many cells as
  // the row above it has, so that its cells need no growing.
  const size_t width = it == rows_.begin() ? 0 : std::prev(it)->second.cells.size();
  Row& entry = rows_.emplace_hint(it, row, Row{})->second;
  entry.number = row;
  entry.cells.reserve(width);
  // The index is grown as needed and points into the map node, which stays put.
  if (row >= 0) {
    if (static_cast<size_t>(row) >= rowIndex_.size()) rowIndex_.resize(static_cast<size_t>(row) + 1);
    rowIndex_[static_cast<size_t>(row)] = &entry;
  }
  return entry;
}

int Worksheet::columnStyle(int col) const {
  const size_t at = static_cast<size_t>(col);
  // A cached format is used unless the entry still holds the kUnknownStyle marker.
  if (at < columnStyles_.size() && columnStyles_[at] != kUnknownStyle) return columnStyles_[at];
  int style = 0;
  pugi::xml_node cols = root_.child("cols");
  // The first <col> range covering the column wins. Without <cols>, the loop runs zero times and
  // the format is 0.
  for (pugi::xml_node c : cols.children("col"))
    if (col >= c.attribute("min").as_int() && col <= c.attribute("max").as_int()) {
      style = c.attribute("style").as_int(0);
      break;
    }
  // Only columns in the sheet's range are cached; others read <cols> each time.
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
  // The row's own format takes precedence over the column's.
  if (r && r->customFormat) return r->format;
  return columnStyle(col);
}

void Worksheet::offSheet(CellRef cell) {
  throw common::ProgramError(common::err::SpreadsheetFailure, cellName(cell));
}

Worksheet::Cell& Worksheet::addCell(Row& row, int col) {
  // position keeps cells in ascending column order; inserting shifts the later cells of the row.
  const size_t at = row.position(col);
  if (at < row.cells.size() && row.cells[at].col == col) return row.cells[at];
  Cell cell;
  cell.col = static_cast<uint16_t>(col);
  // A new cell takes the format the empty cell showed, through defaultStyle.
  cell.style = defaultStyle(row.number, col);
  return *row.cells.insert(row.cells.begin() + static_cast<std::ptrdiff_t>(at), cell);
}

void Worksheet::setCell(CellRef cell, std::string_view text) {
  // An empty text creates no cell. An existing cell loses its value but keeps its format and
  // template markup.
  if (text.empty()) {
    if (Row* row = knownRow(cell.row))
      if (Cell* existing = row->find(cell.col)) clearCell(*existing);
    return;
  }
  if (auto number = numericCellText(text)) {
    Cell& entry = cellAt(cell);
    entry.text = store(number->value);
    entry.value = Value::Number;
    // The number format chosen by numericCellText makes the cell show the text exactly as given.
    restyle(entry, StyleChange::numberFormat(number->formatCode));
    return;
  }
  Cell& entry = cellAt(cell);
  const std::string stored = spreadsheetText(text);
  std::string escaped;
  escaped.reserve(stored.size());
  appendEscaped(escaped, stored, false);
  entry.text = store(escaped);
  // Leading or trailing spaces, or line breaks and tabs, need xml:space="preserve" when written.
  const bool spaced = stored.front() == ' ' || stored.back() == ' ' ||
                      stored.find_first_of("\n\r\t") != std::string::npos;
  entry.value = spaced ? Value::SpacedString : Value::String;
}

void Worksheet::setBlock(CellRef topLeft, const TextBlock& texts) {
  // Rows of the block may differ in length; an empty text clears its cell as setCell does.
  for (size_t i = 0; i < texts.size(); ++i)
    for (size_t j = 0; j < texts[i].size(); ++j)
      setCell({topLeft.row + static_cast<int>(i), topLeft.col + static_cast<int>(j)}, texts[i][j]);
}

void Worksheet::restyle(Cell& cell, const StyleChange& change) {
  // derive gives the format index for the cell's current format with the one change applied.
  const int xf = styles_.derive(cell.style, change);
  // Formatting a cell again as it is (a shared edge, a repeated grid)
  // leaves its attribute as it stands.
  if (xf == cell.style && !cell.styleAsRead) return;
  // After any real change, the format is written in canonical form and no longer with the
  // template's spelling.
  cell.style = xf;
  cell.styleAsRead = false;
}

// The used range, and the merged areas when a merge changed them.
void Worksheet::finish() {
  // The used range spans rows that hold cells, including cells without a value. Because cells are
  // sorted, a row's first and last cells give its smallest and largest column.
  int minRow = INT_MAX, maxRow = 0, minCol = INT_MAX, maxCol = 0;
  for (auto& [r, row] : rows_) {
    if (row.cells.empty()) continue;
    minRow = std::min(minRow, r);
    maxRow = std::max(maxRow, r);
    minCol = std::min<int>(minCol, row.cells.front().col);
    maxCol = std::max<int>(maxCol, row.cells.back().col);
  }
  pugi::xml_node dimension = childInOrder(root_, "dimension", kWorksheetOrder);
  // With no cells at all, the range is A1. Rows 2 to 5 with columns 1 to 15 give the rectangle
  // (2,1)-(5,15).
  std::string ref = maxRow == 0 ? "A1" : rangeName({minRow, minCol, maxRow, maxCol});
  setAttr(dimension, "ref", ref);
  // The merge list is rebuilt only once merges have been read, that is, after a merge; otherwise
  // the template's list stays as it was.
  if (!mergesRead_) return;
  pugi::xml_node list = mergeList();
  while (pugi::xml_node child = list.first_child()) list.remove_child(child);
  // Areas are keyed by number, so they are written in the order they were made.
  for (const auto& [number, area] : mergeAreas_)
    list.append_child("mergeCell").append_attribute("ref") = rangeName(area).c_str();
  setAttr(list, "count", std::to_string(mergeAreas_.size()));
}

void Worksheet::writeRow(const Row& row, std::string& out) const {
  out += "<row r=\"";
  out += std::to_string(row.number);
  out += '"';
  out.append(textOf(row.attributes));
  // Row attributes are written in this order: "r", the template's other attributes, then the
  // format, height and customHeight.
  if (row.customFormat) {
    out += " s=\"";
    out += std::to_string(row.format);
    out += "\" customFormat=\"1\"";
  }
  // A height of -1 means the row has no "ht".
  if (row.height >= 0) {
    out += " ht=\"";
    out += numberText(row.height);
    out += '"';
  }
  if (row.customHeight) out += " customHeight=\"1\"";
  // A row with no cells and no tail is written as an empty element.
  if (row.cells.empty() && row.tail.length == 0) {
    out += "/>";
    return;
  }
  out += '>';
  for (const Cell& cell : row.cells) {
    out += "<c r=\"";
    out += cellName({row.number, cell.col});
    out += '"';
    // Format 0 is left out. A template spelling is written instead, in the branch below.
    if (cell.style != 0 && !cell.styleAsRead) {
      out += " s=\"";
      out += std::to_string(cell.style);
      out += '"';
    }
    if (cell.keeps || cell.styleAsRead) {
      const TemplateMarkup& markup = templateMarkup_.at({row.number, cell.col});
      if (cell.styleAsRead) {
        out += " s=\"";
        appendEscaped(out, markup.style, true);
        out += '"';
      }
      out += markup.attributes;
    }
    const std::string_view text = textOf(cell.text);
    switch (cell.value) {
      case Value::None: out += "/>"; break;
      case Value::Number:
        out += "><v>";
        out += text;
        out += "</v></c>";
        break;
      case Value::String:
      case Value::SpacedString:
        out += cell.value == Value::String ? " t=\"inlineStr\"><is><t>"
                                           : " t=\"inlineStr\"><is><t xml:space=\"preserve\">";
        out += text;
        out += "</t></is></c>";
        break;
      // The stored markup already starts with the template's "t" attribute and closes the element
      // itself.
      case Value::Template: out += text; break;
    }
  }
  out.append(textOf(row.tail));
  out += "</row>";
}

// The part: the document up to the sheet's data, the rows, then the rest.
class Worksheet::XmlWriter : public PartSource {
 public:
  // The head and tail are copied when the writer is made, so finish must already have updated
  // dimension and mergeCells.
  explicit XmlWriter(const Worksheet& sheet) : sheet_(sheet) {
    head_ = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
    appendStartTag(head_, sheet.root_);
    pugi::xml_node child = sheet.root_.first_child();
    for (; child && child != sheet.sheetData_; child = child.next_sibling()) appendXml(head_, child);
    appendStartTag(head_, sheet.sheetData_);
    // sheetData itself is empty since load, so only its closing tag and what follows go to the
    // tail.
    tail_ = "</sheetData>";
    for (child = sheet.sheetData_.next_sibling(); child; child = child.next_sibling())
      appendXml(tail_, child);
    tail_ += "</";
    tail_ += sheet.root_.name();
    tail_ += '>';
  }
  // Resets the writer so the part can be produced again; row_ is set again at stage 0.
  void start() override { stage_ = 0; }
  bool next(std::string& out) override {
    constexpr size_t kPiece = 1 << 16;
    switch (stage_) {
      case 0:
        out += head_;
        row_ = sheet_.rows_.begin();
        stage_ = 1;
        return true;
      case 1: {
        // A piece of about kPiece bytes, whatever `out` held before.
        const size_t begin = out.size();
        // The size is checked only between rows, so a piece may exceed kPiece by up to one row.
        for (; row_ != sheet_.rows_.end() && out.size() - begin < kPiece; ++row_)
          sheet_.writeRow(row_->second, out);
        if (row_ == sheet_.rows_.end()) stage_ = 2;
        return true;
      }
      case 2:
        out += tail_;
        stage_ = 3;
        return true;
      // After the tail, next returns false and appends nothing.
      default: return false;
    }
  }

 private:
  static void appendStartTag(std::string& out, pugi::xml_node node) {
    out += '<';
    out += node.name();
    for (pugi::xml_attribute a : node.attributes()) appendAttribute(out, a);
    out += '>';
  }
  const Worksheet& sheet_;
  std::string head_, tail_;
  int stage_ = 0;
  // Points into rows_, so adding rows while the part is being written makes it invalid.
  std::map<int, Row>::const_iterator row_;
};

std::unique_ptr<PartSource> Worksheet::xmlSource() {
  // finish runs first so that the used range and merges are in the elements the writer copies.
  finish();
  return std::make_unique<XmlWriter>(*this);
}

}  // namespace office
