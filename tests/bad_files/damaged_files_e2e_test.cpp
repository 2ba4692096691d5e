// A project file damaged as a crash, a bad copy or a slip in an editor
// leaves it, through the real programs: a double quote that is never
// closed, a NUL, an overflow written as "1.#INF". Read on, each would give
// a plausible wrong report; the program names the damage instead and
// changes nothing in the data folder.

#include <gtest/gtest.h>

#include <algorithm>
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

struct Case {
  const char* name;
  const char* executable;
  const char* file;  // in data/
  // The file's bytes from those laid.
  std::string (*damage)(const std::string& laid);
  const char* script;
  const char* title;    // of the box that names the damage
  const char* message;  // the box's text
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

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class DamagedFile : public ::testing::TestWithParam<Case> {};

TEST_P(DamagedFile, IsNamedAndChangesNothing) {
  const Case& c = GetParam();
  testsupport::TempDir dir;
  const std::string program = dir.path() + "program";
  testsupport::laySampleProject(program);
  const std::string path = program + "/data/" + c.file;
  testsupport::writeBytes(path, c.damage(readBytes(path)));
  std::map<std::string, std::string> before = testsupport::dataFiles(program + "/");

  const testsupport::ProgramRun run = runProgram(c.executable, program, c.script);

  EXPECT_EQ(run.status, 0) << run.stderrText;
  for (const std::string& line : run.transcript) EXPECT_EQ(line.find("script-error"), std::string::npos) << line;
  const std::string named = event({"message", c.title, "none", "OK", c.message, "OK"});
  EXPECT_NE(std::find(run.transcript.begin(), run.transcript.end(), named), run.transcript.end()) << named;
  std::map<std::string, std::string> after = testsupport::dataFiles(program + "/");
  // Liqsand saves the site parameters as its collection begins.
  if (std::string(c.executable) == LIQSAND_EXE) before.erase("YHPB.XM1"), after.erase("YHPB.XM1");
  EXPECT_EQ(after, before);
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
             "button OK\nbutton OK\n", "Blowstat", "错误类型为 6 错误语句 940"},
        Case{"InfinityInBGForLiqsandsCollection", LIQSAND_EXE, "BG.XM1", infinityForABgCount, kCollect, "错误",
             "错误类型为 6 错误语句为 400"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
