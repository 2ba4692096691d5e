// Form11 inside the test process: what the scripted mode cannot see of the
// window (the combos' items as they stand, the help box, the fonts, where
// Enter moves the focus, the state shown and handed back), and the menu
// button that opens it modal.

#include "conetrak/liquefaction/form11.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "conetrak/liquefaction/cpt_liquefaction_judgement.h"
#include "conetrak/shell/form1.h"
#include "tests/support/project_fixture.h"
#include "tests/support/qt_application.h"
#include "ui/script.h"

namespace {

void ensureApplication() { testsupport::ensureQtApplication("test_conetrak_windows"); }

class QuietDialogs : public ui::Dialogs {
 public:
  std::string inputBox(const std::string&, const std::string&, const std::string&) override { return {}; }
  ui::Button messageBox(const std::string& text, ui::Buttons, ui::Icon, const std::optional<std::string>&) override {
    messages.push_back(text);
    return ui::Button::Ok;
  }
  void beep() override {}
  bool launchProgram(const std::string&, ui::WindowStyle) override { return false; }
  void openDocument(const std::string&) override {}
  std::vector<std::string> messages;
};

template <class T>
T* child(QWidget& w, const QString& name) {
  T* found = w.findChild<T*>(name);
  EXPECT_NE(found, nullptr) << name.toStdString();
  return found;
}

void pressEnter(QWidget* target) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QCoreApplication::sendEvent(target, &press);
}

TEST(Form11Window, ControlsAsTheSiteParametersNeedThem) {
  ensureApplication();
  QuietDialogs dialogs;
  conetrak::LiquefactionDialogState state;
  conetrak::Form11 form(dialogs, state, nullptr, [](int) {});
  EXPECT_EQ(form.windowTitle().toStdString(), "静力触探判断饱和砂土液化数据");
  // The labels as the engineer reads them ("PsO" and "qcO" with the letter O).
  const std::pair<const char*, const char*> labels[] = {
      {"Label1(0)", "比贯入阻力基准值PsO(MPa)"},
      {"Label1(1)", "锥尖阻力基准值qcO(MPa)"},
      {"Label1(2)", "地下水位深度(m)[可按建筑使用期间年平均最高水位采用,也可按近期年最高水位采用)"},
      {"Label2(0)", "1"},
      {"Label2(11)", "12"},
      {"Label3(0)", "1"},
      {"Label3(9)", "10"},
      {"Label4(0)", "层号"},
      {"Label4(1)", "层号"},
      {"Label5(0)", "αP"},
      {"Label5(1)", "αP"},
  };
  for (const auto& [name, text] : labels) EXPECT_EQ(child<QLabel>(form, name)->text().toStdString(), text) << name;
  EXPECT_EQ(child<QGroupBox>(form, "Frame1")->title().toStdString(), "该场地有哪几层为淤泥及淤泥质土");
  EXPECT_EQ(child<QGroupBox>(form, "Frame2")->title().toStdString(), "该场地需判断饱和粉土及砂土液化地层");
  // The muck boxes are numbered column by column: 1 2 3 down the first.
  EXPECT_EQ(child<QLabel>(form, "Label2(2)")->text(), "3");
  EXPECT_EQ(child<QLabel>(form, "Label2(2)")->x(), child<QLabel>(form, "Label2(0)")->x());
  EXPECT_GT(child<QLabel>(form, "Label2(3)")->x(), child<QLabel>(form, "Label2(2)")->x());
  // Judged rows 1 to 5 on the left, 6 to 10 on the right.
  EXPECT_GT(child<QLineEdit>(form, "Text1(20)")->x(), child<QLineEdit>(form, "Text1(19)")->x());
  for (int k = 0; k < 10; ++k) {
    auto* combo = child<QComboBox>(form, QString("Combo1(%1)").arg(k));
    ASSERT_EQ(combo->count(), 3);
    EXPECT_TRUE(combo->isEditable());
    EXPECT_EQ(combo->itemText(0).toStdString(), "砂土αP=1");
    EXPECT_EQ(combo->itemText(1).toStdString(), "3<IP<=7粉土  αP=0.60");
    EXPECT_EQ(combo->itemText(2).toStdString(), "7<IP<=10粉土 αP=0.46");
  }
  for (const char* name : {"Command1(0)", "Command1(1)"}) {
    auto* b = child<QPushButton>(form, name);
    EXPECT_EQ(b->font().family().toStdString(), "黑体");
    EXPECT_DOUBLE_EQ(b->font().pointSizeF(), 10.8);
  }
  EXPECT_EQ(child<QPushButton>(form, "Command1(0)")->text().toStdString(), "确定(&Q)");
  EXPECT_EQ(child<QPushButton>(form, "Command1(1)")->text().toStdString(), "退出(&T)");
  EXPECT_EQ(child<QPlainTextEdit>(form, "Text2")->toPlainText().toStdString(),
            "帮助:1. Pso、qco(MPa)值\n"
            "       抗震设防烈度     7度         8度          9度\n"
            "          Pso        5.0~6.0    11.5~13.0    18.0~20.0\n"
            "          qco        4.6~5.5    10.5~11.8    16.4~18.2\n"
            "     2.αP值 \n"
            "       砂土αP=1  3<IP<=7粉土 αP=0.60   7<IP<=10粉土 αP=0.46\n"
            "注意:使用该功能前必须先自动生成静力触探柱状图数据!");
}

