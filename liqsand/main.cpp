// Liqsand: SPT liquefaction judgement. Everything it does lives in the
// libraries; this starts the site-parameter window, which hands over to the
// grid window.

#include "common/error_frame.h"
#include "common/paths.h"
#include "liqsand/data/form2.h"
#include "liqsand/data/form4.h"
#include "liqsand/data/liquefaction_state.h"
#include "liqsand/grid_window_commands.h"
#include "ui/qt/program_runtime.h"

int main(int argc, char** argv) {
  ui::ProgramRuntime runtime(argc, argv, "Liqsand");
  common::programFolder();  // the current directory at start-up
  auto end = [&](int status) { runtime.endProgram(status); };
  liqsand::LiquefactionState state;
  liqsand::Form4 grid(runtime.dialogs(), state, end);
  liqsand::attachGridWindowCommands(grid);
  liqsand::Form2 site(runtime.dialogs(), [&] { grid.loadAndShow(); });
  try {
    site.load();
  } catch (const common::EndProgramRequest& request) {
    runtime.endProgram(request.status);
  }
  site.show();
  return runtime.exec();
}
