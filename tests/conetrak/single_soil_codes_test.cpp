// The single-bridge bearing soil codes and their question.

#include <gtest/gtest.h>

#include <string>

#include "conetrak/single/soil_codes.h"
#include "tests/support/program_run.h"
#include "tests/support/project_fixture.h"
#include "tests/support/soil_code_answers.h"

namespace {

using namespace conetrak;

// The comparison is exact, so every line ending counts: some lines end in "\n" and others in
// "\r\n", just as written here.
const char* const kPrompt =
    "0-没有\n1-老粘性土\n2-一般粘性土\n3-粉土\r\n4-饱和粉细砂\n5-饱和中粗砂\n6-软土\n"
    "7-新近堆积粘性土\r\n8-东南带新黄土\n9-西北带新黄土\r\n10-北部边缘带新黄土\n11-老黄土\r\n"
    "12-北京规范一般第四纪粘性土及粉土\r\n13-北京规范新近沉积粘性土及粉土\r\n14-北京规范素填土\r\n"
    "15-北京规范变质炉灰\r\n16-北京规范一般第四纪粉细砂\r\n17-北京规范新近沉积粉细砂\r\n"
    "18-水闸规范粘性土\r\n19-水闸规范粉细砂\r\n20-水闸规范中粗砂\r\n";

TEST(SingleSoilCodes, QuestionTexts) {
  // The title joins the layer code and the soil name. For this layer the default answer is "2".
  const common::SoilCodePrompt q = singleSoilCodePrompt("3", "粉土");
  EXPECT_EQ(q.prompt, kPrompt);
  EXPECT_EQ(q.title, "3层岩土名称: 粉土请输入确定承载力岩土代码");
  EXPECT_EQ(q.defaultAnswer, "2");
  // There are 51 names, more than the 21 codes the prompt lists.
  EXPECT_EQ(singleSoilCodeNames().size(), 51u);
}

TEST(SingleSoilCodes, Answers) {
  testsupport::ProjectFixture project;
  const auto ask = [](ui::Dialogs& d) { return askSingleSoilCode(d, "2-1", ""); };
  // The code is kept as answered, fractions included, while the name follows the code rounded half
  // to even: 2.5 gives code 2's name and 3.5 code 4's. "3abc" reads as 3, and codes 35 and 50.4
  // keep their value with no name.
  testsupport::expectSoilCodeAnswers(ask, {{"answer 2", 2, "一般粘性土"},
                                           {"answer 2.5", 2.5, "一般粘性土"},
                                           {"answer 3.5", 3.5, "饱和粉细砂"},
                                           {"answer 3abc", 3, "粉土"},
                                           {"answer 0", 0, ""},
                                           {"cancel", 0, ""},
                                           {"answer abc", 0, ""},
                                           {"answer 20", 20, "水闸规范中粗砂"},
                                           {"answer 35", 35, ""},
                                           {"answer 50.4", 50.4, ""}});
  // A code outside the table brings the question back, until answering "3" settles on 3 and 粉土.
  testsupport::expectCodesOutsideTheTableAskedAgain(ask, "3", 3, "粉土");
}

}  // namespace
