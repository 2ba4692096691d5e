#pragma once
// What the fuzz targets share: a failed expectation aborts (libFuzzer
// reports it with the input), the readers that take a path read the input
// from a file in a folder of the fuzzing process's own, and a file's text
// re-saved in another encoding must read as the bytes do.

#include <iconv.h>
#include <unistd.h>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <ranges>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/errors.h"
#include "common/gbk.h"
#include "common/paths.h"

namespace fuzzing {

inline void check(bool condition) {
  if (!condition) std::abort();
}

// A read that failed: its error number and, for a damaged file, the
// message that names the file and the line.
struct Refusal {
  int number = 0;
  std::string damage;  // empty for every other failure

  bool operator==(const Refusal&) const = default;
};

// True for the failures that a file's bytes alone bring about, whatever
// reads them: a damaged file (a NUL, a quote never closed) and an infinity's
// text where a number stands (6).
inline bool refusesTheBytes(const Refusal& r) {
  return !r.damage.empty() || r.number == common::err::Overflow;
}

// What a reader gave, one text per record (see `line`).
using Lines = std::vector<std::string>;
// What a reader gave, or how it refused.
using Outcome = std::variant<Lines, Refusal>;

// The outcome of `read` (a callable returning Lines).
template <typename Read>
Outcome outcomeOf(Read&& read) {
  try {
    return read();
  } catch (const common::DamagedFileError& e) {
    return Refusal{e.number(), e.message()};
  } catch (const common::ProgramError& e) {
    return Refusal{e.number(), {}};
  }
}

// True unless the read failed otherwise than for its bytes: for the files
// that are there.
inline bool readOrBytesRefused(const Outcome& outcome) {
  const Refusal* refusal = std::get_if<Refusal>(&outcome);
  return refusal == nullptr || refusesTheBytes(*refusal);
}

// The parts of one text of Lines, each followed by a unit separator: texts
// as they stand, numbers in their shortest exact form, a list as its size
// and its elements.
inline void put(std::string& out, std::string_view text) {
  out += text;
  out += '\x1f';
}
inline void put(std::string& out, double value) {
  char digits[32];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
  out += '\x1f';
}
template <std::ranges::range List>
  requires(!std::convertible_to<const List&, std::string_view>)
void put(std::string& out, const List& list) {
  put(out, static_cast<double>(std::ranges::size(list)));
  for (const auto& element : list) put(out, element);
}

// One record's values as one text of Lines.
template <typename... Values>
std::string line(const Values&... values) {
  std::string out;
  (put(out, values), ...);
  return out;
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

// The same text saved as editors save it reads as `bytes` do: `outcome`
// (a callable taking bytes) says what reading them gave, what was read or
// the refusal, as a value to compare. Only bytes that decode cleanly have
// such twins. Returns the outcome of `bytes`.
template <typename ReadOutcome>
auto checkReSavedTwins(std::string_view bytes, ReadOutcome&& outcome) {
  const auto read = outcome(bytes);
  bool valid = false;
  const std::string text = common::decodeFileText(std::string(bytes), &valid);
  if (valid) {
    for (const std::string& twin : reSaved(text)) check(outcome(twin) == read);
  }
  return read;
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
