// Merged areas: a new area takes in every area it overlaps, and the areas
// those bring in reach, until none is left; areas it only touches stay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "office/workbook.h"
#include "office/zip_package.h"

namespace {

struct MergeCase {
  const char* name;
  std::vector<std::string> before;  // merged in this order
  std::string added;
  std::vector<std::string> after;   // in the order the sheet lists them
};

std::vector<std::string> mergeNames(const office::Worksheet& ws) {
  std::vector<std::string> out;
  for (const office::CellRange& r : ws.merges()) out.push_back(office::rangeName(r));
  return out;
}

TEST(WorksheetMerges, NewAreaTakesInWhatItOverlapsUntilNoneIsLeft) {
  const std::vector<MergeCase> cases = {
      {"apart", {"A1:A3", "C1:C3"}, "B5:C6", {"A1:A3", "C1:C3", "B5:C6"}},
      {"touching only", {"A1:B2"}, "C1:C2", {"A1:B2", "C1:C2"}},
      {"inside one", {"A1:D9"}, "B2:C3", {"A1:D9"}},
      {"across columns", {"B1:B9", "D4:D5"}, "A3:E3", {"A1:E9"}},
      // A1:B2 reaches B5:C9 only once it has taken in A2:A5; E7:F7 stays
      // apart (column D lies between).
      {"in a chain", {"B5:C9", "A2:A5", "E7:F7"}, "A1:B2", {"E7:F7", "A1:C9"}},
      {"single cell", {"A1:A2"}, "A1", {"A1:A2"}},
  };
  for (const MergeCase& c : cases) {
    office::Workbook wb = office::Workbook::createEmpty();
    office::Worksheet& ws = wb.worksheet(1);
    for (const std::string& area : c.before) ws.merge(office::parseRange(area));
    ws.merge(office::parseRange(c.added));
    EXPECT_EQ(mergeNames(ws), c.after) << c.name;
  }
}

TEST(WorksheetMerges, OnlyTheTopLeftCellKeepsItsValue) {
  office::Workbook wb = office::Workbook::createEmpty();
  office::Worksheet& ws = wb.worksheet(1);
  ws.setBlock({1, 1}, {{"a", "b"}, {"1", "2"}});
  ws.merge(office::parseRange("A1:B2"));
  const std::string xml =
      office::ZipPackage::fromBytes(wb.toBytes(), "sheet").get("xl/worksheets/sheet1.xml");
  EXPECT_NE(xml.find("<t>a</t>"), std::string::npos);
  for (const char* gone : {"<t>b</t>", "<v>1</v>", "<v>2</v>"})
    EXPECT_EQ(xml.find(gone), std::string::npos) << gone;
  EXPECT_NE(xml.find("<mergeCell ref=\"A1:B2\"/>"), std::string::npos);
}

}  // namespace
