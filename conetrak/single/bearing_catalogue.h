#pragma once
// CptBearingCatalogue: every bearing capacity and modulus method for one ps
// value of a layer, in the fixed order the tables show them.
//
// The single-bridge run evaluates all eight methods; the double-bridge run
// evaluates it without the regional point tables, with ps = 1.1 qc and its
// own soil codes mapped onto the single-bridge codes the methods are keyed by.

#include <string>

#include "conetrak/single/soil_codes.h"
#include "conetrak/single/user_formulas.h"

namespace conetrak {

struct CatalogueResults {
  double bearingTJ = 0;  // f0, kPa
  double bearingRailway = 0;
  double bearingOther = 0;
  double bearingCityTable = 0;
  std::string cityTablePattern;  // the digit pattern of the city-table cell
  double modulusTJ = 0;          // Es, MPa
  double modulusRailway = 0;
  double bearingRegional = 0;  // user formulas
  double modulusRegional = 0;
};

class CptBearingCatalogue {
 public:
  // The formula table must outlive the catalogue.
  CptBearingCatalogue(const FormulaTable& formulas, bool withCityTables);

  // The methods for one row value ps (kPa), with the layer's soil code (in
  // single-bridge numbering) and formula codes. Only a ps above 0 is
  // evaluated; otherwise every result is 0. Throws the ProgramError of a
  // user formula that has no finite value.
  CatalogueResults evaluate(SoilCode code, double ps, const LayerFormulaCodes& formulaCodes) const;

 private:
  const FormulaTable& formulas_;
  bool withCityTables_;
};

}  // namespace conetrak
