// Both statistics workbooks of the sample, saved by the real Conetrak and
// printed to PDF by LibreOffice: every page holds table rows (no page of
// the repeated header alone) and every column of the table, the soil-class
// column included, lands on the page with the rest (none on a page of its
// own); the sample's 27 table rows fit the 45 rows of one page. The runs
// are the sample's scripted main job, as the run command plays it.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ooxml_reader.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::runCommand;
using testsupport::runProgram;
using testsupport::shellQuote;

constexpr const char* kOffice = "/usr/bin/soffice";

TEST(PrintedReports, EveryPageHoldsTableRowsAndEveryColumn) {
  if (::access(kOffice, X_OK) != 0) GTEST_SKIP() << "LibreOffice is not installed";
  testsupport::TempDir dir;
  const std::string program = dir.file("sample");
  testsupport::laySampleProject(program);
  // The sample's own scripted main job: preparation, both runs, and the
  // liquefaction table.
  for (const char* step : {"1-prepare", "2-single-bridge", "3-double-bridge", "4-liquefaction"}) {
    const std::string script = testsupport::readBytes(std::string(SI_SOURCE_DIR) +
                                                      "/sample/scripts/Conetrak/" + step + ".txt");
    ASSERT_FALSE(script.empty()) << step;
    ASSERT_EQ(runProgram(CONETRAK_EXE, program, script).status, 0) << step;
  }

  EXPECT_TRUE(std::filesystem::exists(program + "/data/静力触探饱和砂土液化判别表XM1.docx"));

  const std::string out = dir.file("pdf");
  ::mkdir(out.c_str(), 0777);
  const std::vector<std::string> bases{"单桥静力触探分层统计及承载力表XM1",
                                       "双桥静力触探分层统计及承载力表XM1"};
  std::string files;
  for (const auto& base : bases) files += " " + shellQuote(program + "/data/" + base + ".xlsx");
  const auto pdf = runCommand("timeout 240 " + std::string(kOffice) + " -env:UserInstallation=file://" +
                              dir.file("lo-profile") + " --headless --norestore --convert-to pdf --outdir " +
                              shellQuote(out) + files);
  ASSERT_EQ(pdf.status, 0) << pdf.output;

  for (const auto& base : bases) {
    const std::vector<std::string> pages = testsupport::pdfPageTexts(out + "/" + base + ".pdf");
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
}

}  // namespace
