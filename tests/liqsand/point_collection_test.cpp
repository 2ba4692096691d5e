// "自动生成标贯液化数据" and "计算并存盘" as library procedures on a small
// project in a temporary folder: the files they write byte for byte, the
// questions and boxes in the transcript, and what stays unchanged when the
// collection stops.
//
// The site is a small collection case worked out by hand: two
// holes, layers 2 and 4 judged, water at 1.5 m, maximum depth 15 m, N0 6,
// intensity 7, sampler length 0.2 m. ZK1's layer 4 runs to the hole's depth
// (bottom 0) and is cut at 15 m; its test at 16 m lies beyond. ZK1's test
// at 3.0 m takes the clay content 12.5 of the sample at 3.0 m (middle 3.1
// within 2.85..3.3), which excludes it at intensity 7. ZK2's sample id
// "RZK2-2" names ZK2; its FQPCSJ record "zk2" levels it by +1.2 m.

#include "liqsand/data/point_collection.h"
#include "liqsand/data/spt_liquefaction_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/text_records.h"
#include "tests/support/program_run.h"
#include "tests/support/project_fixture.h"

namespace {

using liqsand::LiquefactionState;
using liqsand::LiquefactionTable;
using testsupport::event;
using testsupport::gbkLines;
using testsupport::ProjectFixture;
using testsupport::runScripted;

// Bytes put into JZBGYHSJ.XM1 before every run. They are written raw, CRLF included, so a run that
// stops is shown to leave the file alone by comparing bytes directly, without gbkLines.
const char* const kOld = "old points\r\n";

// Only three fields are set: the sample id goes in field 2, the depth in field 3 and the clay
// content in field 9. All other fields stay empty.
std::string tgsjRecord(const std::string& id, const std::string& depth, const std::string& clay) {
  return "1," + id + "," + depth + ",,,,,," + clay + ",,,,,,,,,,,,,\n";
}

// Holes are matched across files by the first field. Z16's last field is 16, the kind that the
// duplicate-key check skips. In BG, blow texts such as "50/10" and "25/15" become 150 and 50 in
// the expected rows (30 × 50 / 10, 30 × 25 / 15).
void laySite(const ProjectFixture& p) {
  p.write("DK.XM1",
          "ZK1,100.00,20.00,,1.80,,,,,,1\n"
          "ZK2,101.00,18.00,,2.10,,,,,,1\n"
          "Z16,99.00,10.00,,1.00,,,,,,16\n"
          "END,,,,,,,,,,\n");
  // Each layer's bottom depth follows its number. ZK1's layer 4 has bottom 0, so it runs to the
  // hole's depth and is cut at the maximum depth.
  p.write("DCSJ.XM1", "ZK1,1,2.0,\n,2,6.0,\n,3,12.0,\n,4,0,\nZK2,1,3.0,\n,2,8.0,\n,4,18.0,\nEND,,,\n");
  p.write("BG.XM1",
          "ZK1,3.0,,8\n,4.5,,5\n,7.0,,15\n,13.0,,50/10\n,16.0,,30\n"
          "ZK2,4.0,,6\n,6.5,,25/15\n,10.0,,8\nEND,,,\n");
  p.write("TGSJ.XM1", tgsjRecord("ZK1-1", "3.0", "12.5") + tgsjRecord("RZK2-2", "6.5", "8") + "END\n");
  p.write("FQPCSJ.XM1", "zk2,,102.20,,,,,,,,\nEND\n");
  p.writeBytes("JZBGYHSJ.XM1", kOld);
}

// levellingMode starts as "before" so a test can tell whether a run wrote the answer back.
// waterDepth and siteWaterDepth start equal; later tests move one without the other.
LiquefactionState siteState(const ProjectFixture& p) {
  LiquefactionState s;
  s.handoff.dataDir = p.data();
  s.handoff.projectExt = "XM1";
  s.dataFilePath = p.data() + "JZBGYHSJ.XM1";
  s.maxDepthText = "15";
  s.maxDepth = 15;
  s.waterDepth = 1.5;
  s.siteWaterDepth = 1.5;
  s.checkedLayers = {"2", "4"};
  s.referenceBlowCount = "6";
  s.seismicIntensity = "7";
  s.sampleLength = 0.2;
  s.levellingMode = "before";
  return s;
}

// The window's reload as far as the table goes: fifteen items a record.
void loadPoints(LiquefactionState& s) {
  // The table is cleared first, so a reload replaces the rows rather than adding to them. Each
  // record read becomes one row, until end of file.
  s.table.clear();
  common::TextReader r = common::TextReader::open(s.dataFilePath);
  while (!r.atEndOfFile()) {
    liqsand::LiquefactionPointRecord p{};
    r.readRecord(p);
    s.table.push_back(p);
  }
}

// One project, its state and a count of reload callbacks. Successful collections expect exactly
// one reload; stopped or cancelled ones expect none.
struct Collection {
  ProjectFixture p;
  LiquefactionState state;
  int reloads = 0;
  Collection() {
    laySite(p);
    state = siteState(p);
  }
  // The generator gets the fixture's own state by reference, so what it collects and sets is
  // checked afterwards through c.state.
  testsupport::ScriptedRun run(const std::string& script) {
    return runScripted(script, [&](ui::Dialogs& d) {
      return liqsand::SptDataGenerator(d, state, [&] {
        ++reloads;
        loadPoints(state);
      });
    });
  }
  // Raw bytes, compared either with kOld or with gbkLines output.
  std::string points() const { return p.bytes("JZBGYHSJ.XM1"); }
};

// The transcript entry for a question: its kind, title, prompt, default answer and the answer
// given.
std::string input(const std::string& title, const std::string& prompt, const std::string& def,
                  const std::string& answer) {
  return event({"input", title, prompt, def, answer});
}
// The zone names appear inside the braces, each followed by two spaces ("A区  B区  "). Without an
// FQSJ file the braces are empty.
std::string zoneQuestion(const std::string& answer, const std::string& zones = "") {
  return input("分区统计", "统计哪个区{" + zones + "}[0-全部统计]", "0", answer);
}
std::string waterQuestion(const std::string& answer) {
  return input("液化判别时地下水位用法", "[1-用场地液化判别水位 2-用各个孔液化判别水位]", "1", answer);
}
std::string levellingQuestion(const std::string& answer) {
  return input("液化判别时是否考虑平场标高", "[1-不考虑 2-考虑]", "1", answer);
}
// An error box answered with its only button.
std::string errorBox(const std::string& text) { return testsupport::messageEvent(text, "OK", "OK", "错误"); }

const std::vector<std::string> kSiteWaterLines = {
    "ZK1,2,3.00,8.00,12.50,1.50,1.90,2.95,,,,,2.00~3.90,,",
    "ZK1,2,4.50,5.00,,1.50,2.10,4.95,,,,,3.90~6.00,,",
    "ZK1,4,13.00,150.00,,1.50,3.00,13.50,,,,,12.00~15.00,,",
    "ZK2,2,4.00,6.00,,1.50,2.40,4.20,,,,,3.00~5.40,,",
    "ZK2,2,6.50,50.00,8.00,1.50,2.60,6.70,,,,,5.40~8.00,,",
    "ZK2,4,10.00,8.00,,1.50,7.00,11.50,,,,,8.00~15.00,,",
};

// The questions come in a fixed order: zone, water, then levelling. The levelling answer is stored
// as given.
TEST(PointCollection, SiteWaterWithoutLevelling) {
  Collection c;
  const auto run = c.run("answer 0\nanswer 1\nanswer 1\n");
  EXPECT_TRUE(run.result);
  EXPECT_EQ(run.events, (std::vector<std::string>{zoneQuestion("0"), waterQuestion("1"), levellingQuestion("1")}));
  EXPECT_EQ(c.points(), gbkLines(kSiteWaterLines));
  EXPECT_EQ(c.reloads, 1);
  EXPECT_EQ(c.state.table.size(), 6u);
  EXPECT_EQ(c.state.levellingMode, "1");
}

// Hole water takes DK's fifth field (1.80, 2.10). Levelling moves ZK2's depths by +1.2 (102.20 −
// 101.00), e.g. 4.00 becomes 5.20, but not its water. Layer 4 is still cut at 15, so its thickness
// shrinks to 15.00 − 9.20 = 5.80. ZK1 has no FQPCSJ record and keeps its depths.
TEST(PointCollection, HoleWaterWithLevellingLevelsDepthsButNotWater) {
  Collection c;
  const auto run = c.run("answer 0\nanswer 2\nanswer 2\n");
  EXPECT_TRUE(run.result);
  EXPECT_EQ(c.points(), gbkLines({
                            "ZK1,2,3.00,8.00,12.50,1.80,1.90,2.95,,,,,2.00~3.90,,",
                            "ZK1,2,4.50,5.00,,1.80,2.10,4.95,,,,,3.90~6.00,,",
                            "ZK1,4,13.00,150.00,,1.80,3.00,13.50,,,,,12.00~15.00,,",
                            "ZK2,2,5.20,6.00,,2.10,2.40,5.40,,,,,4.20~6.60,,",
                            "ZK2,2,7.70,50.00,8.00,2.10,2.60,7.90,,,,,6.60~9.20,,",
                            "ZK2,4,11.20,8.00,,2.10,5.80,12.10,,,,,9.20~15.00,,",
                        }));
  EXPECT_EQ(c.state.levellingMode, "2");
}

// Empty answers give the same rows as the first options, yet levellingMode keeps the empty text
// itself.
TEST(PointCollection, EmptyAnswersWithOkTakeTheFirstOptions) {
  Collection c;
  EXPECT_TRUE(c.run("answer\nanswer\nanswer\n").result);
  EXPECT_EQ(c.points(), gbkLines(kSiteWaterLines));
  EXPECT_EQ(c.state.levellingMode, "");
}

// After a calculation WaterDepth holds the last row's dw; the site water
// level is still the one of the site parameters.
TEST(PointCollection, SiteWaterIsTheSitesLevelNotTheLastCalculatedRow) {
  // waterDepth is changed here, but every row still has dw 1.50, taken from siteWaterDepth.
  Collection c;
  c.state.waterDepth = 3.0;
  EXPECT_TRUE(c.run("answer 0\nanswer 1\nanswer 1\n").result);
  EXPECT_EQ(c.points(), gbkLines(kSiteWaterLines));
}

// The zone file gives the zone count, then for each zone its name, its hole count and its holes.
// "a区" selects "A区", and "zk1" does not add ZK1 a second time, so only ZK1's three rows are
// written.
TEST(PointCollection, AZoneListingAHoleTwiceCollectsItOnce) {
  Collection c;
  c.p.write("FQSJ.XM1", "2\nA区\n2\nZK1\nzk1\nB区\n1\nZK2\n");
  const auto run = c.run("answer a区\nanswer 1\nanswer 1\n");
  EXPECT_EQ(run.events.front(), zoneQuestion("a区", "A区  B区  "));
  EXPECT_EQ(c.points(), gbkLines({kSiteWaterLines[0], kSiteWaterLines[1], kSiteWaterLines[2]}));
}

// A hole listed twice in DK is refused whatever the zone keeps; keys are
// compared exactly (as DK is matched to BG, TGSJ and DCSJ) among the holes
// not of kind 16.
TEST(PointCollection, AHoleListedTwiceIsRefusedBeforeTheOtherQuestions) {
  // Each case adds one record to DK and either expects a refusal naming the key or an ordinary
  // collection.
  struct Case {
    const char* name;
    const char* record;    // put into DK before END (ASCII)
    const char* zone;      // the answer to the zone question
    const char* repeated;  // the key refused; nullptr: the points are collected
  };
  const Case cases[] = {
      {"a key twice", "ZK1,100.00,20.00,,1.80,,,,,,1", "0", "ZK1"},
      {"a key twice outside the chosen zone", "ZK1,100.00,20.00,,1.80,,,,,,1", "B区", "ZK1"},
      {"keys differing in letter case are two holes", "zk1,100.00,20.00,,1.80,,,,,,1", "0", nullptr},
      {"a record of kind 16 is not compared", "ZK1,99.00,10.00,,1.00,,,,,,16", "0", nullptr},
  };
  // A fresh project per case, so one case's added DK record never reaches the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Collection col;
    std::string dk = col.p.bytes("DK.XM1");
    // The record goes just before END, with the CRLF line ending.
    dk.insert(dk.find("END"), std::string(c.record) + "\r\n");
    col.p.writeBytes("DK.XM1", dk);
    col.p.write("FQSJ.XM1", "2\nA区\n1\nZK1\nB区\n1\nZK2\n");
    // The added record changes nothing: the output is the base six rows.
    if (!c.repeated) {
      EXPECT_TRUE(col.run(std::string("answer ") + c.zone + "\nanswer 1\nanswer 1\n").result);
      EXPECT_EQ(col.points(), gbkLines(kSiteWaterLines));
      continue;
    }
    // The refusal follows the zone answer directly, so the water and levelling questions are never
    // asked. It happens even when the chosen zone B区 holds only ZK2.
    const auto run = col.run(std::string("answer ") + c.zone + "\nbutton OK\n");
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.events,
              (std::vector<std::string>{
                  zoneQuestion(c.zone, "A区  B区  "),
                  errorBox("孔号文件" + col.p.data() + "DK.XM1中孔号" + c.repeated + "重复，请改正！")}));
    EXPECT_EQ(col.points(), kOld);
    EXPECT_EQ(col.reloads, 0);
  }
}

