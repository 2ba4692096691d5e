#include "start_up.h"

#include <array>
#include <utility>

#include "blowstat/passes.h"
#include "common/errors.h"
#include "common/file_names.h"
#include "common/handoff.h"
#include "common/project_info.h"

namespace blowstat {

std::optional<StartUpStop> readStartUp(SptStatState& state) {
  // 1. The hand-off record: the items present, in order.
  try {
    const common::HandoffItems h = common::readHandoffItems();
    const std::array<std::pair<std::string*, const std::string*>, 5> items{{
        {&state.handoffItem1, &h.item1Text},
        {&state.dataDir, &h.record.dataDir},
        {&state.projectExt, &h.record.projectExt},
        {&state.selectedNumber, &h.record.selectedNumber},
        {&state.handoffItem5, &h.record.item5},
    }};
    for (int i = 0; i < h.count; ++i) *items[i].first = *items[i].second;
  } catch (const common::ProgramError&) {
    return StartUpStop::Handoff;
  }
  // An extension that would take a file name out of the data directory is
  // as good as no hand-off at all.
  if (!state.projectExt.empty() && !common::isValidFileNameKey(state.projectExt)) {
    state = SptStatState();
    return StartUpStop::Handoff;
  }

  // 2. The settings: item 30 only.
  try {
    state.holeNameCase = common::readSystemConfig().holeNameCase;
  } catch (const common::ProgramError&) {
    return StartUpStop::Settings;
  }

  // 3, 4. The region from item 7 of GCMC; a missing file counts as an empty
  // item.
  std::string item7;
  try {
    item7 = common::readProjectRecord(state.paths().projectFilePath("GCMC"), 7).item(7);
  } catch (const common::ProgramError& e) {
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
