#include "form11.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "common/window_command.h"
#include "conetrak/shell/window_look.h"
#include "cpt_liquefaction_judgement.h"
#include "ui/qt/geometry.h"
#include "ui/qt/program_runtime.h"
#include "ui/qt/text_fit.h"

namespace conetrak {

namespace {

using ui::twips;

QLabel* addLabel(QWidget* parent, const QString& name, const char* text, int left, int top, int width,
                 int height, const char* background = nullptr) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setObjectName(name);
  label->setGeometry(twips(left), twips(top), twips(width), twips(height));
  if (background) {
    label->setAutoFillBackground(true);
    label->setStyleSheet(QString("background-color: %1;").arg(background));
    label->setAlignment(Qt::AlignCenter);
  }
  return label;
}

constexpr const char* kLightCyan = "rgb(128,255,255)";
constexpr const char* kLightYellow = "rgb(255,255,128)";

}  // namespace

Form11::Form11(ui::Dialogs& dialogs, LiquefactionDialogState& state, QWidget* menu,
               std::function<void(int)> endProgram)
    : QDialog(menu), dialogs_(dialogs), state_(state), endProgram_(std::move(endProgram)) {
  setObjectName("Form11");
  setWindowTitle(QString::fromUtf8(kForm11Caption));
  resize(twips(9504), twips(6804));

  auto box = [this](int index, QWidget* parent, int left, int top, int width) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString("Text1(%1)").arg(index));
    b->setGeometry(twips(left), twips(top), twips(width), twips(300));
    b->installEventFilter(this);
    boxes_[index] = b;
  };

  // The reference resistances and the groundwater depth.
  addLabel(this, "Label1(0)", "比贯入阻力基准值PsO(MPa)", 120, 150, 2400, 300);
  box(0, this, 2520, 120, 1500);
  addLabel(this, "Label1(1)", "锥尖阻力基准值qcO(MPa)", 4560, 150, 2280, 300);
  box(1, this, 6840, 120, 1500);
  addLabel(this, "Label1(2)", "地下水位深度(m)[可按建筑使用期间年平均最高水位采用,也可按近期年最高水位采用)",
           120, 510, 7500, 420)
      ->setWordWrap(true);
  box(2, this, 7680, 540, 1500);

  // Muck layers: four columns of three, numbered column by column.
  auto* frame1 = new QGroupBox(QString::fromUtf8("该场地有哪几层为淤泥及淤泥质土"), this);
  frame1->setObjectName("Frame1");
  frame1->setGeometry(twips(120), twips(960), twips(9240), twips(1380));
  for (int i = 0; i < kMuckEntries; ++i) {
    const int left = 180 + (i / 3) * 2280, top = 330 + (i % 3) * 330;
    addLabel(frame1, QString("Label2(%1)").arg(i), std::to_string(i + 1).c_str(), left, top, 360, 300,
             kLightCyan);
    box(3 + i, frame1, left + 420, top, 1620);
  }

  // Layers to judge: five rows on the left, five on the right.
  auto* frame2 = new QGroupBox(QString::fromUtf8("该场地需判断饱和粉土及砂土液化地层"), this);
  frame2->setObjectName("Frame2");
  frame2->setGeometry(twips(120), twips(2400), twips(9240), twips(2400));
  for (int column = 0; column < 2; ++column) {
    const int left = 180 + column * 4560;
    addLabel(frame2, QString("Label4(%1)").arg(column), "层号", left + 420, 300, 1200, 300);
    addLabel(frame2, QString("Label5(%1)").arg(column), "αP", left + 1740, 300, 2640, 300);
  }
  for (int r = 0; r < kJudgedEntries; ++r) {
    const int left = 180 + (r / 5) * 4560, top = 660 + (r % 5) * 330;
    addLabel(frame2, QString("Label3(%1)").arg(r), std::to_string(r + 1).c_str(), left, top, 360, 300,
             kLightYellow);
    box(15 + r, frame2, left + 420, top, 1200);
    auto* combo = new QComboBox(frame2);
    combo->setObjectName(QString("Combo1(%1)").arg(r));
    combo->setGeometry(twips(left + 1740), twips(top), twips(2640), twips(300));
    combo->setEditable(true);
    // Typed text is the row's αP text as it stands: no completion, and
    // Enter adds no item.
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (const char* item : {kAlphaSand, kAlphaSilt7, kAlphaSilt10}) combo->addItem(QString::fromUtf8(item));
    combos_[r] = combo;
  }

  const QFont buttonFont = editorFont("黑体", 10.8);
  for (auto [index, caption, left] : {std::tuple{0, "确定(&Q)", 2280}, {1, "退出(&T)", 5400}}) {
    auto* b = new QPushButton(ui::caption(caption), this);
    b->setObjectName(QString("Command1(%1)").arg(index));
    b->setGeometry(twips(left), twips(4920), twips(1800), twips(420));
    b->setFont(buttonFont);
    // Enter in a box moves along the boxes; it never presses a button.
    b->setAutoDefault(false);
    b->setDefault(false);
    connect(b, &QPushButton::clicked, this, [this, i = index] { click(i); });
    buttons_[index] = b;
  }

  help_ = new QPlainTextEdit(this);
  help_->setObjectName("Text2");
  help_->setGeometry(twips(120), twips(5460), twips(9240), twips(1260));
  // The Pso and qco values stand under their intensities only in this font.
  help_->setFont(ui::blankAlignedFont(9));
  help_->setPlainText(QString::fromStdString(liquefactionHelpText()));

  for (int i = 0; i + 1 < kParamBoxes; ++i) setTabOrder(boxes_[i], boxes_[i + 1]);
  boxes_[0]->setFocus();
  ui::fitCaptions(this);
}

