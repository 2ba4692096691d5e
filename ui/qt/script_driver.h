#pragma once
// The window side of a scripted run. It records every window that is shown
// and takes the script's window actions (press, set, key, close) one at a
// time whenever the program waits for the user:
//  - a step runs from a zero timer, so it also runs inside the nested event
//    loop of a modal dialog that an earlier action opened;
//  - while an action is still running in the same modal context (its
//    handler has not returned and has opened no new modal window) a step
//    does nothing; the action's return schedules the next step. So a
//    handler that waits for the user must do it in a modal exec();
//  - before acting, pending events are delivered (window activation, queued
//    calls), as they would be before a person's next move.
// The active window is the top modal window, else the visible window shown
// or activated last. Controls are found by objectName among its own
// controls (not those of windows it owns).

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

#include "ui/script.h"

class QWidget;

namespace ui {

class ScriptDriver : public QObject {
  Q_OBJECT

 public:
  // endProgram ends the run; the driver calls it with 0 when the script is
  // used up. The first step runs when an event loop first runs.
  ScriptDriver(ScriptSession& session, std::function<void(int)> endProgram);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void schedule() { timer_.start(); }
  void step();
  void settle();
  QWidget* activeWindow() const;
  void perform(const ScriptAction& action, QWidget* window);
  // The enabled, visible control the action names; a script error otherwise.
  QWidget* control(const ScriptAction& action, QWidget* window);
  void press(QWidget* target);
  void pressCell(const ScriptAction& action, QWidget* target, int row, int col);
  void type(QWidget* box, const QString& text);

  ScriptSession& session_;
  std::function<void(int)> endProgram_;
  QTimer timer_;
  std::vector<QPointer<QWidget>> windows_;  // shown or activated, latest last
  std::vector<QPointer<QWidget>> running_;  // modal context of each running step
};

}  // namespace ui
