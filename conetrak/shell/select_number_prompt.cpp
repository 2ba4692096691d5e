#include "select_number_prompt.h"

#include "common/file_names.h"
#include "common/handoff.h"

namespace conetrak {

namespace {

// A typed number becomes part of file names and an item of the hand-off
// record, so it must hold nothing that changes either.
bool usableNumber(const std::string& answer) {
  return common::isValidFileNameKey(answer) && answer.find(',') == std::string::npos;
}

}  // namespace

std::optional<std::string> SelectNumberPrompt(ui::Dialogs& dialogs, NumberKind kind) {
  std::optional<common::HandoffRecord> record = common::readHandoffOrTell(dialogs);
  if (!record) return std::nullopt;

  const bool hole = kind == NumberKind::Hole;
  std::string answer;
  // A refused number is asked for again, until one fits or the user gives up.
  for (;;) {
    answer = dialogs.inputBox(hole ? "请输入孔号" : "请输入层号", hole ? "输入孔号" : "输入层号",
                              record->selectedNumber);
    if (answer.empty()) return std::nullopt;
    answer = common::upperCase(answer);
    if (usableNumber(answer)) break;
    dialogs.message(std::string(hole ? "孔号" : "层号") + "“" + answer +
                    "”中含有不能用于文件名的字符（/ \\ , \" * ? < > | : 等），请重新输入！");
  }

  record->selectedNumber = answer;
  if (!common::writeHandoffOrTell(dialogs, *record)) return std::nullopt;
  return answer;
}

}  // namespace conetrak
