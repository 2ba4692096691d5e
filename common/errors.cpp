/*
 * Builds the exceptions that carry failure numbers, maps C errno values from file operations to
 * those numbers, and gives each number its Chinese cause text.
 */
#include "errors.h"

#include <sys/stat.h>

#include <cerrno>

#include "folder_listing.h"

namespace common {

namespace {

// True when the folder `path` names its file in exists.
bool folderExists(const std::string& path) {
  // Only an existing directory counts, so a plain file standing where the folder should be reads
  // as missing.
  struct stat st {};
  return ::stat(listingFolder(splitPath(path).folder).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

// The full text from errorText becomes what(), so a handler that only sees std::runtime_error
// still shows the number, cause and detail.
ProgramError::ProgramError(int number, std::string detail)
    : std::runtime_error(errorText(number, detail)), number_(number), detail_(std::move(detail)) {}

// The detail is the path, so errorText names the file; the line-level description stays in
// message_.
DamagedFileError::DamagedFileError(const std::string& path, std::string message)
    : ProgramError(err::PathFileAccessError, path), message_(std::move(message)) {}

int errorNumberFromErrno(int errnoValue, const std::string& path) {
  switch (errnoValue) {
    case ENOENT:
      // ENOENT alone cannot tell a missing file from a missing folder, so the folder is checked:
      // 53 when it exists, otherwise 76.
      return folderExists(path) ? err::FileNotFound : err::PathNotFound;
    case ENOTDIR:
      return err::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return err::PermissionDenied;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return err::DiskFull;
    case EIO:
      return err::DeviceIoError;
    case ENAMETOOLONG:
    case EINVAL:
      return err::BadFileName;
    default:
      return err::PathFileAccessError;
  }
}

std::string errorText(int number, const std::string& detail) {
  std::string text = "错误 " + std::to_string(number) + "：" + errorCauseText(number);
  // For example, errorText(53, "a.txt") gives "错误 53：文件不存在（a.txt）"; with an empty detail the
  // bracketed part is dropped.
  if (!detail.empty()) text += "（" + detail + "）";
  return text;
}

std::string errorCauseText(int number) {
  switch (number) {
    case err::InvalidCall: return "无效的过程调用";
    case err::Overflow: return "溢出";
    case err::OutOfMemory: return "内存不足";
    case err::SubscriptOutOfRange: return "下标越界";
    case err::TypeMismatch: return "类型不匹配";
    case err::DeviceTimeout: return "设备超时";
    case err::DeviceFault: return "设备故障";
    case err::PrinterNotReady: return "打印机未就绪";
    case err::BadFileName: return "文件名无效";
    case err::FileNotFound: return "文件不存在";
    case err::DeviceIoError: return "设备读写错误";
    case err::DiskFull: return "磁盘已满";
    case err::InputPastEnd: return "读到文件末尾";
    case err::PermissionDenied: return "写保护或没有权限";
    case err::DiskNotReady: return "磁盘未准备好";
    case err::PathFileAccessError: return "文件访问错误";
    case err::PathNotFound: return "路径不存在";
    case err::SpreadsheetFailure: return "电子表格操作失败";
    // Any number not listed here still yields a message.
    default: return "未知错误";
  }
}

}  // namespace common
