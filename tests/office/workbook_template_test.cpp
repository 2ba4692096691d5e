// A template written by another producer (openpyxl) opened through the
// layer as a new workbook, changed by the operations, saved and read back:
// each operation changes what it names and the template keeps the rest.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include "common/errors.h"
#include "office/workbook.h"
#include "office/zip_package.h"
#include "office_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

using officetest::Dump;

class ForeignTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string script = std::string(SI_SOURCE_DIR) + "/tests/office/make_foreign_template.py";
    templatePath = dir.file("外来模板.xltx");
    auto r = officetest::runPython(script, {templatePath});
    ASSERT_EQ(r.status, 0) << r.output;
  }
  testsupport::TempDir dir;
  std::string templatePath;
};

TEST_F(ForeignTemplateTest, OperationsChangeOnlyWhatTheyName) {
  // The template is found whatever the letter case of its name.
  office::Workbook wb = office::Workbook::openTemplate(dir.file("外来模板.XLTX"));
  ASSERT_NO_THROW(wb.worksheet(2));
  ASSERT_THROW(wb.worksheet(3), common::ProgramError);
  office::Worksheet& ws = wb.worksheet(1);

  // Widths in characters; a hidden column reads 0.
  EXPECT_NEAR(ws.columnWidth(2), 19.29, 0.01);
  EXPECT_EQ(ws.columnWidth(3), 0);
  ws.setColumnWidth(2, 0);
  ws.setColumnWidth(5, 12);

  struct Write {
    const char* cell;
    const char* text;
    const char* stored;  // as read back: type and shown text
  };
  const Write writes[] = {
      {"A1", "新标题", "s\t新标题"},                 // over a shared string
      {"A5", "12.50", "n\t12.50"},
      {"B5", ".85", "n\t.85"},
      {"C5", "=SUM(A1:A2)", "s\t=SUM(A1:A2)"},       // never a formula
      {"D5", "2024-01-01", "s\t2024-01-01"},         // never a date
      {"E5", "3-1", "s\t3-1"},
      {"A6", "1E3", "s\t1E3"},
      {"B6", "<a&b>\"x\"'", "s\t<a&b>\"x\"'"},
      {"D6", "行1\n行2", "s\t行1\\n行2"},
      {"E6", "  两头空格 ", "s\t  两头空格 "},
      {"A7", "-0.0", "s\t-0.0"},                     // no number shows "-0.0"
      {"B7", "007", "n\t007"},
      {"D7", "-12.", "n\t-12."},
      {"E7", "1234567890123456", "s\t1234567890123456"},  // beyond 15 digits
  };
  for (const auto& w : writes) ws.setCell(w.cell, w.text);
  ws.setCell("B2", "");  // clears the number, keeps the format

  ws.merge(office::parseRange("B1:E1"));  // overlaps the template's A1:D1
  ws.setBold(office::parseRange("A1"), true);
  ws.setFontName(office::parseRange("C3"), "黑体");
  ws.setRowsShrinkToFit(10, 10, true);
  ws.setBorder(office::parseRange("A4"), office::BorderEdge::Right, office::BorderWeight::Medium);
  ws.setCell("H9", "x");
  ws.setBorder(office::parseRange("G9"), office::BorderEdge::Right, office::BorderWeight::Medium);
  ws.setHeaderFooter(office::HeaderFooterPart::RightHeader, "第 &P 页");
  ws.setHeaderFooter(office::HeaderFooterPart::CenterFooter, "A&&B");

  const std::string out = dir.file("结果.xlsx");
  wb.saveAs(out);
  Dump d(out);
  ASSERT_TRUE(d.ok()) << d.error();

  EXPECT_EQ(d.get("kind"), "workbook");
  EXPECT_EQ(d.all("sheet"), (std::vector<std::string>{"报表", "说明"}));
  for (const auto& w : writes) EXPECT_EQ(d.get("cell", w.cell), w.stored) << w.cell;
  EXPECT_EQ(d.get("cell", "B2"), "<none>");
  EXPECT_EQ(d.get("cell", "C3"), "s\t主题字体");

  // The merge took in the template's merge.
  EXPECT_EQ(d.all("merge"), (std::vector<std::string>{"A1:E1"}));
  // Bold added, the template's size kept.
  EXPECT_EQ(d.get("font", "A1"), "Calibri\t14\t1\tminor");
  // A new name drops the theme font scheme, which would override it.
  EXPECT_EQ(d.get("font", "C3"), "黑体\t11\t0\t-");
  // The row's format reaches a new cell of a formatted column, which keeps
  // the column's bold.
  EXPECT_EQ(d.get("align", "A10"), "-\t-\t0\t1");
  EXPECT_EQ(d.get("align", "D10"), "-\t-\t0\t1");
  EXPECT_EQ(d.get("font", "D10"), "宋体\t12\t1\t-");
  EXPECT_EQ(d.get("height", "10"), "30");
  // One edge changed; the template's other edge and alignment stay; a
  // neighbour that is there shows the same line, a missing one is not made
  // (it would widen the printed area).
  EXPECT_EQ(d.get("border", "A4"), "double\tmedium\t-\t-");
  EXPECT_EQ(d.get("border", "B4"), "<none>");
  EXPECT_EQ(d.get("border", "H9"), "medium\t-\t-\t-");
  EXPECT_EQ(d.get("align", "A4"), "left\ttop\t0\t0");

  EXPECT_EQ(d.get("width", "B").substr(d.get("width", "B").size() - 1), "1");  // hidden now
  EXPECT_EQ(d.get("width", "C").substr(d.get("width", "C").size() - 1), "1");  // still hidden
  EXPECT_EQ(d.get("width", "E"), "12.7109\t0");  // 12 characters and the padding

  EXPECT_EQ(d.get("header", "odd.L"), "机密");
  EXPECT_EQ(d.get("header", "odd.R"), "第 &P 页");
  EXPECT_EQ(d.get("header", "foot.R"), "第 &P 页，共 &N 页");
  EXPECT_EQ(d.get("header", "foot.C"), "A&&B");
  EXPECT_EQ(d.get("titles"), "1:2");
  EXPECT_EQ(d.get("page", "8"), "landscape\t90");
}

