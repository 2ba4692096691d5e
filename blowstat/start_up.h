#pragma once
// Blowstat's start-up run (the load step of its window): the hand-off and
// settings files, the project's region, the rod-length table, then the two
// passes. The second pass ends the program; the run returns only when it
// stopped before the passes, and the window then shows.

#include <optional>

#include "blowstat/spt_stat_state.h"
#include "ui/dialogs.h"

namespace blowstat {

// Where the start-up run stopped before the passes.
enum class StartUpStop {
  Handoff,   // SJGX missing or unreadable, or its extension unusable in a file name
  Settings,  // XTPZ missing or unreadable
  Project,   // GCMC could not be read (other than missing)
};

// Steps 1 to 5 (no message of their own). Returns the stop, or nothing when
// the state is ready for the passes; a damaged file (common::DamagedFileError)
// is thrown on, to be named.
std::optional<StartUpStop> readStartUp(SptStatState& state);

// The start-up run: readStartUp, then scbgtjjg and bgtjczl. Returns the stop when
// the passes were not run; otherwise never returns normally
// (common::EndProgramRequest).
StartUpStop runStartUp(ui::Dialogs& dialogs, SptStatState& state);

}  // namespace blowstat
