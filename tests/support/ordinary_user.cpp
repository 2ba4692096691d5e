/*
 * Lets tests that run as the superuser run code as the user nobody. giveToNobody hands a folder
 * tree over. resultAsOrdinaryUser forks a child that drops its rights through dropToNobody and
 * reports back only through its exit status, and the error and check helpers wrap that call. For
 * any other user the code runs in this process unchanged.
 */
#include "ordinary_user.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "error_number.h"

namespace testsupport {

namespace fs = std::filesystem;

bool runAsSuperuser() { return ::geteuid() == 0; }

void giveToNobody(const std::string& folder) {
  // The folder itself is changed first, because the recursive iterator lists only what lies
  // beneath it; lchown changes symbolic links themselves, not their targets.
  if (::lchown(folder.c_str(), kNobody, kNobody) != 0) throw std::runtime_error("cannot give " + folder);
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (::lchown(e.path().c_str(), kNobody, kNobody) != 0)
      throw std::runtime_error("cannot give " + e.path().string());
}

bool dropToNobody() {
  // setgroups and setgid must come before setuid, which gives up the rights they need.
  return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

int resultAsOrdinaryUser(const std::function<int()>& body) {
  if (!runAsSuperuser()) return body();
  // Flushing before fork keeps buffered output from being written by both processes.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    if (!dropToNobody()) ::_exit(255);
    // A body that throws leaves this value of 254.
    int result = 254;
    try {
      result = body();
    } catch (...) {
    }
    // _exit skips stdio's flush at exit, so output is flushed here by hand.
    std::fflush(nullptr);
    ::_exit(result);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

int errorAsOrdinaryUser(const std::function<void()>& f) {
  return resultAsOrdinaryUser([&] { return errorOf(f); });
}

void checkAsOrdinaryUser(const std::function<void()>& checks) {
  if (!runAsSuperuser()) return checks();
  const int failed = resultAsOrdinaryUser([&] {
    checks();
    // The child's gtest records failures only in its own copy; HasFailure turns them into exit
    // status 1 for the parent.
    return ::testing::Test::HasFailure() ? 1 : 0;
  });
  EXPECT_EQ(failed, 0) << (failed == 255 ? "this process could not become the user nobody"
                                          : "the checks failed as the user nobody");
}

}  // namespace testsupport
