// The double-bridge layer statistics results file SQTJJG, end to end on a
// small project in a temporary folder.

#include "tests/conetrak/sqtjjg_run.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/handoff.h"
#include "common/paths.h"
#include "tests/support/temp_dir.h"
#include "ui/script.h"

namespace {

using testsupport::TempDir;

const char* const kEnd16 = "END,END,END,END,END,END,END,END,END,END,END,END,END,END,END,END";

// Lines joined with CR LF, one after every line.
std::string crlf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// An SQT row as the layered-data builder writes it: hole,thickness, qc , fs .
std::string row(const std::string& hole, const std::string& thickness, const std::string& qc,
                const std::string& fs) {
  return hole + "," + thickness + ", " + qc + " , " + fs + " ";
}

class SqtjjgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::setApplicationName("Conetrak");
    common::setProgramFolder(dir.path());
    data = dir.path() + "data/";
    std::filesystem::create_directory(data);
    testsupport::writeGbkFile(dir.file("SJGX"), " 1 ," + data + ",GC1,ZK5,0\n");
  }

  void strata(const std::vector<std::string>& codes, bool end = true) {
    std::string text;
    for (const std::string& code : codes) text += code + ",粉土,0,0,0,0,0\n";
    if (end) text += "END,END,END,END,END,END,END\n";
    testsupport::writeGbkFile(data + "DCSH.GC1", text);
  }

  void layer(const std::string& code, const std::vector<std::string>& rows, bool end = true) {
    std::string text;
    for (const std::string& r : rows) text += r + "\n";
    if (end) text += "END,END,END,END\n";
    testsupport::writeGbkFile(data + "SQT" + code + ".GC1", text);
  }

  std::string results() const { return testsupport::readBytes(data + "SQTJJG.GC1"); }
  bool resultsExist() const { return std::filesystem::exists(data + "SQTJJG.GC1"); }

  // Runs sqtjjg with the script's answers; keeps the transcript lines.
  bool run(const std::string& script = "") {
    const std::string transcript = dir.file("transcript.txt");
    std::remove(transcript.c_str());
    ui::ScriptSession session(ui::parseScript(script), transcript);
    session.setFailHook([](int) { throw ui::ScriptFailure("script"); });
    ui::ScriptedDialogs dialogs(session);
    const bool done = testsupport::runSqtjjg(dialogs);
    EXPECT_TRUE(session.empty()) << "a box that was expected was not shown";
    events.clear();
    std::istringstream in(testsupport::readBytes(transcript));
    for (std::string line; std::getline(in, line);) events.push_back(line);
    return done;
  }

  static std::string message(const std::string& text) {
    return "message\tConetrak\tnone\tOK\t" + text + "\tOK";
  }

  TempDir dir;
  std::string data;
  std::vector<std::string> events;
};

TEST_F(SqtjjgTest, WritesTheLayersInStratumOrder) {
  strata({"1", "2", "3", "4", "5", "6", "7", "8", "9", "3"});
  // From the column data of one double-bridge hole.
  layer("1", {row("K2", "0.30", "1375", "33")});
  layer("2", {row("K2", "0.30", "2375", "52")});
  // Weights, a row too thin, a row with too small a qc, a zero fs.
  layer("3", {row("K1", "1.20", "2500", "45"), row("K1", "0.80", "3000", "50"),
              row("K2", "2.00", "2800", "0"), row("K3", "0.05", "9000", "80"),
              row("K3", "1.50", "3500", "60"), row("K4", "1.00", ".05", "10")});
  // Eleven holes from 1000 to 1100 and one of 20000: the 3-sigma cut takes
  // it out of qc; fs is the same everywhere.
  std::vector<std::string> cut;
  for (int i = 0; i < 11; ++i)
    cut.push_back(row("K" + std::to_string(i + 1), "1.00", std::to_string(1000 + 10 * i), "10"));
  cut.push_back(row("K12", "1.00", "20000", "10"));
  layer("4", cut);
  // Every fs 0: the fs line is the code and seven zeros.
  layer("5", {row("K1", "1.00", "2000", "0"), row("K2", "1.50", "2600", "0")});
  // 6 has no layer file; 7 holds the END line alone.
  layer("7", {});
  // No END line; thickness exactly 0.10 and qc exactly .1 are not kept; k1
  // and K1 are two holes.
  layer("8",
        {row("K1", "1.00", "500", "10"), row("k1", "1.00", "700", "20"),
         row("K3", "0.10", "900", "5"), row("K4", "1.00", ".1", "5")},
        false);
  // Ten holes of 100 and one of 10000: the 10000 is cut.
  std::vector<std::string> spike;
  for (int i = 0; i < 10; ++i) spike.push_back(row("K" + std::to_string(i + 1), "2.00", "100", "5"));
  spike.push_back(row("K11", "2.00", "10000", "5"));
  layer("9", spike);

  EXPECT_TRUE(run());
  EXPECT_TRUE(events.empty());
  const std::string layer3 = crlf({
      "\"3\",2700,3500,3,2954.54545454545,.148730326629009,2827.27272727273,2293.8253690273",
      "\"3\",47,60,2,52.5714285714286,.176630434782609,49.7857142857143,30.5233361308254",
  });
  EXPECT_EQ(results(),
            crlf({
                "\"1\",1375,1375,1,1375,0,1375,1375",
                "\"1\",33,33,1,33,0,33,33",
                "\"2\",2375,2375,1,2375,0,2375,2375",
                "\"2\",52,52,1,52,0,52,52",
            }) + layer3 +
                crlf({
                    "\"4\",1010,1090,11,1050,.0315869027652895,1030,1031.67775448188",
                    "\"4\",10,10,12,10,0,10,10",
                    "\"5\",2000,2600,2,2360,.183333115701559,2180,1332.67317893166",
                    "\"5\",0,0,0,0,0,0,0",
                    "\"8\",500,700,2,600,.235702260395516,550,264.207723880467",
                    "\"8\",10,20,2,15,.471404520791032,12.5,-1.78961380597667",
                    "\"9\",100,100,10,100,0,100,100",
                    "\"9\",5,5,11,5,0,5,5",
                }) +
                layer3 + crlf({kEnd16}));
}

