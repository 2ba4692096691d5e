#include "form4.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

#include "common/window_command.h"
#include "liqsand/data/grid_look.h"
#include "liqsand/data/grid_window_load.h"
#include "liqsand/data/point_save.h"
#include "liqsand/data/window_frame.h"
#include "ui/qt/geometry.h"
#include "ui/qt/text_fit.h"

namespace liqsand {

using ui::twips;

int PointGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !grid_.prepared() ? 0 : kGridRows - kGridFixedRows;
}

int PointGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !grid_.prepared() ? 0 : kGridCols - kGridFixedCols;
}

QVariant PointGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  const GridCell cell = cellOf(index);
  return QString::fromStdString(grid_.text(cell.row, cell.col));
}

QVariant PointGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return QString::fromStdString(grid_.text(section + kGridFixedRows, 0));
  QStringList lines;
  for (int r = 0; r < kGridFixedRows; ++r) lines << QString::fromStdString(grid_.text(r, section + kGridFixedCols));
  return lines.join('\n');
}

Qt::ItemFlags PointGridModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void PointGridModel::refresh() {
  beginResetModel();
  endResetModel();
}

QModelIndex PointGridModel::indexOf(const QAbstractItemModel* model, GridCell cell) {
  return model->index(cell.row - kGridFixedRows, cell.col - kGridFixedCols);
}

GridCell PointGridModel::cellOf(const QModelIndex& index) {
  return {index.row() + kGridFixedRows, index.column() + kGridFixedCols};
}

Form4::Form4(ui::Dialogs& dialogs, LiquefactionState& state, std::function<void(int)> endProgram)
    : dialogs_(dialogs), state_(state), endProgram_(std::move(endProgram)) {
  setObjectName("Form4");
  setWindowTitle(QString::fromUtf8("标贯液化判别及液化指数计算-GB50011-2001"));
  resize(twips(12192), twips(6876));

  model_ = new PointGridModel(grid_, this);
  view_ = new QTableView(this);
  view_->setObjectName("MSFlexGrid2");
  // The script's grid cells count the fixed rows and column as the grid does.
  view_->setProperty("fixedRows", kGridFixedRows);
  view_->setProperty("fixedCols", kGridFixedCols);
  view_->setModel(model_);
  view_->setGeometry(twips(48), twips(48), twips(12036), twips(5460));
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the grid: with Tab moving between cells, the focus passing on
  // from the hidden editor would move the current cell.
  view_->setTabKeyNavigation(false);
  view_->horizontalHeader()->setSectionsClickable(false);
  view_->verticalHeader()->setSectionsClickable(false);
  view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->verticalHeader()->setFixedWidth(twips(gridColumnWidth(0)));
  view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 4);
  installGridStyle(view_);
  view_->installEventFilter(this);
  view_->viewport()->installEventFilter(this);
  // Leaving a cell writes an open edit into it before the new cell is current.
  connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now, const QModelIndex&) {
            // A refused number is back in the editor over its own cell.
            if (!commitEdit()) return;
            if (now.isValid()) grid_.setCurrent(PointGridModel::cellOf(now));
            // The view turns the input method off on cells it does not edit
            // itself; here every data cell is edited.
            view_->setAttribute(Qt::WA_InputMethodEnabled);
          });

  editor_ = new QLineEdit(view_->viewport());
  editor_->setObjectName("TXTEDIT2");
  // Frameless, its text stands where the cell's does.
  editor_->setFrame(false);
  editor_->hide();
  editor_->installEventFilter(this);

  addButton("ML(0)", "帮助(&B)", 48, 5568, 804, 588);
  addButton("ZDSC", "自动生成标贯液化数据", 1872, 5568, 1524, 600);
  addButton("ML(1)", "计算并存盘", 3456, 5568, 852, 588);
  addButton("ML(5)", "打印液化判别及液化指数计算表(EXCEL)", 4392, 5568, 3528, 564);
  addButton("ML(3)", "存盘(&S)", 8064, 5568, 1140, 540);
  exit_ = addButton("TC", "退出(&T)", 9360, 5568, 1308, 516);
  addButton("ML(6)", "增加(&Z)", 960, 5544, 804, 276);
  addButton("ML(7)", "删除(&D)", 960, 5880, 804, 276);
  addButton("ML(2)", "打印砂土液化判别表", 24, 6240, 2100, 396);
  addButton("ML(10)", "生成宁夏液化计算数据", 2256, 6264, 2508, 360);
  addButton("ML(8)", "打印上海砂土液化判别表", 4920, 6264, 2508, 348);
  addButton("ML(9)", "打印上海液化判别及液化指数计算表", 7584, 6264, 3096, 324);

  // Tab order as the window gives it: 退出 first.
  const char* order[] = {"TC",    "ML(3)", "ML(0)", "TXTEDIT2", "MSFlexGrid2", "ZDSC",  "ML(1)",
                         "ML(5)", "ML(2)", "ML(7)", "ML(6)",    "ML(8)",       "ML(9)", "ML(10)"};
  for (size_t i = 0; i + 1 < std::size(order); ++i)
    setTabOrder(findChild<QWidget*>(order[i]), findChild<QWidget*>(order[i + 1]));

  for (int index : kMlIndexes) {
    auto* button = findChild<QPushButton*>(QString("ML(%1)").arg(index));
    connect(button, &QPushButton::clicked, this, [this, index] { pressMl(index); });
  }
  connect(findChild<QPushButton*>("ZDSC"), &QPushButton::clicked, this, [this] {
    guarded([this] {
      if (auto it = commands_.find(kCollect); it != commands_.end() && it->second) it->second();
    });
  });
  connect(exit_, &QPushButton::clicked, this, [this] { guarded([this] { pressExit(); }); });
  // An editor still open holds a refused number: a click does not replace it.
  const auto clickEdits = [this] {
    if (!editor_->isVisible()) startEdit(" ");
  };
  connect(view_, &QTableView::clicked, this, clickEdits);
  connect(view_, &QTableView::doubleClicked, this, clickEdits);
  connect(editor_, &QLineEdit::textChanged, this, [this] { placeEditor(); });
  ui::fitCaptions(this);
}

