// The statistics table report filled the way a statistics run fills it, with
// the single-bridge layout and the default single-bridge template; the
// saved workbook is read back with openpyxl.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <regex>

#include "common/paths.h"
#include "office/default_templates.h"
#include "office/template_builder.h"
#include "office/template_report.h"
#include "office_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

using officetest::Dump;

const char* kLabels[9] = {"最小值", "最大值", "平均值", "标准差", "变异系数",
                          "统计修正系数", "标准值", "样本数", "最小平均值"};

// A table of `blocks` layer blocks of nine rows, as a run builds it: the
// layer code (column A) and the soil-code name (column N) on the first row
// of a block only, numbers as formatted texts, blank cells as empty texts.
office::StatReportInput makeInput(int blocks, const std::string& projectName,
                                  const common::ProjectPaths& paths) {
  office::StatReportInput in;
  const char* layerCodes[] = {"1", "2-1", "3", "4", "5-2", "6"};
  const char* values[] = {"1234.5", ".85", "12.50", "-3", "0.30", "150", "3.1", "9", "<140.0"};
  for (int b = 0; b < blocks; ++b) {
    in.layerFirstRow.push_back(b * 9 + 1);
    in.layerLastRow.push_back(b * 9 + 9);
    for (int r = 0; r < 9; ++r) {
      std::vector<std::string> row(15);
      if (r == 0) {
        row[0] = layerCodes[b % 6];
        row[13] = b % 2 ? "粉土" : "黏性土 & <砂>";
      }
      row[1] = kLabels[r];
      row[2] = values[r];
      row[9] = r == 8 ? "" : values[(r + b) % 9];
      in.statTable.push_back(row);
    }
  }
  in.statRowCount = blocks * 9;
  in.projectName = projectName;
  in.paths = paths;
  return in;
}

class StatReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program = dir.file("prog/");
    data = dir.file("data/");
    ::mkdir(program.c_str(), 0777);
    ::mkdir(data.c_str(), 0777);
    common::setProgramFolder(program);
    office::writeTemplate(office::singleBridgeTemplate(), program);
    paths = {data, "DAT"};
  }

  testsupport::TempDir dir;
  std::string program, data;
  common::ProjectPaths paths;
  officetest::RecordingDialogs dialogs;
  office::ExcelReportLayout layout = office::singleBridgeReportLayout();
};

// Borders as "left right top bottom" ("-" for none), for probe cells.
struct BorderProbe {
  const char* cell;
  const char* sides;
};

struct Scenario {
  int blocks;
  int lastRow;                           // LastFormattedRow
  std::vector<std::string> merges;       // the report's own merges
  std::vector<BorderProbe> borders;
};

class StatReportScenario : public StatReportTest,
                           public ::testing::WithParamInterface<Scenario> {};

