#pragma once
// The site-parameter window, Liqsand's first window: the maximum depth, the
// intensity, dw, the layers to judge and N0, kept in YHPB. Its calculate
// button saves them and hands over to the grid window.

#include <QWidget>
#include <array>
#include <functional>

#include "liqsand/data/site_parameters.h"
#include "ui/dialogs.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QLabel;

namespace liqsand {

class Form2 : public QWidget {
  Q_OBJECT

 public:
  // openGrid shows the grid window; it runs after a successful save, before
  // this window closes.
  Form2(ui::Dialogs& dialogs, std::function<void()> openGrid);

  // The load: reads the hand-off record and YHPB into the boxes and centres
  // the window. Throws common::EndProgramRequest without a hand-off file.
  void load();

 protected:
  // Enter presses the button that has the focus (Enter in layer box 10 or in
  // the N0 box leads there).
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showValues();
  void takeValues();
  void calculate();
  // A box whose new text a record file cannot hold gets its old text back.
  void commitBox(QLineEdit* box, std::string& accepted);

  ui::Dialogs& dialogs_;
  std::function<void()> openGrid_;
  SiteParameterForm form_;
  std::array<QLineEdit*, kSiteBoxCount> boxes_{};
  QComboBox* combo1_ = nullptr;  // maximum depth
  QComboBox* combo2_ = nullptr;  // intensity
  QPushButton* calculate_ = nullptr;
  QTextEdit* help_ = nullptr;
  QLabel* fileLabel_ = nullptr;
  // The texts last accepted into each box: Text1(0..11), Combo1, Combo2.
  std::array<std::string, kSiteBoxCount + 2> accepted_{};
};

}  // namespace liqsand
