#pragma once
// The error number a call fails with: 0 when it returns.

#include <functional>

#include "common/errors.h"

namespace testsupport {

inline int errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const common::ProgramError& e) {
    return e.number();
  }
  return 0;
}

}  // namespace testsupport
