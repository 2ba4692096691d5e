#include "script_driver.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>
#include <optional>

namespace ui {

namespace {

bool isOrdinaryWindow(const QWidget* w) {
  return w->isWindow() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip;
}

std::string captionOf(const QWidget* window) { return window->windowTitle().toStdString(); }

void sendKey(QWidget* target, int key, const QString& text) {
  QPointer<QWidget> alive = target;
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target, &press);
  if (!alive) return;
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target, &release);
}

// The Qt key of a typed character: ASCII characters have their own key
// codes (letters the upper-case one); others come without one.
int keyOf(char32_t c) {
  if (c == '\t') return Qt::Key_Tab;
  if (c >= 'a' && c <= 'z') return static_cast<int>(c - 'a' + 'A');
  if (c >= 0x20 && c < 0x7f) return static_cast<int>(c);
  return Qt::Key_unknown;
}

struct TypedKey {
  int code;
  QString text;
};

// The key of a `key` action: Enter, PageUp, PageDown, Tab or one character.
std::optional<TypedKey> keyNamed(const QString& name) {
  if (name == "Enter") return TypedKey{Qt::Key_Return, "\r"};
  if (name == "PageUp") return TypedKey{Qt::Key_PageUp, {}};
  if (name == "PageDown") return TypedKey{Qt::Key_PageDown, {}};
  if (name == "Tab") return TypedKey{Qt::Key_Tab, "\t"};
  const auto characters = name.toUcs4();
  if (characters.size() == 1) return TypedKey{keyOf(characters.front()), name};
  return std::nullopt;
}

// A click or a typed key first moves the focus, as it does for a person
// (focus-out handlers of the previous control run first).
void focusAsClicked(QWidget* w) {
  if (w->focusPolicy() & Qt::ClickFocus) w->setFocus(Qt::MouseFocusReason);
}

}  // namespace

ScriptDriver::ScriptDriver(ScriptSession& session, std::function<void(int)> endProgram)
    : session_(session), endProgram_(std::move(endProgram)) {
  timer_.setSingleShot(true);
  timer_.setInterval(0);
  connect(&timer_, &QTimer::timeout, this, &ScriptDriver::step);
  qApp->installEventFilter(this);
  schedule();
}

bool ScriptDriver::eventFilter(QObject* watched, QEvent* event) {
  const bool shown = event->type() == QEvent::Show;
  if (shown || event->type() == QEvent::WindowActivate) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && isOrdinaryWindow(w)) {
      if (shown && !event->spontaneous()) session_.transcript().event({"window", captionOf(w)});
      std::erase_if(windows_, [w](const QPointer<QWidget>& p) { return !p || p == w; });
      windows_.emplace_back(w);
      // A window that appears may start a modal loop the driver must act in.
      if (shown) schedule();
    }
  }
  return false;
}

// Delivers what is pending (window activation, queued calls, deferred
// work) before the next move, as it would be before a person's next move.
void ScriptDriver::settle() {
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  for (int round = 0; round < 16 && dispatcher->processEvents(QEventLoop::AllEvents); ++round) {
  }
}

QWidget* ScriptDriver::activeWindow() const {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
    if (*it && (*it)->isVisible()) return *it;
  return nullptr;
}

void ScriptDriver::step() {
  // An action still running in this modal context (its handler pumps
  // events, or its modal window has just closed): its return schedules the
  // next step.
  if (!running_.empty() && running_.back() == QApplication::activeModalWidget()) return;
  running_.emplace_back(QApplication::activeModalWidget());
  settle();
  running_.back() = QApplication::activeModalWidget();
  if (session_.empty()) {
    endProgram_(0);
    return;
  }
  QWidget* window = activeWindow();
  if (!window) {
    // Nothing shown: a window that appears schedules the next step, the end
    // of the event loop ends the run.
    running_.pop_back();
    return;
  }
  perform(session_.take(), window);
  running_.pop_back();
  schedule();
}

void ScriptDriver::perform(const ScriptAction& action, QWidget* window) {
  if (action.verb == "press") {
    press(control(action, window));
  } else if (action.verb == "set") {
    QWidget* box = control(action, window);
    // An editable combo box takes the text into its own text box, as if
    // typed there.
    if (auto* combo = qobject_cast<QComboBox*>(box)) {
      if (!combo->isEditable() || !combo->lineEdit())
        session_.fail("an editable combo box " + action.name, action.source);
      box = combo->lineEdit();
    }
    if (!qobject_cast<QLineEdit*>(box) && !qobject_cast<QTextEdit*>(box) && !qobject_cast<QPlainTextEdit*>(box))
      session_.fail("a text box " + action.name, action.source);
    type(box, QString::fromStdString(action.text));
  } else if (action.verb == "key") {
    const std::optional<TypedKey> key = keyNamed(QString::fromStdString(action.text));
    if (!key) session_.fail("Enter|PageUp|PageDown|Tab or one character", action.source);
    QWidget* target = control(action, window);
    QPointer<QWidget> alive = target;
    focusAsClicked(target);
    if (alive) sendKey(target, key->code, key->text);
  } else if (action.verb == "close") {
    window->close();
  } else {
    session_.fail("press|set|key|close", action.source);
  }
}

QWidget* ScriptDriver::control(const ScriptAction& action, QWidget* window) {
  bool found = false;
  for (QWidget* w : window->findChildren<QWidget*>(QString::fromStdString(action.name))) {
    if (w->window() != window) continue;
    if (w->isVisible() && w->isEnabled()) return w;
    found = true;
  }
  session_.fail(std::string(found ? "an enabled control of window \"" : "a control of window \"") +
                    captionOf(window) + "\"",
                action.source);
}

void ScriptDriver::press(QWidget* target) {
  QPointer<QWidget> alive = target;
  focusAsClicked(target);
  if (!alive) return;
  if (auto* button = qobject_cast<QAbstractButton*>(target)) {
    button->click();
    return;
  }
  const QPointF local(target->width() / 2.0, target->height() / 2.0);
  const QPointF global = target->mapToGlobal(local);
  QMouseEvent down(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &down);
  if (!alive) return;
  QMouseEvent up(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &up);
}

// Replaces the box's text as a person does: focus the box, select all,
// delete, then type. ASCII characters come as key presses (line breaks as
// Enter), other text as input-method commits, the way Chinese text arrives,
// so key filters, validators and the text signals all see it.
void ScriptDriver::type(QWidget* box, const QString& text) {
  QPointer<QWidget> alive = box;
  focusAsClicked(box);
  if (!alive) return;
  bool hasText = false;
  if (auto* line = qobject_cast<QLineEdit*>(box)) {
    line->selectAll();
    hasText = !line->text().isEmpty();
  } else if (auto* rich = qobject_cast<QTextEdit*>(box)) {
    rich->selectAll();
    hasText = !rich->document()->isEmpty();
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
    plain->selectAll();
    hasText = !plain->document()->isEmpty();
  }
  if (hasText) sendKey(box, Qt::Key_Delete, QString());

  QString committed;
  auto commit = [&] {
    if (committed.isEmpty() || !alive) return;
    QInputMethodEvent event;
    event.setCommitString(committed);
    QCoreApplication::sendEvent(box, &event);
    committed.clear();
  };
  for (char32_t c : text.toUcs4()) {
    if (!alive) return;
    if (c >= 0x80) {
      committed += QString::fromUcs4(&c, 1);
      continue;
    }
    commit();
    if (!alive) return;
    if (c == '\n')
      sendKey(box, Qt::Key_Return, "\r");
    else
      sendKey(box, keyOf(c), QString(QChar(c)));
  }
  commit();
}

}  // namespace ui
