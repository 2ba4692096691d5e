// The double-bridge soil codes (list, question, names, the method lines each
// code selects), the methods on ps = 1.1 qc with the boundary artefacts of
// that product, and the nine-row block of a layer.
//
// Expected raw values were computed apart from the program (double
// precision, the sluice-code multipliers in single precision).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/stat_row_block.h"
#include "conetrak/double/double_soil_codes.h"
#include "conetrak/double/double_stat_block.h"
#include "conetrak/single/bearing_catalogue.h"
#include "conetrak/single/code_formulas.h"
#include "conetrak/single/user_formulas.h"
#include "tests/support/project_fixture.h"
#include "tests/support/soil_code_answers.h"

namespace {

using namespace conetrak;
using Row = std::vector<std::string>;

const char* const kPrompt =
    "0-没有\n1-老粘性土\n2-一般粘性土\n3-粉土\r\n4-饱和粉细砂\n5-饱和中粗砂\n6-软土\n"
    "7-新近堆积粘性土\r\n8-东南带新黄土\n9-西北带新黄土\r\n10-北部边缘带新黄土\n11-老黄土\n"
    "12-粘土\r\n13-水闸规范粘性土\n14-水闸规范粉细砂\n15-水闸规范中粗砂";

TEST(DoubleSoilCodes, QuestionAnswersAndNames) {
  const common::SoilCodePrompt q = doubleSoilCodePrompt("3-1");
  EXPECT_EQ(q.prompt, kPrompt);
  EXPECT_EQ(q.title, "请输入第3-1层确定承载力岩土代码");
  EXPECT_EQ(q.defaultAnswer, "2");
  EXPECT_EQ(doubleSoilCodeNames().size(), 51u);

  testsupport::ProjectFixture project;
  const auto ask = [](ui::Dialogs& d) { return askDoubleSoilCode(d, "2"); };
  testsupport::expectSoilCodeAnswers(ask, {{"answer 12", 12, "粘土"},
                                           {"answer 2.5", 2.5, "一般粘性土"},  // half to even
                                           {"answer 0", 0, "没有"},
                                           {"cancel", 0, "没有"},
                                           {"answer ", 0, "没有"},
                                           {"answer 15", 15, "水闸规范中粗砂"},
                                           {"answer 16", 16, ""},
                                           {"answer 50.4", 50.4, ""}});
  testsupport::expectCodesOutsideTheTableAskedAgain(ask, "12", 12, "粘土");
}

TEST(DoubleSoilCodes, MethodLinesOfEachCode) {
  // 1 to 11 are the single-bridge codes themselves; 12 takes the clay lines
  // of 2 (never the Beijing code 12); 13 to 15 the sluice-code lines.
  const std::vector<std::pair<SoilCode, SoilCode>> cases{
      {1, 1},   {2, 2},   {6, 6},   {8, 8},    {11, 11},  {12, 2},  {13, 18},
      {14, 19}, {15, 20}, {0, 0},   {2.5, 0},  {11.5, 0}, {16, 0},  {20, 0},
      {18, 0},  {-1, 0},  {50, 0},
  };
  for (const auto& [doubleCode, single] : cases)
    EXPECT_EQ(singleBridgeMethodCode(doubleCode), single) << doubleCode;
}

// The five fixed-formula methods for a code and a qc (ps = 1.1 qc).
struct MethodCase {
  SoilCode code;
  double qc;
  double tj, railway, other, modulusTJ, modulusRailway;
};

TEST(DoubleBridgeMethods, FixedFormulasFromOnePointOneQc) {
  const FormulaTable noFormulas;
  const CptBearingCatalogue catalogue(noFormulas, /*withCityTables=*/false);
  const std::vector<MethodCase> cases{
      // 12 (粘土) gives exactly what 2 gives; Other stops at ps 1800.
      {12, 2000, 216.1, 226.0441140697589, 0, 9.444, 6.882},
      {2, 2000, 216.1, 226.0441140697589, 0, 9.444, 6.882},
      // The sluice codes: Other alone, with its single-precision 0.145.
      {13, 1000, 0, 0, 149.49999541044235, 0, 0},
      {14, 5000, 0, 0, 174.63, 0, 0},
      // 1.1 × 3000 is 3300.0000000000005: the middle line of the sluice
      // sands, and just past the end of the loess line (ps 3300 itself
      // would give 182.245).
      {15, 3000, 0, 0, 173.75, 0, 0},
      {8, 3000, 0, 230.00000000000003, 0, 0, 10.078000000000001},
      {9, 3000, 0, 200.00000000000003, 0, 0, 10.078000000000001},
      {1, 3000, 316.1, 330.00000000000006, 0, 13.536000000000001, 9.236},
      {10, 2727, 0, 159.988, 169.737505, 0, 8.978902000000001},
      {3, 2500, 143.6, 145.10572538032517, 0, 0, 7.085},
      {4, 9000, 248.0, 307.3309008194043, 0, 0, 0},
      {5, 7000, 311.0, 264.43693776450635, 0, 0, 0},
      {6, 500, 74.19999999999999, 66.6, 69.8, 3.306, 2.741877788300973},
      {7, 2000, 0, 152.36974289684238, 0, 0, 6.002000000000001},
      {11, 4000, 0, 285.0, 0, 0, 0},
      // No line: a fraction (named after 2 all the same), 16, 0.
      {2.5, 2000, 0, 0, 0, 0, 0},
      {16, 2000, 0, 0, 0, 0, 0},
      {0, 2000, 0, 0, 0, 0, 0},
      // A row without a qc value gets no method values.
      {2, 0, 0, 0, 0, 0, 0},
  };
  for (const MethodCase& c : cases) {
    const CatalogueResults m = doubleBridgeMethods(catalogue, c.code, c.qc, {});
    const std::string what = "code " + std::to_string(c.code) + " qc " + std::to_string(c.qc);
    EXPECT_EQ(m.bearingTJ, c.tj) << what;
    EXPECT_EQ(m.bearingRailway, c.railway) << what;
    EXPECT_EQ(m.bearingOther, c.other) << what;
    EXPECT_EQ(m.modulusTJ, c.modulusTJ) << what;
    EXPECT_EQ(m.modulusRailway, c.modulusRailway) << what;
    EXPECT_EQ(m.bearingCityTable, 0) << what;
  }
  EXPECT_EQ(BearingOther(8, 3300), 182.245);
  EXPECT_EQ(kPsPerQc * 3000, 3300.0000000000005);
}

TEST(DoubleBridgeMethods, UserFormulasDependOnTheFormulaCodesAlone) {
  FormulaTable formulas;
  formulas.record(5) = {"1", "2", "100", "0", "0.5", "0", ""};    // 100 (ps / 1000)^0.5
  formulas.record(101) = {"0", "1", "0.004", "1", "0", "0", ""};  // 0.004 ps + 1
  const CptBearingCatalogue catalogue(formulas, false);
  for (SoilCode code : {0.0, 16.0, 2.5, 2.0}) {
    const CatalogueResults m = doubleBridgeMethods(catalogue, code, 2000, {5, 101, 0});
    EXPECT_EQ(m.bearingRegional, 148.32396974191326) << code;  // ps 2200
    EXPECT_EQ(m.modulusRegional, 9.8) << code;
  }
  const CatalogueResults none = doubleBridgeMethods(catalogue, 2, 0, {5, 101, 0});
  EXPECT_EQ(none.bearingRegional, 0);
  EXPECT_EQ(none.modulusRegional, 0);
}

// A layer's block: columns 1 to 16 of its nine rows.
std::vector<Row> block(const DoubleBridgeLayer& layer, const FormulaTable& formulas = {}) {
  common::StatTable table;
  table.addRow();  // the block need not start the table
  const CptBearingCatalogue catalogue(formulas, false);
  EXPECT_EQ(addDoubleBridgeBlock(table, layer, catalogue), 2);
  std::vector<Row> rows;
  for (int r = 2; r <= table.rowCount(); ++r) {
    Row texts;
    for (int c = 1; c <= 16; ++c) texts.push_back(table.cell(r, c));
    rows.push_back(texts);
  }
  return rows;
}

// Columns 1 to 16 with the given leading texts, the rest empty.
Row texts(std::vector<std::string> leading) {
  leading.resize(16);
  return leading;
}

DoubleBridgeLayer exampleLayer() {
  DoubleBridgeLayer layer;
  layer.code = "2";
  layer.qc = {"2", 1500, 4200, 8, 2500, 0.25, 2000};
  layer.fs = {"2", 30.2, 95.4, 8, 55, 0.28, 42.6};
  layer.soil = {2, "一般粘性土"};
  return layer;
}

TEST(DoubleBridgeBlock, TheWorkedExample) {
  // ps 1650.0000000000002 in the first row (Other 151.2, the only one
  // below 1800); the standard value row takes 1.1 × the unrounded 2077.78.
  EXPECT_EQ(block(exampleLayer()),
            (std::vector<Row>{
                texts({"2", "最小值", "1500", "30", "169", "190", "151", "30.2", "", "", "7.40",
                       "5.71", "", "", "一般粘性土"}),
                texts({"", "最大值", "4200", "95", "453", "348", "", "95.4", "", "", "18.45",
                       "12.06"}),
                texts({"", "数据个数", "8", "8"}),
                texts({"", "厚度加权平均值", "2500", "55", "263", "258", "", "55.0", "", "",
                       "11.49", "8.06"}),
                texts({"", "标准差", "625.00", "15.40"}),
                texts({"", "变异系数", "0.25", "0.28"}),
                texts({"", "标准值", "2078", "45", "223", "231", "", "44.6", "", "", "9.76",
                       "7.07"}),
                texts({"", "平均值减标准差", "1875", "40", "204", "217", "", "39.6", "", "",
                       "8.93", "6.59"}),
                texts({"", "最小平均值", "2000", "43", "216", "226", "", "42.6", "", "", "9.44",
                       "6.88"}),
            }));

  const common::StatRowValues qc = doubleBridgeRowValues(exampleLayer().qc);
  EXPECT_EQ(qc.stdDev, 625);
  EXPECT_EQ(qc.standardValue, 2077.7820452681635);
  EXPECT_EQ(qc.meanMinusStdDev, 1875);
}

TEST(DoubleBridgeBlock, FewerFsThanQcValuesKeepTheQcStandardValue) {
  // Holes without sleeve friction: eight qc values, five fs values. The
  // standard value and the mean minus the deviation of qc, and the bearing
  // capacities from them, stay in the table; their fs cells are empty
  // because fs has fewer than six values.
  DoubleBridgeLayer layer = exampleLayer();
  layer.fs.count = 5;
  const std::vector<Row> rows = block(layer);
  EXPECT_EQ(rows[6], texts({"", "标准值", "2078", "", "223", "231", "", "", "", "", "9.76", "7.07"}));
  EXPECT_EQ(rows[7],
            texts({"", "平均值减标准差", "1875", "", "204", "217", "", "", "", "", "8.93", "6.59"}));
  EXPECT_EQ(rows[2], texts({"", "数据个数", "8", "5"}));
}

TEST(DoubleBridgeBlock, RowsThatShowTheirLabelOnly) {
  struct Case {
    const char* what;
    common::LayerStatsRecord qc, fs;
    SoilCode code;
    std::vector<Row> rows;
  };
  const std::vector<Case> cases{
      {"five qc values: no standard value, whatever fs has",
       {"", 1000, 1400, 5, 1200, 0.1, 1100},
       {"", 20, 30, 6, 25, 0.1, 22.5},
       12,
       {texts({"5", "最小值", "1000", "20", "122", "146", "111", "20.0", "", "", "5.35", "4.41",
               "", "", "粘土"}),
        texts({"", "最大值", "1400", "30", "159", "182", "143", "30.0", "", "", "6.99", "5.47"}),
        texts({"", "数据个数", "5", "6"}),
        texts({"", "厚度加权平均值", "1200", "25", "140", "165", "127", "25.0", "", "", "6.17",
               "5.00"}),
        texts({"", "标准差", "120.00", "2.50"}),
        texts({"", "变异系数", "0.10", "0.10"}),
        texts({"", "标准值"}),
        texts({"", "平均值减标准差"}),
        texts({"", "最小平均值", "1100", "23", "131", "156", "119", "22.5", "", "", "5.76",
               "4.71"})}},
      {"fs without values (the line of seven zeros), a negative standard value, code 0",
       {"", 500, 9000, 6, 2000, 1.5, 1250},
       {"", 0, 0, 0, 0, 0, 0},
       0,
       {texts({"5", "最小值", "500", "", "", "", "", "", "", "", "", "", "", "", "没有"}),
        texts({"", "最大值", "9000"}),
        texts({"", "数据个数", "6"}),
        texts({"", "厚度加权平均值", "2000"}),
        texts({"", "标准差", "3000.00"}),
        texts({"", "变异系数", "1.50"}),
        texts({"", "标准值"}),
        texts({"", "平均值减标准差"}),
        texts({"", "最小平均值", "1250"})}},
  };
  for (const Case& c : cases) {
    DoubleBridgeLayer layer;
    layer.code = "5";
    layer.qc = c.qc;
    layer.fs = c.fs;
    layer.soil = {c.code, doubleSoilCodeNames().nameOf(c.code)};
    EXPECT_EQ(block(layer), c.rows) << c.what;
  }
}

TEST(DoubleBridgeBlock, UserFormulaColumns) {
  FormulaTable formulas;
  formulas.record(5) = {"1", "2", "100", "0", "0.5", "0", ""};
  formulas.record(101) = {"0", "1", "0.004", "1", "0", "0", ""};
  DoubleBridgeLayer layer = exampleLayer();
  layer.soil = {0, "没有"};
  layer.formulaCodes = {5, 101, 0};
  const std::vector<Row> rows = block(layer, formulas);
  // ps 1650.0000000000002: 100 √1.65 = 128.45 and 0.004 ps + 1 = 7.60.
  EXPECT_EQ(rows[0], texts({"2", "最小值", "1500", "30", "", "", "", "30.2", "128", "", "", "",
                            "7.60", "", "没有"}));
  EXPECT_EQ(rows[4], texts({"", "标准差", "625.00", "15.40"}));
}

}  // namespace
