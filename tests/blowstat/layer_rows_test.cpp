// One layer through both passes: the blow-count marks, the record reader,
// and the rows and BGTJJG line of the second pass.
// The four worked examples (general, 福建, 南京, 广东) were hand-checked
// apart from the program (python, rounding the 15-digit decimal form half
// away from zero); their figures are copied here to the last printed digit.

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "blowstat/blow_counts.h"
#include "blowstat/layer_rows.h"
#include "common/layer_statistics.h"
#include "common/layer_stats_record.h"
#include "common/numbers.h"
#include "common/text_records.h"
#include "tests/support/error_number.h"
#include "tests/support/project_fixture.h"

namespace {

using blowstat::BlowCountRecord;
using blowstat::LayerInput;
using blowstat::LayerOutcome;
using blowstat::LayerRunSettings;
using Lines = std::vector<std::string>;
using Table = std::vector<Lines>;

// The statistics table as Blowstat's state holds it.
struct SptStatTable : common::StatTable {
  SptStatTable() : common::StatTable(blowstat::kSptStatColumns) {}
};

// ----------------------------------------------------------- marks

struct MarkCase {
  const char* text;
  double n;
  bool excluded;
};
void PrintTo(const MarkCase& c, std::ostream* os) { *os << "[" << c.text << "]"; }
class BlowCountMarks : public ::testing::TestWithParam<MarkCase> {};
TEST_P(BlowCountMarks, Decode) {
  const MarkCase& c = GetParam();
  const blowstat::BlowCount b = blowstat::decodeBlowCount(c.text);
  EXPECT_EQ(b.n, c.n) << c.text;
  EXPECT_EQ(b.excluded, c.excluded) << c.text;
}
INSTANTIATE_TEST_SUITE_P(
    Table, BlowCountMarks,
    ::testing::Values(MarkCase{"12", 12, false}, MarkCase{" 15 ", 15, false},
                      MarkCase{"*12", 12, true}, MarkCase{">50", 50, false},
                      MarkCase{"*>50", 50, true},
                      // The first character goes, wherever the mark stands.
                      MarkCase{"12>", 2, false}, MarkCase{"12*", 2, true},
                      MarkCase{"无", 0, false}, MarkCase{"", 0, false},
                      MarkCase{"12.5", 12.5, false}));

// ----------------------------------------------------------- records

std::vector<BlowCountRecord> recordsOf(const Lines& lines) {
  common::TextReader reader = common::TextReader::fromBytes(testsupport::gbkLines(lines));
  return blowstat::readBlowCountRecords(reader);
}

std::vector<std::string> counts(const std::vector<BlowCountRecord>& records) {
  std::vector<std::string> c;
  for (const auto& r : records) c.push_back(r.hole + ":" + r.countText);
  return c;
}

TEST(LayerFileRecords, Rebound_End_AndTheirOrder) {
  // A rebound is skipped wherever it stands, even on an END record.
  EXPECT_EQ(counts(recordsOf({"zk1,1,1,8", "zk1,2,2,反弹", "END,,,反弹", "zk2,3,3,9", "END,,,",
                              "zk3,4,4,10"})),
            (Lines{"zk1:8", "zk2:9"}));
  EXPECT_EQ(counts(recordsOf({"END,,,"})), Lines{});
  // "end" is an ordinary hole key.
  EXPECT_EQ(counts(recordsOf({"end,1,1,8"})), Lines{"end:8"});
  // Without an END record the file is read to its end.
  EXPECT_EQ(counts(recordsOf({"zk1,1,1,8", "zk2,2,2,9"})), (Lines{"zk1:8", "zk2:9"}));
}

TEST(LayerFileRecords, AShortLastRecordNeverTakesThePreviousRecordsItems) {
  // The package kept the items of the record before: a phantom count 8 at
  // zk2. A record without its blow count is no record.
  auto r = recordsOf({"zk1,1.15,1.5,8", "zk2,2.15"});
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].hole, "zk1");
  r = recordsOf({"zk1,1.15,1.5,8", "zk2,2.15,2.5,"});
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[1].countText, "");  // read, empty: a count of 0
  EXPECT_EQ(r[1].depth, "2.15");
}

