// The rules of the merge with the SPT store, the display rows of the points
// and the results sheet, each shown on the smallest table that shows it.
// Expected figures are worked out by hand from the rules (weights with 2/3
// in single precision, formats rounding halves away from zero).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/error_frame.h"
#include "common/numbers.h"
#include "common/text_records.h"
#include "liqsand/reports/liquefaction_export.h"
#include "liqsand/reports/liquefaction_results.h"
#include "liqsand/reports/spt_store_merge.h"
#include "office/template_report.h"
#include "tests/support/project_fixture.h"

namespace {

using liqsand::IndexRow;
using liqsand::LiquefactionPointRecord;
using liqsand::SptMergeRow;
using liqsand::SptStoreRecord;

// A point: hole, layer, start depth, N, clay, dw, di, zi, Ncr, judgement,
// ILEi, IlE so far, interval.
LiquefactionPointRecord point(std::vector<std::string> fields) {
  LiquefactionPointRecord p{};
  // Fields past the record's size are dropped, and positions not given stay empty, so a short list
  // leaves the later columns blank.
  for (size_t i = 0; i < fields.size() && i < p.size(); ++i) p[i] = fields[i];
  return p;
}

// Every record of the store, read as the merge reads it.
std::vector<SptStoreRecord> readSptStore(common::TextReader& reader) {
  std::vector<SptStoreRecord> records;
  // Records come back in the order the store yields them, one per callback.
  liqsand::forEachSptStoreRecord(reader, [&](const SptStoreRecord& r) { records.push_back(r); });
  return records;
}

// The rows of the join of the store with the display rows.
std::vector<SptMergeRow> mergeWithStore(const std::vector<IndexRow>& index,
                                        const std::vector<SptStoreRecord>& store) {
  // One join serves every record, so what it keeps between calls, such as the per-hole sequence
  // number checked below, carries over from record to record.
  liqsand::SptStoreJoin join(index);
  std::vector<SptMergeRow> rows;
  // Each add appends a row, matched or not, so the tests expect one row per store record.
  for (const SptStoreRecord& r : store) join.add(r, rows);
  return rows;
}

// A store record from items 1, 3, 5, 6, 7, 8.
SptStoreRecord record(const std::string& hole, const std::string& depth, const std::string& n,
                      const std::string& corrected, const std::string& soil,
                      const std::string& layer) {
  // Items 2 and 4 stay empty, and the record is laid out in the store's own item order.
  return {hole, "", depth, "", n, corrected, soil, layer};
}

const liqsand::LiquefactionTable& fixturePoints() {
  // Built once and shared by reference by every test that calls it.
  static const liqsand::LiquefactionTable points = {
      point({"ZK1", "3", "5.85", "8", "2.5", "2.0", "1.20", "6.00", "13.00", "液　化", "4.15", "4.15",
             "5.40~6.60"}),
      point({"ZK1", "3", "7.35", "15", "5", "2.0", "1.50", "7.50", "11.23", "不液化", "", "4.15",
             "6.75~8.25"}),
      point({"ZK2", "4", "3.15", "4", "", "1.0", "2.00", "3.30", "11.30", "液　化", "12.92", "12.92",
             "2.30~4.30"}),
  };
  return points;
}

std::vector<IndexRow> fixtureIndex() {
  // With 15 as the last argument, the expected weights are 10.00 at zi 3.30, 9.00 at zi 6.00 and
  // 7.50 at zi 7.50.
  return liqsand::buildIndexTable(fixturePoints(), {"3", "4"}, {"粉砂", "粉质黏土"}, 15);
}

// --- Display rows

TEST(IndexTable, FormatsEveryColumnOfTheFixture) {
  const std::vector<IndexRow> index = fixtureIndex();
  // One display row per point, in the point table's order.
  ASSERT_EQ(index.size(), 3u);
  // The depth text is the start depth and the start plus 0.30. Clay and dw take two decimals, N
  // and Ncr one. This point is not the hole's last, so columns 12 and 13 stay empty while column
  // 11 keeps its ILEi.
  EXPECT_EQ(index[0], (IndexRow{"ZK1", "3", "5.85-6.15", "粉砂", "2.50", "8.0", "2.00", "13.0",
                                "液　化", "1.20", "9.00", "4.15", "", "", "5.40~6.60"}));
  // The hole's last point carries its index and grade; not liquefied, no interval.
  EXPECT_EQ(index[1], (IndexRow{"ZK1", "3", "7.35-7.65", "粉砂", "5.00", "15.0", "2.00", "11.2",
                                "不液化", "1.50", "7.50", "", "4.15", "轻微", ""}));
  // ZK2's only point is both first and last of its hole, so it shows its ILEi and the hole's index
  // and grade together. An empty clay stays empty.
  EXPECT_EQ(index[2], (IndexRow{"ZK2", "4", "3.15-3.45", "粉质黏土", "", "4.0", "1.00", "11.3",
                                "液　化", "2.00", "10.00", "12.92", "12.92", "中等", "2.30~4.30"}));
}

TEST(IndexTable, DepthIntervalsAndOneDecimalRounding) {
  // The second bound is the first plus 0.30, both with two decimals, so 19.7 gives 19.70-20.00.
  EXPECT_EQ(liqsand::depthIntervalText(3.15), "3.15-3.45");
  EXPECT_EQ(liqsand::depthIntervalText(0.15), "0.15-0.45");
  EXPECT_EQ(liqsand::depthIntervalText(19.7), "19.70-20.00");
  // The first point puts 12.25 as N and 11.25 as Ncr, both halves. The second has N 0, clay -3, an
  // empty dw and Ncr 11.23.
  const auto index = liqsand::buildIndexTable(
      {point({"A", "1", "1", "12.25", "0", "0", "0", "0", "11.25"}),
       point({"A", "1", "2", "0", "-3", "", "", "", "11.23"})},
      {}, {}, 15);
  // 12.25 rounds away from zero to 12.3, and 11.25 likewise to 11.3, while 11.23 goes down to
  // 11.2.
  EXPECT_EQ(index[0][5], "12.3");
  EXPECT_EQ(index[0][7], "11.3");
  EXPECT_EQ(index[1][5], "0.0");
  EXPECT_EQ(index[1][7], "11.2");
  EXPECT_EQ(index[1][4], "");      // clay not above 0
  EXPECT_EQ(index[1][6], "0.00");  // dw always shown
}

TEST(IndexTable, LastPointComparesHolesWithCase) {
  // ZK1 then zk1: two holes for the last-point test, each with its index.
  const auto index = liqsand::buildIndexTable(
      {point({"ZK1", "3", "1", "", "", "", "", "", "", "", "", "2"}),
       point({"zk1", "3", "2", "", "", "", "", "", "", "", "", "7"}),
       point({"zk1", "3", "3", "", "", "", "", "", "", "", "", "8"})},
      {}, {}, 20);
  EXPECT_EQ(index[0][12], "2.00");
  EXPECT_EQ(index[0][13], "轻微");
  EXPECT_EQ(index[1][12], "");
  // With 20 as the last argument, an index of 8 grades 中等, while 2 above grades 轻微.
  EXPECT_EQ(index[2][12], "8.00");
  EXPECT_EQ(index[2][13], "中等");
}

TEST(IndexTable, SoilNameOfTheFirstLayerEntryWithoutCase) {
  // The layer is found in the layer list without case, and the first matching entry's position
  // picks the soil name at the same position. 3a matches 3A at position 0. 5 is absent. 4 sits at
  // position 1, past the single soil name.
  const auto index = liqsand::buildIndexTable(
      {point({"A", "3a"}), point({"A", "5"}), point({"A", "4"})}, {"3A", "4", "3a"},
      {"粉砂"}, 15);
  EXPECT_EQ(index[0][3], "粉砂");  // first entry, upper-cased
  EXPECT_EQ(index[1][3], "");      // not in the layer list
  EXPECT_EQ(index[2][3], "");      // the soil-name list stops before it
}

TEST(IndexTable, LiquefiedIntervalNeedsTheIdeographicBlank) {
  const auto index = liqsand::buildIndexTable(
      {point({"A", "1", "1", "", "", "", "", "", "", "液　化", "", "", "1~2"}),
       point({"B", "1", "1", "", "", "", "", "", "", "液 化", "", "", "1~2"}),
       point({"C", "1", "1", "", "", "", "", "", "", " 液　化 ", "", "", "1~2"})},
      {}, {}, 15);
  EXPECT_EQ(index[0][14], "1~2");
  EXPECT_EQ(index[1][14], "");
  EXPECT_EQ(index[2][14], "1~2");
}

// --- The join

struct MatchCase {
  const char* name;
  SptStoreRecord store;
  int point;  // index of the display row it matches, -1 for none
};

class MergeMatch : public testing::TestWithParam<MatchCase> {};

// A store record matches the first display row whose hole and layer agree without case and whose
// depth text is equal character for character. On a match, N comes from the point and the
// corrected count from the store. Without one, the store's own N (item 5) is kept.
TEST_P(MergeMatch, FirstPointWithEqualKeys) {
  // Points: h1/3 at 3.15 (twice, the second with other values), ZK2/4a at 5.
  const liqsand::LiquefactionTable points = {
      point({"h1", "3", "3.15", "9"}),
      point({"h1", "3", "3.15", "11"}),
      point({"ZK2", "4a", "5", "20"}),
  };
  // Empty layer and soil lists: the soil column is empty for every row.
  const auto index = liqsand::buildIndexTable(points, {}, {}, 15);
  const std::vector<SptMergeRow> rows = mergeWithStore(index, {GetParam().store});
  ASSERT_EQ(rows.size(), 1u);
  const SptMergeRow& row = rows[0];
  EXPECT_EQ(row.matched, GetParam().point >= 0);
  if (GetParam().point >= 0) {
    EXPECT_EQ(row.cell(6), index[GetParam().point][5]);  // the point's blow count
    EXPECT_EQ(row.cell(7), GetParam().store[5]);         // the store's corrected count
    EXPECT_EQ(row.cell(0), index[GetParam().point][0]);  // the point's own spelling
  } else {
    EXPECT_EQ(row.cell(6), GetParam().store[4]);
  }
}

// The two h1 points differ only in N (9 and 11), so a match with index 0 proves the first of equal
// keys wins. The failing cases show the depth text is compared as written and the hole's trailing
// blank is not trimmed.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeMatch,
    testing::Values(
        MatchCase{"UpperCaseHole", record("H1", "3.15-3.45", "7", "10.5", "粉土", "3"), 0},
        MatchCase{"FirstOfTwoPoints", record("h1", "3.15-3.45", "7", "10.5", "", "3"), 0},
        MatchCase{"LowerCaseLayer", record("zk2", "5.00-5.30", "7", "18", "", "4A"), 2},
        MatchCase{"BlanksInDepth", record("H1", "3.15 - 3.45", "7", "10.5", "", "3"), -1},
        MatchCase{"ThreeDecimals", record("H1", "3.150-3.450", "7", "10.5", "", "3"), -1},
        MatchCase{"OtherLayer", record("H1", "3.15-3.45", "7", "10.5", "", "4"), -1},
        MatchCase{"BlankAroundHoleKept", record("H1 ", "3.15-3.45", "7", "10.5", "", "3"), -1}),
    [](const testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

TEST(MergeWithStore, SequenceRestartsWhenAHoleComesBack) {
  std::vector<SptStoreRecord> store;
  // The index is empty, so no record matches, yet each still gets a sequence number in cell 1.
  for (const char* hole : {"A", "a", "A", "B", "A", "", ""}) store.push_back(record(hole, "", "", "", "", ""));
  std::vector<std::string> numbers;
  for (const SptMergeRow& r : mergeWithStore({}, store)) numbers.emplace_back(r.cell(1));
  // Numbers count consecutive records of one hole compared without case, so A, a, A give 1, 2, 3.
  // They restart at 1 whenever the hole changes, even back to a hole seen before. The two empty
  // holes form their own run, 1 and 2.
  EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3", "1", "1", "1", "2"}));
}

TEST(MergeWithStore, RowsOfTheFixture) {
  const std::vector<SptMergeRow> rows = mergeWithStore(
      fixtureIndex(), {record("ZK1", "5.85-6.15", "8", "7.2", "粉土", "3"),
                       record("ZK1", "7.35-7.65", "15", "13.1", "粉土", "3"),
                       record("ZK1", "10.15-10.45", "22", "18.5", "粉质黏土", "4"),
                       record("ZK2", "3.15-3.45", "4", "4.0", "粉土", "4")});
  ASSERT_EQ(rows.size(), 4u);
  // The 17 cells are hole, sequence, layer, depth, soil, clay, N, corrected count, dw, Ncr,
  // judgement, di, weight, ILEi, index, grade and interval. All come from the display row except
  // the sequence and the corrected count.
  EXPECT_EQ(rows[0].cells(), (liqsand::MergeCells{"ZK1", "1", "3", "5.85-6.15", "粉砂", "2.50", "8.0",
                                                "7.2", "2.00", "13.0", "液　化", "1.20", "9.00",
                                                "4.15", "", "", "5.40~6.60"}));
  // Not liquefied: no di and no weight.
  EXPECT_EQ(rows[1].cells(), (liqsand::MergeCells{"ZK1", "2", "3", "7.35-7.65", "粉砂", "5.00", "15.0",
                                                "13.1", "2.00", "11.2", "不液化", "", "", "",
                                                "4.15", "轻微", ""}));
  // ZK1 has no point at 10.15, so the row keeps the store's layer 4, soil name and unformatted
  // counts, and nothing after the corrected count.
  EXPECT_FALSE(rows[2].matched);
  EXPECT_EQ(rows[2].cells(), (liqsand::MergeCells{"ZK1", "3", "4", "10.15-10.45", "粉质黏土", "",
                                                "22", "18.5"}));
  // The soil name comes from dcshA, not from the store.
  EXPECT_EQ(rows[3].cell(4), "粉质黏土");
  // The hole changed from ZK1, so the sequence starts again at 1.
  EXPECT_EQ(rows[3].cell(1), "1");
}

TEST(MergeWithStore, NotLiquefiedWithBlanksAroundStillLosesDiAndWeight) {
  const auto index = liqsand::buildIndexTable(
      {point({"A", "1", "1", "5", "", "", "1.5", "6", "4", " 不液化  "})}, {}, {}, 15);
  const auto rows = mergeWithStore(index, {record("A", "1.00-1.30", "", "", "", "1")});
  ASSERT_TRUE(rows[0].matched);
  EXPECT_EQ(rows[0].cell(11), "");
  EXPECT_EQ(rows[0].cell(12), "");
  // Only the merge row drops di and weight. The display row it was matched to is unchanged.
  EXPECT_EQ(index[0][9], "1.50");  // the display row keeps them
}

// --- Readers

TEST(ReadSptStore, TrailingBlankLineAndShortLastRecord) {
  common::TextReader blank = common::TextReader::fromBytes(
      testsupport::gbkLines({"A,1,1.00-1.30,,5,6,砂,1", "B,1,2.00-2.30,,7,8,砂,2", ""}));
  auto records = readSptStore(blank);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1][0], "B");

