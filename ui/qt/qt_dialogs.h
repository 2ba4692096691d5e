#pragma once
// The dialogs for a person: Qt input and message boxes with Chinese button
// texts, the system beep, detached program starts and the desktop's default
// application for saved documents.

#include <QObject>
#include <QPointer>
#include <chrono>
#include <list>
#include <memory>
#include <string>

#include "ui/dialogs.h"

namespace ui {

// How long a desktop opener has to report a failure: xdg-open without a
// desktop fails within seconds, and a working one opens the file or stays
// running (a viewer it waits for) well within this.
inline constexpr std::chrono::milliseconds kOpeningBound{15000};

class QtDialogs : public Dialogs {
 public:
  // programFolder "" = the current directory at construction.
  explicit QtDialogs(std::string programFolder = {},
                     std::chrono::milliseconds openingBound = kOpeningBound);
  ~QtDialogs() override;
  std::string inputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override;
  std::optional<std::string> inputBoxOrCancel(const std::string& prompt, const std::string& title,
                                              const std::string& defaultText) override;
  Button messageBox(const std::string& text, Buttons buttons, Icon icon,
                    const std::optional<std::string>& title) override;
  void beep() override;
  bool launchProgram(const std::string& name, WindowStyle style) override;
  // Hands the file to the desktop and returns at once: the opener is
  // watched while the windows go on. One that fails within the bound brings
  // the box naming the saved file by its whole path; one still running at
  // the bound is taken to be opening it.
  void openDocument(const std::string& path) override;

  // Whether an opener is still being watched.
  bool openingsPending() const { return !openings_.empty(); }
  // Waits, the events going on, until every opener being watched has its
  // verdict or reached the bound (a failure shows its box): a program that
  // ends calls it before it exits.
  void awaitOpenings();

 private:
  struct Opening;
  void showNotOpened(const std::string& absolutePath);
  void finish(Opening* opening);
  // The window a box goes over: the modal one on top, else the active one,
  // else, while it is shown, the window the user worked in last (between
  // two boxes the window manager may not have given it the focus back).
  QWidget* boxParent() const;

  std::string programFolder_;
  std::chrono::milliseconds openingBound_;
  std::list<std::unique_ptr<Opening>> openings_;
  QPointer<QWidget> lastWindow_;  // the last active window that is no box
  QObject activationWatch_;       // follows the active window while the dialogs live
};

}  // namespace ui
