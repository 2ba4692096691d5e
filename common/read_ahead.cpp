#include "read_ahead.h"

#include <algorithm>

#include "file_names.h"

namespace common {

namespace {

void relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

constexpr int kSpins = 2000;  // some tens of microseconds

}  // namespace

ReadAhead::ReadAhead(std::vector<std::string> paths, size_t window, size_t byteBudget)
    : paths_(std::move(paths)), window_(std::max<size_t>(window, 1)), byteBudget_(byteBudget) {
  slots_.resize(std::min(window_, paths_.size()));
  if (!paths_.empty()) reader_ = std::thread([this] { run(); });
}

ReadAhead::~ReadAhead() {
  stop_.store(true);
  wakeUp(readerSleeps_, readerWake_);
  if (reader_.joinable()) reader_.join();
}

template <class Ready>
void ReadAhead::await(Ready ready, std::atomic<bool>& sleeping, std::condition_variable& wake) {
  for (int spin = 0; spin < kSpins; ++spin) {
    if (ready()) return;
    relax();
  }
  std::unique_lock<std::mutex> lock(mutex_);
  // Announced before the last look: the other side either sees it and
  // wakes us, or has already made `ready()` true (both sequentially
  // consistent).
  sleeping.store(true);
  wake.wait(lock, ready);
  sleeping.store(false);
}

void ReadAhead::wakeUp(std::atomic<bool>& sleeping, std::condition_variable& wake) {
  if (!sleeping.load()) return;
  { std::lock_guard<std::mutex> lock(mutex_); }  // the sleeper is inside wait() now
  wake.notify_one();
}

bool ReadAhead::workerMayRead(size_t i) const {
  const size_t taken = taken_.load();
  // Within the window, and within the byte budget unless nothing is ahead
  // (the caller waits on this very file).
  return i < taken + window_ && (i == taken || bytesAhead_.load() < byteBudget_);
}

void ReadAhead::run() {
  for (size_t i = 0; i < paths_.size(); ++i) {
    await([&] { return stop_.load() || workerMayRead(i); }, readerSleeps_, readerWake_);
    if (stop_.load()) return;
    std::optional<std::string> bytes;
    if (!paths_[i].empty()) bytes = tryReadRegularFile(paths_[i]);
    if (bytes) bytesAhead_.fetch_add(bytes->size());
    slots_[i % window_] = std::move(bytes);
    produced_.store(i + 1);
    wakeUp(callerSleeps_, callerWake_);
  }
}

std::optional<std::string> ReadAhead::next() {
  const size_t i = taken_.load();
  if (i >= paths_.size()) return std::nullopt;
  await([&] { return produced_.load() > i; }, callerSleeps_, callerWake_);
  std::optional<std::string> bytes = std::move(slots_[i % window_]);
  slots_[i % window_].reset();
  if (bytes) bytesAhead_.fetch_sub(bytes->size());
  taken_.store(i + 1);
  wakeUp(readerSleeps_, readerWake_);
  return bytes;
}

}  // namespace common
