#pragma once
// Blowstat's one window, "标贯试验分层统计". It is seen only when the
// start-up run stopped before the passes: "生成excel文件" then runs the
// second pass with the state as the start-up run left it, "退出" ends the
// program.

#include <QWidget>
#include <functional>

#include "blowstat/spt_stat_state.h"
#include "ui/dialogs.h"

class QLabel;
class QPushButton;

namespace blowstat {

class Form1 : public QWidget {
  Q_OBJECT

 public:
  // endProgram ends the whole program with the given status.
  Form1(ui::Dialogs& dialogs, std::function<void(int)> endProgram);

  // The start-up run, as the window loads. Returns when it stopped
  // before the passes; the passes end the program through endProgram.
  void load();

 private:
  ui::Dialogs& dialogs_;
  std::function<void(int)> endProgram_;
  SptStatState state_;
};

}  // namespace blowstat
