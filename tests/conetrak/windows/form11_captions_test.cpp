// The liquefaction dialog at the screen's size, as it opens: every label,
// button and the help box show their whole text (the help box its seven
// lines without scrolling).

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QWidget>

#include "conetrak/liquefaction/form11.h"
#include "tests/support/qt_application.h"
#include "ui/qt/text_fit.h"

namespace {

class NoDialogs : public ui::Dialogs {
 public:
  std::string inputBox(const std::string&, const std::string&, const std::string&) override { return {}; }
  ui::Button messageBox(const std::string&, ui::Buttons, ui::Icon, const std::optional<std::string>&) override {
    return ui::Button::Ok;
  }
  void beep() override {}
  bool launchProgram(const std::string&, ui::WindowStyle) override { return false; }
  void openDocument(const std::string&) override {}
};

TEST(Form11Captions, EveryTextShowsWhole) {
  testsupport::ensureQtApplication("test_conetrak_windows");
  NoDialogs dialogs;
  conetrak::LiquefactionDialogState state;
  conetrak::Form11 form(dialogs, state, nullptr, [](int) {});
  form.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
  form.show();
  for (QWidget* control : form.findChildren<QWidget*>())
    EXPECT_TRUE(ui::captionFits(control)) << control->objectName().toStdString();
  auto* help = form.findChild<QPlainTextEdit*>("Text2");
  EXPECT_TRUE(help->toPlainText().endsWith(QString::fromUtf8("注意:使用该功能前必须先自动生成静力触探柱状图数据!")));
  EXPECT_EQ(help->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  // Restored to its design size, the help box is too small for its seven
  // lines: it scrolls again.
  form.resize(634, 454);
  EXPECT_EQ(help->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

}  // namespace
