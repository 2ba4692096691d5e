// A layer file of the stratum order that is there but cannot be read,
// through the real programs: a pipe or a device in its place, or a file
// this user may not read. The statistics runs pass a layer over only when
// its file is not there; such a file is named instead ("第3层统计数据文件
// data/BGT3.XM1不是普通文件，请核对！"), looked at before the run writes
// anything: every file of the data folder is as it was. Each run stops
// there: the single- and double-bridge runs back at the menu, Blowstat's
// passes by ending the program. The double-bridge builder's results file
// is left as on any other failure, and the builder goes on.

#include <strings.h>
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
using testsupport::event;

// A step of a program: its boxes' title and its answers.
struct Step {
  const char* executable;
  const char* title;
  const char* script;
};

const Step kSingleBridge{CONETRAK_EXE, "Conetrak", "press Command6\nbutton OK\n"};
const Step kDoubleBridge{CONETRAK_EXE, "Conetrak", "press Command11\nbutton OK\n"};
const Step kBlowstat{BLOWSTAT_EXE, "Blowstat", "button OK\n"};

enum class Laid { Pipe, LinkToDevZero, Unreadable };

struct Case {
  const char* name;
  const Step* step;
  const char* file;  // in data/ under this spelling, in the place of any file of its name
  Laid laid;
  const char* layer;
};

