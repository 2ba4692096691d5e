#include "text_fit.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

namespace ui {

namespace {

// Room a push button's bevel takes at its left and right (1 px above and
// below).
constexpr int kButtonFrame = 3;
// How many lines a button's caption may be wrapped into.
constexpr int kMostButtonLines = 3;

const char* const kCaptionProperty = "caption";
const char* const kBaseFontProperty = "fitBaseFont";

int smallestLegiblePixels(const QWidget* control) {
  const double dpi = control ? control->logicalDpiY() : 96.0;
  return std::max(1, static_cast<int>(std::floor(kSmallestLegiblePoints * dpi / 72.0)));
}

bool isIdeograph(QChar c) { return c.unicode() >= 0x3400 && c.unicode() <= 0x9FFF; }

// Where a caption may break: between two Chinese characters, or after a
// blank.
std::vector<int> breakPlaces(const QString& text) {
  std::vector<int> places;
  for (int i = 1; i < text.size(); ++i)
    if ((isIdeograph(text[i - 1]) && isIdeograph(text[i])) || text[i - 1] == ' ') places.push_back(i);
  return places;
}

// The rectangle a control's text is laid out in.
QRect textRoom(const QWidget* control) {
  if (qobject_cast<const QPushButton*>(control))
    return control->rect().adjusted(kButtonFrame, 1, -kButtonFrame, -1);
  if (auto* area = qobject_cast<const QAbstractScrollArea*>(control)) return area->contentsRect();
  return control->contentsRect();
}

// The document of a text box (a QTextEdit or a QPlainTextEdit).
const QTextDocument* documentOf(const QWidget* control) {
  if (auto* edit = qobject_cast<const QTextEdit*>(control)) return edit->document();
  return static_cast<const QPlainTextEdit*>(control)->document();
}

// A text box shows every line holding text, unwrapped, without scrolling.
bool textBoxFits(const QWidget* control, const QFont& font) {
  const QTextDocument* shown = documentOf(control);
  QString text = shown->toPlainText();
  while (text.endsWith('\n') || text.endsWith('\r')) text.chop(1);
  const QRect room = textRoom(control);
  QTextDocument document;
  document.setDefaultFont(font);
  document.setDocumentMargin(shown->documentMargin());
  document.setPlainText(text);
  document.setTextWidth(room.width());
  return document.idealWidth() <= room.width() && document.size().height() <= room.height();
}

bool labelFits(const QLabel* label, const QFont& font, const QString& text) {
  const QRect room = textRoom(label);
  const QFontMetrics metrics(font);
  if (!text.contains('\n') && metrics.horizontalAdvance(text) <= room.width()) {
    // One line: its ink must show; the line's own leading may be cut.
    return metrics.tightBoundingRect(text).height() <= room.height();
  }
  if (!label->wordWrap()) return false;
  const QRect used = metrics.boundingRect(room, int(label->alignment()) | Qt::TextWordWrap, text);
  // The lines' leading above the first and below the last may be cut, not
  // their ink.
  const int lines = std::max(1, qRound(double(used.height()) / metrics.boundingRect(room, 0, text).height()));
  const int leading = used.height() / lines - metrics.tightBoundingRect(text).height();
  return used.width() <= room.width() && used.height() <= room.height() + std::max(leading, 0);
}

bool buttonTextFits(const QWidget* button, const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  const QSize size =
      metrics.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignCenter | Qt::TextShowMnemonic, text).size();
  const QRect room = textRoom(button);
  // As on a label, the lines' leading may be cut, not their ink.
  const int lines = static_cast<int>(text.count('\n')) + 1;
  const int leading = size.height() / lines - metrics.tightBoundingRect(QString(text).remove('\n')).height();
  return size.width() <= room.width() && size.height() <= room.height() + std::max(leading, 0);
}

bool fitsIn(const QWidget* control, const QFont& font) {
  if (auto* button = qobject_cast<const QPushButton*>(control)) return buttonTextFits(button, font, button->text());
  if (auto* label = qobject_cast<const QLabel*>(control)) return label->text().isEmpty() || labelFits(label, font, label->text());
  if (qobject_cast<const QTextEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control))
    return textBoxFits(control, font);
  return true;
}

