#include "office/style_change.h"

#include <cstring>

namespace office {

StyleChange StyleChange::fontName(std::string name) {
  StyleChange c;
  c.kind = Kind::FontName;
  c.text = std::move(name);
  return c;
}
StyleChange StyleChange::fontSize(double points) {
  StyleChange c;
  c.kind = Kind::FontSize;
  c.number = points;
  return c;
}
StyleChange StyleChange::bold(bool on) {
  StyleChange c;
  c.kind = Kind::Bold;
  c.flag = on;
  return c;
}
StyleChange StyleChange::border(BorderSide side, BorderWeight weight) {
  StyleChange c;
  c.kind = Kind::Border;
  c.side = side;
  c.weight = weight;
  return c;
}
StyleChange StyleChange::horizontalAlignment(HorizontalAlignment a) {
  StyleChange c;
  c.kind = Kind::Horizontal;
  c.horizontal = a;
  return c;
}
StyleChange StyleChange::verticalAlignment(VerticalAlignment a) {
  StyleChange c;
  c.kind = Kind::Vertical;
  c.vertical = a;
  return c;
}
StyleChange StyleChange::shrinkToFit(bool on) {
  StyleChange c;
  c.kind = Kind::ShrinkToFit;
  c.flag = on;
  return c;
}
StyleChange StyleChange::wrapText(bool on) {
  StyleChange c;
  c.kind = Kind::WrapText;
  c.flag = on;
  return c;
}
StyleChange StyleChange::numberFormat(std::string code) {
  StyleChange c;
  c.kind = Kind::NumberFormat;
  c.text = std::move(code);
  return c;
}

std::string StyleChange::key() const {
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
  return std::string(fields, sizeof fields) + text;
}

}  // namespace office
