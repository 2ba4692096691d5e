#pragma once
// Helpers of the office tests: the independent reader of saved files
// (tests/support/ooxml_reader.h), a dialogs stand-in that records every
// box, and a small template.

#include <deque>
#include <string>
#include <vector>

#include "office/excel_report_layout.h"
#include "office/template_description.h"
#include "tests/support/ooxml_reader.h"
#include "ui/dialogs.h"

namespace officetest {

// The independent reader, shared with the end-to-end tests of the programs.
using testsupport::CommandResult;
using testsupport::Dump;
using testsupport::kPython;
using testsupport::runCommand;
using testsupport::runPython;
using testsupport::shellQuote;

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