// Every entry of the data folder: a regular file by its mode and bytes,
// anything else by its kind.
std::map<std::string, std::string> dataFolder(const std::string& data) {
  std::map<std::string, std::string> files;
  for (const std::string& name : testsupport::folderNames(data)) {
    const std::string path = data + name;
    const fs::file_status link = fs::symlink_status(path);
    if (fs::is_symlink(link))
      files[name] = "(link " + fs::read_symlink(path).string() + ")";
    else if (!fs::is_regular_file(link))
      files[name] = fs::is_fifo(link) ? "(pipe)" : "(other)";
    else
      files[name] = std::to_string(static_cast<unsigned>(link.permissions())) + " " + testsupport::readBytes(path);
  }
  return files;
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class UnreadableLayerFiles : public ::testing::TestWithParam<Case> {};

// The sample laid into `program`, its stratum order ending with layer 6,
// which no column data hold.
void layProject(const std::string& program) {
  testsupport::laySampleProject(program);
  const std::string strataPath = program + "/data/DCSH.XM1";
  std::string strata = testsupport::readBytes(strataPath);
  strata.insert(strata.find("END"), "6,,,,,,\r\n");
  testsupport::writeBytes(strataPath, strata);
}

TEST_P(UnreadableLayerFiles, AreNamedBeforeAnythingIsWritten) {
  const Case& c = GetParam();
  const Step& step = *c.step;
  testsupport::TempDir dir;
  const std::string program = dir.path() + "program";
  layProject(program);
  const std::string data = program + "/data/";

  const std::string path = data + c.file;
  switch (c.laid) {
    case Laid::Pipe:
    case Laid::LinkToDevZero:
      for (const std::string& name : testsupport::folderNames(data))
        if (strcasecmp(name.c_str(), c.file) == 0) fs::remove(data + name);
      if (c.laid == Laid::Pipe) {
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
      } else {
        fs::create_symlink("/dev/zero", path);
      }
      break;
    case Laid::Unreadable:
      ASSERT_EQ(::chmod(path.c_str(), 0), 0);
      break;
  }
  const auto before = dataFolder(data);

  // The superuser may read any file: a file without its read bits stops
  // an ordinary user only.
  const testsupport::ProgramRun r =
      c.laid == Laid::Unreadable ? testsupport::runProgramAsOrdinaryUser(step.executable, program, step.script, 45)
                                 : testsupport::runProgram(step.executable, program, step.script, 45);
  EXPECT_EQ(r.stderrText.find("timed out"), std::string::npos) << "the program hung";
  EXPECT_EQ(r.status, 0) << r.stderrText;
  const std::string refusal = c.laid == Laid::Unreadable ? "不能读取，请核对！" : "不是普通文件，请核对！";
  const std::string text = std::string("第") + c.layer + "层统计数据文件data/" + c.file + refusal;
  ASSERT_GE(r.transcript.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(r.transcript.end() - 2, r.transcript.end()),
            (std::vector<std::string>{event({"message", step.title, "none", "OK", text, "OK"}),
                                      event({"exit", "0"})}));
  EXPECT_EQ(dataFolder(data), before);
}

// The single-bridge run, the double-bridge run (its recompute of SQTJJG)
// and Blowstat's first pass.
INSTANTIATE_TEST_SUITE_P(
    Runs, UnreadableLayerFiles,
    ::testing::Values(Case{"SingleBridgePipeAsDQT2", &kSingleBridge, "DQT2.XM1", Laid::Pipe, "2"},
                      Case{"SingleBridgeDevZeroAsDQT3", &kSingleBridge, "DQT3.XM1", Laid::LinkToDevZero, "3"},
                      Case{"SingleBridgeUnreadableDQT2", &kSingleBridge, "DQT2.XM1", Laid::Unreadable, "2"},
                      Case{"DoubleBridgePipeAsSQT3", &kDoubleBridge, "SQT3.XM1", Laid::Pipe, "3"},
                      Case{"DoubleBridgePipeAsSqt3InOtherLetters", &kDoubleBridge, "sqt3.xm1", Laid::Pipe, "3"},
                      Case{"BlowstatPipeAsBGT3", &kBlowstat, "BGT3.XM1", Laid::Pipe, "3"},
                      Case{"BlowstatDevZeroAsBGT3", &kBlowstat, "BGT3.XM1", Laid::LinkToDevZero, "3"},
                      Case{"BlowstatUnreadableBGT3", &kBlowstat, "BGT3.XM1", Laid::Unreadable, "3"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The double-bridge builder names a special file in the place of a layer
// file it replaces itself (special_layer_files_e2e_test.cpp). Its SQTJJG
// looks at layer 6, whose file the builder leaves as it is and SQTJJG would
// be built from: named, SQTJJG is left as on any other failure of it. The
// builder goes on: its layer files are written, no SQTJJG (the old one
// goes with the old layer files), and the menu stays: the next command runs.
TEST(UnreadableLayerFiles, LeaveTheDoubleBuildersResultsAndTheMenuGoesOn) {
  testsupport::TempDir dir;
  // The column data first, so that only the layered data remain to be made.
  const std::string columnData = "press Command1\n";
  const std::string clean = dir.path() + "clean";
  layProject(clean);
  ASSERT_EQ(testsupport::runProgram(CONETRAK_EXE, clean, columnData + "press Command9\nanswer 0\n").status, 0);
  const auto built = dataFolder(clean + "/data/");

  const std::string program = dir.path() + "program";
  layProject(program);
  ASSERT_EQ(testsupport::runProgram(CONETRAK_EXE, program, columnData).status, 0);
  const std::string data = program + "/data/";
  // The old set: layer 2 has no file, SQTJJG is the clean run's.
  fs::remove(data + "SQT2.XM1");
  fs::copy_file(clean + "/data/SQTJJG.XM1", data + "SQTJJG.XM1");
  ASSERT_EQ(::mkfifo((data + "SQT6.XM1").c_str(), 0644), 0);
  auto expected = dataFolder(data);
  for (const auto& [name, file] : built)
    if (name.rfind("SQT", 0) == 0) expected[name] = file;
  expected.erase("SQTJJG.XM1");

  // After the box the paged editor of layer 3 opens from the menu.
  const testsupport::ProgramRun r = testsupport::runProgram(
      CONETRAK_EXE, program, "press Command9\nanswer 0\nbutton OK\npress Command10\nanswer 3\n", 45);
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.transcript,
            (std::vector<std::string>{
                event({"window", "自动生成静力触探柱状图数据(&I)"}),
                event({"input", "分区统计", "统计哪个区{A区  B区  }[0-全部统计]", "0", "0"}),
                event({"message", "Conetrak", "none", "OK", "第6层统计数据文件data/SQT6.XM1不是普通文件，请核对！", "OK"}),
                event({"input", "输入层号", "请输入层号", "ZK1", "3"}),
                event({"window", "舍弃双桥静探分层统计数据"}),
                event({"exit", "0"}),
            }));
  EXPECT_EQ(dataFolder(data), expected);
}

}  // namespace
