// The two windows inside the test process: the site window's boxes, Enter
// moves and refused texts; in the grid window the commands attached from
// outside run after the grid's copy (and after the save for the reports
// that save first), the current cell after the load, and the buttons on a
// loaded window.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QWindow>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QCloseEvent>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTextEdit>

#include "liqsand/data/form2.h"
#include "liqsand/data/form4.h"
#include "liqsand/data/point_file.h"
#include "liqsand/data/point_save.h"
#include "tests/support/program_run.h"
#include "tests/support/project_fixture.h"
#include "tests/support/qt_application.h"
#include "ui/script.h"

namespace {

using testsupport::gbkLines;
using Lines = std::vector<std::string>;

void ensureApplication() { testsupport::ensureQtApplication("test_liqsand_windows"); }

const Lines kPoints{"ZK1,3,3.65,5,9.5,1.80,1.20,4.00,,,,,3.40~4.60,,", "ZK2,4,6.15,11,3.5,1.65,2.70,6.65,,,,,5.30~8.00,,"};

// The grid window's project: the environment, the site parameters and the
// two points of kPoints.
void layGridProject(testsupport::ProjectFixture& project) {
  ui::setApplicationName("Liqsand");
  std::ofstream(project.programFolder() + "HJSZ.TXT") << "1\r\n2\r\n3\r\n4\r\n";
  project.writeBytes("YHPB.XM1", gbkLines({"15", "1.80", "3", "4", "", "", "", "", "", "", "", "", "10", "8"}));
  project.writeBytes("JZBGYHSJ.XM1", gbkLines(kPoints));
}

struct Window {
  Window() : session(ui::parseScript(""), {}), dialogs(session) {
    session.setFailHook([](int) { throw ui::ScriptFailure("script"); });
    layGridProject(project);
    form.reload();
  }
  QPushButton* button(const char* name) { return form.findChild<QPushButton*>(name); }

