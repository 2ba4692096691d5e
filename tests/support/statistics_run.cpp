/*
 * Checks a finished statistics run in a fixed order: exit status and transcript, then the results
 * file's raw bytes against the GBK encoding of the expected lines, then the saved workbook's cells
 * read back through Dump.
 */
#include "tests/support/statistics_run.h"

#include <gtest/gtest.h>

#include "tests/support/ooxml_reader.h"
#include "tests/support/project_fixture.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

void expectSavedStatistics(const ProgramRun& r, const std::vector<std::string>& transcript,
                           const std::string& resultsPath, const std::vector<std::string>& results,
                           const std::string& workbookPath, const std::vector<std::vector<std::string>>& table,
                           const std::string& what) {
  EXPECT_EQ(r.status, 0) << what << "\n" << r.stderrText;
  EXPECT_EQ(r.transcript, transcript) << what;
  EXPECT_EQ(readBytes(resultsPath), gbkLines(results)) << what;
  Dump d(workbookPath);
  // The ASSERT returns from this function, so an unreadable workbook skips the cell comparison
  // rather than reporting every cell.
  ASSERT_TRUE(d.ok()) << what << ": " << d.error();
  // Labels every failure raised inside expectTableCells with `what`.
  SCOPED_TRACE(what);
  expectTableCells(d, table, 6, 50, 26);
}

}  // namespace testsupport
