// A project file damaged as a crash, a bad copy or a slip in an editor
// leaves it, through the real programs: a double quote that is never
// closed, a NUL, an overflow written as "1.#INF" or "-nan(ind)"
// where a number stands. Read on, each would give
// a plausible wrong report; the program names the damage instead, shows no
// other box, and changes nothing: every file of the program and data
// folders stays as laid, but for those a script writes before the damaged
// file is read (Liqsand's site parameters, saved before its grid window
// loads), which are as a run of the same script on the sample as laid
// leaves them. Every text file each program reads is refused so, named by
// the path the program uses for it; the environment file, whose content no
// program uses, is only looked for.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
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
// A not-a-number as today's C runtimes write it.
std::string runtimeNanForACount(const std::string& bgt) {
  return replaced(bgt, "ZK1,2.15,2.5,6", "ZK1,2.15,2.5,-nan(ind)");
}
std::string runtimeNanForABgCount(const std::string& bg) { return replaced(bg, ",2.00,2.30,5", ",2.00,2.30,nan(snan)"); }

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

// Liqsand's site parameters, which its calculate button saves before the
// grid window loads.
const char* const kSiteParameters = "data/YHPB.XM1";

// A run of a script on the sample with one file damaged.
struct DamagedRun {
  const char* executable;
  std::string file;  // in the program folder
  Damage damage;
  std::string script;
  std::vector<std::string> boxes;  // every box the run shows, in order
  // Files the run writes before it reads the damaged file, besides the
  // site parameters, as the run on the sample as laid writes them.
  std::vector<std::string> writtenFirst = {};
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
// changes nothing: every file stays as laid, but for those written before
// the damaged file is read, which are as the run of the script on the
// sample as laid leaves them.
void expectBoxesAndNothingChanged(const testsupport::TempDir& dir, const DamagedRun& r) {
  const std::string clean = dir.path() + "clean";
  lay(r, clean, false);
  runProgram(r.executable, clean, r.script);
  const std::string damaged = damagedFolder(dir);
  lay(r, damaged, true);
  std::map<std::string, std::string> expected = testsupport::programFolderFiles(damaged);
  const std::map<std::string, std::string> cleanFiles = testsupport::programFolderFiles(clean);
  std::vector<std::string> writtenFirst = r.writtenFirst;
  writtenFirst.push_back(kSiteParameters);
  for (const std::string& name : writtenFirst) {
    if (name == r.file) continue;
    if (const auto it = cleanFiles.find(name); it != cleanFiles.end()) expected[name] = it->second;
    else expected.erase(name);
  }

  const testsupport::ProgramRun run = runProgram(r.executable, damaged, r.script);

  EXPECT_EQ(run.status, 0) << run.stderrText;
  for (const std::string& line : run.transcript) EXPECT_EQ(line.find("script-error"), std::string::npos) << line;
  EXPECT_EQ(boxesShown(run), r.boxes);
  const std::map<std::string, std::string> left = testsupport::programFolderFiles(damaged);
  for (const auto& [name, bytes] : left) EXPECT_TRUE(expected.contains(name)) << name << " was written";
  for (const auto& [name, bytes] : expected)
    EXPECT_TRUE(left.contains(name) && left.at(name) == bytes) << name << " is not as expected";
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class DamagedFile : public ::testing::TestWithParam<Case> {};

TEST_P(DamagedFile, IsNamedAndChangesNothing) {
  const Case& c = GetParam();
  std::vector<std::string> boxes = c.shownBefore;
  boxes.push_back(box(c.title, c.message));
  testsupport::TempDir dir;
  expectBoxesAndNothingChanged(dir, {c.executable, std::string("data/") + c.file, c.damage, c.script, boxes});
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
             "错误类型为 6 错误语句为 400"},
        Case{"RuntimeNanInALayerFileForBlowstat", BLOWSTAT_EXE, "BGT3.XM1", runtimeNanForACount,
             "button OK\nbutton OK\n", "Blowstat", "错误类型为 6 错误语句 940",
             {box("Blowstat", "没有统计结果!!")}},
        Case{"RuntimeNanInBGForLiqsandsCollection", LIQSAND_EXE, "BG.XM1", runtimeNanForABgCount, kCollect, "错误",
             "错误类型为 6 错误语句为 400"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Every text file each program reads, damaged at its very start, where
// every reader meets the damage as it opens the file: a NUL, or a double
// quote that opens the first item (the sample's files hold none, so
// nothing closes it). The refusal names the file by the path the program
// opened it under: the project's files in the data folder the hand-off
// names (data/), those of the program folder in the folder it started in.
enum class StartDamage { Nul, OpenQuote };

std::string nulFirst(const std::string& laid) { return std::string(1, '\0') + laid; }
std::string openQuoteFirst(const std::string& laid) {
  EXPECT_EQ(laid.find('"'), std::string::npos) << "a quote in the file would close the one put first";
  return '"' + laid;
}
Damage damageOf(StartDamage damage) { return damage == StartDamage::Nul ? nulFirst : openQuoteFirst; }
const auto kBothDamages = ::testing::Values(StartDamage::Nul, StartDamage::OpenQuote);

std::string refusalAtTheStart(StartDamage damage, const std::string& path) {
  return "文件" + path +
         (damage == StartDamage::Nul ? "第1行含有空字符，文件可能已损坏，请核对！" : "第1行的双引号没有配对，请改正！");
}

struct Program {
  const char* executable;
  const char* name;  // the title of its boxes
};
const Program kConetrak{CONETRAK_EXE, "Conetrak"};
const Program kLiqsand{LIQSAND_EXE, "Liqsand"};
const Program kBlowstat{BLOWSTAT_EXE, "Blowstat"};

// A text file a program reads, and a script that reaches the reading and
// closes the refusal.
struct Read {
  const char* name;
  Program program;
  const char* file;  // in the program folder
  const char* script;
  std::vector<std::string> shownBefore = {};  // the boxes shown before the file is read
  std::vector<std::string> writtenFirst = {};  // as DamagedRun's
};

void PrintTo(const Read& r, std::ostream* os) { *os << r.name; }
void PrintTo(StartDamage damage, std::ostream* os) { *os << (damage == StartDamage::Nul ? "NUL" : "open quote"); }

using DamagedRead = std::tuple<Read, StartDamage>;

std::string damagedReadName(const ::testing::TestParamInfo<DamagedRead>& info) {
  return std::string(std::get<0>(info.param).name) +
         (std::get<1>(info.param) == StartDamage::Nul ? "WithANul" : "WithAnOpenQuote");
}

// The path a program names `file` of the damaged run's program folder by.
std::string namedPath(const testsupport::TempDir& dir, const std::string& file) {
  if (file.starts_with("data/")) return file;
  return std::filesystem::weakly_canonical(damagedFolder(dir)).string() + "/" + file;
}

class EveryFileRead : public ::testing::TestWithParam<DamagedRead> {};

TEST_P(EveryFileRead, IsNamedByItsPathWhenDamaged) {
  const auto& [read, damage] = GetParam();
  testsupport::TempDir dir;
  std::vector<std::string> boxes = read.shownBefore;
  boxes.push_back(box(read.program.name, refusalAtTheStart(damage, namedPath(dir, read.file))));
  expectBoxesAndNothingChanged(
      dir, {read.program.executable, read.file, damageOf(damage), read.script, boxes, read.writtenFirst});
}

const char* const kFormulaFile = "静探承载力及压缩模量及变形模量公式.txt";

// Conetrak, by the command that reads the file first: the menu window's
// load, the column data (Command1), the layered data (4, 9), the column and
// layer editors (2, 7, 5, 10), both statistics runs (6, 11), the
// liquefaction dialog and its check (15).
const char* const kColumnData = "press Command1\nbutton OK\n";
const char* const kSingleBridgeRun = "press Command6\nbutton OK\n";
// A number prompt records the number typed in the hand-off file.
const std::vector<std::string> kNumberRecorded{"SJGX"};

// Liqsand: the site window's load, the grid window's load after the
// calculate button (Command1(0)), the collection (ZDSC), the export
// (ML(10)) and the word-processor tables (ML(2)).
const char* const kGridWindow = "press Command1(0)\nbutton OK\n";
const char* const kExport = "press Command1(0)\npress ML(10)\nbutton OK\n";
const char* const kWordReport = "press Command1(0)\npress ML(2)\nbutton OK\n";
// The export saves the points first.
const std::vector<std::string> kPointsSavedFirst{"data/JZBGYHSJ.XM1"};

INSTANTIATE_TEST_SUITE_P(
    Conetrak, EveryFileRead,
    ::testing::Combine(
        ::testing::Values(
            Read{"Settings", kConetrak, "XTPZ", "button OK\n"},
            Read{"Handoff", kConetrak, "SJGX", kColumnData},
            Read{"HoleList", kConetrak, "data/DK.XM1", kColumnData},
            Read{"StratumOrder", kConetrak, "data/DCSH.XM1", kColumnData},
            Read{"HoleStrata", kConetrak, "data/DCSJ.XM1", kColumnData},
            Read{"SingleBridgeSounding", kConetrak, "data/DQZK1.XM1", kColumnData},
            // ZK1, which has no double-bridge sounding, is built first.
            Read{"DoubleBridgeSounding", kConetrak, "data/SQZK2.XM1", kColumnData, {}, {"data/YDQZK1.XM1"}},
            Read{"Zones", kConetrak, "data/FQSJ.XM1", "press Command4\nbutton OK\n"},
            Read{"SingleBridgeColumnData", kConetrak, "data/YDQZK1.XM1", "press Command4\nanswer 0\nbutton OK\n"},
            Read{"DoubleBridgeColumnData", kConetrak, "data/YSQZK2.XM1", "press Command9\nanswer 0\nbutton OK\n"},
            Read{"SingleBridgeColumnDataInItsEditor", kConetrak, "data/YDQZK1.XM1",
                 "press Command2\nanswer ZK1\nbutton OK\n", {}, kNumberRecorded},
            Read{"DoubleBridgeColumnDataInItsEditor", kConetrak, "data/YSQZK2.XM1",
                 "press Command7\nanswer ZK2\nbutton OK\n", {}, kNumberRecorded},
            Read{"ColumnDataForTheLiquefactionCheck", kConetrak, "data/YDQZK1.XM1",
                 "press Command15\npress Command1(0)\nbutton OK\n"},
            Read{"ProjectName", kConetrak, "data/GCMC.XM1", kSingleBridgeRun},
            Read{"HoleNames", kConetrak, "data/KHZH.XM1", kSingleBridgeRun},
            Read{"SoilNames", kConetrak, "YTGCHZK", kSingleBridgeRun},
            Read{"FormulaFile", kConetrak, kFormulaFile, kSingleBridgeRun},
            Read{"LayerFormulaCodes", kConetrak, "data/JTCZLSJ.XM1", kSingleBridgeRun},
            // The run's text file is created empty before the soil codes are asked.
            Read{"SingleBridgeLayerFile", kConetrak, "data/DQT2.XM1",
                 "press Command6\nanswer 0\nanswer 6\nanswer 3\nbutton OK\n", {}, {"data/单桥统计结果XM1.TXT"}},
            Read{"SingleBridgeLayerFileInItsEditor", kConetrak, "data/DQT2.XM1",
                 "press Command5\nanswer 2\nbutton OK\n", {}, kNumberRecorded},
            Read{"DoubleBridgeLayerFile", kConetrak, "data/SQT2.XM1", "press Command11\nbutton OK\n"},
            Read{"DoubleBridgeLayerFileInItsEditor", kConetrak, "data/SQT2.XM1",
                 "press Command10\nanswer 2\nbutton OK\n", {}, kNumberRecorded},
            Read{"LiquefactionParameters", kConetrak, "data/JTYHPB.XM1", "press Command15\nbutton OK\n"}),
        kBothDamages),
    damagedReadName);

INSTANTIATE_TEST_SUITE_P(
    Liqsand, EveryFileRead,
    ::testing::Combine(
        ::testing::Values(
            Read{"Handoff", kLiqsand, "SJGX", "button OK\n"},
            Read{"SiteParameters", kLiqsand, "data/YHPB.XM1", "button OK\n"},
            Read{"PointFile", kLiqsand, "data/JZBGYHSJ.XM1", kGridWindow},
            Read{"Settings", kLiqsand, "XTPZ", kGridWindow},
            Read{"Zones", kLiqsand, "data/FQSJ.XM1", "press Command1(0)\npress ZDSC\nbutton OK\n"},
            Read{"HoleList", kLiqsand, "data/DK.XM1", "press Command1(0)\npress ZDSC\nanswer 0\nbutton OK\n"},
            Read{"Levelling", kLiqsand, "data/FQPCSJ.XM1", kCollect},
            Read{"SptTests", kLiqsand, "data/BG.XM1", kCollect},
            Read{"SoilTests", kLiqsand, "data/TGSJ.XM1", kCollect},
            Read{"HoleStrata", kLiqsand, "data/DCSJ.XM1", kCollect},
            Read{"StratumOrder", kLiqsand, "data/DCSH.XM1", kExport, {}, kPointsSavedFirst},
            Read{"StratumSoilNames", kLiqsand, "data/dcshA.XM1", kExport, {}, kPointsSavedFirst},
            Read{"ProjectName", kLiqsand, "data/GCMC.XM1", kExport, {}, kPointsSavedFirst},
            Read{"SptStore", kLiqsand, "data/BGSJK.XM1", kExport, {}, kPointsSavedFirst},
            Read{"ProjectNameForAWordReport", kLiqsand, "data/GCMC.XM1", kWordReport},
            Read{"HoleNames", kLiqsand, "data/KHZH.XM1", kWordReport}),
        kBothDamages),
    damagedReadName);

// Blowstat does all its work as it starts.
INSTANTIATE_TEST_SUITE_P(
    Blowstat, EveryFileRead,
    ::testing::Combine(
        ::testing::Values(
            Read{"Handoff", kBlowstat, "SJGX", "button OK\n"},
            Read{"Settings", kBlowstat, "XTPZ", "button OK\n"},
            Read{"ProjectRegion", kBlowstat, "data/GCMC.XM1", "button OK\n"},
            Read{"SoilNames", kBlowstat, "YTGCHZK", "button OK\n"},
            Read{"StratumOrder", kBlowstat, "data/DCSH.XM1", "button OK\n"},
            Read{"HoleNames", kBlowstat, "data/KHZH.XM1", "button OK\n"},
            // Layer 2 gives no statistics before layer 3 is read.
            Read{"LayerFile", kBlowstat, "data/BGT3.XM1", "button OK\nbutton OK\n",
                 {box("Blowstat", "没有统计结果!!")}}),
        kBothDamages),
    damagedReadName);

// Only whether the environment file is there matters: each window that
// looks for it goes on without a box while it is, whatever it holds.
class EnvironmentFile : public ::testing::TestWithParam<DamagedRead> {};

TEST_P(EnvironmentFile, IsOnlyLookedFor) {
  const auto& [read, damage] = GetParam();
  testsupport::TempDir dir;
  expectBoxesAndNothingChanged(dir, {read.program.executable, read.file, damageOf(damage), read.script, {}});
}

INSTANTIATE_TEST_SUITE_P(
    Programs, EnvironmentFile,
    ::testing::Combine(::testing::Values(Read{"ConetraksMenuWindow", kConetrak, "HJSZ.TXT", ""},
                                         Read{"ConetraksLiquefactionDialog", kConetrak, "HJSZ.TXT",
                                              "press Command15\n"},
                                         Read{"LiqsandsGridWindow", kLiqsand, "HJSZ.TXT", "press Command1(0)\n"}),
                       kBothDamages),
    damagedReadName);

}  // namespace
