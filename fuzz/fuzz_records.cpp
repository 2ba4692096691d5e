// libFuzzer: the record reader must not crash, hang or misbehave on any
// bytes. The first byte picks how the reader is driven. A file's text
// re-saved in another encoding reads as the bytes do, refusals included.

#include <array>
#include <optional>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "common/errors.h"
#include "common/item_value.h"
#include "common/numbers.h"
#include "common/text_records.h"
#include "fuzz/fuzz_support.h"

namespace {

using fuzzing::check;

// Every item of `bytes`, with whether it was quoted, or the refusal of a
// damaged file (its message, as the last item). Every item reads as text,
// an infinity's text too.
std::vector<std::pair<std::string, bool>> itemsOf(std::string_view bytes) {
  std::vector<std::pair<std::string, bool>> items;
  try {
    common::TextReader r = common::TextReader::fromBytes(bytes);
    bool quoted = false;
    while (!r.atEndOfFile()) items.emplace_back(r.readItem(quoted), quoted);
  } catch (const common::DamagedFileError& e) {
    items.emplace_back(e.message(), true);
  }
  return items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const unsigned mode = data[0] % 4;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  if (mode == 0) fuzzing::checkReSavedTwins(bytes, itemsOf);
  std::optional<common::TextReader> opened;
  try {
    opened.emplace(common::TextReader::fromBytes(bytes));
  } catch (const common::DamagedFileError&) {
    return 0;
  }
  common::TextReader& r = *opened;
  // Every successful read consumes input, so this many reads always suffice.
  const size_t limit = bytes.size() * 4 + 8;
  size_t reads = 0;
  try {
    switch (mode) {
      case 0:
        while (!r.atEndOfFile()) {
          check(++reads <= limit);
          bool quoted = false;
          const std::string item = r.readItem(quoted);
          (void)common::ItemValue::fromItem(item, quoted).printForm();
        }
        break;
      case 1:
        while (!r.atEndOfFile()) {
          check(++reads <= limit);
          (void)r.readLine();
        }
        break;
      case 2: {
        // Items 2 and 3 stand for numbers: only an infinity's text there is
        // refused.
        std::array<std::string, 11> fields;
        while (!r.atEndOfFile()) {
          check(++reads <= limit);
          try {
            r.readRecord(fields, {1, 2});
          } catch (const common::ProgramError& e) {
            if (e.number() == common::err::Overflow) {
              check(common::IsNonFiniteText(fields[1]) || common::IsNonFiniteText(fields[2]));
              return 0;
            }
            check(e.number() == 62);
            check(r.atEndOfFile());
          }
          if (fields[0] == "END") break;
        }
        break;
      }
      default:
        // Items and lines interleaved, item values written back.
        while (!r.atEndOfFile()) {
          check(++reads <= limit);
          if (reads % 3 == 0) {
            (void)r.readLine();
          } else {
            const common::ItemValue v = r.readItemValue();
            // Taken as a number, a text is of the wrong kind (13) or an
            // overflow a program wrote (6).
            try {
              (void)v.asNumber();
            } catch (const common::ProgramError& e) {
              check(e.number() == (common::IsNonFiniteText(v.asText()) ? 6 : 13));
            }
            (void)v.writeForm();
            (void)common::printLineText({v, ",", 1.5});
            (void)common::writeLineText({v, v});
          }
        }
        break;
    }
    // Past the end every read fails with 62 (a list may stop at "END").
    if (!r.atEndOfFile()) return 0;
    try {
      (void)r.readItem();
      check(false);
    } catch (const common::ProgramError& e) {
      check(e.number() == 62);
    }
    try {
      (void)r.readLine();
      check(false);
    } catch (const common::ProgramError& e) {
      check(e.number() == 62);
    }
  } catch (const common::ProgramError& e) {
    check(e.number() == 62);
  }
  return 0;
}
