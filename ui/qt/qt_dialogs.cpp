#include "qt_dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "ui/script.h"

namespace ui {

namespace {

// Boxes belong to the window the user is working in.
QWidget* boxParent() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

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

}  // namespace

QtDialogs::QtDialogs(std::string programFolder)
    : programFolder_(programFolder.empty() ? currentFolder() : std::move(programFolder)) {}

std::string QtDialogs::inputBox(const std::string& prompt, const std::string& title,
                                const std::string& defaultText) {
  return inputBoxOrCancel(prompt, title, defaultText).value_or(std::string());
}

std::optional<std::string> QtDialogs::inputBoxOrCancel(const std::string& prompt,
                                                       const std::string& title,
                                                       const std::string& defaultText) {
  QInputDialog box(boxParent());
  box.setInputMode(QInputDialog::TextInput);
  box.setWindowTitle(QString::fromStdString(title));
  box.setLabelText(QString::fromStdString(prompt));
  box.setTextValue(QString::fromStdString(defaultText));
  box.setOkButtonText(QString::fromUtf8("确定"));
  box.setCancelButtonText(QString::fromUtf8("取消"));
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return box.textValue().toStdString();
}

Button QtDialogs::messageBox(const std::string& text, Buttons buttons, Icon icon,
                             const std::optional<std::string>& title) {
  QMessageBox box(qtIcon(icon), QString::fromStdString(title ? *title : applicationName()),
                  QString::fromStdString(text), QMessageBox::NoButton, boxParent());
  const std::vector<Button> choices = buttonsOf(buttons);
  for (Button b : choices) {
    box.addButton(standardButton(b));
    box.button(standardButton(b))->setText(QString::fromUtf8(chineseText(b)));
  }
  // The first button is the default, as in the original boxes.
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
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

}  // namespace ui
