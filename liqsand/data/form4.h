#pragma once
// The grid window: the point grid MSFlexGrid2 with its floating cell editor
// TXTEDIT2, and the buttons. Every ML button first copies the grid into the
// point table; the window itself helps, saves, inserts and deletes, and runs
// the calculation, the collection and the reports through setCommand.

#include <QAbstractTableModel>
#include <QWidget>
#include <functional>
#include <map>

#include "liqsand/data/grid_buttons.h"
#include "liqsand/data/liquefaction_state.h"
#include "liqsand/data/point_save.h"
#include "liqsand/data/point_grid.h"
#include "ui/dialogs.h"

class QLineEdit;
class QPushButton;
class QTableView;

namespace liqsand {

// The grid's texts for the table view: data rows and columns as the
// model's cells, the four header rows as the column headers, the point
// numbers as the row headers.
class PointGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit PointGridModel(PointGrid& grid, QObject* parent = nullptr) : QAbstractTableModel(parent), grid_(grid) {}
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  void refresh();

  static QModelIndex indexOf(const QAbstractItemModel* model, GridCell cell);
  static GridCell cellOf(const QModelIndex& index);

 private:
  PointGrid& grid_;
};

// Asked by 退出 when the grid holds edits not yet saved.
inline constexpr const char* kUnsavedEditsQuestion = "数据已修改，是否存盘?";

class Form4 : public QWidget {
  Q_OBJECT

 public:
  // The ML buttons by their index, as Form4::kSave and so on.
  using enum MlButton;
  // The collection button ZDSC, for setCommand.
  static constexpr int kCollect = -1;

  using Command = std::function<void()>;

  Form4(ui::Dialogs& dialogs, LiquefactionState& state, std::function<void(int)> endProgram);
  ~Form4() override;

  // Attaches the command of ML(index) (1, 2, 5, 8, 9, 10) or of ZDSC
  // (kCollect). An ML command runs after the grid has been copied into the
  // table and after the button's mlPressSteps: No to the question about
  // left-out points, or a refused or failed save, skips it. Failures
  // escaping a command are reported and the window stays;
  // common::EndProgramRequest ends the program.
  void setCommand(int index, Command command);

  // The load step (also run again by the collection): state and grid from
  // the files, the window centred, the editor hidden.
  void reload();
  // The load, then the window shown with the focus on 退出(&T).
  void loadAndShow();

  LiquefactionState& state() { return state_; }
  PointGrid& grid() { return grid_; }
  ui::Dialogs& dialogs() { return dialogs_; }
  // Shows the grid's texts again after a command changed them; with new
  // texts (not only rows moved) the grid's font is fitted to them again.
  void refreshGrid(bool newTexts = true);
  QTableView* view() const { return view_; }
  QLineEdit* editor() const { return editor_; }

  // A press of the ML button `index`.
  void pressMl(int index);
  // 退出: with edits not yet saved it asks first; Yes saves as 存盘 does
  // and closes only when the save completes, No closes, Cancel stays. The
  // window's close box (and any close from outside) asks the same.
  void pressExit();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QPushButton* addButton(const QString& name, const char* caption, int left, int top, int width, int height);
  void guarded(const std::function<void()>& handler);
  void startEdit(const QString& typed);
  // Lays the editor over the current cell, as wide as its text needs.
  void placeEditor();
  // Writes the editor's text into the current cell when it is open. False
  // when a typed number was refused: the message was shown and the editor
  // is open again over its cell with the text as typed.
  bool commitEdit();
  void editorKey(EditorKey key);
  void makeCurrent(GridCell cell);
  void showHelp();
  // 退出's question: the open edit written, then, with edits not yet
  // saved, whether to save them. True when the window may close.
  bool mayClose();
  // The question about the filled points a save or a printed table would
  // leave out, when there are any: true to go on.
  bool askAboutLostPoints(DroppedBy by);

  ui::Dialogs& dialogs_;
  LiquefactionState& state_;
  std::function<void(int)> endProgram_;
  PointGrid grid_;
  PointGridModel* model_ = nullptr;
  QTableView* view_ = nullptr;
  QLineEdit* editor_ = nullptr;
  QPushButton* exit_ = nullptr;
  // The close under way is 退出's, which has asked already.
  bool closeAsked_ = false;
  std::map<int, Command> commands_;
};

}  // namespace liqsand
