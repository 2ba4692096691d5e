#pragma once
// Window geometry and captions: the forms' own sizes, in twips.

#include <QString>
#include <string>

namespace ui {

// Twips to pixels: 1440 twips an inch, so t / 15 at 96 dpi, scaled by the
// primary screen's logical dpi (96 when there is no screen yet).
int twips(int t);

// A control caption ("退出(&T)", "&S存盘"). The forms' captions mark the
// access key with "&" and write a literal one as "&&", as Qt does, and
// window titles show verbatim, so only the encoding changes.
inline QString caption(const std::string& text) { return QString::fromStdString(text); }

}  // namespace ui
