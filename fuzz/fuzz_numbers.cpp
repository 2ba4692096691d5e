// libFuzzer: the number conversions and the GBK codec must not crash, hang
// or invoke undefined behaviour on any bytes, and must keep their forms.

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "common/errors.h"
#include "common/gbk.h"
#include "common/numbers.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

const char* const kPatterns[] = {"####0.0", "####0.00", "##0.00", "#0.00", "###0.0",
                                 "####0",   "###0",     "##.00",  "\\<###0.0", "\\>###0.0"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const double v = common::NumberValue(text);
  check(std::isfinite(v));
  (void)common::IsNumericText(text);
  // A typed text without a number within the range is one that reads as 0
  // or as the range's end; every other value comes from such a number.
  const bool typedNumber = common::BeginsWithNumber(text);
  if (!typedNumber) check(v == 0 || std::fabs(v) == DBL_MAX);
  if (v != 0 && std::fabs(v) < DBL_MAX) check(typedNumber);
  const std::string t = common::NumberText(v);
  check(!t.empty() && (t[0] == ' ' || t[0] == '-'));
  // The print form reads back as a number equal to the value to 15 digits.
  check(common::IsNumericText(t));
  const double back = common::NumberValue(t);
  check(back == v || std::fabs(back - v) <= std::fabs(v) * 1e-14);
  for (const char* pattern : kPatterns) (void)common::FormattedNumber(v, pattern);
  (void)common::RoundHalfEven(v);

  // The input bytes as a double too (any bit pattern, NaN and infinities):
  // a value that is not finite never becomes text, it is an overflow.
  if (size >= sizeof(double)) {
    double raw = 0;
    __builtin_memcpy(&raw, data, sizeof raw);
    const bool finite = std::isfinite(raw);
    // A pattern of the package's own puts no '#' into the text.
    const auto printed = [finite](const std::function<std::string()>& form, bool ownPattern) {
      try {
        const std::string t = form();
        check(finite && (!ownPattern || t.find('#') == std::string::npos));
      } catch (const common::ProgramError& e) {
        check(!finite && e.number() == common::err::Overflow);
      }
    };
    printed([&] { return common::NumberText(raw); }, true);
    for (const char* pattern : kPatterns) printed([&] { return common::FormattedNumber(raw, pattern); }, true);
    printed([&] { return common::FormattedNumber(raw, text.substr(0, 64)); }, false);
    (void)common::RoundHalfEven(raw);
  }
  // The input as a pattern.
  (void)common::FormattedNumber(v, text.substr(0, 64));

  // GBK both ways.
  bool valid = true;
  const std::string utf8 = common::gbkToUtf8(text, &valid);
  std::string bad;
  const auto gbk = common::utf8ToGbk(utf8, &bad);
  if (valid) check(gbk.has_value() && *gbk == std::string(text));
  (void)common::utf8ToGbk(text, &bad);
  return 0;
}