  // A short last record keeps its unread items empty, not the record's before.
  common::TextReader shortLast = common::TextReader::fromBytes(
      testsupport::gbkLines({"A,1,1.00-1.30,,5,6,砂,1", "C,2,3.00-3.30"}));
  records = readSptStore(shortLast);
  ASSERT_EQ(records.size(), 2u);
  // Items after the third come back empty rather than carrying over from the first record.
  EXPECT_EQ(records[1], (SptStoreRecord{"C", "2", "3.00-3.30", "", "", "", "", ""}));

  // Empty input gives no records and no failure.
  common::TextReader empty = common::TextReader::fromBytes("");
  EXPECT_TRUE(readSptStore(empty).empty());
}

// readLayerList on a dcsh of `lines` (none: no file), under the merge's
// handler; the boxes answered by `script`.
std::optional<std::vector<std::string>> layerList(const std::optional<std::vector<std::string>>& lines,
                                                  const std::string& script = "") {
  testsupport::ProjectFixture project;
  // The file is written only when lines are given, so a nullopt leaves the project without dcsh.
  if (lines) project.writeBytes("dcsh.XM1", testsupport::gbkLines(*lines));
  std::optional<std::vector<std::string>> layers;
  const auto run = testsupport::runScripted(script, [&](ui::Dialogs& dialogs) {
    common::ErrorFrame frame(dialogs, project.data(), liqsand::sptStoreMergeFailureCases());
    // If readLayerList fails inside the frame, the assignment never runs and layers stays nullopt,
    // as the missing-file case below expects. The frame still returns true after showing its box.
    return frame.run([&] { layers = liqsand::readLayerList(frame, project.data() + "dcsh.XM1"); });
  });
  EXPECT_TRUE(run.result);
  return layers;
}