TEST_F(ForeignTemplateTest, TemplateStaysATemplateUntilSavedAsWorkbook) {
  Dump before(templatePath);
  ASSERT_TRUE(before.ok()) << before.error();
  EXPECT_EQ(before.get("kind"), "template");
}

TEST(WorkbookOpen, MissingAndUnreadableTemplatesFailWithTheirNumbers) {
  testsupport::TempDir dir;
  try {
    office::Workbook::openTemplate(dir.file("没有.xltx"));
    FAIL() << "opened a missing template";
  } catch (const common::ProgramError& e) {
    EXPECT_EQ(e.number(), common::err::FileNotFound);
  }
  for (const char* bytes : {"not a zip at all", "PK\x03\x04garbage"}) {
    std::string path = dir.file("坏.xltx");
    testsupport::writeBytes(path, bytes);
    try {
      office::Workbook::openTemplate(path);
      FAIL() << "opened " << bytes;
    } catch (const common::ProgramError& e) {
      EXPECT_EQ(e.number(), common::err::SpreadsheetFailure);
    }
  }
}

TEST(WorkbookNew, EmptyWorkbookTakesABlockAtA1) {
  testsupport::TempDir dir;
  office::Workbook wb = office::Workbook::createEmpty();
  wb.worksheet(1).setBlock({1, 1}, {{"孔号", "试验编号", ""}, {"ZK1", "1", "2.5"}});
  wb.saveAs(dir.file("QPLVJSJGDAT.xlsx"));
  Dump d(dir.file("QPLVJSJGDAT.xlsx"));
  ASSERT_TRUE(d.ok()) << d.error();
  EXPECT_EQ(d.get("kind"), "workbook");
  EXPECT_EQ(d.get("cell", "A1"), "s\t孔号");
  EXPECT_EQ(d.get("cell", "B2"), "n\t1");
  EXPECT_EQ(d.get("cell", "C2"), "n\t2.5");
  EXPECT_EQ(d.get("cell", "C1"), "<none>");
}

TEST(WorkbookNew, ASheetOfManyRowsIsWrittenWholeAsOneText) {
  // Far more rows than one piece of the streamed part holds.
  office::Workbook wb = office::Workbook::createEmpty();
  office::Worksheet& ws = wb.worksheet(1);
  for (int r = 1; r <= 20000; ++r) ws.setCell({r, 1}, "孔" + std::to_string(r));
  const std::string xml =
      office::ZipPackage::fromBytes(wb.toBytes(), "sheet").get("xl/worksheets/sheet1.xml");
  EXPECT_NE(xml.find("<c r=\"A20000\" t=\"inlineStr\"><is><t>孔20000</t>"), std::string::npos);
  EXPECT_EQ(xml.substr(xml.size() - 12), "</worksheet>");
}

