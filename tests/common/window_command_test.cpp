// The catch-all around a window's command: the message each failure shows
// and whether the window stays or the program ends.

#include "common/window_command.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>

#include "common/error_frame.h"
#include "common/errors.h"
#include "common/gbk.h"
#include "tests/support/project_fixture.h"

namespace {

using common::OnFailure;
using testsupport::messageEvent;

// Each case runs one command through runWindowCommand with a scripted dialog, then checks the
// boxes the run recorded and the status handed to the end callback.
TEST(WindowCommand, EachFailureItsMessageAndItsReaction) {
  struct Case {
    std::function<void()> command;
    OnFailure onFailure;
    std::string message;          // empty: no box
    std::optional<int> endStatus;  // nullopt: the window stays
  };
  const auto missing = [] { throw common::ProgramError(common::err::FileNotFound, "D:\\DATA\\BGT1.XM1"); };
  const auto notGbk = [] { throw common::NotGbkError("€"); };
  const auto other = [] { throw std::runtime_error("坏了"); };
  // Asking to end is no failure: under either reaction no box shows, and the end callback gets the
  // request's status 3.
  const auto end = [] { throw common::EndProgramRequest{3}; };
  // The same ProgramError reads differently by reaction: a kept window gets "操作失败：" and the text,
  // while an ended program gets "程序内部错误：" with the error number 53 before the text, and ends with
  // status 1.
  const Case cases[] = {
      {[] {}, OnFailure::KeepWindow, "", std::nullopt},
      {end, OnFailure::KeepWindow, "", 3},
      {missing, OnFailure::KeepWindow, "操作失败：文件不存在（D:\\DATA\\BGT1.XM1）", std::nullopt},
      {notGbk, OnFailure::KeepWindow, "文本中的字符“€”无法以GBK编码保存", std::nullopt},
      {other, OnFailure::KeepWindow, "操作失败：坏了", std::nullopt},
      {[] {}, OnFailure::EndProgram, "", std::nullopt},
      {end, OnFailure::EndProgram, "", 3},
      {missing, OnFailure::EndProgram, "程序内部错误：错误 53：文件不存在（D:\\DATA\\BGT1.XM1）", 1},
      {other, OnFailure::EndProgram, "程序内部错误：坏了", 1},
  };
  ui::setApplicationName("Blowstat");
  for (const Case& c : cases) {
    std::optional<int> ended;
    // The script presses OK once, exactly when the case expects a box; the lambda's true is never
    // checked.
    auto run = testsupport::runScripted(c.message.empty() ? "" : "button OK\n", [&](ui::Dialogs& d) {
      common::runWindowCommand(d, [&](int status) { ended = status; }, c.command, c.onFailure);
      return true;
    });
    const std::vector<std::string> events =
        c.message.empty() ? std::vector<std::string>{} : std::vector{messageEvent(c.message, "OK", "OK", "Blowstat")};
    EXPECT_EQ(run.events, events) << c.message;
    EXPECT_EQ(ended, c.endStatus) << c.message;
  }
}

}  // namespace
