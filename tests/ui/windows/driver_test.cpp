// End-to-end runs of a small program under the scripted mode: the window
// driver, the scripted boxes inside a modal dialog's loop, the transcript
// and the exit status. Each run happens in a child process with its own
// QApplication, as a real program would.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "tests/ui/child_process.h"
#include "tests/support/temp_dir.h"
#include "ui/qt/geometry.h"
#include "ui/qt/program_runtime.h"

namespace {

using testsupport::TempDir;

// Refuses "," typed into the box it watches, with a beep.
class CommaFilter : public QObject {
 public:
  // Holds only a reference: the Dialogs must outlive the filter, as in miniProgram, where the
  // filter is declared after the runtime and so is destroyed first.
  explicit CommaFilter(ui::Dialogs& dialogs) : dialogs_(dialogs) {}
  bool eventFilter(QObject*, QEvent* event) override {
    // Every other event passes on to the box (false); a swallowed comma never reaches it, so "set
    // Text1 a,b中文" beeps once and leaves "ab中文".
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->text() != ",") return false;
    dialogs_.beep();
    return true;
  }

 private:
  ui::Dialogs& dialogs_;
};

// The program: a menu with a text box, a disabled button and a button that
// opens a modal editor; the editor (with an editable and a fixed combo box)
// saves (with a message) or ends the program with status 5. After the
// editor (and pending events) the menu asks a question. A text box edit that is finished (focus out) is recorded
// through openDocument.
int miniProgram() {
  // These locals outlive the runtime, since both belong to this frame until exec returns.
  int argc = 1;
  char name[] = "mini";
  char* argv[] = {name, nullptr};
  // "Conetrak" becomes the title of any box shown without one, as in the "message\tConetrak" lines
  // of the transcripts.
  ui::ProgramRuntime runtime(argc, argv, "Conetrak");
  ui::Dialogs& dialogs = runtime.dialogs();

  QWidget menu;
  // The transcript records each shown window by this title, as "window\t菜单".
  menu.setWindowTitle(QString::fromUtf8("菜单"));
  auto* layout = new QVBoxLayout(&menu);
  auto* line = new QLineEdit(&menu);
  line->setObjectName("Text1");
  CommaFilter filter(dialogs);
  line->installEventFilter(&filter);
  // Setting the text does not fire this; the focus moving away does. In the "emptied" case, two
  // sets before "press Command1" record one "open\tedited " line carrying only the last text.
  QObject::connect(line, &QLineEdit::editingFinished,
                   [&] { dialogs.openDocument("edited " + line->text().toStdString()); });
  auto* open = new QPushButton(ui::caption("打开(&O)"), &menu);
  open->setObjectName("Command1");
  auto* disabled = new QPushButton(ui::caption("无"), &menu);
  disabled->setObjectName("Command2");
  // Pressing it must fail: "press Command2" ends with a script error asking for an enabled
  // control, and status 3.
  disabled->setEnabled(false);
  for (QWidget* w : {static_cast<QWidget*>(line), static_cast<QWidget*>(open), static_cast<QWidget*>(disabled)})
    layout->addWidget(w);

  // The editor is a local of this handler and lives only for the nested loop run by exec below.
  QObject::connect(open, &QPushButton::clicked, [&] {
    QDialog editor(&menu);
    // The trailing space is kept in the title, so the transcript lines and error texts that name
    // this window carry it too.
    editor.setWindowTitle(QString::fromUtf8("编辑 "));
    auto* editorLayout = new QVBoxLayout(&editor);
    auto* text = new QPlainTextEdit(&editor);
    text->setObjectName("Text2");
    auto* save = new QPushButton(ui::caption("&S存盘"), &editor);
    save->setObjectName("ML(5)");
    auto* quit = new QPushButton(ui::caption("&T不存盘退出"), &editor);
    quit->setObjectName("ML(7)");
    auto* editable = new QComboBox(&editor);
    editable->setObjectName("Combo1(0)");
    editable->setEditable(true);
    // With no completer, the typed text stays exactly as typed: "set Combo1(0) 0.6粉土" then "0.60"
    // leaves "0.60", the second set replacing the first.
    editable->setCompleter(nullptr);
    // The first item is the current text until the script sets another, which is why an untouched
    // editor saves "砂土αP=1".
    editable->addItems({"砂土αP=1", "3<IP<=7粉土  αP=0.60"});
    auto* fixed = new QComboBox(&editor);
    fixed->setObjectName("Combo2");
    // Not editable, so "set Combo2 9" is a script error.
    fixed->addItems({"7", "8"});
    for (QWidget* w : {static_cast<QWidget*>(text), static_cast<QWidget*>(save), static_cast<QWidget*>(quit),
                       static_cast<QWidget*>(editable), static_cast<QWidget*>(fixed)})
      editorLayout->addWidget(w);
    // No title is given, so the box is titled with the program's name, with icon "none" and an OK
    // button.
    QObject::connect(save, &QPushButton::clicked, [&] {
      dialogs.message("存盘：" + text->toPlainText().toStdString() + " / " + line->text().toStdString() +
                      " / " + editable->currentText().toStdString());
      editor.accept();
    });
    // Ending inside the modal loop skips the question below and any script lines left: "press
    // ML(7)" then "press Command1" yields only "exit\t5".
    QObject::connect(quit, &QPushButton::clicked, [&] { runtime.endProgram(5); });
    // The script keeps acting inside this nested loop, answering the save message there with
    // "button OK".
    editor.exec();
    // Handlers may let pending events run; the driver must not act before
    // this handler has finished.
    QCoreApplication::processEvents();
    // Closing the editor with its close box also leads here, since exec returns either way.
    dialogs.messageBox("继续？", ui::Buttons::YesNo, ui::Icon::Question, std::string("问题"));
  });

  menu.show();
  // The transcripts show the status: 0 when the script is used up or the last window closes, 3
  // after a script error, or the value given to endProgram.
  return runtime.exec();
}

