/*
 * Builds and runs one modal editor window over a LayerGroupTable, one page of groups at a time:
 * each group is a column of guarded boxes, one row per item of the layer file. Text moves between
 * the table and the boxes only through storePage, which copies the box values into the table's
 * groups, and showPage, which writes them back with setValue. Every button, Enter step and page
 * entry stores the page first, then changes the table, then redraws. focusedColumn_, set whenever
 * a group box gains focus, picks the group that insert and delete act on.
 */
#include "layer_editor_window.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "column_text_document.h"
#include "common/errors.h"
#include "conetrak/shell/window_look.h"
#include "editor_boxes.h"
#include "ui/qt/geometry.h"
#include "ui/qt/text_fit.h"

namespace conetrak {

namespace {

constexpr int kColumns = LayerGroupTable::kGroupsPerPage;

// Splits a 0xRRGGBB value into a style-sheet colour: 0x00FF00 gives rgb(0,255,0).
QString rgb(unsigned colour) {
  return QString("rgb(%1,%2,%3)").arg((colour >> 16) & 0xFF).arg((colour >> 8) & 0xFF).arg(colour & 0xFF);
}

// What `box` needs to show `text` whole in `font`: the text, the box's
// inner margins and its frame.
int boxPixels(const QLineEdit& box, const QFont& font, const QString& text) {
  const int frame = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &box);
  return QFontMetrics(font).horizontalAdvance(text) + 2 * frame + 6;
}

// A group box shows its whole text: in the form's font (`font`) where it
// fits `place`, else in the largest smaller size down to the smallest
// legible one that fits. Only a text too long even for that widens the box,
// over its neighbours to the right (to the left at the window's edge),
// until its text fits `place` again.
void fitGroupBox(QLineEdit* box, const QFont& font, const QRect& place) {
  const QString text = box->text();
  QFont shown = font;
  bool fits = false;
  // Steps down half a point at a time; the 0.01 slack keeps a size that lands just above the
  // smallest one in the loop. From 12 points the sizes tried are 12, 11.5, 11 and so on.
  for (double points = font.pointSizeF(); points >= ui::kSmallestLegiblePoints - 0.01; points -= 0.5) {
    shown.setPointSizeF(points);
    if (boxPixels(*box, shown, text) <= place.width()) {
      fits = true;
      break;
    }
  }
  // No size fit: the text stays at the smallest size and the box grows instead.
  if (!fits) shown.setPointSizeF(ui::kSmallestLegiblePoints);
  QRect where = place;
  if (!fits) {
    where.setWidth(boxPixels(*box, shown, text));
    // The widened box is pushed left until its right edge is inside the parent, then its left edge
    // is clipped at 0, so a text wider than the whole window is cut rather than placed off screen.
    const int room = box->parentWidget()->width();
    if (where.right() >= room) where.moveRight(room - 1);
    if (where.left() < 0) where.setLeft(0);
    // raise draws the widened box above the neighbours it now covers.
    box->raise();
  }
  // Only a changed font or geometry is set, so a refit that comes to the same result leaves the
  // box untouched.
  if (box->font() != shown) box->setFont(shown);
  if (box->geometry() != where) box->setGeometry(where);
}

}  // namespace

