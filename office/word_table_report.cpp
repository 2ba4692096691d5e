/*
 * Keeps the document as a list of blocks, each a paragraph or an index into tables_. The last
 * block is always a paragraph: the constructor starts with one, and addTableAtEnd turns the last
 * block into a table and then pushes a fresh paragraph. Tables are addressed by numbers counted
 * from 1 and checked in table(k). toBytes hands the whole object to docxBytes.
 */
#include "office/word_table_report.h"

#include "common/errors.h"
#include "office/docx_writer.h"

namespace office {

WordTableReport::WordTableReport() { blocks_.push_back(Block{}); }

WordTableReport::Paragraph& WordTableReport::lastParagraph() {
  // The document always ends with a paragraph.
  return blocks_.back().paragraph;
}

void WordTableReport::appendParagraph() {
  Block next;
  // A new paragraph inherits the alignment of the one before it, so a centred run stays centred
  // until it is realigned.
  next.paragraph.alignment = lastParagraph().alignment;
  blocks_.push_back(std::move(next));
}

void WordTableReport::alignLastParagraph(ParagraphAlignment alignment) {
  lastParagraph().alignment = alignment;
}

void WordTableReport::writeLastParagraph(std::string_view text) {
  lastParagraph().text = std::string(text);
}

int WordTableReport::addTableAtEnd(int columns) {
  // Only 1 to 63 columns are accepted; anything else throws InvalidCall.
  if (columns < 1 || columns > 63)
    throw common::ProgramError(common::err::InvalidCall, "table columns");
  // The table takes the last paragraph's place; its cells and the paragraph
  // behind it keep that paragraph's alignment.
  ParagraphAlignment alignment = lastParagraph().alignment;
  Table t;
  t.columns = columns;
  t.cellAlignment = alignment;
  t.rows.push_back(std::vector<std::string>(columns));
  tables_.push_back(std::move(t));
  Block& last = blocks_.back();
  last.isTable = true;
  // The block stores the index counted from 0 while the caller gets the number counted from 1, so
  // the first table is index 0 and number 1.
  last.table = static_cast<int>(tables_.size()) - 1;
  last.paragraph = {};
  Block behind;
  behind.paragraph.alignment = alignment;
  blocks_.push_back(std::move(behind));
  return static_cast<int>(tables_.size());
}

WordTableReport::Table& WordTableReport::table(int k) {
  if (k < 1 || k > static_cast<int>(tables_.size()))
    throw common::ProgramError(common::err::SubscriptOutOfRange, "table " + std::to_string(k));
  return tables_[k - 1];
}

void WordTableReport::writeLastRow(int k, const std::vector<std::string>& texts) {
  Table& t = table(k);
  std::vector<std::string>& row = t.rows.back();
  // Only the first min(texts, columns) cells are written; the other cells keep their texts.
  for (size_t i = 0; i < texts.size() && i < row.size(); ++i) row[i] = texts[i];
}

void WordTableReport::appendTableRow(int k, const std::vector<std::string>& texts) {
  Table& t = table(k);
  t.rows.push_back(std::vector<std::string>(t.columns));
  writeLastRow(k, texts);
}

void WordTableReport::setTableStyle(int k, const std::string& name) {
  Table& t = table(k);
  // The name must match kGridStyle exactly; any other name throws InvalidCall and leaves the table
  // unchanged.
  if (name != kGridStyle) throw common::ProgramError(common::err::InvalidCall, name);
  t.gridStyle = true;
}

std::string WordTableReport::toBytes() const { return docxBytes(*this); }

}  // namespace office
