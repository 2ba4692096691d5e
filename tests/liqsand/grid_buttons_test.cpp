// What a press of each ML button does before its command: which ask about
// the filled points a save or a print would leave out, and which save the
// point table first.

#include "liqsand/data/grid_buttons.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using liqsand::DroppedBy;

struct ButtonCase {
  int index;
  std::optional<DroppedBy> dropQuestion;
  bool savesFirst;
};

TEST(MlPressSteps, SavingCommandsAskAboutTheSaveTheTwoTablesAboutThePrint) {
  const ButtonCase cases[] = {
      {0, std::nullopt, false},       // 帮助
      {1, DroppedBy::Save, false},    // 计算并存盘: the calculation saves at its end
      {2, DroppedBy::Print, false},   // 打印砂土液化判别表: prints without saving
      {3, DroppedBy::Save, false},    // 存盘: the save is the command
      {4, std::nullopt, false},       // no such button
      {5, DroppedBy::Save, true},     // the spreadsheet report
      {6, std::nullopt, false},       // 增加
      {7, std::nullopt, false},       // 删除
      {8, DroppedBy::Print, false},   // 打印上海砂土液化判别表
      {9, DroppedBy::Save, true},     // the index table
      {10, DroppedBy::Save, true},    // the export
      {11, std::nullopt, false},      // outside the array
      {-1, std::nullopt, false},
  };
  for (const ButtonCase& c : cases) {
    const liqsand::MlPressSteps steps = liqsand::mlPressSteps(c.index);
    EXPECT_EQ(steps.dropQuestion, c.dropQuestion) << "ML(" << c.index << ")";
    EXPECT_EQ(steps.savesFirst, c.savesFirst) << "ML(" << c.index << ")";
  }
}

}  // namespace
