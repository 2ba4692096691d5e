/*
 * Shows one hole's column data as editable plain text in a dialog that only its own buttons can
 * close. The constructor lays out the widgets in twips: a title, the file-name label, three
 * buttons ML(5)–ML(7), the line box and the help box. load fills the boxes through loadColumnText
 * and turns off saving when the file failed to load or is not GBK. click saves through
 * saveColumnText and then leaves, and leave sets leaving_ so that closeEvent accepts that single
 * close.
 */
#include "column_editor_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "common/errors.h"
#include "conetrak/shell/window_look.h"
#include "editor_boxes.h"
#include "ui/qt/geometry.h"

namespace conetrak {

ColumnEditorWindow::ColumnEditorWindow(const ColumnEditorKind& kind, ui::Dialogs& dialogs, QWidget* menu)
    : QDialog(menu), kind_(kind), dialogs_(dialogs), menu_(menu) {
  using ui::twips;
  setWindowTitle(QString::fromUtf8(kind.caption));
  // No control box: the window closes only through its buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  const int width = kind.widthTwips;
  const int height = kind.heightTwips;
  setFixedSize(twips(width), twips(height));

  auto* title = new QLabel(QString::fromUtf8("文件名"), this);
  title->setObjectName("Label10");
  title->setGeometry(twips(120), twips(150), twips(700), twips(300));

  const int buttonTop = 90, buttonHeight = 420;
  // The buttons are laid out from the right edge with 60-twip gaps. For a width of 9504: right7 =
  // 9384, left7 = 7684, left6 = 6124 and left5 = 4964.
  const int right7 = width - 120, left7 = right7 - 1700;
  const int left6 = left7 - 60 - 1500, left5 = left6 - 60 - 1100;
  const QFont buttonFont = editorFont("黑体", 10.8);
  for (auto [index, caption, left, w] :
       {std::tuple{5, "&S存盘", left5, 1100}, {6, "&X存盘退出", left6, 1500}, {7, "&T不存盘退出", left7, 1700}}) {
    auto* b = new QPushButton(ui::caption(caption), this);
    b->setObjectName(QString("ML(%1)").arg(index));
    b->setGeometry(twips(left), twips(buttonTop), twips(w), twips(buttonHeight));
    b->setFont(buttonFont);
    b->setAutoDefault(false);
    paintButtonFace(b);
    // Each button captures its own index, so click can tell the three apart.
    connect(b, &QPushButton::clicked, this, [this, i = index] { click(i); });
    buttons_[index] = b;
  }

  fileName_ = new QLabel(this);
  fileName_->setObjectName("wjm");
  fileName_->setStyleSheet("background-color: rgb(255,255,0); color: rgb(255,0,255);");
  // The label runs from 840 to 60 twips short of the first button. At a width of 9504 that is 4964
  // − 60 − 840 = 4064 twips.
  fileName_->setGeometry(twips(840), twips(120), twips(left5 - 60 - 840), twips(360));

  // The box calls back with the verdict of each edit it refused, and refuse shows a message only
  // for text that is not GBK.
  text_ = new LineTextBox([this](const InputVerdict& v) { refuse(v); }, this);
  text_->setObjectName("Text2");
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->setFont(editorFont("宋体", 12, true));
  // Tab moves on, as in any multi-line box of a form; it never types a TAB.
  text_->setTabChangesFocus(true);
  text_->setStyleSheet("background-color: rgb(192,192,192); color: rgb(0,0,128);");
  // The help box sits 120 twips above the bottom, and the text box fills the space between 600 and
  // 60 above the help box. At a height of 6156, helpTop is 4536 and the text box is 3876 twips
  // high.
  const int helpHeight = 1500, helpTop = height - 120 - helpHeight;
  text_->setGeometry(twips(120), twips(600), twips(width - 240), twips(helpTop - 60 - 600));

  help_ = new QPlainTextEdit(this);
  help_->setObjectName("BZ");
  help_->setFont(editorFont("宋体", kind.helpPoints));
  help_->setTabChangesFocus(true);
  help_->setStyleSheet("background-color: rgb(0,128,128); color: rgb(255,255,255);");
  help_->setGeometry(twips(120), twips(helpTop), twips(width - 240), twips(helpHeight));

  setTabOrder(text_, buttons_[5]);
  text_->setFocus();
}

bool ColumnEditorWindow::load() {
  const std::optional<common::HandoffRecord> handoff = common::readHandoffOrTell(dialogs_);
  if (!handoff) return false;
  ColumnTextLoad loaded = loadColumnText(dialogs_, kind_, *handoff);
  // A failed load still opens the window, with empty boxes and path_ left empty, so the user can
  // only leave.
  if (loaded.state == ColumnTextLoad::Failed) {
    // Nothing was read, so nothing may be written over the file.
    buttons_[5]->setEnabled(false);
    buttons_[6]->setEnabled(false);
    text_->setReadOnly(true);
    return true;
  }
  path_ = loaded.path;
  text_->setPlainText(QString::fromStdString(loaded.text));
  fileName_->setText(QString::fromStdString(path_));
  // Only kinds that ask for it shrink or stretch the yellow label to the width of the path.
  if (kind_.fileLabelFitsText) fileName_->resize(fileName_->sizeHint().width(), fileName_->height());
  help_->setPlainText(QString::fromStdString(columnHelpText(kind_)));
  // The text came from bytes that were not GBK, so it can be viewed but never written back.
  if (loaded.notGbk) {
    dialogs_.message(notGbkFileMessage(path_));
    buttons_[5]->setEnabled(false);
    buttons_[6]->setEnabled(false);
    text_->setReadOnly(true);
  }
  return true;
}

bool ColumnEditorWindow::runModal(const ColumnEditorKind& kind, ui::Dialogs& dialogs, QWidget* menu) {
  ColumnEditorWindow window(kind, dialogs, menu);
  if (!window.load()) return false;
  window.exec();
  return true;
}

ColumnEditorWindow* ColumnEditorWindow::openModeless(const ColumnEditorKind& kind, ui::Dialogs& dialogs,
                                                     QWidget* menu) {
  // The window deletes itself on close, and a window that was never shown is deleted here instead.
  auto* window = new ColumnEditorWindow(kind, dialogs, menu);
  window->setAttribute(Qt::WA_DeleteOnClose);
  if (!window->load()) {
    delete window;
    return nullptr;
  }
  window->show();
  return window;
}

void ColumnEditorWindow::click(int index) {
  const std::string text = text_->toPlainText().toStdString();
  switch (index) {
    // Saving keeps the window open and returns the focus to the text, even after a failed save.
    case 5:
      saveColumnText(dialogs_, path_, text);
      text_->setFocus();
      break;
    case 6:
      // A failed save keeps the window and its text.
      if (saveColumnText(dialogs_, path_, text)) leave();
      break;
    case 7:
      leave();
      break;
    default:
      break;
  }
}

void ColumnEditorWindow::leave() {
  // The guarded copy is taken before close(), and the menu is brought forward only if it still
  // exists.
  QPointer<QWidget> menu = menu_;
  // This flag is the only thing that lets closeEvent accept a close.
  leaving_ = true;
  close();
  if (menu) {
    menu->raise();
    menu->activateWindow();
  }
}

void ColumnEditorWindow::closeEvent(QCloseEvent* event) {
  // Any other close request, such as one from the window system, is ignored.
  if (leaving_)
    event->accept();
  else
    event->ignore();
}

// Escape does not close a window without a control box.
void ColumnEditorWindow::reject() {}

void ColumnEditorWindow::refuse(const InputVerdict& verdict) {
  // Plain refusals, such as a comma, are silent; only non-GBK text gets a message.
  if (verdict.kind != InputVerdict::NotGbk) return;
  // Shown once the box has finished with the refused edit.
  QTimer::singleShot(0, this, [this, c = verdict.character] { dialogs_.message(notGbkInputMessage(c)); });
}

}  // namespace conetrak