LayerEditorWindow::LayerEditorWindow(const LayerEditorKind& kind, ui::Dialogs& dialogs, QWidget* menu)
    : QDialog(menu), kind_(kind), dialogs_(dialogs), menu_(menu), table_(kind) {
  using ui::twips;
  setWindowTitle(QString::fromUtf8(kind.caption));
  // A fixed border with a close box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // The nine columns share the form's width; a value too long for its box
  // in the boxes' font shows in a smaller size (fitGroupBox).
  const QFont boxFont = editorFont("宋体", 12, true);
  const int margin = 90, titleWidth = 870, firstLeft = margin + titleWidth + 30;
  const int width = kind.widthTwips, height = kind.heightTwips;
  // With nine columns, a form 12000 twips wide gives firstLeft 990, boxWidth (12000 − 990 − 90) /
  // 9 − 30 = 1183 and pitch 1213, leaving 30 twips between boxes.
  const int boxWidth = (width - firstLeft - margin) / kColumns - 30;
  const int pitch = boxWidth + 30;
  setFixedSize(twips(width), twips(height));

  auto label = [this](const char* text, const char* name, int left, int top, int w, int h) {
    auto* l = new QLabel(QString::fromUtf8(text), this);
    if (name) l->setObjectName(name);
    l->setGeometry(twips(left), twips(top), twips(w), twips(h));
    return l;
  };
  auto refusal = [this](const InputVerdict& v) { refuse(v); };

  // Top row: page box, file name, page buttons.
  const int topRow = 90, topHeight = 360;
  label("页号", "Label8", margin, topRow, 480, topHeight);
  page_ = new GuardedLineEdit(kPageBoxRules, refusal, this);
  page_->setObjectName("YH");
  page_->setFrame(false);
  page_->setStyleSheet("background-color: rgb(255,255,0); color: rgb(255,0,255);");
  page_->setGeometry(twips(600), twips(topRow), twips(900), twips(topHeight));
  page_->installEventFilter(this);
  label("文件名", "Label10", 1560, topRow, 700, topHeight);
  const int pageButtonWidth = 1100;
  const int left4 = width - margin - pageButtonWidth, left3 = left4 - 60 - pageButtonWidth;
  // The file name label runs from 2280 to 60 twips short of the previous-page button.
  fileName_ = label("", "wjm", 2280, topRow, left3 - 60 - 2280, topHeight);
  fileName_->setStyleSheet("background-color: rgb(255,255,0);");

  auto addButton = [this](int index, const char* caption, int left, int top, int w, int h) {
    auto* b = new QPushButton(ui::caption(caption), this);
    b->setObjectName(QString("ML(%1)").arg(index));
    b->setGeometry(twips(left), twips(top), twips(w), twips(h));
    // With autoDefault off, no button becomes a default button that QDialog would press on Enter.
    b->setAutoDefault(false);
    paintButtonFace(b);
    // Buttons and the PageUp/PageDown keys reach the table through click by these indices: 1
    // insert, 2 delete, 3 and 4 page, 5 save, 6 save and leave, 7 leave.
    connect(b, &QPushButton::clicked, this, [this, index] { click(index); });
    buttons_[index] = b;
  };
  addButton(3, "&U上页", left3, topRow, pageButtonWidth, topHeight);
  addButton(4, "&P下页", left4, topRow, pageButtonWidth, topHeight);

  // The rows of the page: sequence labels, then one row of boxes per item.
  int top = 540;
  label("顺序号  ", "Label1", margin, top, titleWidth, 300);
  for (int c = 0; c < kColumns; ++c) {
    QLabel* l = label("", nullptr, firstLeft + c * pitch, top, boxWidth, 300);
    l->setObjectName(QString("Label9(%1)").arg(c));
    l->setStyleSheet("background-color: rgb(255,255,255);");
    sequence_.push_back(l);
  }
  top += 360;

  // A kind with four items gets the extra qc row, so boxes_ has one row per item, matching
  // group[item] in storePage and showPage.
  const bool withQc = kind.items == 4;
  std::vector<std::pair<const char*, const char*>> rows{{"KH", "孔号"}, {"CH", "厚度\n(米)"}};
  if (withQc) rows.push_back({"SD", "qc\n(kPa)"});
  rows.push_back({"YTDM", kind.valueTitle});
  const QString boxLook = "background-color: rgb(192,192,192); color: " + rgb(kind.boxTextRgb) + ";";
  for (size_t item = 0; item < rows.size(); ++item) {
    QLabel* title = label(rows[item].second, item == 0 ? "Label2" : nullptr, margin, top, titleWidth, 420);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    std::vector<GuardedLineEdit*> row;
    for (int c = 0; c < kColumns; ++c) {
      // Only the first row holds hole keys and uses the hole rules; the other rows use the group
      // rules.
      auto* box = new GuardedLineEdit(item == 0 ? kHoleBoxRules : kGroupBoxRules, refusal, this);
      box->setObjectName(QString("%1(%2)").arg(rows[item].first).arg(c));
      box->setFont(boxFont);
      box->setStyleSheet(boxLook);
      box->setGeometry(twips(firstLeft + c * pitch), twips(top), twips(boxWidth), twips(420));
      box->installEventFilter(this);
      connect(box, &QLineEdit::textChanged, this,
              [box, boxFont, place = box->geometry()] { fitGroupBox(box, boxFont, place); });
      row.push_back(box);
    }
    boxes_.push_back(std::move(row));
    top += 480;
  }

  // The help box, then the bottom row of buttons.
  const int buttonHeight = 480, buttonTop = height - margin - buttonHeight;
  help_ = new QPlainTextEdit(this);
  help_->setObjectName(kind.helpBoxName);
  help_->setTabChangesFocus(true);
  help_->setStyleSheet("background-color: rgb(0,128,128); color: rgb(255,255,255);");
  // The help box fills the space between the last item row and the bottom buttons, 60 twips below
  // the rows and 120 above the buttons.
  help_->setGeometry(twips(margin), twips(top + 60), twips(width - 2 * margin), twips(buttonTop - 120 - top - 60));

  const int widths[] = {1900, 1900, 1300, 1700, 1800};
  // Centres the five buttons: their widths total 8600 twips plus four 100-twip gaps, 9000 in all,
  // so a 12000-twip form starts them at 1500.
  int left = (width - (1900 + 1900 + 1300 + 1700 + 1800 + 4 * 100)) / 2;
  int i = 0;
  for (auto [index, caption] : {std::pair{1, "&I插入一组数据"}, {2, "&D删除一组数据"}, {5, "&S存盘"},
                                {6, "&X存盘退出"}, {7, "&T不存盘退出"}}) {
    addButton(index, caption, left, buttonTop, widths[i], buttonHeight);
    left += widths[i++] + 100;
  }
  for (int index : {5, 6, 7}) buttons_[index]->setFont(editorFont("黑体", 12));

  // The tab key walks the page column by column.
  QWidget* previous = page_;
  // With three items the order runs page, KH(0), CH(0), YTDM(0), KH(1), and so on.
  for (int c = 0; c < kColumns; ++c)
    for (auto& row : boxes_) {
      setTabOrder(previous, row[c]);
      previous = row[c];
    }
  boxes_[0][0]->setFocus();
}