// A hole key that reads like an infinity is a key; a depth, a rod length
// or a count (its marks aside) written as an overflow is refused.
TEST(LayerFileRecords, AnInfinitysTextIsAKeyOrAnOverflow) {
  EXPECT_EQ(counts(recordsOf({"NaN,1.15,1.5,8", "INF,2.15,2.5,*9"})), (Lines{"NaN:8", "INF:*9"}));
  for (const char* record : {"zk1,1.#INF,1.5,8", "zk1,1.15,-nan(ind),8", "zk1,1.15,1.5,INF", "zk1,1.15,1.5,*nan(snan)",
                             "zk1,1.15,1.5,>1.#IND"})
    EXPECT_EQ(testsupport::errorOf([&] { recordsOf({"zk0,1,1,8", record}); }), common::err::Overflow) << record;
}

TEST(LayerFileRecords, OnlyTheFirst15000RecordsAreRead) {
  Lines lines;
  for (int i = 0; i < 20000; ++i) lines.push_back(i % 2 ? "zk1,1,1,反弹" : "zk1,1,1,8");
  // Rebounds count among the records read.
  EXPECT_EQ(recordsOf(lines).size(), 7500u);
}

// ----------------------------------------------------------- one layer, pass 2

// The first pass's line of a sample, as the second pass reads it back.
common::LayerStatsRecord uncorrectedOf(const std::string& layer, const std::vector<double>& counts) {
  std::vector<common::ValuePair> sample;
  for (double n : counts) sample.push_back({n, 1});
  const auto line = common::LayerStatsRecord::fromResult(
      layer, common::LayerStatistics(std::move(sample), common::kBlowCountOptions));
  common::TextReader reader =
      common::TextReader::fromBytes(testsupport::gbkLines({common::writeLineText(line.items())}));
  std::array<std::string, 8> items;
  reader.readRecord(items);
  return common::LayerStatsRecord::fromItems(items);
}

LayerRunSettings settings(const std::string& region, const std::string& mode) {
  LayerRunSettings s;
  s.regionCode = region;
  s.rodCorrectionTable = blowstat::standardRodCorrectionTable();
  s.outputMode = mode;
  s.holeNameCase = "1";
  return s;
}

Table rowsOf(const SptStatTable& t) {
  Table rows;
  for (const auto& r : t.rows()) {
    Lines row(r.begin(), r.end());
    while (!row.empty() && row.back().empty()) row.pop_back();
    rows.push_back(row);
  }
  return rows;
}

BlowCountRecord rec(const std::string& hole, const std::string& depth, const std::string& rod,
                    const std::string& count) {
  return {hole, depth, rod, count};
}

