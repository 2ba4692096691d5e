/*
 * Builds each program's process state in order: the runtime folder before the application object,
 * then the names, the font substitutions and the choice of dialogs. A script session from the
 * environment selects scripted dialogs with the driver; otherwise Qt dialogs are used. Both the
 * session's fail hook and the driver end through endProgram. That way the exit is recorded and any
 * pending document openings are awaited before the process goes. desktopDialogs_ is set only in Qt
 * mode, so awaitOpenings does nothing when scripted.
 */
#include "program_runtime.h"

#include <QFont>
#include <QWidget>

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
  // Called from the member initializer so it runs before QApplication's constructor.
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
    auto dialogs = std::make_unique<QtDialogs>();
    desktopDialogs_ = dialogs.get();
    dialogs_ = std::move(dialogs);
    return;
  }
  // Script failures then end like any other exit; endProgram never returns, so fail's own exit
  // steps are not reached.
  session_->setFailHook([this](int status) { endProgram(status); });
  dialogs_ = std::make_unique<ScriptedDialogs>(*session_);
  driver_ = std::make_unique<ScriptDriver>(*session_, [this](int status) { endProgram(status); });
}

ProgramRuntime::~ProgramRuntime() = default;

int ProgramRuntime::exec() {
  const int status = QApplication::exec();
  // Recorded only when the loop returns by itself; endProgram records its own exit.
  if (session_) session_->recordExit(status);
  awaitOpenings();
  return status;
}

void ProgramRuntime::endProgram(int status) {
  if (session_) session_->recordExit(status);
  awaitOpenings();
  // The process ends here without unwinding, so no destructor of the runtime or its members runs.
  endProcess(status);
}

void ProgramRuntime::awaitOpenings() {
  if (!desktopDialogs_ || !desktopDialogs_->openingsPending()) return;
  // The program has ended for the user: its windows go (without their
  // close handlers), and only a failed opening's box may still show.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible()) window->hide();
  desktopDialogs_->awaitOpenings();
}

}  // namespace ui
