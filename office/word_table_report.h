#pragma once
// A word-processor document built at its end, paragraph by paragraph and
// table by table, and saved as a real .docx.
//
// The last paragraph is where the next text goes: a writer aligns it, fills
// it and appends a new empty paragraph, which takes over the alignment of
// the one before. A table is put in place of the last paragraph; the
// paragraph behind it becomes the last one. Tables are counted from 1 in
// the order they were added.

#include <string>
#include <string_view>
#include <vector>

namespace office {

enum class ParagraphAlignment { Left = 0, Center = 1 };

// Page size and margins in centimetres.
struct WordPageSetup {
  double width = 21.0, height = 29.7;
  double top = 2.54, bottom = 2.54, left = 3.17, right = 3.17;
};

class WordTableReport {
 public:
  // The built-in grid table style (every border single), under the name the
  // word processor shows for it.
  static constexpr const char* kGridStyle = "网格型";

  // A new document: one empty, left-aligned paragraph; A4 portrait with the
  // word processor's usual margins.
  WordTableReport();

  void setPageSetup(const WordPageSetup& page) { page_ = page; }
  const WordPageSetup& pageSetup() const { return page_; }

  // --- Paragraphs
  void appendParagraph();
  void alignLastParagraph(ParagraphAlignment alignment);
  // The text of the last paragraph (replacing what it held); a line feed
  // breaks the line, a tab is a tab.
  void writeLastParagraph(std::string_view text);

  // --- Tables
  // A table of one empty row and `columns` columns in place of the last
  // paragraph; returns its number (the table count).
  int addTableAtEnd(int columns);
  // The cells of the last row of table k get the texts (a text may hold line
  // feeds, which break its lines); texts beyond the columns are ignored.
  void writeLastRow(int table, const std::vector<std::string>& texts);
  // A new last row of table k, then its cells as writeLastRow.
  void appendTableRow(int table, const std::vector<std::string>& texts);
  // Only kGridStyle is known; another name throws ProgramError 5.
  void setTableStyle(int table, const std::string& name);

  // --- Output
  // The .docx package.
  std::string toBytes() const;

  // The content, for the writer.
  struct Paragraph {
    ParagraphAlignment alignment = ParagraphAlignment::Left;
    std::string text;
  };
  struct Table {
    int columns = 1;
    ParagraphAlignment cellAlignment = ParagraphAlignment::Left;
    bool gridStyle = false;
    std::vector<std::vector<std::string>> rows;
  };
  struct Block {
    bool isTable = false;
    Paragraph paragraph;
    int table = 0;  // index into tables() when isTable
  };
  const std::vector<Block>& blocks() const { return blocks_; }
  const std::vector<Table>& tables() const { return tables_; }

 private:
  Table& table(int k);
  Paragraph& lastParagraph();

  WordPageSetup page_;
  std::vector<Block> blocks_;
  std::vector<Table> tables_;
};

}  // namespace office
