#pragma once
// Form1, the workbench's menu window: one button per feature, in a frame for
// single-bridge and one for double-bridge soundings.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>

#include "conetrak/liquefaction/liquefaction_dialog.h"
#include "ui/dialogs.h"

class QGroupBox;
class QPushButton;

namespace conetrak {

class ColumnEditorWindow;

// What the menu window keeps for the procedures it starts.
struct WorkbenchState {
  LiquefactionDialogState liquefaction;  // Form11's texts, kept while the program runs
};

class Form1 : public QWidget {
  Q_OBJECT

 public:
  // endProgram ends the whole program with the given status.
  Form1(ui::Dialogs& dialogs, std::function<void(int)> endProgram);

  WorkbenchState& state() { return state_; }
  QPushButton* button(int number) const { return buttons_.at(number); }

 private:
  QPushButton* addButton(QWidget* parent, int number, const char* caption, int left, int top,
                         int width, int height);
  void click(int number);
  static void captionOnTheFrameLine(QGroupBox* frame);
  void launchSibling(const char* name, ui::WindowStyle style);

  ui::Dialogs& dialogs_;
  std::function<void(int)> endProgram_;
  WorkbenchState state_;
  std::map<int, QPushButton*> buttons_;
  QPointer<ColumnEditorWindow> form7_;  // the modeless double-bridge column editor, while open
};

}  // namespace conetrak