// "20/0" keeps 20 as its count rather than going through the slash form used for "50/10".
TEST(PointCollection, ABlowTextWithNothingAfterItsSlashKeepsItsOwnCount) {
  Collection c;
  c.p.write("BG.XM1", "ZK1,3.0,,8\n,4.5,,20/0\nEND,,,\n");
  EXPECT_TRUE(c.run("answer 0\nanswer 1\nanswer 1\n").result);
  EXPECT_EQ(c.points(), gbkLines({"ZK1,2,3.00,8.00,12.50,1.50,1.90,2.95,,,,,2.00~3.90,,",
                                  "ZK1,2,4.50,20.00,,1.50,2.10,4.95,,,,,3.90~6.00,,"}));
}

struct CancelCase {
  std::string name;
  std::string script;
};

class CancelledCollection : public ::testing::TestWithParam<CancelCase> {};

// Cancelling any of the three questions ends the run with the cancelled question as the last
// event. Nothing is written or reloaded, and levellingMode keeps "before", even when the levelling
// question itself is cancelled.
TEST_P(CancelledCollection, ChangesNothing) {
  Collection c;
  const auto run = c.run(GetParam().script);
  EXPECT_FALSE(run.result);
  EXPECT_TRUE(run.scriptUsedUp);
  EXPECT_EQ(run.events.back().substr(0, 6), "input\t");
  EXPECT_NE(run.events.back().find("<cancel>"), std::string::npos);
  EXPECT_EQ(c.points(), kOld);
  EXPECT_EQ(c.reloads, 0);
  EXPECT_EQ(c.state.levellingMode, "before");
}

