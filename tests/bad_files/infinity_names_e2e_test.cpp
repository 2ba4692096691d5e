// Names that read like an infinity, through the real programs: a project
// whose extension is "INF" and whose hole ZK1 is called "NaN" (written
// unquoted in every file the programs write, the layer files and the point
// file among them) is a project like any other. Every job of the sample is
// run on it and on the same project under other names ("IHF" and "HaH",
// as wide as those in the documents' font, so that the tables are laid out
// alike); the status, the transcript and every file of the program and data
// folders must match once the names are mapped back to the sample's, inside
// workbooks and documents too.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/file_names.h"
#include "office/zip_package.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::readBytes;
using Names = std::vector<std::pair<std::string, std::string>>;

// A project's extension and the name of the sample's hole ZK1.
struct Naming {
  std::string extension;
  std::string hole;

  // The sample's names to these, in every letter case the sample writes
  // the hole's.
  Names fromTheSample() const { return {{"ZK1", hole}, {"zk1", common::lowerCase(hole)}, {"XM1", extension}}; }
  // These names back to the sample's, in every letter case the programs
  // write the hole's (as given, upper- and lower-cased).
  Names toTheSample() const {
    return {{hole, "ZK1"}, {common::upperCase(hole), "ZK1"}, {common::lowerCase(hole), "zk1"}, {extension, "XM1"}};
  }
};
const Naming kLikeAnInfinity{"INF", "NaN"};
const Naming kOther{"IHF", "HaH"};

std::string replacedAll(std::string text, const Names& names) {
  for (const auto& [from, to] : names)
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  return text;
}

// Every regular file of the program folder and of its data folder.
std::map<std::string, std::string> folderFiles(const std::string& program) {
  std::map<std::string, std::string> files;
  for (const std::string folder : {"", "data/"})
    for (const std::string& name : testsupport::folderNames(program + "/" + folder)) {
      const std::string path = program + "/" + folder + name;
      if (fs::is_regular_file(fs::symlink_status(path))) files[folder + name] = readBytes(path);
    }
  return files;
}

bool isPackage(const std::string& name) {
  return name.ends_with(".xlsx") || name.ends_with(".docx") || name.ends_with(".xltx");
}

// Where `a` and `b` first differ, with a little of each around it; "" when
// they are the same.
std::string firstDifference(const std::string& a, const std::string& b) {
  if (a == b) return {};
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  const size_t from = at < 40 ? 0 : at - 40;
  return "at " + std::to_string(at) + ": \"" + a.substr(from, 80) + "\" against \"" + b.substr(from, 80) + "\"";
}

// Lays the sample into `folder` under `naming`'s names (the report
// templates as they are).
void layRenamed(const std::string& folder, const Naming& naming) {
  testsupport::laySampleProject(folder);
  for (const auto& [name, bytes] : folderFiles(folder)) {
    if (isPackage(name)) continue;
    fs::remove(folder + "/" + name);
    testsupport::writeBytes(folder + "/" + replacedAll(name, naming.fromTheSample()),
                            replacedAll(bytes, naming.fromTheSample()));
  }
}

struct Case {
  const char* program;
  const char* executable;
  std::vector<std::string> steps;  // sample/scripts/PROGRAM/STEP.txt, in turn
  const char* report;              // the last step's, under the sample's names
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.program; }

// What a run under `naming` leaves, under the sample's names: its status,
// its transcript and its files (a workbook or a document part by part).
struct Outcome {
  int status = -1;
  std::vector<std::string> transcript;
  std::map<std::string, std::string> files;
};

Outcome runRenamed(const Case& c, const std::string& folder, const Naming& naming) {
  layRenamed(folder, naming);
  Outcome outcome;
  for (const std::string& step : c.steps) {
    const testsupport::ProgramRun run =
        testsupport::runProgram(c.executable, folder, testsupport::sampleScript(c.program, step, folder));
    outcome.status = run.status;
    for (const std::string& line : run.transcript)
      outcome.transcript.push_back(replacedAll(line, naming.toTheSample()));
  }
  for (const auto& [name, bytes] : folderFiles(folder)) {
    std::string& file = outcome.files[replacedAll(name, naming.toTheSample())];
    if (!isPackage(name)) {
      file = replacedAll(bytes, naming.toTheSample());
      continue;
    }
    const office::ZipPackage package = office::ZipPackage::fromBytes(bytes, name);
    for (const auto& [part, content] : package.parts())
      file += part + "\n" + replacedAll(content, naming.toTheSample()) + "\n";
  }
  return outcome;
}

class NamesLikeAnInfinity : public ::testing::TestWithParam<Case> {};

TEST_P(NamesLikeAnInfinity, GiveWhatOtherNamesGive) {
  const Case& c = GetParam();
  testsupport::TempDir dir;
  const Outcome other = runRenamed(c, dir.path() + "other", kOther);
  ASSERT_EQ(other.status, 0);
  for (const std::string& line : other.transcript) ASSERT_EQ(line.find("script-error"), std::string::npos) << line;
  ASSERT_EQ(other.files.count(c.report), 1u) << "the steps ran to their report";

  const Outcome infinity = runRenamed(c, dir.path() + "infinity", kLikeAnInfinity);
  EXPECT_EQ(infinity.status, other.status);
  EXPECT_EQ(infinity.transcript, other.transcript);
  for (const auto& [name, bytes] : other.files) EXPECT_EQ(firstDifference(infinity.files.at(name), bytes), "") << name;
  EXPECT_EQ(infinity.files.size(), other.files.size());
}

INSTANTIATE_TEST_SUITE_P(
    Programs, NamesLikeAnInfinity,
    ::testing::Values(Case{"Conetrak", CONETRAK_EXE,
                           {"1-prepare", "2-single-bridge", "3-double-bridge", "4-liquefaction"},
                           "data/静力触探饱和砂土液化判别表XM1.docx"},
                      Case{"Liqsand", LIQSAND_EXE,
                           {"1-collect-and-calculate", "2-export", "3-discrimination-table", "4-index-table",
                            "5-results-workbook"},
                           "data/标准贯入试验液化判别及液化指数计算成果表XM1.xlsx"},
                      Case{"Blowstat", BLOWSTAT_EXE, {"1-statistics"}, "data/标贯分层统计及承载力计算表XM1.xlsx"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.program); });

}  // namespace