TEST(ReadLayerList, KeepsTheFirst200AndStopsAtEnd) {
  std::vector<std::string> lines;
  // 250 lines, each with its layer code first: only the first 200 codes are kept.
  for (int i = 1; i <= 250; ++i) lines.push_back(std::to_string(i) + ",粉土,,,,,");
  const auto layers = layerList(lines);
  ASSERT_TRUE(layers);
  ASSERT_EQ(layers->size(), 200u);
  EXPECT_EQ(layers->back(), "200");
  // A line starting END ends the list, so layer 4 after it is never read.
  EXPECT_EQ(layerList(std::vector<std::string>{"3,粉土,,,,,", "END,,,,,,", "4,粉砂,,,,,"}),
            std::vector<std::string>{"3"});
  // A missing file is told and passed over: no list at all.
  EXPECT_EQ(layerList(std::nullopt, "button OK\n"), std::nullopt);

  common::TextReader names = common::TextReader::fromBytes(
      testsupport::gbkLines({"粉砂,,,,", "\"粉土,含砂\",,,,", "END,,,,", "黏土,,,,"}));
  EXPECT_EQ(liqsand::readStratumNames(names), (std::vector<std::string>{"粉砂", "粉土,含砂"}));
}

// --- The results sheet

SptMergeRow matchedRow(const std::string& hole, const std::string& index, const std::string& grade,
                       const std::string& layer = "3") {
  liqsand::MergeCells cells{};
  cells[0] = hole;
  cells[2] = layer;
  cells[14] = index;
  cells[15] = grade;
  // Only hole, layer, index (cell 14) and grade (cell 15) are set. The true argument marks the row
  // as matched.
  return SptMergeRow(cells, true);
}

