// The liquefaction dialog at the screen's size, as it opens: every label,
// button and the help box show their whole text (the help box its seven
// lines without scrolling).

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QWidget>

#include "conetrak/liquefaction/form11.h"
#include "tests/support/blank_aligned_text.h"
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

// The dialog at the screen's size, shown, with no dialogs behind it.
class Form11Captions : public ::testing::Test {
 protected:
  Form11Captions() {
    form.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    form.show();
  }

  bool application = testsupport::ensureQtApplication("test_conetrak_windows");
  NoDialogs dialogs;
  conetrak::LiquefactionDialogState state;
  conetrak::Form11 form{dialogs, state, nullptr, [](int) {}};
};

TEST_F(Form11Captions, EveryTextShowsWhole) {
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

// The help box's table of Pso and qco is lined up with blanks: in its font
// each range stands under its intensity.
TEST_F(Form11Captions, TheBaseValuesStandUnderTheirIntensities) {
  auto* help = form.findChild<QPlainTextEdit*>("Text2");
  testsupport::expectCjkTwiceLatinFixedPitch(help->font());
  testsupport::expectUnderHeadings(*help->document(), 1,
                                   {{2, "5.0~6.0", "7度"}, {2, "11.5~13.0", "8度"}, {2, "18.0~20.0", "9度"},
                                    {3, "4.6~5.5", "7度"}, {3, "10.5~11.8", "8度"}, {3, "16.4~18.2", "9度"}});
}

}  // namespace
