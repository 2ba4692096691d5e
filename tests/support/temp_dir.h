#pragma once
// A scoped temporary folder and small helpers for GBK CR LF test files.

#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// A fresh folder under the system's temporary directory, removed with all
// its contents when the object goes out of scope.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder with a trailing '/', usable as a DataDir prefix.
  const std::string& path() const { return path_; }
  // path() & name.
  std::string file(std::string_view name) const { return path_ + std::string(name); }

 private:
  std::string path_;
};

// Writes `utf8` as a GBK file: every line end in it (LF or CR LF) becomes
// CR LF. The text must be representable in GBK (the test fails otherwise).
void writeGbkFile(const std::string& path, std::string_view utf8);
// Writes bytes exactly as given.
void writeBytes(const std::string& path, std::string_view bytes);
// The bytes of a file ("" when it cannot be read).
std::string readBytes(const std::string& path);
// A GBK file decoded to UTF-8 (line ends kept as they are).
std::string readGbkFile(const std::string& path);
// The names in a folder, sorted.
std::vector<std::string> folderNames(const std::string& folder);

}  // namespace testsupport
