// The report frame's ways to end: nothing to report, a template that cannot
// be opened, an existing workbook kept or replaced, a save that fails. Each
// case is checked by the boxes shown and the files left behind.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>

#include "common/error_frame.h"
#include "common/paths.h"
#include "office/template_builder.h"
#include "office/template_report.h"
#include "office_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

using office::ReportOutcome;
using officetest::messageEvent;

// Entries whose names start with '.' are skipped, which also drops "." and "..". Sorting makes the
// list independent of readdir order, and a folder that cannot be opened gives an empty list.
std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(folder.c_str())) {
    while (dirent* e = ::readdir(d))
      if (e->d_name[0] != '.') names.push_back(e->d_name);
    ::closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Both paths end in '/', so file names are appended directly. A case's setup may rewrite data.
struct Folders {
  std::string program, data;
};

struct FrameCase {
  const char* name;
  int rows;                                     // table rows of the run
  std::function<void(Folders&)> setup;          // after the template is laid
  std::vector<ui::Button> answers;
  ReportOutcome outcome;
  // The boxes after the notice (and the notice itself when rows > 0).
  std::function<std::vector<std::string>(const Folders&)> events;
  std::function<std::vector<std::string>()> dataFiles;  // files left in the data folder
  const char* workbookBytes = nullptr;          // what the existing workbook must still hold
};

const char* kTitle = "测试统计表生成excel文件";

// Built per run because the notice names the data folder, and that path differs with each
// temporary directory.
std::string notice(const Folders& f) {
  return messageEvent(kTitle, "none", "OK",
                      "生成测试统计表excel文件名:\r\n测试统计表DAT.xlsx\r\n存在" + f.data +
                          "目录内!! 该文件可用EXCEL调用\r\n"
                          "注意：在勘察软件文件夹中测试统计表.xltx模板可修改，"
                          "某一列可隐藏不能删除，修改完必须原名保存\r\n");
}

// Every failure box carries the layout's title with the critical icon and an OK button.
std::string failure(const std::string& text) { return messageEvent(kTitle, "critical", "OK", text); }

const FrameCase kCases[] = {
    {"NoRowsShowsNoDataOnly", 0, [](Folders&) {}, {}, ReportOutcome::NoData,
     [](const Folders&) {
       // With no rows, only this untitled box appears and no workbook is written.
       return std::vector<std::string>{messageEvent("<app>", "none", "OK", "没有数据！")};
     },
     [] { return std::vector<std::string>{}; }},
    {"MissingTemplate", 3,
     [](Folders& f) { ::unlink((f.program + "测试统计表.xltx").c_str()); }, {},
     ReportOutcome::Failed,
     [](const Folders& f) {
       // The template was written and then deleted, so the open fails with "file not found" and
       // code 53.
       return std::vector<std::string>{
           notice(f), failure("无法打开模板文件" + f.program + "测试统计表.xltx：文件不存在（错误 53）")};
     },
     [] { return std::vector<std::string>{}; }},
    {"UnreadableTemplate", 3,
     [](Folders& f) {
       ::unlink((f.program + "测试统计表.xltx").c_str());
       // The expected message names the file with the case it has on disk, ".XLTX". Its bytes
       // begin like a zip archive but fail as a template, with code 1004.
       testsupport::writeBytes(f.program + "测试统计表.XLTX", "PK\x03\x04 not really");
     },
     {}, ReportOutcome::Failed,
     [](const Folders& f) {
       return std::vector<std::string>{
           notice(f), failure("无法打开模板文件" + f.program +
                              "测试统计表.XLTX：不是有效的Excel模板文件（错误 1004）")};
     },
     [] { return std::vector<std::string>{}; }},
    {"ExistingWorkbookKeptOnNo", 3,
     [](Folders& f) { testsupport::writeBytes(f.data + "测试统计表dat.XLSX", "old"); },
     {ui::Button::Ok, ui::Button::No}, ReportOutcome::Declined,
     [](const Folders& f) {
       // The first answer dismisses the notice and the second declines the replacement. The
       // existing file keeps its "old" bytes, and no second workbook appears beside it.
       return std::vector<std::string>{
           notice(f), messageEvent(kTitle, "question", "YesNo",
                                   "文件" + f.data + "测试统计表dat.XLSX已存在，是否替换？")};
     },
     [] { return std::vector<std::string>{"测试统计表dat.XLSX"}; }, "old"},
    {"ExistingWorkbookReplacedOnYes", 3,
     [](Folders& f) { testsupport::writeBytes(f.data + "测试统计表dat.XLSX", "old"); },
     {ui::Button::Ok, ui::Button::Yes}, ReportOutcome::Saved,
     [](const Folders& f) {
       // On Yes, the workbook is saved under the existing file's spelling, and that name is the
       // one opened last.
       return std::vector<std::string>{
           notice(f),
           messageEvent(kTitle, "question", "YesNo",
                        "文件" + f.data + "测试统计表dat.XLSX已存在，是否替换？"),
           "open\t" + f.data + "测试统计表dat.XLSX"};
     },
     [] { return std::vector<std::string>{"测试统计表dat.XLSX"}; }},
    {"DataFolderMissing", 3,
     [](Folders& f) { f.data += "没有的目录/"; }, {}, ReportOutcome::Failed,
     [](const Folders& f) {
       // The setup points data at a subfolder that was never created, so the save fails with code
       // 76 and the real data folder stays empty.
       return std::vector<std::string>{
           notice(f), failure("无法保存文件" + f.data + "测试统计表DAT.xlsx：路径不存在（错误 76）")};
     },
     [] { return std::vector<std::string>{}; }},
};

class ReportFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(ReportFrame, EndsAsTheCaseSays) {
  const FrameCase& c = GetParam();
  testsupport::TempDir dir;
  Folders f{dir.file("prog/"), dir.file("data/")};
  ::mkdir(f.program.c_str(), 0777);
  ::mkdir(f.data.c_str(), 0777);
  // Captured before setup because DataFolderMissing rewrites f.data, while the files must still be
  // listed in the folder that exists.
  const std::string dataFolder = f.data;
  common::setProgramFolder(f.program);
  // The template is laid before setup so that cases can delete or replace it.
  office::writeTemplate(officetest::testTemplate(), f.program);
  c.setup(f);

  officetest::RecordingDialogs dialogs;
  dialogs.answers.assign(c.answers.begin(), c.answers.end());
  office::StatReportInput input;
  // One layer spans every row, and only the first row carries its code "1".
  for (int r = 1; r <= c.rows; ++r) input.statTable.push_back({r == 1 ? "1" : "", "值", "1.0", ""});
  input.statRowCount = c.rows;
  input.layerFirstRow = {1};
  input.layerLastRow = {c.rows};
  input.projectName = "工程";
  input.paths = {f.data, "DAT"};

  EXPECT_EQ(office::excelTemplateReport(dialogs, officetest::testLayout(), input), c.outcome);
  EXPECT_EQ(dialogs.events, c.events(f));
  EXPECT_EQ(filesIn(dataFolder), c.dataFiles());
  if (c.workbookBytes) {
    // Set only in the declined case, this confirms the existing workbook was not overwritten.
    EXPECT_EQ(testsupport::readBytes(dataFolder + c.dataFiles()[0]), c.workbookBytes);
  }
  if (c.outcome == ReportOutcome::Saved) {
    officetest::Dump d(dataFolder + c.dataFiles()[0]);
    ASSERT_TRUE(d.ok()) << d.error();
    // A2 joins the template's label with the project name, and the footer comes from the layout,
    // not the template.
    EXPECT_EQ(d.get("cell", "A2"), "s\t工程名称:工程");
    EXPECT_EQ(d.get("header", "foot.L"), "      计算:");
  }
}

// Each instance is named after its case, so failures read as the case name.
INSTANTIATE_TEST_SUITE_P(Cases, ReportFrame, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Only Saved and NoData end the program; ending is done by throwing EndProgramRequest.
TEST(ReportFrameEnd, SavedAndNoDataEndTheProgram) {
  EXPECT_TRUE(office::reportEndsProgram(ReportOutcome::Saved));
  EXPECT_TRUE(office::reportEndsProgram(ReportOutcome::NoData));
  EXPECT_FALSE(office::reportEndsProgram(ReportOutcome::Declined));
  EXPECT_FALSE(office::reportEndsProgram(ReportOutcome::Failed));
  EXPECT_THROW(office::endAfterReport(), common::EndProgramRequest);
}

}  // namespace
