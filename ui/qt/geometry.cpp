/*
 * Converts twips to pixels at the primary screen's logical dpi: 300 twips at 96 dpi gives 300 * 96
 * / 1440 = 20.
 */
#include "geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace ui {

namespace {
double logicalDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->logicalDotsPerInchX() : 96.0;
}
}  // namespace

int twips(int t) { return static_cast<int>(std::lround(t * logicalDpi() / 1440.0)); }

}  // namespace ui