// The window opens maximised: the help box takes the room below the
// buttons.
void Form11::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const int margin = twips(120), top = twips(5460);
  help_->setGeometry(margin, top, std::max(width() - 2 * margin, twips(9240)),
                     std::max(height() - top - margin, twips(1260)));
  ui::fitCaption(help_);
}

void Form11::showState() {
  for (int i = 0; i < kParamBoxes; ++i) boxes_[i]->setText(QString::fromStdString(state_.params.boxes[i]));
  for (int k = 0; k < kJudgedEntries; ++k) {
    const QString text = QString::fromStdString(state_.params.alphaTexts[k]);
    const int item = combos_[k]->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (item >= 0)
      combos_[k]->setCurrentIndex(item);
    else
      combos_[k]->setEditText(text);
  }
}

CptLiquefactionParams Form11::shown() const {
  CptLiquefactionParams p;
  for (int i = 0; i < kParamBoxes; ++i) p.boxes[i] = boxes_[i]->text().toStdString();
  for (int k = 0; k < kJudgedEntries; ++k) p.alphaTexts[k] = combos_[k]->currentText().toStdString();
  return p;
}

void Form11::runModal(ui::Dialogs& dialogs, LiquefactionDialogState& state, QWidget* menu,
                      const std::function<void(int)>& endProgram) {
  loadLiquefactionDialog(dialogs, state);
  Form11 dialog(dialogs, state, menu, endProgram);
  dialog.showState();
  // Maximised by the window manager; where there is none, the dialog takes
  // the screen's room itself.
  if (const QScreen* screen = dialog.screen()) dialog.setGeometry(screen->availableGeometry());
  dialog.setWindowState(Qt::WindowMaximized);
  dialog.exec();
}

bool Form11::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      for (int i = 0; i < kParamBoxes; ++i) {
        if (boxes_[i] != watched) continue;
        if (i + 1 < kParamBoxes)
          boxes_[i + 1]->setFocus(Qt::OtherFocusReason);
        else
          buttons_[0]->setFocus(Qt::OtherFocusReason);
        // A one-line box does nothing with Enter; taken here, it cannot
        // reach the button that now has the focus.
        return true;
      }
    }
  }
  return false;
}

void Form11::keyPressEvent(QKeyEvent* event) {
  // Escape does not close the dialog; only its exit button and close box do.
  if (event->key() == Qt::Key_Escape) return;
  // Enter presses the button that has the focus.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    for (QPushButton* b : buttons_) {
      if (b->hasFocus()) {
        b->click();
        return;
      }
    }
  }
  QDialog::keyPressEvent(event);
}

void Form11::click(int index) {
  if (index == 1) {
    accept();
    return;
  }
  common::runWindowCommand(dialogs_, endProgram_, [&] {
    const CptLiquefactionParams texts = shown();
    // A refused number goes back to its box, as typed, to be mended.
    if (confirmLiquefactionDialog(dialogs_, state_, texts) == ConfirmResult::Refused)
      if (const std::optional<int> box = refusedNumberBox(texts, state_.params))
        boxes_[*box]->setFocus(Qt::OtherFocusReason);
  });
}

}  // namespace conetrak
