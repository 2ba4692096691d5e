#pragma once
// The fixed parts of every .docx this layer writes: content types,
// relationships, settings and the styles (Times New Roman with 宋体 for
// East-Asian text at 10.5 points on lines of 13 points exactly, the plain
// table and the grid table style).

#include <string>

namespace office {

std::string docxContentTypes();
std::string docxPackageRelationships();
std::string docxDocumentRelationships();
std::string docxStyles();
std::string docxSettings();
// Every edge of a table and between its cells single: the grid style's
// frame, and a plain table's own.
std::string docxTableBorders();

}  // namespace office
