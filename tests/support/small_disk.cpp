/*
 * Copies the folder's regular files into memory, mounts a tmpfs of the given size over the folder
 * and writes the files back, so a test sees its own files on a disk that can run out of space. A
 * failed mount leaves mounted_ false, and makeReadOnly and the destructor then do nothing. fill
 * measures the free space with statvfs and writes blocks until about `leave` bytes remain.
 */
#include "small_disk.h"

#include <sys/mount.h>
#include <sys/statvfs.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "temp_dir.h"

namespace testsupport {

namespace fs = std::filesystem;

SmallDisk::SmallDisk(const std::string& folder, size_t bytes) : folder_(folder) {
  std::map<std::string, std::string> files;
  // The files must be read before mounting, because the tmpfs hides what the folder held;
  // subfolders and their contents are not carried over.
  for (const auto& e : fs::directory_iterator(folder))
    if (e.is_regular_file()) files[e.path().filename().string()] = readBytes(e.path().string());
  const std::string options = "size=" + std::to_string(bytes);
  // When the mount fails (for example without root), mounted_ stays false and the files are not
  // rewritten.
  if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) return;
  mounted_ = true;
  for (const auto& [name, content] : files) writeBytes(folder + "/" + name, content);
}

SmallDisk::~SmallDisk() {
  if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
}

void SmallDisk::fill(const std::string& name, size_t leave) {
  struct statvfs st {};
  if (::statvfs(folder_.c_str(), &st) != 0) return;
  // f_bavail counts the blocks an unprivileged writer may still use; times f_frsize it gives
  // bytes.
  const size_t free = static_cast<size_t>(st.f_bavail) * st.f_frsize;
  std::ofstream out(folder_ + "/" + name, std::ios::binary);
  const std::string block(4096, 'x');
  // A block is written only if it still leaves `leave` bytes: with 10000 free and leave 0, blocks
  // end at 4096 and 8192, and a third would reach 12288, so it stops; a failed write also ends the
  // loop.
  for (size_t written = 0; written + block.size() + leave <= free && out; written += block.size())
    out << block;
}

void SmallDisk::makeReadOnly() {
  if (mounted_) ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr);
}

}  // namespace testsupport
