#include "office/docx_writer.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "office/docx_column_widths.h"
#include "office/docx_parts.h"
#include "office/xml_text.h"
#include "office/zip_package.h"

namespace office {

namespace {

// Centimetres to twentieths of a point, by way of points in single
// precision as the word processor converts them.
int twips(double centimetres) {
  float points = static_cast<float>(centimetres) * 72.0f / 2.54f;
  return static_cast<int>(std::lround(points * 20.0f));
}

// document.xml is written straight into its text: a long report holds
// hundreds of thousands of cells, and a tree of them would take many times
// the memory of the document itself.
class XmlOut {
 public:
  explicit XmlOut(size_t expected) {
    out_.reserve(expected);
    out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
  }
  XmlOut& raw(std::string_view text) {
    out_ += text;
    return *this;
  }
  XmlOut& number(long value) {
    out_ += std::to_string(value);
    return *this;
  }
  // Character data: the markup characters escaped.
  XmlOut& text(std::string_view data) {
    for (char c : data) {
      switch (c) {
        case '&':
          out_ += "&amp;";
          break;
        case '<':
          out_ += "&lt;";
          break;
        case '>':
          out_ += "&gt;";
          break;
        default:
          out_ += c;
      }
    }
    return *this;
  }
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
};

void addAlignment(XmlOut& xml, ParagraphAlignment alignment) {
  xml.raw("<w:pPr><w:jc w:val=\"").raw(alignment == ParagraphAlignment::Center ? "center" : "left").raw("\"/></w:pPr>");
}

// The runs of a text: a line feed (or CR LF, or CR) is a line break, a tab
// a tab; characters XML cannot hold are dropped.
void addText(XmlOut& xml, std::string_view raw) {
  if (raw.empty()) return;
  std::string text = xmlSafeText(raw);
  xml.raw("<w:r>");
  size_t piece = 0;  // start of the text not yet written
  auto flush = [&](size_t end) {
    if (end > piece)
      xml.raw("<w:t xml:space=\"preserve\">").text(std::string_view(text).substr(piece, end - piece)).raw("</w:t>");
  };
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      flush(i);
      xml.raw("<w:br/>");
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      piece = i + 1;
    } else if (c == '\t') {
      flush(i);
      xml.raw("<w:tab/>");
      piece = i + 1;
    }
  }
  flush(text.size());
  xml.raw("</w:r>");
}

void addParagraph(XmlOut& xml, ParagraphAlignment alignment, std::string_view text) {
  xml.raw("<w:p>");
  addAlignment(xml, alignment);
  addText(xml, text);
  xml.raw("</w:p>");
}

void addBorders(XmlOut& xml) {
  xml.raw("<w:tblBorders>");
  for (const char* edge : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"})
    xml.raw("<").raw(edge).raw(" w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>");
  xml.raw("</w:tblBorders>");
}

void addTable(XmlOut& xml, const WordTableReport::Table& t, int textWidth) {
  const std::vector<int> widths = docxColumnWidths(t, textWidth);
  xml.raw("<w:tbl><w:tblPr>");
  if (t.gridStyle) xml.raw("<w:tblStyle w:val=\"TableGrid\"/>");
  xml.raw("<w:tblW w:w=\"").number(textWidth).raw("\" w:type=\"dxa\"/>");
  // A plain table is framed as the word processor frames a new table; the
  // grid style frames it by itself.
  if (!t.gridStyle) addBorders(xml);
  xml.raw("<w:tblLayout w:type=\"fixed\"/><w:tblLook w:val=\"04A0\"/></w:tblPr><w:tblGrid>");
  for (int c = 0; c < t.columns; ++c) xml.raw("<w:gridCol w:w=\"").number(widths[c]).raw("\"/>");
  xml.raw("</w:tblGrid>");
  for (const auto& row : t.rows) {
    xml.raw("<w:tr>");
    for (int c = 0; c < t.columns; ++c) {
      xml.raw("<w:tc><w:tcPr><w:tcW w:w=\"").number(widths[c]).raw("\" w:type=\"dxa\"/></w:tcPr>");
      addParagraph(xml, t.cellAlignment, c < static_cast<int>(row.size()) ? std::string_view(row[c]) : "");
      xml.raw("</w:tc>");
    }
    xml.raw("</w:tr>");
  }
  xml.raw("</w:tbl>");
}

// About the length of document.xml: its markup a paragraph and a cell, and
// the texts. Reserved at once, the text is never copied while it grows.
size_t expectedLength(const WordTableReport& doc) {
  size_t length = 4096 + 160 * doc.blocks().size();
  for (const auto& block : doc.blocks()) length += block.paragraph.text.size();
  for (const auto& t : doc.tables()) {
    length += 1024 + 48 * t.columns;
    for (const auto& row : t.rows) {
      length += 16 + 160 * t.columns;
      for (const std::string& cell : row) length += cell.size();
    }
  }
  return length;
}

std::string documentXml(const WordTableReport& doc) {
  const WordPageSetup& page = doc.pageSetup();
  XmlOut xml(expectedLength(doc));
  xml.raw("<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><w:body>");
  int textWidth = twips(page.width) - twips(page.left) - twips(page.right);
  if (textWidth < 567) textWidth = 567;
  for (const auto& block : doc.blocks()) {
    if (block.isTable) addTable(xml, doc.tables()[block.table], textWidth);
    else addParagraph(xml, block.paragraph.alignment, block.paragraph.text);
  }
  xml.raw("<w:sectPr><w:pgSz w:w=\"").number(twips(page.width)).raw("\" w:h=\"").number(twips(page.height)).raw("\"");
  if (page.width > page.height) xml.raw(" w:orient=\"landscape\"");
  xml.raw("/><w:pgMar w:top=\"").number(twips(page.top)).raw("\" w:right=\"").number(twips(page.right));
  xml.raw("\" w:bottom=\"").number(twips(page.bottom)).raw("\" w:left=\"").number(twips(page.left));
  xml.raw("\" w:header=\"851\" w:footer=\"992\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>");
  return xml.take();
}

}  // namespace

std::string docxBytes(const WordTableReport& doc) {
  ZipPackage package;
  package.put("[Content_Types].xml", docxContentTypes());
  package.put("_rels/.rels", docxPackageRelationships());
  package.put("word/document.xml", documentXml(doc));
  package.put("word/_rels/document.xml.rels", docxDocumentRelationships());
  package.put("word/styles.xml", docxStyles());
  package.put("word/settings.xml", docxSettings());
  return package.toBytes();
}

}  // namespace office
