#pragma once
// Finding the files whose names match a pattern, and deleting a file.

#include <string>
#include <string_view>
#include <vector>

namespace common {

// The paths of the files in `folder` ("" = current directory; otherwise a
// prefix that ends with its separator, as DataDir does) whose names begin
// with `prefix` and end with `suffix`, both compared literally without regard
// to letter case (`*` and `?` in them are ordinary characters), in sorted
// order. Throws ProgramError 76 when the folder is missing.
std::vector<std::string> matchingFiles(const std::string& folder, std::string_view prefix,
                                       std::string_view suffix);
// Deletes one file. Throws ProgramError (53, 70, 75, ...) when it cannot;
// a write-protected file is not deleted (70).
void deleteFile(const std::string& path);

}  // namespace common
