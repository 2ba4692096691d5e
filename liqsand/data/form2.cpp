/*
 * Builds the site-parameter window from fixed twip positions and moves its values between the
 * widgets and a SiteParameterForm. load fills the two lists and the help text, then showValues
 * copies the form's values into the widgets and into accepted_. accepted_ holds the last text each
 * field accepted, so that commitBox can put a refused edit back. calculate commits every field,
 * copies the texts back with takeValues, saves, and only after a successful save opens the grid
 * window and closes this one.
 */
#include "form2.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "liqsand/data/window_frame.h"
#include "ui/qt/geometry.h"
#include "ui/qt/program_runtime.h"
#include "ui/qt/text_fit.h"

namespace liqsand {

using ui::twips;

namespace {

// Positions are in twips, turned into pixels by twips(); word wrap lets long captions run onto
// more lines within the given height.
QLabel* addLabel(QWidget* parent, const QString& name, const char* text, int left, int top, int width,
                 int height) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setObjectName(name);
  label->setWordWrap(true);
  label->setGeometry(twips(left), twips(top), twips(width), twips(height));
  return label;
}

// Editable so that any value can be typed; NoInsert keeps typed text out of the item list. The
// height comes from the combo's own size hint, and only the width from twips.
QComboBox* addCombo(QWidget* parent, const char* name, int left, int top, int width) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->move(twips(left), twips(top));
  combo->resize(twips(width), combo->sizeHint().height());
  return combo;
}

}  // namespace

Form2::Form2(ui::Dialogs& dialogs, std::function<void()> openGrid)
    : dialogs_(dialogs), openGrid_(std::move(openGrid)), form_(dialogs) {
  setObjectName("Form2");
  setWindowTitle(QString::fromUtf8("建筑判断饱和砂土液化数据-GB 50011-2001"));
  resize(twips(7272), twips(6492));

  combo2_ = addCombo(this, "Combo2", 3672, 324, 1845);
  addLabel(this, "Label1(3)", "抗震设防烈度(7~9)", 1632, 348, 1980, 216);
  combo1_ = addCombo(this, "Combo1", 3672, 708, 1845);
  addLabel(this, "Label1(1)", "液化判别最大深度(米)", 1632, 744, 1980, 216);
  addLabel(this, "Label1(2)", "地下水位深度(m)[可按建筑使用期间年平均最高水位采用,也可按近期年最高水位采用)", 1128,
           1128, 2496, 696);

  auto* frame = new QGroupBox(QString::fromUtf8("该场地需判断饱和粉土及砂土液化层号"), this);
  frame->setObjectName("Frame1");
  frame->setGeometry(twips(528), twips(1920), twips(6252), twips(1620));

  struct Place {
    int left, top;
  };
  // Entry i of each table places layer box i+1 and its number label, in twips inside the group
  // box.
  const Place boxPlaces[10] = {{600, 312},  {600, 576},  {600, 864},  {600, 1176}, {2496, 312},
                               {2496, 576}, {2496, 864}, {2496, 1128}, {4512, 288}, {4512, 576}};
  const Place numberPlaces[10] = {{288, 336},  {288, 648},  {288, 912},  {288, 1248}, {2184, 336},
                                  {2184, 648}, {2184, 936}, {2184, 1248}, {4200, 336}, {4176, 648}};
  // Every box created here is stored in boxes_ at its index: 0 holds dw, 1 to 10 hold the layers,
  // and kN0Box holds N0.
  auto addBox = [&](QWidget* parent, int index, int left, int top, int width, int height) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString("Text1(%1)").arg(index));
    box->setGeometry(twips(left), twips(top), twips(width), twips(height));
    boxes_[index] = box;
  };
  addBox(this, 0, 3672, 1320, 1830, 276);
  for (int i = 1; i <= 10; ++i) {
    addBox(frame, i, boxPlaces[i - 1].left, boxPlaces[i - 1].top, 1356, 276);
    addLabel(frame, QString("Label2(%1)").arg(i - 1), std::to_string(i).c_str(), numberPlaces[i - 1].left,
             numberPlaces[i - 1].top, 180, 156);
  }
  addBox(this, kN0Box, 3720, 3720, 1680, 276);
  addLabel(this, "Label1(0)", "标准贯入锤击数基准值No(击)", 1176, 3744, 2460, 216);

  calculate_ = new QPushButton(QString::fromUtf8("标贯液化判别及液化指数计算"), this);
  calculate_->setObjectName("Command1(0)");
  calculate_->setGeometry(twips(552), twips(4176), twips(3612), twips(420));
  auto* exitButton = new QPushButton(QString::fromUtf8("退出"), this);
  exitButton->setObjectName("Command1(1)");
  exitButton->setGeometry(twips(4584), twips(4176), twips(1260), twips(420));
  // No button becomes the default on its own; eventFilter makes Enter click only the button that
  // has the focus.
  for (QPushButton* b : {calculate_, exitButton}) {
    b->setAutoDefault(false);
    b->installEventFilter(this);
  }

  help_ = new QTextEdit(this);
  help_->setObjectName("Text2");
  help_->setAcceptRichText(false);
  help_->setGeometry(twips(168), twips(4776), twips(6912), twips(1455));
  // The N0 table's values stand under their intensities only in this font.
  help_->setFont(ui::blankAlignedFont(9));

  fileLabel_ = new QLabel(this);
  fileLabel_->setObjectName("WJMa");
  fileLabel_->move(twips(2940), 0);

  // Tab order: dw, the ten layer boxes, the two buttons, the help box, N0,
  // then the two lists.
  QList<QWidget*> order;
  for (int i = 0; i <= 10; ++i) order << boxes_[i];
  order << calculate_ << exitButton << help_ << boxes_[kN0Box] << combo1_ << combo2_;
  for (int i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);

  // A negative target from siteBoxEnterTarget sends Enter to the calculate button instead of to
  // another box.
  for (int i = 0; i < kSiteBoxCount; ++i) {
    QLineEdit* box = boxes_[i];
    connect(box, &QLineEdit::returnPressed, this, [this, i] {
      const int target = siteBoxEnterTarget(i);
      (target < 0 ? static_cast<QWidget*>(calculate_) : boxes_[target])->setFocus(Qt::OtherFocusReason);
    });
    // accepted_ runs parallel to boxes_ for the first kSiteBoxCount slots; the two combos use the
    // two slots after them.
    connect(box, &QLineEdit::editingFinished, this, [this, i] { commitBox(boxes_[i], accepted_[i]); });
  }
  connect(combo1_->lineEdit(), &QLineEdit::editingFinished, this,
          [this] { commitBox(combo1_->lineEdit(), accepted_[kSiteBoxCount]); });
  connect(combo2_->lineEdit(), &QLineEdit::editingFinished, this,
          [this] { commitBox(combo2_->lineEdit(), accepted_[kSiteBoxCount + 1]); });
  connect(calculate_, &QPushButton::clicked, this, &Form2::calculate);
  connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
}