struct MiniRun {
  int status;
  std::string transcript;
};

// The variables are set only in the child, so the test process's own environment is left as it
// was; the transcript is read once the child has ended.
MiniRun runMiniProgram(const std::string& script) {
  TempDir dir;
  testsupport::writeBytes(dir.file("script.txt"), script);
  const int status = uitest::runInChild([&] {
    setenv("UI_SCRIPT", dir.file("script.txt").c_str(), 1);
    setenv("UI_TRANSCRIPT", dir.file("transcript.txt").c_str(), 1);
    return miniProgram();
  });
  return {status, testsupport::readBytes(dir.file("transcript.txt"))};
}

struct Case {
  const char* what;
  std::string script;
  std::string transcript;
  int status;
};

TEST(ScriptDriver, DrivesTheProgramAndEndsWithTheRightStatus) {
  const std::string menu = "window\t菜单\n";
  const std::string editor = "window\t编辑 \n";
  const std::vector<Case> cases = {
      {"typing, a key filter, focus, a modal editor and boxes inside and after it",
       "set Text1 a,b中文\nkey Text1 ,\npress Command1\nset Text2 第一行\\n第二行\npress ML(5)\n"
       "button OK\nbutton Yes\n",
       menu + "beep\nbeep\nopen\tedited ab中文\n" + editor +
           "message\tConetrak\tnone\tOK\t存盘：第一行\\n第二行 / ab中文 / 砂土αP=1\tOK\n"
           "message\t问题\tquestion\tYesNo\t继续？\tYes\nexit\t0\n",
       0},
      {"the program ends itself inside the modal editor", "press Command1\npress ML(7)\npress Command1\n",
       menu + editor + "exit\t5\n", 5},
      {"a text box emptied", "set Text1 旧文\nset Text1\npress Command1\npress ML(7)\n",
       menu + "open\tedited \n" + editor + "exit\t5\n", 5},
      {"the script is used up while the editor is open", "press Command1\n", menu + editor + "exit\t0\n", 0},
      {"the editor closed with its close box", "press Command1\nclose\nbutton No\n",
       menu + editor + "message\t问题\tquestion\tYesNo\t继续？\tNo\nexit\t0\n", 0},
      {"the last window closed", "close\n", menu + "exit\t0\n", 0},
      {"a control the editor does not have", "press Command1\npress ML(9)\n",
       menu + editor + "script-error\ta control of window \"编辑 \"\tpress ML(9)\nexit\t3\n", 3},
      {"a control that is disabled", "press Command2\n",
       menu + "script-error\tan enabled control of window \"菜单\"\tpress Command2\nexit\t3\n", 3},
      {"an answer while no box is open", "answer 12\n",
       menu + "script-error\tpress|set|key|close\tanswer 12\nexit\t3\n", 3},
      {"a message box with no action left", "press Command1\npress ML(5)\n",
       menu + editor +
           "script-error\tbutton OK for message box \"Conetrak\" \"存盘： /  / 砂土αP=1\"\tend of script\nexit\t3\n",
       3},
      {"a key that has no name", "key Text1 Escape\n",
       menu + "script-error\tEnter|Esc|PageUp|PageDown|Tab|Left|Right|Up|Down or one character\tkey Text1 Escape\n"
                  "exit\t3\n", 3},
      {"an editable combo box set as if typed, then set again", "press Command1\nset Combo1(0) 0.6粉土\n"
       "set Combo1(0) 0.60\npress ML(5)\nbutton OK\nbutton No\n",
       menu + editor + "message\tConetrak\tnone\tOK\t存盘： /  / 0.60\tOK\n"
       "message\t问题\tquestion\tYesNo\t继续？\tNo\nexit\t0\n", 0},
      {"text set into a combo box that cannot be edited", "press Command1\nset Combo2 9\n",
       menu + editor + "script-error\tan editable combo box Combo2\tset Combo2 9\nexit\t3\n", 3},
      {"text set into a button", "set Command1 x\n",
       menu + "script-error\ta text box Command1\tset Command1 x\nexit\t3\n", 3},
  };
  // Each case runs in a fresh child process; SCOPED_TRACE names the failing case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const MiniRun run = runMiniProgram(c.script);
    EXPECT_EQ(run.transcript, c.transcript);
    EXPECT_EQ(run.status, c.status);
  }
}

