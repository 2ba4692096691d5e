/*
 * Reads the project name from GCMC, then reads the KHZH hole-name list and discards it. Each read
 * runs at its own label, so a failure is matched against that label's error cases.
 */
#include "bridge_project_name.h"

#include "common/project_info.h"

namespace conetrak {

std::string readBridgeProjectName(common::ErrorFrame& frame, const common::ProjectPaths& paths,
                                  size_t items, int openLabel, int holeNamesLabel) {
  std::string projectName;
  frame.at(openLabel);
  frame.attempt(
      [&] { projectName = common::readProjectRecord(paths.projectFilePath("GCMC"), items).projectName(); });
  frame.at(holeNamesLabel);
  frame.attempt([&] { common::readHoleNameList(paths.projectFilePath("KHZH")); });
  return projectName;
}

}  // namespace conetrak
