/*
 * Builds the report document paragraph by paragraph: the constructor writes the heading, and
 * holeTable, holeLine and siteLines append in the order they are called. Each writer fills the
 * last, empty paragraph and opens a new one after it, so an empty paragraph always waits at the
 * end. The static text builders give the exact strings the writers put in, apart from the
 * document.
 */
#include "cpt_liquefaction_report.h"

#include "common/liquefaction_index.h"
#include "common/numbers.h"

namespace conetrak {

namespace {

using common::FormattedNumber;
using common::NumberText;
using office::ParagraphAlignment;

constexpr ParagraphAlignment kLeft = ParagraphAlignment::Left;
constexpr ParagraphAlignment kCentre = ParagraphAlignment::Center;

}  // namespace

CptLiquefactionReport::CptLiquefactionReport(const std::string& projectName, double ps0, double qc0,
                                             double dw) {
  // A new document holds one empty paragraph; the report begins below it.
  doc_.appendParagraph();
  // Only the title and project lines set an alignment; the reference and groundwater lines keep
  // the left of the line above.
  line(kCptLiquefactionTitle, kCentre);
  line("工程名称:" + projectName, kLeft);
  line(referenceText(ps0, qc0));
  line("地下水位深度(m)" + NumberText(dw));
}

void CptLiquefactionReport::line(const std::string& text, std::optional<ParagraphAlignment> alignment) {
  if (alignment) doc_.alignLastParagraph(*alignment);
  doc_.writeLastParagraph(text);
  doc_.appendParagraph();
}

std::string CptLiquefactionReport::referenceText(double ps0, double qc0) {
  std::string text;
  // A value of zero or below drops its part: ps0 5.5 with qc0 0 gives only the PsO text and four
  // blanks, and both zero give an empty line.
  if (ps0 > 0) text += "比贯入阻力基准值PsO(MPa)" + NumberText(ps0) + "    ";
  if (qc0 > 0) text += "锥尖阻力基准值qcO(MPa)" + NumberText(qc0) + "     ";
  return text;
}

std::vector<std::string> CptLiquefactionReport::headerTexts(SoundingPass pass) {
  // There are nine texts for the nine columns; only the second and third differ between the
  // passes.
  const bool single = pass == SoundingPass::Single;
  return {"层号",         single ? "Ps\n(MPa)" : "qc\n(MPa)", single ? "Pscr\n(MPa)" : "qscr\n(MPa)",
          "du\n(m)",      "αp",                             "深度\n(m)",
          "厚度\n(m)",    "液化\n判别",                     "ILEi"};
}

std::vector<std::string> CptLiquefactionReport::rowTexts(const JudgedRow& row) {
  // An ILEi of zero or below leaves the last cell empty, while every other number shows two
  // decimals.
  return {row.layer,
          FormattedNumber(row.value, "###0.00"),
          FormattedNumber(row.critical, "###0.00"),
          FormattedNumber(row.du, "##0.00"),
          FormattedNumber(row.alphaP, "##0.00"),
          FormattedNumber(row.bottom, "##0.00"),
          FormattedNumber(row.thickness, "##0.00"),
          row.liquefied ? "液化" : "不液化",
          row.ile > 0 ? FormattedNumber(row.ile, "##0.00") : ""};
}

void CptLiquefactionReport::holeTable(SoundingPass pass, const std::string& hole,
                                      const std::vector<JudgedRow>& rows) {
  line(hole + (pass == SoundingPass::Single ? "号孔单桥静探砂土液化判别表" : "号孔双桥静探砂土液化判别表"),
       kCentre);
  // Centring the paragraph both before and after the table is added keeps the text after it
  // centred until a writer sets it left.
  doc_.alignLastParagraph(kCentre);
  const int table = doc_.addTableAtEnd(9);
  doc_.alignLastParagraph(kCentre);
  // The headers fill the row the new table already holds; each judged row then appends one row.
  doc_.writeLastRow(table, headerTexts(pass));
  for (const JudgedRow& row : rows) doc_.appendTableRow(table, rowTexts(row));
}

std::string CptLiquefactionReport::gradeText(double index) {
  const std::string grade = common::LiquefactionGrade(common::finiteOrOverflow(index), kLiquefactionMaxDepth);
  // With no grade the text is empty, and the hole or site line ends with its blanks.
  return grade.empty() ? grade : "液化等级为" + grade;
}

std::string CptLiquefactionReport::holeLineText(SoundingPass pass, const std::string& hole, double index) {
  return hole + "号孔液化指数" + FormattedNumber(index, "##0.00") +
         (pass == SoundingPass::Single ? "      " : "     ") + gradeText(index);
}

void CptLiquefactionReport::holeLine(SoundingPass pass, const std::string& hole, double index) {
  line(holeLineText(pass, hole, index), kLeft);
}

std::string CptLiquefactionReport::siteLineText(double siteIndex) {
  return "场地液化指数" + FormattedNumber(siteIndex, "##0.00") + "       " + gradeText(siteIndex);
}

void CptLiquefactionReport::siteLines(double siteIndex) {
  std::string tildes;
  for (int i = 0; i < 35; ++i) tildes += "～";
  line(tildes, kLeft);
  line(siteLineText(siteIndex));
}

}  // namespace conetrak
