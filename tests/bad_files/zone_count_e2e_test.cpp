// A zone count no table holds, through the real Liqsand: the collection
// ends at once with its generic error message, before its first question,
// and the point file stays as it was. Before, it ran through the count,
// reading nothing past the end of the file, its memory growing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/project_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::event;
using Lines = std::vector<std::string>;

class ZoneCount : public ::testing::TestWithParam<const char*> {};

TEST_P(ZoneCount, BeyondTheZoneTableEndsTheCollectionWithItsMessage) {
  testsupport::TempDir dir;
  const std::string program = dir.path() + "program";
  testsupport::laySampleProject(program);
  testsupport::writeGbkFile(program + "/data/FQSJ.XM1", std::string(GetParam()) + "\nA区,1,ZK1\n");
  const std::string points = testsupport::readBytes(program + "/data/JZBGYHSJ.XM1");

  const testsupport::ProgramRun run =
      testsupport::runProgram(LIQSAND_EXE, program, "press Command1(0)\npress ZDSC\nbutton OK\n", 45);
  EXPECT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(run.transcript,
            (Lines{event({"window", "建筑判断饱和砂土液化数据-GB 50011-2001"}),
                   event({"window", "标贯液化判别及液化指数计算-GB50011-2001"}),
                   testsupport::messageEvent("错误类型为 9 错误语句为 10", "OK", "OK", "错误"),
                   event({"exit", "0"})}));
  EXPECT_EQ(testsupport::readBytes(program + "/data/JZBGYHSJ.XM1"), points);
}

// 101 is the first count the table of 100 zones cannot hold.
INSTANTIATE_TEST_SUITE_P(Counts, ZoneCount,
                         ::testing::Values("99999999999999999999", "1E308", "1E400", "101"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::to_string(info.index);
                         });

}  // namespace