std::vector<std::string> sheetColumn(const liqsand::LiquefactionState& s, int col) {
  std::vector<std::string> out;
  // col is one-based, as sheet columns are numbered.
  for (const auto& row : s.sheetTable) out.push_back(row[col - 1]);
  return out;
}

TEST(SheetSet, RunsOfHolesThatComeBack) {
  liqsand::LiquefactionState s;
  // The runs are ZK1 three times, ZK2 once, then ZK1 twice again. A hole that comes back starts a
  // new run.
  liqsand::buildSheetSet(s, {matchedRow("ZK1", "", ""), matchedRow("ZK1", "", ""),
                             matchedRow("ZK1", "3.20", "轻微"), matchedRow("ZK2", "16.00", "严重"),
                             matchedRow("ZK1", "", ""), matchedRow("ZK1", "3.20", "轻微")});
  EXPECT_EQ(s.sheetRows(), 6);
  EXPECT_EQ(s.sheetTable[0].size(), 15u);
  // Run bounds are one-based sheet rows: 1 to 3, 4 to 4, 5 to 6.
  EXPECT_EQ(s.holeFirstRow, (std::vector<int>{1, 4, 5}));
  EXPECT_EQ(s.holeLastRow, (std::vector<int>{3, 4, 6}));
  // The hole is written only on a run's first row. The index and grade move up to that row from
  // the run's last row that carries one.
  EXPECT_EQ(sheetColumn(s, 1), (std::vector<std::string>{"ZK1", "", "", "ZK2", "ZK1", ""}));
  EXPECT_EQ(sheetColumn(s, 14), (std::vector<std::string>{"3.20", "", "", "16.00", "3.20", ""}));
  EXPECT_EQ(sheetColumn(s, 15), (std::vector<std::string>{"轻微", "", "", "严重", "轻微", ""}));
}