TEST(WorkedExampleA, GeneralRegionModeOneEveryCellAndTheLine) {
  LayerRunSettings s = settings("1", "1");
  s.holeNames = {{"zk1", "zk1"}, {"zk2", "zk2-b"}, {"zk3", "ZK3"}, {"zk4", "zk4"}};
  LayerInput in;
  in.layer = "3";
  in.soilCode = 1;
  in.soilCodeName = "建筑规范粉细砂";
  // The reader has already dropped the rebound.
  in.records = {rec("zk1", "3.15", "3.5", "8"),   rec("zk1", "5.15", "5.5", "12"),
                rec("zk2", "4.15", "4.5", "*15"), rec("zk3", "7.15", "7.5", "14"),
                rec("zk3", "9.15", "9.5", ">50"), rec("zk4", "11.15", "11.5", "18"),
                rec("zk4", "13.15", "13.5", "20")};
  in.uncorrected = uncorrectedOf("3", {8, 12, 14, 50, 18, 20});
  SptStatTable table;
  const LayerOutcome out = blowstat::addLayerRows(table, in, s);
  ASSERT_EQ(out.kind, LayerOutcome::Rows);
  EXPECT_EQ(out.firstRow, 8);
  EXPECT_EQ(out.lastRow, 16);
  EXPECT_EQ(rowsOf(table),
            (Table{
                {"3", "ZK1", "ZK1", "3.15", "3.5", "8.0", "7.8", "<140.0"},
                {"3", "ZK1", "ZK1", "5.15", "5.5", "12.0", "11.2", "149.3"},
                // 15 × 0.95 = 14.25: the tie shows 14.3.
                {"3", "ZK2", "ZK2-B", "4.15", "4.5", "*15", "14.3*"},
                {"3", "ZK3", "ZK3", "7.15", "7.5", "14.0", "12.3", "158.6"},
                // Not corrected; its bearing at the table's end shows no mark.
                {"3", "ZK3", "ZK3", "9.15", "9.5", ">50.0", ">50.0", "340.0"},
                {"3", "ZK4", "ZK4", "11.15", "11.5", "18.0", "14.6", "176.6"},
                {"3", "ZK4", "ZK4", "13.15", "13.5", "20.0", "15.6", "182.8"},
                {"3", "最小值", "", "", "", "8.0", "7.8", "<140.0", "建筑规范粉细砂"},
                {"", "最大值", "", "", "", "50.0", "50.0", "340.0"},
                {"", "数据个数n", "", "", "", "6", "6"},
                {"", "平均值", "", "", "", "20.3", "18.6", "196.8"},
                {"", "标准差σ", "", "", "", "15.15", "15.63"},
                {"", "变异系数δ", "", "", "", "0.74", "0.84"},
                {"", "标准值", "", "", "", "7.8", "5.7", "<140.0"},
                {"", "平均值减标准差", "", "", "", "5.2", "3.0", "<140.0"},
                {"", "最小平均值", "", "", "", "14.2", "13.2", "165.6"},
            }));
  EXPECT_EQ(common::writeLineText(out.line.items()), "\"3\",7.8,50,6,18.6,.841146406903058,13.2,5.68322852365028");
}

TEST(WorkedExampleA, ModeTwoGivesTheStatisticsRowsAlone) {
  LayerInput in;
  in.layer = "3";
  in.soilCode = 1;
  in.records = {rec("zk1", "3.15", "3.5", "8"), rec("zk1", "5.15", "5.5", "12"),
                rec("zk3", "9.15", "9.5", ">50")};
  SptStatTable table;
  for (const char* mode : {"2", "", " 1", "1 "}) {
    table = SptStatTable();
    const LayerOutcome out = blowstat::addLayerRows(table, in, settings("1", mode));
    EXPECT_EQ(out.firstRow, 1) << "[" << mode << "]";
    EXPECT_EQ(table.rowCount(), 7) << "[" << mode << "]";
  }
}

TEST(WorkedExampleB, FujianCode17ThreeRecordsSevenRows) {
  LayerInput in;
  in.layer = "5";
  in.soilCode = 17;
  in.soilCodeName = "广东规范粘性土及花岗岩残积土";
  in.records = {rec("zk1", "1", "27", "10"), rec("zk1", "2", "40", "14"), rec("zk2", "3", "13.5", "9")};
  in.uncorrected = uncorrectedOf("5", {10, 14, 9});
  SptStatTable table;
  const LayerOutcome out = blowstat::addLayerRows(table, in, settings("12", "2"));
  EXPECT_EQ(rowsOf(table), (Table{
                               {"5", "最小值", "", "", "", "9.0", "6.7", "192.5", "广东规范粘性土及花岗岩残积土"},
                               {"", "最大值", "", "", "", "14.0", "8.4", "228.0"},
                               {"", "数据个数n", "", "", "", "3", "3"},
                               {"", "平均值", "", "", "", "11.0", "7.4", "208.0"},
                               {"", "标准差σ", "", "", "", "2.65", "0.89"},
                               {"", "变异系数δ", "", "", "", "0.24", "0.12"},
                               {"", "最小平均值", "", "", "", "10.0", "7.1", "202.0"},
                           }));
  EXPECT_EQ(common::writeLineText(out.line.items()), "\"5\",6.7,8.4,3,7.4,.119831020930285,7.1,6.06669876637264");
}

