// The two windows' loads and the site-parameter save without widgets: the
// hand-off file, YHPB's fourteen lines and its kept hole filter, N0, the
// boxes' texts, the grid window's cases in their order and the capacity.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/error_frame.h"
#include "liqsand/data/grid_window_load.h"
#include "liqsand/data/point_file.h"
#include "liqsand/data/point_save.h"
#include "liqsand/data/site_parameters.h"
#include "liqsand/reports/liquefaction_results.h"
#include "tests/support/program_run.h"
#include "tests/support/project_fixture.h"
#include "tests/support/small_disk.h"

namespace {

using liqsand::LiquefactionState;
using liqsand::PointGrid;
using liqsand::SiteParameterForm;
using testsupport::event;
using testsupport::gbkLines;
using testsupport::messageEvent;
using testsupport::ProjectFixture;
using testsupport::runScripted;
using Lines = std::vector<std::string>;

const Lines kYhpb{"15", "1.80", "3", "", "4", "", "", "", "", "", "", "", "10", "8"};

std::string liqsandMessage(const std::string& text) { return messageEvent(text, "OK", "OK", "Liqsand"); }

struct Project : ProjectFixture {
  Project() {
    ui::setApplicationName("Liqsand");
    std::ofstream(programFolder() + "HJSZ.TXT") << "1\r\n2\r\n3\r\n4\r\n";
  }
};

// --- the site-parameter window ---

TEST(SiteParameterLoad, ANewProjectOpensWithTheDefaultsAndNoMessage) {
  Project p;
  auto run = runScripted("", [&](ui::Dialogs& d) {
    SiteParameterForm form(d);
    form.load();
    EXPECT_EQ(form.values.maxDepth, "15");
    EXPECT_EQ(form.values.intensity, "7");
    for (const std::string& box : form.values.boxes) EXPECT_EQ(box, "");
    EXPECT_EQ(form.fileLabel(), "数据文件名:" + p.data() + "YHPB.XM1");
    return true;
  });
  EXPECT_TRUE(run.events.empty());
}

TEST(SiteParameterLoad, AShortFileLeavesTheRestEmptyAndTypedValuesShowAsTyped) {
  Project p;
  p.writeBytes("YHPB.XM1", gbkLines({"18", "2.5", "3"}));
  runScripted("", [&](ui::Dialogs& d) {
    SiteParameterForm form(d);
    form.load();
    EXPECT_EQ(form.values.maxDepth, "18");
    EXPECT_EQ(form.values.boxes[0], "2.5");
    EXPECT_EQ(form.values.boxes[1], "3");
    EXPECT_EQ(form.values.boxes[11], "");
    EXPECT_EQ(form.values.intensity, "7");
    return true;
  });
}

// No hand-off file ends the program with the generic message rather
// than working on "YHPB." in the program folder.
TEST(SiteParameterLoad, WithoutTheHandoffFileTheProgramEnds) {
  Project p;
  std::filesystem::remove(p.programFolder() + "SJGX");
  auto run = runScripted("button OK\n", [&](ui::Dialogs& d) {
    SiteParameterForm(d).load();
    return true;
  });
  EXPECT_TRUE(run.endedProgram);
  EXPECT_EQ(run.events, (Lines{liqsandMessage("错误类型为 53 错误语句 0")}));
  EXPECT_FALSE(std::filesystem::exists(p.programFolder() + "YHPB."));
}

// A damaged hand-off file is named in place of the generic box, and the
// program ends as without the file.
TEST(SiteParameterLoad, ADamagedHandoffFileIsNamedAndTheProgramEnds) {
  Project p;
  testsupport::writeBytes(p.programFolder() + "SJGX", std::string(" 1 ,data/,XM1") + '\0' + ",K1,0\r\n");
  auto run = runScripted("button OK\n", [&](ui::Dialogs& d) {
    SiteParameterForm(d).load();
    return true;
  });
  EXPECT_TRUE(run.endedProgram);
  EXPECT_EQ(run.events, (Lines{liqsandMessage("文件" + p.programFolder() +
                                              "SJGX第1行含有空字符，文件可能已损坏，请核对！")}));
}

// A data directory that does not exist is named.
TEST(SiteParameterLoad, AMissingDataDirectoryIsNamed) {
  Project p;
  std::ofstream(p.programFolder() + "SJGX", std::ios::trunc) << " 1 ," << p.data() << "gone/,XM1,K1,0\r\n";
  auto run = runScripted("button OK\n", [&](ui::Dialogs& d) {
    SiteParameterForm(d).load();
    return true;
  });
  EXPECT_FALSE(run.endedProgram);
  EXPECT_EQ(run.events, (Lines{liqsandMessage("数据目录" + p.data() + "gone/不存在!")}));
}


struct N0Case {
  const char* text;
  bool accepted;
};

class N0Check : public testing::TestWithParam<N0Case> {};

TEST_P(N0Check, EmptyOrZeroIsRefused) { EXPECT_EQ(liqsand::n0Accepted(GetParam().text), GetParam().accepted); }

INSTANTIATE_TEST_SUITE_P(Texts, N0Check,
                         testing::Values(N0Case{"", false}, N0Case{"0", false}, N0Case{"0.0", false},
                                         N0Case{" 0", false}, N0Case{"abc", false}, N0Case{"击10", false},
                                         N0Case{"10", true}, N0Case{"6", true}, N0Case{"10击", true},
                                         N0Case{"-1", true}));

bool saveWith(ui::Dialogs& d, const std::function<void(liqsand::SiteParameters&)>& edit) {
  SiteParameterForm form(d);
  form.load();
  edit(form.values);
  return form.save();
}

TEST(SiteParameterSave, RefusesAnEmptyN0WithTheMessageAndWritesNothing) {
  Project p;
  auto run = runScripted("button OK\n", [&](ui::Dialogs& d) { return saveWith(d, [](auto&) {}); });
  EXPECT_FALSE(run.result);
  EXPECT_EQ(run.events, (Lines{liqsandMessage("标准贯入锤击数基准值No(击)为0,不允许!")}));
  EXPECT_FALSE(p.exists("YHPB.XM1"));
}

// N0 "10击" is saved as typed; the grid window's load takes it
// without stopping and its readers use its leading number.
TEST(SiteParameterSave, WritesFourteenLinesAsTypedAndN0TextSurvivesTheGridLoad) {
  Project p;
  auto run = runScripted("", [&](ui::Dialogs& d) {
    return saveWith(d, [](liqsand::SiteParameters& v) {
      v.maxDepth = "18";
      v.boxes[0] = "1.80";
      v.boxes[1] = "3";
      v.boxes[3] = "4";
      v.boxes[11] = "10击";
      v.intensity = "8";
    });
  });
  EXPECT_TRUE(run.result);
  EXPECT_EQ(p.bytes("YHPB.XM1"), gbkLines({"18", "1.80", "3", "", "4", "", "", "", "", "", "", "", "10击", "8"}));

  LiquefactionState s;
  PointGrid grid;
  auto load = runScripted("", [&](ui::Dialogs& d) { return liqsand::GridWindowLoad(d, s, grid); });
  EXPECT_TRUE(load.result);
  EXPECT_FALSE(load.endedProgram);
  EXPECT_EQ(s.referenceBlowCount, "10击");
  EXPECT_EQ(s.referenceBlowCountValue(), 10);
  EXPECT_EQ(liqsand::referenceBlowCountCell(s.referenceBlowCount), "标贯击数基准值N0:   10击");
  EXPECT_EQ(s.maxDepth, 18);
  EXPECT_EQ(s.checkedLayers, (Lines{"3", "4"}));
}

// The defaults "15" and "7" are only shown: a list emptied by the user is
// saved empty.
TEST(SiteParameterSave, EmptiedListsAreSavedEmpty) {
  Project p;
  auto run = runScripted("", [&](ui::Dialogs& d) {
    return saveWith(d, [](liqsand::SiteParameters& v) {
      v.maxDepth.clear();
      v.intensity.clear();
      v.boxes[11] = "6";
    });
  });
  EXPECT_TRUE(run.result);
  EXPECT_EQ(p.bytes("YHPB.XM1"), gbkLines({"", "", "", "", "", "", "", "", "", "", "", "", "6", ""}));
}

// The save keeps the hole filter on lines 15 to 34 (and nothing
// after it), else the filter could never be used.
TEST(SiteParameterSave, KeepsLines15To34OfTheExistingFile) {
  Project p;
  Lines old = kYhpb;
  for (int i = 1; i <= 21; ++i) old.push_back("ZK" + std::to_string(i));
  p.writeBytes("YHPB.XM1", gbkLines(old));
  auto run = runScripted("", [&](ui::Dialogs& d) {
    return saveWith(d, [](liqsand::SiteParameters& v) { v.boxes[0] = "2.00"; });
  });
  EXPECT_TRUE(run.result);
  Lines expected = kYhpb;
  expected[1] = "2.00";
  for (int i = 1; i <= 20; ++i) expected.push_back("ZK" + std::to_string(i));
  EXPECT_EQ(p.bytes("YHPB.XM1"), gbkLines(expected));
}

// A comma, a double quote or text GBK cannot hold never reaches YHPB.
TEST(SiteParameterSave, RefusesTextsARecordFileCannotHold) {
  for (const char* bad : {"3,4", "\"3", "粉😀"}) {
    Project p;
    p.writeBytes("YHPB.XM1", gbkLines(kYhpb));
    auto run = runScripted("button OK\n", [&](ui::Dialogs& d) {
      return saveWith(d, [&](liqsand::SiteParameters& v) { v.boxes[2] = bad; });
    });
    EXPECT_FALSE(run.result) << bad;
    EXPECT_EQ(run.events.size(), 1u) << bad;
    EXPECT_EQ(p.bytes("YHPB.XM1"), gbkLines(kYhpb)) << bad;
  }
}

// A number field the user typed must hold a number: a letter would be read
// as 0 (a maximum depth 0 judges nothing, an intensity 0 excludes no clay).
// The first such field is named; what YHPB holds is read by its own rule.
TEST(SiteParameterSave, RefusesATypedNumberFieldThatIsNoNumber) {
  using liqsand::SiteNumberField;
  struct Case {
    const char* what;
    std::function<void(liqsand::SiteParameters&)> edit;
    std::optional<SiteNumberField> field;
    std::string message;  // "" when saved
  };
  const std::string why = "必须是数值，请改正！";
  const Case cases[] = {
      {"dw", [](auto& v) { v.boxes[0] = "abc"; }, SiteNumberField::WaterDepth, "地下水位深度(m)" + why},
      {"maximum depth", [](auto& v) { v.maxDepth = "x"; }, SiteNumberField::MaxDepth, "液化判别最大深度(米)" + why},
      {"intensity", [](auto& v) { v.intensity = "七"; }, SiteNumberField::Intensity, "抗震设防烈度(7~9)" + why},
      {"N0 beyond the double range", [](auto& v) { v.boxes[11] = "1E999"; }, SiteNumberField::N0,
       "标准贯入锤击数基准值No(击)" + why},
      {"the first field top down",
       [](auto& v) {
         v.boxes[0] = "m";
         v.maxDepth = "m";
       },
       SiteNumberField::MaxDepth, "液化判别最大深度(米)" + why},
      // N0 without a number keeps its own message.
      {"N0 without a number", [](auto& v) { v.boxes[11] = "abc"; }, SiteNumberField::N0,
       "标准贯入锤击数基准值No(击)为0,不允许!"},
      {"a number with its unit", [](auto& v) { v.boxes[0] = "1.5m"; }, std::nullopt, ""},
      {"an emptied dw", [](auto& v) { v.boxes[0] = ""; }, std::nullopt, ""},
      {"layer codes are texts", [](auto& v) { v.boxes[1] = "粉土"; }, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    Project p;
    p.writeBytes("YHPB.XM1", gbkLines(kYhpb));
    std::optional<SiteNumberField> field;
    auto run = runScripted(c.message.empty() ? "" : "button OK\n", [&](ui::Dialogs& d) {
      SiteParameterForm form(d);
      form.load();
      c.edit(form.values);
      const bool saved = form.save();
      field = form.refusedNumberField();
      return saved;
    });
    EXPECT_EQ(run.result, c.message.empty()) << c.what;
    EXPECT_EQ(field, c.field) << c.what;
    if (c.message.empty()) continue;
    EXPECT_EQ(run.events, (Lines{liqsandMessage(c.message)})) << c.what;
    EXPECT_EQ(p.bytes("YHPB.XM1"), gbkLines(kYhpb)) << c.what;
  }
  // Texts as the file holds them are saved again as they stand.
  Project p;
  const Lines held{"x", "abc", "3", "", "", "", "", "", "", "", "", "", "10击", "y"};
  p.writeBytes("YHPB.XM1", gbkLines(held));
  auto run = runScripted("", [&](ui::Dialogs& d) { return saveWith(d, [](auto&) {}); });
  EXPECT_TRUE(run.result);
  EXPECT_EQ(p.bytes("YHPB.XM1"), gbkLines(held));
}

// A failed write is named with its cause, and the file stays.
TEST(SiteParameterSave, AWriteProtectedDiskIsNamedAndTheFileStays) {
  Project p;
  p.writeBytes("YHPB.XM1", gbkLines(kYhpb));
  testsupport::SmallDisk disk(p.data(), 256 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << "needs root to mount a small disk";
  disk.makeReadOnly();
  auto run = runScripted("button OK\n", [&](ui::Dialogs& d) {
    return saveWith(d, [](liqsand::SiteParameters& v) { v.boxes[0] = "2.00"; });
  });
  EXPECT_FALSE(run.result);
  EXPECT_EQ(run.events, (Lines{liqsandMessage("无法保存文件" + p.data() + "YHPB.XM1：写保护或没有权限")}));
  EXPECT_EQ(p.bytes("YHPB.XM1"), gbkLines(kYhpb));
}

TEST(SiteParameterWindow, EnterMovesToTheNextBoxAndFromBox10AndN0ToTheButton) {
  for (int i = 0; i < 10; ++i) EXPECT_EQ(liqsand::siteBoxEnterTarget(i), i + 1);
  EXPECT_EQ(liqsand::siteBoxEnterTarget(10), -1);
  EXPECT_EQ(liqsand::siteBoxEnterTarget(11), -1);
  const std::string help = liqsand::siteHelpText();
  EXPECT_EQ(help.substr(0, help.find("\r\n")), "帮助:  液化判别标贯锤击数基准值N0 (击)");
  EXPECT_NE(help.find("\r\n" + std::string(56, '~') + "\r\n"), std::string::npos);
  EXPECT_EQ(help.size() - help.rfind("括号内"), std::string("括号内数值用于设计基本地震加速度为0.15g和0.30g的地区\r\n").size());
  // The table's blanks line the numbers up under their columns.
  EXPECT_EQ(help,
            "帮助:  液化判别标贯锤击数基准值N0 (击)\r\n"
            "    设计地震分组\\抗震设防烈度     7度       8度      9度\r\n"
            "            第一组                 6 (8)    10(13)    16 \r\n"
            "         第二组、第三组            8(10)    12(15)    18 \r\n"
            "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\r\n"
            "括号内数值用于设计基本地震加速度为0.15g和0.30g的地区\r\n");
}

// --- the grid window's load ---

TEST(GridWindowLoad, WithoutAPointFileTheGridIsEmptyAndNothingIsSaid) {
  Project p;
  p.writeBytes("YHPB.XM1", gbkLines(kYhpb));
  LiquefactionState s;
  s.table.resize(3);
  PointGrid grid;
  auto run = runScripted("", [&](ui::Dialogs& d) { return liqsand::GridWindowLoad(d, s, grid); });
  EXPECT_TRUE(run.result);
  EXPECT_TRUE(run.events.empty());
  EXPECT_EQ(s.table.size(), 0u);
  EXPECT_TRUE(grid.prepared());
  EXPECT_EQ(grid.text(4, 0), " 1");
  EXPECT_EQ(s.checkedLayers, (Lines{"3", "4"}));
  EXPECT_TRUE(s.holeFilter.empty());
  EXPECT_EQ(s.waterDepth, 1.8);
  EXPECT_EQ(s.seismicIntensity, "8");
}

TEST(GridWindowLoad, WithoutYhpbItSaysSoAndLeavesTheGridUnprepared) {
  Project p;
  LiquefactionState s;
  PointGrid grid;
  auto run = runScripted("button OK\n", [&](ui::Dialogs& d) { return liqsand::GridWindowLoad(d, s, grid); });
  EXPECT_FALSE(run.result);
  EXPECT_FALSE(run.endedProgram);
  EXPECT_EQ(run.events, (Lines{messageEvent("没有判别砂土液化数据!", "OK", "OK", "错误")}));
  EXPECT_FALSE(grid.prepared());
}

// The generic message says "错误语句" before the label.
TEST(GridWindowLoad, WithoutTheHandoffFileTheGenericMessageEndsTheProgram) {
  Project p;
  std::filesystem::remove(p.programFolder() + "SJGX");
  LiquefactionState s;
  PointGrid grid;
  auto run = runScripted("button OK\n", [&](ui::Dialogs& d) { return liqsand::GridWindowLoad(d, s, grid); });
  EXPECT_TRUE(run.endedProgram);
  EXPECT_EQ(run.events, (Lines{liqsandMessage("错误类型 53 错误语句 0")}));
}

TEST(GridWindowLoad, SettingsHoleFilterAndTheEnvironmentNotice) {
  Project p;
  Lines yhpb = kYhpb;
  yhpb.insert(yhpb.end(), {"ZK1", "", "zk3"});
  p.writeBytes("YHPB.XM1", gbkLines(yhpb));
  std::ofstream(p.programFolder() + "XTPZ") << "1,1,1,1,45,1\r\n";
  std::filesystem::remove(p.programFolder() + "HJSZ.TXT");
  LiquefactionState s;
  PointGrid grid;
  auto run = runScripted("button OK\n", [&](ui::Dialogs& d) { return liqsand::GridWindowLoad(d, s, grid); });
  EXPECT_TRUE(run.result);
  EXPECT_DOUBLE_EQ(s.sampleLength, 0.45);
  EXPECT_EQ(s.holeFilter, (Lines{"ZK1", "zk3"}));
  EXPECT_EQ(run.events, (Lines{event({"message", "错误", "information", "OK",
                                      "没有HJSZ环境设置文件,运行软件包中环境设置,指明WINWORD.EXE所在路径!", "OK"})}));
}

// Codes that read like an infinity load as the texts they are: a hole
// "NAN" and a layer "INF" in the point file, layer codes and a hole filter
// in YHPB. Where a number stands such a text is an overflow a program
// wrote, refused as its file is loaded.
TEST(GridWindowLoad, AnInfinitysTextIsACodeOrAnOverflow) {
  const Lines points{"NAN,INF,3.65,5,9.5,1.80,1.20,4.00,,,,,3.40~4.60,,"};
  Lines yhpb = kYhpb;
  yhpb[2] = "INF";
  yhpb.insert(yhpb.end(), {"NaN", "nan(ind)"});
  {
    Project p;
    p.writeBytes("JZBGYHSJ.XM1", gbkLines(points));
    p.writeBytes("YHPB.XM1", gbkLines(yhpb));
    LiquefactionState s;
    PointGrid grid;
    auto run = runScripted("", [&](ui::Dialogs& d) { return liqsand::GridWindowLoad(d, s, grid); });
    EXPECT_TRUE(run.result);
    EXPECT_TRUE(run.events.empty());
    ASSERT_EQ(s.table.size(), 1u);
    EXPECT_EQ(s.table[0][0], "NAN");
    EXPECT_EQ(s.table[0][1], "INF");
    EXPECT_EQ(s.checkedLayers, (Lines{"INF", "4"}));
    EXPECT_EQ(s.holeFilter, (Lines{"NaN", "nan(ind)"}));
  }
  struct Case {
    const char* what;
    int line;  // of YHPB, from 1; 0: the point file's depth; -1: XTPZ's item 5
    const char* text;
    const char* message;
  };
  for (const Case& c : {Case{"a depth in the point file", 0, "-nan(ind)", "错误类型 6 错误语句 100"},
                        Case{"the sampler length", -1, "1.#INF", "错误类型 6 错误语句 210"},
                        Case{"the maximum depth", 1, "INF", "错误类型 6 错误语句 300"},
                        Case{"dw", 2, "1.#IND", "错误类型 6 错误语句 300"},
                        Case{"N0", 13, "nan(snan)", "错误类型 6 错误语句 300"},
                        Case{"the intensity", 14, "Infinity", "错误类型 6 错误语句 300"}}) {
    Project p;
    Lines pointsHere = points;
    if (c.line == 0) pointsHere[0].replace(pointsHere[0].find("3.65"), 4, c.text);
    p.writeBytes("JZBGYHSJ.XM1", gbkLines(pointsHere));
    Lines yhpbHere = yhpb;
    if (c.line > 0) yhpbHere[c.line - 1] = c.text;
    p.writeBytes("YHPB.XM1", gbkLines(yhpbHere));
    std::ofstream(p.programFolder() + "XTPZ") << "1,1,1,1," << (c.line == -1 ? c.text : "45") << ",1\r\n";
    LiquefactionState s;
    PointGrid grid;
    auto run = runScripted("button OK\n", [&](ui::Dialogs& d) { return liqsand::GridWindowLoad(d, s, grid); });
    EXPECT_TRUE(run.endedProgram) << c.what;
    EXPECT_EQ(run.events, (Lines{liqsandMessage(c.message)})) << c.what;
  }
}

// The maximum depth becomes a whole number once YHPB is closed: a depth
// too large for one fails at that stage's label, not the reading's.
TEST(GridWindowLoad, AMaximumDepthOutOfRangeFailsAfterTheReading) {
  Project p;
  Lines yhpb = kYhpb;
  yhpb[0] = "40000";
  p.writeBytes("YHPB.XM1", gbkLines(yhpb));
  LiquefactionState s;
  PointGrid grid;
  auto run = runScripted("button OK\n", [&](ui::Dialogs& d) { return liqsand::GridWindowLoad(d, s, grid); });
  EXPECT_TRUE(run.endedProgram);
  EXPECT_EQ(run.events, (Lines{liqsandMessage("错误类型 6 错误语句 350")}));
  EXPECT_EQ(s.checkedLayers, (Lines{"3", "4"})) << "the file was read to its end";
}

// One capacity, 2900 points: a longer file loads its first 2900 with
// a message that says a save keeps only those, and the program goes on;
// the save then writes those 2900.
TEST(GridWindowLoad, ALongerPointFileLoadsTheFirst2900WithAMessage) {
  Project p;
  p.writeBytes("YHPB.XM1", gbkLines(kYhpb));
  Lines records;
  for (int i = 1; i <= 2950; ++i) records.push_back("ZK" + std::to_string(i) + ",3,1.5,5,,1.8,,,,,,,,,");
  p.writeBytes("JZBGYHSJ.XM1", gbkLines(records));
  LiquefactionState s;
  PointGrid grid;
  const std::string path = p.data() + "JZBGYHSJ.XM1";
  auto run = runScripted("button OK\n", [&](ui::Dialogs& d) { return liqsand::GridWindowLoad(d, s, grid); });
  EXPECT_TRUE(run.result);
  EXPECT_FALSE(run.endedProgram);
  EXPECT_EQ(run.events, (Lines{liqsandMessage(liqsand::pointFileLoadCapacityMessage(path))}));
  EXPECT_EQ(liqsand::pointFileLoadCapacityMessage(path),
            "数据文件" + path + "中的数据点超过2900个，只读入前2900个!存盘时只保存这2900个数据点!");
  ASSERT_EQ(s.table.size(), 2900u);
  EXPECT_EQ(grid.text(2903, 1), "ZK2900");
  auto save = runScripted("", [&](ui::Dialogs& d) { return liqsand::SaveLiquefactionTable(d, s); });
  EXPECT_TRUE(save.result);
  liqsand::LiquefactionTable again;
  EXPECT_FALSE(liqsand::readPointFile(path, again));
  EXPECT_EQ(again.size(), 2900u);
}

}  // namespace
