#pragma once
// Failure numbers of the programs and the exception that carries them.
//
// Every operation that can fail (opening, reading, writing, deleting files,
// a value of the wrong kind, a table index outside its bounds) throws
// ProgramError with the number a procedure's table of cases tests.

#include <stdexcept>
#include <string>

namespace common {

namespace err {
inline constexpr int InvalidCall = 5;
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int TypeMismatch = 13;
inline constexpr int DeviceTimeout = 24;
inline constexpr int DeviceFault = 25;
inline constexpr int PrinterNotReady = 27;
inline constexpr int BadFileName = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int DeviceIoError = 57;
inline constexpr int DiskFull = 61;
inline constexpr int InputPastEnd = 62;
inline constexpr int PermissionDenied = 70;
inline constexpr int DiskNotReady = 71;
inline constexpr int PathFileAccessError = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int SpreadsheetFailure = 1004;
}  // namespace err

class ProgramError : public std::runtime_error {
 public:
  // detail: what failed, for the messages that name the file and the cause
  // (usually the path involved); may be empty.
  ProgramError(int number, std::string detail = {});
  int number() const { return number_; }
  const std::string& detail() const { return detail_; }

 private:
  int number_;
  std::string detail_;
};

// A file that cannot be what it was written as: a NUL in it, or a double
// quote that opens an item and is never closed. A crash or a bad copy
// leaves such a file; read on, it would give a plausible wrong result. It
// fails as a file access error (75) whose message names the file and the
// line, shown in place of a procedure's generic box.
class DamagedFileError : public ProgramError {
 public:
  DamagedFileError(const std::string& path, std::string message);
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

// For a handler that takes every other failure as its own: a damaged file
// goes on to be named (call it first in `catch (const ProgramError& e)`).
inline void rethrowIfDamaged(const ProgramError& e) {
  if (dynamic_cast<const DamagedFileError*>(&e)) throw;
}

// The failure number for a C errno value from a file operation on `path`:
// ENOENT 53 (76 when the folder itself is missing), EACCES/EPERM/EROFS 70,
// ENOSPC/EDQUOT 61, EIO 57, ENAMETOOLONG/EINVAL 52, ENOTDIR 76, else 75.
int errorNumberFromErrno(int errnoValue, const std::string& path);

// A short Chinese description of a failure number, for messages that name
// the file and the cause.
std::string errorCauseText(int number);
// "错误 N：cause（detail）", the text of a failure that names its cause and
// what failed (the detail part left out when empty).
std::string errorText(int number, const std::string& detail);

}  // namespace common
