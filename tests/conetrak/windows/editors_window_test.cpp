// The editors' windows inside the test process, where the scripted mode
// cannot reach: text that arrives by paste or input method, the modeless
// Form7 while the menu is used again, and where the focus goes after a
// paged editor or the column-data builder.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <string>
#include <vector>

#include "conetrak/prepare/column_editor_window.h"
#include "conetrak/prepare/editor_boxes.h"
#include "conetrak/shell/form1.h"
#include "tests/support/program_run.h"
#include "tests/support/project_fixture.h"
#include "tests/support/qt_application.h"
#include "ui/qt/geometry.h"
#include "ui/qt/program_runtime.h"
#include "ui/script.h"

namespace {

using conetrak::InputVerdict;
using testsupport::gbkLines;
using testsupport::ProjectFixture;

void ensureApplication() {
  if (testsupport::ensureQtApplication("test_conetrak_windows"))
    ui::installFontSubstitutions();  // the fonts the programs show
}

void paste(QWidget* box, const QString& text) {
  QApplication::clipboard()->setText(text);
  if (auto* line = qobject_cast<QLineEdit*>(box)) line->paste();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) plain->paste();
}

void commit(QWidget* box, const QString& text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  QCoreApplication::sendEvent(box, &event);
}

TEST(EditorBoxes, PastedAndCommittedTextIsRefusedLikeTypedText) {
  ensureApplication();
  std::vector<InputVerdict> refusals;
  auto note = [&](const InputVerdict& v) { refusals.push_back(v); };

  conetrak::GuardedLineEdit value(conetrak::kGroupBoxRules, note, nullptr);
  value.setValue("12");
  paste(&value, "3,4");
  paste(&value, "3\n4");
  commit(&value, ",");
  commit(&value, "\r");
  value.setCursorPosition(0);
  paste(&value, "\"");
  commit(&value, QString::fromUtf8("粉😀"));
  EXPECT_EQ(value.value(), "12");
  ASSERT_EQ(refusals.size(), 6u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(refusals[i].kind, InputVerdict::Refuse) << i;
  EXPECT_EQ(refusals[5].kind, InputVerdict::NotGbk);
  EXPECT_EQ(refusals[5].character, "😀");
  value.end(false);
  paste(&value, "5");
  commit(&value, QString::fromUtf8("米"));
  EXPECT_EQ(value.value(), "125米");

  refusals.clear();
  conetrak::GuardedLineEdit hole(conetrak::kHoleBoxRules, note, nullptr);
  hole.setValue("K1.5");  // a point read from the file stays
  paste(&hole, ".");
  EXPECT_EQ(hole.value(), "K1.5");
  paste(&hole, "6");
  EXPECT_EQ(hole.value(), "K1.56");
  EXPECT_EQ(refusals.size(), 1u);

  refusals.clear();
  conetrak::LineTextBox text(note, nullptr);
  paste(&text, QString::fromUtf8("1, 1.2,粉土😀"));
  commit(&text, QString::fromUtf8("😀"));
  EXPECT_EQ(text.toPlainText(), "");
  EXPECT_EQ(refusals.size(), 2u);
  paste(&text, "1, 1.2");  // pasted blanks stay, typed ones do not
  QKeyEvent blank(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
  QCoreApplication::sendEvent(&text, &blank);
  EXPECT_EQ(text.toPlainText(), "1, 1.2");
}

// A menu window in the test process, its boxes answered from `script`.
struct Menu {
  ProjectFixture fx;
  testsupport::TempDir scratch;
  ui::ScriptSession session;
  ui::ScriptedDialogs dialogs;
  conetrak::Form1 form;

  explicit Menu(const std::string& script)
      : session((ensureApplication(), ui::parseScript(script)), scratch.file("transcript.txt")),
        dialogs(session, fx.programFolder()),
        form(dialogs, [](int) {}) {
    session.setFailHook([](int) { throw ui::ScriptFailure("script"); });
    form.show();
  }
};

// The file an editor shows it holds, in its file name box.
std::string shownFile(const QWidget* editor) { return editor->findChild<QLabel*>("wjm")->text().toStdString(); }

TEST(MenuEditors, AnOpenForm7KeepsItsHoleWhileTheHandoffChanges) {
  Menu menu("answer zk2\nanswer zk3\nanswer zk3\n");
  menu.fx.write("YSQZK2.XM1", "1, 1.5,198.40,382.1,1\n");
  menu.form.button(7)->click();
  auto* form7 = menu.form.findChild<conetrak::ColumnEditorWindow*>();
  ASSERT_NE(form7, nullptr);
  EXPECT_TRUE(form7->isVisible());
  EXPECT_FALSE(form7->isModal());
  EXPECT_EQ(shownFile(form7), menu.fx.data() + "YSQZK2.XM1");

  // The menu stays usable; asking again names another hole in the hand-off
  // and brings the same editor forward with its own hole.
  menu.form.button(7)->click();
  EXPECT_EQ(menu.form.findChildren<conetrak::ColumnEditorWindow*>().size(), 1u);
  EXPECT_EQ(shownFile(form7), menu.fx.data() + "YSQZK2.XM1");
  EXPECT_NE(testsupport::readBytes(menu.fx.programFolder() + "SJGX").find(",ZK3,"), std::string::npos);
  form7->findChild<QPushButton*>("ML(6)")->click();
  EXPECT_EQ(menu.fx.bytes("YSQZK2.XM1"), gbkLines({"1, 1.5,198.40,382.1,1"}));
  EXPECT_FALSE(menu.fx.exists("YSQZK3.XM1"));

  // Once closed, the next one loads the hole then named.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(menu.form.findChild<conetrak::ColumnEditorWindow*>(), nullptr);
  menu.form.button(7)->click();
  form7 = menu.form.findChild<conetrak::ColumnEditorWindow*>();
  ASSERT_NE(form7, nullptr);
  EXPECT_EQ(shownFile(form7), menu.fx.data() + "YSQZK3.XM1");
  form7->findChild<QPushButton*>("ML(7)")->click();
}

TEST(MenuEditors, ThePagedEditorsHandTheFocusToTheirStatisticsButton) {
  for (auto [editor, statistics] : {std::pair{5, 6}, {10, 11}}) {
    Menu menu("answer 2\n");
    QTimer::singleShot(0, [] {
      if (QWidget* w = QApplication::activeModalWidget()) w->findChild<QPushButton*>("ML(7)")->click();
    });
    menu.form.button(editor)->click();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(menu.form.focusWidget(), menu.form.button(statistics)) << editor;
  }
}

}  // namespace

namespace {

TEST(MenuFocus, BuildersHandTheFocusOnOnlyWhenTheyRanToTheirEnd) {
  {
    Menu menu("");
    menu.fx.write("DK.XM1", "K1,10,2.0,,1,,,,,,1\nEND,,,,,,,,,,\n");
    menu.fx.write("DCSH.XM1", "1,1,,,,,\nEND,,,,,,\n");
    menu.fx.write("DCSJ.XM1", "K1,1,2.0,1\nEND,,,\n");
    menu.fx.write("DQK1.XM1", ".01\n100,100,100,100,100\n");
    menu.form.button(12)->setFocus();
    menu.form.button(1)->click();
    EXPECT_TRUE(menu.fx.exists("YDQK1.XM1"));
    EXPECT_EQ(menu.form.focusWidget(), menu.form.button(2));
  }
  // The layered builders hand it on to the editor of what they built.
  for (auto [builder, editor] : {std::pair{4, 5}, {9, 10}}) {
    Menu menu("answer 0\n");
    menu.fx.write("DK.XM1", "K1,10,2.0,,1,,,,,,1\nEND,,,,,,,,,,\n");
    menu.fx.write("DCSH.XM1", "1,1,,,,,\nEND,,,,,,\n");
    menu.fx.write("YDQK1.XM1", "1, 2,1000.0,1\n");
    menu.fx.write("YSQK1.XM1", "1, 2,1000.00,20.0,1\n");
    menu.form.button(12)->setFocus();
    menu.form.button(builder)->click();
    EXPECT_EQ(menu.form.focusWidget(), menu.form.button(editor)) << builder;
  }
  {
    // Without a hole list the builder leaves after its message: the focus
    // stays where it was.
    Menu menu("button OK\n");
    menu.form.button(12)->setFocus();
    menu.form.button(1)->click();
    EXPECT_EQ(menu.form.focusWidget(), menu.form.button(12));
  }
}

}  // namespace

namespace {

// True when a line box shows the whole of `text`: with the cursor at the end
// and then at the start, the two cursor positions lie the text's full width
// apart (a box too narrow scrolls, and the distance shrinks to its width).
bool showsWholeText(QLineEdit* box, const QString& text) {
  box->setText(text);
  box->setCursorPosition(text.size());
  const int end = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
  box->setCursorPosition(0);
  const int start = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
  return end - start >= box->fontMetrics().horizontalAdvance(text) - 1;
}

// Whether a box that is not being edited shows its whole text as drawn: it
// looks the same with the cursor after the text as before it (a text too
// wide scrolls to keep the cursor in view).
bool drawsWholeText(QLineEdit* box) {
  box->setCursorPosition(static_cast<int>(box->text().size()));
  const QImage atEnd = box->grab().toImage();
  box->setCursorPosition(0);
  const QImage atStart = box->grab().toImage();
  box->setCursorPosition(static_cast<int>(box->text().size()));
  return atEnd == atStart;
}

TEST(FormLook, ColumnEditorsHaveNoCloseBoxAndTabLeavesTheirTextBoxes) {
  Menu menu("answer zk2\n");
  menu.fx.write("YSQZK2.XM1", "1, 1.5,198.40,382.1,1\n");
  menu.form.button(7)->click();
  auto* form7 = menu.form.findChild<conetrak::ColumnEditorWindow*>();
  ASSERT_NE(form7, nullptr);
  EXPECT_FALSE(form7->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(form7->windowFlags() & Qt::WindowSystemMenuHint);

  for (const char* name : {"Text2", "BZ"}) {
    auto* box = form7->findChild<QPlainTextEdit*>(name);
    ASSERT_NE(box, nullptr) << name;
    box->setFocus();
    const QString before = box->toPlainText();
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
    QApplication::sendEvent(box, &tab);
    EXPECT_EQ(box->toPlainText(), before) << name;
    EXPECT_NE(QApplication::focusWidget(), box) << name;
  }
  // A TAB that arrives by paste is refused too, so none reaches the file.
  auto* text = form7->findChild<QPlainTextEdit*>("Text2");
  paste(text, "2, 3.0\t,201.5,400.2,1");
  EXPECT_EQ(text->toPlainText().indexOf('\t'), -1);
  form7->findChild<QPushButton*>("ML(6)")->click();
  EXPECT_EQ(menu.fx.bytes("YSQZK2.XM1"), gbkLines({"1, 1.5,198.40,382.1,1"}));
}

TEST(FormLook, PagedEditorValueBoxesShowTheirWholeTextAndTabLeavesTheHelpBox) {
  Menu menu("answer 2\n");
  menu.fx.write("SQT2.XM1", "\"ZK1\",2.5,3056.25,112.5\n\"END\",0,0,0\n");
  bool checked = false;
  QTimer::singleShot(0, [&] {
    QWidget* form10 = QApplication::activeModalWidget();
    if (!form10) return;
    for (const char* name : {"KH(0)", "CH(0)", "SD(0)", "YTDM(0)", "SD(8)"}) {
      auto* box = form10->findChild<QLineEdit*>(name);
      EXPECT_NE(box, nullptr) << name;
      if (box) {
        EXPECT_TRUE(showsWholeText(box, "13056.25")) << name;
      }
    }
    auto* help = form10->findChild<QPlainTextEdit*>();
    EXPECT_NE(help, nullptr);
    if (help) {
      EXPECT_TRUE(help->tabChangesFocus());
    }
    checked = true;
    form10->findChild<QPushButton*>("ML(7)")->click();
  });
  menu.form.button(10)->click();
  EXPECT_TRUE(checked);
}

// The paged editors keep their forms' sizes (9540 x 6276 and 9360 x 6288
// twips), and every value of the sample's layered data shows whole in its
// box, in place: in a smaller font where bold 宋体 12 is too wide.
TEST(FormLook, PagedEditorsKeepTheirFormSizeAndShowEverySampleValueWhole) {
  testsupport::TempDir sample;
  testsupport::laySampleProject(sample.path());
  struct Case {
    const char* file;
    const char* layer;
    int button;  // of the menu window
    int widthTwips, heightTwips;
  };
  const Case cases[] = {
      {"DQT2.XM1", "2", 5, 9540, 6276},  {"DQT3.XM1", "3", 5, 9540, 6276},
      {"DQT4.XM1", "4", 5, 9540, 6276},  {"SQT2.XM1", "2", 10, 9360, 6288},
      {"SQT3.XM1", "3", 10, 9360, 6288}, {"SQT4.XM1", "4", 10, 9360, 6288},
  };
  for (const Case& c : cases) {
    Menu menu(std::string("answer ") + c.layer + "\n");
    menu.fx.writeBytes(c.file, testsupport::readBytes(sample.file(std::string("data/") + c.file)));
    int values = 0;
    QTimer::singleShot(0, [&] {
      QWidget* editor = QApplication::activeModalWidget();
      if (!editor) return;
      EXPECT_EQ(editor->width(), ui::twips(c.widthTwips)) << c.file;
      EXPECT_EQ(editor->height(), ui::twips(c.heightTwips)) << c.file;
      editor->findChild<QPlainTextEdit*>()->setFocus();  // no box draws a cursor
      // The boxes of one column share its width.
      const int columnWidth = editor->findChild<QLineEdit*>("KH(0)")->width();
      for (QLineEdit* box : editor->findChildren<QLineEdit*>()) {
        if (box->objectName() == "YH") continue;
        EXPECT_EQ(box->width(), columnWidth) << c.file << " " << box->objectName().toStdString();
        if (box->text().isEmpty()) continue;
        ++values;
        EXPECT_TRUE(drawsWholeText(box)) << c.file << " " << box->text().toStdString();
      }
      editor->findChild<QPushButton*>("ML(7)")->click();
    });
    menu.form.button(c.button)->click();
    EXPECT_GT(values, 0) << c.file;
  }
}

// A group box of the paged editors shows its whole text once it is left:
// the form's bold 宋体 12 where the text fits, a smaller size for that box
// down to 7 pt where it does not, and a wider box only beyond that.
TEST(FormLook, PagedEditorGroupBoxesShrinkTheirFontToShowLongTexts) {
  Menu menu("answer 2\n");
  menu.fx.write("DQT2.XM1", "ZK1,2.20, 104.6\nZK3,2.50, 98.3\n");
  struct Case {
    const char* text;
    bool formFont;  // bold 宋体 12 kept
    bool widened;   // too long for 7 pt
  };
  const Case cases[] = {
      {"98.3", true, false},
      {"2864", true, false},
      {"13056.25", false, false},
      {"12345.678", false, false},
      {"-1234567.89", false, false},
      {"123456789012345678901234567890", false, true},
      {"104.6", true, false},  // back in its place and font
  };
  bool checked = false;
  QTimer::singleShot(0, [&] {
    QWidget* form5 = QApplication::activeModalWidget();
    if (!form5) return;
    auto* box = form5->findChild<QLineEdit*>("YTDM(0)");
    auto* next = form5->findChild<QLineEdit*>("KH(1)");
    const QRect place = box->geometry();
    for (const Case& c : cases) {
      box->setFocus();
      box->selectAll();
      box->insert(QString::fromUtf8(c.text));  // as typed
      next->setFocus();                        // the box is left
      QCoreApplication::processEvents();
      EXPECT_EQ(box->text().toStdString(), c.text);
      EXPECT_TRUE(drawsWholeText(box)) << c.text;
      const QFont font = box->font();
      EXPECT_EQ(font.family().toStdString(), "宋体") << c.text;
      EXPECT_TRUE(font.bold()) << c.text;
      if (c.formFont) {
        EXPECT_EQ(font.pointSizeF(), 12.0) << c.text;
      } else {
        EXPECT_LT(font.pointSizeF(), 12.0) << c.text;
        EXPECT_GE(font.pointSizeF(), 7.0) << c.text;
      }
      if (c.widened) {
        EXPECT_EQ(font.pointSizeF(), 7.0) << c.text;
        EXPECT_GT(box->width(), place.width()) << c.text;
        EXPECT_EQ(box->x(), place.x()) << c.text;
      } else {
        EXPECT_EQ(box->geometry(), place) << c.text;
      }
    }
    checked = true;
    form5->findChild<QPushButton*>("ML(7)")->click();
  });
  menu.form.button(5)->click();
  EXPECT_TRUE(checked);
}

TEST(FormLook, MenuFrameCaptionsTouchNoButton) {
  Menu menu("");
  for (const char* name : {"Frame1", "Frame2"}) {
    auto* frame = menu.form.findChild<QGroupBox*>(name);
    ASSERT_NE(frame, nullptr) << name;
    const int captionBottom = frame->fontMetrics().height();
    for (QPushButton* b : frame->findChildren<QPushButton*>()) {
      EXPECT_GE(b->y(), captionBottom) << b->objectName().toStdString();
      EXPECT_LE(b->geometry().bottom(), frame->height()) << b->objectName().toStdString();
    }
    // The frames stay clear of the buttons outside them.
    for (int n : {1, 12, 15})
      EXPECT_FALSE(frame->geometry().intersects(menu.form.button(n)->geometry())) << name << n;
  }
}

}  // namespace
