#pragma once
// File names: case-insensitive matching, key checks, atomic whole-file
// writes and deletion by name pattern.

#include <functional>
#include <string>
#include <string_view>

namespace common {

// The path of the existing file whose name matches the last component of
// `path` without regard to letter case (ASCII letters), in the folder the
// path names. The exact spelling wins, then the first in sorted order.
// Returns `path` unchanged when no such file exists.
std::string resolveFileName(const std::string& path);
// True when a file of that name exists in any letter case.
bool fileExists(const std::string& path);

// Throws ProgramError 52 when `key` cannot be part of a file name: it holds
// / \ * ? " < > | : or a control character, or is "." or "..".
void checkFileNameKey(std::string_view key);
bool isValidFileNameKey(std::string_view key);

// Writes `bytes` as the whole content of the file at `path` (resolved
// case-insensitively, keeping an existing file's spelling): a temporary file
// in the same folder is written, flushed and renamed over the target.
// Throws ProgramError (70, 61, 57, 75, 76) and leaves the old file as it was.
void writeFileAtomic(const std::string& path, std::string_view bytes);

// Reads a whole file (case-insensitive name). Throws ProgramError 53/76/75.
std::string readFileBytes(const std::string& path);

// Deletes every file in `folder` ("" = current directory; otherwise a prefix
// that ends with its separator, as DataDir does) whose name begins with
// `prefix` and ends with `suffix`, both compared literally without regard to
// letter case; `*` and `?` in them are ordinary characters. Files for which
// `keep` returns true (given the name) are left alone. Returns the number
// deleted; throws ProgramError 53 when no file matched.
int deleteMatching(const std::string& folder, std::string_view prefix, std::string_view suffix,
                   const std::function<bool(const std::string&)>& keep = {});

// ASCII upper-casing (other characters unchanged), and case-insensitive
// comparison of ASCII letters.
std::string upperCase(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace common