TEST(WorkedExampleC, NanjingCode8ASingleRecordTwoRows) {
  LayerInput in;
  in.layer = "6";
  in.soilCode = 8;
  in.soilCodeName = "南京规范粉细砂";
  in.records = {rec("zk1", "20.5", "21", "15")};
  in.uncorrected = uncorrectedOf("6", {15});
  SptStatTable table;
  const LayerOutcome out = blowstat::addLayerRows(table, in, settings("7", "2"));
  EXPECT_EQ(out.firstRow, 1);
  EXPECT_EQ(out.lastRow, 2);
  // No soil code name in column 9.
  EXPECT_EQ(rowsOf(table), (Table{
                               {"6", "数据个数n", "", "", "", "1", "1"},
                               {"", "平均值", "", "", "", "15.0", "10.5", "144.0"},
                           }));
  EXPECT_EQ(common::writeLineText(out.line.items()), "\"6\",10.5,10.5,1,10.5,0,10.5,10.5");
}

TEST(WorkedExampleD, GuangdongCode7FiveRecordsNineRows) {
  LayerInput in;
  in.layer = "7";
  in.soilCode = 7;
  in.soilCodeName = "广东淤泥.淤泥质土";
  in.records = {rec("zk1", "1", "30", "5"), rec("zk1", "2", "33", "4"), rec("zk1", "3", "40", "6"),
                rec("zk2", "4", "12", "2"), rec("zk2", "5", "6", "3")};
  in.uncorrected = uncorrectedOf("7", {5, 4, 6, 2, 3});
  SptStatTable table;
  const LayerOutcome out = blowstat::addLayerRows(table, in, settings("11", "2"));
  EXPECT_EQ(rowsOf(table), (Table{
                               {"7", "最小值", "", "", "", "2.0", "1.6", "40.0", "广东淤泥.淤泥质土"},
                               {"", "最大值", "", "", "", "6.0", "3.1", "50.0"},
                               {"", "数据个数n", "", "", "", "5", "5"},
                               {"", "平均值", "", "", "", "4.0", "2.6", "40.0"},
                               {"", "标准差σ", "", "", "", "1.58", "0.63"},
                               {"", "变异系数δ", "", "", "", "0.40", "0.24"},
                               {"", "标准值", "", "", "", "2.5", "2.0", "40.0"},
                               {"", "平均值减标准差", "", "", "", "2.4", "2.0", "40.0"},
                               {"", "最小平均值", "", "", "", "3.0", "2.1", "40.0"},
                           }));
  EXPECT_EQ(common::writeLineText(out.line.items()), "\"7\",1.6,3.1,5,2.6,.243959872987039,2.1,1.99794433163837");
}

TEST(LayerRows, RoundingTiesGoAwayFromZero) {
  // Counts 12 and 12.5 at 3 m: mean 12.25 shows 12.3 and the line carries 12.3.
  LayerInput in;
  in.layer = "8";
  in.records = {rec("zk1", "1", "3", "12"), rec("zk1", "2", "3", "12.5")};
  SptStatTable table;
  const LayerOutcome out = blowstat::addLayerRows(table, in, settings("1", "2"));
  EXPECT_EQ(table.cell(4, 7), "12.3");
  EXPECT_EQ(out.line.mean, 12.3);
  // sd 0.353553 and cv 0.0288615: "0.35" and "0.03".
  EXPECT_EQ(table.cell(5, 7), "0.35");
  EXPECT_EQ(table.cell(6, 7), "0.03");
}

