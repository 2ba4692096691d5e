/*
 * Rebuilds SQTJJG under one error frame: the build returns a pending writer, which is committed
 * only when the build produced one, and the result tells whether the commit step was reached.
 */
#include "results_recompute.h"

#include "common/error_frame.h"
#include "common/layer_statistics.h"
#include "conetrak/prepare/sqtjjg.h"

namespace conetrak {

bool recomputeDoubleBridgeResults(ui::Dialogs& dialogs, const common::HandoffRecord& handoff) {
  const DoubleBridgeResultsBuild how{common::Reaction::EndProgram, true, common::causeMessage(),
                                     common::kWeightedTrimmedOptions, common::Spelling::Existing};
  common::ErrorFrame frame(dialogs, handoff.dataDir, doubleBridgeResultsCases(how));
  bool written = false;
  frame.run([&] {
    std::optional<common::TextWriter> results = buildDoubleBridgeResults(dialogs, frame, handoff.paths(), how);
    if (!results) return;
    frame.attempt([&] { results->commit(common::Durability::Rebuildable); });
    // Reached only when a writer was built; a build that gives none returns false and leaves the
    // old file.
    written = true;
  });
  return written;
}

}  // namespace conetrak
