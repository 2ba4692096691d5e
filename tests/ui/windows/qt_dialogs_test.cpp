// The dialogs for a person: Chinese button texts, the program's name as the
// title of a box without one, and the button pressed coming back.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <functional>

#include "blowstat/spt_report.h"
#include "liqsand/reports/liquefaction_results.h"
#include "office/report_notice.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/child_process.h"
#include "ui/qt/program_runtime.h"
#include "ui/qt/qt_dialogs.h"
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

// Whether a message box lays out each line of its text on one line: its
// label's room holds the widest line in the label's font, and at its width
// the label is no taller than with no width limit.
bool showsEveryLineWhole(const QMessageBox* box) {
  const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
  if (!label) return false;
  const QFontMetrics metrics(label->font());
  for (const QString& line : label->text().split(QRegularExpression("\\r\\n|\\r|\\n")))
    if (metrics.horizontalAdvance(line) > label->contentsRect().width()) return false;
  return label->heightForWidth(label->width()) <= label->heightForWidth(QWIDGETSIZE_MAX);
}

// Whether a box lies within its screen's width and its label is tall enough
// for its text as wrapped at its width.
bool staysOnScreen(const QMessageBox* box) {
  const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
  return label && box->frameGeometry().width() <= box->screen()->availableGeometry().width() &&
         label->height() >= label->heightForWidth(label->width());
}

// The notices of the template reports and the box naming a saved workbook
// by its whole path, on a desktop's screen (1920 x 1080): every line shows
// whole, and only a line wider than the screen breaks. The child ends with
// 50 when a box does not hold, 51 when none shows.
TEST(QtDialogs, AMessageBoxIsWideEnoughForItsLongestLine) {
  testsupport::TempDir folder;
  const std::string screen = folder.file("screen.json");
  testsupport::writeBytes(screen, R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1920,
                                  "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  const common::ProjectPaths sample{"data/", "XM1"};
  const std::string workbook = "data/" + liqsand::liquefactionResultsLayout().baseName + "XM1.xlsx";
  std::string deepFolder;
  for (int i = 0; i < 24; ++i) deepFolder += "勘察资料第" + std::to_string(i) + "批/";
  auto notice = [&](const office::ExcelReportLayout& layout) {
    return [=](ui::Dialogs& d) { office::reportNotice(d, layout, sample); };
  };
  auto notOpened = [](const std::string& path) {
    return [=](ui::Dialogs& d) {
      setenv("PATH", "/nonexistent", 1);
      d.openDocument(path);
    };
  };
  struct Case {
    const char* name;
    std::function<void(ui::Dialogs&)> show;
    bool wholeLines;  // else: wider than the screen
  };
  const Case cases[] = {
      {"single-bridge notice", notice(office::singleBridgeReportLayout()), true},
      {"double-bridge notice", notice(office::doubleBridgeReportLayout()), true},
      {"liquefaction results notice", notice(liqsand::liquefactionResultsLayout()), true},
      {"SPT statistics notice", notice(blowstat::sptStatReportLayout()), true},
      {"workbook not opened", notOpened(workbook), true},
      {"workbook deep in folders not opened", notOpened(deepFolder + workbook), false},
  };
  for (const Case& c : cases) {
    const int status = uitest::runInChild([&] {
      unsetenv("UI_SCRIPT");
      setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen).c_str(), 1);
      int argc = 1;
      char name[] = "mini";
      char* argv[] = {name, nullptr};
      ui::ProgramRuntime runtime(argc, argv, "Liqsand");
      static bool shown = false;
      QTimer::singleShot(0, [&c] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        QCoreApplication::sendPostedEvents();  // the box as it stays
        if (!staysOnScreen(box) || showsEveryLineWhole(box) != c.wholeLines) _exit(50);
        shown = true;
        box->buttons().front()->click();
      });
      c.show(runtime.dialogs());
      return shown ? 0 : 51;
    });
    EXPECT_EQ(status, 0) << c.name;
  }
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

