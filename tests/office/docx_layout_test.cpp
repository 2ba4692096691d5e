// How a document lays its tables out: the fonts it names, one line height,
// and columns as wide as their widest text.
#include <gtest/gtest.h>

#include <numeric>
#include <sstream>

#include "common/atomic_writer.h"
#include "office/docx_column_widths.h"
#include "office/word_table_report.h"
#include "office_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

// Text width in twips at 10.5 points: Times New Roman's digits half an em,
// its point a quarter, a Chinese character one em; the widest line counts.
TEST(DocxLayout, TextWidthIsThatOfTheWidestLine) {
  const std::pair<const char*, int> cases[] = {
      {"", 0},
      {"150.00", 578},       // 5 x 500 + 250 thousandths of 210 twips
      {"液　化", 630},
      {"(米^-1)", 624},      // 333 + 1000 + 469 + 333 + 500 + 333
      {"标贯\n起始\n深度\n(米)", 420},
      {"判 别\r\n  \r\n结 果", 473},
  };
  for (const auto& [text, twips] : cases) EXPECT_EQ(office::docxTextWidth(text), twips) << text;
}

office::WordTableReport::Table table(std::vector<std::vector<std::string>> rows) {
  office::WordTableReport::Table t;
  t.columns = static_cast<int>(rows.front().size());
  t.rows = std::move(rows);
  return t;
}

int sum(const std::vector<int>& widths) { return std::accumulate(widths.begin(), widths.end(), 0); }

TEST(DocxLayout, EachColumnHoldsItsWidestTextAndTheTableFillsTheLine) {
  const auto t = table({{"层\n号", "标贯\n实测\n击数", "判 别\n\n结 果", "Wi\n(米^-1)"},
                        {"3", "150.00", "不液化", "10.00"},
                        {"4", "14.00", "液　化", ""}});
  const std::vector<int> widths = office::docxColumnWidths(t, 4000);
  ASSERT_EQ(widths.size(), 4u);
  EXPECT_EQ(sum(widths), 4000);
  const int margins = 2 * office::kDocxCellMarginTwips;
  const int widest[] = {210, 578, 630, 624};
  for (int c = 0; c < 4; ++c) EXPECT_GE(widths[c], widest[c] + margins) << c;
  // The room left is shared equally: the widths differ as the texts do.
  EXPECT_EQ(widths[2] - widths[0], 630 - 210);
}

TEST(DocxLayout, ColumnsTooWideTogetherShrinkInProportion) {
  const auto t = table({{std::string(40, '0'), std::string(20, '0')}});
  const std::vector<int> widths = office::docxColumnWidths(t, 3000);
  EXPECT_EQ(sum(widths), 3000);
  // Needs of 4200 and 2100 twips of text, each with 256 of margins and room.
  EXPECT_NEAR(widths[0] * 2356.0 / (widths[1] * 4456.0), 1.0, 0.002);
}

// Read back by python-docx: the document defaults name Times New Roman for
// Latin letters and digits and 宋体 for Chinese, on lines of 13 points
// exactly; the grid holds the sized columns.
TEST(DocxLayout, DocumentNamesItsFontsAndSizesItsColumns) {
  office::WordTableReport doc;
  doc.setPageSetup({21, 29, 1, 1, 2.5, 1});
  const int k = doc.addTableAtEnd(3);
  doc.writeLastRow(k, {"层号", "标贯\n实测\n击数", "判别"});
  doc.appendTableRow(k, {"3", "150.00", "液　化"});
  testsupport::TempDir dir;
  const std::string path = dir.file("表.docx");
  common::writeFileAtomic(path, doc.toBytes());

  testsupport::Dump d(path, {"--layout"});
  ASSERT_TRUE(d.ok()) << d.error();
  EXPECT_EQ(d.all("fonts"), std::vector<std::string>{"Times New Roman"});  // ascii
  EXPECT_EQ(d.get("fonts", "Times New Roman"), "Times New Roman\t宋体");     // hAnsi, eastAsia
  EXPECT_EQ(d.get("lines", "260"), "exact");
  std::vector<int> widths;
  std::stringstream list(d.get("widths", "1"));
  for (std::string w; std::getline(list, w, ',');) widths.push_back(std::stoi(w));
  // 21 cm less margins of 2.5 and 1 cm, in twips.
  EXPECT_EQ(widths, office::docxColumnWidths(doc.tables()[0], 11906 - 1417 - 567));
  EXPECT_EQ(sum(widths), 11906 - 1417 - 567);
}

}  // namespace
