#pragma once
// What the benchmarks share: a dialog layer that answers by itself, the
// timings (one run, the best or the median of several), the peak resident
// size, GBK project files and the output folder. Header-only: every .cpp here is a benchmark
// of its own.
#include <zip.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/atomic_writer.h"
#include "common/file_reading.h"
#include "common/gbk.h"
#include "office/zip_package.h"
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

// The median of `runs` runs, in milliseconds and in seconds.
inline double medianMilliseconds(int runs, const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) times.push_back(millisecondsOf(work));
  return median(times);
}

inline double medianSeconds(int runs, const std::function<void()>& work) {
  return medianMilliseconds(runs, work) / 1000;
}

// The peak resident size of this process so far.
inline long peakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Runs this benchmark again as a child process with `args` (argv[0] is
// the program) and returns the child's peak resident size in kilobytes, or
// -1 when it could not run or failed. The kernel counts the parent's
// resident size at the fork in the child's peak, so call it while the
// benchmark is still small.
inline long childPeakKilobytes(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    ::execv("/proc/self/exe", argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1;
  return usage.ru_maxrss;
}

// The uncompressed size of every part of the workbook or document at
// `path`: the XML it holds.
inline size_t packageXmlBytes(const std::string& path) {
  // The package outlives the loop: a range over a temporary's member would dangle.
  const office::ZipPackage package = office::ZipPackage::fromBytes(common::readFileBytes(path), path);
  size_t bytes = 0;
  for (const auto& part : package.parts()) bytes += part.second.size();
  return bytes;
}

// Writes all of `bytes` to `fd`; a benchmark that cannot write stops.
inline void writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      std::perror("write");
      std::exit(1);
    }
    done += static_cast<size_t>(n);
  }
}

// The safe-write floor (c): a temporary beside `path` written whole, then
// renamed over it, with no flush.
inline void writeRenamed(const std::string& path, const std::string& bytes) {
  const std::string temp = path + ".~tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) std::perror(temp.c_str());
  writeAll(fd, bytes);
  ::close(fd);
  if (::rename(temp.c_str(), path.c_str()) != 0) std::perror(path.c_str());
}

// Prints a whole run's peak memory against the XML of the workbook or document it
// saved, with the ratio the runs are held to.
inline void printPeakAgainstXml(const char* run, long peakKb, const std::string& workbook) {
  const size_t xml = packageXmlBytes(workbook);
  std::printf("%s (own process): peak %.1f MiB, saved XML %.1f MiB, ratio %.2f (target <= 3)\n", run,
              peakKb / 1024.0, xml / 1048576.0, peakKb * 1024.0 / static_cast<double>(xml));
}

// Flushes the file or folder at `path` to the disk; false when it cannot.
inline bool flushToDisk(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  const bool flushed = ::fsync(fd) == 0;
  ::close(fd);
  return flushed;
}

// The floor of saving a workbook or document: a plain streaming zip writer
// (libzip, deflating at the layer's level 6) writes the parts of the saved
// file at `saved` to a temporary file beside `target`, which is then renamed
// to `target`. As every save of a report, the temporary reaches the disk
// before the rename and the folder after it. The median of `runs` runs, in
// milliseconds; -1 when a run failed.
inline double zipFloorMilliseconds(const std::string& saved, const std::string& target, int runs = 5) {
  const office::ZipPackage package =
      office::ZipPackage::fromBytes(common::readFileBytes(saved), saved);
  const std::string temporary = target + ".floor";
  bool failed = false;
  std::vector<double> times;
  for (int i = 0; i < runs; ++i)
    times.push_back(millisecondsOf([&] {
      int error = 0;
      zip_t* archive = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
      if (!archive) {
        failed = true;
        return;
      }
      for (const auto& [name, bytes] : package.parts()) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        failed |= index < 0 || zip_set_file_compression(archive, index, ZIP_CM_DEFLATE, 6) != 0;
      }
      failed |= zip_close(archive) != 0 || !flushToDisk(temporary, O_RDONLY) ||
                std::rename(temporary.c_str(), target.c_str()) != 0 ||
                !flushToDisk(std::filesystem::path(target).parent_path().string(), O_RDONLY | O_DIRECTORY);
    }));
  return failed ? -1 : median(times);
}

// The worst of the ratios to the zip floor that a benchmark prints, as its
// last line.
inline void printWorstFloorRatio(const std::vector<double>& ratios) {
  double worst = 0;
  for (double r : ratios) worst = std::max(worst, r);
  std::printf("worst ratio to the zip floor: %.2f\n", worst);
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
