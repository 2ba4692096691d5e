#include "program_runtime.h"

#include <QFont>

#include "qt_dialogs.h"
#include "runtime_folder.h"
#include "script_driver.h"

namespace ui {

void installFontSubstitutions() {
  QFont::insertSubstitution(QString::fromUtf8("黑体"), "Noto Sans CJK SC");
  QFont::insertSubstitution(QString::fromUtf8("宋体"), "Noto Serif CJK SC");
  QFont::insertSubstitution(QString::fromUtf8("仿宋_GB2312"), "Noto Serif CJK SC");
}

QFont blankAlignedFont(double points) {
  QFont font("Noto Sans Mono CJK SC");
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSizeF(points);
  return font;
}

namespace {
// The runtime folder must be in place before the application object reads it.
int& beforeApplication(int& argc) {
  ensurePrivateRuntimeFolder();
  return argc;
}
}  // namespace

ProgramRuntime::ProgramRuntime(int& argc, char** argv, const std::string& applicationName)
    : app_(beforeApplication(argc), argv) {
  setApplicationName(applicationName);
  QCoreApplication::setApplicationName(QString::fromStdString(applicationName));
  installFontSubstitutions();
  session_ = ScriptSession::fromEnvironment();
  if (!session_) {
    dialogs_ = std::make_unique<QtDialogs>();
    return;
  }
  session_->setFailHook([this](int status) { endProgram(status); });
  dialogs_ = std::make_unique<ScriptedDialogs>(*session_);
  driver_ = std::make_unique<ScriptDriver>(*session_, [this](int status) { endProgram(status); });
}

ProgramRuntime::~ProgramRuntime() = default;

int ProgramRuntime::exec() {
  const int status = QApplication::exec();
  if (session_) session_->recordExit(status);
  return status;
}

void ProgramRuntime::endProgram(int status) {
  if (session_) session_->recordExit(status);
  endProcess(status);
}

}  // namespace ui
