#pragma once
// CptLiquefactionParams: the site's CPT liquefaction parameters as the
// liquefaction dialog shows them and as the project file JTYHPB keeps them,
// 35 texts one a line (GBK, CR LF, no quotes, an empty box an empty line):
//   1 ps0 (MPa), 2 qc0 (MPa), 3 dw (m), 4-15 the muck-layer codes,
//   16-25 the layer codes to judge, 26-35 the αP texts of those entries.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace conetrak {

inline constexpr int kMuckEntries = 12;
inline constexpr int kJudgedEntries = 10;
inline constexpr int kParamBoxes = 3 + kMuckEntries + kJudgedEntries;  // Text1(0..24)

struct CptLiquefactionParams {
  std::array<std::string, kParamBoxes> boxes;          // Text1(0..24)
  std::array<std::string, kJudgedEntries> alphaTexts;  // Combo1(0..9)

  const std::string& ps0Text() const { return boxes[0]; }
  const std::string& qc0Text() const { return boxes[1]; }
  const std::string& dwText() const { return boxes[2]; }
  const std::string& muck(int k) const { return boxes[3 + k]; }                 // k = 0..11
  const std::string& judged(int k) const { return boxes[3 + kMuckEntries + k]; }  // k = 0..9

  bool operator==(const CptLiquefactionParams&) const = default;
};

// Reads JTYHPB item by item, by the rules of every text record file: 25
// box texts, then 10 αP texts, into `params`. Blanks around a value are
// dropped; a line holding a comma gives two items (every later value moves
// on). A short file stops the reading quietly: the values not found keep
// what `params` held. Throws ProgramError when the file cannot be opened
// (53 when it is missing), and 6 when ps0, qc0 or dw is an infinity's text.
void readCptLiquefactionParams(const std::string& path, CptLiquefactionParams& params);

// The 35 lines, each text exactly as shown.
std::vector<std::string> cptLiquefactionParamsLines(const CptLiquefactionParams& params);

// Writes JTYHPB whole through the atomic writer. Throws ProgramError (52,
// 70, 61, 57, 75, 76) or common::NotGbkError; the old file then stays.
void writeCptLiquefactionParams(const std::string& path, const CptLiquefactionParams& params);

// What the dialog calls a box in its messages: Text1(box) for box 0..24.
std::string paramBoxName(int box);
// The same for the αP combo of judged entry k (0..9).
std::string alphaComboName(int k);

// Why the texts cannot be saved, as the message that says so; nullopt when
// they can. A comma, a double quote or a line break in any box or combo
// would shift every later value when the file is read back; an αP text that AlphaPLookup does
// not take, for an entry with a layer code, would leave that layer without
// its αp. The first offending box in the dialog's order is named.
std::optional<std::string> paramsRefusal(const CptLiquefactionParams& params);

// The first box or αP combo, in the dialog's order, whose text GBK cannot
// hold, as the message that names it and, when the text came from the
// file (it is among `held`, the texts last loaded or saved), `file`;
// nullopt when GBK holds them all.
std::optional<std::string> paramsGbkRefusal(const CptLiquefactionParams& shown, const CptLiquefactionParams& held,
                                            const std::string& file);

// The boxes that hold numbers: ps0, qc0 and dw, Text1(0..2).
inline constexpr int kNumberBoxes = 3;

// The first number box whose text was typed (it differs from `held`, the
// texts last loaded or saved) and is not a number by
// common::typedNumberRefusal; nullopt when there is none. A text as the
// file holds it is read by the file's rule, whatever it is.
std::optional<int> refusedNumberBox(const CptLiquefactionParams& shown, const CptLiquefactionParams& held);

}  // namespace conetrak