TEST(SheetSet, IndexFromTheLastRowOfTheRunThatCarriesOne) {
  // The store lists the hole's last point first: its index must not vanish.
  liqsand::LiquefactionState s;
  // Here the carrying row is the run's first, so the values stay where they are and the row below
  // stays empty.
  liqsand::buildSheetSet(s, {matchedRow("ZK1", "4.15", "轻微"), matchedRow("ZK1", "", "")});
  EXPECT_EQ(sheetColumn(s, 14), (std::vector<std::string>{"4.15", ""}));
  EXPECT_EQ(sheetColumn(s, 15), (std::vector<std::string>{"轻微", ""}));
}

TEST(SheetSet, UnmatchedRecordsLeftOutAndCaseFoldedRuns) {
  liqsand::LiquefactionState s;
  liqsand::MergeCells unmatchedCells{};
  unmatchedCells[0] = "ZK1";
  const SptMergeRow unmatched(unmatchedCells, false);
  // The unmatched row is left out, which makes ZK1 and zk1 neighbours, and compared without case
  // they fold into one run of two rows.
  liqsand::buildSheetSet(s, {matchedRow("ZK1", "", ""), unmatched, matchedRow("zk1", "", "")});
  EXPECT_EQ(s.sheetRows(), 2);
  EXPECT_EQ(s.holeRunCount(), 1);
  EXPECT_EQ(sheetColumn(s, 1), (std::vector<std::string>{"ZK1", ""}));
  // A hole whose last point is not in the store shows no index.
  EXPECT_EQ(sheetColumn(s, 14), (std::vector<std::string>{"", ""}));
}

