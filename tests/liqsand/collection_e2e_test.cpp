// "自动生成标贯液化数据" and "计算并存盘" through the real Liqsand on the
// sample project: the site parameters are typed into the site-parameter
// window, which saves them and opens the grid window; the collection
// answers its three questions (site water without levelling, each hole's
// water with levelling, in separate runs) and JZBGYHSJ is compared byte for
// byte; a second run presses "计算并存盘" and the four-line file with
// fields 8 to 11 is compared byte for byte. The expected files:
// sample_site_expected.h.

#ifdef LIQSAND_EXE

#include <gtest/gtest.h>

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

using Lines = std::vector<std::string>;

const std::string kSiteWindow = event({"window", "建筑判断饱和砂土液化数据-GB 50011-2001"});
const std::string kGridWindow = event({"window", "标贯液化判别及液化指数计算-GB50011-2001"});
const std::string kExit = event({"exit", "0"});

std::string input(const std::string& title, const std::string& prompt, const std::string& def,
                  const std::string& answer) {
  return event({"input", title, prompt, def, answer});
}

class CollectionOnTheSample : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::laySampleProject(program); }
  // Types the site parameters (layers 2 to 4, water 1.5 m, N0 6, intensity
  // 7; depth 15 as the sample has it), opens the grid window, runs `rest`.
  testsupport::ProgramRun collect(const std::string& rest) {
    return runProgram(LIQSAND_EXE, program,
                      "set Text1(0) 1.5\nset Text1(1) 2\nset Text1(2) 3\nset Text1(3) 4\n"
                      "set Text1(11) 6\nset Combo2 7\npress Command1(0)\n" + rest);
  }
  // Opens the grid window on the saved site parameters, runs `rest`.
  testsupport::ProgramRun run(const std::string& rest) {
    return runProgram(LIQSAND_EXE, program, "press Command1(0)\n" + rest);
  }
  std::string points() const { return readBytes(program + "/data/JZBGYHSJ.XM1"); }

  testsupport::TempDir dir;
  const std::string program = dir.path() + "program";
};

std::string zoneQuestion(const std::string& answer) {
  return input("分区统计", "统计哪个区{A区  B区  }[0-全部统计]", "0", answer);
}
std::string waterQuestion(const std::string& answer) {
  return input("液化判别时地下水位用法", "[1-用场地液化判别水位 2-用各个孔液化判别水位]", "1", answer);
}
std::string levellingQuestion(const std::string& answer) {
  return input("液化判别时是否考虑平场标高", "[1-不考虑 2-考虑]", "1", answer);
}

TEST_F(CollectionOnTheSample, SiteWaterWithoutLevellingThenCalculation) {
  const auto collected = collect("press ZDSC\nanswer 0\nanswer 1\nanswer 1\n");
  EXPECT_EQ(collected.status, 0) << collected.stderrText;
  EXPECT_EQ(collected.transcript, (Lines{kSiteWindow, kGridWindow, zoneQuestion("0"), waterQuestion("1"),
                                         levellingQuestion("1"), kExit}));
  EXPECT_EQ(readBytes(program + "/data/YHPB.XM1"), gbkLines({"15", "1.5", "2", "3", "4", "", "", "", "", "",
                                                               "", "", "6", "7"}));
  EXPECT_EQ(points(), gbkLines(sample_site::kSiteWaterPoints));

  const auto calculated = run("press ML(1)\n");
  EXPECT_EQ(calculated.status, 0) << calculated.stderrText;
  EXPECT_EQ(calculated.transcript, (Lines{kSiteWindow, kGridWindow, kExit}));
  EXPECT_EQ(points(), gbkLines(sample_site::kSiteWaterCalculated));
}

TEST_F(CollectionOnTheSample, HoleWaterWithLevellingThenCalculation) {
  const auto collected = collect("press ZDSC\nanswer 0\nanswer 2\nanswer 2\n");
  EXPECT_EQ(collected.status, 0) << collected.stderrText;
  EXPECT_EQ(collected.transcript, (Lines{kSiteWindow, kGridWindow, zoneQuestion("0"), waterQuestion("2"),
                                         levellingQuestion("2"), kExit}));
  EXPECT_EQ(points(), gbkLines(sample_site::kHoleWaterLevelledPoints));

  const auto calculated = run("press ML(1)\n");
  EXPECT_EQ(calculated.status, 0) << calculated.stderrText;
  EXPECT_EQ(points(), gbkLines(sample_site::kHoleWaterLevelledCalculated));
}

