// The double builder's layer rows as printed, and what sqtjjg takes from
// them as staged: their records, whatever the rows hold.

#include "conetrak/prepare/layer_row_printer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/errors.h"
#include "common/gbk.h"
#include "tests/conetrak/sqtjjg_run.h"
#include "tests/support/error_number.h"
#include "tests/support/project_fixture.h"

namespace {

using common::ItemValue;

// Shorthands for the two kinds of item used in the tables below: a number, and a text.
ItemValue n(double v) { return ItemValue::number(v); }
ItemValue txt(const char* text) { return ItemValue::text(text); }

// One layer row as printLayerRow takes it: hole key and thickness, then qc and fs as the two
// values, in that order.
struct Row {
  std::string hole;
  double thickness;
  ItemValue qc;
  ItemValue fs;
};

// recordCount is checked only when the sqtjjg run returns a result. A non-zero printError means
// printing stopped at the first failing row and nothing was staged.
struct PrintedCase {
  const char* name;
  std::vector<Row> rows;
  size_t recordCount;  // the SQTJJG lines of the layer when sqtjjg runs to its end
  int printError = 0;  // the failure of printing a row (then nothing is staged)
};

// Makes gtest name a failing parameter by its case name instead of dumping the struct's bytes.
void PrintTo(const PrintedCase& c, std::ostream* os) { *os << c.name; }

class PrintedLayerRows : public ::testing::TestWithParam<PrintedCase> {};

// Each row is printed into one text and followed by CRLF, then the four-field END line is added;
// the text is staged in GBK as layer 1, and sqtjjg runs with OK pressed for any box.
TEST_P(PrintedLayerRows, GiveTheirRecordsWhenReadBack) {
  const PrintedCase& c = GetParam();
  std::string contents;
  int printError = 0;
  for (const Row& r : c.rows) {
    const ItemValue values[2] = {r.qc, r.fs};
    // errorOf yields the error number the call raised, or 0. The loop breaks on the first failure,
    // so the half-built text is never staged.
    printError = testsupport::errorOf([&] { conetrak::printLayerRow(contents, r.hole, r.thickness, values, 2); });
    if (printError != 0) break;
    contents += "\r\n";
  }
  EXPECT_EQ(printError, c.printError);
  if (printError != 0) return;
  // Four END fields, one for each column of a double-bridge row: hole, thickness, qc, fs.
  contents += "END,END,END,END\r\n";

  // A text GBK cannot hold is never staged: the builder fails on it.
  const std::optional<std::string> bytes = common::utf8ToGbk(contents);
  // A nullopt means some character has no GBK form, as in the "K😀" case. Such a case checks only
  // the print step.
  if (!bytes) return;
  testsupport::ProjectFixture p;
  // DCSH names a single stratum with code 1, so the layer sqtjjg looks for is the SQT1.XM1 written
  // next.
  p.write("DCSH.XM1", "1,1,,,,,\nEND,,,,,,\n");
  p.writeBytes("SQT1.XM1", *bytes);
  const testsupport::ScriptedRun run =
      testsupport::runScripted("button OK\n", testsupport::runSqtjjg);
  // For "plain keys, several holes": recordCount 2 (a qc record and an fs record for layer 1) plus
  // the END line makes 3 line feeds.
  if (run.result) {
    const std::string results = p.bytes("SQTJJG.XM1");
    // The layer's lines, then the END line.
    EXPECT_EQ(static_cast<size_t>(std::count(results.begin(), results.end(), '\n')), c.recordCount + 1);
  }
}

// Cases with recordCount 0 and no printError end either before the staging or in a failed sqtjjg
// run, so their count is never compared.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintedLayerRows,
    ::testing::Values(
        PrintedCase{"plain keys, several holes",
                    {{"K1", 1.5, n(1375), n(33)}, {"K1", 0.5, n(2375.25), n(52.5)},
                     {"K2", 1.3, n(1475), n(31)}, {"K3", 0.9, n(9375), n(2)},
                     {"K4", 2.3, n(1000), n(0)}},
                    2},
        PrintedCase{"a hole met again after others",
                    {{"K1", 1.5, n(1375), n(33)}, {"K2", 1.3, n(1475), n(31)},
                     {"K1", 0.7, n(3375), n(12)}, {"K3", 0.9, n(1575), n(21)}},
                    2},
        PrintedCase{"thin rows and qc at 0.1 are left out, as printed",
                    {{"K1", 0.1, n(1375), n(33)}, {"K1", 0.104, n(1375), n(33)},
                     {"K1", 0.106, n(1200), n(30)}, {"K2", 1.0, n(0.1), n(5)},
                     {"K2", 1.0, n(0.10000001), n(5)}, {"K3", 1.0, n(1400), n(40)},
                     {"K4", 0.004, n(1500), n(40)}},
                    2},
        PrintedCase{"thicknesses and values read back as printed",
                    {{"K1", 1.005, n(1234.567890123456789), n(1e-5)},
                     {"K2", 2.0 / 3.0, n(1.0 / 3.0), n(2e15)},
                     {"K3", 12345.678, n(1500.125), n(-5)}},
                    2},
        // Printed, they would read back as 1.
        PrintedCase{"thicknesses beyond the range are an overflow",
                    {{"K1", std::numeric_limits<double>::infinity(), n(1375), n(33)},
                     {"K2", -std::numeric_limits<double>::infinity(), n(1475), n(31)},
                     {"K3", 1.0, n(1575), n(35)}},
                    0, common::err::Overflow},
        PrintedCase{"empty values read back as 0",
                    {{"K1", 1.5, ItemValue(), n(33)}, {"K2", 1.5, n(1200), ItemValue()},
                     {"K3", 1.5, n(1300), n(20)}},
                    2},
        PrintedCase{"no row kept", {{"K1", 0.05, n(1375), n(33)}}, 0},
        PrintedCase{"an empty key", {{"", 1.5, n(1375), n(33)}, {"K2", 1.5, n(1475), n(31)}}, 2},
        PrintedCase{"a Chinese key", {{"孔1", 1.5, n(1375), n(33)}, {"孔2", 1.5, n(1475), n(31)}}, 2},
        PrintedCase{"values too large for their sums",
                    {{"K1", 2.0, n(1e308), n(33)}, {"K2", 1.5, n(1475), n(31)}}, 0},
        PrintedCase{"a key with a comma",
                    {{"K,1", 1.5, n(1375), n(33)}, {"K2", 1.5, n(1475), n(31)}}, 0},
        PrintedCase{"a key with a double quote",
                    {{"\"K1\"", 1.5, n(1375), n(33)}, {"K\"2", 1.5, n(1475), n(31)}}, 2},
        PrintedCase{"keys with blanks or tabs at an end",
                    {{" K1", 1.5, n(1375), n(33)}, {"K1", 1.5, n(1475), n(31)}, {"K2\t", 1.5, n(1575), n(35)}},
                    2},
        PrintedCase{"a key with a line break",
                    {{"K\r\n1", 1.5, n(1375), n(33)}, {"K2", 1.5, n(1475), n(31)}}, 0},
        PrintedCase{"a key END ends the reading",
                    {{"K1", 1.5, n(1375), n(33)}, {"END", 1.5, n(1475), n(31)}, {"K3", 1.5, n(1575), n(35)}},
                    2},
        PrintedCase{"a key GBK cannot hold", {{"K😀", 1.5, n(1375), n(33)}}, 0},
        PrintedCase{"a text fs", {{"K1", 1.5, n(1375), txt("粉土")}, {"K2", 1.5, n(1475), txt("3, 4")}}, 0},
        PrintedCase{"a qc of numeric text", {{"K1", 1.5, txt("215.3"), n(33)}, {"K2", 1.5, n(1475), n(31)}},
                    2}));

}  // namespace

