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

#include <climits>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/file_names.h"
#include "common/text_records.h"
#include "tests/support/temp_dir.h"

namespace {

bool listening = false;
std::vector<std::string> calls;

std::string pathOf(int fd) {
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), buffer, sizeof buffer);
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

}  // namespace

extern "C" int fsync(int fd) {
  if (listening) calls.push_back("fsync " + pathOf(fd));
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
         common::FileDraft draft(d.path());
         ASSERT_TRUE(draft.append("b"));
         set.stage(d.file("B.PRJ"), draft, "c");
         set.commit();
       },
       {"fsync tmp", "fsync tmp", "rename tmp A.PRJ", "rename tmp B.PRJ", "fsync folder"}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    EXPECT_EQ(callsOf(dir, [&] { c.save(dir); }), c.calls) << c.what;
  }
}

}  // namespace
