// Which names are a hole's raw sounding files: taken apart at each lookup,
// they must answer as the names DQ & hole and SQ & hole built in full do.

#include "conetrak/prepare/raw_sounding_files.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/file_names.h"
#include "common/paths.h"

namespace {

// The names built in full: upper-cased bare name -> the first hole giving it.
std::map<std::string, std::string> builtNames(const common::ProjectPaths& paths,
                                              const std::vector<std::string>& holes) {
  std::map<std::string, std::string> names;
  for (const std::string& hole : holes) {
    if (!common::isValidFileNameKey(hole)) continue;
    for (const char* prefix : {"DQ", "SQ"}) {
      const std::string path = paths.dataDir + prefix + hole + "." + paths.projectExt;
      names.emplace(common::upperCase(path.substr(path.rfind('/') + 1)), hole);
    }
  }
  return names;
}

TEST(RawSoundingFiles, NamesAnswerAsTheNamesBuiltInFull) {
  // Case variants of one key (the first in DK wins), keys that cannot name
  // a file, an empty key, keys that look like a prefix or an extension.
  const std::vector<std::string> holes = {"K1", "k1", "ZK2", "T5", "a/b", "..", "", "Q.BEN", "DQ", "5",
                                          "地1", "TJJG"};
  const std::vector<std::string> names = {
      "DQK1.BEN", "dqk1.ben", "SQk1.Ben", "DQZK2.BEN", "SQT5.BEN", "DQT5.BE", "DQT5.BENX", "XQT5.BEN",
      "DQ.BEN",   "SQ.BEN",   "DQQ.BEN.BEN", "DQDQ.BEN", "SQ5.BEN", "DQ地1.BEN", "SQTJJG.BEN", "DQK1",
      "BEN",      ".BEN",     "",         "DQ",        "DQa/b.BEN", "DQ...BEN", "K1.BEN", "DATADQK1.BEN",
      "dataDQK1.BEN", "Q.BEN", "S"};
  struct Place {
    std::string dataDir;
    std::string ext;
  };
  // The data folder as a folder, as a bare prefix, inside a folder; an
  // extension with a separator in it (every hole's file has one name then).
  const std::vector<Place> places = {{"data/", "BEN"}, {"", "BEN"}, {"data", "BEN"}, {"/p/data", "ben"},
                                     {"data/", "x/BEN"}, {"data/", "BEN/"}, {"data/", ""}};
  for (const Place& place : places) {
    common::ProjectPaths paths;
    paths.dataDir = place.dataDir;
    paths.projectExt = place.ext;
    const conetrak::RawSoundingFiles raw(paths, holes);
    const std::map<std::string, std::string> built = builtNames(paths, holes);
    std::vector<std::string> probes = names;
    for (const auto& [name, hole] : built) probes.push_back(name);
    for (const std::string& name : probes) {
      const auto it = built.find(common::upperCase(name));
      const std::string* hole = raw.holeOf(name);
      if (it == built.end()) {
        EXPECT_EQ(hole, nullptr) << place.dataDir << " " << place.ext << ": " << name << " -> " << *hole;
      } else {
        ASSERT_NE(hole, nullptr) << place.dataDir << " " << place.ext << ": " << name;
        EXPECT_EQ(*hole, it->second) << place.dataDir << " " << place.ext << ": " << name;
      }
    }
  }
  common::ProjectPaths paths;
  paths.dataDir = "data/";
  paths.projectExt = "BEN";
  EXPECT_EQ(conetrak::RawSoundingFiles(paths, {}).holeOf("DQK1.BEN"), nullptr);
}

}  // namespace
