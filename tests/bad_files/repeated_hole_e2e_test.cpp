// A hole listed twice in DK, through the real programs on the sample: ZK1's
// record stands a second time before ZK2. A hole key names the hole's files,
// so the two records are one hole entered twice; each step that would count
// it twice refuses the list with its box for a missing DK, before it deletes
// or writes anything, and the data folder stays byte for byte as it was.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/project_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::event;
using Lines = std::vector<std::string>;

const char* const kRefusal = "孔号文件data/DK.XM1中孔号ZK1重复，请改正！";

struct Case {
  const char* name;
  const char* executable;
  const char* script;
  Lines before;       // the transcript up to the refusal
  const char* title;  // of the refusal's box
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const std::string kConetrakMenu = event({"window", "自动生成静力触探柱状图数据(&I)"});
const std::string kZoneQuestion = event({"input", "分区统计", "统计哪个区{A区  B区  }[0-全部统计]", "0", "0"});

class RepeatedHole : public ::testing::TestWithParam<Case> {};

TEST_P(RepeatedHole, IsRefusedAndNothingChanges) {
  const Case& c = GetParam();
  testsupport::TempDir dir;
  const std::string program = dir.path() + "program/";
  testsupport::laySampleProject(program);
  const std::string dkPath = program + "data/DK.XM1";
  std::string dk = testsupport::readBytes(dkPath);
  const size_t zk2 = dk.find("ZK2,");
  ASSERT_NE(zk2, std::string::npos);
  dk.insert(zk2, "ZK1,12.35,8.0,,1.80,,,,,,1\r\n");
  testsupport::writeBytes(dkPath, dk);
  const auto before = testsupport::dataFiles(program);

  const testsupport::ProgramRun run = testsupport::runProgram(c.executable, program, c.script);
  EXPECT_EQ(run.status, 0) << run.stderrText;
  Lines expected = c.before;
  expected.push_back(testsupport::messageEvent(kRefusal, "OK", "OK", c.title));
  expected.push_back(event({"exit", "0"}));
  EXPECT_EQ(run.transcript, expected);
  EXPECT_EQ(testsupport::dataFiles(program), before);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RepeatedHole,
    ::testing::Values(
        Case{"ConetrakSingleBridgeLayeredData", CONETRAK_EXE, "press Command4\nanswer 0\nbutton OK\n",
             {kConetrakMenu, kZoneQuestion}, "Conetrak"},
        Case{"ConetrakDoubleBridgeLayeredData", CONETRAK_EXE, "press Command9\nanswer 0\nbutton OK\n",
             {kConetrakMenu, kZoneQuestion}, "Conetrak"},
        // The parameters shown are saved again as they stand before the
        // judgement reads DK.
        Case{"ConetrakCptLiquefaction", CONETRAK_EXE, "press Command15\npress Command1(0)\nbutton OK\n",
             {kConetrakMenu, event({"window", "静力触探判断饱和砂土液化数据"})}, "Conetrak"},
        // The site parameters are saved as they stand before the collection.
        Case{"LiqsandCollection", LIQSAND_EXE, "press Command1(0)\npress ZDSC\nanswer 0\nbutton OK\n",
             {event({"window", "建筑判断饱和砂土液化数据-GB 50011-2001"}),
              event({"window", "标贯液化判别及液化指数计算-GB50011-2001"}), kZoneQuestion},
             "错误"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
