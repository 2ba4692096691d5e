// A file an editor saved as "UTF-8 with BOM", through the real programs:
// read as UTF-8 without the mark, it gives what its GBK twin gives. The
// sample is run twice, once as laid (GBK) and once with the one file
// re-encoded as UTF-8 behind the three bytes EF BB BF; the exit status,
// the transcript and every file of the program and data folders must
// match (the re-encoded file itself, unless the run rewrote it). Before,
// the mark became part of the first item: DK's first hole was lost, a
// raw file under a layer file's name was taken for a layer file and
// deleted, and the Chinese of a file was read as GBK.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "common/gbk.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::readBytes;
using testsupport::runProgram;

struct Case {
  const char* name;
  const char* executable;
  const char* file;  // in the program folder
  const char* program;
  // The sample's steps run in turn (sample/scripts/PROGRAM/STEP.txt), or
  // `script` when there are none.
  std::vector<std::string> steps;
  const char* script;
  const char* laidFirst = "";  // when not "": `file` laid with these bytes in both runs
};

// Liqsand: the site parameters typed and saved, the collection (all zones,
// the site's water, no levelling) and the calculation.
const char* const kTypeAndCollect =
    "set Text1(0) 1.5\nset Text1(1) 2\nset Text1(2) 3\nset Text1(3) 4\nset Text1(11) 6\nset Combo2 7\n"
    "press Command1(0)\npress ZDSC\nanswer 0\nanswer 1\nanswer 1\npress ML(1)\n";

// Raw readings under a layer file's name (DQT9: no hole T9 in DK), three
// numbers a line as a single-bridge layer file has items: no layer file,
// so the layer build keeps it.
const char* const kRawReadingsUnderALayerName = "1.5,2.0,3.0\r\n4,5,6\r\n";

// Every regular file of the program folder and of its data folder.
std::map<std::string, std::string> folderFiles(const std::string& program) {
  std::map<std::string, std::string> files;
  for (const std::string& folder : {std::string(), std::string("data/")}) {
    for (const std::string& name : testsupport::folderNames(program + "/" + folder)) {
      const std::string path = program + "/" + folder + name;
      if (fs::is_regular_file(fs::symlink_status(path))) files[folder + name] = readBytes(path);
    }
  }
  return files;
}

// Lays the sample in `folder` (with the case's own file, re-encoded when
// `withMark`) and runs the case.
testsupport::ProgramRun laidAndRun(const Case& c, const std::string& folder, bool withMark) {
  testsupport::laySampleProject(folder);
  const std::string path = folder + "/" + c.file;
  if (*c.laidFirst) testsupport::writeBytes(path, c.laidFirst);
  if (withMark) {
    bool valid = false;
    const std::string utf8 = common::gbkToUtf8(readBytes(path), &valid);
    EXPECT_TRUE(valid) << c.file;
    testsupport::writeBytes(path, std::string(common::kUtf8ByteOrderMark) + utf8);
  }
  if (c.steps.empty()) return runProgram(c.executable, folder, c.script);
  // The runs one after another: the last status, every transcript.
  testsupport::ProgramRun all;
  for (const std::string& step : c.steps) {
    testsupport::ProgramRun run =
        runProgram(c.executable, folder, testsupport::sampleScript(c.program, step, folder));
    all.status = run.status;
    all.transcript.insert(all.transcript.end(), run.transcript.begin(), run.transcript.end());
    all.stderrText += run.stderrText;
  }
  return all;
}

// Names the case in the test's name instead of its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ByteOrderMark : public ::testing::TestWithParam<Case> {};

TEST_P(ByteOrderMark, AFileSavedAsUtf8WithTheMarkGivesWhatItsGbkTwinGives) {
  const Case& c = GetParam();
  testsupport::TempDir dir;

  const std::string plain = dir.path() + "plain";
  const testsupport::ProgramRun plainRun = laidAndRun(c, plain, false);
  ASSERT_EQ(plainRun.status, 0) << plainRun.stderrText;
  for (const std::string& line : plainRun.transcript) ASSERT_EQ(line.find("script-error"), std::string::npos) << line;

  const std::string marked = dir.path() + "marked";
  const testsupport::ProgramRun markedRun = laidAndRun(c, marked, true);

  EXPECT_EQ(markedRun.status, plainRun.status) << markedRun.stderrText;
  EXPECT_EQ(markedRun.transcript, plainRun.transcript);
  std::map<std::string, std::string> markedFiles = folderFiles(marked);
  std::map<std::string, std::string> plainFiles = folderFiles(plain);
  // The re-encoded file is left as it was unless the run wrote it anew
  // (in GBK, as every file is written).
  if (markedFiles[c.file].starts_with(common::kUtf8ByteOrderMark)) {
    markedFiles.erase(c.file);
    plainFiles.erase(c.file);
  }
  for (const auto& [name, bytes] : plainFiles) EXPECT_EQ(markedFiles[name], bytes) << name;
  EXPECT_EQ(markedFiles.size(), plainFiles.size());
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ByteOrderMark,
    ::testing::Values(
        // The project's own files.
        Case{"LiqsandCollectionWithDK", LIQSAND_EXE, "data/DK.XM1", "Liqsand", {}, kTypeAndCollect},
        Case{"ConetrakPrepareWithDK", CONETRAK_EXE, "data/DK.XM1", "Conetrak", {"1-prepare"}, ""},
        Case{"LiqsandExportWithBGSJK", LIQSAND_EXE, "data/BGSJK.XM1", "Liqsand", {"2-export"}, ""},
        Case{"BlowstatWithBGT3", BLOWSTAT_EXE, "data/BGT3.XM1", "Blowstat", {"1-statistics"}, ""},
        Case{"ConetrakPrepareWithRawReadingsUnderALayerName", CONETRAK_EXE, "data/DQT9.XM1", "Conetrak",
             {"1-prepare"}, "", kRawReadingsUnderALayerName},
        // The program folder's, which users edit.
        Case{"LiqsandCollectionWithSJGX", LIQSAND_EXE, "SJGX", "Liqsand", {}, kTypeAndCollect},
        Case{"ConetrakDoubleBridgeWithSJGX", CONETRAK_EXE, "SJGX", "Conetrak",
             {"1-prepare", "3-double-bridge"}, ""},
        Case{"LiqsandCollectionWithXTPZ", LIQSAND_EXE, "XTPZ", "Liqsand", {}, kTypeAndCollect},
        Case{"ConetrakSingleBridgeWithYTGCHZK", CONETRAK_EXE, "YTGCHZK", "Conetrak",
             {"1-prepare", "2-single-bridge"}, ""},
        Case{"ConetrakSingleBridgeWithTheFormulaFile", CONETRAK_EXE,
             "静探承载力及压缩模量及变形模量公式.txt", "Conetrak", {"1-prepare", "2-single-bridge"}, ""}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
