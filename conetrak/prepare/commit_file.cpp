/*
 * Runs a builder's TextWriter commit, or its stage into a FileSet, and rethrows the encoder's
 * NotGbkError as a ProgramError with code InvalidCall and the same message.
 */
#include "commit_file.h"

#include "common/errors.h"
#include "common/gbk.h"

namespace conetrak {

void commitFile(common::TextWriter& writer) {
  try {
    writer.commit(common::Durability::Rebuildable);
  } catch (const common::NotGbkError& e) {
    throw common::ProgramError(common::err::InvalidCall, e.message());
  }
}

void stageFile(common::TextWriter& writer, common::FileSet& set) {
  try {
    writer.stage(set);
  } catch (const common::NotGbkError& e) {
    throw common::ProgramError(common::err::InvalidCall, e.message());
  }
}

}  // namespace conetrak
