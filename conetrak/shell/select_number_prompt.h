#pragma once
// Asking for the hole or layer a dialog or a chart program works on, and
// passing it on through the hand-off record.

#include <optional>
#include <string>

#include "ui/dialogs.h"

namespace conetrak {

enum class NumberKind { Hole, Layer };

// Reads the hand-off record, asks for the number (default: the number stored
// last), upper-cases it and rewrites the record with only that item changed.
// Returns the number, or nullopt when the user gave none (no message) or the
// hand-off file could not be read or rewritten or the answer cannot name a
// file (one message; the record stays as it was).
std::optional<std::string> SelectNumberPrompt(ui::Dialogs& dialogs, NumberKind kind);

}  // namespace conetrak
