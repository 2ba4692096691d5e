// The two windows inside the test process: the site window's boxes, Enter
// moves and refused texts; in the grid window the commands attached from
// outside run after the grid's copy (and after the save for the reports
// that save first), the current cell after the load, and the buttons on a
// loaded window.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <fstream>
#include <string>
#include <vector>

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTextEdit>

#include "liqsand/data/form2.h"
#include "liqsand/data/form4.h"
#include "tests/support/program_run.h"
#include "tests/support/project_fixture.h"
#include "ui/script.h"

namespace {

using testsupport::gbkLines;
using Lines = std::vector<std::string>;

// Creates the one QApplication the whole test process shares, so both window fixtures can call it
// freely. argc and argv are static because QApplication keeps references to them for its lifetime.
// setenv with overwrite 0 keeps any platform the environment already names, and otherwise selects
// offscreen, so widgets can be built without a display.
void ensureApplication() {
  static int argc = 1;
  static char name[] = "test_liqsand";
  static char* argv[] = {name, nullptr};
  // A second call finds the existing instance and returns, so no second application is ever
  // created.
  if (QCoreApplication::instance()) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  new QApplication(argc, argv);
}

// Two points, ZK1 and ZK2. After a load they fill grid rows 4 and 5, with the hole code in column
// 1.
const Lines kPoints{"ZK1,3,3.65,5,9.5,1.80,1.20,4.00,,,,,3.40~4.60,,", "ZK2,4,6.15,11,3.5,1.65,2.70,6.65,,,,,5.30~8.00,,"};

// The grid window over a fresh project. Members are built in declaration order: application first,
// then the project, then the script session and the dialogs built on it, then the state and the
// form. The constructor body writes HJSZ.TXT, YHPB.XM1 and JZBGYHSJ.XM1 only after the form
// exists, so it must call reload for the form to read them.
struct Window {
  // The empty script answers no dialog, and the fail hook turns a script failure into a thrown
  // ui::ScriptFailure.
  Window() : session(ui::parseScript(""), {}), dialogs(session) {
    ui::setApplicationName("Liqsand");
    session.setFailHook([](int) { throw ui::ScriptFailure("script"); });
    std::ofstream(project.programFolder() + "HJSZ.TXT") << "1\r\n2\r\n3\r\n4\r\n";
    project.writeBytes("YHPB.XM1", gbkLines({"15", "1.80", "3", "4", "", "", "", "", "", "", "", "", "10", "8"}));
    project.writeBytes("JZBGYHSJ.XM1", gbkLines(kPoints));
    form.reload();
  }
  // findChild returns null when no child has that object name.
  QPushButton* button(const char* name) { return form.findChild<QPushButton*>(name); }

