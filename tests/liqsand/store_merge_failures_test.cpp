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
#include "tests/support/program_run.h"
#include "tests/support/project_fixture.h"

namespace {

using testsupport::event;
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
  ui::setApplicationName("Liqsand");
  int tries = 0;
  std::string after = "left";
  const auto run = testsupport::runScripted(c.script, [&](ui::Dialogs& dialogs) {
    common::ErrorFrame frame(dialogs, "D:/DATA/", liqsand::sptStoreMergeFailureCases());
    return frame.run([&] {
      frame.at(c.label);
      const common::Attempt a = frame.attempt([&] {
        if (tries++ < c.failures) throw common::ProgramError(c.error);
      });
      after = a.done() ? "done" : a.kind == common::Attempt::Skip ? "skip " + std::to_string(a.step) : "next";
    });
  });
  if (run.endedProgram) after = "ended";
  EXPECT_EQ(after, c.after);
  EXPECT_EQ(tries, c.tries);
  Lines expected;
  for (const std::string& m : c.messages) {
    const size_t a = m.find('\t'), b = m.find('\t', a + 1);
    expected.push_back(event({"message", "Liqsand", "none", m.substr(a + 1, b - a - 1),
                              m.substr(0, a), m.substr(b + 1)}));
  }
  EXPECT_EQ(run.events, expected);
}

INSTANTIATE_TEST_SUITE_P(Merge, MergeFailures, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