// A cell's format index is written into the sheet once, before saving: the
// last of many changes is the one saved, a cell no operation touches keeps
// its attribute exactly as the template wrote it, and one a change touches
// gets the index as every change writes it.
TEST(WorkbookFormats, EachCellSavesItsLastFormatAndUntouchedCellsTheirOwn) {
  testsupport::TempDir dir;
  {
    office::Workbook wb = office::Workbook::createEmpty();
    wb.worksheet(1).setBlock({1, 1}, {{"a", "b", "c", "d"}});
    wb.saveAs(dir.file("base.xlsx"));
  }
  // The template's cells: "s" spelt "0" and "00" (both format 0).
  const std::string respell =
      "import sys, zipfile\n"
      "src, dst = sys.argv[1], sys.argv[2]\n"
      "zin = zipfile.ZipFile(src)\n"
      "zout = zipfile.ZipFile(dst, 'w', zipfile.ZIP_DEFLATED)\n"
      "for item in zin.infolist():\n"
      "    data = zin.read(item.filename)\n"
      "    if item.filename == 'xl/worksheets/sheet1.xml':\n"
      "        text = data.decode()\n"
      "        for cell, s in (('A1', '0'), ('B1', '00'), ('C1', '00'), ('D1', '0')):\n"
      "            text = text.replace('r=\"%s\"' % cell, 'r=\"%s\" s=\"%s\"' % (cell, s), 1)\n"
      "        data = text.encode()\n"
      "    zout.writestr(item, data)\n"
      "zout.close()\n";
  const std::string script = dir.file("respell.py");
  testsupport::writeBytes(script, respell);
  auto made = officetest::runPython(script, {dir.file("base.xlsx"), dir.file("respelt.xlsx")});
  ASSERT_EQ(made.status, 0) << made.output;

  office::Workbook wb = office::Workbook::openTemplate(dir.file("respelt.xlsx"));
  office::Worksheet& ws = wb.worksheet(1);
  // C3 and D3: every edge, one after another, then bold; C1 bold.
  const office::CellRange cd = office::parseRange("C3:D3");
  const auto around = [&] {
    for (auto e : {office::BorderEdge::Left, office::BorderEdge::Top, office::BorderEdge::Bottom,
                   office::BorderEdge::Right})
      ws.setBorder(cd, e, office::BorderWeight::Thin);
  };
  around();
  ws.setBorder(cd, office::BorderEdge::InsideVertical, office::BorderWeight::Medium);
  around();  // again: nothing changes
  ws.setBold(cd, true);
  ws.setBold(office::parseRange("C1"), true);
  wb.saveAs(dir.file("out.xlsx"));

  const std::string show =
      "import re, sys, zipfile\n"
      "xml = zipfile.ZipFile(sys.argv[1]).read('xl/worksheets/sheet1.xml').decode()\n"
      "for c in re.findall(r'<c [^>]*>', xml): print(c)\n";
  const std::string showPath = dir.file("show.py");
  testsupport::writeBytes(showPath, show);
  auto cells = officetest::runPython(showPath, {dir.file("out.xlsx")});
  ASSERT_EQ(cells.status, 0) << cells.output;
  EXPECT_NE(cells.output.find("r=\"A1\" s=\"0\""), std::string::npos) << cells.output;
  EXPECT_NE(cells.output.find("r=\"B1\" s=\"00\""), std::string::npos) << cells.output;
  EXPECT_NE(cells.output.find("r=\"D1\" s=\"0\""), std::string::npos) << cells.output;
  EXPECT_EQ(cells.output.find("r=\"C1\" s=\"00\""), std::string::npos) << cells.output;
  EXPECT_NE(cells.output.find("r=\"C1\" s=\""), std::string::npos) << cells.output;

  Dump d(dir.file("out.xlsx"));
  ASSERT_TRUE(d.ok()) << d.error();
  EXPECT_EQ(d.get("border", "C3"), "thin\tmedium\tthin\tthin");
  EXPECT_EQ(d.get("border", "D3"), "medium\tthin\tthin\tthin");
  for (const char* bold : {"C1", "C3", "D3"})
    EXPECT_NE(d.get("font", bold).find("\t1\t"), std::string::npos) << bold << d.get("font", bold);
  EXPECT_EQ(d.get("font", "D1").find("\t1\t"), std::string::npos) << d.get("font", "D1");
}

