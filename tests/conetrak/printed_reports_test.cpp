// Every workbook and document of the sample's main job, saved by the real
// Conetrak and printed to PDF by LibreOffice in one start. The statistics
// workbooks: every page holds table rows (no page of the repeated header
// alone) and every column of the table, the soil-class column included,
// lands on the page with the rest (none on a page of its own); the sample's
// 27 table rows fit the 45 rows of one page. The liquefaction document
// shows its title, the project's name and the first row of each of its
// tables as the reader sees them. The runs are the sample's scripted main
// job, as the run command plays it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/libreoffice.h"
#include "tests/support/ooxml_reader.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(PrintedReports, LibreOfficePrintsEveryWorkbookAndDocumentOfTheSample) {
  if (!testsupport::libreOfficeInstalled()) GTEST_SKIP() << "LibreOffice is not installed";
  testsupport::TempDir dir;
  const std::string program = dir.file("sample");
  testsupport::laySampleProject(program);
  // The sample's own scripted main job: preparation, both runs, and the
  // liquefaction table.
  for (const char* step : {"1-prepare", "2-single-bridge", "3-double-bridge", "4-liquefaction"}) {
    const std::string script = testsupport::sampleScript("Conetrak", step, program);
    ASSERT_EQ(testsupport::runProgram(CONETRAK_EXE, program, script).status, 0) << step;
  }

  const std::vector<std::string> bases{"单桥静力触探分层统计及承载力表XM1",
                                       "双桥静力触探分层统计及承载力表XM1"};
  const std::string document = program + "/data/静力触探饱和砂土液化判别表XM1.docx";
  std::vector<std::string> files;
  for (const auto& base : bases) files.push_back(program + "/data/" + base + ".xlsx");
  files.push_back(document);
  const auto pdf = testsupport::convertWithLibreOffice(files, testsupport::kToPdf, dir.file("pdf"));
  ASSERT_EQ(pdf.run.status, 0) << pdf.run.output;

  for (size_t b = 0; b < bases.size(); ++b) {
    const std::string& base = bases[b];
    const std::vector<std::string> pages = testsupport::pdfPageTexts(pdf.outputs[b]);
    EXPECT_EQ(pages.size(), 1u) << base;
    for (size_t p = 0; p < pages.size(); ++p) {
      const std::string& text = pages[p];
      // Header, a table row, the last column and the footer on every page.
      for (const char* part : {"统计项目", "最小平均值", "承载力岩土类别", "饱和粉细砂", "校核:"})
        EXPECT_NE(text.find(part), std::string::npos) << base << " page " << p + 1 << ": " << part;
      // The soil-class title stands on one line, not broken inside a word.
      EXPECT_NE(text.find("上海/黄土/水闸"), std::string::npos) << base << " page " << p + 1;
    }
  }

  testsupport::expectPrintedShows(pdf.outputs.back(), document,
                                  {"静力触探饱和砂土液化判别表", "工程名称:滨江花园住宅小区岩土工程详细勘察"});
}

}  // namespace
