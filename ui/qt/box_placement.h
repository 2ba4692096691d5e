#pragma once
// Where a box goes: its whole frame, title bar included, inside the
// available area of its screen, centred over the program's active window,
// or over that screen when the program shows none.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace ui {

// The top left corner of a frame of `frameSize` centred over `over`, or
// over `available` when `over` is empty, then moved into `available`; a
// frame larger than the area keeps its top left corner in it.
QPoint centredFramePosition(const QSize& frameSize, const QRect& available, const QRect& over);

// Places the top-level `box` so, over the window of its parent when that
// is shown: called as the box is shown, once its size is settled. It is
// placed again after each later resize of Qt's own (which sends the window
// system the position Qt last heard of, maybe from before the box was
// placed) and when it first comes on the screen: the window manager gives
// the box its frame (the title bar's height) only then. Until then the
// parent's frame, or the last box's, stands in for its own.
void placeBox(QWidget& box);

}  // namespace ui
