#pragma once
// What the menu window keeps for the procedures it starts.

#include "common/handoff.h"

namespace conetrak {

struct WorkbenchState {
  common::HandoffRecord handoff;
  std::string holeNameCase;  // "1": hole names in capitals
};

}  // namespace conetrak
