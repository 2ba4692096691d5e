#pragma once
// Writes a WordTableReport as a .docx package (WordprocessingML).

#include <string>

#include "office/word_table_report.h"

namespace office {

std::string docxBytes(const WordTableReport& doc);

}  // namespace office
