/*
 * Keeps what reaches the editor boxes within their rules. A one-line box passes every edit through
 * its Guard validator, which judges the new text against the last accepted one; when Qt reports
 * the rejection, the refusal handler gets the verdict Guard kept. The column box instead checks
 * each incoming piece of text (a key, an input-method commit, pasted or dropped data) with
 * judgeInsertion before passing it on.
 */
#include "editor_boxes.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QValidator>

namespace conetrak {

// Every change of a line box's text passes its validator before it stands;
// an Invalid verdict makes the box undo the change and say inputRejected.
class GuardedLineEdit::Guard : public QValidator {
 public:
  explicit Guard(GuardedLineEdit* box) : QValidator(box), box_(box) {}

  State validate(QString& input, int&) const override {
    // setValue raises settingValue_ around its setText, so text the program sets is accepted
    // without being judged.
    if (box_->settingValue_) return Acceptable;
    // The verdict goes into a mutable member because validate is const; the inputRejected handler
    // reads it afterwards.
    verdict_ = judgeEdit(box_->accepted_.toStdString(), input.toStdString(), box_->rules_);
    return verdict_.accepted() ? Acceptable : Invalid;
  }

  InputVerdict verdict() const { return verdict_; }

 private:
  GuardedLineEdit* box_;
  mutable InputVerdict verdict_;
};

GuardedLineEdit::GuardedLineEdit(const BoxRules& rules, RefusalHandler onRefused, QWidget* parent)
    : QLineEdit(parent), rules_(rules), onRefused_(std::move(onRefused)), guard_(new Guard(this)) {
  setValidator(guard_);
  // Each change that stands becomes the base the next edit is judged against.
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { accepted_ = text; });
  connect(this, &QLineEdit::inputRejected, this, [this] {
    if (onRefused_) onRefused_(guard_->verdict());
  });
}

void GuardedLineEdit::setValue(const std::string& value) {
  // accepted_ is also set directly, so the next edit is judged against the program's value.
  settingValue_ = true;
  setText(QString::fromStdString(value));
  accepted_ = text();
  settingValue_ = false;
}

LineTextBox::LineTextBox(RefusalHandler onRefused, QWidget* parent)
    : QPlainTextEdit(parent), onRefused_(std::move(onRefused)) {}

bool LineTextBox::refuses(const QString& text) {
  const InputVerdict verdict = judgeInsertion(text.toStdString(), kLineTextRules);
  if (verdict.accepted()) return false;
  if (onRefused_) onRefused_(verdict);
  return true;
}

void LineTextBox::keyPressEvent(QKeyEvent* event) {
  // A typed lone blank is swallowed before the base class sees it, and no refusal is reported.
  if (event->text() == " ") return;
  if (!event->text().isEmpty() && refuses(event->text())) return;
  QPlainTextEdit::keyPressEvent(event);
}

void LineTextBox::inputMethodEvent(QInputMethodEvent* event) {
  // An empty commit string is never judged, so plain preedit updates pass straight through.
  if (!event->commitString().isEmpty() && refuses(event->commitString())) {
    // Keep the composition going; only the commit is refused.
    QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
    QPlainTextEdit::inputMethodEvent(&withoutCommit);
    return;
  }
  QPlainTextEdit::inputMethodEvent(event);
}

void LineTextBox::insertFromMimeData(const QMimeData* source) {
  // Paste and drop both arrive here; only text content is judged, anything else goes to the base
  // class.
  if (source->hasText() && refuses(source->text())) return;
  QPlainTextEdit::insertFromMimeData(source);
}

}  // namespace conetrak