// Cancel abandons the collection: the point file (and the grid, which a
// following calculation copies) stay as they were.
TEST_F(CollectionOnTheSample, CancelLeavesThePointsAsTheyWere) {
  ASSERT_EQ(collect("press ZDSC\nanswer 0\nanswer 1\nanswer 1\n").status, 0);
  const auto cancelled = run("press ZDSC\nanswer 0\ncancel\npress ML(1)\n");
  EXPECT_EQ(cancelled.status, 0) << cancelled.stderrText;
  EXPECT_EQ(cancelled.transcript,
            (Lines{kSiteWindow, kGridWindow, zoneQuestion("0"), waterQuestion("<cancel>"), kExit}));
  EXPECT_EQ(points(), gbkLines(sample_site::kSiteWaterCalculated));
}

// A collection that finds fewer points than the grid shows replaces them
// all: zone B (ZK2 only, T5 has no SPT record) after the whole site leaves
// three points, and "计算并存盘" in the same run computes and saves just
// those (ZK2's rows of the whole site's result, its index starting afresh).
TEST_F(CollectionOnTheSample, AZoneAfterTheWholeSiteLeavesOnlyItsPointsInTheGrid) {
  ASSERT_EQ(collect("press ZDSC\nanswer 0\nanswer 1\nanswer 1\n").status, 0);
  ASSERT_EQ(points(), gbkLines(sample_site::kSiteWaterPoints));
  const auto zone = run("press ZDSC\nanswer B区\nanswer 1\nanswer 1\npress ML(1)\n");
  EXPECT_EQ(zone.status, 0) << zone.stderrText;
  EXPECT_EQ(zone.transcript, (Lines{kSiteWindow, kGridWindow, zoneQuestion("B区"), waterQuestion("1"),
                                    levellingQuestion("1"), kExit}));
  const Lines& all = sample_site::kSiteWaterCalculated;
  EXPECT_EQ(points(), gbkLines(Lines(all.begin() + 16, all.begin() + 28)));
}

// A letter typed as a blow count would be judged as 0 (液化): refused by
// name, and the editor stays open with it, through Enter, a click on
// another cell and a command, until Esc drops it. The calculation then
// saves the table of a run without the edit.
TEST_F(CollectionOnTheSample, ATypedBlowCountThatIsNoNumberIsRefusedUntilEscDropsIt) {
  const std::string refusal = event({"message", "Liqsand", "none", "OK",
                                     "第2个数据点的标贯实测击数N(击)必须是数值，请改正！", "OK"});
  const std::string collection = "press ZDSC\nanswer 0\nanswer 1\nanswer 1\n";
  const Lines collected{kSiteWindow, kGridWindow, zoneQuestion("0"), waterQuestion("1"), levellingQuestion("1")};

  const auto r = collect(collection +
                         "press MSFlexGrid2(5,4)\nset TXTEDIT2 abc\nkey TXTEDIT2 Enter\nbutton OK\n"
                         // still open with the text: refused again
                         "key TXTEDIT2 Enter\nbutton OK\n"
                         // a click on another cell is refused once; the editor stays
                         "press MSFlexGrid2(6,4)\nbutton OK\n"
                         "key TXTEDIT2 Esc\npress ML(1)\n");
  EXPECT_EQ(r.status, 0) << r.stderrText;
  Lines expected = collected;
  expected.insert(expected.end(), {refusal, refusal, refusal, kExit});
  EXPECT_EQ(r.transcript, expected);
  EXPECT_EQ(points(), gbkLines(sample_site::kSiteWaterCalculated));

  // A command with the refused text open runs nothing: the collected
  // points stay as the collection saved them.
  const auto stopped = collect(collection + "press MSFlexGrid2(5,4)\nset TXTEDIT2 abc\npress ML(1)\nbutton OK\n");
  EXPECT_EQ(stopped.status, 0) << stopped.stderrText;
  expected = collected;
  expected.insert(expected.end(), {refusal, kExit});
  EXPECT_EQ(stopped.transcript, expected);
  EXPECT_EQ(points(), gbkLines(sample_site::kSiteWaterPoints));
}

}  // namespace

#endif  // LIQSAND_EXE
