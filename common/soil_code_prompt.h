#pragma once
// The question that asks one layer's bearing soil code, and the code lists
// it offers. Each statistics run has its own list, title and default; the
// asking and the reading of the answer are the same everywhere.

#include <string>
#include <vector>

#include "ui/dialogs.h"

namespace common {

// The names of a code list by code (position 0 upwards).
class SoilCodeTable {
 public:
  explicit SoilCodeTable(std::vector<std::string> names) : names_(std::move(names)) {}

  // The name of `code` rounded half to even; ProgramError 9 when that lies
  // outside the table.
  const std::string& nameOf(double code) const;
  // Whether nameOf(code) finds a name rather than failing.
  bool holds(double code) const;
  size_t size() const { return names_.size(); }

 private:
  std::vector<std::string> names_;
};

// The prompt of a code list: line i is "i-" & lines[i], followed by
// separators[i] (a line feed, a carriage return and line feed, or nothing).
std::string codeListPrompt(const std::vector<std::string>& lines,
                           const std::vector<std::string>& separators);

struct SoilCodePrompt {
  std::string prompt;  // the code list
  std::string title;
  std::string defaultAnswer;

  // Shows the input box; the answer text (Cancel gives "").
  std::string ask(ui::Dialogs& dialogs) const;

  // The code of the answer (soilCodeOf), asked again after
  // soilCodeOutsideMessage while it rounds outside `table`, so that a typing
  // slip costs no answer given before it.
  double askCode(ui::Dialogs& dialogs, const SoilCodeTable& table) const;
};

// "承载力代码" & answer as typed & "不在0~" & the table's last code & "之间，请重新输入！"
std::string soilCodeOutsideMessage(const std::string& answer, const SoilCodeTable& table);

// The code an answer gives: its leading number, fractions kept; an empty
// answer and a text without a leading number give 0. No range check.
double soilCodeOf(const std::string& answer);

}  // namespace common
