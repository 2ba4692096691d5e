#include "qt_dialogs.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShowEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>

#include "ui/qt/box_placement.h"
#include "ui/script.h"

namespace ui {

namespace {

QMessageBox::StandardButton standardButton(Button b) {
  switch (b) {
    case Button::Ok: return QMessageBox::Ok;
    case Button::Cancel: return QMessageBox::Cancel;
    case Button::Yes: return QMessageBox::Yes;
    case Button::No: return QMessageBox::No;
    case Button::Retry: return QMessageBox::Retry;
  }
  return QMessageBox::Ok;
}

const char* chineseText(Button b) {
  switch (b) {
    case Button::Ok: return "确定";
    case Button::Cancel: return "取消";
    case Button::Yes: return "是";
    case Button::No: return "否";
    case Button::Retry: return "重试";
  }
  return "";
}

QMessageBox::Icon qtIcon(Icon i) {
  switch (i) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

// Room the window frame takes beside the title text: the icon and the
// buttons of the title bar.
constexpr int kTitleBarExtra = 140;

// The least width at which a box shows its whole title with the title bar's
// icon and buttons.
int titleBarWidth(const QString& title) {
  return QFontMetrics(QApplication::font()).horizontalAdvance(title) + kTitleBarExtra;
}

// The least width at which a box shows its whole title and every line of
// its prompt in the box's own font.
int minimumBoxWidth(const QWidget& box, const std::string& title, const std::string& prompt) {
  int width = titleBarWidth(QString::fromStdString(title));
  const QFontMetrics metrics(box.font());
  for (const QString& line : QString::fromStdString(prompt).split(QRegularExpression("\\r\\n|\\r|\\n")))
    width = std::max(width, metrics.horizontalAdvance(line) + 2 * metrics.averageCharWidth());
  return width;
}

// A message box as wide as its title and its longest line need, up to the
// width of its screen: only a line longer than that breaks, where its words
// allow. Qt's own box wraps a text wider than half the screen whenever it
// sizes itself (as it is shown, at a layout request); this one takes its
// width after each, and is placed when shown at that width.
class MessageBox : public QMessageBox {
 public:
  MessageBox(Icon icon, const QString& title, const QString& text, QWidget* parent)
      : QMessageBox(icon, title, text, NoButton, parent) {}

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    fitWidth();
    if (!event->spontaneous()) placeBox(*this);
  }

  bool event(QEvent* event) override {
    const bool handled = QMessageBox::event(event);
    if (event->type() == QEvent::LayoutRequest && isVisible()) fitWidth();
    return handled;
  }

 private:
  void fitWidth() {
    auto* label = findChild<QLabel*>("qt_msgbox_label");
    if (!label || !layout()) return;
    label->setWordWrap(false);  // unwrapped, the text asks for its longest line
    layout()->activate();
    const int widest = std::max(layout()->totalMinimumSize().width(), titleBarWidth(windowTitle()));
    const int frame = frameGeometry().width() - width();
    const int fitted = std::min(widest, screen()->availableGeometry().width() - frame);
    label->setWordWrap(true);
    layout()->activate();
    setFixedSize(fitted, layout()->totalHeightForWidth(fitted));
    // The wrap switched back and forth asks for no layout of its own.
    QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
  }
};

// An input box placed as every box is.
class InputBox : public QInputDialog {
 public:
  explicit InputBox(QWidget* parent) : QInputDialog(parent) {}

 protected:
  void showEvent(QShowEvent* event) override {
    QInputDialog::showEvent(event);
    if (!event->spontaneous()) placeBox(*this);
  }
};

}  // namespace

// An opener being watched: its pipe, and the bound after which it counts
// as opening the file.
struct QtDialogs::Opening {
  std::string path;
  DesktopOpening opener;
  std::unique_ptr<QSocketNotifier> reported;
  std::unique_ptr<QTimer> bound;

  explicit Opening(const std::string& absolutePath) : path(absolutePath), opener(absolutePath) {}
};

QtDialogs::QtDialogs(std::string programFolder, std::chrono::milliseconds openingBound)
    : programFolder_(programFolder.empty() ? currentFolder() : std::move(programFolder)),
      openingBound_(openingBound) {
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &activationWatch_, [this](QWindow* active) {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (active && window->windowHandle() == active && !window->isModal()) lastWindow_ = window;
  });
}

QWidget* QtDialogs::boxParent() const {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  return lastWindow_ && lastWindow_->isVisible() ? lastWindow_.data() : nullptr;
}

QtDialogs::~QtDialogs() = default;

std::string QtDialogs::inputBox(const std::string& prompt, const std::string& title,
                                const std::string& defaultText) {
  return inputBoxOrCancel(prompt, title, defaultText).value_or(std::string());
}

