#pragma once
// XML parts of a package as pugixml documents, and the ordering of child
// elements that the Office Open XML schemas prescribe.

#include <pugixml.hpp>

#include <initializer_list>
#include <string>
#include <string_view>

namespace office {

// Parses a part. Throws ProgramError 1004 (detail: `what`) when it is not
// well-formed XML.
void loadXml(pugi::xml_document& doc, std::string_view bytes, const std::string& what);
// The document as UTF-8 bytes with an XML declaration, without indentation.
std::string saveXml(const pugi::xml_document& doc);
// Appends a node of a part as the whole document would write it.
void appendXml(std::string& out, pugi::xml_node node);

// The child `name` of `parent`; when it is missing, it is created at the
// place `order` gives it (the schema's sequence of child names): before the
// first existing child that comes later in that sequence.
pugi::xml_node childInOrder(pugi::xml_node parent, const char* name,
                            std::initializer_list<const char*> order);

// Sets an attribute, creating it when missing.
void setAttr(pugi::xml_node node, const char* name, std::string_view value);
// A number as an attribute value: "%.15g" ("0.7", "15.3", "11"); one that
// is not finite throws ProgramError 6.
std::string numberText(double v);

}  // namespace office

namespace office {

// Makes the elements of namespace `ns` unprefixed when the document's root
// writes them with a prefix ("x:worksheet" becomes "worksheet" under a
// default namespace declaration), so that the rest of the layer addresses
// elements by their plain names. Documents already unprefixed are left as
// they are.
void useDefaultNamespace(pugi::xml_document& doc, const char* ns);

}  // namespace office