Form4::~Form4() {
  // The grid's texts go before the base class hides the window, and hiding
  // still asks the model for them: hidden here, while they are there.
  disconnect(view_->selectionModel(), nullptr, this, nullptr);
  hide();
}

QPushButton* Form4::addButton(const QString& name, const char* caption, int left, int top, int width, int height) {
  auto* b = new QPushButton(ui::caption(caption), this);
  b->setObjectName(name);
  b->setGeometry(twips(left), twips(top), twips(width), twips(height));
  b->setAutoDefault(false);
  return b;
}

void Form4::setCommand(int index, Command command) { commands_[index] = std::move(command); }

void Form4::guarded(const std::function<void()>& handler) {
  common::runWindowCommand(dialogs_, endProgram_, handler);
}

void Form4::reload() {
  centreOnScreen(this);
  editor_->hide();
  editor_->clear();
  const bool prepared = GridWindowLoad(dialogs_, state_, grid_);
  refreshGrid();
  if (!prepared) return;
  makeCurrent(grid_.current());
}

void Form4::loadAndShow() {
  guarded([this] { reload(); });
  show();
  exit_->setFocus(Qt::OtherFocusReason);
}

void Form4::refreshGrid(bool newTexts) {
  const GridCell current = grid_.current();
  // New texts (a load's, the calculation's) may need another font size.
  if (newTexts && grid_.prepared()) fitGridFont(view_, grid_, font());
  model_->refresh();
  if (grid_.prepared()) view_->setCurrentIndex(PointGridModel::indexOf(model_, current));
}

void Form4::makeCurrent(GridCell cell) {
  grid_.setCurrent(cell);
  const QModelIndex index = PointGridModel::indexOf(model_, grid_.current());
  view_->setCurrentIndex(index);
  view_->scrollTo(index);
}

void Form4::startEdit(const QString& typed) {
  const GridCell cell = grid_.current();
  if (!PointGrid::isDataCell(cell) || !grid_.prepared()) return;
  const EditStart start = editStart(typed.toStdString(), grid_.text(cell.row, cell.col));
  editor_->setText(QString::fromStdString(start.text));
  editor_->setCursorPosition(start.caret);
  // A current cell scrolled out of sight comes back into view first, so
  // the editor lies over it.
  view_->scrollTo(PointGridModel::indexOf(model_, cell));
  placeEditor();
  editor_->show();
  editor_->setFocus(Qt::OtherFocusReason);
}

void Form4::placeEditor() {
  const QRect rect = view_->visualRect(PointGridModel::indexOf(model_, grid_.current()));
  // Over the cell, the grid line aside; wider where its text needs it, so
  // that the whole text shows from its first character with the caret
  // after it (the line edit keeps 2 px a side and 1 px for the caret). It
  // ends at the grid's right edge at the latest: a longer text scrolls in
  // it as in any box, and only what can show there is measured, so that a
  // long text costs each key no more than one that fills the editor.
  constexpr int kEditorTextSlack = 5;
  const int cellWidth = std::max(rect.width() - 1, 1);
  const int room = std::max(cellWidth, view_->viewport()->width() - rect.left());
  const QString text = editor_->text();
  // More characters than pixels of room overflow it whatever they are: such
  // a text is not measured.
  const int textWidth =
      text.size() > room ? room : editor_->fontMetrics().horizontalAdvance(text) + kEditorTextSlack;
  editor_->setGeometry(rect.left(), rect.top(), std::clamp(textWidth, cellWidth, room),
                       std::max(rect.height() - 1, 1));
}

bool Form4::commitEdit() {
  if (!editor_->isVisible()) return true;
  // Hidden first, so that the focus change that follows finds nothing open.
  const bool hadFocus = editor_->hasFocus();
  editor_->hide();
  if (hadFocus) view_->setFocus(Qt::OtherFocusReason);
  const GridCell cell = grid_.current();
  const QString typed = editor_->text();
  const std::string before = grid_.text(cell.row, cell.col);
  if (auto refusal = grid_.commitEdit(typed.toStdString())) {
    dialogs_.message(refusal->message);
    if (!refusal->keepsEditing) return true;
    // The same editor over the same cell, with the text as typed.
    makeCurrent(cell);
    startEdit(QString());
    editor_->setText(typed);
    return false;
  }
  if (grid_.text(cell.row, cell.col) != before) state_.unsavedEdits = true;
  if (!cellTextFits(view_, cell, grid_.text(cell.row, cell.col))) fitGridFont(view_, grid_, font());
  const QModelIndex index = PointGridModel::indexOf(model_, cell);
  emit model_->dataChanged(index, index);
  return true;
}

