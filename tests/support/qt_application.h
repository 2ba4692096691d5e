#pragma once
// The one application object of a test executable that shows windows
// (offscreen unless QT_QPA_PLATFORM says otherwise). Header-only: the
// support library itself does not use the toolkit.

#include <QApplication>
#include <cstdlib>
#include <string>

namespace testsupport {

// Makes the application on the first call; true when this call made it.
inline bool ensureQtApplication(const char* programName) {
  if (QCoreApplication::instance()) return false;
  static std::string name = programName;
  static int argc = 1;
  static char* argv[] = {name.data(), nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  new QApplication(argc, argv);
  return true;
}

}  // namespace testsupport
