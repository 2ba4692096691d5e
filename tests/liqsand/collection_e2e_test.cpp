// "自动生成标贯液化数据" and "计算并存盘" through the real Liqsand on the
// sample project: the site-parameter window saves the site's YHPB and opens
// the grid window; the collection answers its three questions (site water
// without levelling, each hole's water with levelling, in separate runs)
// and JZBGYHSJ is compared byte for byte; a second run presses
// "计算并存盘" and the four-line file with fields 8 to 11 is compared byte
// for byte. The expected files: sample_site_expected.h.

#ifdef LIQSAND_EXE

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sample_site_expected.h"
#include "tests/support/program_run.h"
#include "tests/support/project_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::event;
using testsupport::gbkLines;
using testsupport::readBytes;
using testsupport::runProgram;

bool has(const std::vector<std::string>& transcript, const std::string& line) {
  return std::find(transcript.begin(), transcript.end(), line) != transcript.end();
}

std::string input(const std::string& title, const std::string& prompt, const std::string& def,
                  const std::string& answer) {
  return event({"input", title, prompt, def, answer});
}

class CollectionOnTheSample : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::laySampleProject(program);
    testsupport::writeGbkFile(program + "/data/YHPB.XM1", sample_site::kSiteParameters);
  }
  // Opens the grid window from the site-parameter window, then runs `rest`.
  testsupport::ProgramRun run(const std::string& rest) {
    return runProgram(LIQSAND_EXE, program, "press Command1(0)\n" + rest);
  }
  std::string points() const { return readBytes(program + "/data/JZBGYHSJ.XM1"); }

  testsupport::TempDir dir;
  const std::string program = dir.path() + "program";
};

TEST_F(CollectionOnTheSample, SiteWaterWithoutLevellingThenCalculation) {
  const auto collected = run("press ZDSC\nanswer 0\nanswer 1\nanswer 1\n");
  EXPECT_EQ(collected.status, 0) << collected.stderrText;
  EXPECT_TRUE(has(collected.transcript, input("分区统计", "统计哪个区{A区  B区  }[0-全部统计]", "0", "0")));
  EXPECT_TRUE(has(collected.transcript,
                  input("液化判别时地下水位用法", "[1-用场地液化判别水位 2-用各个孔液化判别水位]", "1", "1")));
  EXPECT_TRUE(has(collected.transcript, input("液化判别时是否考虑平场标高", "[1-不考虑 2-考虑]", "1", "1")));
  EXPECT_EQ(points(), gbkLines(sample_site::kSiteWaterPoints));

  const auto calculated = run("press ML(1)\n");
  EXPECT_EQ(calculated.status, 0) << calculated.stderrText;
  EXPECT_EQ(points(), gbkLines(sample_site::kSiteWaterCalculated));
}

TEST_F(CollectionOnTheSample, HoleWaterWithLevellingThenCalculation) {
  const auto collected = run("press ZDSC\nanswer 0\nanswer 2\nanswer 2\n");
  EXPECT_EQ(collected.status, 0) << collected.stderrText;
  EXPECT_EQ(points(), gbkLines(sample_site::kHoleWaterLevelledPoints));

  const auto calculated = run("press ML(1)\n");
  EXPECT_EQ(calculated.status, 0) << calculated.stderrText;
  EXPECT_EQ(points(), gbkLines(sample_site::kHoleWaterLevelledCalculated));
}

TEST_F(CollectionOnTheSample, CancelLeavesThePointFileAsItWas) {
  ASSERT_EQ(run("press ZDSC\nanswer 0\nanswer 1\nanswer 1\n").status, 0);
  const auto cancelled = run("press ZDSC\nanswer 0\ncancel\n");
  EXPECT_EQ(cancelled.status, 0) << cancelled.stderrText;
  EXPECT_EQ(points(), gbkLines(sample_site::kSiteWaterPoints));
}

}  // namespace

#endif  // LIQSAND_EXE
