#include "office/docx_writer.h"

#include <pugixml.hpp>

#include <cmath>

#include "office/docx_parts.h"
#include "office/xml_part.h"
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

void setVal(pugi::xml_node node, const char* value) { node.append_attribute("w:val") = value; }

void addAlignment(pugi::xml_node paragraph, ParagraphAlignment alignment) {
  pugi::xml_node pPr = paragraph.append_child("w:pPr");
  setVal(pPr.append_child("w:jc"), alignment == ParagraphAlignment::Center ? "center" : "left");
}

// The runs of a text: a line feed (or CR LF, or CR) is a line break, a tab
// a tab; characters XML cannot hold are dropped.
void addText(pugi::xml_node paragraph, std::string_view raw) {
  if (raw.empty()) return;
  std::string text = xmlSafeText(raw);
  pugi::xml_node run = paragraph.append_child("w:r");
  std::string piece;
  auto flush = [&] {
    if (piece.empty()) return;
    pugi::xml_node t = run.append_child("w:t");
    t.append_attribute("xml:space") = "preserve";
    t.text().set(piece.c_str());
    piece.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      flush();
      run.append_child("w:br");
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\t') {
      flush();
      run.append_child("w:tab");
    } else {
      piece += c;
    }
  }
  flush();
}

void addParagraph(pugi::xml_node parent, const WordTableReport::Paragraph& p) {
  pugi::xml_node paragraph = parent.append_child("w:p");
  addAlignment(paragraph, p.alignment);
  addText(paragraph, p.text);
}

void addBorders(pugi::xml_node tblPr) {
  pugi::xml_node borders = tblPr.append_child("w:tblBorders");
  for (const char* edge : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
    pugi::xml_node b = borders.append_child(edge);
    setVal(b, "single");
    b.append_attribute("w:sz") = 4;
    b.append_attribute("w:space") = 0;
    b.append_attribute("w:color") = "auto";
  }
}

void addTable(pugi::xml_node body, const WordTableReport::Table& t, int textWidth) {
  int columnWidth = textWidth / t.columns;
  pugi::xml_node tbl = body.append_child("w:tbl");
  pugi::xml_node tblPr = tbl.append_child("w:tblPr");
  if (t.gridStyle) setVal(tblPr.append_child("w:tblStyle"), "TableGrid");
  pugi::xml_node width = tblPr.append_child("w:tblW");
  width.append_attribute("w:w") = columnWidth * t.columns;
  width.append_attribute("w:type") = "dxa";
  // A plain table is framed as the word processor frames a new table; the
  // grid style frames it by itself.
  if (!t.gridStyle) addBorders(tblPr);
  pugi::xml_node look = tblPr.append_child("w:tblLook");
  setVal(look, "04A0");
  pugi::xml_node grid = tbl.append_child("w:tblGrid");
  for (int c = 0; c < t.columns; ++c)
    grid.append_child("w:gridCol").append_attribute("w:w") = columnWidth;
  for (const auto& row : t.rows) {
    pugi::xml_node tr = tbl.append_child("w:tr");
    for (int c = 0; c < t.columns; ++c) {
      pugi::xml_node tc = tr.append_child("w:tc");
      pugi::xml_node tcW = tc.append_child("w:tcPr").append_child("w:tcW");
      tcW.append_attribute("w:w") = columnWidth;
      tcW.append_attribute("w:type") = "dxa";
      addParagraph(tc, {t.cellAlignment, c < static_cast<int>(row.size()) ? row[c] : ""});
    }
  }
}

std::string documentXml(const WordTableReport& doc) {
  const WordPageSetup& page = doc.pageSetup();
  pugi::xml_document xml;
  pugi::xml_node root = xml.append_child("w:document");
  root.append_attribute("xmlns:w") = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
  root.append_attribute("xmlns:r") =
      "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  pugi::xml_node body = root.append_child("w:body");
  int textWidth = twips(page.width) - twips(page.left) - twips(page.right);
  if (textWidth < 567) textWidth = 567;
  for (const auto& block : doc.blocks()) {
    if (block.isTable) addTable(body, doc.tables()[block.table], textWidth);
    else addParagraph(body, block.paragraph);
  }
  pugi::xml_node sect = body.append_child("w:sectPr");
  pugi::xml_node size = sect.append_child("w:pgSz");
  size.append_attribute("w:w") = twips(page.width);
  size.append_attribute("w:h") = twips(page.height);
  if (page.width > page.height) size.append_attribute("w:orient") = "landscape";
  pugi::xml_node margins = sect.append_child("w:pgMar");
  margins.append_attribute("w:top") = twips(page.top);
  margins.append_attribute("w:right") = twips(page.right);
  margins.append_attribute("w:bottom") = twips(page.bottom);
  margins.append_attribute("w:left") = twips(page.left);
  margins.append_attribute("w:header") = 851;
  margins.append_attribute("w:footer") = 992;
  margins.append_attribute("w:gutter") = 0;
  return saveXml(xml);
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