TEST(SheetSet, LeadingRowsWithoutHoleBelongToNoRun) {
  liqsand::LiquefactionState s;
  // A leading row with no hole starts no run and keeps its own index. The first run starts at
  // sheet row 2.
  liqsand::buildSheetSet(s, {matchedRow("", "1.00", "轻微"), matchedRow("A", "", "")});
  EXPECT_EQ(s.holeFirstRow, (std::vector<int>{2}));
  EXPECT_EQ(s.holeLastRow, (std::vector<int>{2}));
  EXPECT_EQ(sheetColumn(s, 14), (std::vector<std::string>{"1.00", ""}));

  // A second call on the same state replaces the earlier sheet rather than adding to it.
  liqsand::buildSheetSet(s, {});
  EXPECT_EQ(s.sheetRows(), 0);
  EXPECT_EQ(s.holeRunCount(), 0);
}

TEST(SheetSet, ColumnsComeFromTheirMergeColumns) {
  liqsand::LiquefactionState s;
  liqsand::MergeCells cells{};
  for (int c = 0; c < liqsand::kMergeColumns; ++c) cells[c] = "m" + std::to_string(c);
  liqsand::buildSheetSet(s, {SptMergeRow(cells, true)});
  // The sequence (cell 1) and the corrected count (cell 7) are dropped. dw (8) moves ahead of clay
  // (5), and the interval (16) comes tenth.
  EXPECT_EQ(s.sheetTable[0],
            (std::array<std::string, 15>{"m0", "m2", "m3", "m4", "m8", "m5", "m6", "m9", "m10",
                                         "m16", "m11", "m12", "m13", "m14", "m15"}));
}

// --- Page arithmetic of the workbook

struct PageCase {
  int rows;
  int lastFramedRow;
};

class ResultsPages : public testing::TestWithParam<PageCase> {};

TEST_P(ResultsPages, FramedToThePageEnd) {
  // Framing ends at a page end: 8 plus 56 times the pages the rows need. 57 rows need two pages,
  // giving 8 + 112 = 120.
  EXPECT_EQ(office::lastFormattedRow(liqsand::liquefactionResultsLayout(), GetParam().rows),
            GetParam().lastFramedRow);
}

INSTANTIATE_TEST_SUITE_P(FiftySixRowsAPage, ResultsPages,
                         testing::Values(PageCase{1, 64}, PageCase{56, 64}, PageCase{57, 120},
                                         PageCase{112, 120}, PageCase{113, 176}));

TEST(ResultsHeading, CellTexts) {
  EXPECT_EQ(liqsand::projectNameCell("某工程"), "工程名称:某工程");
  // 击 is added only when the text does not already end with it, and 7.5 is kept as given.
  EXPECT_EQ(liqsand::referenceBlowCountCell("10"), "标贯击数基准值N0:   10击");
  EXPECT_EQ(liqsand::referenceBlowCountCell("10击"), "标贯击数基准值N0:   10击");
  EXPECT_EQ(liqsand::referenceBlowCountCell("7.5"), "标贯击数基准值N0:   7.5击");
  EXPECT_EQ(liqsand::seismicIntensityCell("8"), "抗震设防烈度: 8度");
  EXPECT_EQ(liqsand::maxDepthCell("20"), "液化判别最大深度: 20米");
  // The depth is shown as whole metres, so 15.4 gives 15.
  EXPECT_EQ(liqsand::maxDepthCell("15.4"), "液化判别最大深度: 15米");
}

// --- The text line

TEST(ExportTextLine, SixteenValuesAndTwoTrailingTabs) {
  liqsand::MergeCells cells{};
  cells[0] = "ZK1";
  cells[1] = "3";
  cells[2] = "2";
  cells[3] = "10.15-10.45";
  cells[4] = "粉质黏土";
  cells[6] = "22";
  cells[7] = "18.5";
  EXPECT_EQ(liqsand::exportTextLine(cells),
            "3\t2\t10.15-10.45\t粉质黏土\t\t22\t18.5" + std::string(11, '\t'));
  cells[4] = "粉\t质\r\n黏土";
  // A tab, a carriage return or a line feed inside a value each becomes one blank, so \r\n gives
  // two.
  EXPECT_EQ(liqsand::exportTextLine(cells),
            "3\t2\t10.15-10.45\t粉 质  黏土\t\t22\t18.5" + std::string(11, '\t'));
}

}  // namespace
