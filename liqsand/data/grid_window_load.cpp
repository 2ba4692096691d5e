/*
 * Runs the grid window's load inside one error frame, whose handlers choose by the label last set
 * with at how a failed attempt ends: skip to a later phase, leave, go on with the next statement,
 * or end the program. The phases run in label order and fill the shared state. The grid is then
 * shown from the table, and the unsaved-edit flag is cleared.
 */
#include "grid_window_load.h"

#include "common/error_frame.h"
#include "common/errors.h"
#include "common/file_names.h"
#include "common/handoff.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "liqsand/data/point_file.h"
#include "liqsand/data/site_parameters.h"

namespace liqsand {

using common::ErrorFrame;
using common::onError;
using common::Reaction;
namespace err = common::err;

namespace {

// The labels rise with the phases, so the handlers and the generic message can name the phase that
// failed.
enum Label { kHandoff = 0, kPoints = 100, kSettings = 210, kSiteParameters = 300, kGrid = 350, kEnvironment = 500 };

// Items 1 to 3 of the hand-off record; a shorter record leaves the rest.
void keepHandoffItems(common::HandoffRecord& h) {
  const common::HandoffItems read = common::readHandoffItems("sjgx");
  if (read.has(1)) h.item1 = read.record.item1;
  if (read.has(2)) h.dataDir = read.record.dataDir;
  if (read.has(3)) h.projectExt = read.record.projectExt;
}

}  // namespace

double SampleLength(std::string_view code) {
  // A code of 50 is not 1 to 4, so it falls through to 50 / 100 = 0.5 m.
  const double v = common::FileNumberValue(code);
  if (v == 1) return 0.15;
  if (v == 2) return 0.2;
  if (v == 3) return 0.25;
  if (v == 4) return 0.3;
  return v / 100;
}

bool GridWindowLoad(ui::Dialogs& dialogs, LiquefactionState& state, PointGrid& grid) {
  ErrorFrame frame(dialogs, {},
                   {
                       onError(err::FileNotFound, {kPoints}, Reaction::SkipTo, std::nullopt, kSettings),
                       onError(err::FileNotFound, {kSettings}, Reaction::SkipTo, std::nullopt, kSiteParameters),
                       onError(err::FileNotFound, {kSiteParameters}, Reaction::Leave,
                               common::withTitle(common::plainMessage(kNoSiteParametersMessage), "错误")),
                       onError(err::InputPastEnd, common::anyLabel, Reaction::NextStatement),
                       onError(common::anyError, common::anyLabel, Reaction::EndProgram,
                               common::genericMessage("错误类型", " 错误语句")),
                   });
  return frame.run([&] {
    frame.at(kHandoff);
    frame.attempt([&] {
      keepHandoffItems(state.handoff);
      // An extension unfit for file names is checked here, under the hand-off label, before any
      // project file path is built from it.
      common::checkFileNameKey(state.handoff.projectExt);
    });
    state.dataFilePath = state.paths().projectFilePath("JZBGYHSJ");

    frame.at(kPoints);
    const common::Attempt points = frame.attempt([&] {
      // A true result means only the capacity's worth of points was kept; the message names the
      // file.
      if (readPointFile(state.dataFilePath, state.table)) dialogs.message(pointFileLoadCapacityMessage(state.dataFilePath));
    });
    // When the point file was missing, the handler skipped to the settings; the table is emptied
    // so that no earlier points stay in it.
    if (points.skippedTo(kSettings)) state.table.clear();

    frame.at(kSettings);
    frame.attempt([&] { state.sampleLength = SampleLength(common::readSystemConfig().sampleLengthCode); });

    frame.at(kSiteParameters);
    frame.setDataDir(state.handoff.dataDir);
    frame.attempt([&] { readSiteParametersInto(state.paths().projectFilePath("YHPB"), state); });

    // From the closed site-parameter file on: the maximum depth as a whole
    // number (out of range fails here), then the grid.
    frame.at(kGrid);
    frame.attempt([&] { state.maxDepth = MaxDepth(state.maxDepthText); });
    grid.show(state.table);
    // The grid now matches the point file, so no edits are pending.
    state.unsavedEdits = false;

    frame.at(kEnvironment);
    frame.attempt([&] { common::environmentFileCheck(dialogs); });
  });
}

}  // namespace liqsand
