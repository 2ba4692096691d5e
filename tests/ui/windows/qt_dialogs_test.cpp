// The dialogs for a person: Chinese button texts, the program's name as the
// title of a box without one, and the button pressed coming back.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "tests/ui/child_process.h"
#include "ui/qt/program_runtime.h"
#include "ui/script.h"

namespace {

// Once the box is open: checks its title and clicks the button with `text`.
// A box that does not fit ends the child at once with status 20.
void clickInMessageBox(const char* title, const char* text) {
  QTimer::singleShot(0, [=] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || box->windowTitle() != QString::fromUtf8(title)) _exit(20);
    for (QAbstractButton* b : box->buttons())
      if (b->text() == QString::fromUtf8(text)) return b->click();
    _exit(20);
  });
}

// Once the input box is open: checks prompt and default, then types `answer`
// and presses OK, or presses Cancel when `answer` is null. A box that does
// not fit ends the child at once with status 21.
void answerInputBox(const char* prompt, const char* defaultText, const char* answer) {
  QTimer::singleShot(0, [=] {
    auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    if (!box || box->labelText() != QString::fromUtf8(prompt) ||
        box->textValue() != QString::fromUtf8(defaultText))
      _exit(21);
    if (answer) {
      box->setTextValue(QString::fromUtf8(answer));
      box->accept();
    } else {
      box->reject();
    }
  });
}

TEST(QtDialogs, ShowChineseButtonsAndReturnThePressedOne) {
  const int status = uitest::runInChild([] {
    unsetenv("UI_SCRIPT");
    int argc = 1;
    char name[] = "mini";
    char* argv[] = {name, nullptr};
    ui::ProgramRuntime runtime(argc, argv, "Liqsand");
    if (runtime.scripted()) return 10;
    ui::Dialogs& d = runtime.dialogs();
    clickInMessageBox("Liqsand", "否");
    if (d.messageBox("替换？", ui::Buttons::YesNoCancel, ui::Icon::Question, std::nullopt) != ui::Button::No)
      return 11;
    clickInMessageBox("错误", "重试");
    if (d.messageBox("写保护！", ui::Buttons::RetryCancel, ui::Icon::Critical, std::string("错误")) !=
        ui::Button::Retry)
      return 12;
    clickInMessageBox("Liqsand", "取消");
    if (d.messageBox("继续？", ui::Buttons::OkCancel, ui::Icon::None, std::nullopt) != ui::Button::Cancel)
      return 13;
    answerInputBox("请输入孔号", "K1", "K12");
    if (d.inputBox("请输入孔号", "输入孔号", "K1") != "K12") return 14;
    answerInputBox("请输入层号", "2", nullptr);
    if (!d.inputBox("请输入层号", "输入层号", "2").empty()) return 15;
    return 0;
  });
  EXPECT_EQ(status, 0);
}

}  // namespace

namespace {

// Once the box is open: its width must hold the whole title and the longest
// prompt line in the box's own font; then it is closed. A box that is too
// narrow ends the child with status 22.
void checkWidthAndClose(const char* title, const char* longestLine) {
  QTimer::singleShot(0, [=] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box) _exit(22);
    box->adjustSize();
    const int titleWidth = box->fontMetrics().horizontalAdvance(QString::fromUtf8(title));
    const int lineWidth = box->fontMetrics().horizontalAdvance(QString::fromUtf8(longestLine));
    if (box->width() < titleWidth + 100 || box->width() < lineWidth) _exit(22);
    if (auto* input = qobject_cast<QInputDialog*>(box)) return input->reject();
    if (auto* message = qobject_cast<QMessageBox*>(box)) return message->buttons().front()->click();
    _exit(22);
  });
}

TEST(QtDialogs, BoxesAreWideEnoughForTheirWholeTitleAndPrompt) {
  const int status = uitest::runInChild([] {
    unsetenv("UI_SCRIPT");
    int argc = 1;
    char name[] = "mini";
    char* argv[] = {name, nullptr};
    ui::ProgramRuntime runtime(argc, argv, "Conetrak");
    ui::Dialogs& d = runtime.dialogs();
    // A soil-code question: a long title over a short list of codes.
    const char* title = "3层岩土名称: 粉质黏土夹粉土薄层请输入确定承载力岩土代码";
    checkWidthAndClose(title, "12-自定义经验公式");
    d.inputBox("0-没有\n1-老粘性土\n12-自定义经验公式", title, "2");
    checkWidthAndClose(title, "短");
    d.messageBox("短", ui::Buttons::Ok, ui::Icon::Information, std::string(title));
    return 0;
  });
  EXPECT_EQ(status, 0);
}

// Where the desktop has no opener, a box names the saved file by its whole
// path; after OK the program goes on. A box that does not fit ends the child
// with status 23, no box with 24.
TEST(QtDialogs, ADocumentTheDesktopCannotOpenIsNamedByItsWholePath) {
  const int status = uitest::runInChild([] {
    unsetenv("UI_SCRIPT");
    setenv("PATH", "/nonexistent", 1);
    const std::string folder = ui::currentFolder();
    int argc = 1;
    char name[] = "mini";
    char* argv[] = {name, nullptr};
    ui::ProgramRuntime runtime(argc, argv, "Liqsand");
    const std::string expected = "没有能打开该文件的程序。文件已保存在:\n" + folder + "/data/表XM1.docx";
    static bool shown = false;
    QTimer::singleShot(0, [=] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || box->windowTitle() != "Liqsand" || box->text() != QString::fromStdString(expected))
        _exit(23);
      shown = true;
      box->buttons().front()->click();
    });
    runtime.dialogs().openDocument("data/表XM1.docx");
    return shown ? 0 : 24;
  });
  EXPECT_EQ(status, 0);
}

}  // namespace
