// A pipe or a device under the name of a layer data file, through the real
// Conetrak: the builder stops with the message that the file is no ordinary
// file (not that it may hold raw readings), writes nothing into it and
// changes no layer file.

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>

#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::event;
using testsupport::runProgram;

enum class Special { Pipe, NullDevice, LinkToDevNull };

struct Case {
  const char* name;
  const char* file;  // in data/
  const char* layer;
  Special special;
  const char* builder;  // the menu button
};

// The layer files and the results files beside them: each with its bytes,
// a special file by its kind.
std::map<std::string, std::string> layerFiles(const std::string& data) {
  std::map<std::string, std::string> files;
  for (const std::string& name : testsupport::folderNames(data)) {
    if (name.rfind("DQT", 0) != 0 && name.rfind("SQT", 0) != 0) continue;
    const fs::file_status link = fs::symlink_status(data + name);
    files[name] = fs::is_symlink(link)            ? "(link " + fs::read_symlink(data + name).string() + ")"
                  : fs::is_fifo(link)             ? "(pipe)"
                  : fs::is_character_file(link)   ? "(device)"
                                                  : testsupport::readBytes(data + name);
  }
  return files;
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SpecialLayerFiles : public ::testing::TestWithParam<Case> {};

TEST_P(SpecialLayerFiles, AreRefusedAsNoOrdinaryFile) {
  const Case& c = GetParam();
  testsupport::TempDir dir;
  const std::string program = dir.path() + "program";
  testsupport::laySampleProject(program);
  const std::string data = program + "/data/";
  // The column data first, so that only the layer files remain to be made.
  ASSERT_EQ(runProgram(CONETRAK_EXE, program, "press Command1\n").status, 0);

  const std::string path = data + c.file;
  fs::remove(path);
  switch (c.special) {
    case Special::Pipe:
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
      break;
    case Special::NullDevice:
      if (::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0) GTEST_SKIP() << "no right to make a device";
      break;
    case Special::LinkToDevNull:
      fs::create_symlink("/dev/null", path);
      break;
  }
  const auto before = layerFiles(data);

  const testsupport::ProgramRun r =
      runProgram(CONETRAK_EXE, program, std::string("press ") + c.builder + "\nanswer 0\nbutton OK\n", 45);
  EXPECT_EQ(r.stderrText.find("timed out"), std::string::npos) << "the program hung";
  EXPECT_EQ(r.status, 0) << r.stderrText;
  ASSERT_GE(r.transcript.size(), 2u);
  EXPECT_EQ(r.transcript[r.transcript.size() - 2],
            event({"message", "Conetrak", "none", "OK",
                   std::string("第") + c.layer + "层统计数据文件data/" + c.file +
                       "不是普通文件，请核对后再生成静探统计数据！",
                   "OK"}));
  EXPECT_EQ(layerFiles(data), before);
}

INSTANTIATE_TEST_SUITE_P(
    Builders, SpecialLayerFiles,
    ::testing::Values(Case{"PipeAsDQT2", "DQT2.XM1", "2", Special::Pipe, "Command4"},
                      Case{"DeviceAsDQT2", "DQT2.XM1", "2", Special::NullDevice, "Command4"},
                      Case{"PipeAsSQT3", "SQT3.XM1", "3", Special::Pipe, "Command9"},
                      Case{"LinkToDevNullAsSQT4", "SQT4.XM1", "4", Special::LinkToDevNull, "Command9"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
