// libFuzzer: the CPT liquefaction parameters JTYHPB and a hole's column
// rows (YDQ, YSQ) as the liquefaction judgement reads and judges them. No
// crash, no hang, every row's numbers finite, and every judgement finite or
// an overflow.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/numbers.h"
#include "common/text_records.h"
#include "conetrak/liquefaction/cpt_liquefaction_check.h"
#include "conetrak/liquefaction/cpt_liquefaction_judgement.h"
#include "conetrak/liquefaction/cpt_liquefaction_params.h"
#include "fuzz/fuzz_support.h"

using fuzzing::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzzing::bytesOf(data, size);
  try {
    const std::string params = fuzzing::projectFile("JTYHPB", bytes);
    conetrak::CptLiquefactionParams read;
    read.boxes[24] = "kept";
    conetrak::readCptLiquefactionParams(params, read);
    (void)conetrak::cptLiquefactionParamsLines(read);
    (void)conetrak::paramsRefusal(read);

    const std::string column = fuzzing::projectFile("YSQZK1", bytes);
    const conetrak::LayerRules rules = conetrak::layerRules(read);
    for (size_t items : {4u, 5u}) {
      const std::vector<conetrak::ColumnRow> rows = conetrak::readColumnRows(column, items);
      for (const conetrak::ColumnRow& row : rows) check(std::isfinite(row.bottom) && std::isfinite(row.value));
      // Judged against the file's own references: what is computed from
      // numbers near the range's end is an overflow, never a judgement.
      for (const std::string& reference : {read.ps0Text(), read.qc0Text()}) {
        try {
          const conetrak::HoleJudgement hole = conetrak::JudgeHole(rows, rules, common::NumberValue(reference));
          check(std::isfinite(hole.index));
          for (const conetrak::JudgedRow& row : hole.rows) check(std::isfinite(row.critical) && std::isfinite(row.ile));
        } catch (const common::ProgramError& e) {
          check(e.number() == common::err::Overflow || e.number() == common::err::TypeMismatch);
        }
      }
    }
  } catch (const common::ProgramError& e) {
    // These files are all there: only their bytes can be refused.
    check(fuzzing::refusesTheBytes(e));
  }
  return 0;
}
