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

// The runs of a text: a line feed (or CR LF, or CR) is a line break, a tab
// a tab; characters XML cannot hold are dropped.
void appendRuns(std::string& out, std::string_view raw) {
  if (raw.empty()) return;
  const std::string text = xmlSafeText(raw);
  out += "<w:r>";
  size_t piece = 0;  // start of the text not yet written
  auto flush = [&](size_t end) {
    if (end <= piece) return;
    out += "<w:t xml:space=\"preserve\">";
    appendEscaped(out, std::string_view(text).substr(piece, end - piece), false);
    out += "</w:t>";
  };
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      flush(i);
      out += "<w:br/>";
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      piece = i + 1;
    } else if (c == '\t') {
      flush(i);
      out += "<w:tab/>";
      piece = i + 1;
    }
  }
  flush(text.size());
  out += "</w:r>";
}

// A paragraph's start tag and its alignment.
std::string paragraphStart(ParagraphAlignment alignment) {
  return std::string("<w:p><w:pPr><w:jc w:val=\"") +
         (alignment == ParagraphAlignment::Center ? "center" : "left") + "\"/></w:pPr>";
}

void appendParagraph(std::string& out, ParagraphAlignment alignment, std::string_view text) {
  out += paragraphStart(alignment);
  appendRuns(out, text);
  out += "</w:p>";
}

std::string sectionProperties(const WordPageSetup& page) {
  std::string out = "<w:sectPr><w:pgSz w:w=\"" + std::to_string(twips(page.width)) + "\" w:h=\"" +
                    std::to_string(twips(page.height)) + "\"";
  if (page.width > page.height) out += " w:orient=\"landscape\"";
  out += "/><w:pgMar w:top=\"" + std::to_string(twips(page.top)) + "\" w:right=\"" +
         std::to_string(twips(page.right)) + "\" w:bottom=\"" + std::to_string(twips(page.bottom)) +
         "\" w:left=\"" + std::to_string(twips(page.left)) +
         "\" w:header=\"851\" w:footer=\"992\" w:gutter=\"0\"/></w:sectPr>";
  return out;
}

// document.xml, written piece by piece as the archive deflates it: a long
// report holds hundreds of thousands of cells, and its text whole would take
// many times the memory of the document's content.
class DocumentXml : public PartSource {
 public:
  explicit DocumentXml(const WordTableReport& doc) : doc_(doc) {
    const WordPageSetup& page = doc.pageSetup();
    textWidth_ = twips(page.width) - twips(page.left) - twips(page.right);
    if (textWidth_ < 567) textWidth_ = 567;
  }

  void start() override {
    block_ = 0;
    row_ = 0;
    begun_ = inTable_ = ended_ = false;
  }

  bool next(std::string& out) override {
    if (ended_) return false;
    if (!begun_) {
      out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
             "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
             "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><w:body>";
      begun_ = true;
    }
    const auto& blocks = doc_.blocks();
    while (out.size() < kPiece && block_ < blocks.size()) {
      const WordTableReport::Block& block = blocks[block_];
      if (!block.isTable) {
        appendParagraph(out, block.paragraph.alignment, block.paragraph.text);
        ++block_;
      } else if (appendTableRows(out, doc_.tables()[block.table])) {
        ++block_;
      }
    }
    if (block_ == blocks.size()) {
      out += sectionProperties(doc_.pageSetup());
      out += "</w:body></w:document>";
      ended_ = true;
    }
    return true;
  }

 private:
  static constexpr size_t kPiece = 1 << 16;

  // Appends the table's rows from row_ on until the piece is full; true
  // once the table is written to its end.
  bool appendTableRows(std::string& out, const WordTableReport::Table& t) {
    if (!inTable_) startTable(out, t);
    for (; row_ < t.rows.size() && out.size() < kPiece; ++row_) {
      const std::vector<std::string>& row = t.rows[row_];
      out += "<w:tr>";
      for (int c = 0; c < t.columns; ++c) {
        out += cellStarts_[c];
        if (c < static_cast<int>(row.size())) appendRuns(out, row[c]);
        out += "</w:p></w:tc>";
      }
      out += "</w:tr>";
    }
    if (row_ < t.rows.size()) return false;
    out += "</w:tbl>";
    row_ = 0;
    inTable_ = false;
    return true;
  }

  // The table's properties and its grid of column widths; then the start of
  // a cell of each column up to its text: every cell of a column has the
  // same width and alignment.
  void startTable(std::string& out, const WordTableReport::Table& t) {
    const std::vector<int> widths = docxColumnWidths(t, textWidth_);
    out += "<w:tbl><w:tblPr>";
    if (t.gridStyle) out += "<w:tblStyle w:val=\"TableGrid\"/>";
    out += "<w:tblW w:w=\"" + std::to_string(textWidth_) + "\" w:type=\"dxa\"/>";
    // A plain table is framed as the word processor frames a new table; the
    // grid style frames it by itself.
    if (!t.gridStyle) out += docxTableBorders();
    out += "<w:tblLayout w:type=\"fixed\"/><w:tblLook w:val=\"04A0\"/></w:tblPr><w:tblGrid>";
    for (int c = 0; c < t.columns; ++c) out += "<w:gridCol w:w=\"" + std::to_string(widths[c]) + "\"/>";
    out += "</w:tblGrid>";
    const std::string paragraph = paragraphStart(t.cellAlignment);
    inTable_ = true;
    cellStarts_.clear();
    for (int c = 0; c < t.columns; ++c)
      cellStarts_.push_back("<w:tc><w:tcPr><w:tcW w:w=\"" + std::to_string(widths[c]) +
                            "\" w:type=\"dxa\"/></w:tcPr>" + paragraph);
  }

  const WordTableReport& doc_;
  int textWidth_ = 0;
  size_t block_ = 0;
  size_t row_ = 0;  // the next row of the table at block_
  bool begun_ = false, inTable_ = false, ended_ = false;
  std::vector<std::string> cellStarts_;
};

}  // namespace

std::string docxBytes(const WordTableReport& doc) {
  ZipPackage package;
  package.put("[Content_Types].xml", docxContentTypes());
  package.put("_rels/.rels", docxPackageRelationships());
  package.put("word/document.xml", "");  // its place: the part is streamed
  package.put("word/_rels/document.xml.rels", docxDocumentRelationships());
  package.put("word/styles.xml", docxStyles());
  package.put("word/settings.xml", docxSettings());
  DocumentXml document(doc);
  return package.toBytes({{"word/document.xml", &document}});
}

}  // namespace office
