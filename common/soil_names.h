#pragma once
// The package's rock and soil name list (YTGCHZK in the program folder) and
// the decoding of a layer's RockSoilCode into a readable name.

#include <string>
#include <string_view>
#include <vector>

namespace common {

class TextReader;

// Names by code, positions 0 to 2000, all empty until a pair fills one.
class SoilNameList {
 public:
  static constexpr int kLastPosition = 2000;
  // The first code at or above this ends the list; its name is not read.
  static constexpr double kEndCode = 999;

  // Room for positions 0 to lastPosition.
  explicit SoilNameList(int lastPosition = kLastPosition);

  // Reads pairs of code and name until the end code or the end of the file.
  // A code item is taken as read: empty is 0, a text that is not a number
  // throws ProgramError 13. A name is stored at its code rounded half to
  // even (a later pair replaces it); a position below 0 throws 9. A last
  // pair cut short stores an empty name. A reader whose copy of the list
  // stops at another code, or keeps more positions, gives its own.
  static SoilNameList read(TextReader& reader, double endCode = kEndCode,
                           int lastPosition = kLastPosition);
  // The same from the file at `path`; throws ProgramError 53 when missing.
  static SoilNameList load(const std::string& path, double endCode = kEndCode,
                           int lastPosition = kLastPosition);

  // The name at the position of `code` rounded half to even; throws
  // ProgramError 9 outside 0 to the list's last position (2000 unless set).
  const std::string& nameAt(double code) const;

 private:
  std::vector<std::string> names_;
  int lastPosition_ = kLastPosition;
};

// Turns RockSoilCode texts into names. One lookup lives for one run: a
// weathered code whose first two characters name no grade takes the grade
// of the last one that did (none before the first).
class SoilNameLookup {
 public:
  explicit SoilNameLookup(const SoilNameList& list) : list_(list) {}

  // A Chinese text is its own name; a number above 1000 is a weathering
  // grade ("20" .. "60") followed by a list code; a number above 0 up to
  // 1000 is a list code; anything else, an empty text included, gives an
  // empty name. Throws ProgramError 9 for a list position outside 0..2000.
  std::string operator()(std::string_view rockSoilCode);

 private:
  const SoilNameList& list_;
  std::string grade_;
};

}  // namespace common
