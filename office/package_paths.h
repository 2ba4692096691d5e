#pragma once
// Names inside an Office Open XML package: where a part's relationships
// live and what a relationship's target names.

#include <string>
#include <string_view>

namespace office {

// "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels"; "" -> "_rels/.rels".
std::string relationshipsPartFor(std::string_view part);
// The part a relationship of `source` points at: the target taken relative
// to the source's folder ("worksheets/sheet1.xml" from "xl/workbook.xml" is
// "xl/worksheets/sheet1.xml"); a target beginning with "/" is taken from
// the package root; "." and ".." are resolved.
std::string resolveTarget(std::string_view source, std::string_view target);

}  // namespace office
