// A pipe or a device in place of a project file, through the real programs:
// each goes on at once, exactly as when that file is missing (a layer file
// of a statistics run is named instead: unreadable_layer_files_e2e_test.cpp).
// The sample is run twice, once without the file and once with the special
// file in its place; the transcripts, the exit status and the files left
// behind must match. Opened, a pipe would wait for a writer for ever and
// /dev/zero would be read without end.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::runProgram;

enum class Special { Pipe, LinkToDevZero };

struct Case {
  const char* name;
  const char* executable;
  const char* file;  // in the program folder
  Special special;
  const char* script;
};

// Liqsand: the site parameters typed and saved (YHPB written anew), the
// collection and the calculation.
const char* const kTypeAndCollect =
    "set Text1(0) 1.5\nset Text1(1) 2\nset Text1(2) 3\nset Text1(3) 4\nset Text1(11) 6\nset Combo2 7\n"
    "press Command1(0)\npress ZDSC\nanswer 0\nanswer 1\nanswer 1\npress ML(1)\n";
// Liqsand without BG: the collection stops at "没有标贯数据!".
const char* const kCollectWithoutSpt = "press Command1(0)\npress ZDSC\nanswer 0\nanswer 1\nanswer 1\nbutton OK\n";
// Liqsand without SJGX: the start fails.
const char* const kStartWithoutHandoff = "button OK\n";

// A program killed after this long has hung (a run takes seconds).
constexpr int kRunSeconds = 45;

// Every regular file of the data folder with its bytes; a special file
// that is still there is listed by name alone.
std::map<std::string, std::string> dataFiles(const std::string& program) {
  std::map<std::string, std::string> files;
  for (const std::string& name : testsupport::folderNames(program + "/data")) {
    const std::string path = program + "/data/" + name;
    files[name] = fs::is_regular_file(fs::symlink_status(path)) ? testsupport::readBytes(path) : "(special)";
  }
  return files;
}

// Names the case in the test's name instead of its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SpecialFiles : public ::testing::TestWithParam<Case> {};

TEST_P(SpecialFiles, AreTakenAsMissing) {
  const Case& c = GetParam();
  testsupport::TempDir dir;

  const std::string missing = dir.path() + "missing";
  testsupport::laySampleProject(missing);
  fs::remove(missing + "/" + c.file);
  const testsupport::ProgramRun withoutFile = runProgram(c.executable, missing, c.script, kRunSeconds);
  ASSERT_EQ(withoutFile.stderrText.find("timed out"), std::string::npos);
  for (const std::string& line : withoutFile.transcript) ASSERT_EQ(line.find("script-error"), std::string::npos) << line;

  const std::string special = dir.path() + "special";
  testsupport::laySampleProject(special);
  const std::string path = special + "/" + c.file;
  fs::remove(path);
  if (c.special == Special::Pipe) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
  } else {
    fs::create_symlink("/dev/zero", path);
  }
  const testsupport::ProgramRun withSpecial = runProgram(c.executable, special, c.script, kRunSeconds);

  EXPECT_EQ(withSpecial.stderrText.find("timed out"), std::string::npos) << "the program hung";
  EXPECT_EQ(withSpecial.status, withoutFile.status) << withSpecial.stderrText;
  EXPECT_EQ(withSpecial.transcript, withoutFile.transcript);
  // What the missing run wrote under that name the special run wrote too,
  // replacing the special file by a regular one and writing nothing through
  // the link; a special file nothing wrote is left as it was.
  std::map<std::string, std::string> files = dataFiles(special);
  const std::string name = fs::path(c.file).filename();
  if (c.file == std::string("data/") + name && files[name] == "(special)") {
    files.erase(name);
    EXPECT_TRUE(c.special == Special::Pipe ? fs::is_fifo(path) : fs::is_symlink(path));
  }
  EXPECT_EQ(files, dataFiles(missing));
}

INSTANTIATE_TEST_SUITE_P(
    Programs, SpecialFiles,
    ::testing::Values(
        Case{"LiqsandPipeAsYHPB", LIQSAND_EXE, "data/YHPB.XM1", Special::Pipe, kTypeAndCollect},
        Case{"LiqsandDevZeroAsBG", LIQSAND_EXE, "data/BG.XM1", Special::LinkToDevZero, kCollectWithoutSpt},
        Case{"LiqsandPipeAsSJGX", LIQSAND_EXE, "SJGX", Special::Pipe, kStartWithoutHandoff},
        Case{"ConetrakPipeAsSJGX", CONETRAK_EXE, "SJGX", Special::Pipe, "press Command15\nbutton OK\n"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
