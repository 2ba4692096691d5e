// A word-processor report built the way the reports build theirs (heading
// paragraphs, a grid table with a two-line header, a plain table), saved as
// .docx and read back with python-docx.
#include <gtest/gtest.h>

#include "common/atomic_writer.h"
#include "common/errors.h"
#include "office/word_report_delivery.h"
#include "office/word_table_report.h"
#include "office_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

using office::ParagraphAlignment;

// Builds the document the test reads back.
office::WordTableReport twoTableReport() {
  office::WordTableReport doc;
  // Sizes are in centimetres and read back in twips at 567 a centimetre, so the 21 cm width
  // becomes 11906 and the 2.5 cm margin becomes 1417.
  doc.setPageSetup({21, 29, 1, 1, 2.5, 1});
  // Heading: left-aligned lines, then an empty paragraph.
  doc.alignLastParagraph(ParagraphAlignment::Left);
  // The angle brackets and ampersand must come back as plain text, not as markup.
  doc.writeLastParagraph("工程名称: 某某大厦 <A&B>");
  doc.appendParagraph();
  doc.writeLastParagraph("液化判别最大深度: 20米");
  doc.appendParagraph();
  // The two appends leave paragraph 3 empty and start paragraph 4, which becomes the centred
  // title.
  doc.appendParagraph();
  // A centred title; the table is added on a centred paragraph.
  doc.alignLastParagraph(ParagraphAlignment::Center);
  doc.writeLastParagraph("第2层 粉土 液化判别表");
  doc.appendParagraph();
  // Tables are numbered from 1. The table reads back between paragraph 4 and the paragraph just
  // appended, which stays the last paragraph.
  int t1 = doc.addTableAtEnd(3);
  // This fills the table's first row, and the dump shows the newline escaped as \n.
  doc.writeLastRow(t1, {"孔号", "深度\n(m)", "判别"});
  // Without this call the table reads back as Normal Table, as the second table does.
  doc.setTableStyle(t1, office::WordTableReport::kGridStyle);
  doc.appendTableRow(t1, {"ZK1", "3.5", "液化"});
  // An empty text reads back as an empty cell, and table 1 ends with three rows of three cells.
  doc.appendTableRow(t1, {"ZK2", "", "不液化"});
  // The paragraph behind the table is centred until set back to left.
  doc.writeLastParagraph("  ");
  doc.appendParagraph();
  doc.alignLastParagraph(ParagraphAlignment::Left);
  doc.writeLastParagraph("共2个点\t完");
  doc.appendParagraph();
  int t2 = doc.addTableAtEnd(2);
  // Only as many texts as the table has columns are kept, so the third is dropped.
  doc.writeLastRow(t2, {"a", "b", "beyond the columns"});
  // A short row leaves its remaining cells empty.
  doc.appendTableRow(t2, {"c"});
  return doc;
}

TEST(WordReport, TwoTablesReadBackInDocumentOrder) {
  testsupport::TempDir dir;
  office::WordTableReport doc = twoTableReport();
  EXPECT_EQ(doc.tables().size(), 2u);
  const std::string path = dir.file("砂(粉)土液化判别成果表DAT.docx");
  common::writeFileAtomic(path, doc.toBytes());

  officetest::Dump d(path);
  ASSERT_TRUE(d.ok()) << d.error();
  const std::vector<std::string> expected = {
      "page\t11906\t16441\t567\t567\t1417\t567",  // 21 x 29 cm; 1, 1, 2.5, 1 cm
      "eastasia\t宋体",
      "p\t1\tleft\t工程名称: 某某大厦 <A&B>",
      "p\t2\tleft\t液化判别最大深度: 20米",
      "p\t3\tleft\t",
      "p\t4\tcenter\t第2层 粉土 液化判别表",
      "table\t1\tTable Grid\t3\t3",
      "tcell\t1\t1\t1\t孔号",
      "tcell\t1\t1\t2\t深度\\n(m)",
      "tcell\t1\t1\t3\t判别",
      "tcell\t1\t2\t1\tZK1",
      "tcell\t1\t2\t2\t3.5",
      "tcell\t1\t2\t3\t液化",
      "tcell\t1\t3\t1\tZK2",
      "tcell\t1\t3\t2\t",
      "tcell\t1\t3\t3\t不液化",
      "p\t5\tcenter\t  ",
      "p\t6\tleft\t共2个点\\t完",
      "table\t2\tNormal Table\t2\t2",
      "tcell\t2\t1\t1\ta",
      "tcell\t2\t1\t2\tb",
      "tcell\t2\t2\t1\tc",
      "tcell\t2\t2\t2\t",
      "p\t7\tleft\t",
  };
  // The whole list is compared, so the order and count of paragraphs, tables and cells all matter.
  EXPECT_EQ(d.lines(), expected);
}

TEST(WordReport, TablesAreCountedFromOne) {
  office::WordTableReport doc;
  // No table exists yet, so table 1 is out of range.
  EXPECT_THROW(doc.writeLastRow(1, {"x"}), common::ProgramError);
  EXPECT_EQ(doc.addTableAtEnd(2), 1);
  EXPECT_FALSE(doc.tables()[0].gridStyle);
  EXPECT_THROW(doc.setTableStyle(1, "Table Grid"), common::ProgramError);
  EXPECT_THROW(doc.appendTableRow(2, {"x"}), common::ProgramError);
}

TEST(WordReport, DeliveredUnderItsTitleInTheDataFolder) {
  testsupport::TempDir dir;
  office::WordTableReport doc;
  doc.writeLastParagraph("x");
  officetest::RecordingDialogs dialogs;
  const std::string title = "生成砂(粉)土液化判别成果表";

  // The file is named from the folder, the report name, the suffix and .docx. The only dialog
  // event is opening that file.
  EXPECT_EQ(office::deliverWordReport(dialogs, doc, {dir.path(), "DAT"}, "砂(粉)土液化判别成果表",
                                      title),
            office::ReportOutcome::Saved);
  const std::string path = dir.file("砂(粉)土液化判别成果表DAT.docx");
  EXPECT_EQ(dialogs.events, (std::vector<std::string>{"open\t" + path}));
  officetest::Dump d(path);
  ASSERT_TRUE(d.ok()) << d.error();
  EXPECT_EQ(d.get("p", "1"), "left\tx");

  // The events are cleared so that the failed call's events are checked alone.
  dialogs.events.clear();
  // A slash in the suffix makes the file name invalid. The call reports Failed and shows one
  // critical message under the title, naming the file.
  EXPECT_EQ(office::deliverWordReport(dialogs, doc, {dir.path(), "D/T"}, "表", title),
            office::ReportOutcome::Failed);
  EXPECT_EQ(dialogs.events,
            (std::vector<std::string>{officetest::messageEvent(
                title, "critical", "OK",
                "无法保存文件" + dir.path() + "表D/T.docx：文件名无效（错误 52）")}));
}

}  // namespace
