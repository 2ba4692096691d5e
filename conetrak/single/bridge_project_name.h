#pragma once
// The project name both bridge tables head their report with.

#include <cstddef>
#include <string>

#include "common/error_frame.h"
#include "common/paths.h"

namespace conetrak {

// The project name of GCMC (a record of `items` items), after which the hole
// names are read as every run of the package reads them; the tables print
// none. The reads are the steps `openLabel` and `holeNamesLabel` of `frame`.
std::string readBridgeProjectName(common::ErrorFrame& frame, const common::ProjectPaths& paths,
                                  size_t items, int openLabel, int holeNamesLabel);

}  // namespace conetrak
