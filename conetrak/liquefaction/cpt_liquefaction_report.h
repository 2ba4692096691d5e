#pragma once
// CptLiquefactionReport: the document "静力触探饱和砂土液化判别表" that the
// judgement builds while it judges the holes, through the word-table layer.
// A heading with the project and the site parameters; for each hole and
// kind of sounding with a judged row a centred title and a nine-column
// table; a hole line when the hole's index passes the pass's threshold;
// at the end the separator and the site line.
//
// The writers rely on a new paragraph taking the alignment of the one
// before: lines without an alignment of their own follow the line above,
// and the text after a table stays centred until a writer sets it left.

#include <optional>
#include <string>
#include <vector>

#include "cpt_liquefaction_judgement.h"
#include "office/word_table_report.h"

namespace conetrak {

enum class SoundingPass { Single, Double };  // YDQ (ps) or YSQ (qc)

inline constexpr const char* kCptLiquefactionTitle = "静力触探饱和砂土液化判别表";

class CptLiquefactionReport {
 public:
  // The heading: an empty paragraph, the centred title, "工程名称:" & name,
  // the reference line and the groundwater line (left), then the empty
  // paragraph where the first hole title goes.
  CptLiquefactionReport(const std::string& projectName, double ps0, double qc0, double dw);

  // A hole's centred title and its table: the pass's two-line headers and
  // one row per judged row.
  void holeTable(SoundingPass pass, const std::string& hole, const std::vector<JudgedRow>& rows);
  // hole & "号孔液化指数" & I & six (single) or five (double) blanks & grade.
  void holeLine(SoundingPass pass, const std::string& hole, double index);
  // 35 "～" and "场地液化指数" & index & seven blanks & grade.
  void siteLines(double siteIndex);

  const office::WordTableReport& document() const { return doc_; }
  office::WordTableReport& document() { return doc_; }

  // The texts, as the document holds them.
  static std::string referenceText(double ps0, double qc0);
  static std::vector<std::string> headerTexts(SoundingPass pass);
  static std::vector<std::string> rowTexts(const JudgedRow& row);
  // "液化等级为" & the grade of I (common::LiquefactionGrade, 15 m), or ""
  // without a grade. An I that is not finite throws ProgramError 6.
  static std::string gradeText(double index);
  static std::string holeLineText(SoundingPass pass, const std::string& hole, double index);
  static std::string siteLineText(double siteIndex);

 private:
  // Aligns, fills and closes the last paragraph (an alignment of nullopt
  // keeps the one it inherited).
  void line(const std::string& text, std::optional<office::ParagraphAlignment> alignment = std::nullopt);

  office::WordTableReport doc_;
};

}  // namespace conetrak
