#pragma once
// Answers to a layer's bearing soil-code question through the scripted
// dialogs, and the code and name each gives.

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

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

// The message refusing a code that rounds outside 0 to 50, named as typed.
inline std::string codeOutsideTheTable(const std::string& answer) {
  return messageEvent("承载力代码" + answer + "不在0~50之间，请重新输入！");
}

// Codes outside the table typed first to one of a run's soil-code
// questions.
struct RefusedCodes {
  const char* what;
  size_t layer;  // position of the question among those asked
  std::vector<std::string> refused;
};

// The script answering a run's soil-code questions in turn, and the
// transcript lines they give: question i gets `answers[i]`, after the
// refused codes at `c.layer`, each refused and asked again.
// `question(i, answer)` is question i's transcript line.
struct CodeAnswers {
  std::string script;
  std::vector<std::string> transcript;
};
template <class Question>
CodeAnswers answersAfterRefusedCodes(const std::vector<std::string>& answers, const RefusedCodes& c,
                                     Question question) {
  CodeAnswers all;
  for (size_t i = 0; i < answers.size(); ++i) {
    if (i == c.layer)
      for (const std::string& wrong : c.refused) {
        all.script += "answer " + wrong + "\nbutton OK\n";
        all.transcript.insert(all.transcript.end(), {question(i, wrong), codeOutsideTheTable(wrong)});
      }
    all.script += "answer " + answers[i] + "\n";
    all.transcript.push_back(question(i, answers[i]));
  }
  return all;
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
    EXPECT_EQ(run.events[1], codeOutsideTheTable(answer)) << answer;
    EXPECT_EQ(got.code, code) << answer;
    EXPECT_EQ(got.name, name) << answer;
  }
}

}  // namespace testsupport
