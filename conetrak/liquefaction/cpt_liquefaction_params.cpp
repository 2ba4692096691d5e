/*
 * Reads, writes and checks the 35 texts of the CPT liquefaction parameters. Reading fills the 25
 * box texts and then the 10 αP texts, item by item. Writing lays the same texts out one a line in
 * that order and commits them. The checks walk the boxes and then the combos in the dialog's
 * order, and return the first message, naming its place through paramBoxName or alphaComboName.
 * paramsGbkRefusal and refusedNumberBox also take the texts last loaded or saved, to tell typed
 * texts from the file's.
 */
#include "cpt_liquefaction_params.h"

#include "common/errors.h"
#include "common/gbk_text_refusal.h"
#include "common/numbers.h"
#include "common/typed_numbers.h"
#include "common/text_records.h"
#include "cpt_liquefaction_judgement.h"

namespace conetrak {

void readCptLiquefactionParams(const std::string& path, CptLiquefactionParams& params) {
  common::TextReader reader = common::TextReader::open(path);
  try {
    // The number boxes come first, so a file that ends early leaves the later boxes and all αP
    // texts as params held them.
    for (int box = 0; box < kParamBoxes; ++box) {
      params.boxes[box] = reader.readItem();
      // ps0, qc0 and dw are taken as numbers; the codes and αP are texts.
      if (box < kNumberBoxes) common::refuseNonFiniteItem(params.boxes[box]);
    }
    for (std::string& alpha : params.alphaTexts) alpha = reader.readItem();
  } catch (const common::ProgramError& e) {
    // Only running out of items is quiet; any other failure, such as a number box holding an
    // infinity's text, reaches the caller.
    if (e.number() != common::err::InputPastEnd) throw;
  }
}

std::vector<std::string> cptLiquefactionParamsLines(const CptLiquefactionParams& params) {
  // The order, 25 boxes then 10 αP texts, is the one readCptLiquefactionParams takes them back in.
  std::vector<std::string> lines(params.boxes.begin(), params.boxes.end());
  lines.insert(lines.end(), params.alphaTexts.begin(), params.alphaTexts.end());
  return lines;
}

void writeCptLiquefactionParams(const std::string& path, const CptLiquefactionParams& params) {
  common::TextWriter writer = common::TextWriter::create(path);
  for (const std::string& line : cptLiquefactionParamsLines(params)) writer.rawLine(line);
  writer.commit();
}

std::string paramBoxName(int box) {
  switch (box) {
    case 0:
      return "比贯入阻力基准值PsO(MPa)";
    case 1:
      return "锥尖阻力基准值qcO(MPa)";
    case 2:
      return "地下水位深度(m)";
    default:
      break;
  }
  // Boxes 3 to 14 are the muck entries: box 3 gives 第1格, and box 14 gives 第12格.
  if (box < 3 + kMuckEntries) return "淤泥及淤泥质土第" + std::to_string(box - 2) + "格";
  // Boxes 15 to 24 are the judged rows: box 15 gives row 1, and box 24 gives row 10.
  return "需判断液化地层第" + std::to_string(box - 2 - kMuckEntries) + "行的层号";
}

std::string alphaComboName(int k) { return "需判断液化地层第" + std::to_string(k + 1) + "行的αP"; }

std::optional<std::string> paramsRefusal(const CptLiquefactionParams& params) {
  // Why a text would not come back as one value: a comma or a double quote
  // splits it into items, a line break (pasted into a box) into lines.
  const auto splits = [](const std::string& text) -> const char* {
    if (text.find_first_of(",\"") != std::string::npos) return "中不能有逗号或双引号，请改正后再确定！";
    if (text.find_first_of("\r\n") != std::string::npos) return "中不能有换行，请改正后再确定！";
    return nullptr;
  };
  for (int box = 0; box < kParamBoxes; ++box)
    if (const char* why = splits(params.boxes[box])) return paramBoxName(box) + why;
  for (int k = 0; k < kJudgedEntries; ++k)
    if (const char* why = splits(params.alphaTexts[k])) return alphaComboName(k) + why;
  // Only an entry with a layer code needs an αP text that AlphaPLookup accepts.
  for (int k = 0; k < kJudgedEntries; ++k) {
    // A code of blanks alone is read back as an empty entry.
    if (params.judged(k).find_first_not_of(" \t") == std::string::npos) continue;
    if (AlphaPLookup(params.alphaTexts[k])) continue;
    return alphaComboName(k) + "“" + params.alphaTexts[k] + "”无法识别，请选择“" + kAlphaSand + "”、“" +
           kAlphaSilt7 + "”或“" + kAlphaSilt10 + "”，或输入1、0.60、0.46！";
  }
  return std::nullopt;
}

std::optional<std::string> paramsGbkRefusal(const CptLiquefactionParams& shown, const CptLiquefactionParams& held,
                                            const std::string& file) {
  for (int box = 0; box < kParamBoxes; ++box)
    if (auto r = common::boxTextRefusal(paramBoxName(box), shown.boxes[box], held.boxes[box], file)) return r;
  for (int k = 0; k < kJudgedEntries; ++k)
    if (auto r = common::boxTextRefusal(alphaComboName(k), shown.alphaTexts[k], held.alphaTexts[k], file))
      return r;
  return std::nullopt;
}

std::optional<int> refusedNumberBox(const CptLiquefactionParams& shown, const CptLiquefactionParams& held) {
  for (int box = 0; box < kNumberBoxes; ++box) {
    const std::string& text = shown.boxes[box];
    // A text equal to the held one is skipped, even where typedNumberRefusal would refuse it.
    if (text != held.boxes[box] && common::typedNumberRefusal(paramBoxName(box), text)) return box;
  }
  return std::nullopt;
}

}  // namespace conetrak
