// Conetrak: the CPT workbench. Everything it does lives in the libraries;
// this only starts the menu window.

#include "common/error_frame.h"
#include "common/paths.h"
#include "conetrak/shell/form1.h"
#include "conetrak/shell/workbench_load.h"
#include "ui/qt/program_runtime.h"

int main(int argc, char** argv) {
  ui::ProgramRuntime runtime(argc, argv, "Conetrak");
  common::programFolder();  // the current directory at start-up
  conetrak::Form1 menu(runtime.dialogs(), [&](int status) { runtime.endProgram(status); });
  try {
    conetrak::WorkbenchLoad(runtime.dialogs());
  } catch (const common::EndProgramRequest& end) {
    runtime.endProgram(end.status);
  }
  menu.showMaximized();
  return runtime.exec();
}
