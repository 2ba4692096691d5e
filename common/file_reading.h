#pragma once
// Reading whole files: only a regular file is read, and a name is matched
// without regard to letter case when its exact spelling is not there.

#include <optional>
#include <string>

namespace common {

// True when what exists under that name (in any letter case, through a
// symbolic link too) is a regular file: what readFileBytes would read. A
// folder, a pipe or a device is none.
bool regularFileExists(const std::string& path);

// Reads a whole file (case-insensitive name: the exact name is tried
// first, the folder's listing only when it is not there); `resolved`, when
// given, receives the path it was read under. Throws ProgramError 53/76/75.
// Only a regular file is read: a pipe or a device in its place (a symbolic
// link to one too) is never opened in a way that waits, and is missing (53).
std::string readFileBytes(const std::string& path, std::string* resolved = nullptr);

// Reads the whole of the file at exactly `path` when it is a regular file;
// anything else (a folder, a pipe, a device) is left unread, without
// waiting on it: nullopt. Throws ProgramError as readFileBytes does.
std::optional<std::string> readRegularFile(const std::string& path);

}  // namespace common
