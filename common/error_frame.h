#pragma once
// The error handler of a long procedure.
//
// A procedure states its table of cases once, in the order they are tried:
//
//   ErrorFrame frame(dialogs, dataDir, {
//       onError(err::FileNotFound, {kOpenHoles}, Reaction::Leave,
//               plainMessage("没有单孔数据!")),
//       onError(err::InputPastEnd, anyLabel, Reaction::NextStatement),
//       onError(err::DeviceIoError, anyLabel, Reaction::Retry,
//               diskMessage("坏了！ 换块好盘后继续！")),
//       onError(anyError, anyLabel, Reaction::Leave,
//               genericMessage("错误类型为", " 错误语句")),
//   });
//   frame.run([&] {
//     frame.at(kOpenHoles);
//     frame.attempt([&] { holes = TextReader::open(path); });
//     ...
//   });
//
// Each statement that can fail runs through attempt(); the first case whose
// error number and label match decides: go on with the next statement, skip
// to a step (attempt() reports it), retry the statement, leave the procedure
// or end the program. Files are owned by the procedure's locals, so leaving
// closes them.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/dialogs.h"

namespace common {

class DamagedFileError;

// Thrown out of run() when a case ends the program; the program's top level
// closes its windows and exits.
struct EndProgramRequest {
  int status = 0;
};

enum class Reaction { NextStatement, SkipTo, Retry, Leave, EndProgram };

// A message a case shows. The text is built from the error number, the
// statement label and the data directory when the case fires.
struct CaseMessage {
  std::function<std::string(int error, int label, const std::string& dataDir)> text;
  // When set, used in place of `text`, with what failed (usually a path).
  std::function<std::string(int error, const std::string& detail)> detailText;
  ui::Buttons buttons = ui::Buttons::Ok;
  ui::Icon icon = ui::Icon::None;
  std::optional<std::string> title;  // nullopt: the program's name
};

inline constexpr int anyError = -1;
inline const std::vector<int> anyLabel{};

struct ErrorCase {
  int error = anyError;            // the number this case handles, or anyError
  std::vector<int> labels;         // the statement labels it handles (empty: any)
  Reaction reaction = Reaction::Leave;
  std::optional<CaseMessage> message;  // nullopt: silently
  int skipStep = 0;                // for Reaction::SkipTo
  // For Reaction::Retry: after this many tries again of one statement the
  // failure goes on to the cases after this one (0: no limit).
  int retryLimit = 0;
};

// Outcome of one attempted statement.
struct Attempt {
  enum Kind { Done, Next, Skip } kind = Done;
  int step = 0;  // the step to skip to, for Skip
  int error = 0; // the error handled, for Next and Skip
  bool done() const { return kind == Done; }
  bool skippedTo(int s) const { return kind == Skip && step == s; }
  bool failed() const { return kind != Done; }
};

// Message builders.
CaseMessage plainMessage(std::string text);
// DataDir-prefixed disk message: "数据盘" & DataDir & suffix.
CaseMessage diskMessage(std::string suffix);
// prefix & NumberText(error) & middle & NumberText(label) & suffix.
CaseMessage genericMessage(std::string prefix, std::string middle, std::string suffix = {});
// The failure's number, its cause and what failed: "错误 N：cause（path）".
CaseMessage causeMessage();
CaseMessage withTitle(CaseMessage m, std::string title);
CaseMessage withButtons(CaseMessage m, ui::Buttons buttons);
CaseMessage withIcon(CaseMessage m, ui::Icon icon);

// Case builders (the table rows read like the procedure's own table).
ErrorCase onError(int error, std::vector<int> labels, Reaction reaction,
                  std::optional<CaseMessage> message = std::nullopt, int skipStep = 0);
// The case `c` with its retries bounded to `limit` per statement.
ErrorCase retryingAtMost(ErrorCase c, int limit);

// What a text GBK cannot hold (NotGbkError) does to a statement; nothing
// was written.
enum class NotGbkText {
  // Its message is shown and the procedure left: the text itself must be
  // changed, so no case of the table applies.
  Told,
  // A failure 5 through the table, its message the detail: a builder's
  // output, which only a corrupt input file can bring such a text into.
  Failure,
};

class ErrorFrame {
 public:
  ErrorFrame(ui::Dialogs& dialogs, std::string dataDir, std::vector<ErrorCase> cases,
             NotGbkText notGbk = NotGbkText::Told);

  // Sets the label of the statements that follow.
  void at(int label) { label_ = label; }
  void setDataDir(std::string dataDir) { dataDir_ = std::move(dataDir); }

  // Runs the procedure's body with the handler armed. Returns true when the
  // body ran to its end, false when a case left the procedure. An
  // EndProgramRequest propagates.
  bool run(const std::function<void()>& body);

  // Runs one statement. A failure (ProgramError, or a std::exception taken
  // as an internal error) goes through the table:
  //   next statement -> returns Next; skip to a step -> returns Skip(step);
  //   retry -> shows the message (OK and Cancel; Cancel leaves) and runs the
  //            statement again; leave -> throws out to run(); end the program
  //            -> throws EndProgramRequest.
  // A failure with no matching case leaves silently. A text GBK cannot
  // hold is dealt with as the frame's NotGbkText says. A damaged file
  // (DamagedFileError) takes the way of its case, its own message shown in
  // place of the case's.
  Attempt attempt(const std::function<void()>& statement);

  // Raises the failure `error` at the current label as if a statement had
  // failed with it (for checks the procedure makes itself).
  Attempt raise(int error, const std::string& detail = {});

  // Leaves the procedure as a case that leaves it does, without a message:
  // for a check the procedure makes and tells itself. Only within run().
  [[noreturn]] void leave();

 private:
  Attempt handle(int error, const std::string& detail, bool& retry, int& retries);
  Attempt handleDamagedFile(const DamagedFileError& e);
  // Where the case's reaction leads, its message shown already.
  Attempt follow(const ErrorCase& c, int error);
  const ErrorCase* match(int error, const ErrorCase* after = nullptr) const;
  ui::Button show(const CaseMessage& m, int error, bool retryBox, const std::string& detail);

  ui::Dialogs& dialogs_;
  std::string dataDir_;
  std::vector<ErrorCase> cases_;
  NotGbkText notGbk_;
  int label_ = 0;
};

}  // namespace common
