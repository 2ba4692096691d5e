#include "liqsand/reports/liquefaction_export.h"

#include "common/file_names.h"
#include "common/text_records.h"
#include "office/report_delivery.h"
#include "office/workbook.h"

namespace liqsand {

namespace {

constexpr const char* kExportBase = "QPLVJSJG";

std::string oneLine(const std::string& text) {
  std::string out = text;
  for (char& ch : out)
    if (ch == '\t' || ch == '\r' || ch == '\n') ch = ' ';
  return out;
}

}  // namespace

std::string exportTextPath(const common::ProjectPaths& paths) {
  return paths.reportFilePath(kExportBase, ".TXT");
}

std::string exportWorkbookPath(const common::ProjectPaths& paths) {
  return paths.reportFilePath(kExportBase, ".xlsx");
}

std::string exportTextLine(const MergeCells& cells) {
  std::string line;
  for (int c = 1; c < kMergeColumns; ++c) {
    line += oneLine(cells[c]);
    line += '\t';
  }
  // Columns 17 and 18 of the table are always empty: one more TAB.
  line += '\t';
  return line;
}

office::TextBlock exportWorkbookBlock(const std::vector<SptMergeRow>& rows) {
  office::TextBlock block;
  block.reserve(rows.size() + 1);
  const MergeCells& titles = mergeTitles();
  block.emplace_back(titles.begin(), titles.end());
  for (const SptMergeRow& r : rows) block.emplace_back(r.cells.begin(), r.cells.end());
  return block;
}

std::string exportWorkbookBytes(const std::vector<SptMergeRow>& rows) {
  // Cell by cell from the rows: a block of copies would double the texts
  // held while the workbook is made.
  office::Workbook workbook = office::Workbook::createEmpty();
  office::Worksheet& sheet = workbook.worksheet(1);
  const MergeCells& titles = mergeTitles();
  for (size_t c = 0; c < titles.size(); ++c) sheet.setCell({1, static_cast<int>(c) + 1}, titles[c]);
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].cells.size(); ++c)
      sheet.setCell({static_cast<int>(r) + 2, static_cast<int>(c) + 1}, rows[r].cells[c]);
  return workbook.toBytes(office::WorkbookKind::Workbook);
}

bool ExportNingxiaLiquefactionData(ui::Dialogs& dialogs, LiquefactionState& state) {
  const common::ProjectPaths paths = state.paths();
  bool written = false;
  runSptStoreMerge(dialogs, state, [&](const SptMergeResult& merge, const MergeAttempt& attempt) {
    if (!attempt([&] {
          common::checkFileNameKey(paths.projectExt);
          common::TextWriter text = common::TextWriter::create(exportTextPath(paths));
          for (const SptMergeRow& r : merge.rows) text.rawLine(exportTextLine(r.cells));
          text.commit();
        }))
      return;

    std::string target = exportWorkbookPath(paths);
    std::string bytes;
    if (!attempt([&] {
          target = common::resolveFileName(target);
          bytes = exportWorkbookBytes(merge.rows);
        }))
      return;
    if (common::fileExists(target) &&
        dialogs.messageBox(office::replaceQuestionText(target), ui::Buttons::YesNo,
                           ui::Icon::Question, kExportTitle) != ui::Button::Yes)
      return;
    if (!attempt([&] { common::writeFileAtomic(target, bytes); })) return;
    dialogs.openDocument(target);
    written = true;
  });
  return written;
}

}  // namespace liqsand
