/*
 * Parses a line-based test script into a queue of actions and answers the dialog interface from
 * that queue, appending one tab-separated line per event to a transcript file. parseScript turns
 * the text into ScriptAction values, and ScriptSession owns them: dialogs peek at the front action
 * to check its verb, then take it. Any mismatch goes to fail, which records a script-error, runs
 * the fail hook, records exit 3 and ends the process without returning. With no transcript path,
 * events are dropped.
 */
#include "ui/script.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string_view>

namespace ui {

namespace {

// Only space and tab count as blanks; a trailing carriage return is removed by parseScript before
// lines get here.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return std::string(s);
}

// "WORD REST": the word after any leading blanks, and the rest after exactly
// one separating blank (so a rest may itself start with a blank).
std::pair<std::string, std::string> splitWord(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  size_t end = 0;
  while (end < s.size() && !isBlank(s[end])) ++end;
  std::string word(s.substr(0, end));
  // When the word runs to the end, end equals the size and the rest is empty; substr(end + 1)
  // would be out of range there.
  std::string rest(end < s.size() ? s.substr(end + 1) : std::string_view());
  return {std::move(word), std::move(rest)};
}

std::string decodeLineBreaks(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // Only the two-character pair backslash-n becomes a newline; any other backslash, including a
    // lone final one, is kept as it is.
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

// A malformed line keeps its number and source but gets an empty verb. Every dialog then rejects
// it and reports the source line. An unknown verb keeps its rest in text.
ScriptAction parseLine(std::string_view line, int number) {
  ScriptAction a;
  a.line = number;
  a.source = std::string(line);
  auto [verb, rest] = splitWord(line);
  a.verb = verb;
  bool wellFormed = true;
  if (verb == "press" || verb == "button") {
    a.name = trim(rest);
    wellFormed = !a.name.empty();
  } else if (verb == "answer") {
    // The answer is not trimmed, so blanks after the single separator belong to the answer;
    // "answer" alone gives the empty answer.
    a.text = rest;
  } else if (verb == "cancel" || verb == "close") {
    wellFormed = trim(rest).empty();
  } else if (verb == "set" || verb == "key") {
    auto [name, value] = splitWord(rest);
    a.name = name;
    // "set Name a\nb" gives name "Name" and text "a", newline, "b". "key" keeps its value verbatim
    // and needs it to be non-empty.
    a.text = verb == "set" ? decodeLineBreaks(value) : value;
    wellFormed = !a.name.empty() && (verb == "set" || !a.text.empty());
  } else {
    a.text = rest;
  }
  if (!wellFormed) a.verb.clear();
  return a;
}

}  // namespace

std::deque<ScriptAction> parseScript(const std::string& text) {
  std::string_view rest(text);
  // A UTF-8 byte order mark is dropped so the first line's verb still compares equal.
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
  std::deque<ScriptAction> actions;
  // Blank and comment lines are counted too, so each action's number matches its line in the file.
  for (int number = 1; !rest.empty(); ++number) {
    const size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    const size_t first = line.find_first_not_of(" \t");
    // A '#' counts only as the first non-blank character of a line; one after other text is kept.
    if (first == std::string_view::npos || line[first] == '#') continue;
    actions.push_back(parseLine(line, number));
  }
  return actions;
}

Transcript::Transcript(const std::string& path) : path_(path) {}

// Keeps each event on one transcript line with tab-separated fields: CR, LF and CRLF each become
// the two characters backslash-n, and tabs become blanks. For example, "a\r\nb" becomes "a\nb".
std::string Transcript::escapeField(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += "\\n";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

void Transcript::event(const std::vector<std::string>& fields) {
  if (path_.empty()) return;
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) line += '\t';
    line += escapeField(fields[i]);
  }
  line += '\n';
  // Reopened and appended for every event, so each line is on disk before a later _Exit.
  std::ofstream out(path_, std::ios::binary | std::ios::app);
  out << line;
  if (!out) std::cerr << "cannot write the transcript " << path_ << '\n';
}

// Streams are flushed by hand because _Exit runs no destructors or atexit handlers.
void endProcess(int status) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::_Exit(status);
}