  bool application = (ensureApplication(), true);
  testsupport::ProjectFixture project;
  ui::ScriptSession session;
  ui::ScriptedDialogs dialogs;
  liqsand::LiquefactionState state;
  liqsand::Form4 form{dialogs, state, [](int) {}};
};

TEST(GridWindow, TheLoadShowsThePointsWithTheFirstDataCellCurrent) {
  Window w;
  EXPECT_EQ(w.state.table.size(), 2u);
  EXPECT_EQ(w.form.grid().current(), (liqsand::GridCell{4, 1}));
  const QModelIndex current = w.form.view()->currentIndex();
  EXPECT_EQ(current.row(), 0);
  EXPECT_EQ(current.column(), 0);
  EXPECT_EQ(current.data().toString().toStdString(), "ZK1");
  EXPECT_EQ(w.form.view()->model()->rowCount(), 2900);
  EXPECT_FALSE(w.form.editor()->isVisible());
}

TEST(GridWindow, AttachedCommandsRunOnTheCopiedTableAndTheReportsSaveFirst) {
  Window w;
  std::vector<std::pair<int, std::string>> ran;  // index, the file when it ran
  for (int index : {1, 2, 5, 8, 9, 10, liqsand::Form4::kCollect})
    w.form.setCommand(index, [&, index] {
      ran.emplace_back(index, w.project.bytes("JZBGYHSJ.XM1"));
      EXPECT_EQ(w.state.table.at(0)[0], "EDITED") << index;
    });
  w.form.grid().setText(4, 1, "EDITED");
  const std::string oneLine = gbkLines(kPoints);
  for (const char* name : {"ML(1)", "ML(2)", "ML(8)"}) w.button(name)->click();
  for (const char* name : {"ML(5)", "ML(9)", "ML(10)"}) w.button(name)->click();
  w.button("ZDSC")->click();
  ASSERT_EQ(ran.size(), 7u);
  // The calculation saves itself; the two discrimination tables do not save.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ran[i].second, oneLine) << ran[i].first;
  for (int i = 3; i < 6; ++i) EXPECT_EQ(ran[i].second.substr(0, 7), "EDITED,") << ran[i].first;
  EXPECT_EQ(ran[6].first, liqsand::Form4::kCollect);
}

TEST(GridWindow, ARefusedSaveSkipsTheReportThatNeedsIt) {
  Window w;
  w.session = ui::ScriptSession(ui::parseScript("button No\n"), {});
  w.session.setFailHook([](int) { throw ui::ScriptFailure("script"); });
  bool ran = false;
  w.form.setCommand(5, [&] { ran = true; });
  w.form.grid().setText(4, 1, "");
  w.form.grid().setText(4, 2, "");
  w.button("ML(5)")->click();
  EXPECT_FALSE(ran);
  EXPECT_EQ(w.project.bytes("JZBGYHSJ.XM1"), gbkLines(kPoints));
}

// A save that fails names its cause, and the two commands over the SPT store
// do not run on a table the file does not hold.
TEST(GridWindow, AFailedSaveSkipsTheStoreCommands) {
  for (const int index : {liqsand::Form4::kSpreadsheetReport, liqsand::Form4::kExport}) {
    Window w;
    std::filesystem::remove_all(w.project.data());
    w.session = ui::ScriptSession(ui::parseScript("button OK\n"), {});
    w.session.setFailHook([](int) { throw ui::ScriptFailure("script"); });
    bool ran = false;
    w.form.setCommand(index, [&] { ran = true; });
    w.form.pressMl(index);
    EXPECT_FALSE(ran) << index;
    EXPECT_FALSE(std::filesystem::exists(w.project.data())) << index;
  }
}

TEST(GridWindow, InsertAndDeleteButtonsWorkOnTheCurrentDataRow) {
  Window w;
  w.button("ML(6)")->click();
  EXPECT_EQ(w.form.grid().text(4, 1), "");
  EXPECT_EQ(w.form.grid().text(5, 1), "ZK1");
  EXPECT_EQ(w.form.grid().text(4, 0), " 1");
  EXPECT_EQ(w.form.grid().text(2, 1), "孔号");
  w.button("ML(7)")->click();
  EXPECT_EQ(w.form.grid().text(4, 1), "ZK1");
  EXPECT_EQ(w.form.grid().text(5, 1), "ZK2");
}

// A gap in the grid ends the copy there; the commands that save ask before
// the filled rows after it are left out, the two tables that print without
// saving before they leave them out of the print, and No runs nothing.
struct GapCase {
  const char* button;
  int command;  // the attached command that must not run on No (0: none)
  const char* leftOut;  // the question's end
};
constexpr const char* kNotSaved = "将不被保存，是否继续存盘?";
constexpr const char* kNotPrinted = "将不被打印，是否继续?";

class GridGap : public testing::TestWithParam<GapCase> {};

TEST_P(GridGap, TheSavingAndPrintingCommandsAskBeforeDroppingTheRowsAfterIt) {
  ensureApplication();
  testsupport::ProjectFixture project;
  layGridProject(project);
  const std::string question = std::string("第1个数据点的孔号和层号均为空，其后的2个数据点") + GetParam().leftOut;
  liqsand::LiquefactionState state;
  bool ran = false;
  auto run = testsupport::runScripted("button No\n", [&](ui::Dialogs& d) {
    liqsand::Form4 form(d, state, [](int) {});
    form.reload();
    if (GetParam().command) form.setCommand(GetParam().command, [&] { ran = true; });
    form.grid().setCurrent({4, 1});
    form.findChild<QPushButton*>("ML(6)")->click();
    form.findChild<QPushButton*>(GetParam().button)->click();
    return true;
  });
  EXPECT_EQ(run.events, (Lines{testsupport::event({"message", "Liqsand", "question", "YesNo", question, "No"})}));
  EXPECT_FALSE(ran);
  EXPECT_EQ(project.bytes("JZBGYHSJ.XM1"), gbkLines(kPoints));
}

INSTANTIATE_TEST_SUITE_P(Buttons, GridGap,
                         testing::Values(GapCase{"ML(3)", 0, kNotSaved}, GapCase{"ML(1)", 1, kNotSaved},
                                         GapCase{"ML(5)", 5, kNotSaved}, GapCase{"ML(9)", 9, kNotSaved},
                                         GapCase{"ML(10)", 10, kNotSaved}, GapCase{"ML(2)", 2, kNotPrinted},
                                         GapCase{"ML(8)", 8, kNotPrinted}),
                         [](const testing::TestParamInfo<GapCase>& info) {
                           std::string name = info.param.button;
                           return "ML" + name.substr(3, name.size() - 4);
                         });

// Yes to each question: the two tables run on the points before the gap,
// without saving; the save then keeps those points alone.
TEST(GridWindow, YesToTheGapQuestionsPrintsAndSavesThePointsBeforeIt) {
  ensureApplication();
  testsupport::ProjectFixture project;
  layGridProject(project);
  liqsand::LiquefactionState state;
  std::vector<size_t> printed;  // the points before the gap when each table ran
  auto run = testsupport::runScripted("button Yes\nbutton Yes\nbutton Yes\n", [&](ui::Dialogs& d) {
    liqsand::Form4 form(d, state, [](int) {});
    form.reload();
    for (int index : {2, 8})
      form.setCommand(index, [&] {
        printed.push_back(liqsand::saveStopIndex(state.table));
        EXPECT_EQ(project.bytes("JZBGYHSJ.XM1"), gbkLines(kPoints)) << index;
      });
    form.grid().setCurrent({5, 1});
    form.findChild<QPushButton*>("ML(6)")->click();
    form.findChild<QPushButton*>("ML(2)")->click();
    form.findChild<QPushButton*>("ML(8)")->click();
    form.findChild<QPushButton*>("ML(3)")->click();
    return true;
  });
  EXPECT_EQ(printed, (std::vector<size_t>{1, 1}));
  const auto question = [](const char* leftOut) {
    return testsupport::event({"message", "Liqsand", "question", "YesNo",
                               std::string("第2个数据点的孔号和层号均为空，其后的1个数据点") + leftOut, "Yes"});
  };
  EXPECT_EQ(run.events, (Lines{question(kNotPrinted), question(kNotPrinted), question(kNotSaved)}));
  EXPECT_EQ(project.bytes("JZBGYHSJ.XM1"),
            gbkLines({"ZK1,3,3.65", "5,9.5,1.80,1.20", "4.00,,,", ",3.40~4.60,,"}));
  EXPECT_EQ(state.table.size(), 1u);
}

// The last point would be pushed off the grid by an insert: refused.
TEST(GridWindow, AnInsertThatWouldPushTheLastPointOffIsRefused) {
  Window w;
  w.session = ui::ScriptSession(ui::parseScript("button OK\n"), {});
  w.session.setFailHook([](int) { throw ui::ScriptFailure("script"); });
  w.form.grid().setText(liqsand::kGridRows - 1, 1, "LAST");
  w.button("ML(6)")->click();
  EXPECT_TRUE(w.session.empty());
  EXPECT_EQ(w.form.grid().text(4, 1), "ZK1");
  EXPECT_EQ(w.form.grid().text(liqsand::kGridRows - 1, 1), "LAST");
}

// Without YHPB the grid is never set up; a button then works on the points
// read from the file instead of an empty copy that would wipe the file.
TEST(GridWindow, AGridNeverSetUpLeavesThePointsAsRead) {
  ensureApplication();
  testsupport::ProjectFixture project;
  ui::setApplicationName("Liqsand");
  project.writeBytes("JZBGYHSJ.XM1", gbkLines(kPoints));
  liqsand::LiquefactionState state;
  auto run = testsupport::runScripted("button OK\n", [&](ui::Dialogs& d) {
    liqsand::Form4 form(d, state, [](int) {});
    form.reload();
    form.findChild<QPushButton*>("ML(3)")->click();
    return true;
  });
  EXPECT_EQ(run.events, (Lines{testsupport::messageEvent("没有判别砂土液化数据!", "OK", "OK", "错误")}));
  EXPECT_EQ(state.table.size(), 2u);
  liqsand::LiquefactionTable again;
  liqsand::readPointFile(project.data() + "JZBGYHSJ.XM1", again);
  EXPECT_EQ(again, state.table);
}

// Chinese typed on the grid arrives from the input method and opens the
// editor with it, as a typed key does.
TEST(GridWindow, TextFromTheInputMethodStartsAnEdit) {
  Window w;
  w.form.show();
  w.form.activateWindow();
  QCoreApplication::processEvents();
  EXPECT_TRUE(w.form.view()->testAttribute(Qt::WA_InputMethodEnabled));
  w.form.view()->setFocus();
  QInputMethodEvent typed;
  typed.setCommitString(QString::fromUtf8("粉土"));
  QCoreApplication::sendEvent(w.form.view(), &typed);
  EXPECT_TRUE(w.form.editor()->isVisible());
  EXPECT_EQ(w.form.editor()->text().toStdString(), "粉土");
  EXPECT_EQ(w.form.editor()->cursorPosition(), 2);
  w.form.view()->setFocus();
  EXPECT_EQ(w.form.grid().text(4, 1), "粉土");
}

// The window system's close (the close box, the window manager) comes to
// the window as the platform delivers it: with an edit not yet saved it asks
// as 退出 does, Cancel keeps the window, No lets it close.
TEST(GridWindow, TheWindowSystemsCloseAsksAsExitDoes) {
  ensureApplication();
  testsupport::ProjectFixture project;
  layGridProject(project);
  liqsand::LiquefactionState state;
  std::vector<bool> shownAfter;
  auto run = testsupport::runScripted("button Cancel\nbutton No\n", [&](ui::Dialogs& d) {
    liqsand::Form4 form(d, state, [](int) {});
    form.reload();
    form.show();
    QCoreApplication::processEvents();
    form.grid().setCurrent({4, 1});
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(form.view(), &typed);
    for (int i = 0; i < 2; ++i) {
      QCloseEvent close;
      QCoreApplication::sendEvent(form.windowHandle(), &close);
      shownAfter.push_back(form.isVisible());
    }
    return true;
  });
  const auto question = [](const char* answer) {
    return testsupport::event({"message", "Liqsand", "question", "YesNoCancel", "数据已修改，是否存盘?", answer});
  };
  EXPECT_EQ(run.events, (Lines{question("Cancel"), question("No")}));
  EXPECT_EQ(shownAfter, (std::vector<bool>{true, false}));
  EXPECT_EQ(project.bytes("JZBGYHSJ.XM1"), gbkLines(kPoints));
}

// A grid window still on screen when it goes (the program ending from a
// report) takes its texts down with it without the views reading them.
TEST(GridWindow, AWindowStillShownGoesAwayCleanly) {
  auto w = std::make_unique<Window>();
  w->form.show();
  QCoreApplication::processEvents();
  ASSERT_TRUE(w->form.isVisible());
  const QPointer<QTableView> view = w->form.view();
  const QPointer<QLineEdit> editor = w->form.editor();
  w.reset();
  QCoreApplication::processEvents();
  EXPECT_TRUE(view.isNull());
  EXPECT_TRUE(editor.isNull());
  for (QWidget* top : QApplication::topLevelWidgets())
    EXPECT_FALSE(top->isVisible()) << top->objectName().toStdString() << " is still shown";
}

// A key typed while the current cell is scrolled out of sight brings it
// back, so the editor stands over the cell it edits.
TEST(GridWindow, TheEditorOpensOverACellScrolledOutOfSight) {
  Window w;
  w.form.show();
  QCoreApplication::processEvents();
  QScrollBar* bar = w.form.view()->verticalScrollBar();
  bar->setValue(bar->maximum());
  QCoreApplication::processEvents();
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QCoreApplication::sendEvent(w.form.view(), &key);
  ASSERT_TRUE(w.form.editor()->isVisible());
  const QRect cell = w.form.view()->visualRect(w.form.view()->currentIndex());
  EXPECT_TRUE(w.form.view()->viewport()->rect().contains(cell.center()));
  EXPECT_EQ(w.form.editor()->geometry().top(), cell.top());
}

// The collection reloads through the same load step: everything is read
// again, and the grid rows of the old points stay until the collection
// clears them.
TEST(GridWindow, AReloadReadsEverythingAgainAndClearsNoRow) {
  Window w;
  w.project.writeBytes("JZBGYHSJ.XM1", gbkLines({"ZK7,4,5.15,10,3.0,1.90,2.00,5.50,,,,,4.50~6.50,,"}));
  w.project.writeBytes("YHPB.XM1", gbkLines({"20", "2.5", "4"}));
  w.form.grid().setCurrent({5, 3});
  w.form.reload();
  EXPECT_EQ(w.state.table.size(), 1u);
  EXPECT_EQ(w.state.maxDepth, 20);
  EXPECT_EQ(w.state.checkedLayers, (Lines{"4"}));
  EXPECT_EQ(w.form.grid().text(4, 1), "ZK7");
  EXPECT_EQ(w.form.grid().text(5, 1), "ZK2");
  EXPECT_EQ(w.form.grid().current(), (liqsand::GridCell{4, 1}));
  w.form.grid().clearPoints(2, 2900);
  w.form.reload();
  EXPECT_EQ(w.form.grid().text(5, 1), "");
}

struct SiteWindow {
  SiteWindow(const std::string& script = "") : session(ui::parseScript(script), {}), dialogs(session) {
    ui::setApplicationName("Liqsand");
    session.setFailHook([](int) { throw ui::ScriptFailure("script"); });
    project.writeBytes("YHPB.XM1", gbkLines({"20", "1.80", "3", "", "4", "", "", "", "", "", "", "", "10", "9"}));
    form.load();
    form.show();
    form.activateWindow();
    QCoreApplication::processEvents();
  }
  template <typename T>
  T* child(const char* name) { return form.findChild<T*>(name); }

