/*
 * Loads an Office Open XML spreadsheet package into memory and writes it back. Loading follows the
 * root relationships to the workbook part, checks its content type, maps each sheet to its part
 * through the workbook relationships, loads or creates the styles part and drops the calculation
 * chain. Worksheets are parsed on first access, and only those are passed as streamed parts when
 * toBytes also re-serialises styles, workbook, relationships and content types. Print titles and
 * the print area are stored as defined names local to a sheet.
 */
#include "office/workbook.h"

#include <cstring>
#include <map>
#include <vector>

#include "common/atomic_writer.h"
#include "common/errors.h"
#include "common/file_names.h"
#include "common/file_reading.h"
#include "office/empty_workbook.h"
#include "office/package_paths.h"
#include "office/style_registry.h"
#include "office/xml_part.h"
#include "office/zip_package.h"

namespace office {

namespace {

constexpr const char* kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kOfficeDocumentRel =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
constexpr const char* kWorkbookType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
constexpr const char* kTemplateType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml";

// The relationship attribute "r:id" under whatever prefix the part uses.
const char* relationshipId(pugi::xml_node node) {
  // Returns the first attribute named with ":id"; an empty result matches no relationship target.
  for (pugi::xml_attribute a : node.attributes()) {
    if (std::string_view(a.name()).ends_with(":id")) return a.value();
  }
  return "";
}

}  // namespace

// Holds all parsed documents. Moving a Workbook only moves the pointer to this, so the documents
// that each Worksheet and the StyleRegistry were built on keep their addresses.
struct Workbook::Impl {
  ZipPackage package;
  std::string what;  // names the source in errors
  std::string workbookPart;
  pugi::xml_document contentTypes, workbook, workbookRels, styles;
  std::string stylesPart;
  std::unique_ptr<StyleRegistry> registry;
  struct Sheet {
    std::string part;
    std::unique_ptr<pugi::xml_document> doc;
    std::unique_ptr<Worksheet> sheet;
  };
  // Entry i is worksheet i + 1. An empty part means the sheet's relationship was not found.
  std::vector<Sheet> sheets;  // in tab order

  [[noreturn]] void fail() const {
    throw common::ProgramError(common::err::SpreadsheetFailure, what);
  }

  void load() {
    loadXml(contentTypes, package.get("[Content_Types].xml"), what);
    pugi::xml_document rootRels;
    loadXml(rootRels, package.get("_rels/.rels"), what);
    // If several officeDocument relationships exist, the last one wins.
    for (pugi::xml_node rel : rootRels.document_element().children("Relationship"))
      if (std::string_view(rel.attribute("Type").value()) == kOfficeDocumentRel)
        workbookPart = resolveTarget("", rel.attribute("Target").value());
    if (workbookPart.empty() || !package.has(workbookPart)) fail();
    const std::string_view type = overrideOf(workbookPart).attribute("ContentType").value();
    // Both the workbook and the template content types are accepted, so templates and saved
    // workbooks open alike.
    if (type != kWorkbookType && type != kTemplateType) fail();

    loadXml(workbook, package.get(workbookPart), what);
    useDefaultNamespace(workbook, kMainNs);
    loadXml(workbookRels, package.get(relationshipsPartFor(workbookPart)), what);

    std::map<std::string, std::string> targets;  // relationship id -> part
    for (pugi::xml_node rel : workbookRels.document_element().children("Relationship")) {
      // External targets are not package parts, so they are not mapped.
      if (std::string_view(rel.attribute("TargetMode").value()) == "External") continue;
      std::string part = resolveTarget(workbookPart, rel.attribute("Target").value());
      targets[rel.attribute("Id").value()] = part;
      if (std::string_view(rel.attribute("Type").value()).ends_with("/styles")) stylesPart = part;
    }
    for (pugi::xml_node s : workbook.document_element().child("sheets").children("sheet")) {
      auto it = targets.find(relationshipId(s));
      // A sheet with an unknown relationship id still takes its tab position; the failure comes
      // only when worksheet() asks for it.
      sheets.push_back({it == targets.end() ? std::string() : it->second, nullptr, nullptr});
    }

    if (!stylesPart.empty() && package.has(stylesPart)) {
      loadXml(styles, package.get(stylesPart), what);
      useDefaultNamespace(styles, kMainNs);
    } else {
      // A package without a styles part gets a new one, so the registry always has a styles
      // document.
      addStylesPart();
    }
    registry = std::make_unique<StyleRegistry>(styles);
    dropCalculationChain();
  }

