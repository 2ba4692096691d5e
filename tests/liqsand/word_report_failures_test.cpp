// The failure tables of the word-processor reports: each case with the
// message it shows and what follows, a statement failing a given number of
// times at a given label.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/error_frame.h"
#include "common/errors.h"
#include "liqsand/reports/discrimination_table.h"
#include "liqsand/reports/liquefaction_index_table.h"
#include "liqsand/reports/word_report_frame.h"
#include "failure_table_run.h"

namespace {

using Lines = std::vector<std::string>;

// One row of the failure table. A statement of the chosen report fails with error at label,
// failures times in a row, while script answers the message boxes. The run must then end with
// after and the recorded tries and boxes.
struct FailureCase {
  const char* name;
  bool indexTable;  // which report's table
  int error;
  int label;
  int failures;     // how often the statement fails before it works
  const char* script;
  int tries;        // how often the statement ran
  const char* after;  // "done", "next", "left" or "ended"
  Lines messages;   // TEXT<TAB>BUTTONS<TAB>PRESSED
};

// Error 24 failing 3 times succeeds on the 4th try without a message. Failing 99 times, it stops
// after 4 tries with the generic message. Errors 57 and 71 ask with OK and Cancel: OK tries once
// more (2 tries), while Cancel leaves after 1. The index report's texts differ in their spacing
// and wording.
const FailureCase kCases[] = {
    {"MissingProjectNameEnds", false, 53, 170, 1, "button OK\n", 1, "ended",
     {"没有工程名称数据\tOK\tOK"}},
    {"MissingHoleNamesGoesOn", false, 53, 310, 1, "", 1, "next", {}},
    {"TimeoutTriedAgainSilently", false, 24, 380, 3, "", 4, "done", {}},
    {"TimeoutThreeTimesThenGeneric", false, 24, 380, 99, "button OK\n", 4, "ended",
     {"错误类型为 24 错误语句 380\tOK\tOK"}},
    {"DeviceFaultThreeTimesThenGeneric", false, 25, 4300, 99, "button OK\n", 4, "ended",
     {"错误类型为 25 错误语句 4300\tOK\tOK"}},
    {"DeviceErrorAsksAndTriesAgain", false, 57, 380, 1, "button OK\n", 2, "done",
     {"数据盘D:/DATA/坏了！ 换块好盘后继续！\tOKCancel\tOK"}},
    {"DiskNotReadyAsksAndTriesAgain", false, 71, 380, 1, "button OK\n", 2, "done",
     {"数据盘D:/DATA/没有准备好！ 准备好盘后继续！\tOKCancel\tOK"}},
    {"DiskRetryCancelledLeaves", false, 71, 380, 1, "button Cancel\n", 1, "left",
     {"数据盘D:/DATA/没有准备好！ 准备好盘后继续！\tOKCancel\tCancel"}},
    {"PastTheEndGoesOn", false, 62, 170, 1, "", 1, "next", {}},
    {"FullDiskIsGeneric", false, 61, 380, 1, "button OK\n", 1, "ended",
     {"错误类型为 61 错误语句 380\tOK\tOK"}},
    {"NotFoundElsewhereIsGeneric", false, 53, 380, 1, "button OK\n", 1, "ended",
     {"错误类型为 53 错误语句 380\tOK\tOK"}},
    {"IndexMissingProjectNameEnds", true, 53, 100, 1, "button OK\n", 1, "ended",
     {"没有工程名称数据\tOK\tOK"}},
    {"IndexMissingHoleNamesGoesOn", true, 53, 210, 1, "", 1, "next", {}},
    {"IndexDeviceErrorThreeBlanks", true, 57, 285, 1, "button OK\n", 2, "done",
     {"数据盘D:/DATA/坏了！   换块好盘后继续！\tOKCancel\tOK"}},
    {"IndexDiskNotReadyShort", true, 71, 900, 1, "button OK\n", 2, "done",
     {"数据盘D:/DATA/没有准备好！\tOKCancel\tOK"}},
    {"IndexPastTheEndGoesOn", true, 62, 285, 1, "", 1, "next", {}},
    {"IndexTimeoutIsGeneric", true, 24, 285, 1, "button OK\n", 1, "ended",
     {"错误类型为 24 错误语句 285\tOK\tOK"}},
};

class WordReportFailures : public ::testing::TestWithParam<FailureCase> {};

// Builds the failure cases from the chosen report's steps, runs the failing statement, and
// compares the outcome, the try count and the message boxes.
TEST_P(WordReportFailures, CaseOfTheTable) {
  const FailureCase& c = GetParam();
  const auto run = liqsandtest::runFailingStatement(
      liqsand::wordReportFailureCases(c.indexTable ? liqsand::indexTableReportSteps()
                                                    : liqsand::discriminationReportSteps()),
      c.error, c.label, c.failures, c.script);
  EXPECT_EQ(run.after, c.after);
  EXPECT_EQ(run.tries, c.tries);
  // untitledBoxes turns each TEXT, BUTTONS and PRESSED line into the event expected for a message
  // box without a title.
  EXPECT_EQ(run.events, liqsandtest::untitledBoxes(c.messages));
}

// Each instance is named after its case, so a failure report names the row of the table.
INSTANTIATE_TEST_SUITE_P(Reports, WordReportFailures, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
