// A long document is written piece by piece into its archive: read back, it
// holds every paragraph, table, row and cell in order, wherever the pieces
// happened to end.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "office/word_table_report.h"
#include "office/zip_package.h"

namespace {

// The text of a paragraph as a reader sees it: a break is a line feed.
std::string paragraphText(pugi::xml_node p) {
  std::string text;
  for (pugi::xml_node r : p.children("w:r"))
    for (pugi::xml_node piece : r.children()) {
      const std::string name = piece.name();
      if (name == "w:t") text += piece.text().get();
      else if (name == "w:br") text += '\n';
      else if (name == "w:tab") text += '\t';
    }
  return text;
}

// The body read back: "P:" and its text for a paragraph, "T:" and the rows'
// cells joined by | and / for a table.
std::vector<std::string> bodyOf(const std::string& docx) {
  const office::ZipPackage package = office::ZipPackage::fromBytes(docx, "test");
  pugi::xml_document xml;
  const std::string& part = package.get("word/document.xml");
  EXPECT_TRUE(xml.load_buffer(part.data(), part.size()));
  std::vector<std::string> body;
  for (pugi::xml_node block : xml.child("w:document").child("w:body").children()) {
    const std::string name = block.name();
    if (name == "w:p") {
      body.push_back("P:" + paragraphText(block));
    } else if (name == "w:tbl") {
      std::string rows = "T:";
      for (pugi::xml_node tr : block.children("w:tr")) {
        for (pugi::xml_node tc : tr.children("w:tc")) rows += paragraphText(tc.child("w:p")) + "|";
        rows += "/";
      }
      body.push_back(rows);
    }
  }
  return body;
}

// Tables of one to a few dozen rows between paragraphs, some of them long,
// so that the pieces end in every kind of place: in a paragraph, in a
// table's start, between rows, at a table's end.
TEST(DocxStreaming, ALongDocumentReadsBackWhole) {
  office::WordTableReport doc;
  std::vector<std::string> expected;
  for (int t = 0; t < 400; ++t) {
    const std::string heading = "表" + std::to_string(t) + std::string(t % 7 == 0 ? 3000 : 10, 'x');
    doc.writeLastParagraph(heading);
    doc.appendParagraph();
    expected.push_back("P:" + heading);
    const int columns = 1 + t % 9;
    const int k = doc.addTableAtEnd(columns);
    std::string rows = "T:";
    for (int r = 0; r < 1 + (t * 13) % 40; ++r) {
      std::vector<std::string> cells;
      for (int c = 0; c < columns; ++c) cells.push_back(c % 3 == 2 ? "液　化\n<" + std::to_string(r) + ">"
                                                                   : std::to_string(r * 0.25 + c));
      if (r == 0) doc.writeLastRow(k, cells);
      else doc.appendTableRow(k, cells);
      for (const std::string& cell : cells) rows += cell + "|";
      rows += "/";
    }
    expected.push_back(rows);
  }
  doc.writeLastParagraph("完");
  expected.push_back("P:完");

  const std::string docx = doc.toBytes();
  const office::ZipPackage package = office::ZipPackage::fromBytes(docx, "test");
  ASSERT_GT(package.get("word/document.xml").size(), 1000000u);  // many pieces
  EXPECT_EQ(bodyOf(docx), expected);
}

}  // namespace
