#pragma once
// The raw sounding files of the holes of DK among the layer files. A hole's
// raw files are DQ & hole and SQ & hole, so hole "T5" has DQT5 and SQT5: the
// names of the layer files of layer "5". Such a file holds the hole's
// readings; it is never read, written or deleted as a layer file.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/paths.h"
#include "common/text_records.h"

namespace common {
class ErrorFrame;
}

namespace conetrak {

class RawSoundingFiles {
 public:
  // The raw file names of `holes` (keys that cannot name a file have none).
  RawSoundingFiles(const common::ProjectPaths& paths, const std::vector<std::string>& holes);
  // The holes of the project's DK, read as a statement of `frame`. Only a
  // DK that is not there (53, or 76 for its folder) gives no hole. Any
  // other failure to read it goes through the frame's table of cases (a
  // damaged DK is named in place of the case's box; a pipe or a device in
  // its place fails as 75), and the procedure is left even where the table
  // would go on without the holes.
  static RawSoundingFiles ofProject(common::ErrorFrame& frame, const common::ProjectPaths& paths);

  // The hole whose raw sounding file has this name (without its folder,
  // letter case ignored), or nullptr.
  const std::string* holeOf(const std::string& name) const;
  // The hole whose raw sounding file would be at `path`, whether or not
  // the file exists, or nullptr.
  const std::string* holeNamedBy(const std::string& path) const;
  // The hole whose raw sounding file the existing file at `path` is, or
  // nullptr (also when no such file exists).
  const std::string* rawFileHole(const std::string& path) const;

  // Opens the layer file at `path` for reading (through `open` when given).
  // A raw sounding file under its name is no layer file: ProgramError 53,
  // as for a missing one.
  common::TextReader openLayerFile(
      const std::string& path,
      const std::function<common::TextReader(const std::string&)>& open = {}) const;
  // Fails as openLayerFile does; a regular file this user may read is left unread.
  void checkLayerFile(const std::string& path) const;
  // True for the path of an existing raw sounding file, which
  // openLayerFile takes as missing; for as long as this object lives.
  std::function<bool(const std::string& path)> takenAsMissing() const;

 private:
  // The hole whose key is `key` in any letter case: the first such in DK.
  const std::string* holeKeyed(std::string_view key) const;

  // A raw file's name (letter case aside) is head_ + "DQ" or "SQ" + hole +
  // suffix_: head_ is what the data folder's prefix puts before it (nothing
  // when it ends with its separator), suffix_ the dot and the extension.
  std::string head_;
  std::string suffix_;
  // With a separator in the extension every hole's file has one name, that
  // part of it; the first hole takes it.
  bool oneName_ = false;
  std::vector<std::string> holes_;  // those that can name a file, in DK's order
  // The first of holes_ with each upper-cased key.
  std::unordered_map<std::string, size_t> byUpperKey_;
};

// The refusal of a layer file that has the name of a hole's raw file.
std::string layerFileClashMessage(const std::string& layer, const std::string& hole);
// The refusal of the results file SQTJJG when it is the name of a hole's
// raw file (hole "TJJG").
std::string resultsFileClashMessage(const std::string& hole);

}  // namespace conetrak