TEST(Form11Window, EnterRunsAlongTheBoxesToTheConfirmButton) {
  ensureApplication();
  QuietDialogs dialogs;
  conetrak::LiquefactionDialogState state;
  conetrak::Form11 form(dialogs, state, nullptr, [](int) {});
  form.show();
  QApplication::setActiveWindow(&form);
  auto box = [&](int i) { return child<QLineEdit>(form, QString("Text1(%1)").arg(i)); };
  // dw to the first muck box, the last muck box to the first judged code,
  // the last judged code to 确定; the combos are not in the chain.
  for (auto [from, to] : {std::pair{0, 1}, {2, 3}, {14, 15}, {19, 20}, {23, 24}}) {
    box(from)->setFocus();
    pressEnter(box(from));
    EXPECT_TRUE(box(to)->hasFocus()) << from;
  }
  box(24)->setFocus();
  pressEnter(box(24));
  auto* confirm = child<QPushButton>(form, "Command1(0)");
  EXPECT_TRUE(confirm->hasFocus());
  // The Enter that moved the focus did not press the button.
  EXPECT_TRUE(dialogs.messages.empty());
  // Escape does not close the dialog.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(&form, &escape);
  EXPECT_TRUE(form.isVisible());
}

TEST(Form11Window, ShowsTheStateAndHandsBackWhatTheBoxesShow) {
  ensureApplication();
  QuietDialogs dialogs;
  conetrak::LiquefactionDialogState state;
  state.params.boxes[0] = "5.5";
  state.params.boxes[14] = "淤泥";
  state.params.alphaTexts[3] = "0.46";
  state.params.alphaTexts[4] = conetrak::kAlphaSilt7;
  conetrak::Form11 form(dialogs, state, nullptr, [](int) {});
  form.showState();
  EXPECT_EQ(child<QLineEdit>(form, "Text1(14)")->text().toStdString(), "淤泥");
  EXPECT_EQ(child<QComboBox>(form, "Combo1(3)")->currentText().toStdString(), "0.46");
  EXPECT_EQ(child<QComboBox>(form, "Combo1(4)")->currentIndex(), 1);
  EXPECT_EQ(form.shown(), state.params);
  // A typed αP is handed back as typed; Enter in the combo adds no item.
  auto* combo = child<QComboBox>(form, "Combo1(0)");
  combo->lineEdit()->setText("0.6");
  pressEnter(combo->lineEdit());
  EXPECT_EQ(combo->count(), 3);
  EXPECT_EQ(form.shown().alphaTexts[0], "0.6");
}

TEST(Form11Window, ALineBreakPastedIntoABoxIsRefusedAndNothingIsSaved) {
  // A one-line box keeps a pasted line break; saved, the value would take
  // two lines of JTYHPB and every later value would move on.
  ensureApplication();
  testsupport::ProjectFixture fx;
  QuietDialogs dialogs;
  conetrak::LiquefactionDialogState state;
  state.paths = {fx.data(), "XM1"};
  conetrak::Form11 form(dialogs, state, nullptr, [](int) {});
  form.showState();
  auto* muck = child<QLineEdit>(form, "Text1(3)");
  QApplication::clipboard()->setText("W\n3");
  muck->setFocus();
  muck->paste();
  ASSERT_EQ(muck->text().toStdString(), "W\n3");
  child<QPushButton>(form, "Command1(0)")->click();
  EXPECT_EQ(dialogs.messages, (std::vector<std::string>{"淤泥及淤泥质土第1格中不能有换行，请改正后再确定！"}));
  EXPECT_FALSE(fx.exists("JTYHPB.XM1"));
  EXPECT_EQ(state.params, conetrak::CptLiquefactionParams{});
}

TEST(Form11Window, TheMenuButtonOpensItModalAndMaximised) {
  ensureApplication();
  testsupport::ProjectFixture fx;
  testsupport::writeGbkFile(fx.programFolder() + "HJSZ.TXT", "1,1,1,1\n");
  QuietDialogs dialogs;
  conetrak::Form1 menu(dialogs, [](int) {});
  menu.state().liquefaction.params.boxes[1] = "4.6";  // held from before, no file
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* form = dynamic_cast<conetrak::Form11*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    seen = true;
    EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(form->parentWidget(), &menu);
    EXPECT_EQ(form->shown().boxes[1], "4.6");
    form->findChild<QPushButton*>("Command1(1)")->click();
  });
  menu.button(15)->click();
  EXPECT_TRUE(seen);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(menu.state().liquefaction.paths.dataDir, fx.data());
}

}  // namespace
