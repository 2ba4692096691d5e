// The preparation steps through the real program on the sample site: column
// data (Command1), layered data of both kinds for all holes and for one zone
// (Command4, Command9), and the double-bridge results file.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/support/program_run.h"
#include "tests/support/project_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::dataFiles;
using testsupport::event;
using testsupport::gbkLines;
using testsupport::readBytes;
using testsupport::runProgram;
using testsupport::TempDir;

// The line the program logs when its menu window opens; every expected transcript in this file
// starts with it, before any prompt or box.
const std::string kWindow = event({"window", "自动生成静力触探柱状图数据(&I)"});

// The zone prompt as logged: title, prompt text, then "0" as the value offered and the script's
// answer last, so each layered step that asks for a zone adds one of these.
std::string zoneQuestion(const std::string& answer) {
  return event({"input", "分区统计", "统计哪个区{A区  B区  }[0-全部统计]", "0", answer});
}

TEST(PreparationOnTheSample, ColumnDataThenLayeredDataOfBothKinds) {
  TempDir dir;
  testsupport::laySampleProject(dir.path());
  const auto before = dataFiles(dir.path());

  // Each "answer 0" replies to the zone prompt of the press just before it, taking every zone.
  // Command1 gets no answer line because the column data step asks nothing.
  auto run = runProgram(CONETRAK_EXE, dir.path(),
                        "press Command1\npress Command4\nanswer 0\npress Command9\nanswer 0\n");
  EXPECT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(run.transcript, (std::vector<std::string>{kWindow, zoneQuestion("0"), zoneQuestion("0"),
                                                      event({"exit", "0"})}));
  // Files are compared as raw bytes against gbkLines, so the text's encoding is checked along with
  // the numbers.
  auto data = [&](const std::string& name) { return readBytes(dir.path() + "data/" + name); };

  // Column data: a default bottom from the hole depth, a neutral row, a
  // layer too thin to hold a reading, and a hole of kind "16" (taken here).
  EXPECT_EQ(data("YDQZK1.XM1"), gbkLines({"1, 1.2,2298.7,杂填土", "2, 3.4,1026.5,粉质黏土",
                                          "3, 5.1,3405.6,粉土", "4, 8,8486.0,粉砂"}));
  // Rows give a layer number, its bottom depth, two values and the soil name. The neutral W row
  // covers 1.5 to 1.8 and carries 0 as its name.
  EXPECT_EQ(data("YSQZK2.XM1"),
            gbkLines({"1, 1.5,2043.30,43.0,杂填土", "W, 1.8,408.33,8.1,0", "2, 3.6,951.69,28.9,粉质黏土",
                      "3, 5.3,3028.20,58.4,粉土", "4, 8,7960.87,93.8,粉砂"}));
  // Holds the same rows as YSQZK2 with four empty fields added at the end of each row.
  EXPECT_EQ(data("YSQ_ZK2.XM1"),
            gbkLines({"1, 1.5,2043.30,43.0,杂填土,,,,", "W, 1.8,408.33,8.1,0,,,,",
                      "2, 3.6,951.69,28.9,粉质黏土,,,,", "3, 5.3,3028.20,58.4,粉土,,,,",
                      "4, 8,7960.87,93.8,粉砂,,,,"}));
  // Layer 3 of ZK3 runs only from 3.5 to 3.51 (0.01 thick) and reads 0.0; this is the thin layer
  // the layered data drop.
  EXPECT_EQ(data("YDQZK3.XM1"), gbkLines({"1, 1,2391.3,杂填土", "2, 3.5,1049.8,粉质黏土",
                                          "3, 3.51,0.0,粉土", "4, 7.5,8737.1,粉砂"}));
  // ZK4 is built here but appears in none of the DQT files below: it is the kind "16" hole.
  EXPECT_EQ(data("YDQZK4.XM1"),
            gbkLines({"1, 1.1,2271.5,杂填土", "2, 3.3,1004.2,粉质黏土", "3, 6,3349.8,粉土"}));

  // Layered data: kind "16" left out, the thin layer dropped, the neutral
  // row's segment handed to the next named layer.
  EXPECT_EQ(data("DQT1.XM1"), gbkLines({"ZK1,1.20, 2298.7 ", "ZK3,1.00, 2391.3 ", "T5,1.30, 2447.4 ",
                                        "END,END,END"}));
  // ZK1's layer 3 is 5.1 - 3.4 = 1.70 thick. ZK3 is absent because its layer 3 is the 0.01 layer.
  EXPECT_EQ(data("DQT3.XM1"), gbkLines({"ZK1,1.70, 3405.6 ", "T5,1.70, 3448.9 ", "END,END,END"}));
  // ZK3's layer 4 starts at the dropped thin layer's bottom: 7.5 - 3.51 = 3.99.
  EXPECT_EQ(data("DQT4.XM1"),
            gbkLines({"ZK1,2.90, 8486 ", "ZK3,3.99, 8737.1 ", "T5,1.10, 8106 ", "END,END,END"}));
  // ZK2 appears twice in layer 2. The first row is the W segment, 1.8 - 1.5 = 0.30, with its
  // values 408.33 and 8.1. The second row is 3.6 - 1.8 = 1.80.
  EXPECT_EQ(data("SQT2.XM1"), gbkLines({"ZK2,0.30, 408.33 , 8.1 ", "ZK2,1.80, 951.69 , 28.9 ",
                                        "ZK3,2.50, 901.6 , 29.2 ", "T5,1.90, 940.89 , 29.3 ",
                                        "END,END,END,END"}));
  // Each layer gets two lines, the first from the larger value column (2043.3 is ZK2's layer 1)
  // and the second from the smaller one (43). The END row has sixteen fields.
  EXPECT_EQ(data("SQTJJG.XM1"),
            gbkLines({"\"1\",2043.3,2273.6,3,2181.74105263158,.0610990850204364,2112.52052631579,1981.30990555416",
                      "\"1\",43,48.9,3,45.6815789473684,.0655469884130546,44.3407894736842,41.1794166061275",
                      "\"2\",874.067142857143,940.89,3,904.189538461538,.037185590474732,889.128340659341,853.634847280232",
                      "\"2\",25.9285714285714,29.3,3,28.1723076923077,.0681029936804963,27.0504395604396,25.287506240609",
                      "\"3\",3003.86,3028.2,2,3016.03,.0057065012795232,3009.945,2975.16407999625",
                      "\"3\",57.4,58.4,2,57.9,.0122125523520994,57.65,56.2210386194023",
                      "\"4\",7631.93,7960.87,3,7748.98757381258,.0243047028827991,7690.45878690629,7465.80757044139",
                      "\"4\",89.1,93.8,3,92.4192554557125,.0275058941321173,90.7596277278562,88.5970367432538",
                      "END,END,END,END,END,END,END,END,END,END,END,END,END,END,END,END"}));

  // Hole T5's raw soundings have the names of layer-5 files: both stay.
  EXPECT_EQ(data("DQT5.XM1"), before.at("DQT5.XM1"));
  // before holds the files as laid, so these checks show the build wrote neither layer-5 name.
  EXPECT_EQ(data("SQT5.XM1"), before.at("SQT5.XM1"));
  // The raw soundings themselves are never touched.
  for (const char* raw : {"DQZK1.XM1", "SQZK2.XM1", "DQZK3.XM1", "SQZK3.XM1", "DQZK4.XM1"})
    EXPECT_EQ(data(raw), before.at(raw)) << raw;
}

