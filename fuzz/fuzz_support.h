#pragma once
// What the fuzz targets share: a failed expectation aborts (libFuzzer
// reports it with the input), and the readers that take a path read the
// input from a file in a folder of the fuzzing process's own.

#include <iconv.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/errors.h"
#include "common/gbk.h"
#include "common/paths.h"

namespace fuzzing {

inline void check(bool condition) {
  if (!condition) std::abort();
}

// True for the failures that a file's bytes alone bring about, whatever
// reads them: a damaged file (a NUL, a quote never closed) and an item that
// is an infinity's text (6).
inline bool refusesTheBytes(const common::ProgramError& e) {
  return dynamic_cast<const common::DamagedFileError*>(&e) != nullptr || e.number() == common::err::Overflow;
}

// A file's text (UTF-8) as editors save it: "UTF-8 with BOM" and
// "Unicode" of either byte order. Each reads as the text does.
inline std::vector<std::string> reSaved(const std::string& text) {
  std::vector<std::string> files{std::string(common::kUtf8ByteOrderMark) + text};
  for (const char* order : {"UTF-16LE", "UTF-16BE"}) {
    iconv_t cd = iconv_open(order, "UTF-8");
    check(cd != reinterpret_cast<iconv_t>(-1));
    std::string out(text.size() * 2 + 2, '\0');
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* to = out.data();
    size_t outLeft = out.size();
    check(iconv(cd, &in, &inLeft, &to, &outLeft) != static_cast<size_t>(-1));
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    files.push_back((order[6] == 'L' ? "\xFF\xFE" : "\xFE\xFF") + out);
  }
  return files;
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
