#include "results_recompute.h"

#include "common/error_frame.h"
#include "common/layer_statistics.h"
#include "conetrak/prepare/layer_stats_file.h"

namespace conetrak {

bool recomputeDoubleBridgeResults(ui::Dialogs& dialogs, const common::HandoffRecord& handoff) {
  return writeDoubleBridgeResults(dialogs, handoff,
                                  {common::Reaction::EndProgram, true, common::causeMessage(),
                                   common::kWeightedTrimmedOptions});
}

}  // namespace conetrak
