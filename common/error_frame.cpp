#include "error_frame.h"

#include <algorithm>
#include <new>

#include "errors.h"
#include "gbk.h"
#include "numbers.h"

namespace common {

namespace {

// Thrown by attempt() to unwind to run() when a case leaves the procedure.
struct LeaveProcedure {};

}  // namespace

CaseMessage plainMessage(std::string text) {
  CaseMessage m;
  m.text = [text = std::move(text)](int, int, const std::string&) { return text; };
  return m;
}

CaseMessage diskMessage(std::string suffix) {
  CaseMessage m;
  m.text = [suffix = std::move(suffix)](int, int, const std::string& dataDir) {
    return "数据盘" + dataDir + suffix;
  };
  return m;
}

CaseMessage genericMessage(std::string prefix, std::string middle, std::string suffix) {
  CaseMessage m;
  m.text = [=](int error, int label, const std::string&) {
    return prefix + NumberText(error) + middle + NumberText(label) + suffix;
  };
  return m;
}

CaseMessage causeMessage() {
  CaseMessage m;
  m.detailText = [](int error, const std::string& detail) { return errorText(error, detail); };
  return m;
}

CaseMessage withTitle(CaseMessage m, std::string title) {
  m.title = std::move(title);
  return m;
}

CaseMessage withButtons(CaseMessage m, ui::Buttons buttons) {
  m.buttons = buttons;
  return m;
}

CaseMessage withIcon(CaseMessage m, ui::Icon icon) {
  m.icon = icon;
  return m;
}

ErrorCase onError(int error, std::vector<int> labels, Reaction reaction,
                  std::optional<CaseMessage> message, int skipStep) {
  return ErrorCase{error, std::move(labels), reaction, std::move(message), skipStep};
}

ErrorCase retryingAtMost(ErrorCase c, int limit) {
  c.retryLimit = limit;
  return c;
}

ErrorFrame::ErrorFrame(ui::Dialogs& dialogs, std::string dataDir, std::vector<ErrorCase> cases,
                       NotGbkText notGbk)
    : dialogs_(dialogs), dataDir_(std::move(dataDir)), cases_(std::move(cases)), notGbk_(notGbk) {}

bool ErrorFrame::run(const std::function<void()>& body) {
  try {
    body();
    return true;
  } catch (const LeaveProcedure&) {
    return false;
  }
}

const ErrorCase* ErrorFrame::match(int error, const ErrorCase* after) const {
  for (const ErrorCase& c : cases_) {
    if (after != nullptr && &c <= after) continue;
    if (c.error != anyError && c.error != error) continue;
    if (!c.labels.empty() &&
        std::find(c.labels.begin(), c.labels.end(), label_) == c.labels.end())
      continue;
    return &c;
  }
  return nullptr;
}

ui::Button ErrorFrame::show(const CaseMessage& m, int error, bool retryBox, const std::string& detail) {
  // A retry box always offers Cancel, so a failure that persists cannot trap
  // the user in the loop.
  ui::Buttons buttons = retryBox ? ui::Buttons::OkCancel : m.buttons;
  const std::string text = m.detailText ? m.detailText(error, detail) : m.text(error, label_, dataDir_);
  return dialogs_.messageBox(text, buttons, m.icon, m.title);
}

Attempt ErrorFrame::handle(int error, const std::string& detail, bool& retry, int& retries) {
  retry = false;
  const ErrorCase* c = match(error);
  // A bounded retry that is used up hands the failure to the later cases.
  while (c != nullptr && c->reaction == Reaction::Retry && c->retryLimit > 0 &&
         retries >= c->retryLimit)
    c = match(error, c);
  if (c == nullptr) throw LeaveProcedure{};
  if (c->reaction == Reaction::Retry) {
    if (c->message && show(*c->message, error, true, detail) == ui::Button::Cancel)
      throw LeaveProcedure{};
    // The user may have changed the disk meanwhile: every lookup checks
    // the folder's modification time, so the retry sees the new one.
    retry = true;
    // Only bounded retries are counted: a disk box answered OK again and
    // again does not use up a bound.
    if (c->retryLimit > 0) ++retries;
    return {};
  }
  if (c->message) show(*c->message, error, false, detail);
  return follow(*c, error);
}

Attempt ErrorFrame::follow(const ErrorCase& c, int error) {
  switch (c.reaction) {
    case Reaction::NextStatement:
      return {Attempt::Next, 0, error};
    case Reaction::SkipTo:
      return {Attempt::Skip, c.skipStep, error};
    case Reaction::EndProgram:
      throw EndProgramRequest{0};
    default:  // leave; a damaged file is not tried again, as it stays so
      throw LeaveProcedure{};
  }
}

Attempt ErrorFrame::attempt(const std::function<void()>& statement) {
  int retries = 0;
  for (;;) {
    int error = 0;
    std::string detail;
    try {
      statement();
      return {};
    } catch (const DamagedFileError& e) {
      return handleDamagedFile(e);
    } catch (const ProgramError& e) {
      error = e.number();
      detail = e.detail();
    } catch (const std::bad_alloc&) {
      error = err::OutOfMemory;
    } catch (const std::out_of_range&) {
      error = err::SubscriptOutOfRange;
    } catch (const NotGbkError& e) {
      if (notGbk_ == NotGbkText::Told) {
        dialogs_.message(e.message());
        throw LeaveProcedure{};
      }
      error = err::InvalidCall;
      detail = e.message();
    }
    bool retry = false;
    Attempt a = handle(error, detail, retry, retries);
    if (!retry) return a;
  }
}

Attempt ErrorFrame::handleDamagedFile(const DamagedFileError& e) {
  // The case for this failure decides what follows; the box names the file
  // and the line instead of the case's own message.
  const ErrorCase* c = match(e.number());
  dialogs_.message(e.message());
  if (c == nullptr) throw LeaveProcedure{};
  return follow(*c, e.number());
}

Attempt ErrorFrame::raise(int error, const std::string& detail) {
  bool retry = false;
  int retries = 0;
  Attempt a = handle(error, detail, retry, retries);
  // A retried check has nothing to run again: report it as handled.
  return retry ? Attempt{Attempt::Next, 0, error} : a;
}

void ErrorFrame::leave() { throw LeaveProcedure{}; }

}  // namespace common