TEST_F(SqtjjgTest, TwoHolesOfEqualWeight) {
  strata({"2"});
  layer("2", {row("K1", "1.00", "2000", "0"), row("K2", "1.00", "3000", "0")});
  EXPECT_TRUE(run());
  EXPECT_EQ(results(), crlf({"\"2\",2000,3000,2,2500,.282842712474619,2250,821.038619402333",
                             "\"2\",0,0,0,0,0,0,0", kEnd16}));
}

TEST_F(SqtjjgTest, LayerFileNameMatchesWithoutLetterCase) {
  strata({"a1"});
  testsupport::writeGbkFile(data + "sqtA1.gc1", row("K1", "1.00", "800", "8") + "\n");
  EXPECT_TRUE(run());
  EXPECT_EQ(results(), crlf({"\"a1\",800,800,1,800,0,800,800", "\"a1\",8,8,1,8,0,8,8", kEnd16}));
}

TEST_F(SqtjjgTest, StratumOrderStartingWithEnd) {
  strata({});
  layer("1", {row("K1", "1.00", "800", "8")});
  EXPECT_TRUE(run());
  EXPECT_EQ(results(), crlf({kEnd16}));
}

TEST_F(SqtjjgTest, OnlyTheFirstHundredLayers) {
  // The 101st record is not read, so even a record cut short there is
  // harmless.
  std::vector<std::string> codes;
  for (int i = 1; i <= 100; ++i) codes.push_back("L" + std::to_string(i));
  strata(codes, false);
  {
    std::string text = testsupport::readGbkFile(data + "DCSH.GC1");
    text += "L101,\r\n";
    testsupport::writeBytes(data + "DCSH.GC1", text);
  }
  layer("L100", {row("K1", "1.00", "800", "8")});
  layer("L101", {row("K1", "1.00", "900", "9")});
  EXPECT_TRUE(run());
  EXPECT_EQ(results(),
            crlf({"\"L100\",800,800,1,800,0,800,800", "\"L100\",8,8,1,8,0,8,8", kEnd16}));
}

TEST_F(SqtjjgTest, MissingStratumOrder) {
  EXPECT_FALSE(run("button OK"));
  EXPECT_EQ(events, std::vector<std::string>{message("没有地层顺序数数据")});
  EXPECT_FALSE(resultsExist());
}

TEST_F(SqtjjgTest, MissingHandoff) {
  std::filesystem::remove(dir.file("SJGX"));
  strata({"1"});
  EXPECT_FALSE(run("button OK"));
  EXPECT_EQ(events, std::vector<std::string>{message(common::handoffFailureMessage(53))});
  EXPECT_FALSE(resultsExist());
}

