// Times a long text in a number cell of Liqsand's grid window against a
// short one (offscreen): the text typed key by key into the cell editor, as
// a person or the scripted mode types it, and Enter on it, which refuses the
// text (no number) and opens the editor again with it. The last column is
// the long text's time over the short one's; the site window's box, a plain
// line edit, gives what typing costs any box (the line edit lays its whole
// text out again at each key).
//
//   liqsand_long_text_bench [FOLDER]   (default: a fresh folder under /tmp)

#include <stdlib.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/bench_support.h"
#include "common/paths.h"
#include "liqsand/data/form2.h"
#include "liqsand/data/form4.h"
#include "liqsand/data/point_file.h"

namespace fs = std::filesystem;

namespace {

constexpr int kShort = 10;
constexpr int kLong = 10000;
constexpr int kRuns = 7;

void sendKey(QWidget* target, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target, &release);
}

struct Figures {
  double keyMs = 0;     // typing, per letter
  double commitMs = 0;  // Enter: refused, the editor open again with the text
};

// Point 1's depth (a number column) made current and its cell editor shut.
void onDepthCell(liqsand::Form4& window) {
  if (window.editor()->isVisible()) sendKey(window.editor(), Qt::Key_Escape, QString());
  window.grid().setCurrent({liqsand::kGridFixedRows, 3});
  window.refreshGrid(false);
  QCoreApplication::processEvents();
}

// `letters` letters typed one key at a time into point 1's depth, as a
// person or the scripted mode types them (the first key on the grid opens
// the editor), then Enter; the best of `runs`.
Figures measure(liqsand::Form4& window, int letters, int runs) {
  QLineEdit* editor = window.editor();
  const QString text(letters, QChar('a'));
  Figures f{1e300, 1e300};
  for (int i = 0; i < runs; ++i) {
    onDepthCell(window);
    f.keyMs = std::min(f.keyMs, bench::millisecondsOf([&] {
      sendKey(window.view(), Qt::Key_A, "a");
      for (int k = 1; k < letters; ++k) sendKey(editor, Qt::Key_A, "a");
      QCoreApplication::processEvents();
    }) / letters);
    f.commitMs = std::min(f.commitMs, bench::millisecondsOf([&] {
      sendKey(editor, Qt::Key_Return, "\r");
      QCoreApplication::processEvents();
    }));
    if (!editor->isVisible() || editor->text() != text) {
      std::fprintf(stderr, "the editor did not keep the refused text\n");
      std::exit(1);
    }
  }
  return f;
}

// The same typing into a box of the site window, which is a plain line
// edit: what any box costs a letter.
double boxKeyMs(QLineEdit* box, int letters, int runs) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    box->clear();
    QCoreApplication::processEvents();
    best = std::min(best, bench::millisecondsOf([&] {
      for (int k = 0; k < letters; ++k) sendKey(box, Qt::Key_A, "a");
      QCoreApplication::processEvents();
    }) / letters);
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::string folder = bench::outputFolder(argc, argv, "liqsand_long_text_bench");
  if (folder.empty()) return 1;
  fs::create_directories(folder + "data");
  const std::string data = folder + "data/";
  bench::writeGbk(folder + "SJGX", " 1 ," + data + ",BEN,ZK1,0\r\n");
  bench::writeGbk(folder + "HJSZ.TXT", "1\r\n2\r\n3\r\n4\r\n");
  bench::writeGbk(data + "YHPB.BEN", "15\r\n1.80\r\n3\r\n4\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n10\r\n8\r\n");
  std::string points;
  for (int i = 0; i < 40; ++i)
    points += liqsand::pointRecordLines({"ZK" + std::to_string(i / 4 + 1), "3", std::to_string(1 + i % 10) + ".15",
                                         "12", "3.0", "1.80", "", "", "", "", "", "", "", "", ""});
  bench::writeGbk(data + "JZBGYHSJ.BEN", points);

  int qargc = 1;
  char name[] = "liqsand_long_text_bench";
  char* qargv[] = {name, nullptr};
  QApplication app(qargc, qargv);
  common::setProgramFolder(folder);
  fs::current_path(folder);
  bench::QuietDialogs dialogs;
  liqsand::LiquefactionState state;
  liqsand::Form4 window(dialogs, state, [](int) {});
  window.reload();
  window.show();
  QCoreApplication::processEvents();

  const Figures shortText = measure(window, kShort, kRuns);
  const Figures longText = measure(window, kLong, 1);
  std::printf("grid number cell, %d letters against %d (offscreen)\n", kLong, kShort);
  std::printf("%-36s %10s %10s %8s\n", "step", "short ms", "long ms", "ratio");
  auto row = [](const char* what, double s, double l) {
    std::printf("%-36s %10.3f %10.3f %8.2f\n", what, s, l, l / s);
  };
  row("typing, per letter", shortText.keyMs, longText.keyMs);
  row("Enter: refused, editor open again", shortText.commitMs, longText.commitMs);
  liqsand::Form2 site(dialogs, [] {});
  site.load();
  site.show();
  auto* box = site.findChild<QLineEdit*>("Text1(0)");
  row("site window box: typing, per letter", boxKeyMs(box, kShort, kRuns), boxKeyMs(box, kLong, 1));
  return 0;
}
