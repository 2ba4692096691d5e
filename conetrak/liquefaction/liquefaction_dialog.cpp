/*
 * Opens and confirms the liquefaction dialog. The opening runs its steps under an ErrorFrame whose
 * rules choose, by error and label, how each failure is met. Confirming checks the shown texts in
 * three stages, each stopping with a message. Only then does it store them, rewrite JTYHPB and run
 * the judgement check.
 */
#include "liquefaction_dialog.h"

#include "common/error_frame.h"
#include "common/errors.h"
#include "common/gbk.h"
#include "common/handoff.h"
#include "common/typed_numbers.h"
#include "cpt_liquefaction_check.h"
#include "office/report_delivery.h"

namespace conetrak {

namespace {

using common::Reaction;
namespace err = common::err;

// The labels mark the opening's steps, and the frame's error rules name them.
enum Label : int { kStart = 0, kReadParams = 10, kFill = 50, kEnvironment = 100 };

std::string blanks(int n) { return std::string(n, ' '); }

}  // namespace

const std::string& liquefactionHelpText() {
  // The text is built once; the blanks set the values under their intensities.
  static const std::string text =
      "帮助:1. Pso、qco(MPa)值\r\n" +
      blanks(7) + "抗震设防烈度" + blanks(5) + "7度" + blanks(9) + "8度" + blanks(10) + "9度\r\n" +
      blanks(10) + "Pso" + blanks(8) + "5.0~6.0" + blanks(4) + "11.5~13.0" + blanks(4) + "18.0~20.0\r\n" +
      blanks(10) + "qco" + blanks(8) + "4.6~5.5" + blanks(4) + "10.5~11.8" + blanks(4) + "16.4~18.2\r\n" +
      blanks(5) + "2.αP值" + blanks(1) + "\r\n" +
      blanks(7) + "砂土αP=1" + blanks(2) + "3<IP<=7粉土" + blanks(1) + "αP=0.60" + blanks(3) + "7<IP<=10粉土" +
      blanks(1) + "αP=0.46\r\n" +
      "注意:使用该功能前必须先自动生成静力触探柱状图数据!";
  return text;
}

void loadLiquefactionDialog(ui::Dialogs& dialogs, LiquefactionDialogState& state) {
  // A missing JTYHPB at kReadParams skips to kFill with the state's texts kept. Running out of
  // input goes on with the next statement, and any other error ends the program.
  common::ErrorFrame frame(dialogs, state.paths.dataDir, {
      common::onError(err::FileNotFound, {kReadParams}, Reaction::SkipTo, std::nullopt, kFill),
      common::onError(err::InputPastEnd, common::anyLabel, Reaction::NextStatement),
      common::onError(common::anyError, common::anyLabel, Reaction::EndProgram,
                      common::genericMessage("错误类型为", " 错误语句")),
  });
  frame.run([&] {
    frame.at(kStart);
    frame.attempt([&] { common::readHandoffPaths(state.paths); });
    frame.setDataDir(state.paths.dataDir);
    frame.at(kReadParams);
    frame.attempt([&] { readCptLiquefactionParams(state.paths.projectFilePath("JTYHPB"), state.params); });
    // kFill does no work; it is only where the skip lands.
    frame.at(kFill);
    frame.at(kEnvironment);
    frame.attempt([&] { common::environmentFileCheck(dialogs); });
  });
}

ConfirmResult confirmLiquefactionDialog(ui::Dialogs& dialogs, LiquefactionDialogState& state,
                                        const CptLiquefactionParams& shown) {
  if (const std::optional<std::string> refusal = paramsRefusal(shown)) {
    dialogs.message(*refusal);
    return ConfirmResult::Refused;
  }
  // This compares with state.params, so it must run before they are replaced below.
  if (const std::optional<int> box = refusedNumberBox(shown, state.params)) {
    dialogs.message(*common::typedNumberRefusal(paramBoxName(*box), shown.boxes[*box]));
    return ConfirmResult::Refused;
  }
  const std::string path = state.paths.projectFilePath("JTYHPB");
  if (const std::optional<std::string> refusal = paramsGbkRefusal(shown, state.params, path)) {
    dialogs.message(*refusal);
    return ConfirmResult::Refused;
  }
  // The texts become the state's before the write, so they stay the state's even when the write
  // fails.
  state.params = shown;
  try {
    writeCptLiquefactionParams(path, state.params);
  } catch (const common::ProgramError& e) {
    dialogs.messageBox(office::saveFailureText(path, e), ui::Buttons::Ok, ui::Icon::Critical, std::nullopt);
    return ConfirmResult::NotSaved;
  } catch (const common::NotGbkError& e) {
    dialogs.message(e.message());
    return ConfirmResult::NotSaved;
  }
  CptLiquefactionCheck(dialogs, state.paths);
  return ConfirmResult::RunStopped;
}

}  // namespace conetrak