TEST_P(StatReportScenario, SavedWorkbookReadsBackAsTheAlgorithmDrawsIt) {
  const Scenario& s = GetParam();
  office::StatReportInput input = makeInput(s.blocks, "某某大厦岩土工程勘察", paths);
  ASSERT_EQ(office::excelTemplateReport(dialogs, layout, input), office::ReportOutcome::Saved);

  const std::string workbook = data + "单桥静力触探分层统计及承载力表DAT.xlsx";
  ASSERT_EQ(dialogs.events.size(), 2u);
  EXPECT_EQ(dialogs.events[1], "open\t" + workbook);

  Dump d(workbook);
  ASSERT_TRUE(d.ok()) << d.error();
  EXPECT_EQ(d.get("kind"), "workbook");
  EXPECT_EQ(d.get("cell", "A2"), "s\t工程名称:某某大厦岩土工程勘察");

  // Every text of the table shows exactly as the run formatted it; numbers
  // are numbers, everything else a string; empty texts leave empty cells.
  for (int r = 0; r < input.statRowCount; ++r)
    for (int c = 0; c < 15; ++c) {
      const std::string& text = input.statTable[r][c];
      std::string cell = office::cellName({r + 6, c + 1});
      if (text.empty()) {
        EXPECT_EQ(d.get("cell", cell), "<none>") << cell;
        continue;
      }
      bool numeric = std::regex_match(text, std::regex(R"(-?(\d+\.?\d*|\.\d+))"));
      EXPECT_EQ(d.get("cell", cell), std::string(numeric ? "n\t" : "s\t") + text) << cell;
    }

  // Merges: the template's own, then A and N over each block.
  std::vector<std::string> merges = d.all("merge");
  for (const char* m : {"A1:O1", "A2:O2", "A3:A5", "D3:H3", "N3:N5"})
    EXPECT_NE(std::find(merges.begin(), merges.end(), m), merges.end()) << m;
  for (const auto& m : s.merges)
    EXPECT_NE(std::find(merges.begin(), merges.end(), m), merges.end()) << m;
  EXPECT_EQ(merges.size(), 19u + s.merges.size());

  // Thin grid and centring over A6 to O(last): every cell edge thin except
  // where a separator drew a medium line.
  for (int r = 6; r <= s.lastRow; ++r)
    for (int c = 1; c <= 15; ++c) {
      std::string cell = office::cellName({r, c});
      std::string b = testsupport::borderSides(d, cell);
      bool separatorRow = (r - 6) % 9 == 0 && r > 6 && (r - 6) / 9 <= s.blocks;
      bool aboveSeparator = (r - 5) % 9 == 0 && (r - 5) / 9 <= s.blocks;
      std::string expect = std::string("thin thin ") + (separatorRow ? "medium" : "thin") + " " +
                           (aboveSeparator ? "medium" : "thin");
      ASSERT_EQ(b, expect) << cell;
      ASSERT_EQ(d.get("align", cell).substr(0, 13), "center\tcenter") << cell;
    }
  for (const auto& probe : s.borders) EXPECT_EQ(testsupport::borderSides(d, probe.cell), probe.sides) << probe.cell;

  // Rows 2 to the end of the last page at 15.3 points; row 1 keeps the
  // template's height.
  EXPECT_EQ(d.get("height", "1"), "24");
  for (int r = 2; r <= s.lastRow; ++r) ASSERT_EQ(d.get("height", std::to_string(r)), "15.3") << r;
  EXPECT_EQ(d.get("height", std::to_string(s.lastRow + 1)), "<none>");

  // Page header and footers; the template's print setup, titles, widths,
  // hidden columns and header formats stay.
  EXPECT_EQ(d.get("header", "odd.R"), "第 &P 页             ");
  EXPECT_EQ(d.get("header", "foot.L"), "    计算:");
  EXPECT_EQ(d.get("header", "foot.C"), "校核:");
  EXPECT_EQ(d.get("titles"), "$1:$5");
  EXPECT_EQ(d.get("page", "9"), "portrait\t80");  // A4
  EXPECT_EQ(d.get("breaks").substr(0, 10), "50,95,140,");
  EXPECT_EQ(d.get("width", "I").substr(d.get("width", "I").size() - 1), "1");
  EXPECT_EQ(d.get("font", "A1"), "宋体\t16\t1\t-");
  EXPECT_EQ(d.get("align", "C3"), "center\tcenter\t1\t0");
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, StatReportScenario,
    ::testing::Values(
        // One block: grid A6:O50, separator under row 14 over A to Z.
        Scenario{1, 50, {"A6:A14", "N6:N14"},
                 {{"P15", "- - - -"},              // right of the grid, under the separator
                  {"Z15", "- - - -"},
                  {"AA15", "- - - -"},
                  {"Z14", "- - - medium"},
                  {"P14", "- - - medium"},
                  {"P20", "- - - -"},              // no grid beyond O on page 1
                  {"A51", "- - - -"},             // nothing under the last page's grid
                  {"P51", "- - - -"}}},
        // Six blocks: two pages, grid A6:O95, second grid A51:Z95,
        // separators on rows 15, 24, 33, 42, 51 and 60.
        Scenario{6, 95,
                 {"A6:A14", "N6:N14", "A15:A23", "N15:N23", "A24:A32", "N24:N32", "A33:A41",
                  "N33:N41", "A42:A50", "N42:N50", "A51:A59", "N51:N59"},
                 {{"P50", "- - - medium"},
                  {"P51", "thin thin medium thin"},
                  {"Z51", "thin thin medium thin"},
                  {"Z60", "thin thin medium thin"},
                  {"Z95", "thin thin thin thin"},
                  {"AA95", "- - - -"},
                  {"P49", "- - - -"},
                  {"A96", "- - - -"}}}));

TEST_F(StatReportTest, EmptyProjectNameLeavesTheLabelAlone) {
  office::StatReportInput input = makeInput(1, "", paths);
  ASSERT_EQ(office::excelTemplateReport(dialogs, layout, input), office::ReportOutcome::Saved);
  Dump d(data + "单桥静力触探分层统计及承载力表DAT.xlsx");
  ASSERT_TRUE(d.ok()) << d.error();
  EXPECT_EQ(d.get("cell", "A2"), "s\t工程名称:");
}

TEST_F(StatReportTest, NoticeNamesTheWorkbookAndTheTemplate) {
  office::StatReportInput input = makeInput(1, "工程", paths);
  ASSERT_EQ(office::excelTemplateReport(dialogs, layout, input), office::ReportOutcome::Saved);
  ASSERT_FALSE(dialogs.events.empty());
  EXPECT_EQ(dialogs.events[0],
            officetest::messageEvent(
                "单桥静力触探分层统计及承载力表生成excel文件", "none", "OK",
                "生成单桥静力触探分层统计及承载力表excel文件名:\r\n"
                "单桥静力触探分层统计及承载力表DAT.xlsx\r\n"
                "存在" + data + "目录内!! 该文件可用EXCEL调用\r\n"
                "注意：在勘察软件文件夹中单桥静力触探分层统计及承载力表.xltx模板可修改，"
                "某一列可隐藏不能删除，修改完必须原名保存\r\n"));
}

}  // namespace
