#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/folder_listing.h"
#include "ui/script.h"

namespace ui {

namespace fs = std::filesystem;

// The waits and reads below go through TEMP_FAILURE_RETRY (glibc), which
// repeats a call that a signal interrupted.

namespace {

bool isExecutableFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

// The program in `folder` under any spelling of `name`, only an executable
// file counting; the exact spelling wins, then the first spelling in byte
// order, so the choice is stable.
std::string inProgramFolder(const std::string& folder, const std::string& name) {
  if (isExecutableFile(fs::path(folder) / name)) return (fs::path(folder) / name).string();
  const std::string listed = folder.ends_with('/') ? folder : folder + '/';
  const std::string spelling = common::folderIndex().find(
      listed, name, [&](const std::string& candidate) { return isExecutableFile(listed + candidate); });
  return spelling.empty() ? spelling : listed + spelling;
}

// A program's argument vector and the child's signal state, made before a
// fork: after it only async-signal-safe calls are allowed, and the program
// may have threads.
class PreparedExec {
 public:
  explicit PreparedExec(const std::vector<std::string>& words) {
    for (const std::string& word : words) {
      texts_.emplace_back(word.begin(), word.end());
      texts_.back().push_back('\0');
    }
    for (std::vector<char>& text : texts_) argv_.push_back(text.data());
    argv_.push_back(nullptr);
    sigemptyset(&noSignals_);
    defaultAction_.sa_handler = SIG_DFL;
  }
  // In the child: the default signal state, then the program. Returns only
  // when the exec failed.
  void exec() {
    ::sigprocmask(SIG_SETMASK, &noSignals_, nullptr);
    ::sigaction(SIGPIPE, &defaultAction_, nullptr);
    ::execv(argv_[0], argv_.data());
  }

 private:
  std::vector<std::vector<char>> texts_;
  std::vector<char*> argv_;
  sigset_t noSignals_;
  struct sigaction defaultAction_ = {};
};

// Forks a child in a session of its own, with a close-on-exec pipe
// `report` for it to answer through. Returns the child's pid (0 in the
// child), or -1 with nothing left open.
pid_t forkReporting(int report[2]) {
  if (::pipe2(report, O_CLOEXEC) != 0) return -1;
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return -1;
  }
  if (child == 0) ::setsid();
  return child;
}

}  // namespace

std::string currentFolder() {
  std::error_code ec;
  const fs::path p = fs::current_path(ec);
  return ec ? std::string() : p.string();
}

std::string findProgram(const std::string& programFolder, const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos)
    return {};
  if (!programFolder.empty()) {
    std::string path = inProgramFolder(programFolder, name);
    if (!path.empty()) return path;
  }
  const char* pathVariable = std::getenv("PATH");
  std::string_view dirs = pathVariable ? pathVariable : "";
  while (!dirs.empty()) {
    const size_t colon = dirs.find(':');
    const std::string_view dir = dirs.substr(0, colon);
    dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
    if (dir.empty()) continue;
    const fs::path candidate = fs::path(dir) / name;
    if (isExecutableFile(candidate)) return candidate.string();
  }
  return {};
}

bool startDetached(const std::string& path) {
  PreparedExec program({path});
  // The grandchild reports a failed exec through the pipe; a successful exec
  // closes it (close-on-exec), so the parent reads end of file.
  int report[2];
  const pid_t child = forkReporting(report);
  if (child < 0) return false;
  if (child == 0) {
    const pid_t grandchild = ::fork();
    if (grandchild > 0) ::_exit(0);
    if (grandchild == 0) program.exec();
    // The second fork or the exec failed.
    const int error = errno;
    (void)!::write(report[1], &error, sizeof error);
    ::_exit(127);
  }
  ::close(report[1]);
  TEMP_FAILURE_RETRY(::waitpid(child, nullptr, 0));
  int error = 0;
  const ssize_t n = TEMP_FAILURE_RETRY(::read(report[0], &error, sizeof error));
  ::close(report[0]);
  return n == 0;
}

DesktopOpening::DesktopOpening(const std::string& path) {
  const std::string opener = findProgram({}, "xdg-open");
  if (opener.empty()) return;
  PreparedExec program({opener, path});

  // A watcher, detached as in startDetached, runs the opener as its child
  // and reports through the pipe whether it ended with status 0.
  int report[2];
  const pid_t child = forkReporting(report);
  if (child < 0) return;
  if (child == 0) {
    const pid_t watcher = ::fork();
    if (watcher != 0) ::_exit(watcher > 0 ? 0 : 127);
    const pid_t opening = ::fork();
    if (opening == 0) {
      program.exec();
      ::_exit(127);
    }
    int status = 0;
    if (opening > 0) TEMP_FAILURE_RETRY(::waitpid(opening, &status, 0));
    const char opened = opening > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 1 : 0;
    (void)!::write(report[1], &opened, 1);
    ::_exit(0);
  }
  ::close(report[1]);
  TEMP_FAILURE_RETRY(::waitpid(child, nullptr, 0));
  report_ = report[0];
  verdict_ = Verdict::Pending;
}

DesktopOpening::~DesktopOpening() {
  // A watcher still waiting for its opener is left to it.
  if (report_ >= 0) ::close(report_);
}

DesktopOpening::Verdict DesktopOpening::verdict(int waitMilliseconds) {
  if (verdict_ != Verdict::Pending) return verdict_;
  pollfd ready = {report_, POLLIN, 0};
  if (TEMP_FAILURE_RETRY(::poll(&ready, 1, std::max(waitMilliseconds, 0))) <= 0) return verdict_;
  char opened = 0;
  const ssize_t n = TEMP_FAILURE_RETRY(::read(report_, &opened, 1));
  // No report at all: the watcher could not start the opener.
  verdict_ = n == 1 && opened == 1 ? Verdict::Opened : Verdict::Failed;
  ::close(report_);
  report_ = -1;
  return verdict_;
}

}  // namespace ui