// The first run's answer a区 is matched to the listed A区, and only ZK1 and ZK3 remain in the layer
// files.
TEST(PreparationOnTheSample, ZoneRestrictsTheHolesAndAnUnknownZoneChangesNothing) {
  TempDir dir;
  testsupport::laySampleProject(dir.path());
  auto first = runProgram(CONETRAK_EXE, dir.path(), "press Command1\npress Command4\nanswer a区\n");
  EXPECT_EQ(first.status, 0) << first.stderrText;
  EXPECT_EQ(readBytes(dir.path() + "data/DQT1.XM1"),
            gbkLines({"ZK1,1.20, 2298.7 ", "ZK3,1.00, 2391.3 ", "END,END,END"}));
  EXPECT_EQ(readBytes(dir.path() + "data/DQT3.XM1"), gbkLines({"ZK1,1.70, 3405.6 ", "END,END,END"}));

  // The snapshot is taken after the first run, so the unknown zone is checked against files that
  // were just built.
  const auto before = dataFiles(dir.path());
  // C区 is not among the listed zones, so a box follows the prompt; "button OK" closes it.
  auto second = runProgram(CONETRAK_EXE, dir.path(), "press Command9\nanswer C区\nbutton OK\n");
  EXPECT_EQ(second.status, 0) << second.stderrText;
  EXPECT_EQ(second.transcript,
            (std::vector<std::string>{kWindow, zoneQuestion("C区"),
                                      event({"message", "Conetrak", "none", "OK", "没有C区分区", "OK"}),
                                      event({"exit", "0"})}));
  // The unknown zone leaves every data file byte for byte as it was.
  EXPECT_EQ(dataFiles(dir.path()), before);
}

TEST(PreparationOnTheSample, MissingHoleListStopsEachStepWithItsMessage) {
  // The layered builders ask for the zone before they read the hole list.
  for (const char* step :
       {"press Command1\n", "press Command4\nanswer 0\n", "press Command9\nanswer 0\n"}) {
    // Each step gets a fresh folder so that it alone meets the missing DK.
    TempDir dir;
    testsupport::laySampleProject(dir.path());
    std::filesystem::remove(dir.path() + "data/DK.XM1");
    const auto before = dataFiles(dir.path());
    // Every step ends on a box here, so the script always closes one with OK.
    auto run = runProgram(CONETRAK_EXE, dir.path(), std::string(step) + "button OK\n");
    EXPECT_EQ(run.status, 0) << step;
    std::vector<std::string> expected{kWindow};
    // Only the layered steps have an answer line, and their zone prompt comes before the message.
    if (std::string(step).find("answer") != std::string::npos) expected.push_back(zoneQuestion("0"));
    expected.push_back(event({"message", "Conetrak", "none", "OK", "没有单孔数据!", "OK"}));
    expected.push_back(event({"exit", "0"}));
    EXPECT_EQ(run.transcript, expected) << step;
    EXPECT_EQ(dataFiles(dir.path()), before) << step;
  }
}

}  // namespace