void Form4::editorKey(EditorKey key) {
  if (key == EditorKey::Escape) {
    editor_->hide();
    view_->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (!commitEdit()) return;
  view_->setFocus(Qt::OtherFocusReason);
  makeCurrent(editorMove(key, grid_.current()));
}

bool Form4::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor_ && event->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Escape: editorKey(EditorKey::Escape); return true;
      case Qt::Key_Return:
      case Qt::Key_Enter: editorKey(EditorKey::Enter); return true;
      case Qt::Key_Right: editorKey(EditorKey::Right); return true;
      case Qt::Key_Left: editorKey(EditorKey::Left); return true;
      case Qt::Key_Up: editorKey(EditorKey::Up); return true;
      case Qt::Key_Down: editorKey(EditorKey::Down); return true;
      default: return false;
    }
  }
  if (watched == view_->viewport() &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
    // A click beside the open editor writes its edit first; a refused number
    // keeps it open and the click does nothing more.
    return editor_->isVisible() && !commitEdit();
  }
  if (watched == view_) {
    if (event->type() == QEvent::FocusIn) {
      // The focus a click brings comes before its press, which writes the
      // edit (see above).
      if (static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) commitEdit();
    } else if (event->type() == QEvent::InputMethod) {
      // Chinese text typed on the grid comes from the input method, not as
      // keys: it starts an edit like any printable key.
      const QString typed = static_cast<QInputMethodEvent*>(event)->commitString();
      if (!typed.isEmpty()) {
        startEdit(typed);
        return true;
      }
    } else if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      // A character key (Enter, Backspace and Esc among them) opens the
      // editor; arrows and Tab move as in any table.
      if (!key->text().isEmpty() && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab &&
          !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        startEdit(key->text());
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void Form4::showHelp() {
  dialogs_.messageBox(gridWindowHelpText(), ui::Buttons::Ok, ui::Icon::Information, std::string("帮助"));
}

bool Form4::askAboutLostPoints(DroppedBy by) {
  const PointGrid::SaveGap gap = grid_.saveGap();
  return gap.lostPoints == 0 || confirmDroppedPoints(dialogs_, gap.gapPoint, gap.lostPoints, gap.gapFilled, by);
}

bool Form4::mayClose() {
  if (!commitEdit()) return false;
  if (!state_.unsavedEdits || !grid_.prepared()) return true;
  switch (dialogs_.messageBox(kUnsavedEditsQuestion, ui::Buttons::YesNoCancel, ui::Icon::Question, std::nullopt)) {
    case ui::Button::Yes:
      // As 存盘: the grid copied, the question, the save; a save that does
      // not complete keeps the window.
      grid_.copyInto(state_.table);
      return askAboutLostPoints(DroppedBy::Save) && SaveLiquefactionTable(dialogs_, state_);
    case ui::Button::No:
      return true;
    default:
      return false;
  }
}

void Form4::pressExit() {
  if (!mayClose()) return;
  closeAsked_ = true;
  close();
  closeAsked_ = false;
}

void Form4::closeEvent(QCloseEvent* event) {
  // A close from the title bar, the window manager or a script asks as 退出
  // does; 退出 has asked already.
  bool closes = closeAsked_;
  if (!closes) guarded([&] { closes = mayClose(); });
  if (closes) event->accept();
  else event->ignore();
}

void Form4::pressMl(int index) {
  guarded([&] {
    // An edit still open in the cell editor belongs to what the user sees;
    // a refused number stops the command with nothing saved.
    if (!commitEdit()) return;
    // A grid never set up (the load stopped without YHPB) shows nothing: the
    // table keeps the points read from the file rather than an empty copy.
    if (grid_.prepared()) grid_.copyInto(state_.table);
    const MlPressSteps steps = mlPressSteps(index);
    if (grid_.prepared() && steps.dropQuestion && !askAboutLostPoints(*steps.dropQuestion)) return;
    switch (index) {
      case kHelp:
        showHelp();
        return;
      case kSave:
        SaveLiquefactionTable(dialogs_, state_);
        return;
      case kInsertPoint:
        if (!grid_.insertRow()) dialogs_.message(kGridFullMessage);
        else state_.unsavedEdits = true;
        refreshGrid(false);
        return;
      case kDeletePoint:
        grid_.deleteRow();
        state_.unsavedEdits = true;
        refreshGrid(false);
        return;
      default:
        break;
    }
    if (steps.savesFirst && !SaveLiquefactionTable(dialogs_, state_)) return;
    if (auto it = commands_.find(index); it != commands_.end() && it->second) it->second();
  });
}

}  // namespace liqsand