// The font a control is fitted from: the one it had at its first fit.
QFont baseFont(QWidget* control) {
  const QVariant stored = control->property(kBaseFontProperty);
  if (stored.isValid()) return stored.value<QFont>();
  control->setProperty(kBaseFontProperty, control->font());
  return control->font();
}

void applyFont(QWidget* control, const QFont& font) {
  if (control->font() != font) control->setFont(font);
}

void fitButton(QPushButton* button) {
  if (!button->property(kCaptionProperty).isValid()) button->setProperty(kCaptionProperty, button->text());
  const QString caption = button->property(kCaptionProperty).toString();
  const QFont base = baseFont(button);
  QString shown = caption;
  auto fits = [&](const QFont& font) {
    for (int lines = 1; lines <= kMostButtonLines; ++lines) {
      shown = lines == 1 ? caption : wrapBetweenCharacters(caption, lines, font);
      if (buttonTextFits(button, font, shown)) return true;
    }
    return false;
  };
  const std::optional<QFont> font = largestFittingFont(base, fits);
  if (!font) return;  // nothing legible fits: the caption stays as it is
  fits(*font);        // sets `shown` for the font chosen
  applyFont(button, *font);
  button->setText(shown);
}

}  // namespace

std::optional<QFont> largestFittingFont(const QFont& font, const std::function<bool(const QFont&)>& fits) {
  if (fits(font)) return font;
  QFont smaller = font;
  for (int pixels = QFontInfo(font).pixelSize() - 1; pixels >= smallestLegiblePixels(nullptr); --pixels) {
    smaller.setPixelSize(pixels);
    if (fits(smaller)) return smaller;
  }
  return std::nullopt;
}

QString wrapBetweenCharacters(const QString& text, int lines, const QFont& font) {
  const std::vector<int> places = breakPlaces(text);
  if (lines < 2 || static_cast<int>(places.size()) < lines - 1) return text;
  const QFontMetrics metrics(font);
  auto width = [&](int from, int to) { return metrics.horizontalAdvance(text.mid(from, to - from).trimmed()); };
  // Every choice of lines - 1 places, the narrowest widest line kept (a
  // caption has a few dozen characters at most).
  std::vector<int> chosen(lines - 1), best;
  int bestWidth = 0;
  std::function<void(int, size_t)> choose = [&](int line, size_t from) {
    if (line == lines - 1) {
      int widest = 0, start = 0;
      for (int place : chosen) {
        widest = std::max(widest, width(start, place));
        start = place;
      }
      widest = std::max(widest, width(start, static_cast<int>(text.size())));
      if (best.empty() || widest <= bestWidth) {
        best = chosen;
        bestWidth = widest;
      }
      return;
    }
    for (size_t i = from; i < places.size(); ++i) {
      chosen[line] = places[i];
      choose(line + 1, i + 1);
    }
  };
  choose(0, 0);
  QString wrapped;
  int start = 0;
  for (int place : best) {
    wrapped += text.mid(start, place - start).trimmed() + '\n';
    start = place;
  }
  return wrapped + text.mid(start).trimmed();
}

bool captionFits(const QWidget* control) { return fitsIn(control, control->font()); }

void fitCaption(QWidget* control) {
  if (auto* button = qobject_cast<QPushButton*>(control)) {
    fitButton(button);
    return;
  }
  const bool label = qobject_cast<QLabel*>(control) != nullptr;
  const bool textBox = qobject_cast<QTextEdit*>(control) || qobject_cast<QPlainTextEdit*>(control);
  if (!label && !textBox) return;
  const QFont base = baseFont(control);
  const std::optional<QFont> font = largestFittingFont(base, [&](const QFont& f) { return fitsIn(control, f); });
  applyFont(control, font.value_or(base));
  // A text box whose text all shows needs no scroll bar for the empty line
  // after its last line end; one too small for it keeps its scroll bar.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(control))
    area->setVerticalScrollBarPolicy(font ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

void fitCaptions(QWidget* window) {
  for (QWidget* control : window->findChildren<QWidget*>()) fitCaption(control);
}

}  // namespace ui
