#pragma once
// The SPT liquefaction judgement of GB 50011-2001 over a table of points:
// from fields 2 to 7 (depth, N, clay content, dw, Di, Zi) of every point it
// fills fields 8 to 11 (Ncr, judgement, the point's ILEi, the hole's index
// so far). No widget and no file: the grid window's "计算并存盘" runs it
// through SptLiquefactionCheck.

#include <string>

#include "liqsand/data/liquefaction_point_record.h"

namespace liqsand {

inline constexpr const char* kNotLiquefiable = "不液化";
inline constexpr const char* kLiquefiable = "液\u3000化";  // full-width blank

struct CalculationParams {
  double referenceBlowCount = 0;  // N0
  std::string seismicIntensity;   // "7", "8" or "9"; blanks around it count for nothing
  int maxDepth = 0;               // the maximum discrimination depth, whole metres
};

// Judges every point of `points` in order and writes fields 8 to 11:
// - ds = depth + 0.15; a clay content of 3 or less counts as 3;
// - intensity 7, 8, 9 with clay content >= 10, 13, 16 excludes the point:
//   field 8 empty, "不液化", no ILEi; any other intensity excludes nothing;
// - Ncr by the deep formula for 15 <= ds <= 20, the shallow one below 15,
//   0 beyond 20 m; rounded to two decimals before it is compared;
// - "不液化" when N > Ncr, otherwise "液　化" (N = Ncr is liquefiable);
// - ILEi = (1 - N/Ncr) x Di x Wi when N < Ncr and Ncr > 0, else 0; the
//   depth weight Wi (common::WeightWi of Zi, rounded to two decimals) knows
//   the maximum depths 15 and 20 only;
// - the running index restarts whenever the hole changes (case ignored).
// Every rounding writes the value with its two-decimal pattern and reads
// the text back, so a value beyond the double range throws ProgramError 6
// there, before any judgement compares it. Returns the groundwater depth of
// the last point (0 for none).
double calculatePoints(LiquefactionTable& points, const CalculationParams& params);

}  // namespace liqsand