  // Being the first member, this comma expression makes sure an application exists before any
  // widget below is constructed.
  bool application = (ensureApplication(), true);
  testsupport::ProjectFixture project;
  ui::ScriptSession session;
  ui::ScriptedDialogs dialogs;
  liqsand::LiquefactionState state;
  liqsand::Form4 form{dialogs, state, [](int) {}};
};

// Grid cell (4,1) is the view's index (0,0), so the grid's first four rows and its column 0 lie
// outside the view's model. The model has 2900 rows whatever the point count, and the cell editor
// stays hidden after the load.
TEST(GridWindow, TheLoadShowsThePointsWithTheFirstDataCellCurrent) {
  Window w;
  EXPECT_EQ(w.state.pointCount(), 2);
  EXPECT_EQ(w.form.grid().current(), (liqsand::GridCell{4, 1}));
  const QModelIndex current = w.form.view()->currentIndex();
  EXPECT_EQ(current.row(), 0);
  EXPECT_EQ(current.column(), 0);
  EXPECT_EQ(current.data().toString().toStdString(), "ZK1");
  EXPECT_EQ(w.form.view()->model()->rowCount(), 2900);
  EXPECT_FALSE(w.form.editor()->isVisible());
}

// Each attached command records the point file as it was when the command ran and checks that the
// state's table already holds the edited cell. That shows the grid is copied into the table before
// any of the seven commands runs.
TEST(GridWindow, AttachedCommandsRunOnTheCopiedTableAndTheReportsSaveFirst) {
  Window w;
  std::vector<std::pair<int, std::string>> ran;  // index, the file when it ran
  for (int index : {1, 2, 5, 8, 9, 10, liqsand::Form4::kCollect})
    w.form.setCommand(index, [&, index] {
      ran.emplace_back(index, w.project.bytes("JZBGYHSJ.XM1"));
      EXPECT_EQ(w.state.table.at(0)[0], "EDITED") << index;
    });
  w.form.grid().setText(4, 1, "EDITED");
  // The unedited bytes of the two points; a report that does not save finds the file still equal
  // to this.
  const std::string oneLine = gbkLines(kPoints);
  for (const char* name : {"ML(1)", "ML(2)", "ML(8)"}) w.button(name)->click();
  for (const char* name : {"ML(5)", "ML(9)", "ML(10)"}) w.button(name)->click();
  w.button("ZDSC")->click();
  ASSERT_EQ(ran.size(), 7u);
  // The calculation saves itself; the two discrimination tables do not save.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ran[i].second, oneLine) << ran[i].first;
  // These three reports saved before their command ran, so the file begins with the edited hole
  // code as its first field.
  for (int i = 3; i < 6; ++i) EXPECT_EQ(ran[i].second.substr(0, 7), "EDITED,") << ran[i].first;
  EXPECT_EQ(ran[6].first, liqsand::Form4::kCollect);
}

TEST(GridWindow, ARefusedSaveSkipsTheReportThatNeedsIt) {
  Window w;
  // The session is assigned in place, and its fail hook has to be set again on the new value. The
  // script answers one dialog with No.
  w.session = ui::ScriptSession(ui::parseScript("button No\n"), {});
  w.session.setFailHook([](int) { throw ui::ScriptFailure("script"); });
  bool ran = false;
  w.form.setCommand(5, [&] { ran = true; });
  // Emptying both the hole and the layer of the first data row leads ML(5) to raise the dialog.
  // The No answer skips the attached command and leaves the point file with its original bytes.
  w.form.grid().setText(4, 1, "");
  w.form.grid().setText(4, 2, "");
  w.button("ML(5)")->click();
  EXPECT_FALSE(ran);
  EXPECT_EQ(w.project.bytes("JZBGYHSJ.XM1"), gbkLines(kPoints));
}

// ML(6) inserts an empty data row at the current row 4, pushing ZK1 to row 5. Column 0 keeps its
// numbering and header row 2 is untouched. ML(7) then deletes the current row, bringing ZK1 and
// ZK2 back to rows 4 and 5.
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

// The collection reloads through the same load step: everything is read
// again, and the grid rows of the old points stay until the collection
// clears them.
TEST(GridWindow, AReloadReadsEverythingAgainAndClearsNoRow) {
  Window w;
  w.project.writeBytes("JZBGYHSJ.XM1", gbkLines({"ZK7,4,5.15,10,3.0,1.90,2.00,5.50,,,,,4.50~6.50,,"}));
  w.project.writeBytes("YHPB.XM1", gbkLines({"20", "2.5", "4"}));
  // The current cell is moved away so the check further down shows the reload puts it back at
  // (4,1).
  w.form.grid().setCurrent({5, 3});
  w.form.reload();
  EXPECT_EQ(w.state.pointCount(), 1);
  // maxDepth 20 comes from the first line of the new YHPB.XM1. The only checked layer, "4", comes
  // from its third line.
  EXPECT_EQ(w.state.maxDepth, 20);
  EXPECT_EQ(w.state.checkedLayers, (Lines{"4"}));
  EXPECT_EQ(w.form.grid().text(4, 1), "ZK7");
  EXPECT_EQ(w.form.grid().text(5, 1), "ZK2");
  EXPECT_EQ(w.form.grid().current(), (liqsand::GridCell{4, 1}));
  // Once the rows are cleared, a further reload leaves row 5 empty, because the new file has a
  // single point.
  w.form.grid().clearPoints(2, 2900);
  w.form.reload();
  EXPECT_EQ(w.form.grid().text(5, 1), "");
}

// The site window, with an optional dialog script. After loading YHPB.XM1 it shows and activates
// the form, then processes events so that focus has settled before the hasFocus checks run. opened
// records whether the form's callback fired.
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
  // Declared after opened, so the callback's captured this refers to a fully built member.
  liqsand::Form2 form{dialogs, [this] { opened = true; }};
};

// sendEvent delivers the key synchronously to the given widget, whatever widget holds focus.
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
  // The text edit returns line feeds only, so they are widened back to CR LF before comparing with
  // the help text.
  EXPECT_EQ(help.replace("\n", "\r\n").toStdString(), liqsand::siteHelpText());
  EXPECT_TRUE(w.child<QLineEdit>("Text1(0)")->hasFocus());
  pressEnter(w.child<QLineEdit>("Text1(0)"));
  EXPECT_TRUE(w.child<QLineEdit>("Text1(1)")->hasFocus());
  // Enter in Text1(10), as in Text1(11), moves focus to Command1(0) rather than to the next box.
  pressEnter(w.child<QLineEdit>("Text1(10)"));
  EXPECT_TRUE(w.child<QPushButton>("Command1(0)")->hasFocus());
  pressEnter(w.child<QLineEdit>("Text1(11)"));
  EXPECT_TRUE(w.child<QPushButton>("Command1(0)")->hasFocus());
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
