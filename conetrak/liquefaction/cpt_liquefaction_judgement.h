#pragma once
// The judgement of one hole's CPT column data for the liquefaction of
// saturated sand and silt, and the lookups it uses. Plain functions over
// plain data: the run (cpt_liquefaction_check.h) reads the files and
// builds the document around them.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cpt_liquefaction_params.h"

namespace conetrak {

// The three items of every αP combo, in their order.
inline constexpr const char* kAlphaSand = "砂土αP=1";
inline constexpr const char* kAlphaSilt7 = "3<IP<=7粉土  αP=0.60";
inline constexpr const char* kAlphaSilt10 = "7<IP<=10粉土 αP=0.46";

// αp of an αP text (blanks around it aside): kAlphaSand, "1", a numeric
// value within 0.01 of 1, or an empty text give 1; kAlphaSilt7 or a value
// within 0.01 of 0.6 give 0.6; kAlphaSilt10 or a value within 0.01 of 0.46
// give 0.46. Any other text gives nothing: αp is never taken over from
// another layer.
std::optional<double> AlphaPLookup(std::string_view text);

inline constexpr int kLiquefactionMaxDepth = 15;  // m, of the depth weight and the grades

// One row of a column-data file: layer code, bottom depth (m) and the mean
// resistance as read (kPa).
struct ColumnRow {
  std::string layer;
  double bottom = 0;
  double value = 0;
};

// The site's rules for judging a hole, from CptLiquefactionParams.
struct LayerRules {
  std::array<std::string, kMuckEntries> muck;
  std::array<std::string, kJudgedEntries> judged;
  // αp of each judged entry; nothing for a text AlphaPLookup does not take.
  std::array<std::optional<double>, kJudgedEntries> alphaP;
  double dw = 0;      // groundwater depth (m)
  double alphaW = 1;  // 1 - 0.065 (dw - 2)
};
LayerRules layerRules(const CptLiquefactionParams& params);

// A judged row as the report prints it.
struct JudgedRow {
  std::string layer;
  double value = 0;     // v, MPa
  double critical = 0;  // Rcr, MPa
  double du = 0;        // overlying thickness (m)
  double alphaP = 1;
  double bottom = 0;     // z (m)
  double thickness = 0;  // h (m), 0 for a muck layer
  bool liquefied = false;
  double ile = 0;  // ILEi, 0 unless liquefied
};

struct HoleJudgement {
  std::vector<JudgedRow> rows;  // in the order of the column data
  double index = 0;             // I, the sum of ILEi, not rounded
};

// Judges one hole's rows against the pass's reference resistance R (MPa):
// v = value / 1000 when positive; h = z - the bottom before (0 for a layer
// of the muck list); every judged entry equal to the layer code whose
// bottom lies below dw (z > dw) gives a row: du = the overlying thickness
// without muck layers and without layers judged liquefied above it,
// αu = 1 - 0.05 (du - 2), Rcr = αp αu αw R; the row is liquefied when
// Rcr > 0 and v < Rcr, and then ILEi = (1 - v / Rcr) h W, W the depth
// weight of z - h / 2 (common::WeightWi), and the layer does not count in
// the overlying thickness below it. A row judged
// by an entry without αp throws ProgramError 13; an Rcr, a mid depth, an
// ILEi or an I that is not finite throws ProgramError 6.
HoleJudgement JudgeHole(const std::vector<ColumnRow>& rows, const LayerRules& rules, double reference);

}  // namespace conetrak
