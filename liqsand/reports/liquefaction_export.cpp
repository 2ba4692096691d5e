#include "liqsand/reports/liquefaction_export.h"

#include <algorithm>

#include "common/file_names.h"
#include "common/gbk.h"
#include "common/gbk_text_refusal.h"
#include "common/text_records.h"
#include "office/report_delivery.h"
#include "office/workbook.h"
#include "office/worksheet_page.h"

namespace liqsand {

namespace {

constexpr const char* kExportBase = "QPLVJSJG";

std::string oneLine(std::string text) {
  std::replace_if(text.begin(), text.end(), [](char ch) { return ch == '\t' || ch == '\r' || ch == '\n'; }, ' ');
  return text;
}

// The width of a text in characters of the sheet's digits: a Chinese
// character takes two.
int shownWidth(std::string_view text) {
  int width = 0;
  for (char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x80 || (byte >= 0xC0 && byte < 0xE0)) width += 1;
    else if (byte >= 0xE0) width += 2;
  }
  return width;
}

// Each column as wide as its widest text, titles included, so that no
// title runs into the next one.
void fitColumns(office::Worksheet& sheet, const std::vector<SptMergeRow>& rows) {
  std::vector<int> widest(kMergeColumns, 0);
  for (int c = 0; c < kMergeColumns; ++c) widest[c] = shownWidth(mergeTitles()[c]);
  for (const SptMergeRow& r : rows)
    for (int c = 0; c < kMergeColumns; ++c) widest[c] = std::max(widest[c], shownWidth(r.cell(c)));
  for (size_t c = 0; c < widest.size(); ++c)
    sheet.setColumnWidth(static_cast<int>(c) + 1, std::max(widest[c] + 2, 9));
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

std::string exportWorkbookBytes(const std::vector<SptMergeRow>& rows) {
  // Cell by cell from the rows: a block of copies would double the texts
  // held while the workbook is made.
  office::Workbook workbook = office::Workbook::createEmpty();
  office::Worksheet& sheet = workbook.worksheet(1);
  const MergeCells& titles = mergeTitles();
  for (size_t c = 0; c < titles.size(); ++c) sheet.setCell({1, static_cast<int>(c) + 1}, titles[c]);
  for (size_t r = 0; r < rows.size(); ++r)
    for (int c = 0; c < kMergeColumns; ++c)
      sheet.setCell({static_cast<int>(r) + 2, c + 1}, rows[r].cell(c));
  fitColumns(sheet, rows);
  // Centred in columns wider than their texts, so that a number does not
  // stand against the next column's text on the printed page. Whole rows,
  // so that the empty cells are not written out one by one.
  sheet.applyRowStyle(1, static_cast<int>(rows.size()) + 1,
                      office::StyleChange::horizontalAlignment(office::HorizontalAlignment::Center));
  // Its 17 columns print across one landscape page, the titles on every page.
  office::PageLayout page;
  page.landscape = true;
  page.fitToWidth = true;
  office::setPageLayout(sheet, page);
  workbook.setPrintTitleRows(1, 1, 1);
  return workbook.toBytes(office::WorkbookKind::Workbook);
}

std::optional<std::string> exportTextRefusal(const std::vector<SptMergeRow>& rows, const common::ProjectPaths& paths) {
  for (size_t r = 0; r < rows.size(); ++r)
    for (int c = 0; c < kMergeColumns; ++c)
      if (const std::string bad = common::firstNonGbkCharacter(rows[r].cell(c)); !bad.empty()) {
        const char* source = mergeCellSource(rows[r], c);
        return common::notGbkTextMessage("第" + std::to_string(r + 1) + "条标贯记录的“" + mergeTitles()[c] + "”",
                                         source ? paths.projectFilePath(source) : std::string(), bad);
      }
  return std::nullopt;
}

bool ExportNingxiaLiquefactionData(ui::Dialogs& dialogs, LiquefactionState& state) {
  const common::ProjectPaths paths = state.paths();
  bool written = false;
  runSptStoreMerge(dialogs, state, [&](const SptMergeResult& merge, const MergeAttempt& attempt) {
    bool refused = false;
    if (!attempt([&] {
          common::checkFileNameKey(paths.projectExt);
          common::TextWriter text = common::TextWriter::create(exportTextPath(paths));
          for (const SptMergeRow& r : merge.rows) text.rawLine(exportTextLine(r.cells()));
          try {
            text.commit();
          } catch (const common::NotGbkError& e) {
            // Nothing is written: the text to mend is named where it was read.
            dialogs.message(exportTextRefusal(merge.rows, paths).value_or(e.message()));
            refused = true;
          }
        }) ||
        refused)
      return;

    const auto step = [&](const std::string&, const std::function<void()>& statement) {
      return attempt(statement);
    };
    written = office::deliverReport(dialogs, exportWorkbookPath(paths), kExportTitle,
                                    [&] { return exportWorkbookBytes(merge.rows); },
                                    step) == office::ReportOutcome::Saved;
  });
  return written;
}

}  // namespace liqsand
