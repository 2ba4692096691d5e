#pragma once
// The text boxes of the editors, which refuse what their file cannot hold
// however it arrives: typed, pasted, dropped or committed by an input
// method. A refusal changes nothing in the box and is reported through the
// box's refusal handler (a beep, or a message naming a character that GBK
// cannot hold).

#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>
#include <string>

#include "box_input.h"

namespace conetrak {

using RefusalHandler = std::function<void(const InputVerdict&)>;

// A one-line box of the paged editors (group boxes and the page box).
class GuardedLineEdit : public QLineEdit {
 public:
  GuardedLineEdit(const BoxRules& rules, RefusalHandler onRefused, QWidget* parent);

  // The text as the program sets it: never judged as input.
  void setValue(const std::string& text);
  std::string value() const { return text().toStdString(); }

 private:
  class Guard;
  BoxRules rules_;
  RefusalHandler onRefused_;
  QString accepted_;  // the text before the edit being judged
  bool settingValue_ = false;
  Guard* guard_;
};

// The column text box: a typed blank is dropped without a word (pasted
// blanks stay); text GBK cannot hold is refused.
class LineTextBox : public QPlainTextEdit {
 public:
  LineTextBox(RefusalHandler onRefused, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  bool refuses(const QString& text);
  RefusalHandler onRefused_;
};

}  // namespace conetrak
