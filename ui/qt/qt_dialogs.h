#pragma once
// The dialogs for a person: Qt input and message boxes with Chinese button
// texts, the system beep, detached program starts and the desktop's default
// application for saved documents.

#include <string>

#include <QWidget>

#include "ui/dialogs.h"

namespace ui {

// The least width at which a box shows its whole title (with the title bar's
// icon and buttons) and every line of its prompt in its own font.
int minimumBoxWidth(const QWidget& box, const std::string& title, const std::string& prompt);

class QtDialogs : public Dialogs {
 public:
  // programFolder "" = the current directory at construction.
  explicit QtDialogs(std::string programFolder = {});
  std::string inputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override;
  std::optional<std::string> inputBoxOrCancel(const std::string& prompt, const std::string& title,
                                              const std::string& defaultText) override;
  Button messageBox(const std::string& text, Buttons buttons, Icon icon,
                    const std::optional<std::string>& title) override;
  void beep() override;
  bool launchProgram(const std::string& name, WindowStyle style) override;
  void openDocument(const std::string& path) override;

 private:
  std::string programFolder_;
};

}  // namespace ui
