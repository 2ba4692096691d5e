#pragma once
// The bearing soil codes of the single-bridge table: the list the user
// picks from once per layer, and what each layer answered.

#include <string>
#include <vector>

#include "common/soil_code_prompt.h"
#include "ui/dialogs.h"

namespace conetrak {

// A layer's bearing soil code: the number answered, a fraction included;
// only the whole codes of the list select a method.
using SoilCode = double;

// What a layer answered (LayerSoilCode) and the name of that code
// (LayerSoilCodeName); a layer that was not asked keeps 0 and "".
struct LayerSoilCode {
  SoilCode code = 0;
  std::string name;
};

// The names of a code list by code, positions 0 to 50: `named` from
// `firstCode` on, every other position empty.
common::SoilCodeTable soilCodeNames(const std::vector<std::string>& named, size_t firstCode);

// Asks one layer's code with `question`: the code answered and its name in
// `names`. An answer that rounds outside the table is named and asked again.
LayerSoilCode askLayerSoilCode(ui::Dialogs& dialogs, const common::SoilCodePrompt& question,
                               const common::SoilCodeTable& names);

// Names by code, positions 0 to 50: 1 to 20 named, 0 and 21 to 50 empty.
const common::SoilCodeTable& singleSoilCodeNames();

// The question for one layer: the 21 lines "0-没有" to "20-水闸规范中粗砂",
// the title layer & "层岩土名称: " & soil name & "请输入确定承载力岩土代码",
// the default "2".
common::SoilCodePrompt singleSoilCodePrompt(const std::string& layer, const std::string& soilName);

// Asks the code of one layer until it rounds to 0 to 50.
LayerSoilCode askSingleSoilCode(ui::Dialogs& dialogs, const std::string& layer,
                                const std::string& soilName);

}  // namespace conetrak
