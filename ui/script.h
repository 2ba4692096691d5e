#pragma once
// Scripted mode: answers come from the file named by UI_SCRIPT and every
// event is appended to the file named by UI_TRANSCRIPT, so the real programs
// run headless under tests.
//
// Script (UTF-8), one action a line, blank lines and "#" lines skipped:
//   press NAME | answer TEXT | cancel | button NAME | set NAME TEXT |
//   key NAME KEY | close
// (press GRID(ROW,COL) clicks a cell of the grid GRID, its fixed rows and
// columns counted; KEY is Enter, Esc, Tab, PageUp, PageDown, Left, Right,
// Up, Down or one character; set reaches text boxes and the text of
// editable combo boxes.)
// Transcript (UTF-8), one event a line, fields separated by a TAB, line
// breaks in texts written as \n and TABs as blanks:
//   window CAPTION | input TITLE PROMPT DEFAULT ANSWER |
//   message TITLE ICON BUTTONS TEXT PRESSED | beep | launch PROGRAM STYLE |
//   open PATH | exit STATUS | script-error EXPECTED GOT

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "dialogs.h"

namespace ui {

struct ScriptAction {
  std::string verb;    // press, answer, cancel, button, set, key, close; an
                       // unknown word as written; "" when the line does not
                       // have its verb's form
  std::string name;    // control name (press, set, key) or button name
  std::string text;    // answer text, set text (with \n decoded), key
  int line = 0;        // line in the script file
  std::string source;  // the line as written, for error reports
};

// Parses a script text. Unknown verbs and malformed lines are kept as
// actions so that they fail as script errors at the moment they are reached.
std::deque<ScriptAction> parseScript(const std::string& text);

class Transcript {
 public:
  explicit Transcript(const std::string& path);  // "" = no transcript
  // Appends one line; the file is closed again at once, so a run that ends
  // abruptly keeps every line it wrote.
  void event(const std::vector<std::string>& fields);
  static std::string escapeField(const std::string& text);

 private:
  std::string path_;
};

// Ends the process at once with `status` after flushing the standard
// streams. No destructors and no close handlers run: the programs' End
// statement stops everything where it stands.
[[noreturn]] void endProcess(int status);

// The shared state of one scripted run: the remaining actions and the
// transcript. Scripted dialogs and the window driver take actions from it.
class ScriptSession {
 public:
  ScriptSession(std::deque<ScriptAction> actions, std::string transcriptPath);
  // From UI_SCRIPT / UI_TRANSCRIPT; nullptr when UI_SCRIPT is not set. A
  // script that cannot be read is a script error (status 3).
  static std::unique_ptr<ScriptSession> fromEnvironment();

  bool empty() const { return actions_.empty(); }
  const ScriptAction* peek() const { return actions_.empty() ? nullptr : &actions_.front(); }
  ScriptAction take();
  Transcript& transcript() { return transcript_; }

  // Records script-error (expected, got) and ends the run with status 3
  // through the fail hook; without a hook (or if it returns) it records
  // "exit 3" and ends the process. Tests of the libraries install a hook
  // that throws ScriptFailure instead.
  [[noreturn]] void fail(const std::string& expected, const std::string& got);
  void setFailHook(std::function<void(int status)> hook) { failHook_ = std::move(hook); }
  // What came instead of an expected action: the next line, or "end of script".
  std::string nextForError() const;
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
  // programFolder "" = the current directory at construction.
  explicit ScriptedDialogs(ScriptSession& session, std::string programFolder = {});
  std::string inputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override;
  std::optional<std::string> inputBoxOrCancel(const std::string& prompt, const std::string& title,
                                              const std::string& defaultText) override;
  Button messageBox(const std::string& text, Buttons buttons, Icon icon,
                    const std::optional<std::string>& title) override;
  void beep() override;
  bool launchProgram(const std::string& name, WindowStyle style) override;
  void openDocument(const std::string& path) override;

 private:
  ScriptSession& session_;
  std::string programFolder_;
};

// The current directory as an absolute path ("" when it cannot be read).
std::string currentFolder();
// Looks a sibling program up by bare name: the program folder first (the
// name matched without regard to case, like every file name of the
// programs), then PATH; returns its path, or "" when not found or the name
// is not bare.
std::string findProgram(const std::string& programFolder, const std::string& name);
// Starts a program detached (own session, not our child), without a shell
// and without arguments. False when it could not be executed.
bool startDetached(const std::string& path);
// A file handed to the desktop's opener, xdg-open on PATH, detached (own
// session, not our child). The opener's verdict comes later: xdg-open on a
// machine where nothing can open the file fails only after seconds, and one
// still running is opening it. The caller decides how long to wait.
class DesktopOpening {
 public:
  enum class Verdict { Pending, Opened, Failed };

  // Starts the opener; Failed at once when there is none or it cannot start.
  explicit DesktopOpening(const std::string& path);
  ~DesktopOpening();
  DesktopOpening(const DesktopOpening&) = delete;
  DesktopOpening& operator=(const DesktopOpening&) = delete;

  // Readable once the verdict is in; -1 when it has been read (or there was
  // nothing to wait for).
  int descriptor() const { return report_; }
  // The verdict, after waiting for it up to `waitMilliseconds` (0: only
  // looks). Opened when the opener ended with status 0, Failed when it
  // ended otherwise.
  Verdict verdict(int waitMilliseconds = 0);

 private:
  int report_ = -1;
  Verdict verdict_ = Verdict::Failed;
};

}  // namespace ui