  // The part's entry of the content types, or none.
  pugi::xml_node overrideOf(const std::string& part) {
    for (pugi::xml_node o : contentTypes.document_element().children("Override"))
      if (resolveTarget("", o.attribute("PartName").value()) == part) return o;
    return {};
  }

  void setOverrideType(const std::string& part, const char* type) {
    pugi::xml_node o = overrideOf(part);
    if (!o) {
      o = contentTypes.document_element().append_child("Override");
      o.append_attribute("PartName") = ("/" + part).c_str();
      o.append_attribute("ContentType");
    }
    o.attribute("ContentType").set_value(type);
  }

  void addStylesPart() {
    loadXml(styles, emptyWorkbookStyles(), "styles");
    stylesPart = resolveTarget(workbookPart, "styles.xml");
    pugi::xml_node rel = workbookRels.document_element().append_child("Relationship");
    rel.append_attribute("Id") = "rIdStyles";
    rel.append_attribute("Type") =
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
    rel.append_attribute("Target") = "styles.xml";
    setOverrideType(stylesPart,
                    "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");
  }

  // The chain of calculated cells lists formula cells; the cells written
  // here may have replaced some, and a stale chain makes spreadsheet
  // programs repair the file. They rebuild it when it is missing.
  void dropCalculationChain() {
    pugi::xml_node rels = workbookRels.document_element();
    for (pugi::xml_node rel = rels.child("Relationship"); rel;) {
      // The next sibling is taken before any removal so the walk survives removing the current
      // node.
      pugi::xml_node next = rel.next_sibling("Relationship");
      if (std::string_view(rel.attribute("Type").value()).ends_with("/calcChain")) {
        std::string part = resolveTarget(workbookPart, rel.attribute("Target").value());
        package.remove(part);
        contentTypes.document_element().remove_child(overrideOf(part));
        rels.remove_child(rel);
      }
      rel = next;
    }
  }

  Worksheet& sheet(int index) {
    // Worksheet indexes count from 1.
    if (index < 1 || index > static_cast<int>(sheets.size()))
      throw common::ProgramError(common::err::SubscriptOutOfRange, what);
    Sheet& s = sheets[index - 1];
    // A sheet is parsed once, on first request, and then cached.
    if (!s.sheet) {
      if (s.part.empty() || !package.has(s.part)) fail();
      s.doc = std::make_unique<pugi::xml_document>();
      loadXml(*s.doc, package.get(s.part), what);
      useDefaultNamespace(*s.doc, kMainNs);
      // A part whose root element is not "worksheet" fails with SpreadsheetFailure.
      if (std::string_view(s.doc->document_element().name()) != "worksheet") fail();
      s.sheet = std::make_unique<Worksheet>(*s.doc, *registry);
    }
    return *s.sheet;
  }

