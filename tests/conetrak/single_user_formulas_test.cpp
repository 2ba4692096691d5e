// User formulas: the formula file, the per-layer formula codes and the four
// formula shapes with their failures.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/paths.h"
#include "conetrak/single/user_formulas.h"
#include "tests/support/error_number.h"
#include "tests/support/project_fixture.h"
#include "ui/script.h"

namespace {

using namespace conetrak;
using testsupport::messageEvent;

std::string header(int lines) {
  std::string text;
  for (int i = 1; i <= lines; ++i) text += "说明第" + std::to_string(i) + "行,可含逗号\n";
  return text;
}

using testsupport::errorOf;

class FormulaFileTest : public ::testing::Test {
 protected:
  void formulaFile(const std::string& text) {
    testsupport::writeGbkFile(common::programFolderFile(kFormulaFile), text);
  }
  // Loads the table, answering the boxes of `script`.
  FormulaTable load(const std::string& script, std::vector<std::string>& events) {
    FormulaTable table;
    const auto run = testsupport::runScripted(script, [&](ui::Dialogs& d) {
      table = loadFormulaTable(d);
      return true;
    });
    EXPECT_TRUE(run.scriptUsedUp);
    events = run.events;
    return table;
  }
  testsupport::ProjectFixture project;
};

TEST_F(FormulaFileTest, HeaderRecordsAndTheirEnd) {
  std::vector<std::string> events;
  // Exactly the header, or less: no formula and no message.
  formulaFile(header(18));
  EXPECT_EQ(load("", events).record(5).formulaType, "");
  EXPECT_TRUE(events.empty());
  formulaFile(header(3));
  EXPECT_EQ(load("", events).record(5).formulaType, "");

  // Records span lines; a code given twice overwrites item by item (here a
  // last record cut short keeps a to d of the first); 300 is accepted, and
  // 301 ends the reading with its message.
  formulaFile(header(18) +
              "5, 1, 2, 100, 0, 0.5, 0, x\n"
              "101,\"1\",\" 1 \",0.004\n1,0,0,模量\n"
              "300,1,1,1,1,1,1,\n"
              "301,1,1,1,1,1,1,\n"
              "7,1,1,1,1,1,1,\n");
  FormulaTable table = load("button OK\n", events);
  EXPECT_EQ(events, std::vector<std::string>{messageEvent(kFormulaCodeTooLarge)});
  EXPECT_DOUBLE_EQ(BearingRegional(table, 5, 4000), 200);
  EXPECT_EQ(table.record(101).formulaType, " 1 ");
  EXPECT_DOUBLE_EQ(ModulusRegional(table, 101, 2000), 0.004 * 2 + 1);
  EXPECT_EQ(table.record(300).spare, "");
  EXPECT_EQ(table.record(7).formulaType, "");

  formulaFile(header(18) + "5, 1, 2, 100, 0, 0.5, 0, x\n5,0,2");
  table = load("", events);
  EXPECT_EQ(table.record(5).unitFlag, "0");
  EXPECT_EQ(table.record(5).a, "100");
  EXPECT_DOUBLE_EQ(BearingRegional(table, 5, 4000), 100 * std::sqrt(4000.0));
}

TEST_F(FormulaFileTest, MissingFileAndNegativeCode) {
  std::vector<std::string> events;
  EXPECT_EQ(load("button OK\n", events).record(1).formulaType, "");
  EXPECT_EQ(events, std::vector<std::string>{messageEvent(kFormulaFileMissing)});

  formulaFile(header(18) + "-0.4,1,1,1,1,1,1,\n");  // rounds to 0
  EXPECT_EQ(load("", events).record(0).formulaType, "1");
  formulaFile(header(18) + "-1,1,1,1,1,1,1,\n");
  EXPECT_EQ(errorOf([&] { load("", events); }), 9);
}

// A code or a coefficient written as an overflow is refused as the file is
// read; the other items are texts.
TEST_F(FormulaFileTest, AnInfinitysTextForANumberIsAnOverflow) {
  std::vector<std::string> events;
  formulaFile(header(18) + "5,INF,NaN,100,0,0.5,0,nan(ind)\n");
  EXPECT_EQ(load("", events).record(5).formulaType, "NaN");
  for (const char* record : {"1.#INF,1,1,1,1,1,1,\n", "5,1,1,-nan(ind),1,1,1,\n", "5,1,1,1,1,1,INF,\n"}) {
    formulaFile(header(18) + record);
    EXPECT_EQ(errorOf([&] { load("", events); }), 6) << record;
  }
}

TEST(UserFormula, Shapes) {
  struct Case {
    FormulaRecord record;
    double ps;
    bool type4;
    double expected;
  };
  const std::vector<Case> cases{
      {{"1", "1", "0.5", "10", "", "", ""}, 4000, true, 12},
      {{"1", "2", "100", "0", "0.5", "0", "x"}, 4000, true, 200},
      {{"0", "2", "100", "0", "0.5", "0", "x"}, 4000, true, 6324.555320336758},
      {{"0", "3", "2", "10", "0.8", "100", ""}, 2500, true, 36.26527804403767},
      {{"1", "2", "3.5", "0.5", "0.9", "", ""}, 2000, false, 7.031230940757652},
      {{"1", "4", "50", "100", "", "", ""}, 2500, true, 119.89700043360187},
      {{"1", "4", "50", "100", "", "", ""}, 1000, true, 100},
      {{"1", "4", "50", "100", "", "", ""}, 2500, false, 0},  // a modulus has no type 4
      {{"0", "3", "1", "0", "1", "0", ""}, 4, true, 0},       // d = 0
      {{"0", "3", "1", "0", "1", "2", ""}, 4, true, 2},
      {{" 1 ", " 2 ", "100", "0", "0.5", "0", ""}, 4000, true, 200},  // spaces around
      {{"1", "2.0", "100", "0", "0.5", "0", ""}, 4000, true, 0},
      {{"1", "", "100", "0", "0.5", "0", ""}, 4000, true, 0},
      {{"1", "5", "100", "0", "0.5", "0", ""}, 4000, true, 0},
      {{"1.0", "1", "2", "0", "", "", ""}, 4000, true, 8000},  // unit "1.0" is kPa
  };
  // a × ln x / ln 10 is taken from left to right: grouped the other way the
  // last bit differs.
  EXPECT_EQ(UserFormula({"1", "4", "2.3", "0", "", "", ""}, 1234500, true), 7.110429516816287);
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(UserFormula(c.record, c.ps, c.type4), c.expected)
        << c.record.formulaType << " " << c.ps;
}

TEST(UserFormula, NoFiniteValueIsAnError) {
  // A negative base with a fractional power: invalid argument.
  EXPECT_EQ(errorOf([] { UserFormula({"0", "3", "1", "0", "0.5", "-2", ""}, 100, true); }), 5);
  // Results too large: overflow.
  EXPECT_EQ(errorOf([] { UserFormula({"0", "2", "1", "0", "400", "", ""}, 4000, true); }), 6);
  EXPECT_EQ(errorOf([] { UserFormula({"0", "1", "1E308", "0", "", "", ""}, 4000, true); }), 6);
  EXPECT_EQ(errorOf([] { UserFormula({"0", "3", "1", "0", "1", "1E-308", ""}, 4000, true); }), 6);
  // A negative base with a whole power has a value.
  EXPECT_DOUBLE_EQ(UserFormula({"0", "3", "1", "0", "3", "-1000", ""}, 2000, true), -8);
}

TEST(UserFormula, CodeRangesOfTheTwoMethods) {
  FormulaTable table;
  for (double code : {0.0, 100.0, 101.0, 200.0, 201.0})
    table.record(code) = {"0", "1", "1", "0", "", "", ""};  // f = ps
  EXPECT_EQ(BearingRegional(table, 100, 50), 50);
  EXPECT_EQ(BearingRegional(table, 0.3, 50), 50);  // record 0
  EXPECT_EQ(BearingRegional(table, 100.4, 50), 0);
  EXPECT_EQ(BearingRegional(table, 101, 50), 0);
  EXPECT_EQ(BearingRegional(table, 0, 50), 0);
  EXPECT_EQ(BearingRegional(table, 100, 0), 0);
  EXPECT_EQ(BearingRegional(table, 100, -5), 0);
  EXPECT_EQ(ModulusRegional(table, 101, 50), 50);
  EXPECT_EQ(ModulusRegional(table, 200, 50), 50);
  EXPECT_EQ(ModulusRegional(table, 100, 50), 0);
  EXPECT_EQ(ModulusRegional(table, 201, 50), 0);
}

TEST(LayerFormulaCodes, MatchedWithoutRegardToCase) {
  testsupport::ProjectFixture project;
  const common::ProjectPaths paths{project.data(), "XM1"};
  const std::vector<std::string> layers{"1", "A3", "2-1", "A3"};
  EXPECT_EQ(loadLayerFormulaCodes(paths, layers)[1].bearingCode, 0);  // no file

  project.write("JTCZLSJ.XM1",
                "a3,5,101,7,,,\n"
                "9,1,101,0,,,\n"
                "2-1,3,102,0,x,y,z\n"
                "2-1,4,103,0,x,y,z\n"
                "END,,,,,,\n"
                "1,6,104,0,,,\n");
  const auto codes = loadLayerFormulaCodes(paths, layers);
  ASSERT_EQ(codes.size(), 4u);
  EXPECT_EQ(codes[0].bearingCode, 0);
  EXPECT_EQ(codes[1].bearingCode, 5);
  EXPECT_EQ(codes[1].modulusCode, 101);
  EXPECT_EQ(codes[1].thirdCode, 7);
  EXPECT_EQ(codes[2].bearingCode, 4);  // the later record wins
  EXPECT_EQ(codes[2].modulusCode, 103);
  EXPECT_EQ(codes[3].bearingCode, 0);  // only the first layer of a code

  // A layer code that reads like an infinity is a code; a formula code
  // written as an overflow is refused where it is taken.
  project.write("JTCZLSJ.XM1", "INF,5,101,7,,,\nNaN,1.#INF,101,0,,,\nEND,,,,,,\n");
  EXPECT_EQ(loadLayerFormulaCodes(paths, {"inf"})[0].bearingCode, 5);
  EXPECT_EQ(errorOf([&] { loadLayerFormulaCodes(paths, {"NAN"}); }), 6);
}

}  // namespace
