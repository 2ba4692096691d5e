#pragma once
// The dialogs for a person: Qt input and message boxes with Chinese button
// texts, the system beep, detached program starts and the desktop's default
// application for saved documents.

#include <string>

#include "ui/dialogs.h"

namespace ui {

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
