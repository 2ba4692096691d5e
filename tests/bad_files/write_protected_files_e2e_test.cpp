// A write-protected file in a writable folder, through the real programs:
// it is neither replaced nor deleted, and the save or the builder reacts as
// to any write-protected file (error 70): the save names the file and the
// cause and keeps its window; a builder's retry box asks again on OK and
// leaves on Cancel. A rename over a file, or a deletion, asks only the
// folder, so the file's own protection has to be looked at first.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::event;
using testsupport::runProgram;

struct Case {
  const char* name;
  const char* executable;
  const char* file;         // in data/
  const char* copyOf;       // laid first as a copy of this data file, or null
  unsigned mode;
  const char* script;
  std::vector<std::string> tail;  // the last events before the exit
};

const std::string kRetry = "数据盘data/写保护！ 去掉保护后继续！";

// Every layer data file of the sample again, one of them protected: the
// retry box, then Cancel.
const char* const kSingleLayerData = "press Command1\npress Command4\nanswer 0\nbutton OK\nbutton Cancel\n";
const std::vector<std::string> kRetriedThenCancelled = {
    event({"message", "Conetrak", "none", "OKCancel", kRetry, "OK"}),
    event({"message", "Conetrak", "none", "OKCancel", kRetry, "Cancel"})};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class WriteProtectedFiles : public ::testing::TestWithParam<Case> {};

TEST_P(WriteProtectedFiles, AreNeitherReplacedNorDeleted) {
  const Case& c = GetParam();
  testsupport::TempDir dir;
  const std::string program = dir.path() + "program";
  testsupport::laySampleProject(program);
  const std::string path = program + "/data/" + c.file;
  if (c.copyOf) testsupport::writeBytes(path, testsupport::readBytes(program + "/data/" + c.copyOf));
  ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
  const std::string bytes = testsupport::readBytes(path);

  // A file with a write bit for others only stops its owner, not the
  // superuser (as the tests may run): an ordinary user, to whom the
  // project then belongs, runs the program.
  const bool byOwnerOnly = (c.mode & 0222) != 0;
  const testsupport::ProgramRun r = byOwnerOnly
                                        ? testsupport::runProgramAsOrdinaryUser(c.executable, program, c.script, 45)
                                        : runProgram(c.executable, program, c.script, 45);
  EXPECT_EQ(r.status, 0) << r.stderrText;
  ASSERT_GE(r.transcript.size(), c.tail.size() + 1);
  const std::vector<std::string> tail(r.transcript.end() - 1 - static_cast<long>(c.tail.size()),
                                      r.transcript.end() - 1);
  EXPECT_EQ(tail, c.tail);
  EXPECT_EQ(r.transcript.back(), event({"exit", "0"}));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0) << "the file is gone";
  EXPECT_EQ(st.st_mode & 07777, c.mode);
  EXPECT_EQ(testsupport::readBytes(path), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, WriteProtectedFiles,
    ::testing::Values(
        // The site parameters saved: the save's own message, the window kept.
        Case{"LiqsandSaveOverReadOnlyYHPB", LIQSAND_EXE, "YHPB.XM1", nullptr, 0444,
             "set Text1(0) 1.5\npress Command1(0)\nbutton OK\n",
             {event({"message", "Liqsand", "none", "OK", "无法保存文件data/YHPB.XM1：写保护或没有权限", "OK"})}},
        Case{"LiqsandSaveOverYHPBTheOwnerMayNotWrite", LIQSAND_EXE, "YHPB.XM1", nullptr, 0466,
             "set Text1(0) 1.5\npress Command1(0)\nbutton OK\n",
             {event({"message", "Liqsand", "none", "OK", "无法保存文件data/YHPB.XM1：写保护或没有权限", "OK"})}},
        Case{"ConetrakLayerFileOverReadOnlyDQT3", CONETRAK_EXE, "DQT3.XM1", nullptr, 0444, kSingleLayerData,
             kRetriedThenCancelled},
        // A stale layer file that cannot go is passed over, as any failed
        // deletion of the builder.
        Case{"ConetrakStaleLayerFileWithoutWriteBits", CONETRAK_EXE, "DQT9.XM1", "DQT3.XM1", 0000,
             "press Command1\npress Command4\nanswer 0\n",
             {event({"input", "分区统计", "统计哪个区{A区  B区  }[0-全部统计]", "0", "0"})}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
