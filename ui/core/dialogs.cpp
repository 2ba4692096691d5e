/*
 * Holds the program's name in one string shared by setApplicationName and applicationName, and
 * maps each dialog enum to fixed English words, with buttonsOf giving the buttons of a set in the
 * order they are listed.
 */
#include "ui/dialogs.h"

namespace ui {

namespace {
// A function-local static is built on first use, so a call made during another file's static setup
// still finds a constructed string; it stays empty until setApplicationName is called.
std::string& nameStorage() {
  static std::string name;
  return name;
}
}  // namespace

void setApplicationName(const std::string& name) { nameStorage() = name; }
const std::string& applicationName() { return nameStorage(); }

// A value outside the listed sets falls through the switch and gets a single OK button.
std::vector<Button> buttonsOf(Buttons b) {
  switch (b) {
    case Buttons::Ok: return {Button::Ok};
    case Buttons::OkCancel: return {Button::Ok, Button::Cancel};
    case Buttons::YesNo: return {Button::Yes, Button::No};
    case Buttons::YesNoCancel: return {Button::Yes, Button::No, Button::Cancel};
    case Buttons::RetryCancel: return {Button::Retry, Button::Cancel};
  }
  return {Button::Ok};
}

// A value outside the enum gets "?" here and in the name functions below.
const char* buttonsName(Buttons b) {
  switch (b) {
    case Buttons::Ok: return "OK";
    case Buttons::OkCancel: return "OKCancel";
    case Buttons::YesNo: return "YesNo";
    case Buttons::YesNoCancel: return "YesNoCancel";
    case Buttons::RetryCancel: return "RetryCancel";
  }
  return "?";
}

const char* iconName(Icon i) {
  switch (i) {
    case Icon::None: return "none";
    case Icon::Information: return "information";
    case Icon::Question: return "question";
    case Icon::Warning: return "warning";
    case Icon::Critical: return "critical";
  }
  return "?";
}

const char* buttonName(Button b) {
  switch (b) {
    case Button::Ok: return "OK";
    case Button::Cancel: return "Cancel";
    case Button::Yes: return "Yes";
    case Button::No: return "No";
    case Button::Retry: return "Retry";
  }
  return "?";
}

const char* windowStyleName(WindowStyle s) {
  switch (s) {
    case WindowStyle::NormalWithFocus: return "normal";
    case WindowStyle::MaximizedWithFocus: return "maximized";
  }
  return "?";
}

}  // namespace ui
