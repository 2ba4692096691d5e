#pragma once
// What both Liqsand windows share: centring on the screen.

class QWidget;

namespace liqsand {

// Left = (screen width - inner width) / 2, top likewise.
void centreOnScreen(QWidget* window);

}  // namespace liqsand
