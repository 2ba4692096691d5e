#pragma once
// Formulas of local experience: the engineer's formula file in the program
// folder, one record per formula code, and the project file JTCZLSJ naming
// per layer the bearing and modulus formula to apply.
//
// The file is data: each record picks one of four fixed shapes and gives
// its coefficients as numbers; nothing in it is ever run.

#include <string>
#include <vector>

#include "common/paths.h"
#include "ui/dialogs.h"

namespace conetrak {

// The formula file in the program folder.
inline constexpr const char* kFormulaFile = "静探承载力及压缩模量及变形模量公式.txt";
inline constexpr const char* kFormulaFileMissing = "没有静探承载力及压缩模量及变形模量公式.txt";
inline constexpr const char* kFormulaCodeTooLarge =
    "静探承载力及压缩模量及变形模量公式.txt有错误，公式代号大于300";
// The per-layer formula codes of a project: projectFilePath(kJTCZLSJ).
inline constexpr const char* kJTCZLSJ = "JTCZLSJ";

// Codes 1 to 100 are bearing formulas (f0, kPa), 101 to 200 modulus
// formulas (Es, MPa); 201 to 300 are accepted and used by no method.
inline constexpr double kLastFormulaCode = 300;

// Items 2 to 8 of one record, as read; taken as numbers or trimmed only
// when the formula is evaluated.
struct FormulaRecord {
  std::string unitFlag;     // "1": ps in MPa; anything else: kPa
  std::string formulaType;  // "1" .. "4"
  std::string a;            // coefficient
  std::string b;            // added constant
  std::string c;            // exponent (types 2 and 3)
  std::string d;            // divisor (type 3)
  std::string spare;        // kept, used by nothing
};

// Records by code rounded half to even, positions 0 to 1000; a code without
// a record has empty items.
class FormulaTable {
 public:
  static constexpr int kLastPosition = 1000;
  FormulaTable();
  // The record at `code` rounded half to even; ProgramError 9 outside the table.
  const FormulaRecord& record(double code) const;
  FormulaRecord& record(double code);

 private:
  std::vector<FormulaRecord> records_;
};

// Reads the formula file: 18 header lines are skipped, then eight-item
// records to the end of the file (a record may span lines; a code given
// twice overwrites item by item; a last record cut short keeps the texts
// its slot held). A missing file shows kFormulaFileMissing and gives an
// empty table; a code above 300 shows kFormulaCodeTooLarge and ends the
// reading with the records before it. A code rounding below 0 throws
// ProgramError 9, a code or a coefficient (a to d) that is an infinity's
// text 6; other failures of opening the file are thrown.
FormulaTable loadFormulaTable(ui::Dialogs& dialogs);

// One layer's formula codes; 0 until a JTCZLSJ record names the layer.
struct LayerFormulaCodes {
  double bearingCode = 0;
  double modulusCode = 0;
  double thirdCode = 0;  // kept, used by no method
};

// The codes of the run's layers (in the run's order) from JTCZLSJ: a record
// sets the first layer whose code equals its item 1 without regard to
// letter case; a later record for the layer wins; a record naming no layer
// is ignored. A missing file leaves every layer at 0; a code of a layer
// that is an infinity's text throws ProgramError 6.
std::vector<LayerFormulaCodes> loadLayerFormulaCodes(const common::ProjectPaths& paths,
                                                     const std::vector<std::string>& layers);

// The same for a run's own layers (each with its `code` and `formulaCodes`):
// sets the codes of every layer.
template <class Layer>
void setLayerFormulaCodes(const common::ProjectPaths& paths, std::vector<Layer>& layers) {
  std::vector<std::string> codes;
  for (const Layer& layer : layers) codes.push_back(layer.code);
  const std::vector<LayerFormulaCodes> formulaCodes = loadLayerFormulaCodes(paths, codes);
  for (size_t i = 0; i < layers.size(); ++i) layers[i].formulaCodes = formulaCodes[i];
}

// The value of one record for ps (kPa): x = ps / 1000 when the unit flag is
// "1", else ps; by type "1" a x + b, "2" a x^c + b, "3" a (x / d)^c + b (0
// when d is 0), "4" a log10(x) + b when type 4 is allowed; any other type
// gives 0. A result that is not a finite number throws ProgramError 5
// (invalid argument: a negative base with a fractional exponent) or 6
// (overflow).
double UserFormula(const FormulaRecord& record, double ps, bool allowType4);

// f0 by the layer's bearing formula: 0 unless 0 < code <= 100 and ps > 0.
double BearingRegional(const FormulaTable& table, double bearingCode, double ps);
// Es by the layer's modulus formula (type 4 not allowed): 0 unless
// 101 <= code <= 200 and ps > 0.
double ModulusRegional(const FormulaTable& table, double modulusCode, double ps);

}  // namespace conetrak
