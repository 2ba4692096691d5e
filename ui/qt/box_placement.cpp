#include "box_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace ui {

QPoint centredFramePosition(const QSize& frameSize, const QRect& available, const QRect& over) {
  const QRect& centredOn = over.isEmpty() ? available : over;
  const int x = centredOn.x() + (centredOn.width() - frameSize.width()) / 2;
  const int y = centredOn.y() + (centredOn.height() - frameSize.height()) / 2;
  // The far edges first, so that a frame larger than the area keeps its
  // top left corner, and so its title bar, in it.
  return {std::max(available.x(), std::min(x, available.x() + available.width() - frameSize.width())),
          std::max(available.y(), std::min(y, available.y() + available.height() - frameSize.height()))};
}

namespace {

// The frame the window manager gave a shown top-level widget: none yet
// before it is on the screen.
QMargins frameOf(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  return handle ? handle->frameMargins() : QMargins();
}

// Places a box again after each resize of Qt's own and when it first
// comes on the screen, framed. It goes with the box.
class BoxPlacer : public QObject {
 public:
  static constexpr const char* kName = "boxPlacer";

  explicit BoxPlacer(QWidget& box) : QObject(&box), box_(box) {
    setObjectName(kName);
    box.installEventFilter(this);
    box.windowHandle()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &box_ && event->type() == QEvent::Resize && !event->spontaneous() && box_.isVisible())
      placeBox(box_);
    if (watched == box_.windowHandle() && event->type() == QEvent::Expose && !framed_ &&
        box_.windowHandle()->isExposed()) {
      framed_ = true;
      placeBox(box_);
    }
    return false;
  }

 private:
  QWidget& box_;
  bool framed_ = false;
};

}  // namespace

void placeBox(QWidget& box) {
  const QWidget* owner = box.parentWidget() ? box.parentWidget()->window() : nullptr;
  if (owner && !owner->isVisible()) owner = nullptr;
  QScreen* screen = owner ? owner->screen() : box.screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  QWindow* handle = box.windowHandle();
  const bool exposed = handle && handle->isExposed();
  // Until the box is on the screen, its owner's frame stands in for its
  // own, or the last box's where there is no owner.
  static QMargins lastBoxFrame;
  QMargins frame = exposed ? frameOf(box) : owner ? frameOf(*owner) : lastBoxFrame;
  if (exposed) lastBoxFrame = frame;
  const QRect over = owner ? owner->frameGeometry() : QRect();
  const QPoint framePosition = centredFramePosition(box.size().grownBy(frame), screen->availableGeometry(), over);
  // The box's own geometry, without the frame, where the frame has its
  // top left corner at framePosition.
  const QRect placed(framePosition + QPoint(frame.left(), frame.top()), box.size());
  box.setGeometry(placed);
  // The window may have heard of another position from the window system
  // than the widget so far: the window system is told in any case.
  if (handle && handle->geometry() != placed) handle->setGeometry(placed);
  if (handle && !box.findChild<QObject*>(BoxPlacer::kName, Qt::FindDirectChildrenOnly)) new BoxPlacer(box);
}

}  // namespace ui