namespace {

using testsupport::TempDir;

// A stand-in for the desktop's opener, first on PATH: `body` runs, then it
// leaves the file "ended" beside itself and exits with `status`.
void putOpenerOnPath(const TempDir& bin, const std::string& body, int status) {
  const std::string opener = bin.file("xdg-open");
  testsupport::writeBytes(opener, "#!/bin/sh\n" + body + "\ntouch \"${0%/*}/ended\"\nexit " +
                                      std::to_string(status) + "\n");
  chmod(opener.c_str(), 0755);
  setenv("PATH", (bin.path() + ":/usr/bin:/bin").c_str(), 1);
}

std::string notOpenedText(const std::string& wholePath) {
  return "没有能打开该文件的程序。文件已保存在:\n" + wholePath;
}

// The opener is watched while the window goes on: one that fails seconds
// later, within the bound, still brings the box naming the saved file; one
// that opens, or is still running at the bound, brings none. The child ends with 0 when all holds, or with the number of what
// did not.
TEST(QtDialogs, AnOpeningIsWatchedWhileTheWindowGoesOn) {
  struct Case {
    const char* name;
    const char* body;
    int status;
    int boundMilliseconds;
    bool box;
  };
  const Case cases[] = {
      {"fails after 5 s", "sleep 5", 1, 15000, true},
      {"opens at once", "", 0, 15000, false},
      {"still running at the bound", "sleep 3", 1, 500, false},
  };
  for (const Case& c : cases) {
    TempDir bin;
    const int status = uitest::runInChild([&] {
      unsetenv("UI_SCRIPT");
      putOpenerOnPath(bin, c.body, c.status);
      int argc = 1;
      char name[] = "mini";
      char* argv[] = {name, nullptr};
      QApplication app(argc, argv);
      ui::setApplicationName("Liqsand");
      ui::QtDialogs dialogs({}, std::chrono::milliseconds(c.boundMilliseconds));
      QWidget window;
      window.show();

      bool returned = false;
      std::string boxText;
      int answeredWhileWaiting = 0, afterEnd = 0;
      QEventLoop loop;
      QTimer tick;
      QObject::connect(&tick, &QTimer::timeout, [&] {
        // A window event handled while the opener is still being watched.
        if (dialogs.openingsPending() && !QApplication::activeModalWidget()) ++answeredWhileWaiting;
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          if (!returned) _exit(30);  // shown before openDocument returned
          boxText = box->text().toStdString();
          box->buttons().front()->click();
        }
        // Done once the opener has ended and had time to be heard.
        if (!dialogs.openingsPending() && access(bin.file("ended").c_str(), F_OK) == 0 && ++afterEnd > 10)
          loop.quit();
      });
      tick.start(50);
      dialogs.openDocument("data/表XM1.docx");
      returned = true;
      loop.exec();
      if (c.box != !boxText.empty()) return 31;
      if (c.box && boxText != notOpenedText(ui::currentFolder() + "/data/表XM1.docx")) return 32;
      if (c.box && answeredWhileWaiting < 2) return 33;
      return 0;
    });
    EXPECT_EQ(status, 0) << c.name;
  }
}

// A program that ends right after handing over its report hides its
// windows, then waits for the opener's verdict before it exits: a failure
// still shows the box. The box leaves the file "box" in `bin` with its text.
TEST(QtDialogs, AProgramThatEndsWaitsForTheOpenersVerdict) {
  struct Case {
    const char* name;
    int status;
    bool box;
  };
  const Case cases[] = {{"fails", 1, true}, {"opens", 0, false}};
  for (const Case& c : cases) {
    TempDir bin;
    const int status = uitest::runInChild([&] {
      unsetenv("UI_SCRIPT");
      putOpenerOnPath(bin, "sleep 1", c.status);
      int argc = 1;
      char name[] = "mini";
      char* argv[] = {name, nullptr};
      ui::ProgramRuntime runtime(argc, argv, "Liqsand");
      QWidget window;
      window.show();
      QTimer watch;
      QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        if (window.isVisible()) _exit(40);  // the window has ended first
        testsupport::writeBytes(bin.file("box"), box->text().toStdString());
        box->buttons().front()->click();
      });
      watch.start(50);
      QTimer::singleShot(0, [&] {
        runtime.dialogs().openDocument("data/表XM1.docx");
        runtime.endProgram(7);
      });
      return runtime.exec();
    });
    EXPECT_EQ(status, 7) << c.name;
    EXPECT_EQ(testsupport::readBytes(bin.file("box")),
              c.box ? notOpenedText(ui::currentFolder() + "/data/表XM1.docx") : "")
        << c.name;
  }
}

}  // namespace
