#pragma once
// BearingCityTable: f0 (kPa) read from ps (kPa) in a point table of regional
// experience, for three soils of the general list (codes 2, 3, 4) and the
// six soils of the Beijing code (12 to 17). Single-bridge only.

#include <string>

#include "common/bearing_table_lookup.h"
#include "conetrak/single/soil_codes.h"

namespace conetrak {

struct CityTableValue {
  double f0 = 0;        // 0: the code has no table
  std::string pattern;  // "###0.0", or with "<" / ">" outside the table
};

// The point table of a code; empty for a code without one.
common::PointTable cityTable(SoilCode code);

CityTableValue BearingCityTable(SoilCode code, double ps);

}  // namespace conetrak