bool LayerEditorWindow::load() {
  // An unreadable hand-off record makes runModal return false before the window is shown.
  const std::optional<common::HandoffRecord> handoff = common::readHandoffOrTell(dialogs_);
  if (!handoff) return false;
  if (table_.load(dialogs_, *handoff) == LayerGroupTable::LoadState::Failed) {
    // The page was never shown and the table holds a part of the file (or
    // nothing, for a raw sounding file): only leaving without saving remains.
    disableAllButLeaving();
    // Returning true still opens the window; loaded_ stays false, so storePage copies nothing back
    // and the page box never enters a page.
    return true;
  }
  loaded_ = true;
  // showPage fills the boxes through setValue, whose textChanged still runs fitGroupBox on each
  // box.
  showPage();
  fileName_->setText(QString::fromStdString(table_.path()));
  showPageNumber();
  help_->setPlainText(QString::fromStdString(layerHelpText(kind_)));
  if (table_.notGbk()) {
    dialogs_.message(notGbkFileMessage(table_.path()));
    // Saving is switched off so the non-GBK bytes are never overwritten; editing and leaving stay
    // available.
    buttons_[5]->setEnabled(false);
    buttons_[6]->setEnabled(false);
  }
  return true;
}

void LayerEditorWindow::disableAllButLeaving() {
  for (auto& [index, button] : buttons_) button->setEnabled(index == 7);
  page_->setEnabled(false);
  for (auto& row : boxes_)
    for (GuardedLineEdit* box : row) box->setEnabled(false);
  buttons_[7]->setFocus();
}

bool LayerEditorWindow::runModal(const LayerEditorKind& kind, ui::Dialogs& dialogs, QWidget* menu) {
  LayerEditorWindow window(kind, dialogs, menu);
  if (!window.load()) return false;
  window.exec();
  return true;
}

void LayerEditorWindow::storePage() {
  // Before a successful load the boxes hold nothing of the file, so nothing is copied into the
  // table.
  if (!loaded_) return;
  for (int c = 0; c < kColumns; ++c) {
    // rowOf maps a column of the current page to its group's row in the table.
    LayerGroupTable::Group& group = table_.group(table_.rowOf(c));
    for (size_t item = 0; item < boxes_.size(); ++item) group[item] = boxes_[item][c]->value();
  }
}

void LayerEditorWindow::showPage() {
  for (int c = 0; c < kColumns; ++c) {
    sequence_[c]->setText(QString::fromStdString(table_.sequenceLabel(c)));
    const LayerGroupTable::Group& group = table_.group(table_.rowOf(c));
    // setValue bypasses the box guards, so stored text is shown even where the rules would refuse
    // it as typed input.
    for (size_t item = 0; item < boxes_.size(); ++item) boxes_[item][c]->setValue(group[item]);
  }
}

void LayerEditorWindow::showPageNumber() { page_->setValue(table_.pageText()); }

void LayerEditorWindow::focusHole(int column) { boxes_[0][column]->setFocus(); }

