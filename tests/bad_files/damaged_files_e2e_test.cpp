// A project file damaged as a crash, a bad copy or a slip in an editor
// leaves it, through the real programs: a double quote that is never
// closed, a NUL, an overflow written as "1.#INF". Read on, each would give
// a plausible wrong report; the program names the damage instead, shows no
// other box, and changes nothing: every file of the program and data
// folders stays as laid, but for those a script saves before the project
// is read, which are as a run of the same script on the sample as laid
// leaves them.

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::event;
using testsupport::readBytes;
using testsupport::runProgram;

// The file's bytes from those laid.
using Damage = std::string (*)(const std::string& laid);

struct Case {
  const char* name;
  const char* executable;
  const char* file;  // in data/
  Damage damage;
  const char* script;
  const char* title;    // of the box that names the damage
  const char* message;  // the box's text
  std::vector<std::string> shownBefore = {};  // the boxes shown before it
};

std::string replaced(std::string bytes, const std::string& from, const std::string& to) {
  const size_t at = bytes.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) bytes.replace(at, from.size(), to);
  return bytes;
}

std::string strayQuoteBeforeZK2Depth(const std::string& dk) { return replaced(dk, "ZK2,12.10", "ZK2,\"12.10"); }
std::string nulInZK2(const std::string& dk) { return replaced(dk, "ZK2,12.10", std::string("ZK2,12\0.10", 10)); }
std::string nulInTheFirstCoefficient(const std::string& dqzk) {
  return replaced(dqzk, "0.0102", std::string("0.0\0" "102", 7));
}
std::string nulAtTheEnd(const std::string& laid) { return laid + std::string("A\0", 2); }
std::string infinityForACount(const std::string& bgt) {
  return replaced(bgt, "ZK1,2.15,2.5,6", "ZK1,2.15,2.5,1.#INF");
}
std::string infinityForABgCount(const std::string& bg) { return replaced(bg, ",2.00,2.30,5", ",2.00,2.30,1.#INF"); }

// Liqsand: the site parameters as laid, the collection over all zones with
// the site's water and no levelling.
const char* const kCollect = "press Command1(0)\npress ZDSC\nanswer 0\nanswer 1\nanswer 1\nbutton OK\n";

// A message box as the transcript records it, closed with OK.
std::string box(const std::string& title, const std::string& text) {
  return event({"message", title, "none", "OK", text, "OK"});
}

// The message boxes a run showed, in their order.
std::vector<std::string> boxesShown(const testsupport::ProgramRun& run) {
  std::vector<std::string> boxes;
  for (const std::string& line : run.transcript)
    if (line.starts_with("message\t")) boxes.push_back(line);
  return boxes;
}

// The files a script may save before the damaged file is read: the
// hand-off record, which Conetrak's number prompts rewrite, and Liqsand's
// site parameters, which its calculate button saves before the grid window
// loads.
const char* const kSavedFirst[] = {"SJGX", "data/YHPB.XM1"};

// A run of a script on the sample with one file damaged.
struct DamagedRun {
  const char* executable;
  std::string file;  // in the program folder
  Damage damage;
  std::string script;
  std::vector<std::string> boxes;  // every box the run shows, in order
};

// The program folder the damaged run lays in `dir`.
std::string damagedFolder(const testsupport::TempDir& dir) { return dir.path() + "damaged"; }

// Lays the sample in `folder`, with the run's file damaged when `damaged`.
void lay(const DamagedRun& r, const std::string& folder, bool damaged) {
  testsupport::laySampleProject(folder);
  const std::string path = folder + "/" + r.file;
  if (damaged) testsupport::writeBytes(path, r.damage(readBytes(path)));
}