INSTANTIATE_TEST_SUITE_P(Questions, CancelledCollection,
                         ::testing::Values(CancelCase{"Zone", "cancel\n"},
                                           CancelCase{"Water", "answer 0\ncancel\n"},
                                           CancelCase{"Levelling", "answer 0\nanswer 1\ncancel\n"}),
                         [](const auto& info) { return info.param.name; });

struct StopCase {
  std::string name;
  std::string missingFile;       // removed before the run ("" none)
  std::string script;
  std::string message;
};

class StoppedCollection : public ::testing::TestWithParam<StopCase> {};

// The file is removed relative to the data folder. The assertion guards events.back() against an
// empty transcript.
TEST_P(StoppedCollection, ShowsItsMessageAndChangesNothing) {
  Collection c;
  if (!GetParam().missingFile.empty()) std::filesystem::remove(c.p.data() + GetParam().missingFile);
  const auto run = c.run(GetParam().script);
  EXPECT_FALSE(run.result);
  EXPECT_TRUE(run.scriptUsedUp);
  ASSERT_FALSE(run.events.empty());
  EXPECT_EQ(run.events.back(), errorBox(GetParam().message));
  EXPECT_EQ(c.points(), kOld);
  EXPECT_EQ(c.reloads, 0);
}

// A missing DK stops right after the zone question. A missing BG or DCSJ stops only after all
// three answers.
INSTANTIATE_TEST_SUITE_P(
    Files, StoppedCollection,
    ::testing::Values(StopCase{"NoDK", "DK.XM1", "answer 0\nbutton OK\n", "没有单孔数据!"},
                      StopCase{"NoBG", "BG.XM1", "answer 0\nanswer 1\nanswer 1\nbutton OK\n", "没有标贯数据!"},
                      StopCase{"NoDCSJ", "DCSJ.XM1", "answer 0\nanswer 1\nanswer 1\nbutton OK\n",
                               "没有场地内各孔地层数据"}),
    [](const auto& info) { return info.param.name; });

