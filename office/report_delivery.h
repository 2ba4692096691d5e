#pragma once
// Handing a finished report to the user: the question before replacing an
// existing file, the atomic save, the message when something fails, and
// opening the saved file with the desktop's default application.

#include <functional>
#include <string>

#include "common/errors.h"
#include "ui/dialogs.h"

namespace office {

enum class ReportOutcome {
  NoData,    // nothing to report: "没有数据！" was shown
  Saved,     // saved and handed to the desktop
  Declined,  // the user would not replace the existing file; nothing saved
  Failed,    // a message named the file and the cause; nothing saved
};

// "文件" & path & "已存在，是否替换？"
std::string replaceQuestionText(const std::string& path);
// "无法打开模板文件" & path & "：" & cause
std::string templateFailureText(const std::string& path, const common::ProgramError& error);
// "无法保存文件" & path & "：" & cause
std::string saveFailureText(const std::string& path, const common::ProgramError& error);

// Shows a failure message (OK, critical icon, `title`).
void showReportFailure(ui::Dialogs& dialogs, const std::string& text, const std::string& title);

// Saves the report at `path`: when a file of that name exists (in any
// letter case) asks first (Yes/No, question icon, `title`; No gives
// Declined). `bytes` makes the file's content. A failure shows the save
// failure message and gives Failed. After saving, the file is handed to the
// desktop (dialogs.openDocument) and the result is Saved.
ReportOutcome deliverReport(ui::Dialogs& dialogs, const std::string& path,
                            const std::string& title, const std::function<std::string()>& bytes);

// Runs one step of a delivery that can fail (finding the file's name, and
// making and saving its content) on the file `target` names; false when it
// failed and the failure was handled, which ends the delivery.
using DeliveryStep =
    std::function<bool(const std::string& target, const std::function<void()>& step)>;
// The same for a procedure with its own failure handling: each step that
// can fail runs through `attempt` in place of the save failure message, and
// one that fails gives Failed.
ReportOutcome deliverReport(ui::Dialogs& dialogs, const std::string& path,
                            const std::string& title, const std::function<std::string()>& bytes,
                            const DeliveryStep& attempt);

}  // namespace office
