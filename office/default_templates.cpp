#include "office/default_templates.h"

namespace office {

const std::vector<TemplateDescription>& defaultTemplates() {
  static const std::vector<TemplateDescription> all = {
      singleBridgeTemplate(),
      doubleBridgeTemplate(),
  };
  return all;
}

}  // namespace office
