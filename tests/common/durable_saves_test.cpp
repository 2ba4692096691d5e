// A save waits for the disk where a person's work is at stake: the new
// file's data is flushed before the rename makes it the file, and the folder
// after it. A builder's output is left to the file system.
//
// This executable's own fsync and rename stand in front of the C library's
// (they are found first), log the calls while a test listens, and pass them
// on.

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/atomic_writer.h"
#include "common/errors.h"
#include "common/text_records.h"
#include "tests/support/error_number.h"
#include "tests/support/temp_dir.h"

namespace {

bool listening = false;
std::vector<std::string> calls;
int failingFsyncs = 0;  // the fsyncs still to fail, with EIO

std::string pathOf(int fd) {
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), buffer, sizeof buffer);
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

}  // namespace

extern "C" int fsync(int fd) {
  if (listening) calls.push_back("fsync " + pathOf(fd));
  if (failingFsyncs > 0) {
    --failingFsyncs;
    errno = EIO;
    return -1;
  }
  static const auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
  return real(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
  if (listening) calls.push_back(std::string("rename ") + from + " " + to);
  static const auto real = reinterpret_cast<int (*)(const char*, const char*)>(::dlsym(RTLD_NEXT, "rename"));
  return real(from, to);
}

namespace {

using testsupport::TempDir;

// The calls `save` makes in the folder of `dir`: a temporary shows as
// "tmp", the folder itself as "folder", any other file by its name.
std::vector<std::string> callsOf(const TempDir& dir, const std::function<void()>& save) {
  calls.clear();
  listening = true;
  save();
  listening = false;
  char real[PATH_MAX];
  // The folder also as /proc shows it (the temporary folder may be a link).
  const std::vector<std::string> folders = {
      dir.path(), ::realpath(dir.path().c_str(), real) ? std::string(real) + "/" : dir.path()};
  const auto shown = [&](const std::string& word) {
    for (const std::string& folder : folders) {
      if (word + "/" == folder) return std::string("folder");
      if (word.rfind(folder, 0) != 0) continue;
      const std::string name = word.substr(folder.size());
      return name.rfind(".si-tmp-", 0) == 0 ? std::string("tmp") : name;
    }
    return word;
  };
  std::vector<std::string> out;
  for (const std::string& call : calls) {
    std::istringstream words(call);
    std::string word, line;
    words >> line;  // the call's name
    while (words >> word) line += " " + shown(word);
    out.push_back(line);
  }
  return out;
}

TEST(DurableSaves, APersonsSaveIsFlushedBeforeItsRenameAndTheFolderAfter) {
  struct Case {
    const char* what;
    std::function<void(const TempDir&)> save;
    std::vector<std::string> calls;
  };
  const std::vector<std::string> flushed = {"fsync tmp", "rename tmp A.PRJ", "fsync folder"};
  const std::vector<Case> cases = {
      {"a whole file", [](const TempDir& d) { common::writeFileAtomic(d.file("A.PRJ"), "x"); }, flushed},
      {"a text file",
       [](const TempDir& d) {
         common::TextWriter w = common::TextWriter::create(d.file("A.PRJ"));
         w.rawLine("x");
         w.commit();
       },
       flushed},
      {"a builder's output",
       [](const TempDir& d) { common::writeFileAtomic(d.file("A.PRJ"), "x", common::Durability::Rebuildable); },
       {"rename tmp A.PRJ"}},
      {"a builder's text file",
       [](const TempDir& d) {
         common::TextWriter w = common::TextWriter::create(d.file("A.PRJ"));
         w.commit(common::Durability::Rebuildable);
       },
       {"rename tmp A.PRJ"}},
      // Every file first, the folder once after the last rename.
      {"a set of two",
       [](const TempDir& d) {
         common::FileSet set;
         set.stage(d.file("A.PRJ"), "a");
         set.stage(d.file("B.PRJ"), "bc");
         set.commit();
       },
       {"fsync tmp", "fsync tmp", "rename tmp A.PRJ", "rename tmp B.PRJ", "fsync folder"}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    EXPECT_EQ(callsOf(dir, [&] { c.save(dir); }), c.calls) << c.what;
  }
}

// A flush that fails is a failed save, never one reported as done: before
// the rename the old file stays as it was; after it (the folder's) the new
// file is in place but not known to be on the disk.
TEST(DurableSaves, AFlushThatFailsFailsTheSave) {
  struct Case {
    const char* what;
    bool temporaryFails;  // else the folder's flush fails
    const char* left;
  };
  for (const Case& c : {Case{"the file's", true, "old"}, Case{"the folder's", false, "new"}}) {
    TempDir dir;
    testsupport::writeBytes(dir.file("A.PRJ"), "old");
    common::FileSet set;
    const int number = testsupport::errorOf([&] {
      failingFsyncs = c.temporaryFails ? 1 : 0;
      set.stage(dir.file("A.PRJ"), "new");
      failingFsyncs = 1;
      set.commit();
    });
    failingFsyncs = 0;
    EXPECT_EQ(number, 57) << c.what;  // device I/O error
    EXPECT_EQ(testsupport::readBytes(dir.file("A.PRJ")), c.left) << c.what;
    EXPECT_EQ(testsupport::folderNames(dir.path()), std::vector<std::string>{"A.PRJ"}) << c.what;
  }
}

}  // namespace
