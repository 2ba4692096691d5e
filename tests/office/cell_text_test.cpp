// The pure pieces under the workbook: how a cell text is stored, how texts
// are made safe for XML, header sections and cell addresses.
#include <gtest/gtest.h>

#include "common/errors.h"
#include "office/cell_address.h"
#include "office/cell_text.h"
#include "office/header_footer.h"
#include "office/xml_text.h"

namespace {

// One expectation for numericCellText. format is the number format the cell should get so that the
// stored value shows the original text again: "007" is stored as 7 with "000", so the leading
// zeros reappear.
struct NumberCase {
  const char* text;
  const char* value;   // nullptr: stored as a string
  const char* format;
};

TEST(CellText, PlainDecimalNumbersKeepTheirShownText) {
  // Every leading digit before the point becomes a "0" in the format ("00.5" gives "00.0"), while
  // a bare leading point gives "#" (".85" gives "#.00"). A trailing point stays in the format
  // ("12." gives "0."). Fifteen digits are still a number but sixteen are not.
  const NumberCase cases[] = {
      {"12.50", "12.50", "0.00"},
      {".85", "0.85", "#.00"},
      {"-.5", "-0.5", "#.0"},
      {"0", "0", "0"},
      {"150", "150", "0"},
      {"007", "7", "000"},
      {"00.5", "0.5", "00.0"},
      {"-3", "-3", "0"},
      {"12.", "12", "0."},
      {"123456789012345", "123456789012345", "0"},
      {"0.000000000000001", "0.000000000000001", "0.000000000000000"},
      // Strings: not plain decimals, no number shows them, or too many digits.
      {"", nullptr, ""},
      {"-", nullptr, ""},
      {".", nullptr, ""},
      {"-0", nullptr, ""},
      {"-0.00", nullptr, ""},
      {"+5", nullptr, ""},
      {" 12", nullptr, ""},
      {"12 ", nullptr, ""},
      {"1E3", nullptr, ""},
      {"1,000", nullptr, ""},
      {"3-1", nullptr, ""},
      {"1.2.3", nullptr, ""},
      {"<140.0", nullptr, ""},
      {"9.1*", nullptr, ""},
      {"1234567890123456", nullptr, ""},
      {"１２", nullptr, ""},  // full-width digits
  };
  for (const auto& c : cases) {
    auto n = office::numericCellText(c.text);
    if (!c.value) {
      EXPECT_FALSE(n.has_value()) << "\"" << c.text << "\"";
      continue;
    }
    ASSERT_TRUE(n.has_value()) << c.text;
    // The values are compared as doubles, so the spelling of the stored value does not matter,
    // only the number it denotes: ".85" may be stored as "0.85".
    EXPECT_EQ(std::stod(n->value), std::stod(c.value)) << c.text;
    EXPECT_EQ(n->formatCode, c.format) << c.text;
  }
}

// xmlSafeText drops the characters XML cannot hold: controls other than tab, LF and CR, and
// U+FFFE. spreadsheetText instead writes them as _xHHHH_ escapes. Both turn each byte of broken
// UTF-8 into U+FFFD, so the cut sequence E5 B7 yields two of them.
TEST(XmlText, TextsAreMadeSafeForXml) {
  struct Case {
    std::string in, safe, spreadsheet;
  };
  // The literal is split after \x01 so that the hex escape ends there; otherwise "\x01b" would be
  // read as the single byte 0x1B. spreadsheetText escapes a well-formed literal _xHHHH_ by writing
  // its underscore as _x005F_, and leaves malformed ones such as "_x41_" or "_xZZZZ_" alone.
  const Case cases[] = {
      {"工程 <a&b>", "工程 <a&b>", "工程 <a&b>"},  // markup is pugixml's to escape
      {"a\tb\nc\r", "a\tb\nc\r", "a\tb\nc\r"},
      {std::string("a\x01" "b\x1F", 4), "ab", "a_x0001_b_x001F_"},
      {"_x0041_", "_x0041_", "_x005F_x0041_"},
      {"_x41_ _xZZZZ_", "_x41_ _xZZZZ_", "_x41_ _xZZZZ_"},
      {"\xEF\xBF\xBE", "", "_xFFFE_"},
      {"bad\xFF" "byte", "bad\xEF\xBF\xBD" "byte", "bad\xEF\xBF\xBD" "byte"},
      {"cut\xE5\xB7", "cut\xEF\xBF\xBD\xEF\xBF\xBD", "cut\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(office::xmlSafeText(c.in), c.safe) << c.in;
    EXPECT_EQ(office::spreadsheetText(c.in), c.spreadsheet) << c.in;
  }
}

// Text before any &L, &C or &R code counts as the centre section. Sections come out in L, C, R
// order. "&&" is a literal ampersand, not a section start. Font and size codes stay inside their
// section, and empty text removes the section, as "&LA&&B&RC" to "&RC" shows.
TEST(HeaderFooter, OneSectionChangesTheOthersStay) {
  struct Case {
    const char* before;
    office::HeaderSection section;
    const char* text;
    const char* after;
  };
  using S = office::HeaderSection;
  const Case cases[] = {
      {"", S::Right, "第 &P 页", "&R第 &P 页"},
      {"&L机密&R旧", S::Right, "新", "&L机密&R新"},
      {"居中无代码", S::Left, "    计算:", "&L    计算:&C居中无代码"},
      {"&L&\"宋体,加粗\"&12左&C中", S::Center, "校核:", "&L&\"宋体,加粗\"&12左&C校核:"},
      {"&LA&&B&RC", S::Left, "", "&RC"},
      {"&R第 &P 页，共 &N 页", S::Center, "x", "&Cx&R第 &P 页，共 &N 页"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(office::replaceHeaderSection(c.before, c.section, c.text), c.after) << c.before;
}

// Columns are bijective base 26: Z is 26, AA is 27, AZ is 52. The limits are column XFD (16384)
// and row 1048576. parseCell ignores case and "$", and parseRange orders the corners, so "A14:A6"
// covers rows 6 to 14. Row 0, a column or row past the limit, trailing letters, signs and four
// letters all throw.
TEST(CellAddress, NamesAndNumbersAgree) {
  struct Case {
    const char* name;
    int row, col;
  };
  const Case cases[] = {{"A1", 1, 1},      {"Z9", 9, 26},          {"AA10", 10, 27},
                        {"AZ1", 1, 52},    {"XFD1048576", 1048576, 16384}};
  for (const auto& c : cases) {
    EXPECT_EQ(office::cellName({c.row, c.col}), c.name);
    // The braced value is parenthesised because its comma would otherwise split the macro's
    // arguments.
    EXPECT_EQ(office::parseCell(c.name), (office::CellRef{c.row, c.col}));
  }
  EXPECT_EQ(office::parseCell("$b$7"), (office::CellRef{7, 2}));
  EXPECT_EQ(office::parseRange("A14:A6"), (office::CellRange{6, 1, 14, 1}));
  EXPECT_EQ(office::rangeName(office::parseRange("o50:a6")), "A6:O50");
  for (const char* bad : {"", "A", "1", "A0", "XFE1", "A1048577", "A1B", "A-1", "AAAA1"})
    EXPECT_THROW(office::parseCell(bad), common::ProgramError) << bad;
}

}  // namespace
