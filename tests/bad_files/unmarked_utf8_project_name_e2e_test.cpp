// A project name pasted from a web page or a document holds a character
// GBK lacks ("²"); the GCMC saved as UTF-8 without the mark is read as
// UTF-8 when its bytes are no GBK text, so every report shows the name as
// typed. Through the real programs on the sample, against the same runs on
// the sample as laid: the status and the transcript are the same.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "common/gbk.h"
#include "tests/support/ooxml_reader.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string kName = "滨江花园住宅小区（12万m²）岩土工程详细勘察";

struct Report {
  const char* file;  // in the data folder
  const char* label;  // before the name
};

struct Case {
  const char* name;
  const char* executable;
  const char* program;
  std::vector<std::string> steps;  // sample/scripts/PROGRAM/STEP.txt, in turn
  std::vector<Report> reports;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The sample laid in `folder`, GCMC replaced by `gcmc` when it is not
// empty, and the case's steps run in turn.
testsupport::ProgramRun laidAndRun(const Case& c, const std::string& folder, const std::string& gcmc) {
  testsupport::laySampleProject(folder);
  if (!gcmc.empty()) testsupport::writeBytes(folder + "/data/GCMC.XM1", gcmc);
  return testsupport::runSampleSteps(c.executable, folder, c.program, c.steps);
}

// The texts of a report's cells and paragraphs that hold the project-name
// label, from the label on.
std::vector<std::string> projectNameTexts(const std::string& path) {
  const testsupport::Dump d(path);
  EXPECT_TRUE(d.ok()) << path << ": " << d.error();
  std::vector<std::string> texts;
  for (const std::string& line : d.lines()) {
    const size_t at = line.find("工程名称");
    if (at != std::string::npos && (line.starts_with("cell\t") || line.starts_with("p\t")))
      texts.push_back(line.substr(at));
  }
  return texts;
}

class UnmarkedUtf8ProjectName : public ::testing::TestWithParam<Case> {};

TEST_P(UnmarkedUtf8ProjectName, EveryReportShowsItAsTyped) {
  const Case& c = GetParam();
  const std::string gcmc = kName + ",详细勘察,2024,,,,江苏\r\n";
  bool gbkText = true;
  (void)common::gbkToUtf8(gcmc, &gbkText);
  ASSERT_FALSE(gbkText) << "the case needs bytes that are no GBK text";

  testsupport::TempDir dir;
  const testsupport::ProgramRun plain = laidAndRun(c, dir.file("plain"), "");
  ASSERT_EQ(plain.status, 0) << plain.stderrText;
  const std::string folder = dir.file("typed");
  const testsupport::ProgramRun typed = laidAndRun(c, folder, gcmc);
  EXPECT_EQ(typed.status, 0) << typed.stderrText;
  EXPECT_EQ(typed.transcript, plain.transcript);

  for (const Report& r : c.reports) {
    const std::vector<std::string> texts = projectNameTexts(folder + "/data/" + r.file);
    ASSERT_FALSE(texts.empty()) << r.file;
    for (const std::string& text : texts) EXPECT_EQ(text, r.label + kName) << r.file;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Programs, UnmarkedUtf8ProjectName,
    ::testing::Values(
        Case{"Conetrak", CONETRAK_EXE, "Conetrak",
             {"1-prepare", "2-single-bridge", "3-double-bridge", "4-liquefaction"},
             {{"单桥静力触探分层统计及承载力表XM1.xlsx", "工程名称:"},
              {"双桥静力触探分层统计及承载力表XM1.xlsx", "工程名称:"},
              {"静力触探饱和砂土液化判别表XM1.docx", "工程名称:"}}},
        Case{"Liqsand", LIQSAND_EXE, "Liqsand",
             {"1-collect-and-calculate", "2-export", "3-discrimination-table", "4-index-table",
              "5-results-workbook"},
             {{"砂(粉)土液化判别成果表XM1.docx", "工程名称: "},
              {"砂(粉)土液化指数计算成果表XM1.docx", "工程名称: "},
              {"标准贯入试验液化判别及液化指数计算成果表XM1.xlsx", "工程名称:"}}},
        Case{"Blowstat", BLOWSTAT_EXE, "Blowstat", {"1-statistics"},
             {{"标贯分层统计及承载力计算表XM1.xlsx", "工程名称:"}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
