// Every text readable on Liqsand's two windows, on the offscreen platform:
// each grid cell's text fits its column at the form's widths (the font
// sized to the texts), the cell editor shows its whole text from the first
// character, and the buttons', labels' and help box's captions fit their
// controls.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <fstream>
#include <string>
#include <vector>

#include "liqsand/data/form2.h"
#include "liqsand/data/form4.h"
#include "liqsand/data/grid_look.h"
#include "tests/support/blank_aligned_text.h"
#include "tests/support/grid_text_fit.h"
#include "tests/support/project_fixture.h"
#include "tests/support/qt_application.h"
#include "ui/qt/geometry.h"
#include "ui/qt/text_fit.h"
#include "ui/script.h"

namespace {

using testsupport::gbkLines;
using Lines = std::vector<std::string>;

// The sample's points as its collection and calculation leave them.
const Lines kSamplePoints{
    "ZK1,3,4.00,3.00,6.20,1.80,1.70,4.25,7.90,液　化,10.54,10.54,3.40~5.10,,",
    "ZK1,4,6.00,150.00,,1.80,1.80,6.00,13.35,不液化,,10.54,5.10~6.90,,",
    "ZK1,4,7.50,14.00,,1.80,1.10,7.45,14.85,液　化,0.48,11.02,6.90~8.00,,",
    "ZK2,3,4.50,5.00,8.00,1.80,1.70,4.45,7.26,液　化,5.29,5.29,3.60~5.30,,",
    "ZK2,4,6.50,50.00,,1.80,2.70,6.65,13.85,不液化,,5.29,5.30~8.00,,",
    "ZK5,3,5.00,10.00,14.00,1.80,3.00,4.50,,不液化,,,3.00~6.00,,",
    "ZK5,4,9.00,7.00,2.50,1.80,5.15,8.58,16.35,液　化,18.91,18.91,6.00~11.15,,",
    "ZK5,4,13.00,16.00,,1.80,3.85,13.08,20.35,液　化,1.58,20.49,11.15~15.00,,",
};

struct GridWindow {
  explicit GridWindow(const Lines& points = kSamplePoints) : session(ui::parseScript(""), {}), dialogs(session) {
    ui::setApplicationName("Liqsand");
    session.setFailHook([](int) { throw ui::ScriptFailure("script"); });
    std::ofstream(project.programFolder() + "HJSZ.TXT") << "1\r\n2\r\n3\r\n4\r\n";
    project.writeBytes("YHPB.XM1", gbkLines({"15", "1.80", "3", "4", "", "", "", "", "", "", "", "", "10", "8"}));
    project.writeBytes("JZBGYHSJ.XM1", gbkLines(points));
    form.reload();
    form.show();
    QCoreApplication::processEvents();
  }