  bool application = (ensureApplication(), true);
  testsupport::ProjectFixture project;
  ui::ScriptSession session;
  ui::ScriptedDialogs dialogs;
  bool opened = false;
  liqsand::Form2 form{dialogs, [this] { opened = true; }};
};

void pressEnter(QWidget* w) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QCoreApplication::sendEvent(w, &press);
}

TEST(SiteWindow, ShowsYhpbAndTheHelpAndEnterMovesAsTheWindowSays) {
  SiteWindow w;
  EXPECT_EQ(w.child<QComboBox>("Combo1")->currentText().toStdString(), "20");
  EXPECT_EQ(w.child<QComboBox>("Combo2")->currentText().toStdString(), "9");
  EXPECT_EQ(w.child<QComboBox>("Combo2")->count(), 3);
  EXPECT_EQ(w.child<QLineEdit>("Text1(3)")->text().toStdString(), "4");
  EXPECT_EQ(w.child<QLineEdit>("Text1(11)")->text().toStdString(), "10");
  EXPECT_EQ(w.child<QLabel>("WJMa")->text().toStdString(), "数据文件名:" + w.project.data() + "YHPB.XM1");
  QString help = w.child<QTextEdit>("Text2")->toPlainText();
  EXPECT_EQ(help.replace("\n", "\r\n").toStdString(), liqsand::siteHelpText());
  EXPECT_TRUE(w.child<QLineEdit>("Text1(0)")->hasFocus());
  pressEnter(w.child<QLineEdit>("Text1(0)"));
  EXPECT_TRUE(w.child<QLineEdit>("Text1(1)")->hasFocus());
  pressEnter(w.child<QLineEdit>("Text1(10)"));
  EXPECT_TRUE(w.child<QPushButton>("Command1(0)")->hasFocus());
  pressEnter(w.child<QLineEdit>("Text1(11)"));
  EXPECT_TRUE(w.child<QPushButton>("Command1(0)")->hasFocus());
}

