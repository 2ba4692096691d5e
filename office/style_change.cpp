#include "office/style_change.h"

#include <cstring>

namespace office {

void StyleChange::appendKey(std::string& out) const {
  // The fields' bytes as they stand: cheap to build, equal exactly when the
  // changes are equal.
  char fields[sizeof(double) + 6];
  std::memcpy(fields, &number, sizeof(double));
  fields[sizeof(double) + 0] = static_cast<char>(kind);
  fields[sizeof(double) + 1] = flag ? 1 : 0;
  fields[sizeof(double) + 2] = static_cast<char>(side);
  fields[sizeof(double) + 3] = static_cast<char>(weight);
  fields[sizeof(double) + 4] = static_cast<char>(horizontal);
  fields[sizeof(double) + 5] = static_cast<char>(vertical);
  out.append(fields, sizeof fields);
  out += text;
}

}  // namespace office
