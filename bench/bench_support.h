#pragma once
// What the benchmarks share: a dialog layer that answers by itself, the
// timings (one run, the best or the median of several), the peak resident
// size, GBK project files and the output folder. Header-only: every .cpp here is a benchmark
// of its own.
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/file_names.h"
#include "common/gbk.h"
#include "ui/dialogs.h"

namespace bench {

// Answers every box with its first button (Yes to a replace question) and
// every input box with its default; records nothing.
class QuietDialogs : public ui::Dialogs {
 public:
  std::string inputBox(const std::string&, const std::string&, const std::string& d) override {
    return d;
  }
  ui::Button messageBox(const std::string&, ui::Buttons b, ui::Icon,
                        const std::optional<std::string>&) override {
    return b == ui::Buttons::YesNo || b == ui::Buttons::YesNoCancel ? ui::Button::Yes
                                                                      : ui::Button::Ok;
  }
  void beep() override {}
  bool launchProgram(const std::string&, ui::WindowStyle) override { return true; }
  void openDocument(const std::string&) override {}
};

inline double millisecondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

inline double secondsOf(const std::function<void()>& work) { return millisecondsOf(work) / 1000; }

// The best of `runs` runs, in milliseconds: the machine is shared, so the
// minimum is the figure that compares work.
inline double bestMilliseconds(int runs, const std::function<void()>& work) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) best = std::min(best, millisecondsOf(work));
  return best;
}

inline double bestSeconds(int runs, const std::function<void()>& work) {
  return bestMilliseconds(runs, work) / 1000;
}

inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The peak resident size of this process so far.
inline long peakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A project file as the programs find it: GBK, written safely.
inline void writeGbk(const std::filesystem::path& path, const std::string& utf8) {
  common::writeFileAtomic(path.string(), common::encodeGbkOrThrow(utf8));
}

// The folder a benchmark writes to, ending in '/': the first argument
// (made when missing), else a fresh one /tmp/PREFIX_XXXXXX. Empty when no
// fresh folder could be made.
inline std::string outputFolder(int argc, char** argv, const std::string& prefix) {
  std::string folder;
  if (argc > 1) {
    folder = argv[1];
    ::mkdir(folder.c_str(), 0777);
  } else {
    std::string pattern = "/tmp/" + prefix + "_XXXXXX";
    if (!::mkdtemp(pattern.data())) return {};
    folder = pattern;
  }
  if (folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace bench
