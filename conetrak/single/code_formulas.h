#pragma once
// Allowable bearing capacity f0 (kPa) and compression modulus Es (MPa) from
// the specific penetration resistance ps (kPa), by the formulas of the
// published codes:
//   BearingTJ, ModulusTJ   investigation code TJ21-77, appendix 4 (lower values)
//   BearingRailway,        Ministry of Railways' CPT rules, 1990
//   ModulusRailway
//   BearingOther           Shanghai DBJ08-11-89 (clay, soft soil), the
//                          collapsible-loess code's table 10.4 (new loess)
//                          and the sluice code (three soils)
//
// Each method is keyed by the soil codes of the single-bridge list (1 to
// 20); a caller with its own list maps its codes onto these first. The code
// is compared by value: a fraction or a code outside the list matches no
// line. A method gives 0 for no value: no line for the code, ps outside
// every range, code 0 or ps negative.

#include "conetrak/single/soil_codes.h"

namespace conetrak {

double BearingTJ(SoilCode code, double ps);
double BearingRailway(SoilCode code, double ps);
double BearingOther(SoilCode code, double ps);
double ModulusTJ(SoilCode code, double ps);
double ModulusRailway(SoilCode code, double ps);

}  // namespace conetrak
