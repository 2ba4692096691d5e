/*
 * Gathers every bearing and modulus method into one result for a single ps value. The city-table
 * method is used only when the catalogue was built with withCityTables.
 */
#include "bearing_catalogue.h"

#include "conetrak/single/code_formulas.h"
#include "conetrak/single/regional_tables.h"

namespace conetrak {

CptBearingCatalogue::CptBearingCatalogue(const FormulaTable& formulas, bool withCityTables)
    : formulas_(formulas), withCityTables_(withCityTables) {}

CatalogueResults CptBearingCatalogue::evaluate(SoilCode code, double ps,
                                               const LayerFormulaCodes& formulaCodes) const {
  CatalogueResults r;
  // The negated comparison also catches NaN, so a NaN or non-positive ps returns all zeros.
  if (!(ps > 0)) return r;
  r.bearingTJ = BearingTJ(code, ps);
  r.bearingRailway = BearingRailway(code, ps);
  r.bearingOther = BearingOther(code, ps);
  if (withCityTables_) {
    const CityTableValue city = BearingCityTable(code, ps);
    r.bearingCityTable = city.f0;
    r.cityTablePattern = city.pattern;
  }
  r.modulusTJ = ModulusTJ(code, ps);
  r.modulusRailway = ModulusRailway(code, ps);
  r.bearingRegional = BearingRegional(formulas_, formulaCodes.bearingCode, ps);
  r.modulusRegional = ModulusRegional(formulas_, formulaCodes.modulusCode, ps);
  return r;
}

}  // namespace conetrak
