// The zone file FQSJ, the zone question and the hole filter.

#include "common/zone_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/errors.h"
#include "tests/support/temp_dir.h"
#include "ui/script.h"

namespace {

using common::ZoneChoice;
using testsupport::TempDir;

// Dialogs answered from a script; an unexpected box throws.
struct Scripted {
  // The session parses the script and writes its transcript to the given path. The dialogs are
  // bound to that session, which works because session is declared first and so is built first.
  Scripted(const std::string& script, const std::string& transcriptPath)
      : session(ui::parseScript(script), transcriptPath), dialogs(session) {
    session.setFailHook([](int) { throw ui::ScriptFailure("script"); });
  }
  ui::ScriptSession session;
  ui::ScriptedDialogs dialogs;
};

// Each test gets a fresh temporary folder. paths() names it as a project with extension GC1, so
// readZoneFile looks there for the FQSJ.GC1 that writeZones writes in GBK.
class ZoneTest : public ::testing::Test {
 protected:
  common::ProjectPaths paths() const { return {dir.path(), "GC1"}; }
  void writeZones(const std::string& text) { testsupport::writeGbkFile(dir.file("FQSJ.GC1"), text); }

  // Asks the question with one scripted action; returns the choice and
  // keeps the transcript lines.
  ZoneChoice ask(const std::string& action, const common::ZoneLimits& limits = {}) {
    // The transcript is read back into lines and then removed, so a later ask in the same test, of
    // which Answers makes ten, sees only its own question.
    const std::string transcript = dir.file("transcript.txt");
    Scripted s(action + "\n", transcript);
    ZoneChoice c = common::askZone(s.dialogs, common::readZoneFile(paths(), limits));
    EXPECT_TRUE(s.session.empty()) << "the box was not shown";
    lines.clear();
    std::istringstream in(testsupport::readBytes(transcript));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::remove(transcript.c_str());
    return c;
  }

  // The failure number reading and asking throw with no box answered (0: none).
  int failure(const common::ZoneLimits& limits = {}) {
    // With an empty script no box can be answered; only a ProgramError is caught and turned into
    // its number, and anything else leaves the call.
    Scripted s("", "");
    try {
      common::askZone(s.dialogs, common::readZoneFile(paths(), limits));
    } catch (const common::ProgramError& e) {
      return e.number();
    }
    return 0;
  }

