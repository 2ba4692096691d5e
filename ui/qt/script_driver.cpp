#include "script_driver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTableView>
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

// The key of a `key` action: Enter, Esc, PageUp, PageDown, Tab, the arrows
// Left, Right, Up, Down, or one character.
std::optional<TypedKey> keyNamed(const QString& name) {
  if (name == "Enter") return TypedKey{Qt::Key_Return, "\r"};
  if (name == "Esc") return TypedKey{Qt::Key_Escape, QString(QChar(27))};
  if (name == "Left") return TypedKey{Qt::Key_Left, {}};
  if (name == "Right") return TypedKey{Qt::Key_Right, {}};
  if (name == "Up") return TypedKey{Qt::Key_Up, {}};
  if (name == "Down") return TypedKey{Qt::Key_Down, {}};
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
  static const QRegularExpression cellName(R"(^(.+)\((\d+),(\d+)\)$)");
  const QRegularExpressionMatch cell = cellName.match(QString::fromStdString(action.name));
  if (action.verb == "press" && cell.hasMatch()) {
    ScriptAction grid = action;
    grid.name = cell.captured(1).toStdString();
    pressCell(action, control(grid, window), cell.captured(2).toInt(), cell.captured(3).toInt());
  } else if (action.verb == "press") {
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
    if (!key) session_.fail("Enter|Esc|PageUp|PageDown|Tab|Left|Right|Up|Down or one character", action.source);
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

// Clicks cell (row, col) of a grid. Rows and columns count a grid's fixed
// header rows and columns (the view's "fixedRows" and "fixedCols"
// properties, 0 when absent), which the view shows as its headers: a fixed
// cell is clicked on its header section.
void ScriptDriver::pressCell(const ScriptAction& action, QWidget* target, int row, int col) {
  auto* view = qobject_cast<QTableView*>(target);
  if (!view || !view->model()) session_.fail("a grid " + action.name, action.source);
  const int fixedRows = view->property("fixedRows").toInt();
  const int fixedCols = view->property("fixedCols").toInt();
  QAbstractItemModel* model = view->model();
  const int r = row - fixedRows;
  const int c = col - fixedCols;
  if ((r >= 0 && r >= model->rowCount()) || (c >= 0 && c >= model->columnCount()))
    session_.fail("a cell of grid " + action.name, action.source);
  QPointer<QWidget> alive = view;
  focusAsClicked(view);
  if (!alive) return;
  QWidget* surface = nullptr;
  QPoint local;
  if (r >= 0 && c >= 0) {
    const QModelIndex index = model->index(r, c);
    view->scrollTo(index);
    surface = view->viewport();
    local = view->visualRect(index).center();
  } else if (r < 0 && c >= 0) {
    QHeaderView* header = view->horizontalHeader();
    surface = header->viewport();
    local = QPoint(header->sectionViewportPosition(c) + header->sectionSize(c) / 2, header->height() / 2);
  } else if (c < 0 && r >= 0) {
    view->scrollTo(model->index(r, 0));
    QHeaderView* header = view->verticalHeader();
    surface = header->viewport();
    local = QPoint(header->width() / 2, header->sectionViewportPosition(r) + header->sectionSize(r) / 2);
  } else {
    return;  // the corner cell: nothing to click
  }
  const QPointF global = surface->mapToGlobal(QPointF(local));
  QMouseEvent down(QEvent::MouseButtonPress, QPointF(local), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(surface, &down);
  if (!alive) return;
  QMouseEvent up(QEvent::MouseButtonRelease, QPointF(local), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(surface, &up);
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