// No box appears, only the three questions. The clay fields stay empty, and although levelling is
// chosen, ZK2's depths are unchanged because no FQPCSJ record exists.
TEST(PointCollection, MissingZoneLevellingAndSoilFilesAreNoFailure) {
  Collection c;
  std::filesystem::remove(c.p.data() + "FQPCSJ.XM1");
  std::filesystem::remove(c.p.data() + "TGSJ.XM1");
  const auto run = c.run("answer 0\nanswer 1\nanswer 2\n");
  EXPECT_TRUE(run.result);
  EXPECT_EQ(run.events.size(), 3u);
  std::vector<std::string> lines = kSiteWaterLines;
  lines[0] = "ZK1,2,3.00,8.00,,1.50,1.90,2.95,,,,,2.00~3.90,,";
  lines[4] = "ZK2,2,6.50,50.00,,1.50,2.60,6.70,,,,,5.40~8.00,,";
  EXPECT_EQ(c.points(), gbkLines(lines));
}

// With no layer to judge, the box is the first and only event.
TEST(PointCollection, NoLayerToJudgeAsksNothing) {
  Collection c;
  c.state.checkedLayers.clear();
  const auto run = c.run("button OK\n");
  EXPECT_EQ(run.events, (std::vector<std::string>{errorBox("没有需判别液化的层号!")}));
  EXPECT_EQ(c.points(), kOld);
}

