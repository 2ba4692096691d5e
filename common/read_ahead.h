#pragma once
// Reading a procedure's per-hole files ahead of their use: a few threads
// open and read the next files while the caller takes the one before apart,
// so the disk and the parsing overlap instead of taking turns.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace common {

class ReadAhead {
 public:
  // Reads `paths` in order, at most `window` files and about `byteBudget`
  // bytes ahead of the caller (never less than one file). An empty path is
  // passed over.
  explicit ReadAhead(std::vector<std::string> paths, size_t window = 32, size_t byteBudget = 4u << 20);
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // The bytes of the next path in order, when it is a regular file under
  // exactly that name and read whole; nullopt otherwise (no such file, another
  // letter case, a folder, a pipe, a read error) and after the last path. The
  // caller then reads that file the ordinary way, which finds the spelling or
  // names the error as it always does: reading ahead changes no outcome.
  std::optional<std::string> next();

 private:
  void read(size_t first, size_t step);
  void stopReaders();
  bool mayRead(size_t i) const;
  // Waits until `ready()`: briefly on the spot (a file takes microseconds),
  // then asleep until the other side wakes it.
  template <class Ready>
  void await(Ready ready, std::atomic<int>& sleepers, std::condition_variable& wake);
  void wakeUp(std::atomic<int>& sleepers, std::condition_variable& wake);

  const std::vector<std::string> paths_;
  const size_t window_;
  const size_t byteBudget_;
  // paths_[i] goes into slots_[i % window_]: written by its reader before
  // it sets filled_, taken by the caller before `taken_` passes i.
  std::vector<std::optional<std::string>> slots_;
  std::unique_ptr<std::atomic<bool>[]> filled_;
  std::atomic<size_t> taken_{0};
  std::atomic<size_t> bytesAhead_{0};
  std::atomic<bool> stop_{false};
  std::atomic<int> callerSleeps_{0};
  std::atomic<int> readersAsleep_{0};
  std::mutex mutex_;
  std::condition_variable callerWake_;
  std::condition_variable readerWake_;
  std::vector<std::thread> readers_;
};

}  // namespace common
