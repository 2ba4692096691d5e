#pragma once
// File names: case-insensitive matching and key checks, over the folder
// listings kept by folder_listing.cpp.

#include <string>
#include <string_view>
#include <vector>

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

// The path a write of `path` goes to: an existing file's spelling in any
// letter case, else `path` itself, as the folder's listing shows them.
// Throws ProgramError 52 for a name that cannot be one, 76 when the folder
// is missing.
std::string resolveWriteTarget(const std::string& path);

// The paths of the files in `folder` ("" = current directory; otherwise a
// prefix that ends with its separator, as DataDir does) whose names begin
// with `prefix` and end with `suffix`, both compared literally without regard
// to letter case (`*` and `?` in them are ordinary characters), in sorted
// order. Throws ProgramError 76 when the folder is missing.
std::vector<std::string> matchingFiles(const std::string& folder, std::string_view prefix,
                                       std::string_view suffix);

// ASCII upper- and lower-casing (other characters unchanged), and
// case-insensitive comparison of ASCII letters.
inline char upperCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
std::string upperCase(std::string_view text);
std::string lowerCase(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// How two keys (hole keys) are told apart: exactly, or without regard to
// the case of ASCII letters.
enum class KeyComparison { Exact, IgnoringCase };
// The form under which `key` is compared: the key itself, or upper-cased.
std::string comparedKey(std::string_view key, KeyComparison comparison);

}  // namespace common