// A zone not in the list (C区) ends the run after the zone question, giving exactly two events.
TEST(PointCollection, AZoneWithNoHoleStopsBeforeTheOtherQuestions) {
  Collection c;
  c.p.write("FQSJ.XM1", "1\nA区\n1\nZK1\n");
  const auto run = c.run("answer C区\nbutton OK\n");
  EXPECT_EQ(run.events.back(), errorBox("所选分区没有需收集的钻孔!"));
  EXPECT_EQ(run.events.size(), 2u);
  EXPECT_EQ(c.points(), kOld);
}

// A BG file holding only END gives the same message as a missing one.
TEST(PointCollection, AnEmptySptFileStops) {
  Collection c;
  c.p.write("BG.XM1", "END,,,\n");
  const auto run = c.run("answer 0\nanswer 1\nanswer 1\nbutton OK\n");
  EXPECT_EQ(run.events.back(), errorBox("没有标贯数据!"));
  EXPECT_EQ(c.points(), kOld);
}

// Only layer 3 (6 to 12 m in ZK1) is judged, and the single test at 1.0 m lies in layer 1.
TEST(PointCollection, NoPointFoundStops) {
  Collection c;
  c.state.checkedLayers = {"3"};
  c.p.write("BG.XM1", "ZK1,1.0,,8\nEND,,,\n");
  const auto run = c.run("answer 0\nanswer 1\nanswer 1\nbutton OK\n");
  EXPECT_EQ(run.events.back(), errorBox("没有找到标贯液化数据!"));
  EXPECT_EQ(c.points(), kOld);
}

// 2901 tests run from 2.0 to 2.0 + 2900 × 0.0034 = 11.86 m, all in judged layers 2 and 3. That is
// one more than the table holds.
TEST(PointCollection, MorePointsThanTheTableHoldsWritesNothing) {
  Collection c;
  std::string bg = "ZK1,2.0,,8\n";
  for (int i = 1; i <= 2900; ++i) bg += "," + std::to_string(2.0 + i * 0.0034) + ",,8\n";
  c.p.write("BG.XM1", bg);
  c.state.checkedLayers = {"2", "3", "4"};
  const auto run = c.run("answer 0\nanswer 1\nanswer 1\nbutton OK\n");
  EXPECT_EQ(run.events.back(), errorBox("找到2901个标贯点，最多只能容纳2900个，请分区收集!"));
  // EXPECT_TRUE rather than EXPECT_EQ, so a failure prints the short message instead of a large
  // rewritten file.
  EXPECT_TRUE(c.points() == kOld) << "the point file was rewritten";
}

