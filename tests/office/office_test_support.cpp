#include "office_test_support.h"

#include <sys/wait.h>

#include <cstdio>
#include <sstream>

namespace officetest {

CommandResult runCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  int status = ::pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string shellQuote(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

Dump::Dump(const std::string& path) {
  std::string script = std::string(SI_SOURCE_DIR) + "/tests/office/ooxml_dump.py";
  CommandResult r = runCommand(std::string(kPython) + " " + shellQuote(script) + " " + shellQuote(path));
  if (r.status != 0) {
    error_ = r.output;
    return;
  }
  ok_ = true;
  std::istringstream in(r.output);
  std::string line;
  while (std::getline(in, line)) {
    lines_.push_back(line);
    size_t a = line.find('\t');
    if (a == std::string::npos) continue;
    std::string kind = line.substr(0, a);
    size_t b = line.find('\t', a + 1);
    std::string key = b == std::string::npos ? "" : line.substr(a + 1, b - a - 1);
    std::string rest = b == std::string::npos ? line.substr(a + 1) : line.substr(b + 1);
    facts_[kind + "\t" + key] = rest;
    order_.emplace_back(kind, key.empty() ? rest : key);
  }
}

std::string Dump::get(const std::string& kind, const std::string& key) const {
  auto it = facts_.find(kind + "\t" + key);
  return it == facts_.end() ? "<none>" : it->second;
}

std::vector<std::string> Dump::all(const std::string& kind) const {
  std::vector<std::string> keys;
  for (auto& [k, key] : order_)
    if (k == kind) keys.push_back(key);
  return keys;
}

std::string RecordingDialogs::inputBox(const std::string& prompt, const std::string& title,
                                       const std::string& defaultText) {
  events.push_back("input\t" + title + "\t" + prompt + "\t" + defaultText);
  return defaultText;
}

ui::Button RecordingDialogs::messageBox(const std::string& text, ui::Buttons buttons,
                                        ui::Icon icon, const std::optional<std::string>& title) {
  events.push_back(messageEvent(title.value_or("<app>"), ui::iconName(icon),
                                ui::buttonsName(buttons), text));
  if (answers.empty()) return ui::Button::Ok;
  ui::Button b = answers.front();
  answers.pop_front();
  return b;
}

std::string messageEvent(const std::string& title, const char* icon, const char* buttons,
                         const std::string& text) {
  return "message\t" + title + "\t" + icon + "\t" + buttons + "\t" + text;
}

office::TemplateDescription testTemplate() {
  office::TemplateDescription d;
  d.baseName = "测试统计表";
  d.columnWidths = {6, 10, 10, 12};
  d.cells = {{"A1", "测试统计表"}, {"A2", "工程名称:"}, {"A3", "层号"},
             {"B3", "项目"},       {"C3", "数值"},      {"D3", "备注"}};
  d.merges = {"A1:D1", "A2:D2"};
  d.formats = {{"A1:D1", office::StyleChange::bold(true)},
               {"A3:D3", office::StyleChange::fontName("黑体")}};
  d.thinGrids = {"A3:D3"};
  d.printTitleFirstRow = 1;
  d.printTitleLastRow = 3;
  return d;
}

office::ExcelReportLayout testLayout() {
  office::ExcelReportLayout l;
  l.baseName = "测试统计表";
  l.noticeTitle = "测试统计表生成excel文件";
  l.noticeLead = "生成测试统计表excel文件名:";
  l.templateNote = office::templateNoteFor(l.baseName);
  l.headerRows = 3;
  l.tableColumns = 4;
  l.rowsPerPage = 6;
  l.wideGridColumns = 6;
  l.mergedColumns = {1};
  l.separatorColumns = 4;
  l.rowHeight = 16;
  l.pageHeaderRight = office::pageNumberHeader();
  l.footerLeft = "      计算:";
  l.footerCenter = "校核:";
  return l;
}

}  // namespace officetest
