#include "double_soil_codes.h"

#include <vector>

namespace conetrak {

namespace {

// Codes 0 to 15, in list order. A code is named as the single-bridge code
// whose method lines it selects, except 12, which selects those of 2.
const std::vector<std::string>& namedCodes() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list{"没有"};
    for (SoilCode code = 1; code <= 15; ++code)
      list.push_back(code == 12 ? "粘土" : singleSoilCodeNames().nameOf(singleBridgeMethodCode(code)));
    return list;
  }();
  return names;
}

const std::string& codeList() {
  static const std::string prompt = [] {
    // Five groups: a carriage return closes each of the first four, and the
    // last line has no line end at all.
    std::vector<std::string> separators(namedCodes().size() - 1, "\n");
    for (size_t code : {3, 7, 9, 12}) separators[code] = "\r\n";
    return common::codeListPrompt(namedCodes(), separators);
  }();
  return prompt;
}

}  // namespace

const common::SoilCodeTable& doubleSoilCodeNames() {
  static const common::SoilCodeTable table = soilCodeNames(namedCodes(), 0);
  return table;
}

common::SoilCodePrompt doubleSoilCodePrompt(const std::string& layer) {
  return {codeList(), "请输入第" + layer + "层确定承载力岩土代码", "2"};
}

LayerSoilCode askDoubleSoilCode(ui::Dialogs& dialogs, const std::string& layer) {
  return askLayerSoilCode(dialogs, doubleSoilCodePrompt(layer), doubleSoilCodeNames());
}

SoilCode singleBridgeMethodCode(SoilCode doubleCode) {
  for (int code = 1; code <= 11; ++code)
    if (doubleCode == code) return code;
  if (doubleCode == 12) return 2;
  if (doubleCode == 13) return 18;
  if (doubleCode == 14) return 19;
  if (doubleCode == 15) return 20;
  return 0;
}

CatalogueResults doubleBridgeMethods(const CptBearingCatalogue& catalogue, SoilCode doubleCode,
                                     double qc, const LayerFormulaCodes& formulaCodes) {
  if (!(qc > 0)) return {};
  return catalogue.evaluate(singleBridgeMethodCode(doubleCode), kPsPerQc * qc, formulaCodes);
}

}  // namespace conetrak
