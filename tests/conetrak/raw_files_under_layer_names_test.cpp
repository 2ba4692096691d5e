// Raw sounding files under the names of layer files: hole T5 of the sample
// has the raw files DQT5 and SQT5, and layer 5, listed in DCSH, has no layer
// file of its own. The readers of layer files treat such a file as missing,
// and the paged editors refuse it and leave it as it was. DK tells the two
// apart: only a DK that is not there leaves no hole to guard.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/handoff.h"
#include "conetrak/double/results_recompute.h"
#include "conetrak/prepare/layer_group_table.h"
#include "tests/conetrak/sqtjjg_run.h"
#include "conetrak/single/single_bridge_run.h"
#include "tests/support/program_run.h"
#include "tests/support/project_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::event;
using testsupport::gbkLines;
using testsupport::ProjectFixture;
using testsupport::runScripted;
using Lines = std::vector<std::string>;

// The sample's stratum order with layer 5 after its four layers (layer
// files for 2 to 4; layer 1 has none).
const char* const kStrataWithLayer5 =
    "1,杂填土,,,,,\n2,粉质黏土,,,,,\n3,粉土,,,,,\n4,粉砂,,,,,\n5,粉砂,,,,,\nEND,,,,,,\n";

// The sample laid into the fixture's program folder, its hand-off naming
// the data folder by absolute path, and layer 5 added to DCSH. T5's raw
// files are cut to whole groups of a layer file's items (3 for DQT, 4 for
// SQT), so that read as a layer file they would load without a failure.
void layProject(const ProjectFixture& p) {
  testsupport::laySampleProject(p.programFolder());
  testsupport::writeGbkFile(p.programFolder() + "SJGX", " 1 ," + p.data() + ",XM1,ZK1,0\n");
  p.write("DCSH.XM1", kStrataWithLayer5);
  p.write("DQT5.XM1",
          "0.0105\n0,259,250,241,238,218,245,259,234,221\n227,213,192,112,112,97,98,94,91,100\n");
  p.write("SQT5.XM1",
          "0.0101,0.00011\n0,0,241,308,255,496,243,530,254,409\n208,479,192,307,219,363,215,382,216,537\n"
          "193,285,219,537,243,413,115,296,108,340\n");
}

// SQTJJG of the sample without the 3-sigma cut: layers 2 to 4 only.
const Lines kDoubleResults{
    "\"2\",195.25,219.75,3,204.572580645161,.0624763546674887,199.911290322581,185.355367495247",
    "\"2\",372.4,410,3,392.525806451613,.0485319239048311,382.462903225806,363.882508255955",
    "\"3\",2960,4015,6,3250.7548245614,.123535220153511,3105.3774122807,2919.20832496062",
    "\"3\",43.6,63.4,5,50.648275862069,.160590349035583,47.1241379310345,42.9280676897752",
    "\"4\",8730.25,11240,3,10409.2073170732,.132504115687988,9569.72865853659,8335.37170397425",
    "\"4\",98.7,128.6,3,118.763029525032,.13832855561171,108.731514762516,94.0616953311108",
    "END,END,END,END,END,END,END,END,END,END,END,END,END,END,END,END",
};

// The double-bridge run's rewrite of SQTJJG.
bool runRecompute(ui::Dialogs& d) {
  const auto handoff = common::readHandoffOrTell(d);
  return handoff && conetrak::recomputeDoubleBridgeResults(d, *handoff);
}

TEST(RawFilesUnderLayerNames, DoubleBridgeResultsGiveTheRawFileNoLines) {
  ProjectFixture p;
  layProject(p);
  const std::string raw = p.bytes("SQT5.XM1");

  const auto cut = runScripted("", testsupport::runSqtjjg);
  EXPECT_TRUE(cut.result);
  EXPECT_TRUE(cut.events.empty());
  EXPECT_EQ(p.bytes("SQTJJG.XM1"), gbkLines(kDoubleResults));

  p.write("SQTJJG.XM1", "an older file\n");
  const auto recompute = runScripted("", runRecompute);
  EXPECT_TRUE(recompute.result);
  EXPECT_TRUE(recompute.events.empty());
  EXPECT_EQ(p.bytes("SQTJJG.XM1"), gbkLines(kDoubleResults));
  EXPECT_EQ(p.bytes("SQT5.XM1"), raw);
}

