#pragma once
// Answers to a layer's bearing soil-code question through the scripted
// dialogs, and the code and name each gives.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "tests/support/project_fixture.h"

namespace testsupport {

struct SoilCodeAnswer {
  const char* script;
  double code;
  const char* name;
};

// `ask(dialogs)` asks the question once and returns the layer's code and
// name; each answer gives its own.
template <class Ask>
void expectSoilCodeAnswers(Ask ask, std::initializer_list<SoilCodeAnswer> answers) {
  for (const SoilCodeAnswer& a : answers) {
    decltype(ask(std::declval<ui::Dialogs&>())) got;
    runScripted(a.script, [&](ui::Dialogs& d) {
      got = ask(d);
      return true;
    });
    EXPECT_EQ(got.code, a.code) << a.script;
    EXPECT_EQ(got.name, a.name) << a.script;
  }
}

// A code that rounds outside 0 to 50 is named as typed and asked again;
// the next answer, `then`, gives `code` and `name`.
template <class Ask>
void expectCodesOutsideTheTableAskedAgain(Ask ask, const std::string& then, double code, const std::string& name) {
  for (const char* answer : {"51", "-1", "50.6", "99"}) {
    decltype(ask(std::declval<ui::Dialogs&>())) got;
    const auto run = runScripted(std::string("answer ") + answer + "\nbutton OK\nanswer " + then + "\n",
                                 [&](ui::Dialogs& d) {
                                   got = ask(d);
                                   return true;
                                 });
    EXPECT_TRUE(run.scriptUsedUp) << answer;
    ASSERT_EQ(run.events.size(), 3u) << answer;
    EXPECT_EQ(run.events[1], messageEvent(std::string("承载力代码") + answer + "不在0~50之间，请重新输入！"))
        << answer;
    EXPECT_EQ(got.code, code) << answer;
    EXPECT_EQ(got.name, name) << answer;
  }
}

}  // namespace testsupport
