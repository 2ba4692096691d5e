/*
 * Builds the window's controls at twip positions and ties them to the state shared with the
 * start-up run. load runs the start-up on state_, and "生成excel文件" later runs bgtjczl on that same
 * state_. Both go through runWindowCommand, and a failure ends the program. "退出" ends the program
 * with status 0.
 */
#include "form1.h"

#include <QLabel>
#include <QPushButton>

#include "blowstat/passes.h"
#include "blowstat/start_up.h"
#include "common/window_command.h"
#include "ui/qt/geometry.h"

namespace blowstat {

Form1::Form1(ui::Dialogs& dialogs, std::function<void(int)> endProgram)
    : dialogs_(dialogs), endProgram_(std::move(endProgram)) {
  using ui::twips;
  setObjectName("Form1");
  setWindowTitle(QString::fromUtf8("标贯试验分层统计"));
  setGeometry(twips(36), twips(348), twips(9480), twips(6228));

  auto* command3 = new QPushButton(QString::fromUtf8("生成excel文件"), this);
  command3->setObjectName("Command3");
  command3->setGeometry(twips(2880), twips(1920), twips(2940), twips(588));
  connect(command3, &QPushButton::clicked, this, [this] {
    // An exception that escapes bgtjczl ends the whole program instead of returning to the window.
    common::runWindowCommand(dialogs_, endProgram_, [this] { bgtjczl(dialogs_, state_); },
                             common::OnFailure::EndProgram);
  });

  auto* command2 = new QPushButton(QString::fromUtf8("退出"), this);
  command2->setObjectName("Command2");
  command2->setGeometry(twips(2928), twips(3600), twips(2940), twips(588));
  connect(command2, &QPushButton::clicked, this, [this] { endProgram_(0); });

  // Nothing is ever written to it.
  auto* ts = new QLabel(this);
  ts->setObjectName("TS");
  ts->setGeometry(twips(0), twips(360), twips(6492), twips(396));
}

// Both steps end the program on a failure they do not handle themselves,
// as the passes do on theirs.
void Form1::load() {
  common::runWindowCommand(dialogs_, endProgram_, [this] { runStartUp(dialogs_, state_); },
                           common::OnFailure::EndProgram);
}

}  // namespace blowstat
