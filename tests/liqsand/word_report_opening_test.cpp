// The frame of Liqsand's word-processor reports: the heading lines and the
// new document they begin.
#include "liqsand/reports/word_report_opening.h"

#include <gtest/gtest.h>

#include "common/atomic_writer.h"
#include "tests/support/ooxml_reader.h"
#include "tests/support/project_fixture.h"

namespace {

TEST(WordReportOpening, HeadingLines) {
  // The heading fields go in the order project name, maximum depth, N0, intensity and levelling
  // mode; the first three lines append 米, 击 and 度 to their values.
  liqsand::WordReportHeading h{"工程", "20", "12.5", "7", ""};
  EXPECT_EQ(liqsand::wordReportHeadingLines(h),
            (std::vector<std::string>{"工程名称: 工程", "液化判别最大深度: 20米",
                                      "标贯击数基准值N0:  12.5击     抗震设防烈度:7度"}));
  struct Case {
    const char* n0;
    const char* mode;
    const char* line3;
    bool note;
  };
  // N0 prints as its leading number: "10击" reads as 10, "0.5" prints as ".5", "-1" puts its sign
  // in the space a positive number keeps, and empty prints 0.
  const Case cases[] = {
      {"10", "2", "标贯击数基准值N0:  10击     抗震设防烈度:7度", true},
      {"10击", " 2", "标贯击数基准值N0:  10击     抗震设防烈度:7度", false},
      {"0.5", "2 ", "标贯击数基准值N0:  .5击     抗震设防烈度:7度", false},
      {"-1", "1", "标贯击数基准值N0: -1击     抗震设防烈度:7度", false},
      {"", "", "标贯击数基准值N0:  0击     抗震设防烈度:7度", false},
  };
  for (const Case& c : cases) {
    h.referenceBlowCount = c.n0;
    h.levellingMode = c.mode;
    const auto lines = liqsand::wordReportHeadingLines(h);
    EXPECT_EQ(lines[2], c.line3);
    // Only the exact mode "2" adds the fourth line; " 2" and "2 " give three lines.
    EXPECT_EQ(lines.size(), c.note ? 4u : 3u) << c.mode;
    if (c.note) {
      EXPECT_EQ(lines[3], "注：场地液化判别评价按平整后场地来考虑！");
    }
  }
}

// The heading begins in the new document's own paragraph: no empty
// paragraph before it. The reader sees the page and margins in twips.
TEST(WordReportOpening, DocumentBeginsWithTheProjectLine) {
  testsupport::ProjectFixture project;
  project.write("GCMC.XM1", "某工程\n");
  liqsand::WordReportOpening opening({"通知", "标题", "文档", common::KeyComparison::Exact},
                                     {project.data(), "XM1"});
  EXPECT_EQ(opening.readProjectName(), "某工程");
  // The first field is not used here: the project line takes the name that readProjectName read
  // from GCMC.XM1.
  opening.startDocument({"ignored", "15", "10", "8", ""});
  const std::string path = project.data() + "doc.docx";
  common::writeFileAtomic(path, opening.document().toBytes());
  testsupport::Dump d(path);
  ASSERT_TRUE(d.ok()) << d.error();
  // After the three heading lines come two empty paragraphs, and paragraph 1 is already the
  // project line.
  EXPECT_EQ(d.lines(), (std::vector<std::string>{
                           "page\t11906\t16441\t567\t567\t1417\t567",
                           "eastasia\t宋体",
                           "p\t1\tleft\t工程名称: 某工程",
                           "p\t2\tleft\t液化判别最大深度: 15米",
                           "p\t3\tleft\t标贯击数基准值N0:  10击     抗震设防烈度:8度",
                           "p\t4\tleft\t",
                           "p\t5\tleft\t",
                       }));
}

}  // namespace