// Enter in layer box 10 leads to the calculate button without pressing
// it; Enter on the button then saves and opens the grid.
TEST(SiteWindow, EnterOnTheCalculateButtonPressesIt) {
  SiteWindow w;
  QLineEdit* box10 = w.child<QLineEdit>("Text1(10)");
  box10->setFocus();
  pressEnter(box10);
  ASSERT_TRUE(w.child<QPushButton>("Command1(0)")->hasFocus());
  EXPECT_FALSE(w.opened);
  pressEnter(w.child<QPushButton>("Command1(0)"));
  EXPECT_TRUE(w.opened);
}

TEST(SiteWindow, ACommaTypedIntoABoxIsRefusedOnLeavingIt) {
  SiteWindow w("button OK\n");
  QLineEdit* box = w.child<QLineEdit>("Text1(2)");
  box->setText("3,5");
  emit box->editingFinished();
  EXPECT_EQ(box->text().toStdString(), "");
  EXPECT_TRUE(w.session.empty());
  w.child<QPushButton>("Command1(0)")->click();
  EXPECT_TRUE(w.opened);
  EXPECT_EQ(w.project.bytes("YHPB.XM1"), gbkLines({"20", "1.80", "3", "", "4", "", "", "", "", "", "", "", "10", "9"}));
}

}  // namespace
