// The project name, hole-name and rock-and-soil-name files, and the decoding
// of RockSoilCode texts.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/gbk.h"
#include "common/project_info.h"
#include "common/soil_names.h"
#include "common/text_records.h"
#include "tests/support/error_number.h"
#include "tests/support/temp_dir.h"

namespace {

using common::ProgramError;
using testsupport::TempDir;

using testsupport::errorOf;

common::SoilNameList listOf(const std::string& utf8) {
  common::TextReader reader = common::TextReader::fromBytes(common::utf8ToGbk(utf8).value());
  return common::SoilNameList::read(reader);
}

TEST(ProjectRecord, ShortRecordAndMissingFile) {
  TempDir dir;
  testsupport::writeGbkFile(dir.file("GCMC.XM1"), "某某大厦岩土工程勘察\n");
  const common::ProjectRecord record = common::readProjectRecord(dir.file("gcmc.xm1"), 3);
  EXPECT_EQ(record.projectName(), "某某大厦岩土工程勘察");
  EXPECT_EQ(record.item(2), "");
  EXPECT_EQ(record.item(7), "");
  EXPECT_EQ(errorOf([&] { common::readProjectRecord(dir.file("GCMC.XM2"), 3); }), 53);
}

TEST(HoleNameList, ReadToEndPairOrEndOfFileWithoutBound) {
  TempDir dir;
  testsupport::writeGbkFile(dir.file("KHZH.XM1"), "K1,ZK1\nk2,\"ZK 2\"\nEND,END\nK9,ZK9\n");
  const auto list = common::readHoleNameList(dir.file("KHZH.XM1"));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].hole, "k2");
  EXPECT_EQ(list[1].displayName, "ZK 2");

  // No END pair, far more pairs than the package ever held, and a last
  // pair cut short.
  std::string text;
  for (int i = 1; i <= 6000; ++i)
    text += "K" + std::to_string(i) + ",ZK" + std::to_string(i) + "\n";
  text += "K6001";
  testsupport::writeGbkFile(dir.file("KHZH.XM2"), text);
  const auto big = common::readHoleNameList(dir.file("KHZH.XM2"));
  ASSERT_EQ(big.size(), 6001u);
  EXPECT_EQ(big[5999].displayName, "ZK6000");
  EXPECT_EQ(big[6000].displayName, "");

  EXPECT_TRUE(common::readHoleNameList(dir.file("KHZH.XM3")).empty());
}

TEST(SoilNameList, EndsAtTheFirstCodeOf999OrMore) {
  const auto list =
      listOf("1,粘土\n123,花岗岩\n999,不读\n5,不读\n,零号\n2.5,二\n3.5,四\n123,片麻岩\n");
  EXPECT_EQ(list.nameAt(1), "粘土");
  EXPECT_EQ(list.nameAt(123), "花岗岩");
  EXPECT_EQ(list.nameAt(5), "");
  EXPECT_EQ(list.nameAt(0), "");

  // An empty code is 0; positions are the codes rounded half to even; a
  // later pair replaces the name; a last pair cut short gives an empty name.
  const auto more = listOf(",零号\n2.5,二\n3.5,四\n123,花岗岩\n123,片麻岩\n7");
  EXPECT_EQ(more.nameAt(0), "零号");
  EXPECT_EQ(more.nameAt(2), "二");
  EXPECT_EQ(more.nameAt(4), "四");
  EXPECT_EQ(more.nameAt(123), "片麻岩");
  EXPECT_EQ(more.nameAt(7), "");
}

TEST(SoilNameList, Failures) {
  EXPECT_EQ(errorOf([] { listOf("1,粘土\n2,粉土\nEND,END\n"); }), 13);
  EXPECT_EQ(errorOf([] { listOf("12abc,粘土\n"); }), 13);
  EXPECT_EQ(errorOf([] { listOf("-1,粘土\n"); }), 9);
  EXPECT_EQ(errorOf([] { listOf("-0.5,粘土\n"); }), 0);  // rounds to 0
  TempDir dir;
  EXPECT_EQ(errorOf([&] { common::SoilNameList::load(dir.file("YTGCHZK")); }), 53);
}

TEST(SoilNameLookup, Forms) {
  const auto list = listOf("3,粉土\n5,砂岩\n123,花岗岩\n");
  common::SoilNameLookup lookup(list);
  struct Case {
    const char* code;
    const char* name;
  };
  const std::vector<Case> cases{
      {"粉土", "粉土"},
      {"３", "３"},  // a full-width digit is a double-byte character
      {"3", "粉土"},
      {"3.4", "粉土"},
      {"77", ""},
      {"0", ""},
      {"-5", ""},
      {"K12", ""},
      {"", ""},           // an empty code names nothing, and the run goes on
      {"10005", "砂岩"},  // no grade yet
      {"40123", "中风化花岗岩"},
      {"30077", "强风化"},
      {"10005", "强风化砂岩"},  // an unknown grade keeps the last one
      {"20003", "全风化粉土"},
      {"50005", "微风化砂岩"},
      {"60123", "未风化花岗岩"},
      {"", ""},
      {"1000", ""},  // a list code with no name
      {"10005", "未风化砂岩"},  // the grade outlives codes that name none
  };
  for (const Case& c : cases) EXPECT_EQ(lookup(c.code), c.name) << c.code;
  EXPECT_EQ(errorOf([&] { lookup("402500"); }), 9);
  // The grade lives with one lookup.
  EXPECT_EQ(common::SoilNameLookup(list)("10005"), "砂岩");
}

}  // namespace
