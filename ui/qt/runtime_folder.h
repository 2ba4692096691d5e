#pragma once
// The desktop's private runtime folder (XDG_RUNTIME_DIR). A session started
// without one (a bare console, Xvfb, su) would make Qt warn at every start;
// the programs then use a private folder of their own.

namespace ui {

// When XDG_RUNTIME_DIR is unset or empty: creates /tmp/runtime-UID (mode
// 0700, owned by the user; an existing one of ours is set to 0700) and sets
// the variable to it. Leaves a set variable alone; when the folder cannot be
// made private, leaves the variable unset and Qt falls back on its own.
void ensurePrivateRuntimeFolder();

}  // namespace ui
