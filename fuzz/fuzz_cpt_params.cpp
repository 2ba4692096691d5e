// libFuzzer: the CPT liquefaction parameters JTYHPB and a hole's column
// rows (YDQ, YSQ) as the liquefaction judgement reads and judges them. No
// crash, no hang, every row's numbers finite, every judgement finite or an
// overflow; and each file's text saved in another encoding reads as the
// bytes do.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "common/errors.h"
#include "common/numbers.h"
#include "common/text_records.h"
#include "conetrak/liquefaction/cpt_liquefaction_check.h"
#include "conetrak/liquefaction/cpt_liquefaction_judgement.h"
#include "conetrak/liquefaction/cpt_liquefaction_params.h"
#include "fuzz/fuzz_support.h"

using fuzzing::check;

namespace {

// Each hole judged against the file's own references: what is computed
// from numbers near the range's end is an overflow, never a judgement.
void judge(const std::vector<conetrak::ColumnRow>& rows, const conetrak::CptLiquefactionParams& params) {
  const conetrak::LayerRules rules = conetrak::layerRules(params);
  for (const std::string& reference : {params.ps0Text(), params.qc0Text()}) {
    try {
      const conetrak::HoleJudgement hole = conetrak::JudgeHole(rows, rules, common::NumberValue(reference));
      check(std::isfinite(hole.index));
      for (const conetrak::JudgedRow& row : hole.rows) check(std::isfinite(row.critical) && std::isfinite(row.ile));
    } catch (const common::ProgramError& e) {
      check(e.number() == common::err::Overflow || e.number() == common::err::TypeMismatch);
    }
  }
}

// What the readers take from the files written with `bytes`: the
// parameters read over boxes that held others, as shown, and the column
// rows of four and of five items, each judged. These files are all there:
// only their bytes can be refused.
std::vector<fuzzing::Outcome> readAs(std::string_view bytes) {
  const std::string paramsFile = fuzzing::projectFile("JTYHPB", bytes);
  const std::string column = fuzzing::projectFile("YSQZK1", bytes);
  conetrak::CptLiquefactionParams params;
  std::vector<fuzzing::Outcome> read{fuzzing::outcomeOf([&] {
    params.boxes[24] = "kept";
    conetrak::readCptLiquefactionParams(paramsFile, params);
    (void)conetrak::paramsRefusal(params);
    return conetrak::cptLiquefactionParamsLines(params);
  })};
  const bool paramsRead = std::holds_alternative<fuzzing::Lines>(read[0]);
  for (size_t items : {4u, 5u}) {
    read.push_back(fuzzing::outcomeOf([&] {
      const std::vector<conetrak::ColumnRow> rows = conetrak::readColumnRows(column, items);
      fuzzing::Lines lines;
      for (const conetrak::ColumnRow& row : rows) {
        check(std::isfinite(row.bottom) && std::isfinite(row.value));
        lines.push_back(fuzzing::line(row.layer, row.bottom, row.value));
      }
      if (paramsRead) judge(rows, params);
      return lines;
    }));
  }
  for (const fuzzing::Outcome& outcome : read) check(fuzzing::readOrBytesRefused(outcome));
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::checkReSavedTwins(fuzzing::bytesOf(data, size), readAs);
  return 0;
}
