#include "start_up.h"

#include "blowstat/passes.h"
#include "common/errors.h"
#include "common/file_names.h"
#include "common/handoff.h"
#include "common/project_info.h"

namespace blowstat {

std::optional<StartUpStop> readStartUp(SptStatState& state) {
  // 1. The hand-off record: the items present, the others empty.
  try {
    state.handoff = common::readHandoffItems().record;
  } catch (const common::ProgramError& e) {
    common::rethrowIfDamaged(e);
    return StartUpStop::Handoff;
  }
  // An extension that would take a file name out of the data directory is
  // as good as no hand-off at all.
  if (!state.handoff.projectExt.empty() && !common::isValidFileNameKey(state.handoff.projectExt)) {
    state = SptStatState();
    return StartUpStop::Handoff;
  }

  // 2. The settings: item 30 only.
  try {
    state.holeNameCase = common::readSystemConfig().holeNameCase;
  } catch (const common::ProgramError& e) {
    common::rethrowIfDamaged(e);
    return StartUpStop::Settings;
  }

  // 3, 4. The region from item 7 of GCMC; a missing file counts as an empty
  // item.
  std::string item7;
  try {
    item7 = common::readProjectRecord(state.paths().projectFilePath("GCMC"), 7).item(7);
  } catch (const common::ProgramError& e) {
    common::rethrowIfDamaged(e);
    if (e.number() != common::err::FileNotFound) return StartUpStop::Project;
  }
  state.regionCode = regionCodeOf(item7);

  // 5. The rod-length table.
  state.rodCorrectionTable = standardRodCorrectionTable();
  return std::nullopt;
}

StartUpStop runStartUp(ui::Dialogs& dialogs, SptStatState& state) {
  if (std::optional<StartUpStop> stop = readStartUp(state)) return *stop;
  scbgtjjg(dialogs, state);
  bgtjczl(dialogs, state);
}

}  // namespace blowstat