TEST(RawFilesUnderLayerNames, TheSingleBridgeRunGivesTheRawFileNoBlock) {
  ProjectFixture p;
  layProject(p);
  const std::string raw = p.bytes("DQT5.XM1");

  // Layers 2 to 4 are asked for their soil codes; layer 5 is not.
  conetrak::SingleBridgeRunResult result;
  const auto run = runScripted("answer 6\nanswer 3\nanswer 4\n", [&](ui::Dialogs& d) {
    result = conetrak::singleBridgeStatistics(d);
    return result.completed;
  });
  EXPECT_TRUE(run.result);
  EXPECT_TRUE(run.scriptUsedUp);
  EXPECT_EQ(run.events.size(), 3u);
  EXPECT_EQ(p.bytes("DQTJJG.XM1"),
            gbkLines({
                "\"2\",98.3,112.7,3,104.545454545455,.0694731455917472,101.422727272727,93.6247811158945",
                "\"3\",1282,6215,7,3404.41451612903,.432535173211157,2343.20725806452,2315.4486021712",
                "\"4\",6480,10350.5,4,8914.96679139382,.194413488984694,7697.48339569691,6931.54771619594",
                "END,END,END,END,END,END,END,END",
            }));
  EXPECT_EQ(result.table.layerCount(), 3);
  EXPECT_EQ(result.table.rowCount(), 27);
  EXPECT_EQ(p.bytes("DQT5.XM1"), raw);
}

// The runs look at every layer file before they write, and pass a raw
// file's name over as their readers do, whatever stands there: a pipe as
// T5's raw files stops none of them, where a pipe as a layer file would.
TEST(RawFilesUnderLayerNames, PassTheLookAtLayerFilesWhateverStandsThere) {
  ProjectFixture p;
  layProject(p);
  for (const char* name : {"DQT5.XM1", "SQT5.XM1"}) {
    std::filesystem::remove(p.data() + name);
    ASSERT_EQ(::mkfifo((p.data() + name).c_str(), 0644), 0);
  }

  const auto single = runScripted("answer 6\nanswer 3\nanswer 4\n", [](ui::Dialogs& d) {
    return conetrak::singleBridgeStatistics(d).completed;
  });
  EXPECT_TRUE(single.result);
  EXPECT_EQ(single.events.size(), 3u);
  const auto cut = runScripted("", testsupport::runSqtjjg);
  EXPECT_TRUE(cut.result);
  EXPECT_TRUE(cut.events.empty());
  const auto recompute = runScripted("", runRecompute);
  EXPECT_TRUE(recompute.result);
  EXPECT_TRUE(recompute.events.empty());
  EXPECT_EQ(p.bytes("SQTJJG.XM1"), gbkLines(kDoubleResults));
}

TEST(RawFilesUnderLayerNames, ThePagedEditorsRefuseTheRawFileAndCannotSave) {
  struct Case {
    const char* button;
    const char* file;
    const char* window;
  };
  const Case cases[] = {
      {"Command5", "DQT5.XM1", "舍弃单桥静探分层统计数据"},
      {"Command10", "SQT5.XM1", "舍弃双桥静探分层统计数据"},
  };
  for (const Case& c : cases) {
    ProjectFixture p;
    layProject(p);
    const std::string raw = p.bytes(c.file);
    // Saving and leaving is tried after the refusal.
    const std::string script = std::string("press ") + c.button + "\nanswer 5\nbutton OK\npress ML(6)\n";
    const auto run = testsupport::runProgram(CONETRAK_EXE, p.programFolder(), script);
    EXPECT_EQ(p.bytes(c.file), raw) << c.file;
    EXPECT_EQ(run.status, 3) << c.file << "\n" << run.stderrText;
    ASSERT_EQ(run.transcript.size(), 6u) << c.file << "\n" << run.stderrText;
    EXPECT_EQ(run.transcript[1], event({"input", "输入层号", "请输入层号", "ZK1", "5"})) << c.file;
    EXPECT_EQ(run.transcript[2],
              event({"message", "错误", "none", "OK",
                     "第5层统计数据文件与T5孔原始数据文件同名，请修改层号后再生成静探统计数据！", "OK"}))
        << c.file;
    EXPECT_EQ(run.transcript[3], event({"window", c.window})) << c.file;
    // Only leaving without saving remains.
    EXPECT_EQ(run.transcript[4].rfind("script-error\tan enabled control", 0), 0u) << run.transcript[4];
  }
}

