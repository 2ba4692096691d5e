#pragma once
// What the fuzz targets share: a failed expectation aborts (libFuzzer
// reports it with the input), and the readers that take a path read the
// input from a file in a folder of the fuzzing process's own.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "common/paths.h"

namespace fuzzing {

inline void check(bool condition) {
  if (!condition) std::abort();
}

inline std::string_view bytesOf(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A project in a fresh temporary folder, extension "GC1", made at the
// first call and removed when the process ends.
inline const common::ProjectPaths& project() {
  static const common::ProjectPaths paths = [] {
    char folder[] = "/tmp/si-fuzz-XXXXXX";
    check(::mkdtemp(folder) != nullptr);
    static std::string made = folder;
    std::atexit([] { (void)std::system(("rm -rf '" + made + "'").c_str()); });
    return common::ProjectPaths{made + "/", "GC1"};
  }();
  return paths;
}

// Writes `bytes` as the whole of the file at `path`.
inline void writeFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  check(static_cast<bool>(out));
}

// Writes `bytes` as the whole of the project file `base`; returns its path.
inline std::string projectFile(std::string_view base, std::string_view bytes) {
  const std::string path = project().projectFilePath(base);
  writeFile(path, bytes);
  return path;
}

}  // namespace fuzzing