TEST_F(SqtjjgTest, FailurePartWayShowsAMessageAndWritesNothing) {
  // The second layer file ends in the middle of a row: the failure is
  // reported and no results file is left, neither new nor truncated.
  strata({"1", "2", "3"});
  layer("1", {row("K1", "1.00", "800", "8")});
  testsupport::writeGbkFile(data + "SQT2.GC1", row("K1", "1.00", "800", "8") + "\nK2,2.00\n");
  layer("3", {row("K1", "1.00", "800", "8")});
  EXPECT_FALSE(run("button OK"));
  EXPECT_EQ(events, std::vector<std::string>{message("错误类型为 62 错误语句 50")});
  EXPECT_FALSE(resultsExist());

  // An older results file stays as it was.
  testsupport::writeBytes(data + "SQTJJG.GC1", "old\r\n");
  EXPECT_FALSE(run("button OK"));
  EXPECT_EQ(results(), "old\r\n");
}

// A hole key and a layer code that read like an infinity are names like
// any other; such a text for a thickness, a qc or an fs is an overflow a
// program wrote, refused at the read of its row.
TEST_F(SqtjjgTest, AnInfinitysTextIsANameOrAnOverflow) {
  strata({"INF"});
  std::string withAPlainKey;
  for (const char* key : {"K1", "NaN"}) {
    layer("INF", {row(key, "1.00", "800", "8"), row("K2", "1.00", "900", "9")});
    EXPECT_TRUE(run()) << key;
    if (withAPlainKey.empty()) withAPlainKey = results();
    EXPECT_EQ(results(), withAPlainKey) << key;
  }
  EXPECT_TRUE(withAPlainKey.starts_with("\"INF\",800,900,2,")) << withAPlainKey;

  for (const auto& [thickness, qc, fs] : {std::array<const char*, 3>{"1.#INF", "800", "8"},
                                          std::array<const char*, 3>{"1.00", "-nan(ind)", "8"},
                                          std::array<const char*, 3>{"1.00", "800", "INF"}}) {
    std::filesystem::remove(data + "SQTJJG.GC1");
    layer("INF", {row("K1", thickness, qc, fs), row("K2", "1.00", "900", "9")});
    EXPECT_FALSE(run("button OK"));
    EXPECT_EQ(events, std::vector<std::string>{message("错误类型为 6 错误语句 50")}) << thickness << qc << fs;
    EXPECT_FALSE(resultsExist());
  }
}

TEST_F(SqtjjgTest, StratumOrderCutShort) {
  // A last record cut short is a read past the end of DCSH.
  testsupport::writeGbkFile(data + "DCSH.GC1", "1,粉土,0,0,0,0,0\n2,粉土\n");
  layer("1", {row("K1", "1.00", "800", "8")});
  EXPECT_FALSE(run("button OK"));
  EXPECT_EQ(events, std::vector<std::string>{message("错误类型为 62 错误语句 20")});
  EXPECT_FALSE(resultsExist());
}

TEST_F(SqtjjgTest, LayerCodeThatCannotNameAFile) {
  strata({"1", "2/1"});
  layer("1", {row("K1", "1.00", "800", "8")});
  EXPECT_FALSE(run("button OK"));
  EXPECT_EQ(events, std::vector<std::string>{message("错误类型为 52 错误语句 40")});
  EXPECT_FALSE(resultsExist());
}

TEST_F(SqtjjgTest, RecordsOfOneLayerShareTheRecompute) {
  // The recompute runs the same layer steps without the cut.
  // Ten holes of 100 and one of 10000, 2 m each.
  int next = 0;
  const double spread[2] = {100, 5};
  const double spike[2] = {10000, 5};
  std::string key;
  const auto nextRow = [&](common::HoleRow& row) {
    if (next == 11) return false;
    key = "K" + std::to_string(++next);
    row = {key, 2.0, next == 11 ? spike : spread};
    return true;
  };
  const common::HoleValues holes = common::HoleWeightedMean(2, nextRow, 0.01, common::KeyComparison::Exact);
  const auto cut = conetrak::doubleBridgeLayerRecords("9", holes, common::kDoubleBridgeCutOptions);
  const auto kept = conetrak::doubleBridgeLayerRecords("9", holes, common::kWeightedTrimmedOptions);
  ASSERT_EQ(cut.size(), 2u);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(cut[0].count, 10);
  EXPECT_EQ(cut[0].mean, 100);
  EXPECT_EQ(kept[0].count, 11);
  EXPECT_EQ(kept[0].mean, 1000);
  EXPECT_EQ(kept[0].min, 100);
  EXPECT_EQ(kept[0].max, 100);
  const common::HoleValues none =
      common::HoleWeightedMean(2, [](common::HoleRow&) { return false; }, 0.01, common::KeyComparison::Exact);
  EXPECT_TRUE(conetrak::doubleBridgeLayerRecords("9", none, common::kDoubleBridgeCutOptions).empty());
}

}  // namespace
