#include "cpt_liquefaction_judgement.h"

#include <cmath>

#include "common/errors.h"
#include "common/liquefaction_index.h"
#include "common/numbers.h"
#include "common/trimmed.h"

namespace conetrak {

namespace {

bool near(double value, double target) { return std::fabs(value - target) < 0.01; }

}  // namespace

std::optional<double> AlphaPLookup(std::string_view text) {
  const std::string_view t = common::trimmed(text, " \t");
  // The file drops the blanks around a value, so the dialog must judge the
  // text as it will be read back.
  if (t.empty() || t == kAlphaSand || t == "1") return 1.0;
  const double value = common::NumberValue(t);
  if (t == kAlphaSilt7 || near(value, 0.6)) return 0.6;
  if (t == kAlphaSilt10 || near(value, 0.46)) return 0.46;
  if (near(value, 1.0)) return 1.0;
  return std::nullopt;
}

LayerRules layerRules(const CptLiquefactionParams& params) {
  LayerRules rules;
  for (int k = 0; k < kMuckEntries; ++k) rules.muck[k] = params.muck(k);
  for (int k = 0; k < kJudgedEntries; ++k) {
    rules.judged[k] = params.judged(k);
    rules.alphaP[k] = AlphaPLookup(params.alphaTexts[k]);
  }
  rules.dw = common::NumberValue(params.dwText());
  rules.alphaW = 1 - 0.065 * (rules.dw - 2);
  return rules;
}

HoleJudgement JudgeHole(const std::vector<ColumnRow>& rows, const LayerRules& rules, double reference) {
  HoleJudgement hole;
  double previousBottom = 0;
  double overlying = 0;  // T: thickness above the next layer
  double overlyingBefore = 0;  // T0: T at the end of the row before
  for (const ColumnRow& row : rows) {
    const double v = row.value > 0 ? row.value / 1000 : row.value;
    double h = row.bottom - previousBottom;
    // A muck or mucky-soil layer never counts in the overlying thickness
    // (an empty entry matches an empty layer code).
    for (const std::string& muck : rules.muck) {
      if (muck == row.layer) {
        h = 0;
        break;
      }
    }
    overlying += h;
    // Every entry is tried: a code listed twice is judged twice.
    for (int k = 0; k < kJudgedEntries; ++k) {
      const std::string& code = rules.judged[k];
      if (code.empty() || code != row.layer || !(row.bottom > rules.dw)) continue;
      if (!rules.alphaP[k])
        throw common::ProgramError(common::err::TypeMismatch, "αP " + std::to_string(k + 1));
      JudgedRow judged;
      judged.layer = row.layer;
      judged.value = v;
      judged.alphaP = *rules.alphaP[k];
      judged.du = overlyingBefore;
      judged.bottom = row.bottom;
      judged.thickness = h;
      const double alphaU = 1 - 0.05 * (judged.du - 2);
      // Values beyond the double range (thicknesses or references near it)
      // are an overflow, never a judgement: an infinite Rcr would liquefy
      // every layer and a NaN none.
      judged.critical = common::finiteOrOverflow(judged.alphaP * alphaU * rules.alphaW * reference);
      // A critical value of 0 or less liquefies nothing (and is never
      // divided by).
      if (judged.critical > 0 && v < judged.critical) {
        judged.liquefied = true;
        overlying = overlyingBefore;
        const double ds = common::finiteOrOverflow(row.bottom - h / 2);
        const double w = common::WeightWi(ds, kLiquefactionMaxDepth);
        judged.ile = common::finiteOrOverflow((1 - v / judged.critical) * h * w);
        hole.index = common::finiteOrOverflow(hole.index + judged.ile);
      }
      hole.rows.push_back(std::move(judged));
    }
    previousBottom = row.bottom;
    overlyingBefore = overlying;
  }
  return hole;
}

}  // namespace conetrak
