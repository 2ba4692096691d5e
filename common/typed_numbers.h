#pragma once
// The check of a number a person types into a box or a grid cell. Files
// keep NumberValue's reading (a text without a number is 0); typing a
// letter where a number belongs is refused instead, so that no result
// rests on a typo.

#include <optional>
#include <string>
#include <string_view>

namespace common {

// The message refusing `text` typed into the number field called `field`
// (its caption or column header): "<field>必须是数值，请改正！". nullopt
// when the text may stay: empty or blanks alone (an empty field keeps the
// meaning its reader gives it), or a text that BeginsWithNumber ("4.6MPa").
std::optional<std::string> typedNumberRefusal(std::string_view field, std::string_view text);

}  // namespace common
