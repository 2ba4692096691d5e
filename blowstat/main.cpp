// Blowstat: SPT layered statistics and bearing capacity. Everything it does
// lives in the library; this only runs the window's load step and shows the
// window when that step stops early.

#include "blowstat/form1.h"
#include "common/paths.h"
#include "ui/qt/program_runtime.h"

int main(int argc, char** argv) {
  ui::ProgramRuntime runtime(argc, argv, "Blowstat");
  common::programFolder();  // the current directory at start-up
  blowstat::Form1 window(runtime.dialogs(), [&](int status) { runtime.endProgram(status); });
  window.load();
  window.show();
  return runtime.exec();
}
