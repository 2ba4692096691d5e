#pragma once
// Builds a template workbook from its description and writes it.

#include <string>

#include "office/template_description.h"
#include "office/workbook.h"

namespace office {

// Writes folder & "/" & baseName & ".xltx"; returns the path written.
std::string writeTemplate(const TemplateDescription& description, const std::string& folder);

}  // namespace office
