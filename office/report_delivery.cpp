/*
 * Builds the texts of a report save and runs the save. The steps are: resolve the file's name, ask
 * before replacing an existing file, write atomically, then open the result on the desktop. The
 * steps that can fail go through a DeliveryStep. The four-argument overload supplies one that
 * turns any exception into the save failure message. The five-argument one takes the caller's own.
 */
#include "office/report_delivery.h"

#include "common/atomic_writer.h"
#include "common/file_names.h"

namespace office {

namespace {

// For SpreadsheetFailure the caller's own cause is used ("not a valid template" or "spreadsheet
// operation failed"). Any other number gets the shared cause text. In both cases the number
// follows in full-width brackets.
std::string causeText(const common::ProgramError& error, const char* formatCause) {
  std::string cause = error.number() == common::err::SpreadsheetFailure
                          ? std::string(formatCause)
                          : common::errorCauseText(error.number());
  return cause + "（错误 " + std::to_string(error.number()) + "）";
}

}  // namespace

std::string replaceQuestionText(const std::string& path) {
  return "文件" + path + "已存在，是否替换？";
}

std::string templateFailureText(const std::string& path, const common::ProgramError& error) {
  return "无法打开模板文件" + path + "：" + causeText(error, "不是有效的Excel模板文件");
}

std::string saveFailureText(const std::string& path, const common::ProgramError& error) {
  return "无法保存文件" + path + "：" + causeText(error, "电子表格操作失败");
}

void showReportFailure(ui::Dialogs& dialogs, const std::string& text, const std::string& title) {
  dialogs.messageBox(text, ui::Buttons::Ok, ui::Icon::Critical, title);
}

ReportOutcome deliverReport(ui::Dialogs& dialogs, const std::string& path,
                            const std::string& title, const std::function<std::string()>& bytes,
                            const DeliveryStep& attempt) {
  std::string target = path;
  // target starts as path, so a failure while resolving the name still has a file to name in its
  // message.
  if (!attempt(target, [&] { target = common::resolveFileName(path); }))
    return ReportOutcome::Failed;
  // The existence check uses the given path, while the question names target, the name the first
  // step resolved.
  if (common::fileExists(path) &&
      dialogs.messageBox(replaceQuestionText(target), ui::Buttons::YesNo, ui::Icon::Question,
                         title) != ui::Button::Yes)
    return ReportOutcome::Declined;
  // bytes() runs inside the step, so an exception while building the content is handled like a
  // failed write and writeFileAtomic is never reached.
  if (!attempt(target, [&] { common::writeFileAtomic(target, bytes()); }))
    return ReportOutcome::Failed;
  dialogs.openDocument(target);
  return ReportOutcome::Saved;
}

ReportOutcome deliverReport(ui::Dialogs& dialogs, const std::string& path,
                            const std::string& title, const std::function<std::string()>& bytes) {
  // Returns true only when the step finished. An exception that is not a std::exception is not
  // caught here and leaves deliverReport.
  const auto showFailure = [&](const std::string& target, const std::function<void()>& step) {
    try {
      step();
      return true;
    } catch (const common::ProgramError& e) {
      showReportFailure(dialogs, saveFailureText(target, e), title);
    } catch (const std::exception& e) {
      showReportFailure(dialogs, "无法保存文件" + target + "：" + e.what(), title);
    }
    return false;
  };
  return deliverReport(dialogs, path, title, bytes, showFailure);
}

}  // namespace office
