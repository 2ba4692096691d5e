#pragma once
// The bearing soil codes of the double-bridge table: the list the user picks
// from once per layer, and how each code of it selects the lines of the
// bearing and modulus methods, which are keyed by the single-bridge codes.
//
// The methods take ps = 1.1 qc; the sleeve friction fs enters none of them.

#include <string>

#include "common/soil_code_prompt.h"
#include "conetrak/single/bearing_catalogue.h"
#include "conetrak/single/soil_codes.h"
#include "conetrak/single/user_formulas.h"
#include "ui/dialogs.h"

namespace conetrak {

// Names by code, positions 0 to 50: 0 "没有", 1 to 15 named, 16 to 50 empty.
const common::SoilCodeTable& doubleSoilCodeNames();

// The question for one layer: the 16 lines "0-没有" to "15-水闸规范中粗砂",
// the title "请输入第" & layer & "层确定承载力岩土代码", the default "2".
common::SoilCodePrompt doubleSoilCodePrompt(const std::string& layer);

// Asks the code of one layer until it rounds to 0 to 50.
LayerSoilCode askDoubleSoilCode(ui::Dialogs& dialogs, const std::string& layer);

// The single-bridge code whose method lines a double-bridge code selects:
// 1 to 11 the same, 12 (粘土) the clay lines of 2, 13 to 15 the sluice-code
// lines 18 to 20; anything else (0, a fraction, 16 and above) none (0).
SoilCode singleBridgeMethodCode(SoilCode doubleCode);

// ps from qc: the double nearest to 1.1 times qc, computed in double.
inline constexpr double kPsPerQc = 1.1;

// The seven methods of one row for its qc value (kPa), with the layer's
// double-bridge code and formula codes; every result 0 when qc is not
// above 0. The catalogue is one without the regional point tables.
CatalogueResults doubleBridgeMethods(const CptBearingCatalogue& catalogue, SoilCode doubleCode,
                                     double qc, const LayerFormulaCodes& formulaCodes);

}  // namespace conetrak
