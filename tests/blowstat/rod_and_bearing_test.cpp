// The rod-length coefficient by region and the bearing capacity by soil
// code. The expected coefficients were worked out apart from the program
// (python, rounding the 15-digit decimal form half away from zero); the
// bearing values are the code tables' own points and straight lines.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "blowstat/rod_correction.h"
#include "blowstat/spt_bearing.h"
#include "common/errors.h"
#include "common/numbers.h"
#include "common/soil_code_prompt.h"

namespace {

using blowstat::bearingText;
using blowstat::RodLengthCorrection;
using blowstat::SptBearing;
using blowstat::standardRodCorrectionTable;

std::string alphaText(double L, const std::string& region) {
  return common::FormattedNumber(RodLengthCorrection(L, region, standardRodCorrectionTable()), "##.00");
}

// ---------------------------------------------------------------- regions

struct RegionCase {
  const char* item7;
  const char* code;
};
void PrintTo(const RegionCase& c, std::ostream* os) { *os << "[" << c.item7 << "]"; }
class RegionNames : public ::testing::TestWithParam<RegionCase> {};
TEST_P(RegionNames, MapToTheirCode) {
  EXPECT_EQ(blowstat::regionCodeOf(GetParam().item7), GetParam().code) << GetParam().item7;
}
INSTANTIATE_TEST_SUITE_P(
    Table, RegionNames,
    ::testing::Values(RegionCase{"建筑", "1"}, RegionCase{"铁路", "2"}, RegionCase{"公路桥涵", "3"},
                      RegionCase{"港口", "4"}, RegionCase{"上海", "5"}, RegionCase{"水利", "6"},
                      RegionCase{"南京", "7"}, RegionCase{"北京", "8"}, RegionCase{"公路线路", "9"},
                      RegionCase{"美国", "10"}, RegionCase{"广东", "11"}, RegionCase{"福建", "12"},
                      // Empty means the general standard; anything else matches no name.
                      RegionCase{"", "1"}, RegionCase{"江苏", ""}, RegionCase{"福建省", ""},
                      RegionCase{" 福建", ""}, RegionCase{"广东 ", ""}));

// --------------------------------------------------------------- α(L)

struct AlphaCase {
  double L;
  const char* general;    // "1" and every region without rules of its own
  const char* guangdong;  // "11"
  const char* nanjing;    // "7"
  const char* fujian;     // "12"
};
void PrintTo(const AlphaCase& c, std::ostream* os) { *os << "L " << c.L; }
class RodCoefficient : public ::testing::TestWithParam<AlphaCase> {};
TEST_P(RodCoefficient, ByRegion) {
  const AlphaCase& c = GetParam();
  for (const char* general : {"1", "", "5", "10"}) EXPECT_EQ(alphaText(c.L, general), c.general) << general;
  EXPECT_EQ(alphaText(c.L, "11"), c.guangdong);
  EXPECT_EQ(alphaText(c.L, "7"), c.nanjing);
  EXPECT_EQ(alphaText(c.L, "12"), c.fujian);
}
INSTANTIATE_TEST_SUITE_P(
    Table, RodCoefficient,
    ::testing::Values(
        AlphaCase{0, "1.00", "1.00", "1.00", "1.00"},  // no rod length read
        AlphaCase{3, "1.00", "1.00", "1.00", "1.00"},
        AlphaCase{4.5, ".95", ".95", ".95", ".96"},
        AlphaCase{9, ".85", ".85", ".85", ".86"},
        AlphaCase{21, ".70", ".70", ".70", ".70"},
        // The general formula steps up just past 21 m; 福建's 0.6975 is a
        // tie that rounds up.
        AlphaCase{21.5, ".70", ".70", ".70", ".70"},
        AlphaCase{25, ".66", ".66", ".70", ".68"},
        AlphaCase{27, ".65", ".65", ".69", ".67"},
        AlphaCase{30, ".62", ".61", ".68", ".65"},
        AlphaCase{33, ".60", ".58", ".67", ".64"},
        // 福建's 0.605 is a tie that rounds up.
        AlphaCase{39, ".56", ".52", ".64", ".61"},
        AlphaCase{40, ".56", ".52", ".64", ".60"},
        AlphaCase{50, ".52", ".52", ".60", ".55"},
        // The quadratic has its lowest point at 59 m and rises to 70 m.
        AlphaCase{59, ".51", ".52", ".56", ".53"},
        AlphaCase{70, ".53", ".52", ".52", ".51"},
        AlphaCase{75, ".50", ".50", ".50", ".50"},
        AlphaCase{80, ".48", ".48", ".48", ".50"},
        AlphaCase{250, "-.20", "-.20", "-.20", ".50"}));

TEST(RodCoefficient, IsRoundedToTwoDecimals) {
  EXPECT_EQ(RodLengthCorrection(9, "1", standardRodCorrectionTable()), 0.85);
  EXPECT_EQ(RodLengthCorrection(3, "12", {}), 1.0);
}

TEST(RodCoefficient, FujianWithoutItsTableIsASubscriptError) {
  // The window's state before the start-up run filled the table.
  try {
    RodLengthCorrection(10, "12", {});
    FAIL();
  } catch (const common::ProgramError& e) {
    EXPECT_EQ(e.number(), common::err::SubscriptOutOfRange);
  }
}

TEST(RodCoefficient, AnAbsurdRodLengthIsAnOverflow) {
  try {
    RodLengthCorrection(1e200, "1", standardRodCorrectionTable());
    FAIL();
  } catch (const common::ProgramError& e) {
    EXPECT_EQ(e.number(), common::err::Overflow);
  }
}

// ------------------------------------------------------------- fk(x, code)

struct BearingCase {
  double code;
  double x;
  const char* shown;
};
void PrintTo(const BearingCase& c, std::ostream* os) { *os << "code " << c.code << " x " << c.x; }
class Bearing : public ::testing::TestWithParam<BearingCase> {};
TEST_P(Bearing, Shown) {
  const BearingCase& c = GetParam();
  EXPECT_EQ(bearingText(SptBearing(c.x, c.code)), c.shown) << "code " << c.code << " x " << c.x;
}

// Every point table at its first and last point and just outside them.
INSTANTIATE_TEST_SUITE_P(
    TableEnds, Bearing,
    ::testing::Values(
        BearingCase{1, 10, "140.0"}, BearingCase{1, 9.9, "<140.0"}, BearingCase{1, 50, "340.0"},
        BearingCase{1, 50.1, ">340.0"}, BearingCase{2, 10, "180.0"}, BearingCase{2, 9.9, "<180.0"},
        BearingCase{2, 50, "500.0"}, BearingCase{2, 50.1, ">500.0"}, BearingCase{3, 3, "105.0"},
        BearingCase{3, 2.9, "<105.0"}, BearingCase{3, 23, "680.0"}, BearingCase{3, 23.1, ">680.0"},
        BearingCase{4, 4, "100.0"}, BearingCase{4, 3.9, "<100.0"}, BearingCase{4, 30, "400.0"},
        BearingCase{4, 30.1, ">400.0"}, BearingCase{5, 4, "80.0"}, BearingCase{5, 3.9, "<80.0"},
        BearingCase{5, 30, "350.0"}, BearingCase{5, 30.1, ">350.0"}, BearingCase{6, 4, "150.0"},
        BearingCase{6, 3.9, "<150.0"}, BearingCase{6, 20, "270.0"}, BearingCase{6, 20.1, ">270.0"},
        BearingCase{8, 3, "110.0"}, BearingCase{8, 2.9, "<110.0"}, BearingCase{8, 50, "330.0"},
        BearingCase{8, 50.1, ">330.0"}, BearingCase{9, 10, "180.0"}, BearingCase{9, 9.9, "<180.0"},
        BearingCase{9, 50, "500.0"}, BearingCase{9, 50.1, ">500.0"}, BearingCase{10, 3, "85.0"},
        BearingCase{10, 2.9, "<85.0"}, BearingCase{10, 19, "335.0"}, BearingCase{10, 19.1, ">335.0"},
        BearingCase{13, 15, "180.0"}, BearingCase{13, 14.9, "<180.0"}, BearingCase{13, 40, "420.0"},
        BearingCase{13, 40.1, ">420.0"}, BearingCase{14, 4, "90.0"}, BearingCase{14, 3.9, "<90.0"},
        BearingCase{14, 14, "180.0"}, BearingCase{14, 14.1, ">180.0"}, BearingCase{15, 10, "140.0"},
        BearingCase{15, 9.9, "<140.0"}, BearingCase{15, 50, "340.0"}, BearingCase{15, 50.1, ">340.0"},
        BearingCase{16, 10, "180.0"}, BearingCase{16, 9.9, "<180.0"}, BearingCase{16, 50, "500.0"},
        BearingCase{16, 50.1, ">500.0"}, BearingCase{17, 3, "100.0"}, BearingCase{17, 2.9, "<100.0"},
        BearingCase{17, 23, "660.0"}, BearingCase{17, 23.1, ">660.0"}, BearingCase{18, 3, "105.0"},
        BearingCase{18, 2.5, "<105.0"}, BearingCase{18, 15, "345.0"}, BearingCase{18, 16, ">345.0"}));

// Between the points, the steps of code 7 and the formulas.
INSTANTIATE_TEST_SUITE_P(
    Methods, Bearing,
    ::testing::Values(
        BearingCase{1, 12, "156.0"}, BearingCase{1, 12.25, "158.0"}, BearingCase{3, 4, "125.0"},
        BearingCase{3, 16, "400.0"}, BearingCase{4, 12.5, "275.0"}, BearingCase{8, 5, "118.6"},
        BearingCase{10, 12, "232.5"}, BearingCase{14, 10, "150.0"}, BearingCase{18, 4, "125.0"},
        // Code 7: the muck steps, the first held with "<".
        BearingCase{7, 0.8, "<30.0"}, BearingCase{7, 1, "<30.0"}, BearingCase{7, 1.01, "40.0"},
        BearingCase{7, 3, "40.0"}, BearingCase{7, 3.2, "50.0"}, BearingCase{7, 4, "50.0"},
        BearingCase{7, 5, "60.0"}, BearingCase{7, 6, "70.0"}, BearingCase{7, 7, "80.0"},
        BearingCase{11, 10, "221.0"}, BearingCase{11, 15.3, "320.2"}, BearingCase{12, 10, "218.2"},
        BearingCase{12, 25, "271.6"}, BearingCase{19, 10, "225.0"}, BearingCase{20, 20, "235.0"},
        BearingCase{20, 21, "248.1"}, BearingCase{20, 30, "313.6"}));

// Nothing: code 0, codes without a method, fractions, counts at or below 0,
// and a formula below its range (fk <= 0 is no bearing capacity).
INSTANTIATE_TEST_SUITE_P(
    Nothing, Bearing,
    ::testing::Values(BearingCase{0, 12, ""}, BearingCase{21, 12, ""}, BearingCase{30, 12, ""},
                      BearingCase{2.5, 12, ""}, BearingCase{-1, 12, ""}, BearingCase{1, 0, ""},
                      BearingCase{1, -3, ""}, BearingCase{7, 0, ""}, BearingCase{11, -1, ""},
                      BearingCase{19, 1, ""}, BearingCase{19, 0.5, ""}, BearingCase{20, 0.3, ""}));

TEST(Bearing, TheFormatMarksAValueHeldAtATableEnd) {
  EXPECT_EQ(SptBearing(8, 1).format, "\\<###0.0");
  EXPECT_EQ(SptBearing(60, 1).format, "\\>###0.0");
  EXPECT_EQ(SptBearing(12, 1).format, "####.0");
  EXPECT_EQ(SptBearing(0.5, 7).format, "\\<####.0");
  // The value between two points is not rounded.
  EXPECT_DOUBLE_EQ(SptBearing(12.25, 1).fk, 158);
  EXPECT_NEAR(SptBearing(10, 11).fk, 220.98, 0.005);
}

TEST(SoilCodeQuestion, ListsTheCodesWithTheirSeparators) {
  // A line feed before the entries 1 to 12, a CR LF before 13 to 20 and
  // after the last.
  EXPECT_EQ(blowstat::sptSoilCodePrompt(),
            "0-没有\n1-建筑规范粉细砂\n2-建筑规范中粗砂\n3-建筑规范粘性土\n4-花岗岩残积砾质粘性土\n"
            "5-花岗岩残积砂质粘性土\n6-花岗岩残积粘性土\n7-广东淤泥.淤泥质土\n8-南京规范粉细砂\n"
            "9-南京规范中粗砂\n10-南京规范粘性土\n11-粉土(铁道部第三设计院经验)\n12-粉土(纺织部设计院经验)\r\n"
            "13-北京规范一般第四纪粉细砂\r\n14-北京规范新近沉积粉细砂\r\n15-广东规范粉细砂\r\n"
            "16-广东规范中粗砂\r\n17-广东规范粘性土及花岗岩残积土\r\n18-广东规范粉土\r\n19-水闸规范粘性土\r\n"
            "20-水闸规范砂土\r\n");
  // Code 0 is listed as "没有" but names nothing; 21 to 30 name nothing.
  const auto& names = blowstat::sptSoilCodeNames();
  EXPECT_EQ(names.size(), 31u);
  EXPECT_EQ(names[0], "");
  EXPECT_EQ(names[21], "");
  EXPECT_EQ(names[30], "");
}

}  // namespace

namespace {

TEST(SoilCodeAnswers, NameByTheRoundedCodeWithoutARangeCheckBeforeIt) {
  const common::SoilCodeTable table(blowstat::sptSoilCodeNames());
  EXPECT_EQ(common::soilCodeOf("7"), 7);
  EXPECT_EQ(common::soilCodeOf("7.0"), 7);
  EXPECT_EQ(common::soilCodeOf("abc"), 0);
  EXPECT_EQ(common::soilCodeOf(""), 0);
  EXPECT_EQ(table.nameOf(7), "广东淤泥.淤泥质土");
  // 2.5 takes the name of 2 and selects no method.
  EXPECT_EQ(table.nameOf(2.5), "建筑规范中粗砂");
  EXPECT_EQ(bearingText(SptBearing(20, 2.5)), "");
  EXPECT_EQ(table.nameOf(21), "");
  EXPECT_EQ(table.nameOf(30.5), "");
  for (double outside : {31.0, -1.0}) {
    try {
      table.nameOf(outside);
      FAIL() << outside;
    } catch (const common::ProgramError& e) {
      EXPECT_EQ(e.number(), common::err::SubscriptOutOfRange);
    }
  }
}

}  // namespace