// The damaged run ends with status 0, shows its boxes and no other, and
// changes nothing: every file stays as laid, but for those saved first,
// which are as the run of the script on the sample as laid leaves them.
void expectRefusedAndNothingChanged(const testsupport::TempDir& dir, const DamagedRun& r) {
  const std::string clean = dir.path() + "clean";
  lay(r, clean, false);
  runProgram(r.executable, clean, r.script);
  const std::string damaged = damagedFolder(dir);
  lay(r, damaged, true);
  std::map<std::string, std::string> expected = testsupport::programFolderFiles(damaged);
  const std::map<std::string, std::string> cleanFiles = testsupport::programFolderFiles(clean);
  for (const char* saved : kSavedFirst)
    if (r.file != saved) expected[saved] = cleanFiles.at(saved);

  const testsupport::ProgramRun run = runProgram(r.executable, damaged, r.script);

  EXPECT_EQ(run.status, 0) << run.stderrText;
  for (const std::string& line : run.transcript) EXPECT_EQ(line.find("script-error"), std::string::npos) << line;
  EXPECT_EQ(boxesShown(run), r.boxes);
  EXPECT_EQ(testsupport::programFolderFiles(damaged), expected);
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class DamagedFile : public ::testing::TestWithParam<Case> {};

TEST_P(DamagedFile, IsNamedAndChangesNothing) {
  const Case& c = GetParam();
  std::vector<std::string> boxes = c.shownBefore;
  boxes.push_back(box(c.title, c.message));
  testsupport::TempDir dir;
  expectRefusedAndNothingChanged(dir, {c.executable, std::string("data/") + c.file, c.damage, c.script, boxes});
}

INSTANTIATE_TEST_SUITE_P(
    Programs, DamagedFile,
    ::testing::Values(
        Case{"StrayQuoteInDKForTheColumnData", CONETRAK_EXE, "DK.XM1", strayQuoteBeforeZK2Depth,
             "press Command1\nbutton OK\n", "Conetrak", "文件data/DK.XM1第2行的双引号没有配对，请改正！"},
        Case{"StrayQuoteInDKForTheLayeredData", CONETRAK_EXE, "DK.XM1", strayQuoteBeforeZK2Depth,
             "press Command4\nanswer 0\nbutton OK\n", "Conetrak", "文件data/DK.XM1第2行的双引号没有配对，请改正！"},
        Case{"StrayQuoteInDKForTheCptLiquefaction", CONETRAK_EXE, "DK.XM1", strayQuoteBeforeZK2Depth,
             "press Command15\npress Command1(0)\nbutton OK\n", "Conetrak",
             "文件data/DK.XM1第2行的双引号没有配对，请改正！"},
        Case{"StrayQuoteInDKForLiqsandsCollection", LIQSAND_EXE, "DK.XM1", strayQuoteBeforeZK2Depth,
             "press Command1(0)\npress ZDSC\nanswer 0\nbutton OK\n", "Liqsand",
             "文件data/DK.XM1第2行的双引号没有配对，请改正！"},
        Case{"NulInDKForTheLayeredData", CONETRAK_EXE, "DK.XM1", nulInZK2, "press Command9\nanswer 0\nbutton OK\n",
             "Conetrak", "文件data/DK.XM1第2行含有空字符，文件可能已损坏，请核对！"},
        Case{"NulInASounding", CONETRAK_EXE, "DQZK1.XM1", nulInTheFirstCoefficient, "press Command1\nbutton OK\n",
             "Conetrak", "文件data/DQZK1.XM1第1行含有空字符，文件可能已损坏，请核对！"},
        Case{"NulInTheProjectNameForBlowstat", BLOWSTAT_EXE, "GCMC.XM1", nulAtTheEnd, "button OK\n", "Blowstat",
             "文件data/GCMC.XM1第2行含有空字符，文件可能已损坏，请核对！"},
        Case{"InfinityInALayerFileForBlowstat", BLOWSTAT_EXE, "BGT3.XM1", infinityForACount,
             "button OK\nbutton OK\n", "Blowstat", "错误类型为 6 错误语句 940",
             {box("Blowstat", "没有统计结果!!")}},
        Case{"InfinityInBGForLiqsandsCollection", LIQSAND_EXE, "BG.XM1", infinityForABgCount, kCollect, "错误",
             "错误类型为 6 错误语句为 400"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
