#include "grid_look.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QProxyStyle>
#include <QTableView>
#include <algorithm>
#include <map>
#include <unordered_map>

#include "ui/qt/geometry.h"
#include "ui/qt/text_fit.h"

namespace liqsand {

namespace {

// A cell's text keeps 1 px from each side and from the grid line.
constexpr int kCellMargin = 1;

class GridStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    // The item views lay a cell's text out PM_FocusFrameHMargin + 1 from
    // each side.
    if (metric == PM_FocusFrameHMargin) return kCellMargin - 1;
    if (metric == PM_HeaderMargin) return kGridHeaderMargin;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

// Texts within this share of a column's widest may be the widest in
// another size of the font.
constexpr double kCandidateShare = 0.9;

struct ColumnTexts {
  std::vector<QString> cells;    // shown in the column's cells (column 0: the point numbers)
  std::vector<QString> headers;  // the header's lines
};

// The widest texts added, in `font`: measured as the sum of their
// characters' advances (kerning aside), one measurement a character, and
// one text kept for each width (texts of one width are alike for the fit).
class WidestTexts {
 public:
  explicit WidestTexts(const QFont& font) : metrics_(font) {}
  void add(const std::string& text) {
    if (text.empty()) return;
    const QString shown = QString::fromStdString(text);
    int width = 0;
    for (QChar c : shown) {
      auto [at, added] = advances_.try_emplace(c.unicode(), 0);
      if (added) at->second = metrics_.horizontalAdvance(c);
      width += at->second;
    }
    byWidth_.try_emplace(width, shown);
  }
  std::vector<QString> texts() const {
    std::vector<QString> kept;
    if (byWidth_.empty()) return kept;
    const int widest = byWidth_.rbegin()->first;
    for (auto it = byWidth_.lower_bound(static_cast<int>(widest * kCandidateShare)); it != byWidth_.end(); ++it)
      kept.push_back(it->second);
    return kept;
  }

 private:
  QFontMetrics metrics_;
  std::unordered_map<char16_t, int> advances_;
  std::map<int, QString> byWidth_;
};

ColumnTexts columnTexts(const PointGrid& grid, int col, const QFont& font) {
  WidestTexts widest(font);
  for (int r = kGridFixedRows; r < kGridRows; ++r) widest.add(grid.text(r, col));
  ColumnTexts texts{widest.texts(), {}};
  if (col > 0)
    for (int r = 0; r < kGridFixedRows; ++r)
      if (!grid.text(r, col).empty()) texts.headers.push_back(QString::fromStdString(grid.text(r, col)));
  return texts;
}

int columnPixels(const QTableView* view, int col) {
  return col == 0 ? view->verticalHeader()->width() : view->columnWidth(col - kGridFixedCols);
}

// The width a column needs in `font`; column 0's texts stand in a header.
int neededWidth(const ColumnTexts& texts, int col, const QFont& font) {
  const QFontMetrics metrics(font);
  int cells = 0, headers = 0;
  for (const QString& text : texts.cells) cells = std::max(cells, metrics.horizontalAdvance(text));
  for (const QString& text : texts.headers) headers = std::max(headers, metrics.horizontalAdvance(text));
  if (col == 0) return cells + 2 * kGridHeaderMargin;
  return std::max(cells + 2 * kCellMargin + 1, headers + 2 * kGridHeaderMargin);
}

}  // namespace

void installGridStyle(QTableView* view) {
  auto* style = new GridStyle;
  style->setParent(view);
  view->setStyle(style);
  view->horizontalHeader()->setStyle(style);
  view->verticalHeader()->setStyle(style);
}

int cellTextRoom(int columnPixels) { return columnPixels - 1 - 2 * kCellMargin; }

std::vector<int> fitGridFont(QTableView* view, const PointGrid& grid, const QFont& base) {
  std::vector<ColumnTexts> texts;
  std::vector<int> widths;
  for (int c = 0; c < kGridCols; ++c) {
    texts.push_back(columnTexts(grid, c, base));
    widths.push_back(ui::twips(gridColumnWidth(c)));
  }
  auto fits = [&](const QFont& font) {
    for (int c = 0; c < kGridCols; ++c)
      if (neededWidth(texts[c], c, font) > widths[c]) return false;
    return true;
  };
  std::optional<QFont> fitted = ui::largestFittingFont(base, fits);
  std::vector<int> widened;
  if (!fitted) {
    // No legible font fits every column: the smallest, and the columns it
    // does not fit made wide enough.
    fitted = base;
    fitted->setPixelSize(std::max(1, static_cast<int>(ui::kSmallestLegiblePoints * view->logicalDpiY() / 72.0)));
    for (int c = 0; c < kGridCols; ++c) {
      if (const int needed = neededWidth(texts[c], c, *fitted); needed > widths[c]) {
        widths[c] = needed;
        widened.push_back(c);
      }
    }
  }
  view->setFont(*fitted);
  view->horizontalHeader()->setFont(*fitted);
  view->verticalHeader()->setFont(*fitted);
  view->verticalHeader()->setFixedWidth(widths[0]);
  for (int c = kGridFixedCols; c < kGridCols; ++c) view->setColumnWidth(c - kGridFixedCols, widths[c]);
  const QFontMetrics metrics(*fitted);
  // Rows as tall as a line of Chinese characters (the fallback font's line
  // may be taller than the font's own), with a pixel above and below.
  const int line = std::max(metrics.height(), metrics.boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignLeft,
                                                                   QString::fromUtf8("液化")).height());
  view->verticalHeader()->setDefaultSectionSize(line + 3);
  int headerHeight = 0;
  for (int c = kGridFixedCols; c < kGridCols; ++c) {
    QStringList lines;
    for (int r = 0; r < kGridFixedRows; ++r) lines << QString::fromStdString(grid.text(r, c));
    headerHeight = std::max(headerHeight, metrics.boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignCenter,
                                                               lines.join('\n')).height());
  }
  view->horizontalHeader()->setMinimumHeight(headerHeight + 2 * kGridHeaderMargin + 2);
  return widened;
}

bool cellTextFits(const QTableView* view, GridCell cell, const std::string& text) {
  return view->fontMetrics().horizontalAdvance(QString::fromStdString(text)) <=
         cellTextRoom(columnPixels(view, cell.col));
}

}  // namespace liqsand
