// A raw sounding's coefficient so large that the layer means leave the
// double range, through the real Conetrak on the sample site: the column
// data builder stops with an overflow at its writer and keeps the hole's
// old column data, so no "1.#INF" (read back as 1) or "-1.#IND" reaches the
// layered data or the statistics that the preparation goes on to build.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/project_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::dataFiles;
using testsupport::event;
using testsupport::readBytes;
using testsupport::runProgram;
using Lines = std::vector<std::string>;

struct OverflowCase {
  const char* name;
  const char* raw;        // the raw sounding file whose first line changes
  const char* firstLine;  // its coefficient line
  const char* label;      // the writer's statement label
  std::vector<const char*> kept;  // the hole's column data, kept as they were
};

void PrintTo(const OverflowCase& c, std::ostream* os) { *os << c.name; }

class CoefficientBeyondTheRange : public ::testing::TestWithParam<OverflowCase> {};

TEST_P(CoefficientBeyondTheRange, StopsTheColumnDataAtItsWriterAndKeepsTheOldFiles) {
  const OverflowCase& c = GetParam();
  testsupport::TempDir dir;
  testsupport::laySampleProject(dir.path());
  const std::string raw = dir.path() + "data/" + c.raw;
  std::string bytes = readBytes(raw);
  bytes.replace(0, bytes.find("\r\n"), c.firstLine);
  std::ofstream(raw, std::ios::binary | std::ios::trunc) << bytes;
  const auto before = dataFiles(dir.path());

  const auto run = runProgram(CONETRAK_EXE, dir.path(), "press Command1\nbutton OK\n");
  EXPECT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(run.transcript,
            (Lines{event({"window", "自动生成静力触探柱状图数据(&I)"}),
                   testsupport::messageEvent(std::string("错误类型为 6错误语句在 ") + c.label + "行", "OKCancel",
                                             "OK", "自动生成静力触探柱状图数据"),
                   event({"exit", "0"})}));

  // The run is left at the hole: its column data stay as they were (or
  // absent), and the holes after it are not built.
  const auto after = dataFiles(dir.path());
  for (const char* name : c.kept) {
    ASSERT_EQ(after.count(name), before.count(name)) << name;
    if (before.count(name)) EXPECT_EQ(after.at(name), before.at(name)) << name;
  }
  for (const auto& [name, contents] : after) {
    EXPECT_EQ(contents.find("#INF"), std::string::npos) << name;
    EXPECT_EQ(contents.find("#IND"), std::string::npos) << name;
  }
  // The builder writes through temporary files: none is left behind.
  for (const auto& [name, contents] : after) EXPECT_NE(name.rfind(".si-tmp-", 0), 0u) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoefficientBeyondTheRange,
    ::testing::Values(
        // fs = reading x 1E308 x 1000 is infinite for every reading but 0.
        OverflowCase{"double_bridge_fs", "SQZK2.XM1", "0.0098,1E308", "100", {"YSQZK2.XM1", "YSQ_ZK2.XM1"}},
        // ps infinite, and NaN for a layer with a zero reading (0 x infinity).
        OverflowCase{"single_bridge_ps", "DQZK1.XM1", "1E308", "90", {"YDQZK1.XM1"}}),
    [](const ::testing::TestParamInfo<OverflowCase>& info) { return std::string(info.param.name); });

}  // namespace
