#pragma once
// The one interface through which the programs ask the user anything, show
// a message, beep, start a sibling program or hand a saved document to the
// desktop. Logic never calls a window toolkit's dialogs directly: the Qt
// implementation serves a person, the scripted one serves tests.

#include <optional>
#include <string>
#include <vector>

namespace ui {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Icon { None, Information, Question, Warning, Critical };
enum class Button { Ok, Cancel, Yes, No, Retry };
enum class WindowStyle { NormalWithFocus, MaximizedWithFocus };

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // An input box. Cancel gives the empty text, as the programs cannot tell
  // the two apart.
  virtual std::string inputBox(const std::string& prompt, const std::string& title,
                               const std::string& defaultText) = 0;
  // The same box for the few questions where Cancel abandons the procedure:
  // nullopt for Cancel, the text (possibly empty) for OK. A Dialogs that
  // cannot tell the two apart answers through inputBox.
  virtual std::optional<std::string> inputBoxOrCancel(const std::string& prompt,
                                                      const std::string& title,
                                                      const std::string& defaultText) {
    return inputBox(prompt, title, defaultText);
  }
  // A modal message box; no title (nullopt) shows the program's name.
  virtual Button messageBox(const std::string& text, Buttons buttons, Icon icon,
                            const std::optional<std::string>& title) = 0;
  virtual void beep() = 0;
  // Starts a sibling program by bare name (program folder first, then PATH),
  // detached, without a shell and without arguments. False when it cannot be
  // found or started.
  virtual bool launchProgram(const std::string& name, WindowStyle style) = 0;
  // Hands a saved document or workbook to the desktop's default application.
  virtual void openDocument(const std::string& path) = 0;

  // An OK box without an icon.
  void message(const std::string& text, const std::optional<std::string>& title = std::nullopt) {
    messageBox(text, Buttons::Ok, Icon::None, title);
  }
};

// The program's name ("Conetrak", "Liqsand", "Blowstat"): the title of a box
// without a title of its own.
void setApplicationName(const std::string& name);
const std::string& applicationName();

// The buttons of a message box, in the order they are shown; the first is
// the default.
std::vector<Button> buttonsOf(Buttons b);

// The names used in the transcript and the script.
const char* buttonsName(Buttons b);   // "OK", "OKCancel", "YesNo", "YesNoCancel", "RetryCancel"
const char* iconName(Icon i);         // "none", "information", "question", "warning", "critical"
const char* buttonName(Button b);     // "OK", "Cancel", "Yes", "No", "Retry"
const char* windowStyleName(WindowStyle s);  // "normal", "maximized"

}  // namespace ui
