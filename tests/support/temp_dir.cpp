/*
 * Creates and removes a unique test folder and reads and writes test files, converting between
 * UTF-8 and GBK with the common converters. The constructor makes the folder with mkdtemp. The
 * destructor gives owner permissions back throughout the tree before deleting it, and swallows
 * errors.
 */
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "common/gbk.h"

namespace testsupport {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "si-test-XXXXXX").string();
  // mkdtemp rewrites the trailing XXXXXX in place, so it needs a writable NUL-terminated copy of
  // the pattern.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!::mkdtemp(buffer.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
  path_ = std::string(buffer.data()) + "/";
}

TempDir::~TempDir() {
  // Errors go to ec instead of throwing, since a destructor must not throw; an error during the
  // walk ends the loop, but removal is still attempted.
  std::error_code ec;
  // Make read-only folders (set by a test) removable again.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_directory(ec))
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
  }
  // The recursive iterator does not visit the root itself, so its permissions are restored
  // separately.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

void writeGbkFile(const std::string& path, std::string_view utf8) {
  std::string crlf;
  // The reservation allows for about one added CR per eight bytes.
  crlf.reserve(utf8.size() + utf8.size() / 8);
  for (size_t i = 0; i < utf8.size(); ++i) {
    // Example: "a\r\nb" skips the CR and the LF adds one back, giving "a\r\nb"; "a\nb" becomes
    // "a\r\nb"; a lone CR is kept as it is.
    if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') continue;  // the LF adds it
    if (utf8[i] == '\n') crlf += '\r';
    crlf += utf8[i];
  }
  std::string bad;
  auto gbk = common::utf8ToGbk(crlf, &bad);
  // The ASSERT only returns from this void function; the failure is recorded and the caller
  // carries on.
  ASSERT_TRUE(gbk.has_value()) << "not representable in GBK: " << bad;
  writeBytes(path, *gbk);
}

void writeBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << "cannot write " << path;
}

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A stream that failed to open yields no characters, so a missing file reads as an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string readGbkFile(const std::string& path) { return common::gbkToUtf8(readBytes(path)); }

std::vector<std::string> folderNames(const std::string& folder) {
  std::vector<std::string> names;
  // This directory_iterator overload throws on a missing folder instead of returning an empty
  // list.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace testsupport