// Cells the sheet makes hold no XML element until the workbook is saved,
// when their text is put into the written sheet in place of marks. A sheet
// holding a character data section gives every cell its element first and
// leaves the writing to the XML library: the two must give the same part,
// and a section whose text looks like a mark must stay as it is.
TEST(WorkbookCells, CellsMadeByTheSheetSaveAsElementsWould) {
  const std::string marked = "<?c 0?>";
  auto workbookWith = [](const std::string& firstCellText) {
    office::ZipPackage package =
        office::ZipPackage::fromBytes(office::Workbook::createEmpty().toBytes(), "empty");
    std::string sheet = package.get("xl/worksheets/sheet1.xml");
    const std::string empty = "<sheetData/>";
    sheet.replace(sheet.find(empty), empty.size(),
                  "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + firstCellText +
                      "</t></is></c><c r=\"E1\"><v>5</v></c></row><row r=\"4\">"
                      "<c r=\"C4\" t=\"inlineStr\"><is><t>旧</t></is></c></row></sheetData>");
    package.put("xl/worksheets/sheet1.xml", sheet);
    return office::Workbook::fromBytes(package.toBytes(), "cells");
  };
  office::Workbook plain = workbookWith("&lt;?c 0?&gt;");
  office::Workbook withSection = workbookWith("<![CDATA[" + marked + "]]>");

  using office::parseRange;
  using Step = std::function<void(office::Worksheet&)>;
  const Step steps[] = {
      [](office::Worksheet& ws) { ws.setCell("D2", "文字"); },
      [](office::Worksheet& ws) {
        // Numbers before, between and after cells that have elements.
        ws.setBlock({2, 1}, {{"1.50", "007", "", "", ".85"}, {"-3", "x", "2", "", "12."}});
      },
      [](office::Worksheet& ws) { ws.setCell("B2", "乙"); },    // a string over a number
      [](office::Worksheet& ws) { ws.setCell("D2", "12"); },    // a number over a string
      [](office::Worksheet& ws) { ws.setCell("E3", ""); },      // a number cleared
      [](office::Worksheet& ws) { ws.merge(parseRange("A2:A3")); },  // A3's number goes
      [](office::Worksheet& ws) {
        for (office::BorderEdge e :
             {office::BorderEdge::InsideHorizontal, office::BorderEdge::InsideVertical,
              office::BorderEdge::Left, office::BorderEdge::Right, office::BorderEdge::Top,
              office::BorderEdge::Bottom})
          ws.setBorder(parseRange("B2:F6"), e, office::BorderWeight::Thin);
      },
      [](office::Worksheet& ws) {
        ws.setBorder(parseRange("A7:G7"), office::BorderEdge::Top, office::BorderWeight::Medium);
      },
      [](office::Worksheet& ws) {
        ws.setHorizontalAlignment(parseRange("A2:H8"), office::HorizontalAlignment::Center);
      },
      [](office::Worksheet& ws) { ws.setRowsWrapText(8, 9, true); },
      [](office::Worksheet& ws) { ws.setCell("H9", "3.25"); },  // in a row with a format of its own
      [](office::Worksheet& ws) { ws.setCell("G12", "0.000000000000001"); },
  };
  auto sheetPart = [](office::Workbook& wb) {
    return office::ZipPackage::fromBytes(wb.toBytes(), "saved").get("xl/worksheets/sheet1.xml");
  };
  auto asPlain = [&](std::string part) {
    const std::string section = "<![CDATA[" + marked + "]]>";
    const size_t at = part.find(section);
    if (at == std::string::npos) return "no section: " + part;
    return part.replace(at, section.size(), "&lt;?c 0?&gt;");
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    steps[i](plain.worksheet(1));
    steps[i](withSection.worksheet(1));
    // Saved after every step: saving leaves nothing behind in the sheet.
    const std::string a = sheetPart(plain), b = sheetPart(withSection);
    EXPECT_EQ(a, asPlain(b)) << "after step " << i;
    EXPECT_EQ(a, sheetPart(plain)) << "saved again after step " << i;
  }

  testsupport::TempDir dir;
  plain.saveAs(dir.file("plain.xlsx"));
  withSection.saveAs(dir.file("section.xlsx"));
  for (const char* name : {"plain.xlsx", "section.xlsx"}) {
    Dump d(dir.file(name));
    ASSERT_TRUE(d.ok()) << d.error();
    const std::pair<const char*, std::string> cells[] = {
        {"A1", "s\t" + marked}, {"A2", "n\t1.50"}, {"B2", "s\t乙"},     {"C2", "<none>"},
        {"D2", "n\t12"},        {"E2", "n\t.85"},  {"A3", "<none>"},     {"B3", "s\tx"},
        {"C3", "n\t2"},         {"E3", "<none>"},   {"C4", "s\t旧"},      {"E1", "n\t5"},
        {"H9", "n\t3.25"},      {"G12", "n\t0.000000000000001"}};
    for (const auto& [cell, stored] : cells)
      EXPECT_EQ(d.get("cell", cell), stored) << name << " " << cell;
    EXPECT_EQ(d.get("border", "E5"), "thin\tthin\tthin\tthin") << name;
    EXPECT_EQ(d.get("border", "F6"), "thin\tthin\tthin\tmedium") << name;
    EXPECT_EQ(d.get("align", "G8"), "center\t-\t1\t0") << name;
    EXPECT_EQ(d.get("align", "H9"), "-\t-\t1\t0") << name;
  }
}

}  // namespace