  bool application = testsupport::ensureQtApplication("test_liqsand_windows");
  testsupport::ProjectFixture project;
  ui::ScriptSession session;
  ui::ScriptedDialogs dialogs;
  liqsand::LiquefactionState state;
  liqsand::Form4 form{dialogs, state, [](int) {}};
};

// The first column from the left that holds ink.
int firstInk(const QImage& image) {
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (qGray(image.pixel(x, y)) < 128) return x;
  return -1;
}

TEST(ReadableGrid, EveryCellOfTheSampleFitsItsColumnAtTheFormsWidths) {
  GridWindow w;
  QTableView* view = w.form.view();
  EXPECT_TRUE(testsupport::gridTextsFit(view, w.form.grid()));
  for (int c = 1; c < liqsand::kGridCols; ++c)
    EXPECT_EQ(view->columnWidth(c - 1), ui::twips(liqsand::gridColumnWidth(c))) << "column " << c;
  EXPECT_EQ(view->verticalHeader()->width(), ui::twips(liqsand::gridColumnWidth(0)));
  // Checked against the font as the view shows it, text by text.
  const QFontMetrics metrics(view->font());
  for (int r = 0; r < static_cast<int>(kSamplePoints.size()); ++r)
    for (int c = 0; c < view->model()->columnCount(); ++c) {
      const QString text = view->model()->index(r, c).data().toString();
      EXPECT_LE(metrics.horizontalAdvance(text), liqsand::cellTextRoom(view->columnWidth(c))) << text.toStdString();
    }
  EXPECT_LE(metrics.horizontalAdvance(" 2900"), testsupport::headerTextRoom(view->verticalHeader()->width()));
  EXPECT_GE(QFontInfo(view->font()).pointSizeF(), ui::kSmallestLegiblePoints);
}

// A text too wide for any legible font widens its column, and only it.
TEST(ReadableGrid, AColumnWidensOnlyWhereNoLegibleFontFits) {
  Lines points = kSamplePoints;
  points[0] = "ZK1-EXTRA-LONG-HOLE,3,4.00,3.00,6.20,1.80,1.70,4.25,7.90,液　化,10.54,10.54,3.40~5.10,,";
  GridWindow w(points);
  QTableView* view = w.form.view();
  EXPECT_TRUE(testsupport::gridTextsFit(view, w.form.grid()));
  EXPECT_GT(view->columnWidth(0), ui::twips(liqsand::gridColumnWidth(1)));
  for (int c = 2; c < liqsand::kGridCols; ++c)
    EXPECT_EQ(view->columnWidth(c - 1), ui::twips(liqsand::gridColumnWidth(c))) << "column " << c;
}

// 150.00 opens whole: its first character stands where a wide editor's
// does, and its last inside the editor.
TEST(ReadableGrid, TheCellEditorShowsItsWholeTextFromTheFirstCharacter) {
  GridWindow w;
  QTableView* view = w.form.view();
  const QModelIndex cell = view->model()->index(1, 3);  // point 2, blow count
  ASSERT_EQ(cell.data().toString().toStdString(), "150.00");
  view->setCurrentIndex(cell);
  emit view->clicked(cell);
  QLineEdit* editor = w.form.editor();
  ASSERT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->text().toStdString(), "150.00");
  EXPECT_EQ(editor->cursorPosition(), 6) << "the caret after the text";
  QLineEdit wide;
  wide.setFrame(false);
  wide.setFont(editor->font());
  wide.resize(300, editor->height());
  wide.setText(editor->text());
  wide.setCursorPosition(6);
  wide.show();
  EXPECT_EQ(firstInk(editor->grab().toImage()), firstInk(wide.grab().toImage()));
  EXPECT_LE(editor->fontMetrics().horizontalAdvance(editor->text()) + 5, editor->width());
}

// A text wider than the grid: the editor ends at the grid's right edge and
// its text scrolls, as in any box, rather than growing as wide as the text,
// which would have every key of a long text lay out and paint all of it.
TEST(ReadableGrid, TheCellEditorEndsAtTheGridsRightEdge) {
  GridWindow w;
  QTableView* view = w.form.view();
  const QModelIndex cell = view->model()->index(0, 2);  // point 1, depth
  view->setCurrentIndex(cell);
  emit view->clicked(cell);
  QLineEdit* editor = w.form.editor();
  ASSERT_TRUE(editor->isVisible());
  for (int letters : {200, 10000}) {
    editor->setText(QString(letters, QChar('a')));
    EXPECT_EQ(editor->geometry().right(), view->viewport()->width() - 1) << letters;
  }
  editor->setText("4.00");
  EXPECT_EQ(editor->width(), view->visualRect(cell).width() - 1);
}

TEST(ReadableCaptions, TheGridWindowsButtonsFit) {
  GridWindow w;
  for (QPushButton* button : w.form.findChildren<QPushButton*>())
    EXPECT_TRUE(ui::captionFits(button)) << button->objectName().toStdString();
  // The two long captions wrap between characters.
  EXPECT_TRUE(w.form.findChild<QPushButton*>("ZDSC")->text().contains('\n'));
  EXPECT_EQ(w.form.findChild<QPushButton*>("ZDSC")->property("caption").toString().toStdString(),
            "自动生成标贯液化数据");
  EXPECT_EQ(w.form.findChild<QPushButton*>("ML(1)")->text().toStdString(), "计算并\n存盘");
}

