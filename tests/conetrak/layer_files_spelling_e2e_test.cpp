// The layered-data builders delete the layer files of their kind (and the
// double-bridge results file) and write them anew: through the real program
// on the sample, files of the kind under another letter case give way to the
// program's own spelling, which a reader asking by exact name finds.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::dataFiles;
using testsupport::readBytes;
using testsupport::runProgram;
using testsupport::TempDir;
using testsupport::writeBytes;

// The files whose names start with `prefix` (letter case ignored).
std::map<std::string, std::string> ofKind(const std::map<std::string, std::string>& files,
                                          const std::string& prefix) {
  std::map<std::string, std::string> kind;
  for (const auto& [name, bytes] : files) {
    std::string head = name.substr(0, prefix.size());
    for (char& c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (head == prefix) kind.emplace(name, bytes);
  }
  return kind;
}

std::string lowerCase(std::string name) {
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

TEST(LayerFilesSpelling, EachBuilderWritesItsSetUnderTheProgramsSpelling) {
  const std::string builders = "press Command4\nanswer 0\npress Command9\nanswer 0\n";
  // What the builders leave where every file has the program's spelling.
  TempDir reference;
  testsupport::laySampleProject(reference.path());
  ASSERT_EQ(runProgram(CONETRAK_EXE, reference.path(), "press Command1\n" + builders).status, 0);
  const std::map<std::string, std::string> built = dataFiles(reference.path());
  ASSERT_TRUE(built.count("DQT1.XM1") && built.count("SQT1.XM1") && built.count("SQTJJG.XM1"));

  // The same project with an older set of each kind in lower case: each
  // layer file, a stale layer 9 and the results file.
  TempDir dir;
  testsupport::laySampleProject(dir.path());
  ASSERT_EQ(runProgram(CONETRAK_EXE, dir.path(), "press Command1\n").status, 0);
  const std::map<std::string, std::string> older = {
      {"DQT", "ZK1,1.00, 100 \r\nEND,END,END\r\n"}, {"SQT", "ZK2,1.00, 100 , 5 \r\nEND,END,END,END\r\n"}};
  for (const auto& [prefix, layer] : older) {
    for (const auto& [name, bytes] : ofKind(built, prefix)) {
      if (name.find('5') != std::string::npos) continue;  // hole T5's raw soundings
      std::filesystem::remove(dir.path() + "data/" + name);  // the sample's own
      writeBytes(dir.path() + "data/" + lowerCase(name),
                 name.find("JJG") != std::string::npos ? "\"1\",1,1,1,1,0,1,1\r\n" : layer);
    }
    writeBytes(dir.path() + "data/" + lowerCase(prefix + "9.xm1"), layer);
  }

  auto run = runProgram(CONETRAK_EXE, dir.path(), builders);
  EXPECT_EQ(run.status, 0) << run.stderrText;
  const std::map<std::string, std::string> after = dataFiles(dir.path());
  for (const auto& [prefix, layer] : older) EXPECT_EQ(ofKind(after, prefix), ofKind(built, prefix)) << prefix;
}

}  // namespace
