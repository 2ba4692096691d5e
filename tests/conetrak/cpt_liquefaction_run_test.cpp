// The liquefaction dialog's parameters file, its opening and confirm
// steps, and the judgement run on small projects in a temporary folder:
// the file JTYHPB byte for byte, the messages of the failure cases, and
// the document the run builds (its paragraphs and tables as the word-table
// layer holds them).

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/error_frame.h"
#include "common/errors.h"
#include "common/gbk.h"
#include "conetrak/liquefaction/cpt_liquefaction_check.h"
#include "conetrak/liquefaction/cpt_liquefaction_params.h"
#include "conetrak/liquefaction/cpt_liquefaction_report.h"
#include "conetrak/liquefaction/liquefaction_dialog.h"
#include "common/handoff.h"
#include "office/report_delivery.h"
#include "tests/support/error_number.h"
#include "tests/support/program_run.h"
#include "tests/support/project_fixture.h"

namespace {

namespace fs = std::filesystem;
using conetrak::CptLiquefactionParams;
using conetrak::CptLiquefactionReport;
using conetrak::SoundingPass;
using testsupport::gbkLines;
using testsupport::messageEvent;
using testsupport::ProjectFixture;
using testsupport::runScripted;
using Lines = std::vector<std::string>;

// --- The parameters file

CptLiquefactionParams someParams() {
  CptLiquefactionParams p;
  p.boxes[0] = "5.5";
  p.boxes[1] = "4.60";
  p.boxes[2] = "1.8";
  p.boxes[3] = "W";
  p.boxes[15] = "3";
  p.boxes[16] = "4";
  p.alphaTexts[0] = conetrak::kAlphaSilt7;
  p.alphaTexts[1] = conetrak::kAlphaSand;
  return p;
}

Lines fileLines(const CptLiquefactionParams& p) { return conetrak::cptLiquefactionParamsLines(p); }

TEST(LiquefactionParamsFile, ThirtyFiveLinesAsShownAndReadBackTheSame) {
  ProjectFixture fx;
  CptLiquefactionParams p = someParams();
  p.boxes[4] = "  4-1 ";  // blanks typed around a value are saved...
  conetrak::writeCptLiquefactionParams(fx.data() + "JTYHPB.XM1", p);
  Lines expected(35);
  expected[0] = "5.5", expected[1] = "4.60", expected[2] = "1.8", expected[3] = "W", expected[4] = "  4-1 ";
  expected[15] = "3", expected[16] = "4", expected[25] = "3<IP<=7粉土  αP=0.60", expected[26] = "砂土αP=1";
  EXPECT_EQ(fx.bytes("JTYHPB.XM1"), gbkLines(expected));

  CptLiquefactionParams back;
  conetrak::readCptLiquefactionParams(fx.data() + "jtyhpb.xm1", back);
  p.boxes[4] = "4-1";  // ...and dropped when read back; blanks inside stay
  EXPECT_EQ(back, p);
}

TEST(LiquefactionParamsFile, AShortFileKeepsTheValuesHeldAndACommaShiftsTheRest) {
  ProjectFixture fx;
  CptLiquefactionParams held = someParams();
  fx.write("JTYHPB.XM1", "6\n5\n");
  CptLiquefactionParams p = held;
  conetrak::readCptLiquefactionParams(fx.data() + "JTYHPB.XM1", p);
  EXPECT_EQ(p.boxes[0], "6");
  EXPECT_EQ(p.boxes[1], "5");
  EXPECT_EQ(p.boxes[2], "1.8");
  EXPECT_EQ(p.alphaTexts, held.alphaTexts);

  // The fault the dialog refuses to write: "3,4" in the first muck box.
  Lines lines = fileLines(someParams());
  lines[3] = "3,4";
  fx.writeBytes("JTYHPB.XM1", gbkLines(lines));
  p = {};
  conetrak::readCptLiquefactionParams(fx.data() + "JTYHPB.XM1", p);
  EXPECT_EQ(p.boxes[3], "3");
  EXPECT_EQ(p.boxes[4], "4");
  EXPECT_EQ(p.judged(0), "");   // "3" moved on to the next box
  EXPECT_EQ(p.judged(1), "3");
  EXPECT_EQ(p.alphaTexts[9], "");  // the last text is lost

  EXPECT_THROW(conetrak::readCptLiquefactionParams(fx.data() + "NONE.XM1", p), common::ProgramError);
}

// Layer codes and αP texts that read like an infinity are texts; ps0, qc0
// and dw written as an overflow are refused as the file is read.
TEST(LiquefactionParamsFile, AnInfinitysTextIsACodeOrAnOverflow) {
  ProjectFixture fx;
  Lines lines = fileLines(someParams());
  lines[3] = "INF", lines[15] = "NaN", lines[25] = "nan(ind)";
  fx.writeBytes("JTYHPB.XM1", gbkLines(lines));
  CptLiquefactionParams p;
  conetrak::readCptLiquefactionParams(fx.data() + "JTYHPB.XM1", p);
  EXPECT_EQ(p.muck(0), "INF");
  EXPECT_EQ(p.judged(0), "NaN");
  EXPECT_EQ(p.alphaTexts[0], "nan(ind)");
  for (size_t box = 0; box < 3; ++box) {
    Lines overflowed = fileLines(someParams());
    overflowed[box] = "-1.#IND";
    fx.writeBytes("JTYHPB.XM1", gbkLines(overflowed));
    EXPECT_EQ(testsupport::errorOf([&] { conetrak::readCptLiquefactionParams(fx.data() + "JTYHPB.XM1", p); }),
              common::err::Overflow)
        << box;
  }
}

TEST(LiquefactionParamsFile, TextGbkCannotHoldIsNeverWritten) {
  ProjectFixture fx;
  fx.write("JTYHPB.XM1", "old\n");
  CptLiquefactionParams p = someParams();
  p.boxes[5] = "😀";
  EXPECT_THROW(conetrak::writeCptLiquefactionParams(fx.data() + "JTYHPB.XM1", p), common::NotGbkError);
  EXPECT_EQ(fx.bytes("JTYHPB.XM1"), gbkLines({"old"}));
}

TEST(LiquefactionParamsFile, TheFirstTextThatCannotBeSavedIsNamed) {
  struct Case {
    const char* what;
    std::function<void(CptLiquefactionParams&)> change;
    std::optional<std::string> refusal;
  };
  const std::string why = "中不能有逗号或双引号，请改正后再确定！";
  const Case cases[] = {
      {"every text as it may be", [](CptLiquefactionParams&) {}, std::nullopt},
      {"a comma in ps0", [](CptLiquefactionParams& p) { p.boxes[0] = "5,5"; }, "比贯入阻力基准值PsO(MPa)" + why},
      {"a quote in qc0", [](CptLiquefactionParams& p) { p.boxes[1] = "4.6\""; }, "锥尖阻力基准值qcO(MPa)" + why},
      {"a comma in dw", [](CptLiquefactionParams& p) { p.boxes[2] = "1,8"; }, "地下水位深度(m)" + why},
      {"the last muck box", [](CptLiquefactionParams& p) { p.boxes[14] = "a,b"; }, "淤泥及淤泥质土第12格" + why},
      {"the first judged code", [](CptLiquefactionParams& p) { p.boxes[15] = "3,"; }, "需判断液化地层第1行的层号" + why},
      {"an αP of an empty entry", [](CptLiquefactionParams& p) { p.alphaTexts[7] = ","; },
       "需判断液化地层第8行的αP" + why},
      {"boxes come before combos",
       [](CptLiquefactionParams& p) {
         p.alphaTexts[0] = ",";
         p.boxes[24] = "\"";
       },
       "需判断液化地层第10行的层号" + why},
      {"an unknown αP of a judged entry", [](CptLiquefactionParams& p) { p.alphaTexts[1] = "0.5"; },
       "需判断液化地层第2行的αP“0.5”无法识别，请选择“砂土αP=1”、“3<IP<=7粉土  αP=0.60”或“7<IP<=10粉土 "
       "αP=0.46”，或输入1、0.60、0.46！"},
      // A line break pasted into a box would put its value on two lines.
      {"a line break in a muck box", [](CptLiquefactionParams& p) { p.boxes[4] = "3\n4"; },
       "淤泥及淤泥质土第2格中不能有换行，请改正后再确定！"},
      {"a carriage return in an αP combo", [](CptLiquefactionParams& p) { p.alphaTexts[0] = "0.6\r"; },
       "需判断液化地层第1行的αP中不能有换行，请改正后再确定！"},
      {"the first box in order is named, whatever its fault",
       [](CptLiquefactionParams& p) {
         p.boxes[2] = "1.8\r\n";
         p.boxes[3] = "W,3";
       },
       "地下水位深度(m)中不能有换行，请改正后再确定！"},
      {"an unknown αP of an entry without a code", [](CptLiquefactionParams& p) { p.alphaTexts[2] = "0.5"; },
       std::nullopt},
      {"an entry of blanks alone is empty",
       [](CptLiquefactionParams& p) {
         p.boxes[17] = "  ";
         p.alphaTexts[2] = "0.5";
       },
       std::nullopt},
  };
  for (const Case& c : cases) {
    CptLiquefactionParams p = someParams();
    c.change(p);
    EXPECT_EQ(conetrak::paramsRefusal(p), c.refusal) << c.what;
  }
}

// Only a number box whose text was typed is checked: what the file holds
// stays read by the file's rule.
TEST(LiquefactionParamsFile, ATypedNumberBoxThatIsNoNumberIsNamed) {
  struct Case {
    const char* what;
    std::function<void(CptLiquefactionParams&)> change;
    std::optional<int> box;
  };
  const Case cases[] = {
      {"a letter typed as ps0", [](CptLiquefactionParams& p) { p.boxes[0] = "abc"; }, 0},
      {"a unit without a number as qc0", [](CptLiquefactionParams& p) { p.boxes[1] = "MPa"; }, 1},
      {"dw beyond the double range", [](CptLiquefactionParams& p) { p.boxes[2] = "1E999"; }, 2},
      {"the first box in order is named",
       [](CptLiquefactionParams& p) {
         p.boxes[2] = "x";
         p.boxes[1] = "y";
       },
       1},
      {"a number with its unit", [](CptLiquefactionParams& p) { p.boxes[1] = "4.6MPa"; }, std::nullopt},
      {"an emptied box", [](CptLiquefactionParams& p) { p.boxes[0] = ""; }, std::nullopt},
      {"blanks alone", [](CptLiquefactionParams& p) { p.boxes[2] = "  "; }, std::nullopt},
      {"layer codes are texts", [](CptLiquefactionParams& p) { p.boxes[3] = "W1"; }, std::nullopt},
      {"αP combos keep their own check", [](CptLiquefactionParams& p) { p.alphaTexts[5] = "x"; },
       std::nullopt},
  };
  for (const Case& c : cases) {
    CptLiquefactionParams shown = someParams();
    c.change(shown);
    EXPECT_EQ(conetrak::refusedNumberBox(shown, someParams()), c.box) << c.what;
    // The same text read from the file is not checked.
    EXPECT_EQ(conetrak::refusedNumberBox(shown, shown), std::nullopt) << c.what;
  }
}

TEST(LiquefactionDialogTexts, TheHelpTextByteForByte) {
  EXPECT_EQ(conetrak::liquefactionHelpText(),
            "帮助:1. Pso、qco(MPa)值\r\n"
            "       抗震设防烈度     7度         8度          9度\r\n"
            "          Pso        5.0~6.0    11.5~13.0    18.0~20.0\r\n"
            "          qco        4.6~5.5    10.5~11.8    16.4~18.2\r\n"
            "     2.αP值 \r\n"
            "       砂土αP=1  3<IP<=7粉土 αP=0.60   7<IP<=10粉土 αP=0.46\r\n"
            "注意:使用该功能前必须先自动生成静力触探柱状图数据!");
}

// --- The dialog's opening and confirm steps

TEST(LiquefactionDialogOpening, TheFileFillsTheStateAMissingOneKeepsItWithoutAWord) {
  ProjectFixture fx;
  testsupport::writeGbkFile(fx.programFolder() + "HJSZ.TXT", "1,1,1,1\n");
  conetrak::LiquefactionDialogState state;
  auto open = [&] {
    return runScripted("", [&](ui::Dialogs& d) {
      conetrak::loadLiquefactionDialog(d, state);
      return true;
    });
  };
  // No file at the first opening: all empty, nothing shown.
  auto run = open();
  EXPECT_TRUE(run.events.empty());
  EXPECT_EQ(state.params, CptLiquefactionParams{});
  EXPECT_EQ(state.paths.dataDir, fx.data());
  EXPECT_EQ(state.paths.projectExt, "XM1");

  fx.writeBytes("JTYHPB.XM1", gbkLines(fileLines(someParams())));
  open();
  EXPECT_EQ(state.params, someParams());

  // Gone again: the texts held stay; a short file replaces only its own.
  fs::remove(fx.data() + "JTYHPB.XM1");
  run = open();
  EXPECT_TRUE(run.events.empty());
  EXPECT_EQ(state.params, someParams());
  fx.write("JTYHPB.XM1", "7\n");
  open();
  EXPECT_EQ(state.params.boxes[0], "7");
  EXPECT_EQ(state.params.boxes[1], "4.60");
}

TEST(LiquefactionDialogOpening, MissingHandoffEndsTheProgramMissingEnvironmentOnlyTells) {
  ProjectFixture fx;
  conetrak::LiquefactionDialogState state;
  auto open = [&](const std::string& script) {
    return runScripted(script, [&](ui::Dialogs& d) {
      conetrak::loadLiquefactionDialog(d, state);
      return true;
    });
  };
  auto run = open("button OK\n");
  EXPECT_TRUE(run.result);
  EXPECT_FALSE(run.endedProgram);
  EXPECT_EQ(run.events, (Lines{testsupport::event({"message", "错误", "information", "OK",
                                                   common::kEnvironmentNotice, "OK"})}));

  fs::remove(fx.programFolder() + "SJGX");
  run = open("button OK\n");
  EXPECT_TRUE(run.endedProgram);
  EXPECT_EQ(run.events, (Lines{messageEvent("错误类型为 53 错误语句 0")}));
}

TEST(LiquefactionDialogConfirm, ARefusedTextChangesNothingAndRunsNothing) {
  ProjectFixture fx;
  conetrak::LiquefactionDialogState state;
  state.paths = {fx.data(), "XM1"};
  CptLiquefactionParams shown = someParams();
  shown.boxes[3] = "W,3";
  const auto run = runScripted("button OK\n", [&](ui::Dialogs& d) {
    return conetrak::confirmLiquefactionDialog(d, state, shown) == conetrak::ConfirmResult::Refused;
  });
  EXPECT_TRUE(run.result);
  EXPECT_EQ(run.events, (Lines{messageEvent("淤泥及淤泥质土第1格中不能有逗号或双引号，请改正后再确定！")}));
  EXPECT_EQ(state.params, CptLiquefactionParams{});
  EXPECT_FALSE(fx.exists("JTYHPB.XM1"));
}

// A text GBK cannot hold is refused by its box before anything is saved;
// one that came from JTYHPB (a byte there that is no GBK reads as "�")
// names the file too, so that it can be found and mended.
TEST(LiquefactionDialogConfirm, ATextGbkCannotHoldIsRefusedByItsBoxAndItsFile) {
  struct Case {
    const char* what;
    std::function<void(CptLiquefactionParams&)> edit;
    bool read;  // the text is also the one last loaded
    std::string place;
    std::string character;
  };
  const Case cases[] = {
      {"typed", [](auto& p) { p.boxes[3] = "W😀"; }, false, "“淤泥及淤泥质土第1格”", "😀"},
      {"read", [](auto& p) { p.boxes[3] = "W\uFFFD"; }, true, "“淤泥及淤泥质土第1格”", "\uFFFD"},
      {"a layer code read", [](auto& p) { p.boxes[16] = "4\uFFFD"; }, true, "“需判断液化地层第2行的层号”", "\uFFFD"},
  };
  for (const Case& c : cases) {
    ProjectFixture fx;
    conetrak::LiquefactionDialogState state;
    state.paths = {fx.data(), "XM1"};
    CptLiquefactionParams shown = someParams();
    c.edit(shown);
    if (c.read) state.params = shown;
    const CptLiquefactionParams held = state.params;
    const std::string path = state.paths.projectFilePath("JTYHPB");
    const auto run = runScripted("button OK\n", [&](ui::Dialogs& d) {
      return conetrak::confirmLiquefactionDialog(d, state, shown) == conetrak::ConfirmResult::Refused;
    });
    EXPECT_TRUE(run.result) << c.what;
    const std::string from = c.read ? "（取自文件" + path + "）" : "";
    EXPECT_EQ(run.events, (Lines{messageEvent(c.place + "中的文本" + from + "含有无法以GBK编码保存的字符“" +
                                              c.character + "”，请改正！")}))
        << c.what;
    EXPECT_EQ(state.params, held) << c.what;
    EXPECT_FALSE(fs::exists(path)) << c.what;
  }
}

TEST(LiquefactionDialogConfirm, AParametersFileThatCannotBeWrittenIsNamedAndTheJudgementDoesNotRun) {
  // The project has no GCMC: a judgement that ran would say so.
  struct Case {
    const char* what;
    std::string dataDir;  // under the fixture's data folder
    std::string muck;     // the first muck box
    std::function<std::string(const std::string& path)> message;
  };
  const Case cases[] = {
      {"a missing data folder", "gone/", "W",
       [](const std::string& path) {
         return office::saveFailureText(path, common::ProgramError(common::err::PathNotFound));
       }},
  };
  for (const Case& c : cases) {
    ProjectFixture fx;
    conetrak::LiquefactionDialogState state;
    state.paths = {fx.data() + c.dataDir, "XM1"};
    CptLiquefactionParams shown = someParams();
    shown.boxes[3] = c.muck;
    const std::string path = state.paths.projectFilePath("JTYHPB");
    const auto run = runScripted("button OK\n", [&](ui::Dialogs& d) {
      return conetrak::confirmLiquefactionDialog(d, state, shown) == conetrak::ConfirmResult::NotSaved;
    });
    EXPECT_TRUE(run.result) << c.what;
    ASSERT_EQ(run.events.size(), 1u) << c.what;
    EXPECT_NE(run.events[0].find(c.message(path)), std::string::npos) << c.what << ": " << run.events[0];
    EXPECT_FALSE(fs::exists(path)) << c.what;
  }
}

// --- The judgement run

// DK from hole keys (kind 1 unless given as "key:kind"), ended by END.
std::string holeList(const Lines& holes) {
  std::string text;
  for (const std::string& h : holes) {
    const auto colon = h.find(':');
    text += h.substr(0, colon) + ",10.0,20.0,0,2.0,0,0,0,0,0," +
            (colon == std::string::npos ? "1" : h.substr(colon + 1)) + "\n";
  }
  return text + "END,,,,,,,,,,\n";
}

// A project: GCMC, DK, JTYHPB with ps0 = qc0 = 5, dw = 2 and layer "2"
// judged as sand.
void layProject(const ProjectFixture& fx, const Lines& holes) {
  fx.write("GCMC.XM1", "某工程,,,,,,\n");
  fx.write("DK.XM1", holeList(holes));
  Lines params(35);
  params[0] = "5", params[1] = "5", params[2] = "2", params[15] = "2", params[25] = conetrak::kAlphaSand;
  fx.writeBytes("JTYHPB.XM1", gbkLines(params));
}

// The document as lines: "p ALIGN TEXT" and "t K ROWS" (the table's first
// column, row by row, joined by "|").
Lines documentOf(const office::WordTableReport& doc) {
  Lines out;
  for (const auto& block : doc.blocks()) {
    if (!block.isTable) {
      out.push_back(std::string("p ") + (block.paragraph.alignment == office::ParagraphAlignment::Center ? "C " : "L ") +
                    block.paragraph.text);
      continue;
    }
    std::string rows;
    for (const auto& row : doc.tables()[block.table].rows) rows += (rows.empty() ? "" : "|") + row[0];
    out.push_back("t " + std::to_string(block.table + 1) + " " + rows);
  }
  return out;
}

struct JudgementRun {
  testsupport::ScriptedRun run;
  std::optional<conetrak::CptLiquefactionResult> result;
};

JudgementRun judge(const ProjectFixture& fx, const std::string& script = "") {
  JudgementRun j;
  j.run = runScripted(script, [&](ui::Dialogs& d) {
    j.result = conetrak::CptLiquefactionJudgement(d, {fx.data(), "XM1"});
    return j.result.has_value();
  });
  return j;
}

const Lines kHeading{"p L ", "p C 静力触探饱和砂土液化判别表", "p L 工程名称:某工程",
                     "p L 比贯入阻力基准值PsO(MPa) 5    锥尖阻力基准值qcO(MPa) 5     ", "p L 地下水位深度(m) 2"};

Lines withHeading(const Lines& rest) {
  Lines all = kHeading;
  all.insert(all.end(), rest.begin(), rest.end());
  return all;
}

TEST(CptLiquefactionRun, EachMissingFileStopsWithItsMessageAndBuildsNothing) {
  struct Case {
    const char* what;
    std::function<void(const ProjectFixture&)> spoil;
    std::string message;
  };
  const Case cases[] = {
      {"no project name", [](const ProjectFixture& fx) { fs::remove(fx.data() + "GCMC.XM1"); }, "没有工程名称数据"},
      {"no hole list", [](const ProjectFixture& fx) { fs::remove(fx.data() + "DK.XM1"); }, "没有单孔数据"},
      {"no parameters", [](const ProjectFixture& fx) { fs::remove(fx.data() + "JTYHPB.XM1"); },
       "没有静力触探判断饱和砂土液化数据"},
      // The hand-off file is read again; without it the run cannot know
      // its project.
      {"no hand-off file", [](const ProjectFixture& fx) { fs::remove(fx.programFolder() + "SJGX"); },
       "错误类型 53错误语句 0"},
      {"more than 10000 holes",
       [](const ProjectFixture& fx) {
         Lines holes;
         for (int i = 0; i <= 10000; ++i) holes.push_back("H" + std::to_string(i));
         holes.push_back("K16:16");  // kind 16 does not count; the 10001st hole does
         fx.write("DK.XM1", holeList(holes));
       },
       "错误类型 9错误语句 290"},
      // The dialog never saves such a text; a file changed by hand must not
      // give the layer some other layer's αp.
      {"an αP no layer can take",
       [](const ProjectFixture& fx) {
         Lines params = fileLines({});
         params[2] = "2", params[15] = "2", params[25] = "0.8";
         fx.writeBytes("JTYHPB.XM1", gbkLines(params));
         fx.write("YDQK1.XM1", "2, 4,1000.0,粉砂\n");
       },
       "错误类型 13错误语句 420"},
  };
  for (const Case& c : cases) {
    ProjectFixture fx;
    layProject(fx, {"K1"});
    c.spoil(fx);
    const auto j = judge(fx, "button OK\n");
    EXPECT_FALSE(j.result.has_value()) << c.what;
    EXPECT_EQ(j.run.events, (Lines{messageEvent(c.message)})) << c.what;
  }
}

TEST(CptLiquefactionRun, NoJudgedRowGivesTheHeadingOnly) {
  ProjectFixture fx;
  layProject(fx, {"K1", "K2"});
  // K1's layer 2 lies above the water table; K2 has no column data.
  fx.write("YDQK1.XM1", "1, 1,1000.0,1\n2, 2,1000.0,2\n");
  fx.write("YSQK1.XM1", "2, 1.5,1000.00,10.0,2\n");
  const auto j = judge(fx);
  ASSERT_TRUE(j.result);
  EXPECT_TRUE(j.run.events.empty());
  EXPECT_EQ(documentOf(j.result->document), withHeading({"p L "}));
}

TEST(CptLiquefactionRun, PassesHoleLinesAndTheSiteIndex) {
  ProjectFixture fx;
  // K1: both kinds, each liquefied (two terms of the site mean); K2 an
  // index of 0.000005 in both passes (a line in the first only); K3 of
  // kind 16 and K4 after END are never read; K5 has a table without a line.
  layProject(fx, {"K1", "K2", "K3:16", "K5"});
  fx.write("DK.XM1", holeList({"K1", "K2", "K3:16", "K5"}) + "K4,10.0,20.0,0,2.0,0,0,0,0,0,1\n");
  fx.write("YDQK1.XM1", "2, 4,0.0,粉砂\n");            // h 4, W 10: ILEi 40
  fx.write("YSQK1.XM1", "1, 1,900.00,10.0,1\n2, 3,2750.00,20.0,粉砂\n");  // du 1, Rcr 5.25: ILEi 9.52381
  fx.write("YDQK2.XM1", "2, 3,5499.99908,粉砂\n");     // Rcr 5.5: ILEi 0.0000050
  fx.write("YSQK2.XM1", "2, 3,5499.99908,1.0,粉砂\n");
  fx.write("YDQK3.XM1", "2, 4,0.0,粉砂\n");
  fx.write("YDQK4.XM1", "2, 4,0.0,粉砂\n");
  fx.write("YDQK5.XM1", "2, 4,9000.0,粉砂\n");
  const auto j = judge(fx);
  ASSERT_TRUE(j.result);
  EXPECT_TRUE(j.run.events.empty());
  // Site: (40 + 0.0000050 + 9.52381) / 3 = 16.5079.
  EXPECT_EQ(documentOf(j.result->document),
            withHeading({"p C K1号孔单桥静探砂土液化判别表", "t 1 层号|2", "p L K1号孔液化指数40.00      液化等级为严重",
                         "p C K2号孔单桥静探砂土液化判别表", "t 2 层号|2", "p L K2号孔液化指数0.00      液化等级为轻微",
                         "p C K5号孔单桥静探砂土液化判别表", "t 3 层号|2",
                         "p C K1号孔双桥静探砂土液化判别表", "t 4 层号|2", "p L K1号孔液化指数9.52     液化等级为中等",
                         "p C K2号孔双桥静探砂土液化判别表", "t 5 层号|2",
                         "p L ～～～～～～～～～～～～～～～～～～～～～～～～～～～～～～～～～～～",
                         "p L 场地液化指数16.51       液化等级为严重", "p L "}));
  // Every row went into the table of its own hole and pass.
  const auto& tables = j.result->document.tables();
  ASSERT_EQ(tables.size(), 5u);
  EXPECT_EQ(tables[3].rows[0][1], "qc\n(MPa)");
  EXPECT_EQ(tables[3].rows[1], (Lines{"2", "2.75", "5.25", "1.00", "1.00", "3.00", "2.00", "液化", "9.52"}));
  EXPECT_EQ(tables[0].rows[0], (Lines{"层号", "Ps\n(MPa)", "Pscr\n(MPa)", "du\n(m)", "αp", "深度\n(m)",
                                      "厚度\n(m)", "液化\n判别", "ILEi"}));
}

TEST(CptLiquefactionRun, HoleKeysThatWouldLeaveTheDataFolderAreSkipped) {
  ProjectFixture fx;
  layProject(fx, {"../K1", "a/b", "K1"});
  fx.write("YDQK1.XM1", "2, 4,0.0,粉砂\n");
  fs::create_directories(fx.data() + "YDQ..");
  fs::create_directories(fx.data() + "YDQa");
  fx.write("YDQ../K1.XM1", "2, 4,0.0,粉砂\n");
  fx.write("YDQa/b.XM1", "2, 4,0.0,粉砂\n");
  const auto j = judge(fx);
  ASSERT_TRUE(j.result);
  EXPECT_TRUE(j.run.events.empty());
  EXPECT_EQ(documentOf(j.result->document),
            withHeading({"p C K1号孔单桥静探砂土液化判别表", "t 1 层号|2", "p L K1号孔液化指数40.00      液化等级为严重",
                         "p L ～～～～～～～～～～～～～～～～～～～～～～～～～～～～～～～～～～～",
                         "p L 场地液化指数40.00       液化等级为严重", "p L "}));
}

TEST(CptLiquefactionRun, ALastRowCutShortKeepsTheValuesOfTheRowBefore) {
  ProjectFixture fx;
  layProject(fx, {"K1"});
  // The last line holds the layer code only: bottom and value stay those
  // of the row before, so it adds no thickness.
  fx.write("YDQK1.XM1", "1, 1,900.0,1\n2");
  const auto j = judge(fx);
  ASSERT_TRUE(j.result);
  const auto& tables = j.result->document.tables();
  ASSERT_EQ(tables.size(), 0u);
  fx.writeBytes("YDQK1.XM1", gbkLines({"1, 3,900.0,1"}) + "2");
  const auto k = judge(fx);
  ASSERT_TRUE(k.result);
  ASSERT_EQ(k.result->document.tables().size(), 1u);
  EXPECT_EQ(k.result->document.tables()[0].rows[1],
            (Lines{"2", "0.90", "4.75", "3.00", "1.00", "3.00", "0.00", "液化", ""}));
}

TEST(CptLiquefactionReportTexts, HeadingLinesAndHoleLines) {
  EXPECT_EQ(CptLiquefactionReport::referenceText(5.5, 4.6),
            "比贯入阻力基准值PsO(MPa) 5.5    锥尖阻力基准值qcO(MPa) 4.6     ");
  EXPECT_EQ(CptLiquefactionReport::referenceText(0, 0), "");
  EXPECT_EQ(CptLiquefactionReport::referenceText(0, 0.5), "锥尖阻力基准值qcO(MPa) .5     ");
  EXPECT_EQ(CptLiquefactionReport::referenceText(6, -1), "比贯入阻力基准值PsO(MPa) 6    ");
  CptLiquefactionReport report("工程", 0, 0, 0.5);
  EXPECT_EQ(documentOf(report.document()), (Lines{"p L ", "p C 静力触探饱和砂土液化判别表", "p L 工程名称:工程", "p L ",
                                                  "p L 地下水位深度(m) .5", "p L "}));
  EXPECT_EQ(CptLiquefactionReport::holeLineText(SoundingPass::Single, "ZK12", 5),
            "ZK12号孔液化指数5.00      液化等级为轻微");
  EXPECT_EQ(CptLiquefactionReport::holeLineText(SoundingPass::Double, "ZK12", 15.005),
            "ZK12号孔液化指数15.01     液化等级为严重");
  EXPECT_EQ(CptLiquefactionReport::siteLineText(15), "场地液化指数15.00       液化等级为中等");
}

}  // namespace
