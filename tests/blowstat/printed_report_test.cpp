// The statistics workbook saved by the real Blowstat, printed to PDF by
// LibreOffice: every page holds the whole title, table rows and every
// column out to J (none on a page of its own, no page of the repeated
// header alone), and the longest row label stands on one line. The sample
// fills one page in modes "1" and "2" (mode "2" with the answers of the
// sample's main job); with 41 records in layer 4, mode "1" takes 55 rows,
// two pages of 38. The three workbooks are printed in one start.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/libreoffice.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
const std::string kWorkbook = "/data/标贯分层统计及承载力计算表XM1.xlsx";

std::string script(const std::string& mode) {
  return "button OK\nanswer " + mode + "\nanswer 3\nanswer 11\nanswer 1\nbutton OK\nbutton OK\n";
}

TEST(PrintedReport, LibreOfficePrintsTheTitleTableRowsAndEveryColumnOnEveryPage) {
  if (!testsupport::libreOfficeInstalled()) GTEST_SKIP() << "LibreOffice is not installed";
  testsupport::TempDir dir;
  struct Run {
    std::string name;
    std::string mode;
    int records;  // of layer 4; 0 keeps the sample's file
    size_t pages;
  };
  const std::vector<Run> runs{{"mode1", "1", 0, 1}, {"mode2", "2", 0, 1}, {"pages2", "1", 41, 2}};

  std::vector<std::string> books;
  for (const Run& run : runs) {
    const std::string program = dir.file(run.name);
    testsupport::laySampleProject(program);
    if (run.records > 0) {
      std::string bgt;
      for (int i = 0; i < run.records; ++i)
        bgt += "ZK" + std::to_string(i % 4 + 1) + "," + std::to_string(1 + i) + "," +
               std::to_string(2 + i) + "," + std::to_string(10 + i % 9) + "\n";
      testsupport::writeGbkFile(program + "/data/BGT4.XM1", bgt + "END,,,\n");
    }
    ASSERT_EQ(testsupport::runProgram(BLOWSTAT_EXE, program, script(run.mode)).status, 0) << run.name;
    books.push_back(dir.file(run.name + ".xlsx"));
    fs::copy_file(program + kWorkbook, books.back());
  }
  const auto pdf = testsupport::convertWithLibreOffice(books, testsupport::kToPdf, dir.file("pdf"));
  ASSERT_EQ(pdf.run.status, 0) << pdf.run.output;

  for (size_t r = 0; r < runs.size(); ++r) {
    const Run& run = runs[r];
    const std::vector<std::string> pages = testsupport::pdfPageTexts(pdf.outputs[r]);
    EXPECT_EQ(pages.size(), run.pages) << run.name;
    for (size_t p = 0; p < pages.size(); ++p) {
      const std::string& text = pages[p];
      // The title, column titles from A to J, statistics rows and the footer.
      for (const char* part : {"标贯分层统计及承载力计算表", "层号", "实测击数", "承载力岩土类别", "备注",
                               "最小值", "平均值减标准差", "校核:"})
        EXPECT_NE(text.find(part), std::string::npos) << run.name << " page " << p + 1 << ": " << part;
    }
  }
}

}  // namespace
