// libFuzzer: the CPT liquefaction parameters JTYHPB and a hole's column
// rows (YDQ, YSQ) as the liquefaction judgement reads them. No crash, no
// hang, and every row's numbers finite.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/text_records.h"
#include "conetrak/liquefaction/cpt_liquefaction_check.h"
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
    for (size_t items : {4u, 5u}) {
      for (const conetrak::ColumnRow& row : conetrak::readColumnRows(column, items))
        check(std::isfinite(row.bottom) && std::isfinite(row.value));
    }
  } catch (const common::ProgramError&) {
    // Only an unreadable file is thrown; these files are all there.
    check(false);
  }
  return 0;
}
