// The failure table of the merge with the SPT store and its output step:
// each case with the box it shows and what follows, a statement failing a
// given number of times at a given label. The texts are the merge's own:
// the disk box with three blanks and the short not-ready box, the generic
// message naming the error and the label.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/error_frame.h"
#include "common/errors.h"
#include "liqsand/reports/spt_store_merge.h"
#include "failure_table_run.h"

namespace {

using Lines = std::vector<std::string>;

struct FailureCase {
  const char* name;
  int error;
  int label;
  int failures;       // how often the statement fails before it works
  const char* script;
  int tries;          // how often the statement ran
  const char* after;  // "done", "next", "skip N", "left" or "ended"
  Lines messages;     // TEXT<TAB>BUTTONS<TAB>PRESSED
};

const FailureCase kCases[] = {
    {"MissingLayerOrderSaysSoAndSkipsToTheProjectName", 53, 10, 1, "button OK\n", 1, "skip 100",
     {"没有场地地层顺序数据\tOK\tOK"}},
    {"MissingSoilNamesGoOnSilently", 53, 30, 1, "", 1, "next", {}},
    {"MissingProjectNameEnds", 53, 100, 1, "button OK\n", 1, "ended", {"没有工程名称数据\tOK\tOK"}},
    {"MissingStoreSaysWhatToRunFirstAndLeaves", 53, 900, 1, "button OK\n", 1, "left",
     {"使用该功能前，必须先进行[静动探-标贯分层统计表]功能！\tOK\tOK"}},
    {"NotFoundElsewhereIsGeneric", 53, 285, 1, "button OK\n", 1, "ended",
     {"错误类型为 53 错误语句 285\tOK\tOK"}},
    {"DeviceErrorThreeBlanksAndTriesAgain", 57, 900, 1, "button OK\n", 2, "done",
     {"数据盘D:/DATA/坏了！   换块好盘后继续！\tOKCancel\tOK"}},
    {"DiskNotReadyShortAndTriesAgain", 71, 10, 1, "button OK\n", 2, "done",
     {"数据盘D:/DATA/没有准备好！\tOKCancel\tOK"}},
    {"DiskNotReadyCancelledLeaves", 71, 1000, 1, "button Cancel\n", 1, "left",
     {"数据盘D:/DATA/没有准备好！\tOKCancel\tCancel"}},
    {"PastTheEndGoesOn", 62, 900, 1, "", 1, "next", {}},
    {"SubscriptIsGeneric", 9, 900, 1, "button OK\n", 1, "ended", {"错误类型为 9 错误语句 900\tOK\tOK"}},
    {"OutputStepIsGeneric", 75, 1000, 1, "button OK\n", 1, "ended",
     {"错误类型为 75 错误语句 1000\tOK\tOK"}},
};

class MergeFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(MergeFailures, CaseOfTheTable) {
  const FailureCase& c = GetParam();
  const auto run = liqsandtest::runFailingStatement(liqsand::sptStoreMergeFailureCases(), c.error,
                                                     c.label, c.failures, c.script);
  EXPECT_EQ(run.after, c.after);
  EXPECT_EQ(run.tries, c.tries);
  EXPECT_EQ(run.events, liqsandtest::untitledBoxes(c.messages));
}

INSTANTIATE_TEST_SUITE_P(Merge, MergeFailures, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
