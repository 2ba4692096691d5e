#pragma once
// Captions that fit their controls. The windows keep the forms' own
// positions and sizes, which were laid out for a narrower font than the
// desktop's: a caption that does not fit its control is wrapped between
// Chinese characters (buttons) or where the label wraps, and otherwise
// shown in a smaller font of the same family, down to the smallest legible
// size.

#include <QFont>
#include <QString>
#include <functional>
#include <optional>

class QAbstractScrollArea;
class QWidget;

namespace ui {

// The smallest font size a caption or a grid cell is shown in, in points.
inline constexpr double kSmallestLegiblePoints = 7.0;

// The largest font of `font`'s family, from its own size down one pixel at
// a time to the smallest legible size, for which `fits` holds; none when
// even the smallest does not fit.
std::optional<QFont> largestFittingFont(const QFont& font, const std::function<bool(const QFont&)>& fits);

// `text` broken into `lines` lines between Chinese characters (or at
// blanks), balanced so that its widest line in `font` is as narrow as it
// can be; the text itself when it has fewer places to break.
QString wrapBetweenCharacters(const QString& text, int lines, const QFont& font);

// Whether a control shows its whole caption in its current font and size:
// push buttons, labels and text boxes (every line of their text, trailing
// line ends aside); other controls always fit.
bool captionFits(const QWidget* control);

// Fits the caption of each push button, label and text box inside `window`
// (see above). A button's text may gain line breaks; its caption without
// them stays in the property "caption". Run again after a size changes:
// each control starts from the font it had at the first fit.
void fitCaptions(QWidget* window);
// The same for one control.
void fitCaption(QWidget* control);

}  // namespace ui
