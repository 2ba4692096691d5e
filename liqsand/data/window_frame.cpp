/*
 * Centres a window on the primary screen's full geometry; with no primary screen the window stays
 * where it is.
 */
#include "window_frame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace liqsand {

void centreOnScreen(QWidget* window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  // Integer halves: a 1921-pixel-wide screen and an 800-pixel window give a left edge of 560.
  window->move(area.left() + (area.width() - window->width()) / 2,
               area.top() + (area.height() - window->height()) / 2);
}

}  // namespace liqsand
