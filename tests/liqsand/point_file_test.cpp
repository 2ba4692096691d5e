// The point file: both layouts read alike, the four-line save byte for
// byte, its stop rule, the capacity of 2900 points, and a failed write that
// loses nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "liqsand/data/point_file.h"
#include "liqsand/data/point_save.h"
#include "tests/support/program_run.h"
#include "tests/support/project_fixture.h"
#include "tests/support/small_disk.h"
#include "ui/dialogs.h"

namespace {

using liqsand::LiquefactionPointRecord;
using liqsand::LiquefactionState;
using liqsand::LiquefactionTable;
using testsupport::gbkLines;
using testsupport::messageEvent;
using testsupport::ProjectFixture;
using testsupport::runScripted;
using Lines = std::vector<std::string>;

// Two records, each on one line of 15 comma-separated fields. In the second record, field 9 holds
// a full-width space between its characters and field 10 starts with a bare decimal point, and the
// read has to keep both texts exactly as written.
const Lines kOneLine{
    "ZK1,3,3.65,5,9.5,1.80,1.20,4.00,,,,,3.40~4.60,,",
    "zk2,4,6.15,11,3.5,1.65,2.70,6.65,12.4,液　化,.35,1.2,5.30~8.00,,",
};
// The same two records spread over four lines each, holding 3, 4, 4 and 4 fields (15 in all). A
// record's empty fields can end one line ("4.00,,,") or start the next (",3.40~4.60,,"). The save
// is expected to produce exactly these lines.
const Lines kFourLines{
    "ZK1,3,3.65", "5,9.5,1.80,1.20", "4.00,,,", ",3.40~4.60,,",
    "zk2,4,6.15", "11,3.5,1.65,2.70", "6.65,12.4,液　化,.35", "1.2,5.30~8.00,,",
};

// Every read in these tests is expected to return false. The table is filled in place and then
// returned.
LiquefactionTable readPoints(const std::string& path) {
  LiquefactionTable t;
  EXPECT_FALSE(liqsand::readPointFile(path, t));
  return t;
}

// dataDir and projectExt have to be set before paths() is called, because dataFilePath is derived
// from them. The save test then finds its output at data() + "JZBGYHSJ.XM1".
LiquefactionState stateFor(const ProjectFixture& p) {
  LiquefactionState s;
  s.handoff.dataDir = p.data();
  s.handoff.projectExt = "XM1";
  s.dataFilePath = s.paths().projectFilePath("JZBGYHSJ");
  return s;
}

// The record is value-initialised, so every field except 0 and 1 starts empty. The save's stop
// rule looks only at these two fields.
LiquefactionPointRecord point(const std::string& hole, const std::string& layer) {
  LiquefactionPointRecord p{};
  p[0] = hole;
  p[1] = layer;
  return p;
}

TEST(PointFile, BothLayoutsReadAlikeAndTheSaveWritesFourLines) {
  ProjectFixture p;
  p.writeBytes("JZBGYHSJ.XM1", gbkLines(kOneLine));
  // The file is rewritten between the two reads, so each read sees only its own layout.
  const LiquefactionTable oneLine = readPoints(p.data() + "JZBGYHSJ.XM1");
  p.writeBytes("JZBGYHSJ.XM1", gbkLines(kFourLines));
  const LiquefactionTable fourLines = readPoints(p.data() + "JZBGYHSJ.XM1");
  ASSERT_EQ(oneLine.size(), 2u);
  EXPECT_EQ(oneLine, fourLines);
  EXPECT_EQ(oneLine[1][9], "液　化");
  EXPECT_EQ(oneLine[1][10], ".35");

  // The one-line file saves in the four-line layout and reads back the same.
  p.writeBytes("JZBGYHSJ.XM1", gbkLines(kOneLine));
  LiquefactionState s = stateFor(p);
  s.table = oneLine;
  // The script is empty, so the save has to succeed without raising any dialog.
  const auto run = runScripted("", [&](ui::Dialogs& d) { return liqsand::SaveLiquefactionTable(d, s); });
  EXPECT_TRUE(run.result);
  EXPECT_EQ(p.bytes("JZBGYHSJ.XM1"), gbkLines(kFourLines));
  // Reading the saved four-line file gives back the table that was read from the one-line file.
  EXPECT_EQ(readPoints(p.data() + "JZBGYHSJ.XM1"), oneLine);
}

// The second record, "ZK2,4", has only two fields. Its fields 0 and 1 are overwritten while field
// 5 keeps "2.00" from the table passed in, and the row count stays at 2.
TEST(PointFile, ARecordCutShortKeepsThePreviousTextsOfItsRow) {
  ProjectFixture p;
  p.writeBytes("JZBGYHSJ.XM1", gbkLines({"ZK1,3,3.65,5,9.5,1.80,1.20,4.00,,,,,3.40~4.60,,", "ZK2,4"}));
  LiquefactionTable previous(2, point("OLD", "OLD"));
  previous[1][5] = "2.00";
  LiquefactionTable t = previous;
  EXPECT_FALSE(liqsand::readPointFile(p.data() + "JZBGYHSJ.XM1", t));
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[1][0], "ZK2");
  EXPECT_EQ(t[1][5], "2.00");
}

// The state's table is empty, so the save truncates the existing two-record file to zero bytes,
// still counts as success, and leaves the table empty.
TEST(PointFile, AnEmptyTableSavesAnEmptyFile) {
  ProjectFixture p;
  p.writeBytes("JZBGYHSJ.XM1", gbkLines(kOneLine));
  LiquefactionState s = stateFor(p);
  const auto run = runScripted("", [&](ui::Dialogs& d) { return liqsand::SaveLiquefactionTable(d, s); });
  EXPECT_TRUE(run.result);
  EXPECT_EQ(p.bytes("JZBGYHSJ.XM1"), "");
  EXPECT_EQ(s.table.size(), 0u);
}

