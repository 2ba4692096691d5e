/*
 * Thin helpers over pugixml for the package's XML parts: parsing bytes, writing a document or node
 * back as UTF-8 through a string-appending writer, finding or creating a child at its schema
 * position, and setting attributes. useDefaultNamespace renames prefixed elements in place so that
 * later lookups by plain name work.
 */
#include "office/xml_part.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "common/errors.h"
#include "common/numbers.h"

namespace office {

void loadXml(pugi::xml_document& doc, std::string_view bytes, const std::string& what) {
  pugi::xml_parse_result result =
      doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
                      pugi::encoding_auto);
  if (!result) throw common::ProgramError(common::err::SpreadsheetFailure, what);
}

namespace {
struct StringWriter : pugi::xml_writer {
  std::string& out;
  explicit StringWriter(std::string& o) : out(o) {}
  void write(const void* data, size_t size) override {
    out.append(static_cast<const char*>(data), size);
  }
};
}  // namespace

std::string saveXml(const pugi::xml_document& doc) {
  // The declaration is written here with CRLF; format_no_declaration in appendXml keeps pugixml
  // from adding a second one.
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
  appendXml(out, doc);
  return out;
}

void appendXml(std::string& out, pugi::xml_node node) {
  StringWriter writer(out);
  node.print(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
}

pugi::xml_node childInOrder(pugi::xml_node parent, const char* name,
                            std::initializer_list<const char*> order) {
  if (pugi::xml_node existing = parent.child(name)) return existing;
  // The names that come after `name` in the sequence.
  bool after = false;
  std::vector<const char*> later;
  // Example: order {a, b, c} and name "b" give later = {c}; with children a and c, the new b goes
  // before c. A name absent from order leaves later empty, so the child is appended.
  for (const char* n : order) {
    if (after) later.push_back(n);
    if (std::strcmp(n, name) == 0) after = true;
  }
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    for (const char* n : later)
      if (std::strcmp(child.name(), n) == 0) return parent.insert_child_before(name, child);
  }
  return parent.append_child(name);
}

void setAttr(pugi::xml_node node, const char* name, std::string_view value) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a) a = node.append_attribute(name);
  a.set_value(std::string(value).c_str());
}

std::string numberText(double v) {
  common::finiteOrOverflow(v);
  char buf[32];
  // 1.0/3 becomes "0.333333333333333"; 32 bytes hold any finite double in this form.
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

}  // namespace office

namespace office {

namespace {
void stripPrefix(pugi::xml_node node, const std::string& prefix) {
  for (pugi::xml_node n = node; n; n = n.next_sibling()) {
    if (n.type() != pugi::node_element) continue;
    std::string_view name = n.name();
    // Only a name longer than the prefix is renamed; attribute names keep their prefixes.
    if (name.size() > prefix.size() && name.substr(0, prefix.size()) == prefix)
      n.set_name(std::string(name.substr(prefix.size())).c_str());
    if (n.first_child()) stripPrefix(n.first_child(), prefix);
  }
}
}  // namespace

void useDefaultNamespace(pugi::xml_document& doc, const char* ns) {
  pugi::xml_node root = doc.document_element();
  std::string_view rootName = root.name();
  size_t colon = rootName.find(':');
  if (colon == std::string_view::npos) return;
  std::string prefix(rootName.substr(0, colon));
  pugi::xml_attribute decl = root.attribute(("xmlns:" + prefix).c_str());
  // Only a prefix bound to exactly ns is stripped; the xmlns:prefix declaration itself stays on
  // the root.
  if (!decl || std::strcmp(decl.value(), ns) != 0) return;
  stripPrefix(root, prefix + ":");
  if (!root.attribute("xmlns")) root.prepend_attribute("xmlns") = ns;
}

}  // namespace office
