#pragma once
// What every program's main() sets up: the application object, the font
// names the forms use, and the dialogs - scripted when UI_SCRIPT is
// set (with the window driver), else Qt's.
//
//   int main(int argc, char** argv) {
//     ui::ProgramRuntime runtime(argc, argv, "Conetrak");
//     MenuWindow menu(runtime.dialogs(), [&](int s) { runtime.endProgram(s); });
//     menu.show();
//     return runtime.exec();
//   }

#include <QApplication>
#include <memory>
#include <string>

#include "ui/dialogs.h"
#include "ui/script.h"

namespace ui {

class QtDialogs;
class ScriptDriver;

class ProgramRuntime {  // one per process
 public:
  ProgramRuntime(int& argc, char** argv, const std::string& applicationName);
  ~ProgramRuntime();
  ProgramRuntime(const ProgramRuntime&) = delete;
  ProgramRuntime& operator=(const ProgramRuntime&) = delete;

  Dialogs& dialogs() { return *dialogs_; }
  bool scripted() const { return session_ != nullptr; }

  // Runs the event loop (in scripted mode the script drives it) and returns
  // the exit status; records "exit STATUS" when the loop ends by itself
  // (the last window closed). Waits for the desktop's openers as
  // endProgram does.
  int exec();

  // Ends the program with `status` at once, from anywhere - also from a
  // button handler inside a modal dialog's nested loop: records
  // "exit STATUS" and ends the process, so no code after the call and no
  // close handler runs (the programs' End). Files
  // must be closed by the code that wrote them; every writer does so before
  // it reports. A document just handed to the desktop is waited for first:
  // the windows are hidden and the opener's verdict awaited up to its bound,
  // so that a failed opening still shows the box naming the saved file.
  [[noreturn]] void endProgram(int status = 0);

 private:
  void awaitOpenings();

  QApplication app_;
  std::unique_ptr<ScriptSession> session_;
  std::unique_ptr<Dialogs> dialogs_;
  QtDialogs* desktopDialogs_ = nullptr;  // dialogs_ when not scripted
  std::unique_ptr<ScriptDriver> driver_;
};

// Maps the font names the forms use (黑体, 宋体, 仿宋_GB2312) to the
// Noto CJK fonts; the runtime does it once at start.
void installFontSubstitutions();

// The font of help texts whose columns are lined up with blanks: fixed
// pitch, each Chinese character two Latin characters wide, as in 宋体, the
// font the forms' columns are lined up for. The proportional CJK fonts
// would move every column.
QFont blankAlignedFont(double points);

}  // namespace ui
