/*
 * Builds, as strings, the fixed XML parts of every .docx package: content types, the two
 * relationship parts, styles and settings. Each function except docxTableBorders returns a whole
 * part that starts with the shared XML declaration. docxTableBorders returns only a fragment:
 * docxStyles splices it into the grid table style, and the document writer puts it into each plain
 * table. The part names and relationship targets here have to match the names docxBytes puts into
 * the zip package.
 */
#include "office/docx_parts.h"

namespace office {

namespace {
// Declaration ended by CR LF, put at the front of each whole part.
constexpr const char* kDeclaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
// WordprocessingML namespace, bound to the w prefix on the root of the styles and settings parts.
constexpr const char* kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
}  // namespace

// Files ending in rels or xml get their content type from the Default entries. Each Override names
// one part that docxBytes puts into the package, so a new part added there needs its own entry
// here.
std::string docxContentTypes() {
  return std::string(kDeclaration) +
         R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
         R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
         R"(<Default Extension="xml" ContentType="application/xml"/>)"
         R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
         R"(<Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>)"
         R"(<Override PartName="/word/settings.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml"/>)"
         R"(</Types>)";
}

// The package's single relationship marks word/document.xml as the main document.
std::string docxPackageRelationships() {
  return std::string(kDeclaration) +
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
         R"(</Relationships>)";
}

// Relationships of document.xml: rId1 is the styles part and rId2 the settings part. The targets
// are relative to the word/ folder.
std::string docxDocumentRelationships() {
  return std::string(kDeclaration) +
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
         R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings" Target="settings.xml"/>)"
         R"(</Relationships>)";
}

// w:sz counts eighths of a point, so 4 gives half-point lines. Color auto leaves the colour to the
// word processor.
std::string docxTableBorders() {
  return R"(<w:tblBorders>)"
         R"(<w:top w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
         R"(<w:left w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
         R"(<w:bottom w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
         R"(<w:right w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
         R"(<w:insideH w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
         R"(<w:insideV w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
         R"(</w:tblBorders>)";
}

// Left and right cell margins of 108 twips, the same value as kDocxCellMarginTwips, which
// docxColumnWidths adds to each column's need. If one is changed without the other, the widest
// text of a column can wrap.
std::string docxStyles() {
  const std::string cellMargins =
      R"(<w:tblCellMar><w:top w:w="0" w:type="dxa"/><w:left w:w="108" w:type="dxa"/>)"
      R"(<w:bottom w:w="0" w:type="dxa"/><w:right w:w="108" w:type="dxa"/></w:tblCellMar>)";
  // The default run size is 21 half-points, which is 10.5 points and matches kDocxFontTwips (210).
  // The exact line of 260 twips is 13 points. TableGrid is based on TableNormal and adds the
  // borders; both styles carry the same cell margins.
  return std::string(kDeclaration) + "<w:styles xmlns:w=\"" + kW + "\">" +
         R"(<w:docDefaults><w:rPrDefault><w:rPr>)"
         R"(<w:rFonts w:ascii="Times New Roman" w:eastAsia="宋体" w:hAnsi="Times New Roman" w:cs="Times New Roman"/>)"
         R"(<w:kern w:val="2"/><w:sz w:val="21"/><w:szCs w:val="21"/>)"
         R"(<w:lang w:val="en-US" w:eastAsia="zh-CN" w:bidi="ar-SA"/>)"
         R"(</w:rPr></w:rPrDefault>)"
         // One exact line height: a line of Chinese sits on the same baseline
         // as a line of digits in the next cell of a row, whatever font
         // stands in for 宋体.
         R"(<w:pPrDefault><w:pPr><w:spacing w:line="260" w:lineRule="exact"/></w:pPr></w:pPrDefault>)"
         R"(</w:docDefaults>)"
         R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/><w:qFormat/>)"
         R"(<w:pPr><w:widowControl w:val="0"/></w:pPr></w:style>)"
         R"(<w:style w:type="character" w:default="1" w:styleId="DefaultParagraphFont">)"
         R"(<w:name w:val="Default Paragraph Font"/><w:uiPriority w:val="1"/><w:semiHidden/><w:unhideWhenUsed/></w:style>)"
         R"(<w:style w:type="table" w:default="1" w:styleId="TableNormal"><w:name w:val="Normal Table"/>)"
         R"(<w:uiPriority w:val="99"/><w:semiHidden/><w:unhideWhenUsed/>)"
         R"(<w:tblPr><w:tblInd w:w="0" w:type="dxa"/>)" +
         cellMargins +
         R"(</w:tblPr></w:style>)"
         R"(<w:style w:type="numbering" w:default="1" w:styleId="NoList"><w:name w:val="No List"/>)"
         R"(<w:uiPriority w:val="99"/><w:semiHidden/><w:unhideWhenUsed/></w:style>)"
         R"(<w:style w:type="table" w:styleId="TableGrid"><w:name w:val="Table Grid"/>)"
         R"(<w:basedOn w:val="TableNormal"/><w:uiPriority w:val="59"/>)"
         R"(<w:tblPr>)" +
         docxTableBorders() + cellMargins +
         R"(</w:tblPr></w:style>)"
         R"(</w:styles>)";
}

// A default tab stop of 420 twips comes to about 0.74 cm. compressPunctuation lets the word
// processor narrow East-Asian punctuation.
std::string docxSettings() {
  return std::string(kDeclaration) + "<w:settings xmlns:w=\"" + kW + "\">" +
         R"(<w:defaultTabStop w:val="420"/><w:characterSpacingControl w:val="compressPunctuation"/>)"
         R"(<w:compat><w:compatSetting w:name="compatibilityMode" w:uri="http://schemas.microsoft.com/office/word" w:val="15"/></w:compat>)"
         R"(</w:settings>)";
}

}  // namespace office
