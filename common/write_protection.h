#pragma once
// Write-protected files: a replacing rename or a deletion asks only the
// file's folder, so the writers ask the file itself first.

#include <string>

namespace common {

// Throws ProgramError 70 when the existing file at `path`, of mode `mode`
// (as stat gives it), is write-protected: this user may not write it, or it
// has no write bit at all.
void refuseWriteProtected(const std::string& path, unsigned mode);

}  // namespace common
