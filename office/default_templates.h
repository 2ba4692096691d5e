#pragma once
// The default report templates this project ships. Each report adds its
// template here: a function giving its description (in a file of its own)
// and one entry in defaultTemplates().

#include <vector>

#include "office/template_description.h"

namespace office {

const std::vector<TemplateDescription>& defaultTemplates();

// "单桥静力触探分层统计及承载力表": 5 header rows, 15 columns A to O.
TemplateDescription singleBridgeTemplate();
// "双桥静力触探分层统计及承载力表": 5 header rows, 16 columns A to P.
TemplateDescription doubleBridgeTemplate();

}  // namespace office
