// The error frame: each reaction of a procedure's table of cases.

#include "common/error_frame.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "common/gbk.h"
#include "tests/support/project_fixture.h"

namespace {

using namespace common;
using testsupport::messageEvent;
using testsupport::runScripted;

// A procedure with one table; `failures` says how often statement 20 fails
// with which number before it works.
struct Probe {
  std::vector<int> failures;
  std::vector<std::string> steps;
};

// Returns what frame.run returns: true when the body reaches its end, false when a case leaves or
// a Cancel ends a retry.
bool procedure(ui::Dialogs& dialogs, Probe& p) {
  // The directory shows up in disk messages after their fixed lead, as the expected events below
  // show; the last case catches any number the cases above it miss, such as 76.
  ErrorFrame frame(dialogs, "D:\\DATA\\",
                   {
                       onError(53, {20}, Reaction::SkipTo, std::nullopt, 40),
                       onError(62, anyLabel, Reaction::NextStatement),
                       onError(70, anyLabel, Reaction::Retry, diskMessage("写保护！ 去掉保护后继续！")),
                       onError(61, anyLabel, Reaction::Leave, diskMessage("满了！")),
                       onError(9, anyLabel, Reaction::EndProgram, plainMessage("结束")),
                       onError(anyError, anyLabel, Reaction::Leave, genericMessage("错误类型为", " 错误语句")),
                   });
  // Declared outside the body so each retry of the same attempt sees the failures already used;
  // with {70, 70} the first two tries fail and the third succeeds.
  size_t next = 0;
  return frame.run([&] {
    frame.at(20);
    Attempt a = frame.attempt([&] {
      p.steps.push_back("try");
      if (next < p.failures.size()) throw ProgramError(p.failures[next++]);
    });
    // After a SkipTo case the attempt returns and only reports the target label; the body does the
    // skipping itself, here by returning early.
    if (a.skippedTo(40)) {
      p.steps.push_back("skipped");
      return;
    }
    // done() is false after a NextStatement case, so failure 62 records "next" rather than "done".
    p.steps.push_back(a.done() ? "done" : "next");
  });
}

TEST(ErrorFrame, EachReactionOfTheTable) {
  struct Case {
    std::vector<int> failures;
    std::string script;
    // Compared only when ended is false, since a program that was ended leaves no result to check.
    bool ranToEnd;
    bool ended;
    std::vector<std::string> steps;
    std::vector<std::string> events;
  };
  const std::string disk = "数据盘D:\\DATA\\写保护！ 去掉保护后继续！";
  const Case cases[] = {
      {{}, "", true, false, {"try", "done"}, {}},
      {{53}, "", true, false, {"try", "skipped"}, {}},
      {{62}, "", true, false, {"try", "next"}, {}},
      // A retry asks again as long as the failure lasts; Cancel leaves.
      {{70, 70}, "button OK\nbutton OK\n", true, false, {"try", "try", "try", "done"},
       {messageEvent(disk, "OKCancel"), messageEvent(disk, "OKCancel")}},
      {{70, 70}, "button OK\nbutton Cancel\n", false, false, {"try", "try"},
       {messageEvent(disk, "OKCancel"), messageEvent(disk, "OKCancel", "Cancel")}},
      {{61}, "button OK\n", false, false, {"try"}, {messageEvent("数据盘D:\\DATA\\满了！")}},
      {{76}, "button OK\n", false, false, {"try"}, {messageEvent("错误类型为 76 错误语句 20")}},
      {{9}, "button OK\n", false, true, {"try"}, {messageEvent("结束")}},
  };
  ui::setApplicationName("Conetrak");
  for (const Case& c : cases) {
    // A fresh Probe for each case keeps one case's failures and steps from carrying into the next.
    Probe p{c.failures, {}};
    auto run = runScripted(c.script, [&](ui::Dialogs& d) { return procedure(d, p); });
    EXPECT_EQ(run.endedProgram, c.ended) << c.script;
    if (!c.ended) {
      EXPECT_EQ(run.result, c.ranToEnd) << c.script;
    }
    EXPECT_EQ(p.steps, c.steps) << c.script;
    EXPECT_EQ(run.events, c.events) << c.script;
  }
}

// A bounded retry tries one statement again at most `limit` times, then
// hands the failure to the cases after it; the next statement starts afresh.
TEST(ErrorFrame, BoundedRetryThenTheLaterCases) {
  ui::setApplicationName("Conetrak");
  int tries = 0;
  std::vector<std::string> steps;
  // A single OK suffices: the bounded retry case has no message, so its retries take no button,
  // and only the generic case shows a box.
  auto run = runScripted("button OK\n", [&](ui::Dialogs& dialogs) {
    ErrorFrame frame(dialogs, "",
                     {
                         retryingAtMost(onError(24, anyLabel, Reaction::Retry), 2),
                         onError(anyError, anyLabel, Reaction::Leave, genericMessage("错误类型为", " 错误语句")),
                     });
    return frame.run([&] {
      frame.at(10);
      frame.attempt([&] {
        // Fails on tries 1 and 2, which the two allowed retries cover, and succeeds on try 3,
        // giving "first after 3".
        if (++tries < 3) throw ProgramError(24);
      });
      steps.push_back("first after " + std::to_string(tries));
      // Reset so tries counts statement 20 alone: try 1 fails, two retries bring it to 3, then the
      // limit passes failure 24 to the generic case, which leaves with "错误类型为 24 错误语句 20".
      tries = 0;
      frame.at(20);
      frame.attempt([&] {
        ++tries;
        throw ProgramError(24);
      });
      steps.push_back("never");
    });
  });
  EXPECT_FALSE(run.result);
  EXPECT_EQ(steps, (std::vector<std::string>{"first after 3"}));
  EXPECT_EQ(tries, 3);
  EXPECT_EQ(run.events, (std::vector<std::string>{messageEvent("错误类型为 24 错误语句 20")}));
}

// A text GBK cannot hold is told and leaves, whatever the table says; a
// builder's frame hands it to its table as failure 5.
TEST(ErrorFrame, ATextGbkCannotHoldAsTheFrameSays) {
  struct Case {
    NotGbkText notGbk;
    std::string event;
  };
  const Case cases[] = {
      {NotGbkText::Told, messageEvent("文本中的字符“😀”无法以GBK编码保存")},
      {NotGbkText::Failure, messageEvent("错误类型为 5 错误语句 20")},
  };
  ui::setApplicationName("Conetrak");
  for (const Case& c : cases) {
    bool after = false;
    auto run = runScripted("button OK\n", [&](ui::Dialogs& dialogs) {
      ErrorFrame frame(dialogs, "",
                       {
                           onError(53, anyLabel, Reaction::NextStatement),
                           onError(anyError, anyLabel, Reaction::Leave, genericMessage("错误类型为", " 错误语句")),
                       },
                       c.notGbk);
      return frame.run([&] {
        frame.at(20);
        // In the Told case the frame shows its own text naming the character and leaves; in the
        // Failure case the table sees number 5, which the case for 53 does not match, so the
        // generic case answers.
        frame.attempt([&] { throw NotGbkError("😀"); });
        after = true;
      });
    });
    EXPECT_FALSE(run.result);
    // Neither way reaches the statement after the attempt.
    EXPECT_FALSE(after);
    EXPECT_EQ(run.events, (std::vector<std::string>{c.event}));
  }
}

// A check the procedure tells itself leaves it as a case that leaves does,
// without a box of the table's.
TEST(ErrorFrame, ACheckLeavesWithoutAMessageOfTheTable) {
  ui::setApplicationName("Conetrak");
  std::vector<std::string> steps;
  auto run = runScripted("button OK\n", [&](ui::Dialogs& dialogs) {
    ErrorFrame frame(dialogs, "",
                     {onError(anyError, anyLabel, Reaction::Leave, genericMessage("错误类型为", " 错误语句"))});
    return frame.run([&] {
      frame.at(20);
      // The procedure shows its own box here, and the script's one OK answers it.
      dialogs.message("第2层统计数据文件不是普通文件，请核对！");
      // Ends run at once with false, as a leaving case does, but shows no message from the table
      // and does not end the program.
      frame.leave();
      steps.push_back("never");
    });
  });
  EXPECT_FALSE(run.result);
  EXPECT_FALSE(run.endedProgram);
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(run.events, (std::vector<std::string>{messageEvent("第2层统计数据文件不是普通文件，请核对！")}));
}

}  // namespace