void Form2::load() {
  centreOnScreen(this);
  // form_.load() can throw when there is no hand-off file, and it runs before any widget receives
  // a value.
  form_.load();
  help_->setPlainText(QString::fromStdString(siteHelpText()));
  // Each list is cleared first, so that a second load does not add its items twice.
  combo1_->clear();
  combo1_->addItems({"15", "20"});
  combo2_->clear();
  combo2_->addItems({"7", "8", "9"});
  // This runs after the lists are filled, because adding items sets the edit text to the first
  // item, which would hide the loaded value.
  showValues();
  fileLabel_->setText(QString::fromStdString(form_.fileLabel()));
  fileLabel_->adjustSize();
  // Captions are fitted only after every text, the file label included, is in place.
  ui::fitCaptions(this);
  boxes_[0]->setFocus(Qt::OtherFocusReason);
}

void Form2::showValues() {
  const SiteParameters& v = form_.values;
  combo1_->setEditText(QString::fromStdString(v.maxDepth));
  combo2_->setEditText(QString::fromStdString(v.intensity));
  for (int i = 0; i < kSiteBoxCount; ++i) boxes_[i]->setText(QString::fromStdString(v.boxes[i]));
  // accepted_ is reset to the loaded texts, so an unchanged box is never checked again.
  for (int i = 0; i < kSiteBoxCount; ++i) accepted_[i] = v.boxes[i];
  accepted_[kSiteBoxCount] = v.maxDepth;
  accepted_[kSiteBoxCount + 1] = v.intensity;
}

void Form2::takeValues() {
  SiteParameters& v = form_.values;
  // On an editable combo, currentText is the typed edit text, not only a listed item.
  v.maxDepth = combo1_->currentText().toStdString();
  v.intensity = combo2_->currentText().toStdString();
  for (int i = 0; i < kSiteBoxCount; ++i) v.boxes[i] = boxes_[i]->text().toStdString();
}

// Only the two buttons carry this filter; both Return and keypad Enter click the button and
// consume the key, and every other event passes on.
bool Form2::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    auto* button = qobject_cast<QPushButton*>(watched);
    if (button && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
      button->click();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void Form2::commitBox(QLineEdit* box, std::string& accepted) {
  const std::string text = box->text().toStdString();
  // An unchanged text returns at once, so a second editingFinished does not repeat a refusal
  // message.
  if (text == accepted) return;
  if (auto refusal = recordTextRefusal(text)) {
    // The old accepted text comes back before the message is shown: if "8" was accepted and a
    // refused text is typed, the box shows "8" again.
    box->setText(QString::fromStdString(accepted));
    dialogs_.message(*refusal);
    return;
  }
  accepted = text;
}

void Form2::calculate() {
  // A box still being edited is committed first, as leaving it would.
  for (int i = 0; i < kSiteBoxCount; ++i) commitBox(boxes_[i], accepted_[i]);
  commitBox(combo1_->lineEdit(), accepted_[kSiteBoxCount]);
  commitBox(combo2_->lineEdit(), accepted_[kSiteBoxCount + 1]);
  // The texts are read only after the commits, so every refused edit has already been put back.
  takeValues();
  if (!form_.save()) {
    // A refused number goes back to its field, as typed, to be mended.
    if (const std::optional<SiteNumberField> field = form_.refusedNumberField()) {
      // The field's value is used as an index: 0 focuses the intensity list, 1 the depth list, 2
      // the dw box and 3 the N0 box.
      QWidget* const widgets[] = {combo2_, combo1_, boxes_[0], boxes_[kN0Box]};
      widgets[static_cast<int>(*field)]->setFocus(Qt::OtherFocusReason);
    }
    return;
  }
  openGrid_();
  close();
}

}  // namespace liqsand
