#pragma once
// A small disk of its own under a test's folder: a tmpfs mounted over it,
// holding the files the folder had, that can be filled up or made
// read-only. Only root can mount; elsewhere mounted() is false and the test
// skips.

#include <string>

namespace testsupport {

class SmallDisk {
 public:
  // Mounts `bytes` of tmpfs over `folder` and puts its regular files back.
  SmallDisk(const std::string& folder, size_t bytes);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  // Fills the free space with a file `name`, leaving about `leave` bytes.
  void fill(const std::string& name, size_t leave = 0);
  // Remounts read-only: every write fails as on a write-protected disk.
  void makeReadOnly();

 private:
  std::string folder_;
  bool mounted_ = false;
};

}  // namespace testsupport
