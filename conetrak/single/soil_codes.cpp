#include "soil_codes.h"

#include <vector>

namespace conetrak {

namespace {

// The highest code a table names (positions 0 to 50).
constexpr size_t kLastCode = 50;

// Codes 1 to 20, in list order.
const std::vector<std::string>& namedCodes() {
  // The position in this list plus one is the code, so "老粘性土" is 1 and "水闸规范中粗砂" is 20.
  static const std::vector<std::string> names{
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
      "北京规范一般第四纪粘性土及粉土",
      "北京规范新近沉积粘性土及粉土",
      "北京规范素填土",
      "北京规范变质炉灰",
      "北京规范一般第四纪粉细砂",
      "北京规范新近沉积粉细砂",
      "水闸规范粘性土",
      "水闸规范粉细砂",
      "水闸规范中粗砂",
  };
  return names;
}

const std::string& codeList() {
  // Built on first use and reused for every layer's question.
  static const std::string prompt = [] {
    std::vector<std::string> lines{"没有"};
    lines.insert(lines.end(), namedCodes().begin(), namedCodes().end());
    // The box breaks its lines in groups: a carriage return marks the end
    // of a group, and each of the last nine lines stands alone.
    std::vector<std::string> separators(lines.size(), "\n");
    for (size_t code : {3, 7, 9, 11}) separators[code] = "\r\n";
    // The list has 21 lines, so codes 12 to 20 each end their own group.
    for (size_t code = 12; code < lines.size(); ++code) separators[code] = "\r\n";
    return common::codeListPrompt(lines, separators);
  }();
  return prompt;
}

}  // namespace

common::SoilCodeTable soilCodeNames(const std::vector<std::string>& named, size_t firstCode) {
  // 51 slots, positions 0 to 50; slots not filled stay empty strings.
  std::vector<std::string> names(kLastCode + 1);
  for (size_t i = 0; i < named.size(); ++i) names[firstCode + i] = named[i];
  return common::SoilCodeTable(std::move(names));
}

LayerSoilCode askLayerSoilCode(ui::Dialogs& dialogs, const common::SoilCodePrompt& question,
                               const common::SoilCodeTable& names) {
  LayerSoilCode answer;
  // The answer keeps any fraction; only its rounding decides validity and name.
  answer.code = question.askCode(dialogs, names);
  answer.name = names.nameOf(answer.code);
  return answer;
}

const common::SoilCodeTable& singleSoilCodeNames() {
  static const common::SoilCodeTable table = soilCodeNames(namedCodes(), 1);
  return table;
}

common::SoilCodePrompt singleSoilCodePrompt(const std::string& layer, const std::string& soilName) {
  // The default answer "2" is offered for every layer.
  return {codeList(), layer + "层岩土名称: " + soilName + "请输入确定承载力岩土代码", "2"};
}

LayerSoilCode askSingleSoilCode(ui::Dialogs& dialogs, const std::string& layer,
                                const std::string& soilName) {
  return askLayerSoilCode(dialogs, singleSoilCodePrompt(layer, soilName), singleSoilCodeNames());
}

}  // namespace conetrak
