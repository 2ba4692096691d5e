#pragma once
// Runs Qt code in a child process, so each run has its own QApplication (as
// a real program has) and the test process never creates one.

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

namespace uitest {

// Runs `body` offscreen in a child process and returns its exit status (-1
// when it did not exit normally; killed after a minute so that a hang
// cannot block the tests).
inline int runInChild(const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int status = 100;
    try {
      status = body();
    } catch (...) {
    }
    _exit(status);
  }
  int wstatus = 0;
  for (int i = 0; i < 6000; ++i) {
    if (waitpid(pid, &wstatus, WNOHANG) == pid) return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &wstatus, 0);
  return -1;
}

}  // namespace uitest
