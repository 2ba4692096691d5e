#include "read_ahead.h"

#include <algorithm>
#include <system_error>

#include "file_reading.h"

namespace common {

namespace {

void relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

// How long a wait spins before it sleeps: some tens of microseconds, and
// not at all on one core, where the other side cannot run meanwhile.
int spinCount() {
  static const int spins = std::thread::hardware_concurrency() >= 2 ? 2000 : 0;
  return spins;
}

// Opening a file costs the kernel more than the caller spends on its rows:
// more than one reader keeps the caller fed, where there are cores for them.
size_t readerCount() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores >= 4 ? 2 : 1;
}

}  // namespace

ReadAhead::ReadAhead(std::vector<std::string> paths, size_t window, size_t byteBudget)
    : paths_(std::move(paths)), window_(std::max<size_t>(window, 1)), byteBudget_(byteBudget) {
  const size_t slots = std::min(window_, paths_.size());
  slots_.resize(slots);
  filled_ = std::make_unique<std::atomic<bool>[]>(slots);
  const size_t readers = std::min(readerCount(), paths_.size());
  try {
    for (size_t k = 0; k < readers; ++k) readers_.emplace_back([this, k, readers] { read(k, readers); });
  } catch (const std::system_error&) {
    // No thread to spare: every file is read the ordinary way.
    stopReaders();
  }
}

void ReadAhead::stopReaders() {
  stop_.store(true);
  wakeUp(readersAsleep_, readerWake_);
  for (std::thread& reader : readers_) reader.join();
  readers_.clear();
}

ReadAhead::~ReadAhead() { stopReaders(); }

template <class Ready>
void ReadAhead::await(Ready ready, std::atomic<int>& sleepers, std::condition_variable& wake) {
  for (int spin = spinCount(); spin > 0; --spin) {
    if (ready()) return;
    relax();
  }
  std::unique_lock<std::mutex> lock(mutex_);
  // Counted before the last look: the other side either sees the count and
  // wakes us, or has already made `ready()` true (both sequentially
  // consistent).
  ++sleepers;
  wake.wait(lock, ready);
  --sleepers;
}

void ReadAhead::wakeUp(std::atomic<int>& sleepers, std::condition_variable& wake) {
  if (sleepers.load() == 0) return;
  { std::lock_guard<std::mutex> lock(mutex_); }  // a sleeper is inside wait() now
  wake.notify_all();
}

bool ReadAhead::mayRead(size_t i) const {
  const size_t taken = taken_.load();
  // Within the window, and within the byte budget unless nothing is ahead
  // (the caller waits on this very file).
  return i < taken + window_ && (i == taken || bytesAhead_.load() < byteBudget_);
}

// One reader's share: paths first, first + step, first + 2 step...
void ReadAhead::read(size_t first, size_t step) {
  for (size_t i = first; i < paths_.size(); i += step) {
    await([&] { return stop_.load() || mayRead(i); }, readersAsleep_, readerWake_);
    if (stop_.load()) return;
    std::optional<std::string> bytes;
    if (!paths_[i].empty()) bytes = tryReadRegularFile(paths_[i]);
    if (bytes) bytesAhead_.fetch_add(bytes->size());
    slots_[i % window_] = std::move(bytes);
    filled_[i % window_].store(true);
    wakeUp(callerSleeps_, callerWake_);
  }
}

std::optional<std::string> ReadAhead::next() {
  const size_t i = taken_.load();
  if (i >= paths_.size() || readers_.empty()) return std::nullopt;
  std::atomic<bool>& filled = filled_[i % window_];
  await([&] { return filled.load(); }, callerSleeps_, callerWake_);
  std::optional<std::string> bytes = std::move(slots_[i % window_]);
  slots_[i % window_].reset();
  filled.store(false);
  if (bytes) bytesAhead_.fetch_sub(bytes->size());
  taken_.store(i + 1);
  wakeUp(readersAsleep_, readerWake_);
  return bytes;
}

}  // namespace common
