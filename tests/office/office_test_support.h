#pragma once
// Helpers of the office tests: reading saved files back with an independent
// reader (Debian's openpyxl and python-docx, through ooxml_dump.py), a
// dialogs stand-in that records every box, and a small template.

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "office/excel_report_layout.h"
#include "office/template_description.h"
#include "ui/dialogs.h"

namespace officetest {

// Debian's own interpreter: it sees python3-openpyxl and python3-docx.
inline constexpr const char* kPython = "/usr/bin/python3";

// The output and exit status of a command run through the shell.
struct CommandResult {
  int status = -1;
  std::string output;  // stdout and stderr together
};
CommandResult runCommand(const std::string& command);
std::string shellQuote(const std::string& text);

// The facts ooxml_dump.py prints about a file, by "KIND<TAB>KEY" (the first
// two fields; just KIND for a line of two fields) -> the rest of the line.
class Dump {
 public:
  explicit Dump(const std::string& path);
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  // The rest of the line for (kind, key), or "<none>".
  std::string get(const std::string& kind, const std::string& key = "") const;
  // The lines of a kind, in order: their key, or for a line of two fields
  // its value.
  std::vector<std::string> all(const std::string& kind) const;
  // Every line as printed, in order.
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  bool ok_ = false;
  std::string error_;
  std::map<std::string, std::string> facts_;
  std::vector<std::string> lines_;
  std::vector<std::pair<std::string, std::string>> order_;  // kind, key or value
};

// A dialogs stand-in: every box is recorded as one line; message boxes are
// answered from a queue of buttons (OK when the queue is empty).
class RecordingDialogs : public ui::Dialogs {
 public:
  std::deque<ui::Button> answers;
  std::vector<std::string> events;

  std::string inputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override;
  ui::Button messageBox(const std::string& text, ui::Buttons buttons, ui::Icon icon,
                        const std::optional<std::string>& title) override;
  void beep() override { events.push_back("beep"); }
  bool launchProgram(const std::string& name, ui::WindowStyle) override {
    events.push_back("launch\t" + name);
    return true;
  }
  void openDocument(const std::string& path) override { events.push_back("open\t" + path); }
};
// "message<TAB>TITLE<TAB>ICON<TAB>BUTTONS<TAB>TEXT" as RecordingDialogs records it.
std::string messageEvent(const std::string& title, const char* icon, const char* buttons,
                         const std::string& text);

// A small template for the frame's tests: "测试统计表", three header rows
// (title, A2 project name, column titles), four columns, print titles and a
// header left section of its own.
office::TemplateDescription testTemplate();
// A layout for testTemplate(): 4 columns, 6 rows a page, column A merged.
office::ExcelReportLayout testLayout();

}  // namespace officetest