// The package's lists stopped at 9000 records; these grow.
TEST(PointCollection, MoreThan9000SptRecordsAreRead) {
  Collection c;
  std::string bg = "ZK9,1.0,,8\n";
  for (int i = 0; i < 9000; ++i) bg += ",1.0,,8\n";
  c.p.write("BG.XM1", bg +
                          "ZK1,3.0,,8\n,4.5,,5\n,7.0,,15\n,13.0,,50/10\n,16.0,,30\n"
                          "ZK2,4.0,,6\n,6.5,,25/15\n,10.0,,8\nEND,,,\n");
  EXPECT_TRUE(c.run("answer 0\nanswer 1\nanswer 1\n").result);
  EXPECT_EQ(c.points(), gbkLines(kSiteWaterLines));
}

// A maximum depth of 15.4: ZK1's layer 4 is cut at 15.4 m, so the test at
// 15.05 m (ds 15.2) shares it with the one at 14.8 m, yet is not written, as
// the points written end at ds 15 (the whole number).
TEST(PointCollection, TheCutTakesTheTextsValueAndTheWrittenPointsTheWholeNumber) {
  // The cut uses the text value, 15.4. The third interval would be 15.08 to 15.4, so ds = 15.24
  // exceeds the whole number 15 and that point is dropped. 15.08 is (14.8 + 15.05) / 2 + 0.15 =
  // 15.075, rounded.
  Collection c;
  c.state.maxDepthText = "15.4";
  c.state.maxDepth = 15;
  c.state.checkedLayers = {"4"};
  c.p.write("BG.XM1", "ZK1,13.0,,20\n,14.8,,20\n,15.05,,20\nEND,,,\n");
  EXPECT_TRUE(c.run("answer 0\nanswer 1\nanswer 1\n").result);
  EXPECT_EQ(c.points(), gbkLines({"ZK1,4,13.00,20.00,,1.50,2.05,13.03,,,,,12.00~14.05,,",
                                  "ZK1,4,14.80,20.00,,1.50,1.03,14.56,,,,,14.05~15.08,,"}));
}

// The refusal comes before any question and no reload follows. The message is built by
// badExtensionMessage from the same text.
TEST(PointCollection, AnExtensionThatLeavesTheDataFolderIsRefused) {
  ProjectFixture p("XM1/../x");
  laySite(p);
  LiquefactionState s = siteState(p);
  int reloads = 0;
  const auto run = runScripted("button OK\n", [&](ui::Dialogs& d) {
    return liqsand::SptDataGenerator(d, s, [&] { ++reloads; });
  });
  EXPECT_FALSE(run.result);
  EXPECT_EQ(run.events, (std::vector<std::string>{errorBox(liqsand::badExtensionMessage("XM1/../x"))}));
  EXPECT_EQ(reloads, 0);
}

// Removing SJGX from the program folder ends the run before the zone question, with only the
// generic box.
TEST(PointCollection, AMissingHandOffFileEndsInTheGenericMessageBeforeAnyQuestion) {
  Collection c;
  std::filesystem::remove(c.p.programFolder() + "SJGX");
  const auto run = c.run("button OK\n");
  EXPECT_EQ(run.events, (std::vector<std::string>{errorBox("错误类型为 53 错误语句为 0")}));
  EXPECT_EQ(c.points(), kOld);
  EXPECT_EQ(c.reloads, 0);
}

// The sample depth "3m" is not a number, so the run fails after all three answers and leaves the
// points file alone.
TEST(PointCollection, ASampleDepthThatIsTextEndsInTheGenericMessage) {
  Collection c;
  c.p.write("TGSJ.XM1", tgsjRecord("ZK1-1", "3m", "12"));
  const auto run = c.run("answer 0\nanswer 1\nanswer 1\nbutton OK\n");
  EXPECT_EQ(run.events.back(), errorBox("错误类型为 13 错误语句为 500"));
  EXPECT_EQ(c.points(), kOld);
  EXPECT_EQ(c.reloads, 0);
}

