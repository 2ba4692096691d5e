#pragma once
// Form11 "静力触探判断饱和砂土液化数据": the site's CPT liquefaction
// parameters, opened maximised and modal over the menu window. 确定 saves
// JTYHPB and runs the judgement; 退出 closes the dialog. What it does lives
// in liquefaction_dialog.h; the window shows the state's texts and hands
// back what the boxes show.

#include <QDialog>
#include <array>
#include <functional>

#include "liquefaction_dialog.h"
#include "ui/dialogs.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace conetrak {

class Form11 : public QDialog {
 public:
  // Opens the dialog modal over `menu` and returns when it closes. A failed
  // opening that ends the program throws common::EndProgramRequest before
  // anything shows; endProgram ends the program from the dialog's buttons.
  static void runModal(ui::Dialogs& dialogs, LiquefactionDialogState& state, QWidget* menu,
                       const std::function<void(int)>& endProgram);

  Form11(ui::Dialogs& dialogs, LiquefactionDialogState& state, QWidget* menu,
         std::function<void(int)> endProgram);

  // The texts the boxes and combos show.
  CptLiquefactionParams shown() const;
  // Puts the state's texts into the boxes and combos.
  void showState();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void click(int index);

  ui::Dialogs& dialogs_;
  LiquefactionDialogState& state_;
  std::function<void(int)> endProgram_;
  std::array<QLineEdit*, kParamBoxes> boxes_{};
  std::array<QComboBox*, kJudgedEntries> combos_{};
  std::array<QPushButton*, 2> buttons_{};
  QPlainTextEdit* help_ = nullptr;
};

}  // namespace conetrak
