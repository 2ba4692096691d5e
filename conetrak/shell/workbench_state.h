#pragma once
// What the menu window keeps for the procedures it starts.

#include "common/handoff.h"
#include "conetrak/liquefaction/liquefaction_dialog.h"

namespace conetrak {

struct WorkbenchState {
  common::HandoffRecord handoff;
  std::string holeNameCase;  // "1": hole names in capitals
  LiquefactionDialogState liquefaction;  // Form11's texts, kept while the program runs
};

}  // namespace conetrak
