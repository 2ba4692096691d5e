// Sibling programs: looked up by bare name in the program folder, then on
// PATH, and started detached without a shell and without arguments.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/support/temp_dir.h"
#include "ui/script.h"

namespace {

using testsupport::readBytes;
using testsupport::TempDir;

void writeProgram(const std::string& path, const std::string& body, mode_t mode = 0755) {
  testsupport::writeBytes(path, "#!/bin/sh\n" + body);
  ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

// Sets PATH for one test and restores it.
struct PathVariable {
  explicit PathVariable(const std::string& value) : old_(getenv("PATH") ? getenv("PATH") : "") {
    setenv("PATH", value.c_str(), 1);
  }
  ~PathVariable() { setenv("PATH", old_.c_str(), 1); }
  std::string old_;
};

TEST(FindProgram, ProgramFolderFirstThenPath) {
  TempDir folder, bin;
  writeProgram(folder.file("tarnix"), "");
  writeProgram(folder.file("Plendo"), "", 0644);  // not executable
  writeProgram(folder.file("SIBLING"), "", 0644);  // not executable, sorts first
  writeProgram(folder.file("sibling"), "");
  writeProgram(bin.file("Tarnix"), "");
  writeProgram(bin.file("Tarnel"), "");
  PathVariable path("/nonexistent::" + bin.path());
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Tarnix", folder.file("tarnix")},  // any spelling in the program folder, before PATH
      {"Tarnel", bin.file("Tarnel")},
      {"tarnel", ""},  // PATH is matched exactly
      {"Plendo", ""},
      // Only an executable counts, whatever its spelling.
      {"Sibling", folder.file("sibling")},
      {"SIBLING", folder.file("sibling")},
      {"Plendu", ""},
      {"./tarnix", ""},  // bare names only
      {folder.file("tarnix"), ""},
      {"..", ""},
      {"", ""},
  };
  for (const auto& [name, found] : cases) EXPECT_EQ(ui::findProgram(folder.path(), name), found) << name;
}

TEST(ScriptedLaunch, StartsTheProgramDetachedWithoutArguments) {
  TempDir folder;
  const std::string marker = folder.file("marker");
  // The program reports its arguments and whether its parent is this test.
  writeProgram(folder.file("tarnix"), "echo \"$# $PPID\" > '" + marker + ".tmp'\nmv '" + marker +
                                          ".tmp' '" + marker + "'\n");
  ui::ScriptSession session({}, folder.file("transcript.txt"));
  ui::ScriptedDialogs dialogs(session, folder.path());
  ASSERT_TRUE(dialogs.launchProgram("Tarnix", ui::WindowStyle::NormalWithFocus));
  EXPECT_EQ(readBytes(folder.file("transcript.txt")), "launch\tTarnix\tnormal\n");

  for (int i = 0; i < 1000 && readBytes(marker).empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const std::string report = readBytes(marker);
  ASSERT_FALSE(report.empty()) << "the program did not run";
  EXPECT_EQ(report.substr(0, 2), "0 ");
  EXPECT_NE(std::stoi(report.substr(2)), getpid());
}

TEST(ScriptedLaunch, AProgramThatCannotStartIsReportedAndNotRecorded) {
  TempDir folder;
  writeProgram(folder.file("Plendo"), "", 0644);
  testsupport::writeBytes(folder.file("Plendu"), "\x7f" "ELF broken");
  ASSERT_EQ(chmod(folder.file("Plendu").c_str(), 0755), 0);
  PathVariable path(folder.path());
  ui::ScriptSession session({}, folder.file("transcript.txt"));
  ui::ScriptedDialogs dialogs(session, folder.path());
  for (const char* name : {"Plendo", "Plendu", "Tarnel", "./Plendu"})
    EXPECT_FALSE(dialogs.launchProgram(name, ui::WindowStyle::MaximizedWithFocus)) << name;
  EXPECT_EQ(readBytes(folder.file("transcript.txt")), "");
}

// The desktop's opener gets the file's path; a missing opener is reported
// at once, one that fails (at once or after seconds, as xdg-open does
// without a desktop) when it ends, so that the user can be told where the
// file is.
TEST(DesktopOpening, ReportsAMissingOrFailingOpener) {
  using Verdict = ui::DesktopOpening::Verdict;
  struct Case {
    const char* name;
    const char* opener;  // the body of xdg-open; null: none on PATH
    Verdict verdict;
  };
  const Case cases[] = {
      {"no opener", nullptr, Verdict::Failed},
      {"no viewer for the file", "echo 'xdg-open: no method available' >&2\nexit 3\n", Verdict::Failed},
      {"fails after a while", "/bin/sleep 1\nexit 4\n", Verdict::Failed},
      {"opened", "printf '%s' \"$1\" > \"${0%/*}/argument\"\n", Verdict::Opened},
  };
  for (const Case& c : cases) {
    TempDir bin;
    if (c.opener) writeProgram(bin.file("xdg-open"), c.opener);
    PathVariable path(bin.path());
    ui::DesktopOpening opening("/data/液化 表.docx");
    EXPECT_EQ(opening.descriptor() >= 0, c.opener != nullptr) << c.name;
    // Far longer than any of the openers takes.
    EXPECT_EQ(opening.verdict(60000), c.verdict) << c.name;
    EXPECT_EQ(opening.descriptor(), -1) << c.name;
    if (c.verdict == Verdict::Opened) {
      EXPECT_EQ(readBytes(bin.file("argument")), "/data/液化 表.docx");
    }
  }
}

}  // namespace