std::optional<std::string> QtDialogs::inputBoxOrCancel(const std::string& prompt,
                                                       const std::string& title,
                                                       const std::string& defaultText) {
  InputBox box(boxParent());
  box.setInputMode(QInputDialog::TextInput);
  box.setWindowTitle(QString::fromStdString(title));
  box.setLabelText(QString::fromStdString(prompt));
  box.setTextValue(QString::fromStdString(defaultText));
  box.setOkButtonText(QString::fromUtf8("确定"));
  box.setCancelButtonText(QString::fromUtf8("取消"));
  // The box's layout sets its own size from its parts, so the width goes to
  // its one label.
  box.setStyleSheet(
      QString("QLabel { min-width: %1px; }").arg(minimumBoxWidth(box, title, prompt)));
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return box.textValue().toStdString();
}

Button QtDialogs::messageBox(const std::string& text, Buttons buttons, Icon icon,
                             const std::optional<std::string>& title) {
  MessageBox box(qtIcon(icon), QString::fromStdString(title ? *title : applicationName()),
                 QString::fromStdString(text), boxParent());
  const std::vector<Button> choices = buttonsOf(buttons);
  for (Button b : choices) {
    box.addButton(standardButton(b));
    box.button(standardButton(b))->setText(QString::fromUtf8(chineseText(b)));
  }
  // The first button is the default, as in every box of the programs.
  box.setDefaultButton(standardButton(choices.front()));
  const int pressed = box.exec();
  for (Button b : choices)
    if (pressed == standardButton(b)) return b;
  // Closed without a button (Escape where Qt allows it): the last button,
  // which is Cancel or No where there is one.
  return choices.back();
}

void QtDialogs::beep() { QApplication::beep(); }

bool QtDialogs::launchProgram(const std::string& name, WindowStyle) {
  // The window style is a hint the desktop decides on; it is not passed on.
  const std::string path = findProgram(programFolder_, name);
  return !path.empty() && startDetached(path);
}

void QtDialogs::openDocument(const std::string& path) {
  // A launcher needs the whole path: the data directory may be relative.
  const std::string absolute =
      QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
  auto opening = std::make_unique<Opening>(absolute);
  if (opening->opener.verdict() != DesktopOpening::Verdict::Pending) {
    showNotOpened(absolute);  // no opener, or it could not start
    return;
  }
  // Watched from the event loop, so that the windows answer meanwhile.
  Opening* watched = opening.get();
  watched->reported =
      std::make_unique<QSocketNotifier>(watched->opener.descriptor(), QSocketNotifier::Read);
  QObject::connect(watched->reported.get(), &QSocketNotifier::activated, watched->reported.get(),
                   [this, watched] {
                     if (watched->opener.verdict() != DesktopOpening::Verdict::Pending) finish(watched);
                   });
  watched->bound = std::make_unique<QTimer>();
  watched->bound->setSingleShot(true);
  QObject::connect(watched->bound.get(), &QTimer::timeout, watched->bound.get(),
                   [this, watched] { finish(watched); });
  watched->bound->start(openingBound_);
  openings_.push_back(std::move(opening));
}

void QtDialogs::finish(Opening* opening) {
  // Still running at the bound: opening.
  const bool failed = opening->opener.verdict() == DesktopOpening::Verdict::Failed;
  const std::string path = opening->path;
  opening->reported->setEnabled(false);
  opening->bound->stop();
  // The watch goes before the box, whose own loop must not see it again;
  // its notifier and timer go once their signal has returned.
  for (auto it = openings_.begin(); it != openings_.end(); ++it) {
    if (it->get() != opening) continue;
    it->get()->reported.release()->deleteLater();
    it->get()->bound.release()->deleteLater();
    openings_.erase(it);
    break;
  }
  if (failed) showNotOpened(path);
}

void QtDialogs::showNotOpened(const std::string& absolutePath) {
  // The user is told where the saved file is.
  messageBox("没有能打开该文件的程序。文件已保存在:\n" + absolutePath, Buttons::Ok, Icon::Information,
             std::nullopt);
}

void QtDialogs::awaitOpenings() {
  if (openings_.empty()) return;
  // The box of a failed opening may be the only window left: closing it
  // must not end the application's loop before the others are in.
  const bool quitOnLastWindow = QApplication::quitOnLastWindowClosed();
  QApplication::setQuitOnLastWindowClosed(false);
  QEventLoop loop;
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, &loop, [&] {
    if (openings_.empty()) loop.quit();
  });
  check.start(50);
  loop.exec();
  QApplication::setQuitOnLastWindowClosed(quitOnLastWindow);
}

}  // namespace ui