// Each procedure that reads DK for its holes, as a run that is true when
// it ran to its end (the paged editor's load: when it loaded layer 5).
struct DkReader {
  const char* what;
  bool (*run)(ui::Dialogs&);
  // The procedure's box for any other failure, for a pipe in the place of
  // DK (at `dk`): a file access error, 75.
  std::string (*pipeBox)(const std::string& dk);
};

bool runSingleBridge(ui::Dialogs& d) { return conetrak::singleBridgeStatistics(d).completed; }

bool loadLayer5(ui::Dialogs& d) {
  std::optional<common::HandoffRecord> handoff = common::readHandoffOrTell(d);
  if (!handoff) return false;
  handoff->selectedNumber = "5";
  conetrak::LayerGroupTable table(conetrak::kSingleBridgeLayerEditor);
  return table.load(d, *handoff) != conetrak::LayerGroupTable::LoadState::Failed;
}

std::string box(const std::string& text, const std::string& title = "Conetrak", const std::string& icon = "none") {
  return event({"message", title, icon, "OK", text, "OK"});
}

const DkReader kDkReaders[] = {
    {"sqtjjg", testsupport::runSqtjjg, [](const std::string&) { return box("错误类型为 75 错误语句 25"); }},
    {"the recompute", runRecompute,
     [](const std::string& dk) { return box("错误 75：文件访问错误（" + dk + "）"); }},
    {"the single-bridge run", runSingleBridge, [](const std::string&) { return box("错误类型 75错误语句 65"); }},
    {"the paged editor's load", loadLayer5,
     [](const std::string&) { return box("错误类型为 75   错误语句为 0", "错误", "question"); }},
};

// A DK that is there but cannot be read as a hole list fails each
// procedure where it is read, before anything is written: a damaged one is
// named in place of the procedure's box for any other failure, a pipe in
// its place (read as no file) gets that box.
TEST(RawFilesUnderLayerNames, AHoleListThatCannotBeReadFailsWhereItIsRead) {
  for (const DkReader& reader : kDkReaders) {
    for (const bool pipe : {false, true}) {
      ProjectFixture p;
      layProject(p);
      const std::string dk = p.data() + "DK.XM1";
      if (pipe) {
        std::filesystem::remove(dk);
        ASSERT_EQ(::mkfifo(dk.c_str(), 0644), 0);
      } else {
        std::string holes = p.bytes("DK.XM1");
        holes.insert(holes.find('\r'), std::string(1, '\0'));
        p.writeBytes("DK.XM1", holes);
      }
      const auto before = p.snapshot();

      const auto run = runScripted("button OK\n", reader.run);
      const std::string shown =
          pipe ? reader.pipeBox(dk) : box("文件" + dk + "第1行含有空字符，文件可能已损坏，请核对！");
      EXPECT_FALSE(run.result) << reader.what << (pipe ? ", pipe" : ", damaged");
      EXPECT_EQ(run.events, Lines{shown}) << reader.what;
      EXPECT_EQ(p.snapshot(), before) << reader.what;
    }
  }
}

// Without DK there is no hole to guard: the runs go on.
TEST(RawFilesUnderLayerNames, WithoutAHoleListTheRunsGoOn) {
  for (bool (*run)(ui::Dialogs&) : {testsupport::runSqtjjg, runRecompute}) {
    ProjectFixture p;
    layProject(p);
    std::filesystem::remove(p.data() + "DK.XM1");
    const auto r = runScripted("", run);
    EXPECT_TRUE(r.result);
    EXPECT_TRUE(r.events.empty());
  }
}

}  // namespace
