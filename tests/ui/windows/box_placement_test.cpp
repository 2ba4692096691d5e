// Where the boxes go: the whole frame, title bar included, inside the
// available area of the screen, centred over the program's active window,
// or over the screen when the program shows none (as Blowstat shows none
// while its run asks and reports).
#include "ui/qt/box_placement.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/ui/child_process.h"
#include "ui/qt/program_runtime.h"

namespace {

TEST(BoxPlacement, TheFrameIsCentredAndKeptInsideTheAvailableArea) {
  const QRect screen(0, 0, 1280, 800);
  const QRect belowPanel(0, 30, 1280, 770);  // a panel along the top
  const QSize box(194, 99);                   // a frame with its title bar
  struct Case {
    const char* name;
    QSize frame;
    QRect available;
    QRect over;  // the active window's frame, empty when none
    QPoint expected;
  };
  const Case cases[] = {
      {"no window: the screen's middle", box, screen, {}, {543, 350}},
      {"no window: the middle of what the panel leaves", box, belowPanel, {}, {543, 365}},
      {"over the window", box, screen, {100, 200, 400, 300}, {203, 300}},
      {"a small window at the top left: the title bar stays on the screen", {684, 167}, screen, {0, 0, 300, 60},
       {0, 0}},
      {"a window at the top: below the panel", box, belowPanel, {500, 30, 200, 40}, {503, 30}},
      {"a window at the bottom right: inside", box, screen, {1100, 700, 300, 200}, {1086, 701}},
      {"larger than the area: its top left corner in it", {1400, 900}, belowPanel, {}, {0, 30}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ui::centredFramePosition(c.frame, c.available, c.over), c.expected) << c.name;
}

// A screen of 1280 x 800 for the offscreen platform (whose windows have a
// frame of their own).
const char* const kScreen = R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1280,
                                "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";

// Whether `frame` is centred over `over` (within a pixel) as far as it
// stays inside `available`, which holds it whole.
bool placedAsItShould(const QRect& frame, const QRect& available, const QRect& over) {
  const QPoint expected = ui::centredFramePosition(frame.size(), available, over);
  return available.contains(frame) && (frame.topLeft() - expected).manhattanLength() <= 1;
}

enum class Box { Message, Input };

// Shows `boxes`, one after the other, through the dialogs of a program that
// shows `window` (none when empty) as its active window: each box must be
// placed as it should once on the screen. The child ends with 60 when a box
// is not, 61 when a box did not show, 62 when the window did not become
// active.
int boxesArePlaced(const std::string& screenFile, const std::optional<QRect>& window,
                   const std::vector<Box>& boxes) {
  return uitest::runInChild([&] {
    unsetenv("UI_SCRIPT");
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screenFile).c_str(), 1);
    int argc = 1;
    char name[] = "mini";
    char* argv[] = {name, nullptr};
    ui::ProgramRuntime runtime(argc, argv, "Blowstat");
    QWidget active;
    if (window) {
      active.setGeometry(*window);
      active.show();
      active.activateWindow();
      for (int i = 0; i < 100 && QApplication::activeWindow() != &active; ++i) QApplication::processEvents();
      if (QApplication::activeWindow() != &active) return 62;
    }
    size_t checked = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      QWidget* box = QApplication::activeModalWidget();
      if (!box || !box->windowHandle() || !box->windowHandle()->isExposed()) return;
      QApplication::processEvents();  // the box as it stays
      const QRect over = window ? active.frameGeometry() : QRect();
      if (!placedAsItShould(box->frameGeometry(), box->screen()->availableGeometry(), over)) _exit(60);
      ++checked;
      if (auto* input = qobject_cast<QInputDialog*>(box)) return input->reject();
      qobject_cast<QMessageBox*>(box)->buttons().front()->click();
    });
    watch.start(20);
    for (Box box : boxes) {
      if (box == Box::Message)
        runtime.dialogs().messageBox("没有统计结果!!", ui::Buttons::Ok, ui::Icon::None, std::nullopt);
      else
        runtime.dialogs().inputBoxOrCancel("0-没有\n1-老粘性土\n12-自定义经验公式",
                                           "第2层岩土名称: 粉质黏土 请输入确定承载力代码", "2");
    }
    return checked == boxes.size() ? 0 : 61;
  });
}

TEST(BoxPlacement, ABoxIsCentredOverTheActiveWindowOrTheScreen) {
  testsupport::TempDir folder;
  const std::string screen = folder.file("screen.json");
  testsupport::writeBytes(screen, kScreen);
  struct Window {
    const char* name;
    std::optional<QRect> frame;
  };
  const Window windows[] = {
      {"no window (Blowstat's run)", std::nullopt},
      {"over the window", QRect(150, 300, 500, 400)},
      {"a small window at the top left", QRect(2, 2, 200, 40)},
      {"a window at the bottom right", QRect(1000, 650, 270, 140)},
  };
  for (const Window& w : windows) {
    EXPECT_EQ(boxesArePlaced(screen, w.frame, {Box::Message}), 0) << "message box, " << w.name;
    EXPECT_EQ(boxesArePlaced(screen, w.frame, {Box::Input}), 0) << "input box, " << w.name;
    // The window has not had the focus back yet when the next box shows.
    EXPECT_EQ(boxesArePlaced(screen, w.frame, {Box::Message, Box::Input}), 0) << "a box after a box, " << w.name;
  }
}

}  // namespace
