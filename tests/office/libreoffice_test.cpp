// A real office suite opens what the layer saves: LibreOffice converts a
// saved report workbook and a saved document to PDF without error, and the
// workbook's cells, exported as shown, read as the texts written.
#include <gtest/gtest.h>

#include "common/atomic_writer.h"
#include "common/paths.h"
#include "office/default_templates.h"
#include "office/template_builder.h"
#include "office/template_report.h"
#include "office/word_table_report.h"
#include "office_test_support.h"
#include "tests/support/libreoffice.h"
#include "tests/support/temp_dir.h"

namespace {

bool isPdf(const std::string& path) {
  std::string bytes = testsupport::readBytes(path);
  return bytes.size() > 1000 && bytes.compare(0, 5, "%PDF-") == 0;
}

TEST(LibreOffice, OpensSavedWorkbookAndDocument) {
  if (!testsupport::libreOfficeInstalled()) GTEST_SKIP() << "LibreOffice is not installed";
  testsupport::TempDir dir;
  const std::string folder = dir.file("");
  common::setProgramFolder(folder);
  office::writeTemplate(office::singleBridgeTemplate(), folder);

  // A two-page report.
  office::StatReportInput input;
  for (int b = 0; b < 6; ++b) {
    input.layerFirstRow.push_back(b * 9 + 1);
    input.layerLastRow.push_back(b * 9 + 9);
    for (int r = 0; r < 9; ++r)
      input.statTable.push_back({r == 0 ? "2-1" : "", "平均值", ".85", "12.50", "-3", "<140.0"});
  }
  input.statRowCount = 54;
  input.projectName = "工程 & <名称>";
  input.paths = {folder, "DAT"};
  officetest::RecordingDialogs dialogs;
  ASSERT_EQ(office::excelTemplateReport(dialogs, office::singleBridgeReportLayout(), input),
            office::ReportOutcome::Saved);
  const std::string workbook = folder + "单桥静力触探分层统计及承载力表DAT.xlsx";

  office::WordTableReport doc;
  doc.setPageSetup({21, 29, 1, 1, 2.5, 1});
  doc.writeLastParagraph("工程名称: 某工程");
  doc.appendParagraph();
  for (int t = 1; t <= 2; ++t) {
    doc.alignLastParagraph(office::ParagraphAlignment::Center);
    int k = doc.addTableAtEnd(3);
    doc.writeLastRow(k, {"孔号", "深度\n(m)", "判别"});
    if (t == 1) doc.setTableStyle(k, office::WordTableReport::kGridStyle);
    doc.appendTableRow(k, {"ZK1", "3.5", "液化"});
  }
  const std::string document = folder + "砂(粉)土液化判别成果表DAT.docx";
  common::writeFileAtomic(document, doc.toBytes());

  const std::string out = folder + "pdf";
  const auto pdf = testsupport::convertWithLibreOffice({workbook, document}, testsupport::kToPdf, out);
  ASSERT_EQ(pdf.run.status, 0) << pdf.run.output;
  EXPECT_TRUE(isPdf(pdf.outputs[0])) << pdf.run.output;
  EXPECT_TRUE(isPdf(pdf.outputs[1])) << pdf.run.output;

  // 54 table rows print on two pages of 45 and 9 rows, each with the table's
  // every column (the soil-class title is the last) and table rows; no page
  // of the repeated header alone.
  const std::vector<std::string> pages = testsupport::pdfPageTexts(pdf.outputs[0]);
  ASSERT_EQ(pages.size(), 2u);
  for (size_t page = 0; page < pages.size(); ++page) {
    const std::string& text = pages[page];
    EXPECT_NE(text.find("承载力岩土类别"), std::string::npos) << page + 1;
    size_t rows = 0;
    for (size_t at = text.find("平均值"); at != std::string::npos; at = text.find("平均值", at + 1)) ++rows;
    EXPECT_EQ(rows, page == 0 ? 45u : 9u) << page + 1;
  }

  // The cells as LibreOffice shows them (CSV, UTF-8).
  const auto csv = testsupport::convertWithLibreOffice({workbook}, testsupport::kToCsv, out);
  ASSERT_EQ(csv.run.status, 0) << csv.run.output;
  const std::string text = testsupport::readBytes(csv.outputs[0]);
  EXPECT_NE(text.find("\n工程名称:工程 & <名称>,"), std::string::npos) << text.substr(0, 400);
  EXPECT_NE(text.find("2-1,平均值,.85,12.50,-3,<140.0,"), std::string::npos) << text.substr(0, 800);
}

}  // namespace