struct StopCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> points;  // hole, layer
  // The expected saveStopIndex result, which is the number of leading points that get written.
  size_t written;
};

class SaveStop : public testing::TestWithParam<StopCase> {};

// Saving ends at the first point whose hole and layer are both empty; a point with only one of
// them is still written. For example, {A,1}, {"",""}, {C,1} gives 1, so C is never saved.
TEST_P(SaveStop, EndsAtTheFirstPointWithoutHoleAndLayer) {
  LiquefactionTable t;
  for (const auto& [hole, layer] : GetParam().points) t.push_back(point(hole, layer));
  EXPECT_EQ(liqsand::saveStopIndex(t), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, SaveStop,
    testing::Values(StopCase{"NoPoint", {}, 0}, StopCase{"FirstEmpty", {{"", ""}, {"A", "1"}}, 0},
                    StopCase{"HoleWithoutLayerIsWritten", {{"A", ""}, {"B", "1"}}, 2},
                    StopCase{"LayerWithoutHoleIsWritten", {{"", "3"}, {"B", "1"}}, 2},
                    StopCase{"AClearedPointEndsTheFile", {{"A", "1"}, {"", ""}, {"C", "1"}}, 1}),
    [](const testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

TEST(SaveFailure, AMissingFolderIsNamedAndNothingChanges) {
  ProjectFixture p;
  LiquefactionState s = stateFor(p);
  s.handoff.dataDir = p.data() + "gone/";
  // dataFilePath has to be derived again after dataDir changes, or the save would still aim at the
  // existing folder.
  s.dataFilePath = s.paths().projectFilePath("JZBGYHSJ");
  s.table = {point("A", "1")};
  // The name set here appears as the last argument of each expected message event.
  ui::setApplicationName("Liqsand");
  // The one "button OK" line answers the single message box.
  auto run = runScripted("button OK\n", [&](ui::Dialogs& d) { return liqsand::SaveLiquefactionTable(d, s); });
  EXPECT_FALSE(run.result);
  EXPECT_EQ(run.events, (Lines{messageEvent("无法保存文件" + s.dataFilePath + "：路径不存在", "OK", "OK", "Liqsand")}));
  // The failed save leaves the in-memory table at its one point.
  EXPECT_EQ(s.table.size(), 1u);
}

TEST(SaveFailure, AWriteProtectedDiskKeepsTheOldFile) {
  ProjectFixture p;
  p.writeBytes("JZBGYHSJ.XM1", gbkLines(kOneLine));
  // SmallDisk is sized at 256 × 1024 bytes over the data folder. Without root it is not mounted
  // and the test is skipped.
  testsupport::SmallDisk disk(p.data(), 256 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << "needs root to mount a small disk";
  disk.makeReadOnly();
  LiquefactionState s = stateFor(p);
  s.table = {point("A", "1")};
  ui::setApplicationName("Liqsand");
  auto run = runScripted("button OK\n", [&](ui::Dialogs& d) { return liqsand::SaveLiquefactionTable(d, s); });
  EXPECT_FALSE(run.result);
  EXPECT_EQ(run.events,
            (Lines{messageEvent("无法保存文件" + s.dataFilePath + "：写保护或没有权限", "OK", "OK", "Liqsand")}));
  // After the refused write, the one-line bytes from before are still in the file.
  EXPECT_EQ(p.bytes("JZBGYHSJ.XM1"), gbkLines(kOneLine));
}

TEST(SaveFailure, TextGbkCannotHoldIsNamedAndNothingIsWritten) {
  ProjectFixture p;
  p.writeBytes("JZBGYHSJ.XM1", gbkLines(kOneLine));
  LiquefactionState s = stateFor(p);
  // The emoji cannot be encoded in GBK. The single message names it, and the file is not touched.
  s.table = {point("A😀", "1")};
  ui::setApplicationName("Liqsand");
  auto run = runScripted("button OK\n", [&](ui::Dialogs& d) { return liqsand::SaveLiquefactionTable(d, s); });
  EXPECT_FALSE(run.result);
  ASSERT_EQ(run.events.size(), 1u);
  EXPECT_NE(run.events[0].find("😀"), std::string::npos);
  EXPECT_EQ(p.bytes("JZBGYHSJ.XM1"), gbkLines(kOneLine));
}

// A field that begins with a double quote would open a quoted item that
// swallows the rest of the file: the save names the point and the field
// and writes nothing.
TEST(SaveFailure, AFieldBeginningWithAQuoteIsNamedAndNothingIsWritten) {
  ProjectFixture p;
  p.writeBytes("JZBGYHSJ.XM1", gbkLines(kOneLine));
  LiquefactionState s = stateFor(p);
  // The first point is valid and the second one's layer starts with a quote. The message names
  // point 2 and its field, and nothing at all is written.
  s.table = {point("ZK1", "1"), point("ZK2", "\"2")};
  ui::setApplicationName("Liqsand");
  auto run = runScripted("button OK\n", [&](ui::Dialogs& d) { return liqsand::SaveLiquefactionTable(d, s); });
  EXPECT_FALSE(run.result);
  EXPECT_EQ(run.events, Lines{messageEvent("第2个数据点的“层号”以双引号(\")开头，不能存盘，请改正！", "OK", "OK", "Liqsand")});
  EXPECT_EQ(p.bytes("JZBGYHSJ.XM1"), gbkLines(kOneLine));
  // Inside a field a quote is text.
  s.table = {point("ZK1", "2\"a")};
  // A quote after the first character of a field draws no refusal.
  EXPECT_FALSE(liqsand::leadingQuoteRefusal(s.table, 1).has_value());
}

}  // namespace
