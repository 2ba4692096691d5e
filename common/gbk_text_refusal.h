#pragma once
// The refusal of a text that GBK cannot hold, for the person who must mend
// it: where it stands and, when it was read from a file, which file. A byte
// of a project file that is no GBK is read as U+FFFD ("�"), which GBK has
// no form for: such a text blocks every save of what holds it until it is
// changed.

#include <optional>
#include <string>
#include <string_view>

namespace common {

// The first character of `utf8` that GBK cannot hold (UTF-8); empty when
// GBK holds it all.
std::string firstNonGbkCharacter(std::string_view utf8);

// "<place>中的文本（取自文件<file>）含有无法以GBK编码保存的字符“X”，请改正！";
// without the part in brackets when `file` is empty (a typed text). `place`
// is a box's caption in quotes or a grid cell ("第2个数据点的“层号”").
std::string notGbkTextMessage(std::string_view place, std::string_view file, std::string_view character);

// The refusal of the text of the box captioned `caption` when GBK cannot
// hold it; it names `file` when the character stood in the text the box
// was loaded with (`loaded`), which came from that file. nullopt when GBK
// holds the text.
std::optional<std::string> boxTextRefusal(std::string_view caption, std::string_view text, std::string_view loaded,
                                          std::string_view file);

}  // namespace common