// A DK depth that is text is kept as read: harmless for ZK2, whose strata
// all have bottoms, it fails the run in the strata (label 600) for ZK1,
// whose layer 4 runs to the hole's depth.
TEST(PointCollection, ADkDepthThatIsTextFailsOnlyWhereTheStrataNeedIt) {
  // The first run shows ZK2's textual depth is never needed. The second shows ZK1's is needed,
  // because ZK1's layer 4 has bottom 0.
  Collection c;
  c.p.write("DK.XM1", "ZK1,100.00,20.00,,1.80,,,,,,1\nZK2,101.00,18 m,,2.10,,,,,,1\nEND,,,,,,,,,,\n");
  EXPECT_TRUE(c.run("answer 0\nanswer 1\nanswer 1\n").result);
  EXPECT_EQ(c.points(), gbkLines(kSiteWaterLines));

  Collection failing;
  failing.p.write("DK.XM1", "ZK1,100.00,20 m,,1.80,,,,,,1\nZK2,101.00,18.00,,2.10,,,,,,1\nEND,,,,,,,,,,\n");
  const auto run = failing.run("answer 0\nanswer 1\nanswer 1\nbutton OK\n");
  EXPECT_FALSE(run.result);
  EXPECT_EQ(run.events.back(), errorBox("错误类型为 13 错误语句为 600"));
  EXPECT_EQ(failing.points(), kOld);
  EXPECT_EQ(failing.reloads, 0);
}

// "计算并存盘" on the collected points: fields 8 to 11 and the four-line
// file. Point 1 is excluded (clay 12.5 at intensity 7); point 6's weight is
// 15 - 11.5 = 3.5, so ZK2's index is 3.40 + 5.99.
TEST(Calculation, CollectedPointsCalculatedAndSaved) {
  // The first run collects the points. Its table becomes the grid, and waterDepth is reset so that
  // its later value of 1.5 must come from the calculation.
  Collection c;
  ASSERT_TRUE(c.run("answer 0\nanswer 1\nanswer 1\n").result);
  const LiquefactionTable grid = c.state.table;
  c.state.waterDepth = 0;
  size_t shown = 0;
  const auto run = runScripted("", [&](ui::Dialogs& d) {
    return liqsand::SptLiquefactionCheck(c.state, grid, d, [&](const LiquefactionTable& t) { shown = t.size(); });
  });
  EXPECT_EQ(shown, 6u);
  EXPECT_TRUE(run.result);
  EXPECT_TRUE(run.events.empty());
  EXPECT_EQ(c.points(), gbkLines({
                            "ZK1,2,3.00", "8.00,12.50,1.50,1.90", "2.95,,不液化,", ",2.00~3.90,,",
                            "ZK1,2,4.50", "5.00,,1.50,2.10", "4.95,7.29,液\u3000化,6.60", "6.60,3.90~6.00,,",
                            "ZK1,4,13.00", "150.00,,1.50,3.00", "13.50,12.39,不液化,", "6.60,12.00~15.00,,",
                            "ZK2,2,4.00", "6.00,,1.50,2.40", "4.20,6.99,液\u3000化,3.40", "3.40,3.00~5.40,,",
                            "ZK2,2,6.50", "50.00,8.00,1.50,2.60", "6.70,5.20,不液化,", "3.40,5.40~8.00,,",
                            "ZK2,4,10.00", "8.00,,1.50,7.00", "11.50,10.59,液\u3000化,5.99", "9.39,8.00~15.00,,",
                        }));
  EXPECT_EQ(c.state.table.size(), 6u);
  EXPECT_DOUBLE_EQ(c.state.waterDepth, 1.5);
  // Field index 8 holds Ncr after the calculation.
  EXPECT_EQ(c.state.table[5][8], "10.59");
}

// A 15-field point with blow count 10, thickness 1 and ds 6. Water is given per call.
liqsand::LiquefactionPointRecord point(const std::string& hole, const std::string& layer, const std::string& depth,
                                       const std::string& dw = "1.5") {
  return {hole, layer, depth, "10", "", dw, "1", "6", "", "", "", "", "", "", ""};
}

// No site is laid, only the state. check scripts an OK button only when it is asked for events,
// that is, when a box is expected.
struct CheckFixture {
  ProjectFixture p;
  LiquefactionState state;
  CheckFixture() { state = siteState(p); }
  bool check(const LiquefactionTable& grid, std::vector<std::string>* events = nullptr) {
    const auto run = runScripted(events ? "button OK\n" : "", [&](ui::Dialogs& d) {
      return liqsand::SptLiquefactionCheck(state, grid, d);
    });
    if (events) *events = run.events;
    return run.result;
  }
};