ScriptSession::ScriptSession(std::deque<ScriptAction> actions, std::string transcriptPath)
    : actions_(std::move(actions)), transcript_(transcriptPath) {}

std::unique_ptr<ScriptSession> ScriptSession::fromEnvironment() {
  const char* scriptPath = std::getenv("UI_SCRIPT");
  if (!scriptPath || !*scriptPath) return nullptr;
  const char* transcriptPath = std::getenv("UI_TRANSCRIPT");
  std::ifstream in(scriptPath, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto session = std::make_unique<ScriptSession>(parseScript(text), transcriptPath ? transcriptPath : "");
  // An unreadable script still yields a session, so the failure can be written to the transcript
  // before exit 3.
  if (!in.is_open() || in.bad()) session->fail("a readable script", scriptPath);
  return session;
}

ScriptAction ScriptSession::take() {
  // An empty queue gives a default action whose verb is empty.
  if (actions_.empty()) return {};
  ScriptAction a = std::move(actions_.front());
  actions_.pop_front();
  return a;
}

std::string ScriptSession::nextForError() const {
  return actions_.empty() ? "end of script" : actions_.front().source;
}

// The transcript line comes first. The hook may end the process itself; if it returns or none is
// set, the exit is recorded here.
void ScriptSession::fail(const std::string& expected, const std::string& got) {
  transcript_.event({"script-error", expected, got});
  if (failHook_) failHook_(3);
  recordExit(3);
  endProcess(3);
}

void ScriptSession::recordExit(int status) { transcript_.event({"exit", std::to_string(status)}); }

ScriptedDialogs::ScriptedDialogs(ScriptSession& session, std::string programFolder)
    : session_(session), programFolder_(programFolder.empty() ? currentFolder() : std::move(programFolder)) {}

std::string ScriptedDialogs::inputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) {
  return inputBoxOrCancel(prompt, title, defaultText).value_or(std::string());
}

std::optional<std::string> ScriptedDialogs::inputBoxOrCancel(const std::string& prompt,
                                                             const std::string& title,
                                                             const std::string& defaultText) {
  const ScriptAction* next = session_.peek();
  if (!next || (next->verb != "answer" && next->verb != "cancel"))
    session_.fail("answer|cancel for input box \"" + title + "\" \"" + prompt + "\"",
                  session_.nextForError());
  const ScriptAction a = session_.take();
  const bool cancelled = a.verb == "cancel";
  // A cancel is written as "<cancel>" in place of the answer text.
  session_.transcript().event({"input", title, prompt, defaultText, cancelled ? "<cancel>" : a.text});
  if (cancelled) return std::nullopt;
  return a.text;
}

Button ScriptedDialogs::messageBox(const std::string& text, Buttons buttons, Icon icon,
                                   const std::optional<std::string>& title) {
  const std::string shownTitle = title ? *title : applicationName();
  const ScriptAction* next = session_.peek();
  std::string names;
  // The script's button must name one of this box's buttons; the names gathered for the error read
  // like "Yes|No|Cancel".
  for (Button b : buttonsOf(buttons)) {
    if (next && next->verb == "button" && next->name == buttonName(b)) {
      session_.take();
      session_.transcript().event(
          {"message", shownTitle, iconName(icon), buttonsName(buttons), text, buttonName(b)});
      return b;
    }
    names += (names.empty() ? "" : "|") + std::string(buttonName(b));
  }
  // Reached only when no button matched; fail does not return.
  session_.fail("button " + names + " for message box \"" + shownTitle + "\" \"" + text + "\"",
                session_.nextForError());
}

void ScriptedDialogs::beep() { session_.transcript().event({"beep"}); }

bool ScriptedDialogs::launchProgram(const std::string& name, WindowStyle style) {
  const std::string path = findProgram(programFolder_, name);
  if (path.empty() || !startDetached(path)) return false;
  // Only a started program is recorded; a failed launch leaves no transcript line.
  session_.transcript().event({"launch", name, windowStyleName(style)});
  return true;
}

// Nothing is opened in scripted mode; the path is only recorded.
void ScriptedDialogs::openDocument(const std::string& path) { session_.transcript().event({"open", path}); }

}  // namespace ui
