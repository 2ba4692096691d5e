#pragma once
// Reading saved workbooks and documents back with an independent reader:
// Debian's openpyxl and python-docx, through tests/office/ooxml_dump.py.
// The tests compare what that reader sees, not what our writer meant.

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// Debian's own interpreter: it sees python3-openpyxl and python3-docx.
inline constexpr const char* kPython = "/usr/bin/python3";

// The output and exit status of a command run through the shell.
struct CommandResult {
  int status = -1;
  std::string output;  // stdout and stderr together
};
CommandResult runCommand(const std::string& command);
std::string shellQuote(const std::string& text);
// The script run by kPython with its arguments, each quoted.
CommandResult runPython(const std::string& script, const std::vector<std::string>& arguments);

// The facts ooxml_dump.py prints about a file, by "KIND<TAB>KEY" (the first
// two fields; just KIND for a line of two fields) -> the rest of the line.
class Dump {
 public:
  // `options` are passed on to the reader ("--cell-alignment" adds the
  // calign lines of a document's table cells, "--layout" its fonts, line
  // spacing and column widths).
  explicit Dump(const std::string& path, const std::vector<std::string>& options = {});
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

// The texts of row `row` of a document's table `table` (both from 1), as
// the reader sees them; none past the last row or table.
std::vector<std::string> tableRowTexts(const Dump& d, int table, int row);
// The first row under the heading row of each of a document's tables, its
// texts joined by spaces.
std::vector<std::string> firstRowsUnderHeadings(const Dump& d);

// "A1"-style name of a cell.
std::string cellName(int row, int column);
// "left right top bottom" of a cell's borders as the reader sees them, "-"
// for no line.
std::string borderSides(const Dump& d, const std::string& cell);
// Checks rows firstRow..lastRow, columns A..lastColumn against `table`
// (its row 0 at firstRow): a plain decimal text is a number cell that shows
// exactly that text, any other text a string cell, and an empty text or
// anything past the table an empty cell.
void expectTableCells(const Dump& d, const std::vector<std::vector<std::string>>& table, int firstRow,
                      int lastRow, int lastColumn);

}  // namespace testsupport