TEST(LayerRows, WithoutAFirstPassLineTheUncorrectedColumnIsEmpty) {
  // The package wrote an unset value there ("0.0", "0.00"); the count row
  // keeps the corrected count in both columns.
  LayerInput in;
  in.layer = "9";
  in.soilCode = 1;
  in.records = {rec("zk1", "1", "3", "12"), rec("zk1", "2", "3", "14"), rec("zk1", "3", "3", "16"),
                rec("zk1", "4", "3", "18"), rec("zk1", "5", "3", "20")};
  SptStatTable table;
  blowstat::addLayerRows(table, in, settings("1", "2"));
  ASSERT_EQ(table.rowCount(), 9);
  for (int r = 1; r <= 9; ++r)
    EXPECT_EQ(table.cell(r, 6), r == 3 ? "5" : "") << table.cell(r, 2);
  EXPECT_EQ(table.cell(3, 7), "5");
}

TEST(LayerRows, ANegativeFormulaValueIsNoBearingCapacity) {
  // Code 20 (12 x - 5) at x = 0.3 gives -1.4 kPa; the package showed it.
  LayerInput in;
  in.layer = "10";
  in.soilCode = 20;
  in.records = {rec("zk1", "1", "3", "0.3"), rec("zk1", "2", "3", "0.3"), rec("zk1", "3", "3", "0.3")};
  SptStatTable table;
  blowstat::addLayerRows(table, in, settings("1", "1"));
  for (int r = 1; r <= table.rowCount(); ++r) EXPECT_EQ(table.cell(r, 8), "") << r;
  EXPECT_EQ(table.cell(1, 7), ".3");
}

TEST(LayerRows, StarredAndReboundOnlyLayersHaveNoRows) {
  LayerInput in;
  in.layer = "11";
  in.records = {rec("zk1", "1", "3", "*8"), rec("zk1", "2", "3", "*9")};
  SptStatTable table;
  EXPECT_EQ(blowstat::addLayerRows(table, in, settings("1", "1")).kind, LayerOutcome::NoCounts);
  in.records = {rec("zk1", "1", "3", "0"), rec("zk1", "2", "3", "无")};
  EXPECT_EQ(blowstat::addLayerRows(table, in, settings("1", "1")).kind, LayerOutcome::NoStatistics);
  EXPECT_EQ(table.rowCount(), 0);
}

TEST(LayerRows, AGreaterMarkAnywhereInTheTextAsReadKeepsTheCountUncorrected) {
  // ">5*0" loses its ">" to the star (N = 5), yet the text as read holds
  // one: α = 1, not α(30) = 0.62.
  LayerInput in;
  in.layer = "13";
  in.records = {rec("zk1", "1", "30", ">5*0"), rec("zk1", "2", "3", "9"), rec("zk1", "3", "3", "11")};
  SptStatTable table;
  blowstat::addLayerRows(table, in, settings("1", "1"));
  EXPECT_EQ(table.cell(1, 6), ">5*0");
  EXPECT_EQ(table.cell(1, 7), "5.0*");
}

TEST(LayerRows, ARodOver200MetresDropsTheCountFromTheStatistics) {
  // α(250) = -0.20: the corrected count is negative, shown, and dropped.
  LayerInput in;
  in.layer = "12";
  in.records = {rec("zk1", "1", "250", "10"), rec("zk1", "2", "3", "9"), rec("zk1", "3", "3", "11")};
  SptStatTable table;
  const LayerOutcome out = blowstat::addLayerRows(table, in, settings("1", "1"));
  EXPECT_EQ(table.cell(1, 7), "-2.0");
  EXPECT_EQ(out.line.count, 2);
}

TEST(LayerRows, HoleNamesByKhzhAndCase) {
  LayerRunSettings s = settings("1", "1");
  // Keys compare exactly; the first pair of a key wins.
  s.holeNames = {{"zk1", "Zk1-a"}, {"ZK1", "other"}, {"zk1", "later"}};
  s.holeNameCase = "1";
  EXPECT_EQ(blowstat::holeDisplayName("zk1", s), "ZK1-A");
  EXPECT_EQ(blowstat::holeDisplayName("zk1-3", s), "ZK1-3");
  s.holeNameCase = "0";
  EXPECT_EQ(blowstat::holeDisplayName("ZK1", s), "other");
  EXPECT_EQ(blowstat::holeDisplayName("ZK9-1", s), "zk9-1");
}

}  // namespace
