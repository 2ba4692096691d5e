#pragma once
// Form5 and Form10: the groups of one layered data file, nine to a page,
// to discard abnormal groups before the statistics: the single-bridge DQT
// and the double-bridge SQT. One window; LayerEditorKind holds what differs.

#include <QDialog>
#include <QPointer>
#include <map>
#include <vector>

#include "layer_group_table.h"
#include "ui/dialogs.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace conetrak {

class GuardedLineEdit;
struct InputVerdict;

class LayerEditorWindow : public QDialog {
 public:
  // Opens the editor modal over `menu` and returns when it closes. False
  // when the hand-off record could not be read (one message, nothing opens).
  static bool runModal(const LayerEditorKind& kind, ui::Dialogs& dialogs, QWidget* menu);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  LayerEditorWindow(const LayerEditorKind& kind, ui::Dialogs& dialogs, QWidget* menu);
  bool load();
  void disableAllButLeaving();
  void storePage();
  void showPage();
  void showPageNumber();
  void focusHole(int column);
  void click(int index);
  void enterAtPageEnd();
  void enterPage();
  void leave(bool showMenu);
  void refuse(const InputVerdict& verdict);
  // The item row and the column of a group box, or {-1, -1}.
  std::pair<int, int> placeOf(QObject* box) const;

  const LayerEditorKind& kind_;
  ui::Dialogs& dialogs_;
  QPointer<QWidget> menu_;
  LayerGroupTable table_;
  bool loaded_ = false;
  bool leaving_ = false;
  int focusedColumn_ = 0;
  GuardedLineEdit* page_;  // YH
  QLabel* fileName_;       // wjm
  QPlainTextEdit* help_;
  std::vector<QLabel*> sequence_;                    // Label9
  std::vector<std::vector<GuardedLineEdit*>> boxes_;  // [item][column]: KH, CH, (SD,) YTDM
  std::map<int, QPushButton*> buttons_;
};

}  // namespace conetrak