void LayerEditorWindow::click(int index) {
  storePage();
  // The target row comes from the column that last had focus, taken after the page was stored.
  const int row = table_.rowOf(focusedColumn_);
  switch (index) {
    case 1:
      // Whether or not the insert succeeds, the page is redrawn and focus returns to the same
      // column.
      if (!table_.insertAt(row)) {
        // No group is ever pushed out of a full table.
        dialogs_.beep();
        dialogs_.message(kind_.limitText);
      }
      showPage();
      focusHole(focusedColumn_);
      break;
    case 2:
      table_.removeAt(row);
      showPage();
      focusHole(focusedColumn_);
      break;
    case 3:
      // At the first page there is only a beep: nothing is redrawn and focus goes to the first
      // hole box.
      if (!table_.previousPage()) {
        dialogs_.beep();
        focusHole(0);
        break;
      }
      showPageNumber();
      showPage();
      focusHole(focusedColumn_);
      break;
    case 4:
      // A failed next page beeps, then redraws the page number and the page just as a successful
      // one does.
      if (!table_.nextPage()) dialogs_.beep();
      showPageNumber();
      showPage();
      focusHole(focusedColumn_);
      break;
    case 5:
      // Button 5 saves and stays in the window, whatever the result.
      saveLayerFile(dialogs_, table_);
      focusHole(focusedColumn_);
      break;
    case 6:
      // A failed save keeps the window and its groups.
      if (saveLayerFile(dialogs_, table_)) leave(kind_.showMenuOnLeave);
      break;
    case 7:
      leave(kind_.showMenuOnLeave);
      break;
    default:
      break;
  }
}

void LayerEditorWindow::enterAtPageEnd() {
  storePage();
  // Reached by Enter in the last box of the page; enterStep moves the table on, and the page and
  // its number are redrawn from where it now stands.
  table_.enterStep();
  showPageNumber();
  showPage();
  focusHole(0);
}

void LayerEditorWindow::enterPage() {
  storePage();
  // The table judges the typed page and may ask for a beep and for the box to show 1; showPage
  // then draws whatever page the table now stands on.
  const LayerGroupTable::PageEntry entry = table_.enterPage(page_->value());
  if (entry.beep) dialogs_.beep();
  if (entry.showOne) page_->setValue("1");
  showPage();
  focusHole(0);
}

std::pair<int, int> LayerEditorWindow::placeOf(QObject* box) const {
  for (size_t item = 0; item < boxes_.size(); ++item)
    for (int c = 0; c < kColumns; ++c)
      if (boxes_[item][c] == box) return {static_cast<int>(item), c};
  // Anything not in the grid, such as the page box, gives {-1, -1}.
  return {-1, -1};
}

bool LayerEditorWindow::eventFilter(QObject* watched, QEvent* event) {
  const bool enter = event->type() == QEvent::KeyPress &&
                     (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
  if (watched == page_) {
    if (enter) {
      // Leaving the page box shows the typed page.
      focusHole(0);
      // Moving focus to the first hole box makes the page box lose focus, which runs enterPage
      // below; returning true swallows the Enter.
      return true;
    }
    if (event->type() == QEvent::FocusOut) {
      // Another window taking the focus (a message box) is no page entry.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // leaving_ blocks a page entry while the window closes, and loaded_ blocks one after a
      // failed load.
      if (loaded_ && !leaving_ && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        enterPage();
    }
    return false;
  }

  const auto [item, column] = placeOf(watched);
  if (item < 0) return false;
  if (event->type() == QEvent::FocusIn) {
    // The column of the box last focused picks the group for insert and delete.
    focusedColumn_ = column;
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  const bool plain = !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
  // PageUp and PageDown without Shift, Ctrl or Alt act as the page buttons and are swallowed.
  if ((key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown) && plain) {
    click(key->key() == Qt::Key_PageUp ? 3 : 4);
    return true;
  }
  if (!enter) return false;
  const int last = static_cast<int>(boxes_.size()) - 1;
  // Enter walks down a column, then to the next column's hole box, and from the last box of the
  // page into enterAtPageEnd. With three items, Enter in YTDM(4) goes to KH(5).
  if (item < last)
    boxes_[item + 1][column]->setFocus();
  else if (column < kColumns - 1)
    focusHole(column + 1);
  else
    enterAtPageEnd();
  return true;
}

void LayerEditorWindow::leave(bool showMenu) {
  QPointer<QWidget> menu = menu_;
  // leaving_ is set before close(), so the page box's focus-out during closing is not taken as a
  // page entry; the menu is raised only while it still exists.
  leaving_ = true;
  close();
  if (showMenu && menu) {
    menu->raise();
    menu->activateWindow();
  }
}

void LayerEditorWindow::closeEvent(QCloseEvent* event) {
  // The close box leaves without saving and brings nothing forward.
  leaving_ = true;
  // Setting leaving_ here gives the close box the same guard against a page entry as leave().
  event->accept();
}

// Escape does not close the window.
void LayerEditorWindow::reject() {}

void LayerEditorWindow::refuse(const InputVerdict& verdict) {
  // Any refusal other than a character GBK cannot hold is only a beep.
  if (verdict.kind != InputVerdict::NotGbk) {
    dialogs_.beep();
    return;
  }
  // The message is posted with a zero-delay timer, so it opens after the refused edit's handling
  // has returned rather than inside the validator or key handler.
  QTimer::singleShot(0, this, [this, c = verdict.character] { dialogs_.message(notGbkInputMessage(c)); });
}

}  // namespace conetrak
