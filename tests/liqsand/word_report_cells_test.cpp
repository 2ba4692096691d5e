// The cell texts of the three word-processor reports for one point, by
// (N, Ncr, di, clay, zi, maximum depth), and the rules around them: the
// count of liquefied points, the weight, the grade and the maximum depth.
//
// Expected texts worked out by hand: formats round the value's 15-digit
// decimal form halves away from zero (5/8 = 0.625 gives 0.63, 2.005 gives
// 2.01, 1.125 gives 1.13, where C's printf gives 0.62, 2.00 and 1.12); two
// thirds is the single-precision 0.666666686534881591796875, so zi 8 at
// 20 m gives 7.99999994 and shows 8.00.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "liqsand/reports/discrimination_table.h"
#include "liqsand/reports/liquefaction_index_table.h"
#include "liqsand/reports/word_report_frame.h"

namespace {

using namespace liqsand;
using Cells = std::vector<std::string>;

struct CellCase {
  const char* name;
  // inputs
  const char* n;
  const char* ncr;
  const char* di;
  const char* clay;
  const char* zi;
  int maxDepth;
  // discrimination table, columns 3, 5, 6 and 7 (clay, N, Ncr, judgement)
  const char* clay2;
  const char* n2;
  const char* ncr2;
  const char* judgement2;
  // Shanghai column 7
  const char* fle;
  // index table, columns 3, 4, 5, 8 and 9 (clay, N, Ncr, di, Wi)
  const char* clay9;
  const char* n9;
  const char* ncr9;
  const char* di9;
  const char* wi9;
  bool countedLiquefied;
};

const CellCase kCellCases[] = {
    {"WorkedRowOfTheCalculation", "8", "13.00", "1.20", "2.5", "6.00", 15,
     "2.50", "8.00", "13.00", "液　化", "0.62", "2.5", "8.00", "13.00", "1.20", "9.00", true},
    {"NEqualToNcrShowsOneButIsNotCounted", "13", "13", "1.5", "5", "7.5", 15,
     "5.00", "13.00", "13.00", "液　化", "1.00", "5.0", "13.00", "13.00", "1.50", "7.50", false},
    {"FleCappedAtOneAndDiZeroHidesJudgement", "18", "12", "0", "3", "12", 15,
     "3.00", "18.00", "12.00", "", "1.00", "3.0", "18.00", "12.00", "", "3.00", false},
    {"HalvesAwayFiveEighthsAndClay1225", "5", "8", "2", "12.25", "10", 20,
     "12.25", "5.00", "8.00", "液　化", "0.63", "12.3", "5.00", "8.00", "2.00", "6.67", true},
    {"HalvesAwayOneEighthDi1125AndZi8At20", "1", "8", "1.125", "11.25", "8", 20,
     "11.25", "1.00", "8.00", "液　化", "0.13", "11.3", "1.00", "8.00", "1.13", "8.00", true},
    {"DecimalTextTiesRoundUp", "2.005", "11.225", "0.3", "2.345", "5.01", 15,
     "2.35", "2.01", "11.23", "液　化", "0.18", "2.3", "2.01", "11.23", "0.30", "9.99", true},
    {"NZeroShowsFleZeroButNoN", "0", "12", "1", "0", "5", 15,
     "", "", "12.00", "液　化", "0.00", "", "", "12.00", "1.00", "10.00", true},
    {"NcrEmptyLeavesNcrAndFleEmpty", "10", "", "1", "", "15", 15,
     "", "10.00", "", "液　化", "", "", "10.00", "", "1.00", "", false},
    {"NegativesInTheDiscriminationTableOnly", "-2", "10", "-1", "-1.5", "20", 20,
     "-1.50", "-2.00", "10.00", "", "-0.20", "", "", "10.00", "", "", true},
    {"OtherMaximumDepthHasNoWeight", "4", "11.30", "2.00", "", "10", 18,
     "", "4.00", "11.30", "液　化", "0.35", "", "4.00", "11.30", "2.00", "", true},
    {"Zi6At20", "8", "13", "1.2", "2.5", "6", 20,
     "2.50", "8.00", "13.00", "液　化", "0.62", "2.5", "8.00", "13.00", "1.20", "9.33", true},
    {"Zi12_5At20Gives5", "8", "13", "1.2", "2.5", "12.5", 20,
     "2.50", "8.00", "13.00", "液　化", "0.62", "2.5", "8.00", "13.00", "1.20", "5.00", true},
    {"TextWithUnitReadsItsLeadingNumber", "8击", "13.00", "1.20米", "2.5%", "6.00", 15,
     "2.50", "8.00", "13.00", "液　化", "0.62", "2.5", "8.00", "13.00", "1.20", "9.00", true},
};

class ReportCells : public ::testing::TestWithParam<CellCase> {};

LiquefactionPointRecord pointOf(const CellCase& c) {
  LiquefactionPointRecord p{};
  p[kHoleCode] = "ZK1";
  p[kLayerCode] = "3";
  p[kTestDepth] = "5.85";
  p[kBlowCount] = c.n;
  p[kClayContent] = c.clay;
  p[kGroundwater] = "2.0";
  p[kIntervalThickness] = c.di;
  p[kIntervalMiddle] = c.zi;
  p[kCriticalBlowCount] = c.ncr;
  p[kJudgement] = "液　化";
  p[kIndexShare] = "4.15";
  p[kHoleIndex] = "4.15";
  return p;
}

TEST_P(ReportCells, EachReportWritesItsForms) {
  const CellCase& c = GetParam();
  const LiquefactionPointRecord p = pointOf(c);
  EXPECT_EQ(discriminationCells(p, "1号", DiscriminationForm::Plain),
            (Cells{"1号", "5.85", c.clay2, "2.00", c.n2, c.ncr2, c.judgement2}));
  EXPECT_EQ(discriminationCells(p, "1号", DiscriminationForm::Shanghai),
            (Cells{"1号", "5.85", c.clay2, "2.00", c.n2, c.ncr2, c.fle, c.judgement2}));
  EXPECT_EQ(indexTableCells(p, c.maxDepth), (Cells{"3", "5.85", c.clay9, c.n9, c.ncr9, c.fle,
                                                   "液　化", c.di9, c.wi9, "4.15", "4.15"}));
  EXPECT_EQ(countedAsLiquefied(p), c.countedLiquefied);
}

INSTANTIATE_TEST_SUITE_P(Points, ReportCells, ::testing::ValuesIn(kCellCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReportCells, DepthAndWaterRules) {
  LiquefactionPointRecord p{};
  p[kHoleCode] = "ZK1";
  p[kTestDepth] = "0";
  p[kGroundwater] = "-0.5";
  EXPECT_EQ(discriminationCells(p, "ZK1", DiscriminationForm::Plain),
            (Cells{"ZK1", "", "", "", "", "", ""}));
  p[kTestDepth] = "0.5";
  p[kGroundwater] = "123.456";
  EXPECT_EQ(discriminationCells(p, "ZK1", DiscriminationForm::Plain),
            (Cells{"ZK1", "0.50", "", "123.46", "", "", ""}));
  // The index table shows any judgement text, di or not; a layer as stored.
  p[kLayerCode] = "3-1";
  p[kJudgement] = "不液化";
  EXPECT_EQ(indexTableCells(p, 15),
            (Cells{"3-1", "0.50", "", "", "", "", "不液化", "", "10.00", "", ""}));
}

TEST(ReportCells, HeadersWithTheirLineFeeds) {
  EXPECT_EQ(discriminationHeader(DiscriminationForm::Plain),
            (Cells{"孔\n \n号", "标贯\n起始\n深度\n(米)", "粘粒\n含量\n(%)", "水\n位\n(米)",
                   "标贯\n实测\n击数\n(击)", "临界\n标贯\n击数\n(击)", "判 别\n  \n结 果"}));
  EXPECT_EQ(discriminationHeader(DiscriminationForm::Shanghai),
            (Cells{"孔\n \n号", "标贯\n起始\n深度\n(米)", "粘粒\n含量\n(%)", "水\n位\n(米)",
                   "标贯\n实测\n击数\n(击)", "临界\n标贯\n击数\n(击)", "液化\n强度比\nFle\n    ",
                   "判 别\n  \n结 果"}));
  EXPECT_EQ(indexTableHeader(),
            (Cells{"层\n\n号", "标贯\n起始\n深度\n(米)", "粘粒\n含量\n(%)", "标贯\n实测\n击数\n(击)",
                   "临界\n标贯\n击数\n(击)", "液化\n强度比\nFle\n    ", "判 别\n  \n结 果",
                   "\ndi\n(米)", "\nWi\n(米^-1) ", "\nIlEi ", "\nIlE "}));
}

TEST(ReportCells, CountLine) {
  EXPECT_EQ(discriminationCountLine("3", 1, 2), "3层   不液化点个数: 1     液化点个数: 2");
  EXPECT_EQ(discriminationCountLine("5", 0, 0), "5层   不液化点个数: 0     液化点个数: 0");
}

// The reports take the rows a save would write: up to the first row whose
// hole and layer are both empty, at most 2900.
TEST(ReportCells, PointsEndAtTheFirstRowWithoutHoleAndLayer) {
  auto row = [](const char* hole, const char* layer) {
    LiquefactionPointRecord p{};
    p[kHoleCode] = hole;
    p[kLayerCode] = layer;
    p[kTestDepth] = "1";
    return p;
  };
  EXPECT_EQ(reportPointCount({}), 0);
  EXPECT_EQ(reportPointCount({row("", "")}), 0);
  EXPECT_EQ(reportPointCount({row("ZK1", "3"), row("", "3"), row("ZK2", ""), row("", ""),
                              row("ZK9", "3")}),
            3);
  EXPECT_EQ(reportPointCount(LiquefactionTable(3000, row("ZK1", "3"))), 2900);
}

}  // namespace
