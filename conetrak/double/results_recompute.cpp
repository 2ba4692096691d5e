#include "results_recompute.h"

#include <string>

#include "common/error_frame.h"
#include "common/layer_statistics.h"
#include "conetrak/prepare/layer_stats_file.h"

namespace conetrak {

namespace {

// The box of any other failure: the error number alone.
common::CaseMessage errorNumberMessage() {
  common::CaseMessage m;
  m.text = [](int error, int, const std::string&) { return std::to_string(error); };
  return m;
}

}  // namespace

bool recomputeDoubleBridgeResults(ui::Dialogs& dialogs, const common::HandoffRecord& handoff) {
  return writeDoubleBridgeResults(dialogs, handoff,
                                  {common::Reaction::EndProgram, true, errorNumberMessage(),
                                   common::kWeightedTrimmedOptions});
}

}  // namespace conetrak
