#pragma once
// The end of a layer statistics run through the real program: the run, its
// results file and its saved workbook's table, read back independently.

#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace testsupport {

// `r` ended well with `transcript`, `resultsPath` holds `results` (GBK
// lines) and the workbook at `workbookPath` shows `table` from sheet row 6
// (cells to row 50 and column Z). Every failure names `what`.
void expectSavedStatistics(const ProgramRun& r, const std::vector<std::string>& transcript,
                           const std::string& resultsPath, const std::vector<std::string>& results,
                           const std::string& workbookPath, const std::vector<std::vector<std::string>>& table,
                           const std::string& what);

}  // namespace testsupport