  std::string toBytes(WorkbookKind kind) {
    // The content type follows the kind on every save, so one package can be saved as a template
    // or as a workbook.
    setOverrideType(workbookPart, kind == WorkbookKind::Template ? kTemplateType : kWorkbookType);
    // Each sheet's part is written as the archive takes it in.
    std::vector<std::unique_ptr<PartSource>> sources;
    std::vector<StreamedPart> streamed;
    for (Sheet& s : sheets)
      if (s.sheet) {
        sources.push_back(s.sheet->xmlSource());
        streamed.push_back({s.part, sources.back().get()});
      }
    // The registry must finish before styles is serialised, or its additions would be missing from
    // the saved part.
    registry->finish();
    package.put(stylesPart, saveXml(styles));
    package.put(workbookPart, saveXml(workbook));
    package.put(relationshipsPartFor(workbookPart), saveXml(workbookRels));
    package.put("[Content_Types].xml", saveXml(contentTypes));
    return package.toBytes(streamed);
  }
};

Workbook::Workbook(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Workbook::Workbook(Workbook&&) noexcept = default;
Workbook& Workbook::operator=(Workbook&&) noexcept = default;
Workbook::~Workbook() = default;

Workbook Workbook::fromBytes(std::string_view bytes, const std::string& what) {
  auto impl = std::make_unique<Impl>();
  impl->what = what;
  impl->package = ZipPackage::fromBytes(bytes, what);
  impl->load();
  return Workbook(std::move(impl));
}

Workbook Workbook::openTemplate(const std::string& path) {
  // The resolved name is used as `what`, so load errors name the actual file.
  std::string resolved = common::resolveFileName(path);
  return fromBytes(common::readFileBytes(resolved), resolved);
}

Workbook Workbook::createEmpty() { return fromBytes(emptyWorkbookBytes(), "Sheet1"); }

Worksheet& Workbook::worksheet(int index) { return impl_->sheet(index); }

// A name of worksheet `index` (a print setting): "'Sheet'!" & reference.
void Workbook::setSheetName(int index, const char* name, const std::string& reference) {
  pugi::xml_node wb = impl_->workbook.document_element();
  // Counts only "sheet" children, so index 2 stops at the second one.
  pugi::xml_node sheetNode = wb.child("sheets").find_child([&, i = 0](pugi::xml_node n) mutable {
    return std::strcmp(n.name(), "sheet") == 0 && ++i == index;
  });
  if (!sheetNode) throw common::ProgramError(common::err::SubscriptOutOfRange, impl_->what);
  std::string quoted = "'";
  // Apostrophes are doubled: a sheet named A'B gives 'A''B'! followed by the reference.
  for (char c : std::string(sheetNode.attribute("name").value()))
    quoted += c == '\'' ? std::string("''") : std::string(1, c);
  std::string value = quoted + "'!" + reference;
  // The list gives the order of the workbook's child elements, so that definedNames can sit in its
  // place among them.
  pugi::xml_node names = childInOrder(
      wb, "definedNames",
      {"fileVersion", "fileSharing", "workbookPr", "workbookProtection", "bookViews", "sheets",
       "functionGroups", "externalReferences", "definedNames", "calcPr", "oleSize",
       "customWorkbookViews", "pivotCaches", "smartTagPr", "smartTagTypes", "webPublishing",
       "fileRecoveryPr", "webPublishObjects", "extLst"});
  // localSheetId counts from 0, so worksheet 1 is "0".
  std::string sheetId = std::to_string(index - 1);
  // An existing name for the same sheet is overwritten rather than duplicated.
  for (pugi::xml_node d : names.children("definedName"))
    if (std::string_view(d.attribute("name").value()) == name &&
        sheetId == d.attribute("localSheetId").value()) {
      d.text().set(value.c_str());
      return;
    }
  pugi::xml_node d = names.append_child("definedName");
  d.append_attribute("name") = name;
  d.append_attribute("localSheetId") = sheetId.c_str();
  d.text().set(value.c_str());
}

void Workbook::setNormalFont(const std::string& name, double points) {
  impl_->registry->setNormalFont(name, points);
}

void Workbook::setPrintTitleRows(int index, int firstRow, int lastRow) {
  // Rows 1 to 8 give the reference "$1:$8".
  setSheetName(index, "_xlnm.Print_Titles",
               "$" + std::to_string(firstRow) + ":$" + std::to_string(lastRow));
}

void Workbook::setPrintArea(int index, const std::string& reference) {
  setSheetName(index, "_xlnm.Print_Area", reference);
}

std::string Workbook::toBytes(WorkbookKind kind) { return impl_->toBytes(kind); }

void Workbook::saveAs(const std::string& path, WorkbookKind kind) {
  // The bytes are built in full before writeFileAtomic writes them.
  common::writeFileAtomic(path, toBytes(kind));
}

}  // namespace office
