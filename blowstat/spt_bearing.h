#pragma once
// The bearing capacity of a corrected blow count by the layer's soil code,
// and the code table the soil-code question offers.

#include <string>
#include <vector>

namespace blowstat {

// The names of the codes 0 to 30 (0 and 21 to 30 empty).
const std::vector<std::string>& sptSoilCodeNames();

// The soil-code question's prompt: "0-没有", then "1-建筑规范粉细砂" to
// "20-水闸规范砂土", each preceded by a line feed (entries 1 to 12) or a CR
// LF (entries 13 to 20), and a final CR LF.
std::string sptSoilCodePrompt();

struct BearingValue {
  double fk = 0;                 // kPa; 0 means none
  std::string format = "####.0"; // the display pattern
};

// fk of corrected count x for soil code `code` (a point table looked up
// piecewise-linearly, the muck steps of code 7, or a formula). Codes are
// matched by exact equality with 1 to 20; code 0, other codes and x <= 0
// give none. Values held at a table's end show "<" or ">".
BearingValue SptBearing(double x, double code);

// The cell text of a bearing value: fk in its format, or empty when there
// is no bearing capacity (fk <= 0: a formula below its range gives none).
std::string bearingText(const BearingValue& value);

}  // namespace blowstat
