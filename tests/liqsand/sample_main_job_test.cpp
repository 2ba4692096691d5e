// The sample's scripted main job, as the run command plays it without a
// display: collection and calculation, the export, the discrimination table,
// the index table and the results workbook, each run of the real Liqsand ending as it should and
// leaving its files; played twice, the second time replacing the reports.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ooxml_reader.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string sampleScript(const std::string& step, const std::string& program) {
  std::string script =
      testsupport::readBytes(std::string(SI_SOURCE_DIR) + "/sample/scripts/Liqsand/" + step + ".txt");
  // What the run command does: a report saved before is replaced.
  const std::string marker = "# replaces: ";
  const size_t at = script.find(marker);
  if (at != std::string::npos) {
    const size_t end = script.find('\n', at);
    const std::string replaced = script.substr(at + marker.size(), end - at - marker.size());
    if (fs::exists(program + "/" + replaced)) script += "button Yes\n";
  }
  return script;
}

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
      const auto run = testsupport::runProgram(LIQSAND_EXE, program, sampleScript(step, program));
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

}  // namespace
