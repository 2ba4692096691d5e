#pragma once
// One case of a procedure's failure table, tried in the scripted mode: a
// statement that fails `failures` times with `error` at `label`, the boxes
// answered by `script`. Shared by the tables of Liqsand's reports.

#include <string>
#include <vector>

#include "common/error_frame.h"
#include "tests/support/program_run.h"
#include "tests/support/project_fixture.h"

namespace liqsandtest {

struct FailureTableRun {
  std::string after;  // "done", "next", "skip N", "left" or "ended"
  int tries = 0;      // how often the statement ran
  std::vector<std::string> events;  // the boxes shown
};

inline FailureTableRun runFailingStatement(std::vector<common::ErrorCase> cases, int error, int label,
                                           int failures, const std::string& script) {
  ui::setApplicationName("Liqsand");
  FailureTableRun result;
  result.after = "left";
  const auto run = testsupport::runScripted(script, [&](ui::Dialogs& dialogs) {
    common::ErrorFrame frame(dialogs, "D:/DATA/", std::move(cases));
    return frame.run([&] {
      frame.at(label);
      const common::Attempt a = frame.attempt([&] {
        if (result.tries++ < failures) throw common::ProgramError(error);
      });
      result.after = a.done()                          ? "done"
                     : a.kind == common::Attempt::Skip ? "skip " + std::to_string(a.step)
                                                       : "next";
    });
  });
  if (run.endedProgram) result.after = "ended";
  result.events = run.events;
  return result;
}

// The transcript lines of Liqsand's boxes without a title of their own,
// each given as TEXT<TAB>BUTTONS<TAB>PRESSED.
inline std::vector<std::string> untitledBoxes(const std::vector<std::string>& messages) {
  std::vector<std::string> lines;
  for (const std::string& m : messages) {
    const size_t a = m.find('\t'), b = m.find('\t', a + 1);
    lines.push_back(testsupport::event(
        {"message", "Liqsand", "none", m.substr(a + 1, b - a - 1), m.substr(0, a), m.substr(b + 1)}));
  }
  return lines;
}

}  // namespace liqsandtest
