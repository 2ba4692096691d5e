/*
 * Starts a program executable in a forked child, headless, and hands it a script file and a
 * transcript path through environment variables. It then waits for the child against a deadline
 * and collects the exit status, stderr and transcript. runAs does the work for both runProgram and
 * runProgramAsOrdinaryUser. The sample helpers copy a prebuilt sample project and play stored
 * scripts step by step through runProgram, while dataFiles, programFolderFiles and event help
 * tests compare files and transcript lines. Each run writes into a sibling folder named after the
 * program folder with ".run" appended, which later runs reuse and overwrite.
 */
#include "program_run.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "ordinary_user.h"
#include "temp_dir.h"

namespace testsupport {

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, which sampleScript treats as a missing
// script.
std::string readWhole(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

std::map<std::string, std::string> dataFiles(const std::string& folder) {
  std::map<std::string, std::string> files;
  // `folder` must end in '/', since "data" is appended to it directly.
  for (const auto& e : fs::directory_iterator(folder + "data"))
    files[e.path().filename().string()] = readBytes(e.path().string());
  return files;
}

std::map<std::string, std::string> programFolderFiles(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const std::string& sub : {std::string(), std::string("data/")}) {
    // symlink_status keeps symbolic links from being followed or counted as regular files.
    for (const auto& e : fs::directory_iterator(fs::path(folder) / sub))
      if (fs::is_regular_file(e.symlink_status()))
        files[sub + e.path().filename().string()] = readBytes(e.path().string());
  }
  return files;
}

std::string event(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) line += '\t';
    line += fields[i];
  }
  return line;
}

namespace {

ProgramRun runAs(const std::string& executable, const std::string& programFolder, const std::string& script,
                 int timeoutSeconds, bool asNobody) {
  // "/t/proj" gives "/t/proj.run"; with a trailing '/', filename() is empty and the run folder
  // becomes "/t/proj/.run", inside the program folder.
  const fs::path work = fs::path(programFolder).parent_path() /
                        (fs::path(programFolder).filename().string() + ".run");
  fs::create_directories(work);
  const fs::path scriptPath = work / "script.txt";
  const fs::path transcriptPath = work / "transcript.txt";
  const fs::path errPath = work / "stderr.txt";
  { std::ofstream(scriptPath, std::ios::binary) << script; }
  // Removing the old transcript means a run that writes none leaves none, rather than the previous
  // run's.
  fs::remove(transcriptPath);
  std::string program = executable;
  if (asNobody) {
    // The build folder may lie where nobody cannot pass (a clone in root's
    // home): the program runs from a copy in the run folder. It links no
    // shared library of the build folder.
    program = (work / fs::path(executable).filename()).string();
    fs::copy_file(executable, program, fs::copy_options::overwrite_existing);
    // Ownership is handed over in the parent, while it is still the superuser.
    giveToNobody(programFolder);
    giveToNobody(work.string());
    const fs::path holder = fs::path(programFolder).parent_path();
    // Adds only the search bit, for group and others, to the folder holding both folders; read
    // rights are not added.
    fs::permissions(holder, fs::perms::others_exec | fs::perms::group_exec, fs::perm_options::add);
  }

  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    if (asNobody) {
      // Exit codes 125, 126 and 127 tell apart a failed drop, a failed chdir and a failed exec.
      if (!dropToNobody()) _exit(125);
      // The drop comes before chdir, so the program folder must be reachable with nobody's rights.
      setenv("HOME", work.c_str(), 1);
      setenv("TMPDIR", work.c_str(), 1);
    }
    if (chdir(programFolder.c_str()) != 0) _exit(126);
    setenv("UI_SCRIPT", scriptPath.c_str(), 1);
    setenv("UI_TRANSCRIPT", transcriptPath.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // If stderr cannot be redirected, the child carries on with the inherited stderr.
    FILE* err = freopen(errPath.c_str(), "w", stderr);
    (void)err;
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }

  ProgramRun run;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  int wstatus = 0;
  for (;;) {
    // Polls every 20 ms with WNOHANG so the deadline can be checked between polls.
    pid_t done = waitpid(pid, &wstatus, WNOHANG);
    if (done == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      // The blocking waitpid after SIGKILL reaps the child, so no zombie is left.
      kill(pid, SIGKILL);
      waitpid(pid, &wstatus, 0);
      run.stderrText = "timed out\n";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // A child ended by a signal, a timeout included, leaves status at -1.
  if (WIFEXITED(wstatus)) run.status = WEXITSTATUS(wstatus);
  // Appended, so "timed out" comes before the program's own error output.
  run.stderrText += readWhole(errPath);
  std::istringstream lines(readWhole(transcriptPath));
  for (std::string line; std::getline(lines, line);) run.transcript.push_back(line);
  return run;
}

}  // namespace

ProgramRun runProgram(const std::string& executable, const std::string& programFolder,
                      const std::string& script, int timeoutSeconds) {
  return runAs(executable, programFolder, script, timeoutSeconds, false);
}

ProgramRun runProgramAsOrdinaryUser(const std::string& executable, const std::string& programFolder,
                                    const std::string& script, int timeoutSeconds) {
  // Drops to nobody only when the tests run as the superuser.
  return runAs(executable, programFolder, script, timeoutSeconds, runAsSuperuser());
}

void laySampleProject(const std::string& folder) {
  // Laid once per build by scripts/lay-sample.sh (target laid_sample): the
  // script's own bytes, without its iconv and sed runs for every test.
  const fs::path laid = fs::path(SI_BINARY_DIR) / "laid-sample";
  if (!fs::is_directory(laid))
    throw std::runtime_error("no laid sample in " + laid.string() + ": build the target laid_sample");
  fs::create_directories(folder);
  // Laid files replace those of the same name, but extra files already in `folder` stay.
  fs::copy(laid, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

std::string sampleScript(const std::string& program, const std::string& step,
                         const std::string& programFolder) {
  const fs::path file = fs::path(SI_SOURCE_DIR) / "sample" / "scripts" / program / (step + ".txt");
  std::string script = readWhole(file);
  if (script.empty()) throw std::runtime_error("no sample script " + file.string());
  const std::string marker = "# replaces: ";
  // Only the first marker counts; if no line end follows it, the path runs to the end of the
  // script.
  const size_t at = script.find(marker);
  if (at != std::string::npos) {
    const size_t end = script.find('\n', at);
    const std::string replaced = script.substr(at + marker.size(), end - at - marker.size());
    // Appended after all the step's own answers, so it answers the last question the run asks.
    if (fs::exists(fs::path(programFolder) / replaced)) script += "button Yes\n";
  }
  return script;
}

ProgramRun runSampleSteps(const std::string& executable, const std::string& programFolder,
                          const std::string& program, const std::vector<std::string>& steps) {
  ProgramRun all;
  for (const std::string& step : steps) {
    const ProgramRun run = runProgram(executable, programFolder, sampleScript(program, step, programFolder));
    // Every step runs even after one fails; the status kept is the last step's.
    all.status = run.status;
    all.transcript.insert(all.transcript.end(), run.transcript.begin(), run.transcript.end());
    all.stderrText += run.stderrText;
  }
  return all;
}

}  // namespace testsupport
