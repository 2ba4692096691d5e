#include "geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace ui {

int twips(int t) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
  return static_cast<int>(std::lround(t * dpi / 1440.0));
}

}  // namespace ui
