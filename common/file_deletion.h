#pragma once
// Deleting a file.

#include <string>

namespace common {

// Deletes one file. Throws ProgramError (53, 70, 75, ...) when it cannot;
// a write-protected file is not deleted (70).
void deleteFile(const std::string& path);

}  // namespace common