// A grid of 3 data rows and 2 data columns under one fixed header row and
// one fixed column: a clicked cell and a key on the grid are recorded
// through openDocument.
class KeyRecorder : public QObject {
 public:
  explicit KeyRecorder(ui::Dialogs& dialogs) : dialogs_(dialogs) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    // The key is recorded as its Qt key code; returning true keeps the grid from acting on it.
    dialogs_.openDocument("key " + std::to_string(static_cast<QKeyEvent*>(event)->key()));
    return true;
  }

 private:
  ui::Dialogs& dialogs_;
};

int gridProgram() {
  int argc = 1;
  char name[] = "grid";
  char* argv[] = {name, nullptr};
  ui::ProgramRuntime runtime(argc, argv, "Liqsand");
  ui::Dialogs& dialogs = runtime.dialogs();
  QStandardItemModel model(3, 2);
  QWidget window;
  window.setWindowTitle("grid");
  auto* layout = new QVBoxLayout(&window);
  auto& grid = *new QTableView(&window);
  layout->addWidget(&grid);
  grid.setObjectName("Grid");
  // Script coordinates count this header row and column: Grid(1,1) is model cell 0,0, Grid(3,2) is
  // 2,1, and Grid(4,1) lies past the three data rows and is an error.
  grid.setProperty("fixedRows", 1);
  grid.setProperty("fixedCols", 1);
  grid.setModel(&model);
  // Headers that cannot be clicked select nothing, so presses on row 0 or column 0 add no line.
  grid.horizontalHeader()->setSectionsClickable(false);
  grid.verticalHeader()->setSectionsClickable(false);
  KeyRecorder keys(dialogs);
  grid.installEventFilter(&keys);
  QObject::connect(&grid, &QTableView::clicked, [&](const QModelIndex& index) {
    dialogs.openDocument("cell " + std::to_string(index.row()) + "," + std::to_string(index.column()));
  });
  window.resize(400, 300);
  window.show();
  return runtime.exec();
}

TEST(ScriptDriver, ClicksGridCellsCountingTheFixedRowsAndColumns) {
  TempDir dir;
  testsupport::writeBytes(dir.file("script.txt"),
                          "press Grid(1,1)\npress Grid(3,2)\npress Grid(0,2)\npress Grid(2,0)\n"
                          "key Grid Esc\nkey Grid Left\nkey Grid Down\npress Grid(4,1)\n");
  const int status = uitest::runInChild([&] {
    setenv("UI_SCRIPT", dir.file("script.txt").c_str(), 1);
    setenv("UI_TRANSCRIPT", dir.file("transcript.txt").c_str(), 1);
    return gridProgram();
  });
  // Status 3 comes from the script error at the last line, Grid(4,1).
  EXPECT_EQ(status, 3);
  // Header sections (row 0, column 0) are clicked but select no cell.
  EXPECT_EQ(testsupport::readBytes(dir.file("transcript.txt")),
            "window\tgrid\nopen\tcell 0,0\nopen\tcell 2,1\n"
            "open\tkey " + std::to_string(Qt::Key_Escape) + "\nopen\tkey " + std::to_string(Qt::Key_Left) +
                "\nopen\tkey " + std::to_string(Qt::Key_Down) +
                "\nscript-error\ta cell of grid Grid(4,1)\tpress Grid(4,1)\nexit\t3\n");
}

// At 96 dpi one pixel is 15 twips, rounded to the nearest: 9504 / 15 = 633.6 gives 634, and 372 /
// 15 = 24.8 gives 25.
TEST(Geometry, TwipsArePixelsAt96Dpi) {
  // No application in this process: the default 96 dpi.
  for (auto [t, px] : std::vector<std::pair<int, int>>{{0, 0}, {15, 1}, {1440, 96}, {9504, 634}, {372, 25}})
    EXPECT_EQ(ui::twips(t), px) << t;
}

}  // namespace