namespace {

// The lines as the layer files hold them, pieces of every length.
TEST(LayerRowPrinter, PrintsRowsAsTheFilesHoldThem) {
  // line is the exact text printLayerRow appends for two values. It has no line break, because the
  // caller adds it.
  struct Case {
    std::string hole;
    double thickness;
    ItemValue qc;
    ItemValue fs;
    const char* line;
  };
  // Thickness is printed fixed with two decimals (12.345 gives 12.35, 0.006 gives 0.01). A number
  // gets a blank before it unless it is negative, and a blank after it; texts and empty items get
  // no blanks.
  const std::vector<Case> cases = {
      {"K1", 1.5, n(1375), n(33), "K1,1.50, 1375 , 33 "},
      {"", 0.3, n(800), ItemValue(), ",0.30, 800 ,"},
      {"K12", 1.5, ItemValue(), txt("粉土"), "K12,1.50,,粉土"},
      {"K123", 12.345, n(-0.5), n(1e-5), "K123,12.35,-.5 , 1E-05 "},
      {"K1234567", 123.4, n(1234.5678), n(0), "K1234567,123.40, 1234.5678 , 0 "},
      {"K12345678901234", 0.006, n(1234.56789012345), n(2e15), "K12345678901234,0.01, 1234.56789012345 , 2E+15 "},
      {"K123456789012345", 1000.004, n(-1234.56789012345), n(7), "K123456789012345,1000.00,-1234.56789012345 , 7 "},
      {"孔号很长的一个钻孔名称", 2.0, txt("a text longer than sixteen"), n(5.5),
       "孔号很长的一个钻孔名称,2.00,a text longer than sixteen, 5.5 "},
  };
  // With count 1 only qc is printed. The expected line is cut at its last comma, which in every
  // case here comes just before the fs piece.
  for (int count : {2, 1}) {
    for (const Case& c : cases) {
      const ItemValue values[2] = {c.qc, c.fs};
      std::string expected = c.line;
      if (count == 1) expected = expected.substr(0, expected.rfind(','));
      std::string alone;
      conetrak::printLayerRow(alone, c.hole, c.thickness, values, count);
      EXPECT_EQ(alone, expected);
      // Printed into a layer's text, after the rows already there.
      std::string text = "K0,1.00, 5 , 1 \r\n";
      conetrak::printLayerRow(text, c.hole, c.thickness, values, count);
      EXPECT_EQ(text, "K0,1.00, 5 , 1 \r\n" + expected);
    }
  }
}

// A row is the hole, the thickness and the values' print forms joined by
// commas, whatever their forms: every hole with every thickness and every
// pair of values.
TEST(LayerRowPrinter, JoinsTheHoleTheThicknessAndThePrintForms) {
  // Every hole is tried with every thickness, every ordered pair of values and both counts: 3 × 6
  // × 8 × 8 × 2 = 2304 checks.
  const std::vector<std::string> holes = {"", "K1", "孔号很长的一个钻孔名称"};
  struct Printed {
    double value;
    const char* text;
  };
  // Large thicknesses still print in full fixed digits with two decimals; 1e40 comes out as 41
  // digits and ".00".
  const Printed thicknesses[] = {
      {0.3, "0.30"},
      {1.5, "1.50"},
      {123456789012.5, "123456789012.50"},
      {1e25, "10000000000000000000000000.00"},
      {1e40, "10000000000000000000000000000000000000000.00"},
      {-2.5, "-2.50"},
  };
  const std::string longText(40, 't');
  // The largest double prints rounded to 15 significant digits in E form. 0.000123456789012345
  // keeps plain digits with no leading zero, and an empty item prints as nothing.
  const std::vector<std::pair<ItemValue, std::string>> values = {
      {n(1375), " 1375 "},
      {n(-1.23456789012345e-5), "-1.23456789012345E-05 "},
      {n(-123456789012345), "-123456789012345 "},
      {n(1.7976931348623157e308), " 1.79769313486232E+308 "},
      {n(0.000123456789012345), " .000123456789012345 "},
      {ItemValue(), ""},
      {txt("a text"), "a text"},
      {txt(longText.c_str()), longText},
  };
  for (const std::string& hole : holes)
    for (const Printed& thickness : thicknesses)
      for (const auto& [first, firstText] : values)
        for (const auto& [second, secondText] : values) {
          const ItemValue row[2] = {first, second};
          // The expected row for count 1: hole, thickness and the first value's form, joined by
          // commas. For count 2, a comma and the second form are added.
          const std::string one = hole + "," + thickness.text + "," + firstText;
          for (int count : {1, 2}) {
            // The row already there ends in CRLF, and printLayerRow must append after it without
            // adding a line break of its own.
            std::string text = "K0,1.00, 5 \r\n";
            conetrak::printLayerRow(text, hole, thickness.value, row, count);
            EXPECT_EQ(text, "K0,1.00, 5 \r\n" + one + (count == 2 ? "," + secondText : ""))
                << hole << " " << thickness.text << " " << firstText << " " << secondText;
          }
        }
}

}  // namespace

