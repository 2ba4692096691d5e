#pragma once
// Committing a file written by a builder, so that every failure reaches the
// builder's table of cases as a failure number.

#include "common/text_records.h"

namespace conetrak {

// TextWriter::commit() of an output that can be built again (not flushed to
// the disk before its rename); a text that GBK cannot hold (only a corrupt input
// file can bring one) is raised as error 5 with the encoder's message, and
// nothing is written.
void commitFile(common::TextWriter& writer);
// The same for a file written into a set replaced as one step.
void stageFile(common::TextWriter& writer, common::FileSet& set);

}  // namespace conetrak
