#pragma once
// Form2 and Form7: the column data of one hole as plain text, the
// single-bridge YDQ (modal) and the double-bridge YSQ (modeless). One
// window; ColumnEditorKind holds what differs.

#include <QDialog>
#include <QPointer>
#include <map>
#include <string>

#include "column_text_document.h"
#include "ui/dialogs.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace conetrak {

class LineTextBox;
struct InputVerdict;

class ColumnEditorWindow : public QDialog {
 public:
  // Opens the editor modal over `menu` and returns when it closes. False
  // when the hand-off record could not be read (one message, nothing opens).
  static bool runModal(const ColumnEditorKind& kind, ui::Dialogs& dialogs, QWidget* menu);
  // Opens the editor without waiting for it; it deletes itself when it
  // closes. nullptr when the hand-off record could not be read.
  static ColumnEditorWindow* openModeless(const ColumnEditorKind& kind, ui::Dialogs& dialogs, QWidget* menu);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  ColumnEditorWindow(const ColumnEditorKind& kind, ui::Dialogs& dialogs, QWidget* menu);
  bool load();
  void click(int index);
  void leave();
  void refuse(const InputVerdict& verdict);

  const ColumnEditorKind& kind_;
  ui::Dialogs& dialogs_;
  QPointer<QWidget> menu_;
  std::string path_;
  bool leaving_ = false;
  LineTextBox* text_;
  QLabel* fileName_;
  QPlainTextEdit* help_;
  std::map<int, QPushButton*> buttons_;
};

}  // namespace conetrak
