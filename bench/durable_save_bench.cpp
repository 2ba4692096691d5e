// Times a person's save (the writer flushing the new file before its rename
// and the folder after it) against the safe-write floor of prepare_bench:
//   (c) a temporary file written plainly and renamed over the target;
//   rebuildable: the writer as the builders use it, without a flush (every
//       save was written so before saves were flushed);
//   flushed: the writer as a person's save uses it.
// Three sizes of file a person saves: a parameter file, a point table and a
// workbook. Every figure is the median of the saves of one kind, the kinds
// taken in turn save after save, each first in its turn.
//
//   durable_save_bench [FOLDER]   (default: a fresh folder under /tmp)
//
// The last line, "worst ratio of flushed to (c): R", is the largest ratio
// of the three sizes.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "common/atomic_writer.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSaves = 41;

// Each save starts with the writes before it on disk, so that no save pays
// for the writeback of another.
double seconds(const std::function<void()>& f) {
  ::sync();
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Bytes of a text file of about `size` bytes, different for each save.
std::string content(size_t size, int save) {
  std::string text;
  while (text.size() < size) text += "ZK" + std::to_string(save) + ",12.5,3.25,0.85,1800,\r\n";
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path root = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "durable_save_bench";
  fs::remove_all(root);
  fs::create_directories(root);

  struct Size {
    const char* what;
    size_t bytes;
  };
  const std::vector<Size> sizes = {{"parameter file", 300}, {"point table", 60 * 1024}, {"workbook", 400 * 1024}};

  std::printf("medians of %d saves, in ms; ratios to (c)\n", kSaves);
  std::printf("%-16s %9s %9s %11s %9s %13s %9s\n", "file", "bytes", "(c) ms", "rebuild ms", "flush ms",
              "rebuild/(c)", "flush/(c)");
  double worst = 0;
  for (const Size& size : sizes) {
    const std::string path = (root / "FILE.PRJ").string();
    std::vector<double> floor, rebuildable, flushed;
    for (int save = 0; save < kSaves; ++save) {
      const std::string bytes = content(size.bytes, save);
      // Which kind goes first turns save by save.
      for (int turn = 0; turn < 3; ++turn) {
        switch ((save + turn) % 3) {
          case 0:
            floor.push_back(seconds([&] { bench::writeRenamed(path, bytes); }));
            break;
          case 1:
            rebuildable.push_back(
                seconds([&] { common::writeFileAtomic(path, bytes, common::Durability::Rebuildable); }));
            break;
          default:
            flushed.push_back(
                seconds([&] { common::writeFileAtomic(path, bytes, common::Durability::Flushed); }));
        }
      }
    }
    const double c = median(floor), r = median(rebuildable), f = median(flushed);
    std::printf("%-16s %9zu %9.3f %11.3f %9.3f %13.2f %9.2f\n", size.what, size.bytes, 1000 * c, 1000 * r,
                1000 * f, r / c, f / c);
    worst = std::max(worst, f / c);
  }
  std::printf("worst ratio of flushed to (c): %.2f\n", worst);
  return 0;
}