  TempDir dir;
  std::vector<std::string> lines;
};

// Builds one expected transcript line with tab-separated fields: the event kind, the box title
// 分区统计, the prompt, a 0 and the typed answer.
std::string inputEvent(const std::string& prompt, const std::string& answer) {
  return "input\t分区统计\t" + prompt + "\t0\t" + answer;
}

// Each zone name is followed by two blanks inside the braces, so A and B give "{A  B  }". Answer 0
// selects all holes, and then any hole passes, even K9, which no zone lists.
TEST_F(ZoneTest, PromptListsEveryZoneWithTwoBlanks) {
  writeZones("2\nA,2,K1,K2\nB,1,K3\n");
  const ZoneChoice c = ask("answer 0");
  EXPECT_EQ(lines, std::vector<std::string>{inputEvent("统计哪个区{A  B  }[0-全部统计]", "0")});
  EXPECT_TRUE(c.allHoles);
  EXPECT_FALSE(c.unknownZone);
  EXPECT_EQ(c.answer, "0");
  EXPECT_TRUE(common::zoneAdmits(c, "K9"));
}

TEST_F(ZoneTest, MissingFileStillAsksWithEmptyBraces) {
  const ZoneChoice all = ask("answer 0");
  EXPECT_EQ(lines, std::vector<std::string>{inputEvent("统计哪个区{}[0-全部统计]", "0")});
  EXPECT_TRUE(all.allHoles);

  // Any other answer names no zone: the caller reports it and changes nothing.
  const ZoneChoice other = ask("answer A");
  EXPECT_FALSE(other.allHoles);
  EXPECT_TRUE(other.unknownZone);
  EXPECT_FALSE(common::zoneAdmits(other, "K1"));
  EXPECT_EQ(common::unknownZoneMessage(other.answer), "没有A分区");
}

TEST_F(ZoneTest, Answers) {
  // Five zones: A and a differ only in letter case, 空区 has a count of 0 and no holes, and 一区 has a
  // Chinese name and one hole.
  writeZones(
      "5\n"
      "A,2,K1,k2\n"
      "B,3,K3,K4,k3\n"
      "a,1,K9\n"
      "空区,0\n"
      "一区,1,ZK1\n");
  struct Case {
    const char* name;
    const char* action;
    bool allHoles, unknownZone;
    const char* answer;
    const char* zoneName;
    std::vector<std::pair<std::string, bool>> admitted;
  };
  // Zone names match regardless of letter case but not of blanks, so "b" finds B while " A" and "
  // 0" find nothing. Holes also match regardless of case, so zk1 passes for ZK1. Cancel and an
  // empty answer both keep every hole, with an empty answer.
  const std::vector<Case> cases = {
      {"zero keeps every hole", "answer 0", true, false, "0", "", {{"K1", true}, {"X", true}}},
      {"cancel keeps every hole", "cancel", true, false, "", "", {{"X", true}}},
      {"empty answer keeps every hole", "answer ", true, false, "", "", {{"X", true}}},
      {"letter case ignored, answer kept as typed", "answer b", false, false, "b", "B",
       {{"K3", true}, {"k3", true}, {"K4", true}, {"K1", false}}},
      {"first of two equal names wins", "answer A", false, false, "A", "A",
       {{"K1", true}, {"K2", true}, {"K9", false}}},
      {"a blank before the name matches nothing", "answer  A", false, true, " A", "",
       {{"K1", false}}},
      {"\" 0\" is not \"0\"", "answer  0", false, true, " 0", "", {{"K1", false}}},
      {"a zone without holes lets none in", "answer 空区", false, false, "空区", "空区",
       {{"K1", false}}},
      {"Chinese names", "answer 一区", false, false, "一区", "一区", {{"zk1", true}}},
      {"unknown zone", "answer C", false, true, "C", "", {{"K1", false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ZoneChoice z = ask(c.action);
    EXPECT_EQ(z.allHoles, c.allHoles);
    EXPECT_EQ(z.unknownZone, c.unknownZone);
    EXPECT_EQ(z.answer, c.answer);
    EXPECT_EQ(z.zoneName, c.zoneName);
    for (const auto& [hole, admitted] : c.admitted) {
      EXPECT_EQ(common::zoneAdmits(z, hole), admitted) << hole;
    }
  }
}

// Only the lower-case fqsj.gc1 exists, yet it is read in place of FQSJ.GC1, and the answer "a"
// finds zone A.
TEST_F(ZoneTest, FileNameMatchesWithoutLetterCase) {
  testsupport::writeGbkFile(dir.file("fqsj.gc1"), "1\nA,1,K1\n");
  const ZoneChoice c = ask("answer a");
  EXPECT_EQ(c.holes, std::vector<std::string>{"K1"});
}

TEST_F(ZoneTest, ShortFileIsReadAsFarAsItGoes) {
  // Zone A promises three holes and the file ends after one; zone 2 is not
  // there at all: its name is empty, its count 0.
  writeZones("2\nA,3,K1\n");
  const ZoneChoice c = ask("answer A");
  // The missing second zone still takes its place in the prompt: "A", two blanks, an empty name
  // and two more blanks give "{A    }".
  EXPECT_EQ(lines, std::vector<std::string>{inputEvent("统计哪个区{A    }[0-全部统计]", "A")});
  // The holes are padded with empty names up to the promised count of 3.
  EXPECT_EQ(c.holes, (std::vector<std::string>{"K1", "", ""}));
  EXPECT_TRUE(common::zoneAdmits(c, "K1"));
}

TEST_F(ZoneTest, Counts) {
  // A quoted number counts as a number; a fraction runs to its whole part;
  // an empty count is 0.
  writeZones("\"2\"\nA,2.5,K1,K2\nB,\n");
  // Read directly, without asking: the quoted "2" gives two zones, 2.5 gives two holes, K1 and K2,
  // and "B," with nothing after the comma gives B no holes.
  const common::ZoneFile file = common::readZoneFile(paths());
  EXPECT_TRUE(file.found);
  ASSERT_EQ(file.zones.size(), 2u);
  EXPECT_EQ(file.zones[0].holes, (std::vector<std::string>{"K1", "K2"}));
  EXPECT_EQ(file.zones[1].name, "B");
  EXPECT_TRUE(file.zones[1].holes.empty());
}

// The cases show the default bounds: 100 zones pass and 101 fail, and 5000 holes in a zone pass
// while 5001 fail. Caller limits give the zone bound first, then the hole bound.
TEST_F(ZoneTest, FailuresComeBeforeTheQuestion) {
  struct Case {
    const char* name;
    std::string text;
    common::ZoneLimits limits;
    int error;
  };
  std::string hundredOne = "101\n";
  for (int i = 1; i <= 101; ++i) hundredOne += "Z" + std::to_string(i) + ",1,K1\n";
  std::string hundred = "100\n";
  for (int i = 1; i <= 100; ++i) hundred += "Z" + std::to_string(i) + ",1,K1\n";
  std::string bigZone = "1\nA,5001";
  for (int i = 1; i <= 5001; ++i) bigZone += ",K" + std::to_string(i);
  std::string fullZone = "1\nA,5000";
  for (int i = 1; i <= 5000; ++i) fullZone += ",K" + std::to_string(i);

  const std::vector<Case> cases = {
      {"text zone count", "abc\n", {}, common::err::TypeMismatch},
      {"text hole count", "1\nA,x,K1\n", {}, common::err::TypeMismatch},
      {"101 zones", hundredOne, {}, common::err::SubscriptOutOfRange},
      {"100 zones", hundred, {}, 0},
      {"5001 holes in a zone", bigZone, {}, common::err::SubscriptOutOfRange},
      {"5000 holes in a zone", fullZone, {}, 0},
      {"a promised count over the bound fails even when the file ends",
       "200\nA,1,K1\n", {}, common::err::SubscriptOutOfRange},
      {"limits are the caller's: zones", "3\nA,0\nB,0\nC,0\n", {2, 10},
       common::err::SubscriptOutOfRange},
      {"limits are the caller's: holes", "1\nA,4,K1,K2,K3,K4\n", {2, 3},
       common::err::SubscriptOutOfRange},
      {"a larger hole bound", "1\nA,6000\n", {100, 9000}, 0},
      // Counts no table holds fail at once, before a single zone or hole
      // is run through past the end of the file.
      {"zone count 1E308", "1E308\n", common::kSptZoneLimits, common::err::SubscriptOutOfRange},
      {"zone count 1E400", "1E400\n", common::kSptZoneLimits, common::err::SubscriptOutOfRange},
      {"20-digit zone count", "99999999999999999999\n", common::kSptZoneLimits,
       common::err::SubscriptOutOfRange},
      {"20-digit hole count", "1\nA,99999999999999999999\n", common::kSptZoneLimits,
       common::err::SubscriptOutOfRange},
      {"zone count beyond even the widest bounds", "99999999999999999999\n", {SIZE_MAX, SIZE_MAX},
       common::err::SubscriptOutOfRange},
      {"a zone count over the bound fails before a bad hole count is read", "101\nA,x\n", {},
       common::err::SubscriptOutOfRange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeZones(c.text);
    // An expected 0 means the read must succeed. It is called directly because failure() would go
    // on to the question box with an empty script.
    if (c.error != 0) {
      EXPECT_EQ(failure(c.limits), c.error);
    } else {
      EXPECT_NO_THROW(common::readZoneFile(paths(), c.limits));
    }
  }
}

}  // namespace
