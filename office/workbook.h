#pragma once
// A spreadsheet workbook (Office Open XML): opened from a template as a new
// workbook, or new and empty; saved as a real .xlsx. Everything of the
// template that the operations do not name (styles, column widths, hidden
// columns, print setup, print titles, other sheets, pictures) is written
// back as it was read.

#include <memory>
#include <string>
#include <string_view>

#include "office/worksheet.h"

namespace office {

enum class WorkbookKind { Workbook, Template };

class Workbook {
 public:
  // Opens a template (.xltx) or a workbook (.xlsx) as a new workbook. The
  // name is matched without regard to letter case. Throws ProgramError: 53
  // (or 76, 70, 75) when the file cannot be read, 1004 when it is not a
  // spreadsheet workbook or template.
  static Workbook openTemplate(const std::string& path);
  // The same from bytes in memory; `what` names them in errors.
  static Workbook fromBytes(std::string_view bytes, const std::string& what);
  // A new workbook with one empty worksheet "Sheet1".
  static Workbook createEmpty();

  Workbook(Workbook&&) noexcept;
  Workbook& operator=(Workbook&&) noexcept;
  ~Workbook();

  // Worksheet `index` (from 1, in the order of the workbook's tabs).
  // Throws ProgramError 9 when there is no such sheet.
  Worksheet& worksheet(int index = 1);

  // The normal font of the workbook (the font of every cell without one of
  // its own). For building templates.
  void setNormalFont(const std::string& name, double points);

  // Rows repeated at the top of every printed page of worksheet `index`.
  void setPrintTitleRows(int index, int firstRow, int lastRow);
  // The part of worksheet `index` that prints: an absolute reference such
  // as "$A:$O" or "$A$1:$O$905".
  void setPrintArea(int index, const std::string& reference);

  // The package as bytes: a workbook (.xlsx) or a template (.xltx).
  std::string toBytes(WorkbookKind kind = WorkbookKind::Workbook);
  // Writes the workbook to `path` through the atomic writer (an existing
  // file of that name in any letter case is replaced under its spelling).
  // Throws ProgramError (70, 61, 57, 75, 76) on failure.
  void saveAs(const std::string& path, WorkbookKind kind = WorkbookKind::Workbook);

 private:
  struct Impl;
  explicit Workbook(std::unique_ptr<Impl> impl);
  void setSheetName(int index, const char* name, const std::string& reference);
  std::unique_ptr<Impl> impl_;
};

}  // namespace office
