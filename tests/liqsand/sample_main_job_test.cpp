// The sample's scripted main job, as the run command plays it without a
// display: collection and calculation, the export, the discrimination table,
// the index table and the results workbook, each run of the real Liqsand ending as it should and
// leaving its files; played twice, the second time replacing the reports.
// Then LibreOffice prints every report the main job saves.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/libreoffice.h"
#include "tests/support/ooxml_reader.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(LiqsandSampleMainJob, EveryStepEndsWellAndLeavesItsFiles) {
  testsupport::TempDir dir;
  const std::string program = dir.file("sample");
  testsupport::laySampleProject(program);
  const std::vector<std::pair<std::string, std::vector<std::string>>> steps{
      {"1-collect-and-calculate", {"JZBGYHSJ.XM1", "YHPB.XM1"}},
      {"2-export", {"QPLVJSJGXM1.TXT", "QPLVJSJGXM1.xlsx"}},
      {"3-discrimination-table", {"砂(粉)土液化判别成果表XM1.docx"}},
      {"4-index-table", {"砂(粉)土液化指数计算成果表XM1.docx"}},
      {"5-results-workbook", {"标准贯入试验液化判别及液化指数计算成果表XM1.xlsx"}},
  };
  for (int round = 1; round <= 2; ++round) {
    for (const auto& [step, files] : steps) {
      const std::string script = testsupport::sampleScript("Liqsand", step, program);
      const auto run = testsupport::runProgram(LIQSAND_EXE, program, script);
      ASSERT_EQ(run.status, 0) << step << " round " << round << "\n" << run.stderrText;
      ASSERT_FALSE(run.transcript.empty());
      EXPECT_EQ(run.transcript.back(), testsupport::event({"exit", "0"})) << step;
      for (const auto& file : files) EXPECT_TRUE(fs::exists(program + "/data/" + file)) << step << " " << file;
    }
  }
  // The calculation judged the collected points, and the store holds them:
  // the workbook has the first of them (ZK1 at 4.00 m, judged liquefied).
  const std::string points = testsupport::readBytes(program + "/data/JZBGYHSJ.XM1");
  EXPECT_NE(points.find("\xD2\xBA\xA1\xA1\xBB\xAF"), std::string::npos);  // "液　化" in GBK
  testsupport::Dump d(program + "/data/标准贯入试验液化判别及液化指数计算成果表XM1.xlsx");
  ASSERT_TRUE(d.ok()) << d.error();
  EXPECT_EQ(d.get("cell", "A9"), "s\tZK1");
  EXPECT_EQ(d.get("cell", "C9"), "s\t4.00-4.30");
}

// Every workbook and document of the sample's main job, and the Shanghai
// discrimination table (打印上海砂土液化判别表, ML(8)), printed by
// LibreOffice in one start: each has pages, and they show the report's
// title (the export, a table without one: its column titles), the project's
// name and the table's first row; a document the first row of each of its
// tables as the reader sees it. The export's first row is the store's first
// record (BGSJK), the results workbook's the first point of the store.
TEST(LiqsandSampleMainJob, LibreOfficePrintsEveryWorkbookAndDocument) {
  if (!testsupport::libreOfficeInstalled()) GTEST_SKIP() << "LibreOffice is not installed";
  testsupport::TempDir dir;
  const std::string program = dir.file("sample");
  testsupport::laySampleProject(program);
  const std::string data = program + "/data/";
  for (const char* step : {"1-collect-and-calculate", "2-export", "3-discrimination-table", "4-index-table",
                           "5-results-workbook"}) {
    const std::string script = testsupport::sampleScript("Liqsand", step, program);
    ASSERT_EQ(testsupport::runProgram(LIQSAND_EXE, program, script).status, 0) << step;
  }
  // ML(8) saves under the name of ML(2)'s table: that one goes aside first.
  const std::string plainTable = dir.file("砂(粉)土液化判别成果表-ML2.docx");
  fs::rename(data + "砂(粉)土液化判别成果表XM1.docx", plainTable);
  const std::string shanghai = "press Command1(0)\npress ML(8)\nbutton OK\n";
  ASSERT_EQ(testsupport::runProgram(LIQSAND_EXE, program, shanghai).status, 0);

  const std::string project = "工程名称:滨江花园住宅小区岩土工程详细勘察";
  struct Printed {
    std::string file;
    std::vector<std::string> parts;
  };
  const std::vector<Printed> printed{
      {data + "QPLVJSJGXM1.xlsx", {"孔号", "标贯实测击数", "液化区段", "ZK1 1 3 3.65-3.95 粉土 5 4.6"}},
      {data + "标准贯入试验液化判别及液化指数计算成果表XM1.xlsx",
       {"标准贯入试验液化判别及液化指数计算成果表", project, "孔号", "液化等级", "ZK1", "3 4.00-4.30 砂质粉土"}},
      {plainTable, {"砂(粉)土液化判别成果表", project}},
      {data + "砂(粉)土液化判别成果表XM1.docx", {"砂(粉)土液化判别成果表", project, "强度比"}},
      {data + "砂(粉)土液化指数计算成果表XM1.docx", {"ZK1孔砂(粉)土液化指数计算成果表", project}},
  };
  std::vector<std::string> files;
  for (const Printed& p : printed) files.push_back(p.file);
  const auto pdf = testsupport::convertWithLibreOffice(files, testsupport::kToPdf, dir.file("pdf"));
  ASSERT_EQ(pdf.run.status, 0) << pdf.run.output;
  for (size_t f = 0; f < printed.size(); ++f) {
    SCOPED_TRACE(printed[f].file);
    testsupport::expectPrintedShows(pdf.outputs[f], printed[f].file, printed[f].parts);
  }
}

}  // namespace
