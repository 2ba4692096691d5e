#pragma once
// sqtjjg as the double-bridge builder runs it, over the layer files on disk:
// what it hands back is written whole, as the builder's set is.

#include <optional>

#include "common/text_records.h"
#include "conetrak/prepare/sqtjjg.h"
#include "ui/dialogs.h"

namespace testsupport {

inline bool runSqtjjg(ui::Dialogs& dialogs) {
  std::optional<common::TextWriter> results = conetrak::sqtjjg(dialogs, {});  // layer files: the disk
  if (!results) return false;
  results->commit(common::Durability::Rebuildable);
  return true;
}

}  // namespace testsupport
