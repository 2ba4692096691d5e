/*
 * Builds the menu window, where each button has a number that is both its key in buttons_ and the
 * case it selects in click(). Buttons 1, 12 and 15 sit on the window itself; the single-bridge and
 * double-bridge steps sit in two group boxes. click() runs every command inside
 * common::runWindowCommand. Hole and layer commands first go through SelectNumberPrompt, which
 * passes the chosen number on through the hand-off record, not as an argument. They then open an
 * editor (modal, or modeless for button 7) or launch a sibling program. When a builder or editor
 * succeeds, focus moves to the button of the next step.
 */
#include "form1.h"

#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QPushButton>

#include "common/window_command.h"
#include "conetrak/double/double_bridge_run.h"
#include "conetrak/liquefaction/form11.h"
#include "conetrak/prepare/column_data_builder.h"
#include "conetrak/prepare/column_editor_window.h"
#include "conetrak/prepare/layer_editor_window.h"
#include "conetrak/prepare/layered_data_builders.h"
#include "conetrak/shell/window_look.h"
#include "conetrak/single/single_bridge_run.h"
#include "select_number_prompt.h"
#include "ui/qt/geometry.h"

namespace conetrak {

Form1::Form1(ui::Dialogs& dialogs, std::function<void(int)> endProgram)
    : dialogs_(dialogs), endProgram_(std::move(endProgram)) {
  using ui::twips;
  setObjectName("Form1");
  setWindowTitle(QString::fromUtf8("自动生成静力触探柱状图数据(&I)"));
  // Every position and size is given in the forms' twip units and passed through ui::twips, for
  // the window, the frames and each button.
  setGeometry(twips(1536), twips(1416), twips(9504), twips(6408));

  // The number passed to addButton must be unique, because the buttons_ entry of a repeated number
  // is replaced by the later button.
  addButton(this, 1, "自动生成静力触探柱状图数据(&I)", 2400, 24, 3372, 372);
  addButton(this, 15, "静力触探饱和砂土液化程序", 2376, 504, 3420, 372);

  auto* frame1 = new QGroupBox(QString::fromUtf8("单桥静力触探程序"), this);
  frame1->setObjectName("Frame1");
  frame1->setFont(editorFont("黑体", 10.8));
  frame1->setGeometry(twips(168), twips(1008), twips(4092), twips(4272));
  addButton(frame1, 2, "单桥静探柱状图原始数据(&J)", 312, 360, 3516, 372);
  addButton(frame1, 3, "单桥静探柱状图(&K)", 288, 960, 3564, 372);
  addButton(frame1, 4, "自动生成单桥静探分层统计数据(&L)", 228, 1560, 3648, 372);
  addButton(frame1, 5, "舍弃单桥静探统计数据(&M)", 192, 2160, 3684, 372);
  addButton(frame1, 6, "单桥静探分层统计及承载力计算(&N)", 168, 2880, 3720, 372);
  addButton(frame1, 13, "单桥静力触探分层统计表", 192, 3576, 3708, 372);

  auto* frame2 = new QGroupBox(QString::fromUtf8("双桥静力触探程序"), this);
  frame2->setObjectName("Frame2");
  frame2->setFont(editorFont("黑体", 10.8));
  frame2->setGeometry(twips(4416), twips(1008), twips(4728), twips(4260));
  addButton(frame2, 7, "双桥静探柱状图原始数据(&O)", 576, 312, 3732, 372);
  addButton(frame2, 8, "双桥静探柱状图(&P)", 576, 864, 3732, 372);
  addButton(frame2, 9, "自动生成双桥静探分层统计数据(&P)", 528, 1560, 3792, 372);
  addButton(frame2, 10, "舍弃双桥静探统计数据(&R)", 516, 2160, 3828, 372);
  addButton(frame2, 11, "双桥静探分层统计及承载力计算(&S)", 528, 2856, 3816, 372);
  addButton(frame2, 14, "双桥静力触探分层统计表", 504, 3528, 3876, 372);

  addButton(this, 12, "退出(&T)", 3600, 5448, 1812, 564);

  // The four column-chart buttons stand out; the exit button is large.
  for (int n : {2, 3, 7, 8}) buttons_[n]->setFont(editorFont("仿宋_GB2312", 9, true));
  buttons_[12]->setFont(editorFont("黑体", 10.8));
  // Buttons inside the frames keep the window's default font, not the
  // frame's caption font: a font that resolves nothing would be inherited.
  QFont defaultFont = QApplication::font();
  defaultFont.setResolveMask(QFont::AllPropertiesResolved);
  for (int n : {4, 5, 6, 13, 9, 10, 11, 14}) buttons_[n]->setFont(defaultFont);

  // This must run after the buttons exist, because it measures their positions to decide how far
  // they have to move.
  for (QGroupBox* frame : {frame1, frame2}) captionOnTheFrameLine(frame);
}

// For example, a caption font 20 px high gives captionBottom 22; if the topmost button's y is 18,
// the shift is 4, so every button moves down 4 px and the frame grows by 4 px. A topmost button at
// y 30 gives a shift of -8, and nothing changes.
void Form1::captionOnTheFrameLine(QGroupBox* frame) {
  // The caption stands on the frame's top line, as the forms draw it,
  // instead of above it.
  frame->setStyleSheet(
      "QGroupBox { border: 1px solid palette(mid); margin-top: 0.6em; }"
      "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }");
  // Where the caption's font is taller than the form's own, the buttons move
  // down (and the frame grows) so that none touches the caption.
  const int captionBottom = frame->fontMetrics().height() + 2;
  // The search starts at the frame's height, so a frame without buttons ends with a top that
  // normally leaves the shift negative, and nothing moves.
  int top = frame->height();
  for (QPushButton* b : frame->findChildren<QPushButton*>()) top = std::min(top, b->y());
  const int shift = captionBottom - top;
  if (shift <= 0) return;
  for (QPushButton* b : frame->findChildren<QPushButton*>()) b->move(b->x(), b->y() + shift);
  frame->resize(frame->width(), frame->height() + shift);
}

QPushButton* Form1::addButton(QWidget* parent, int number, const char* caption, int left, int top,
                              int width, int height) {
  using ui::twips;
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  // The object name "Command<number>" lets other code find a button by its number.
  b->setObjectName(QString("Command%1").arg(number));
  b->setGeometry(twips(left), twips(top), twips(width), twips(height));
  b->setAutoDefault(false);
  // The lambda captures the number by value, so each button calls click() with its own number.
  connect(b, &QPushButton::clicked, this, [this, number] { click(number); });
  buttons_[number] = b;
  return b;
}

// The message names the program that failed to start. The menu stays open either way.
void Form1::launchSibling(const char* name, ui::WindowStyle style) {
  if (!dialogs_.launchProgram(name, style))
    dialogs_.message(std::string("无法启动") + name + "程序，请检查它是否在勘察软件文件夹中！");
}

void Form1::click(int number) {
  // No failure escapes into the event loop: a request to end the program
  // ends it, anything else is reported once and the menu stays usable.
  common::runWindowCommand(dialogs_, endProgram_, [&] {
    switch (number) {
      case 1:
        // The builder object is tested as a bool. Only a success moves focus to button 2, the next
        // step.
        if (ColumnDataBuilder(dialogs_)) buttons_[2]->setFocus();
        break;
      case 2:
        // A nullopt means the user gave no number, or the hand-off record could not be read or
        // written. In that case nothing is opened.
        if (SelectNumberPrompt(dialogs_, NumberKind::Hole))
          ColumnEditorWindow::runModal(kSingleBridgeColumnEditor, dialogs_, this);
        break;
      case 3:
        if (SelectNumberPrompt(dialogs_, NumberKind::Hole))
          launchSibling("Tarnix", ui::WindowStyle::NormalWithFocus);
        break;
      case 4:
        if (SingleLayerDataBuilder(dialogs_)) buttons_[5]->setFocus();
        break;
      case 5:
        // Focus moves on only when a number was chosen and the layer editor itself reports
        // success.
        if (SelectNumberPrompt(dialogs_, NumberKind::Layer) &&
            LayerEditorWindow::runModal(kSingleBridgeLayerEditor, dialogs_, this))
          buttons_[6]->setFocus();
        break;
      case 6:
        singleBridgeCommand(dialogs_);
        break;
      case 7:
        if (!SelectNumberPrompt(dialogs_, NumberKind::Hole)) break;
        // One editor at a time; an open one keeps the hole it was loaded with.
        if (form7_ && form7_->isVisible()) {
          form7_->raise();
          form7_->activateWindow();
        } else {
          // The editor is modeless, so the menu stays usable while it is open.
          form7_ = ColumnEditorWindow::openModeless(kDoubleBridgeColumnEditor, dialogs_, this);
        }
        break;
      case 8:
        if (SelectNumberPrompt(dialogs_, NumberKind::Hole))
          launchSibling("Tarnel", ui::WindowStyle::NormalWithFocus);
        break;
      case 9:
        if (DoubleLayerDataBuilder(dialogs_)) buttons_[10]->setFocus();
        break;
      case 10:
        if (SelectNumberPrompt(dialogs_, NumberKind::Layer) &&
            LayerEditorWindow::runModal(kDoubleBridgeLayerEditor, dialogs_, this))
          buttons_[11]->setFocus();
        break;
      case 11:
        doubleBridgeCommand(dialogs_);
        break;
      case 12:
        endProgram_(0);
        break;
      case 13:
        launchSibling("Plendo", ui::WindowStyle::MaximizedWithFocus);
        break;
      case 14:
        launchSibling("Plendu", ui::WindowStyle::MaximizedWithFocus);
        break;
      case 15:
        // state_.liquefaction is kept between openings, so Form11 shows the texts entered last
        // time.
        Form11::runModal(dialogs_, state_.liquefaction, this, endProgram_);
        break;
      // A number with no case does nothing.
      default:
        break;
    }
  });
}

}  // namespace conetrak