// The site window on a project whose YHPB.XM1 names ten layers, loaded and
// shown.
struct SiteWindow {
  SiteWindow() : session(ui::parseScript(""), {}), dialogs(session) {
    ui::setApplicationName("Liqsand");
    project.writeBytes("YHPB.XM1", gbkLines({"20", "1.80", "3", "", "4", "", "", "", "", "", "", "", "10", "9"}));
    form.load();
    form.show();
  }

  bool application = testsupport::ensureQtApplication("test_liqsand_windows");
  testsupport::ProjectFixture project;
  ui::ScriptSession session;
  ui::ScriptedDialogs dialogs;
  liqsand::Form2 form{dialogs, [] {}};
};

TEST(ReadableCaptions, TheSiteWindowsLabelsAndHelpFit) {
  SiteWindow w;
  for (QWidget* control : w.form.findChildren<QWidget*>())
    EXPECT_TRUE(ui::captionFits(control)) << control->objectName().toStdString();
  EXPECT_EQ(w.form.findChild<QLabel*>("Label2(9)")->text().toStdString(), "10");
  auto* help = w.form.findChild<QTextEdit*>("Text2");
  QString text = help->toPlainText();
  EXPECT_EQ(text.replace("\n", "\r\n").toStdString(), liqsand::siteHelpText()) << "the text itself is kept";
}

// The N0 table of the site window's help box is lined up with blanks: in
// its font each value stands under its intensity, and all six lines show.
TEST(ReadableCaptions, TheN0TableStandsUnderItsIntensities) {
  SiteWindow w;
  auto* help = w.form.findChild<QTextEdit*>("Text2");
  testsupport::expectCjkTwiceLatinFixedPitch(help->font());
  EXPECT_TRUE(ui::captionFits(help)) << "all six lines show";
  EXPECT_EQ(help->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  const QTextDocument& document = *help->document();
  ASSERT_GT(document.size().height(), 0);  // laid out
  testsupport::expectUnderHeadings(document, 1,
                                   {{2, "6 (8)", "7度"}, {2, "10(13)", "8度"}, {2, "16", "9度"},
                                    {3, "8(10)", "7度"}, {3, "12(15)", "8度"}, {3, "18", "9度"}});
}

TEST(TextFit, WrappingBalancesTheLinesBetweenChineseCharacters) {
  testsupport::ensureQtApplication("test_liqsand_windows");
  const QFont font = QApplication::font();
  EXPECT_EQ(ui::wrapBetweenCharacters("计算并存盘", 2, font).toStdString(), "计算并\n存盘");
  EXPECT_EQ(ui::wrapBetweenCharacters("打印液化表(EXCEL)", 2, font).toStdString(), "打印液化\n表(EXCEL)")
      << "never inside a word";
  EXPECT_EQ(ui::wrapBetweenCharacters("退出(&T)", 3, font).toStdString(), "退出(&T)") << "too few places to break";
}

}  // namespace

namespace {

// Insert, delete and the calculation's refresh keep the form's widths and
// the fitted font.
TEST(ReadableGrid, TheWidthsStayAfterRowsMoveAndTextsChange) {
  GridWindow w;
  const QFont fitted = w.form.view()->font();
  w.form.grid().setCurrent({6, 1});
  w.form.pressMl(6);
  w.form.pressMl(7);
  w.form.refreshGrid();
  for (int c = 1; c < liqsand::kGridCols; ++c)
    EXPECT_EQ(w.form.view()->columnWidth(c - 1), ui::twips(liqsand::gridColumnWidth(c))) << "column " << c;
  EXPECT_EQ(w.form.view()->font(), fitted);
  EXPECT_TRUE(testsupport::gridTextsFit(w.form.view(), w.form.grid()));
}

}  // namespace
