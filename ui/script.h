#pragma once
// Scripted mode: answers come from the file named by UI_SCRIPT and every
// event is appended to the file named by UI_TRANSCRIPT, so the real programs
// run headless under tests.
//
// Script (UTF-8), one action a line, blank lines and "#" lines skipped:
//   press NAME | answer TEXT | cancel | button NAME | set NAME TEXT |
//   key NAME KEY | close
// Transcript (UTF-8), one event a line, fields separated by a TAB, line
// breaks in texts written as \n and TABs as blanks:
//   window CAPTION | input TITLE PROMPT DEFAULT ANSWER |
//   message TITLE ICON BUTTONS TEXT PRESSED | beep | launch PROGRAM STYLE |
//   open PATH | exit STATUS | script-error EXPECTED GOT

#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogs.h"

namespace ui {

struct ScriptAction {
  std::string verb;    // press, answer, cancel, button, set, key, close
  std::string name;    // control name (press, set, key) or button name
  std::string text;    // answer text, set text (with \n decoded), key
  int line = 0;        // line in the script file
  std::string source;  // the line as written, for error reports
};

// Parses a script text. Unknown verbs are kept as actions so that they fail
// as script errors at the moment they are reached.
std::deque<ScriptAction> parseScript(const std::string& text);

class Transcript {
 public:
  explicit Transcript(const std::string& path);  // "" = no transcript
  void event(const std::vector<std::string>& fields);
  static std::string escapeField(const std::string& text);

 private:
  std::string path_;
};

// The shared state of one scripted run: the remaining actions and the
// transcript. Scripted dialogs and the window driver take actions from it.
class ScriptSession {
 public:
  ScriptSession(std::deque<ScriptAction> actions, std::string transcriptPath);
  // From UI_SCRIPT / UI_TRANSCRIPT; nullptr when UI_SCRIPT is not set.
  static std::unique_ptr<ScriptSession> fromEnvironment();

  bool empty() const { return actions_.empty(); }
  const ScriptAction* peek() const { return actions_.empty() ? nullptr : &actions_.front(); }
  ScriptAction take();
  Transcript& transcript() { return transcript_; }

  // Records script-error (expected, got) and ends the run with status 3
  // through the fail hook (default: flush and exit(3)). Tests of the
  // libraries install a hook that throws ScriptFailure instead.
  [[noreturn]] void fail(const std::string& expected, const std::string& got);
  void setFailHook(std::function<void(int status)> hook) { failHook_ = std::move(hook); }
  // Records "exit STATUS".
  void recordExit(int status);

 private:
  std::deque<ScriptAction> actions_;
  Transcript transcript_;
  std::function<void(int)> failHook_;
};

struct ScriptFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Dialogs answered from a script session. Program starts are real (the
// program is looked up and started detached); documents are not opened,
// only recorded.
class ScriptedDialogs : public Dialogs {
 public:
  explicit ScriptedDialogs(ScriptSession& session);
  std::string inputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override;
  Button messageBox(const std::string& text, Buttons buttons, Icon icon,
                    const std::optional<std::string>& title) override;
  void beep() override;
  bool launchProgram(const std::string& name, WindowStyle style) override;
  void openDocument(const std::string& path) override;

 private:
  ScriptSession& session_;
};

// Looks a sibling program up by bare name: the program folder first, then
// PATH; returns its path, or "" when not found (or the name is not bare).
std::string findProgram(const std::string& programFolder, const std::string& name);
// Starts a program detached, without a shell and without arguments.
bool startDetached(const std::string& path);

}  // namespace ui
