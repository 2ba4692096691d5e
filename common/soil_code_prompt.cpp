/*
 * Names soil codes from a table, and asks for a code through an input box until the answer rounds
 * to a position the table holds.
 */
#include "soil_code_prompt.h"

#include "errors.h"
#include "numbers.h"

namespace common {

bool SoilCodeTable::holds(double code) const {
  // For example, in a table of 5 names, 4.5 rounds to 4 and is held, while 5.5 rounds to 6 and is
  // not.
  const double position = RoundHalfEven(code);
  return position >= 0 && position < static_cast<double>(names_.size());
}

const std::string& SoilCodeTable::nameOf(double code) const {
  // The check comes first, so the cast below never sees a negative or too-large position.
  if (!holds(code)) throw ProgramError(err::SubscriptOutOfRange, NumberText(code));
  return names_[static_cast<size_t>(RoundHalfEven(code))];
}

std::string codeListPrompt(const std::vector<std::string>& lines,
                           const std::vector<std::string>& separators) {
  std::string prompt;
  for (size_t i = 0; i < lines.size(); ++i) {
    // For example, lines {"A","B"} with separators {"\n"} give "0-A\n1-B".
    prompt += std::to_string(i) + "-" + lines[i];
    if (i < separators.size()) prompt += separators[i];
  }
  return prompt;
}

std::string SoilCodePrompt::ask(ui::Dialogs& dialogs) const {
  return dialogs.inputBox(prompt, title, defaultAnswer);
}

double SoilCodePrompt::askCode(ui::Dialogs& dialogs, const SoilCodeTable& table) const {
  // Only a held code leaves the loop. A wrong answer shows the message and asks again.
  for (;;) {
    const std::string answer = ask(dialogs);
    const double code = soilCodeOf(answer);
    if (table.holds(code)) return code;
    dialogs.message(soilCodeOutsideMessage(answer, table));
  }
}

std::string soilCodeOutsideMessage(const std::string& answer, const SoilCodeTable& table) {
  // size() - 1 is the last code: a table of 5 names gives "0~4".
  return "承载力代码" + answer + "不在0~" + std::to_string(table.size() - 1) + "之间，请重新输入！";
}

double soilCodeOf(const std::string& answer) { return NumberValue(answer); }

}  // namespace common
