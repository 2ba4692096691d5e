// A project file as editors, file transfers and old tools leave it, through
// the real programs: re-saved in another encoding, ended by Ctrl-Z, with
// its line ends doubled or its last line end missing, it gives what the
// file as laid gives. The sample is run twice, once as laid (GBK, CR LF)
// and once with the one file changed; the exit status, the transcript and
// every file of the program and data folders must match, but for the
// changed file itself: left as laid, or rewritten as the run on the file
// as laid rewrites it.

#include <iconv.h>

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "common/gbk.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::readBytes;
using testsupport::runProgram;

// How the file is changed: its GBK bytes in, the bytes of the file out.
using Change = std::string (*)(const std::string& gbk);

std::string utf8Of(const std::string& gbk) {
  bool valid = false;
  std::string utf8 = common::gbkToUtf8(gbk, &valid);
  EXPECT_TRUE(valid);
  return utf8;
}

std::string utf16Of(const std::string& gbk, const char* order) {
  const std::string utf8 = utf8Of(gbk);
  iconv_t cd = iconv_open(order, "UTF-8");
  std::string out(utf8.size() * 4 + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* to = out.data();
  size_t outLeft = out.size();
  EXPECT_NE(iconv(cd, &in, &inLeft, &to, &outLeft), static_cast<size_t>(-1));
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}

std::string savedAsUtf8WithTheMark(const std::string& gbk) { return std::string(common::kUtf8ByteOrderMark) + utf8Of(gbk); }
std::string savedAsUtf8(const std::string& gbk) { return utf8Of(gbk); }
std::string savedAsUtf16LowByteFirst(const std::string& gbk) { return "\xFF\xFE" + utf16Of(gbk, "UTF-16LE"); }
std::string savedAsUtf16HighByteFirst(const std::string& gbk) { return "\xFE\xFF" + utf16Of(gbk, "UTF-16BE"); }
std::string endedByCtrlZ(const std::string& gbk) { return gbk + "\x1A"; }
std::string convertedToCrLfTwice(const std::string& gbk) {
  std::string out;
  for (char c : gbk) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}
std::string withoutTheLastLineEnd(const std::string& gbk) {
  std::string out = gbk;
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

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
  Change change = savedAsUtf8WithTheMark;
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

// Lays the sample in `folder` (with the case's own file changed when
// `changed`) and runs the case. `laid` receives the case's file as laid.
testsupport::ProgramRun laidAndRun(const Case& c, const std::string& folder, bool changed, std::string& laid) {
  testsupport::laySampleProject(folder);
  const std::string path = folder + "/" + c.file;
  if (*c.laidFirst) testsupport::writeBytes(path, c.laidFirst);
  if (changed) testsupport::writeBytes(path, c.change(readBytes(path)));
  laid = readBytes(path);
  if (c.steps.empty()) return runProgram(c.executable, folder, c.script);
  return testsupport::runSampleSteps(c.executable, folder, c.program, c.steps);
}

// Names the case in the test's name instead of its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Runs the case on the file as laid and on the file changed: both give the
// same.
void expectTheSameAsItsTwin(const Case& c) {
  testsupport::TempDir dir;

  const std::string plain = dir.path() + "plain";
  std::string laidPlain;
  const testsupport::ProgramRun plainRun = laidAndRun(c, plain, false, laidPlain);
  ASSERT_EQ(plainRun.status, 0) << plainRun.stderrText;
  for (const std::string& line : plainRun.transcript) ASSERT_EQ(line.find("script-error"), std::string::npos) << line;

  const std::string changed = dir.path() + "changed";
  std::string laidChanged;
  const testsupport::ProgramRun changedRun = laidAndRun(c, changed, true, laidChanged);
  ASSERT_NE(laidChanged, laidPlain) << "the change leaves the file as it was";

  EXPECT_EQ(changedRun.status, plainRun.status) << changedRun.stderrText;
  EXPECT_EQ(changedRun.transcript, plainRun.transcript);
  std::map<std::string, std::string> changedFiles = testsupport::programFolderFiles(changed);
  std::map<std::string, std::string> plainFiles = testsupport::programFolderFiles(plain);
  // The changed file is left as laid, or written anew (in GBK with CR LF,
  // as every file is written) as the run on the file as laid writes it.
  const std::string left = changedFiles[c.file];
  EXPECT_TRUE(left == laidChanged || left == plainFiles[c.file])
      << c.file << " is neither as laid nor as the run on the file as laid left it";
  changedFiles.erase(c.file);
  plainFiles.erase(c.file);
  for (const auto& [name, bytes] : plainFiles) EXPECT_EQ(changedFiles[name], bytes) << name;
  EXPECT_EQ(changedFiles.size(), plainFiles.size());
}

class ByteOrderMark : public ::testing::TestWithParam<Case> {};

TEST_P(ByteOrderMark, AFileSavedAsUtf8WithTheMarkGivesWhatItsGbkTwinGives) { expectTheSameAsItsTwin(GetParam()); }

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

class ReSavedFile : public ::testing::TestWithParam<Case> {};

TEST_P(ReSavedFile, GivesWhatTheFileAsLaidGives) { expectTheSameAsItsTwin(GetParam()); }

const char* const kFormulaFile = "静探承载力及压缩模量及变形模量公式.txt";

INSTANTIATE_TEST_SUITE_P(
    Programs, ReSavedFile,
    ::testing::Values(
        // Saved as "Unicode", either byte order.
        Case{"TheFormulaFileInUtf16LowByteFirst", CONETRAK_EXE, kFormulaFile, "Conetrak",
             {"1-prepare", "2-single-bridge", "3-double-bridge"}, "", "", savedAsUtf16LowByteFirst},
        Case{"TheFormulaFileInUtf16HighByteFirst", CONETRAK_EXE, kFormulaFile, "Conetrak",
             {"1-prepare", "2-single-bridge", "3-double-bridge"}, "", "", savedAsUtf16HighByteFirst},
        Case{"JTCZLSJInUtf16", CONETRAK_EXE, "data/JTCZLSJ.XM1", "Conetrak",
             {"1-prepare", "2-single-bridge", "3-double-bridge"}, "", "", savedAsUtf16LowByteFirst},
        Case{"GCMCInUtf16ForLiqsand", LIQSAND_EXE, "data/GCMC.XM1", "Liqsand",
             {"1-collect-and-calculate", "2-export", "3-discrimination-table", "4-index-table",
              "5-results-workbook"}, "", "", savedAsUtf16HighByteFirst},
        // Saved as UTF-8 without the mark, as editors save by default.
        Case{"GCMCInUtf8ForConetrak", CONETRAK_EXE, "data/GCMC.XM1", "Conetrak",
             {"1-prepare", "2-single-bridge", "3-double-bridge", "4-liquefaction"}, "", "", savedAsUtf8},
        Case{"GCMCInUtf8ForLiqsand", LIQSAND_EXE, "data/GCMC.XM1", "Liqsand",
             {"1-collect-and-calculate", "2-export", "3-discrimination-table", "4-index-table",
              "5-results-workbook"}, "", "", savedAsUtf8},
        Case{"GCMCInUtf8ForBlowstat", BLOWSTAT_EXE, "data/GCMC.XM1", "Blowstat", {"1-statistics"}, "", "", savedAsUtf8},
        Case{"DCSHInUtf8ForConetrak", CONETRAK_EXE, "data/DCSH.XM1", "Conetrak",
             {"1-prepare", "2-single-bridge", "3-double-bridge"}, "", "", savedAsUtf8},
        Case{"DCSHInUtf8ForLiqsand", LIQSAND_EXE, "data/DCSH.XM1", "Liqsand",
             {"1-collect-and-calculate", "5-results-workbook"}, "", "", savedAsUtf8},
        Case{"dcshAInUtf8", LIQSAND_EXE, "data/dcshA.XM1", "Liqsand", {"2-export", "5-results-workbook"}, "", "",
             savedAsUtf8},
        Case{"YTGCHZKInUtf8", CONETRAK_EXE, "YTGCHZK", "Conetrak", {"1-prepare", "2-single-bridge"}, "", "",
             savedAsUtf8},
        // Ended by Ctrl-Z, as some old editors end a text file.
        Case{"JZBGYHSJEndedByCtrlZ", LIQSAND_EXE, "data/JZBGYHSJ.XM1", "Liqsand",
             {"3-discrimination-table", "4-index-table"}, "", "", endedByCtrlZ},
        Case{"BGSJKEndedByCtrlZ", LIQSAND_EXE, "data/BGSJK.XM1", "Liqsand", {"2-export"}, "", "", endedByCtrlZ},
        Case{"DKEndedByCtrlZ", CONETRAK_EXE, "data/DK.XM1", "Conetrak", {"1-prepare"}, "", "", endedByCtrlZ},
        // Converted to CR LF twice.
        Case{"BGT3WithCrCrLf", BLOWSTAT_EXE, "data/BGT3.XM1", "Blowstat", {"1-statistics"}, "", "",
             convertedToCrLfTwice},
        Case{"DCSHWithCrCrLf", CONETRAK_EXE, "data/DCSH.XM1", "Conetrak", {"1-prepare", "3-double-bridge"}, "", "",
             convertedToCrLfTwice},
        Case{"JZBGYHSJWithCrCrLf", LIQSAND_EXE, "data/JZBGYHSJ.XM1", "Liqsand", {"4-index-table"}, "", "",
             convertedToCrLfTwice},
        // Saved without a line end after its last line.
        Case{"DCSHWithoutItsLastLineEnd", CONETRAK_EXE, "data/DCSH.XM1", "Conetrak",
             {"1-prepare", "2-single-bridge", "3-double-bridge"}, "", "", withoutTheLastLineEnd},
        Case{"DKWithoutItsLastLineEnd", LIQSAND_EXE, "data/DK.XM1", "Liqsand", {}, kTypeAndCollect, "",
             withoutTheLastLineEnd},
        Case{"BGT3WithoutItsLastLineEnd", BLOWSTAT_EXE, "data/BGT3.XM1", "Blowstat", {"1-statistics"}, "", "",
             withoutTheLastLineEnd}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