// An Ncr beyond the double range would be written as "1.#INF" and read
// back as 1, judging the point by a blow count of 1: the calculation stops
// with the overflow instead, and nothing of it is shown, kept or saved.
TEST(Calculation, AnNcrBeyondTheRangeIsAnOverflowAndNothingIsSaved) {
  // The table holds one earlier row, so the test can show it survives the failed calculation
  // untouched.
  CheckFixture f;
  f.state.referenceBlowCount = "1E300";
  f.state.table = {point("OLD", "1", "2")};
  const LiquefactionTable grid = {point("K1", "2", "3"), point("K1", "2", "4", "-1E300")};
  std::vector<std::string> events;
  EXPECT_FALSE(f.check(grid, &events));
  EXPECT_EQ(events, std::vector<std::string>{testsupport::messageEvent("错误 6：溢出（计算并存盘）")});
  EXPECT_FALSE(f.p.exists("JZBGYHSJ.XM1"));
  ASSERT_EQ(f.state.table.size(), 1u);
  EXPECT_EQ(f.state.table[0][0], "OLD");
}

// A first row with no hole, layer and depth means no points at all. The run returns false, saves
// nothing and leaves the table and maxDepth as they were.
TEST(Calculation, AGridWhoseFirstRowIsEmptyChangesNothing) {
  CheckFixture f;
  f.state.table = {point("OLD", "1", "2")};
  LiquefactionTable grid(3);
  grid[1] = point("K1", "2", "3");
  EXPECT_FALSE(f.check(grid));
  EXPECT_FALSE(f.p.exists("JZBGYHSJ.XM1"));
  EXPECT_EQ(f.state.table[0][0], "OLD");
  EXPECT_EQ(f.state.maxDepth, 15);
}

// Row B after the empty row is ignored. Field 13 of the kept table survives over the grid's value.
// waterDepth takes the last point's dw (2.4), while siteWaterDepth stays 1.5. The file starts with
// the point's first two lines, with dw written as given: "1.2".
TEST(Calculation, PointsEndAtTheFirstRowWithoutHoleLayerAndDepth) {
  CheckFixture f;
  f.state.table = {point("A", "2", "3"), point("A", "2", "4")};
  f.state.table[0][13] = "kept";
  LiquefactionTable grid = {point("A", "2", "3", "1.2"), point("A", "2", "4", "2.4"),
                            point("", "", ""), point("B", "2", "5", "9")};
  grid[0][13] = "grid";
  grid[1][11] = "stale";
  EXPECT_TRUE(f.check(grid));
  ASSERT_EQ(f.state.table.size(), 2u);
  EXPECT_EQ(f.state.table[0][13], "kept");
  EXPECT_DOUBLE_EQ(f.state.waterDepth, 2.4);
  EXPECT_DOUBLE_EQ(f.state.siteWaterDepth, 1.5);
  EXPECT_EQ(f.p.bytes("JZBGYHSJ.XM1").substr(0, 18), "A,2,3\r\n10,,1.2,1\r\n");
}

// A full grid has no empty row: all 2900 points are computed and saved,
// whatever the point count was before.
TEST(Calculation, AFullGridGivesTheWholeCapacity) {
  // The five extra rows are dropped: exactly kPointCapacity points are kept, with four lines each.
  CheckFixture f;
  f.state.table = {point("A", "2", "3")};
  const LiquefactionTable grid(liqsand::kPointCapacity + 5, point("A", "2", "3"));
  EXPECT_TRUE(f.check(grid));
  EXPECT_EQ(f.state.table.size(), static_cast<size_t>(liqsand::kPointCapacity));
  const std::string file = f.p.bytes("JZBGYHSJ.XM1");
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 4 * liqsand::kPointCapacity);
}

// Only the file name's folder is missing. The one box names the failure and the path.
TEST(Calculation, ASaveThatFailsSaysSoAndKeepsTheOldFile) {
  CheckFixture f;
  f.state.dataFilePath = f.p.data() + "missing/JZBGYHSJ.XM1";
  std::vector<std::string> events;
  EXPECT_FALSE(f.check({point("A", "2", "3")}, &events));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NE(events[0].find("无法保存文件"), std::string::npos);
  EXPECT_NE(events[0].find("missing/JZBGYHSJ.XM1"), std::string::npos);
}

}  // namespace
