#include "double_soil_codes.h"

#include <vector>

namespace conetrak {

namespace {

// Codes 0 to 15, in list order.
const std::vector<std::string>& namedCodes() {
  static const std::vector<std::string> names{
      "没有",
      "老粘性土",
      "一般粘性土",
      "粉土",
      "饱和粉细砂",
      "饱和中粗砂",
      "软土",
      "新近堆积粘性土",
      "东南带新黄土",
      "西北带新黄土",
      "北部边缘带新黄土",
      "老黄土",
      "粘土",
      "水闸规范粘性土",
      "水闸规范粉细砂",
      "水闸规范中粗砂",
  };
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
