/*
 * Runs shell commands and the Python dump script, then indexes the script's tab-separated output
 * so tests can look up what an independent reader saw in a saved workbook or document. runCommand
 * and shellQuote underlie runPython, which the Dump constructor calls. Dump keeps three views of
 * that output: the raw lines, a map from kind and key to the rest of the line, and the order in
 * which kinds appeared. The free functions read document tables and sheet cells out of a Dump.
 */
#include "ooxml_reader.h"

#include <gtest/gtest.h>

#include <regex>

#include <sys/wait.h>

#include <cstdio>
#include <sstream>

namespace testsupport {

CommandResult runCommand(const std::string& command) {
  CommandResult result;
  // 2>&1 folds stderr into the captured output; if popen fails, status stays -1 and output stays
  // empty.
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  int status = ::pclose(pipe);
  // A command ended by a signal gives -1, as does one that never ran.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string shellQuote(const std::string& text) {
  std::string out = "'";
  // Each single quote ends the quoting, adds an escaped quote and starts quoting again: it's
  // becomes 'it'\''s'.
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

CommandResult runPython(const std::string& script, const std::vector<std::string>& arguments) {
  std::string command = std::string(kPython) + " " + shellQuote(script);
  for (const std::string& argument : arguments) command += " " + shellQuote(argument);
  return runCommand(command);
}

Dump::Dump(const std::string& path, const std::vector<std::string>& options) {
  std::string script = std::string(SI_SOURCE_DIR) + "/tests/office/ooxml_dump.py";
  std::vector<std::string> arguments{path};
  arguments.insert(arguments.end(), options.begin(), options.end());
  CommandResult r = runPython(script, arguments);
  // On a failed run, ok_ stays false, error_ holds the script's output and no facts are stored.
  if (r.status != 0) {
    error_ = r.output;
    return;
  }
  ok_ = true;
  std::istringstream in(r.output);
  std::string line;
  while (std::getline(in, line)) {
    lines_.push_back(line);
    // A line with no tab is kept in lines_ only.
    size_t a = line.find('\t');
    if (a == std::string::npos) continue;
    std::string kind = line.substr(0, a);
    size_t b = line.find('\t', a + 1);
    // "a\tb\tc" gives kind a, key b and rest c; "a\tb" gives an empty key and rest b, and order_
    // records b in place of the key.
    std::string key = b == std::string::npos ? "" : line.substr(a + 1, b - a - 1);
    std::string rest = b == std::string::npos ? line.substr(a + 1) : line.substr(b + 1);
    // A repeated kind and key keeps only the later line's rest here, while order_ keeps an entry
    // for each line.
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
  // A linear scan in printed order, so duplicates are kept and order_ stays in step with lines_.
  for (auto& [k, key] : order_)
    if (k == kind) keys.push_back(key);
  return keys;
}

std::vector<std::string> tableRowTexts(const Dump& d, int table, int row) {
  // The closing tab stops table 1 row 2 from matching rows such as 20 or 21.
  const std::string prefix = "tcell\t" + std::to_string(table) + "\t" + std::to_string(row) + "\t";
  std::vector<std::string> texts;
  for (const std::string& line : d.lines()) {
    if (line.compare(0, prefix.size(), prefix) != 0) continue;
    // The field after the prefix is skipped and the rest of the line is the text; a line that ends
    // at that field gives an empty text.
    const size_t text = line.find('\t', prefix.size());
    texts.push_back(text == std::string::npos ? "" : line.substr(text + 1));
  }
  return texts;
}

std::vector<std::string> firstRowsUnderHeadings(const Dump& d) {
  std::vector<std::string> rows;
  // Walks tables from 1 and stops at the first one with no second row, so tables after it are not
  // read.
  for (int table = 1;; ++table) {
    const std::vector<std::string> texts = tableRowTexts(d, table, 2);
    if (texts.empty()) return rows;
    std::string row;
    for (const std::string& text : texts) row += (row.empty() ? "" : " ") + text;
    rows.push_back(row);
  }
}

std::string cellName(int row, int column) {
  std::string letters;
  // Bijective base 26: for column 28, (27 % 26) gives 'B', then c becomes 1, which gives 'A', so
  // the name is "AB". A column of 0 or less gives just the row number.
  for (int c = column; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), char('A' + (c - 1) % 26));
  return letters + std::to_string(row);
}

std::string borderSides(const Dump& d, const std::string& cell) {
  std::string s = d.get("border", cell);
  // A cell with no border line in the dump counts as four sides without a line.
  if (s == "<none>") return "- - - -";
  for (char& c : s)
    if (c == '\t') c = ' ';
  return s;
}

void expectTableCells(const Dump& d, const std::vector<std::vector<std::string>>& table, int firstRow,
                      int lastRow, int lastColumn) {
  // Matches "12", "-3.", ".5" and "4.00", but not "+1", "1e3" or "".
  const std::regex decimal(R"(-?(\d+\.?\d*|\.\d+))");
  for (int r = firstRow; r <= lastRow; ++r)
    for (int c = 1; c <= lastColumn; ++c) {
      const size_t t = static_cast<size_t>(r - firstRow);
      std::string text;
      // Rows and columns beyond `table` are expected to be empty.
      if (t < table.size() && c <= static_cast<int>(table[t].size())) text = table[t][c - 1];
      const std::string name = cellName(r, c);
      if (text.empty())
        EXPECT_EQ(d.get("cell", name), "<none>") << name;
      else
        EXPECT_EQ(d.get("cell", name), (std::regex_match(text, decimal) ? "n\t" : "s\t") + text) << name;
    }
}

}  // namespace testsupport
