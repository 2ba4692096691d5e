#pragma once
// Fonts and button faces shared by the workbench's windows: the menu, the
// editors and the liquefaction dialog.

#include <QFont>
#include <QPalette>
#include <QPushButton>

namespace conetrak {

// A font of the forms by its family name (黑体, 宋体), which the
// runtime maps to an installed CJK font.
inline QFont editorFont(const char* family, double points, bool bold = false) {
  QFont f(QString::fromUtf8(family));
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

// The grey face of the editors' buttons.
inline void paintButtonFace(QPushButton* button) {
  QPalette p = button->palette();
  p.setColor(QPalette::Button, QColor(192, 192, 192));
  button->setPalette(p);
}

}  // namespace conetrak
