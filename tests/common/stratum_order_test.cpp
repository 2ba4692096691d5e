// The stratum order DCSH as the procedures read it under their handlers:
// to the END record, the end of the file or their limit, a record cut short
// by the end of the file with empty items or those of the record before.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/error_frame.h"
#include "common/errors.h"
#include "common/gbk.h"
#include "common/project_files.h"
#include "tests/support/project_fixture.h"

namespace {

using Layers = std::vector<std::pair<std::string, std::string>>;  // code, RockSoilCode

// One reading of DCSH: the file's text, if any, the record limit, and the layers expected,
// compared as pairs of code and RockSoilCode.
struct StratumOrderCase {
  const char* name;
  std::optional<std::string> text;  // the file's UTF-8 text; none: no file
  // The most records read, so four records with a limit of 3 give three layers.
  size_t limit;
  // For a last record cut short by the end of the file, such as "2" after "1,粉土": true gives the
  // layer {"2", "粉土"}, false gives {"2", ""}.
  bool shortRecordKeepsItemsBefore;
  Layers layers;
};

// Makes gtest show each case by its name instead of by its bytes.
void PrintTo(const StratumOrderCase& c, std::ostream* os) { *os << c.name; }

class StratumOrderReading : public ::testing::TestWithParam<StratumOrderCase> {};

TEST_P(StratumOrderReading, ReadsTheLayersOfItsProcedure) {
  const StratumOrderCase& c = GetParam();
  testsupport::ProjectFixture project;
  // Without text no file is written, so the handler for a missing file is the one that acts.
  if (c.text) project.writeBytes("DCSH.XM1", common::utf8ToGbk(*c.text).value());
  common::StratumOrder order;
  const auto run = testsupport::runScripted("", [&](ui::Dialogs& dialogs) {
    // A missing file at 10 skips to 30, and input past the end at 20 goes on with the next
    // statement.
    common::ErrorFrame frame(dialogs, project.data(),
                             {common::onError(common::err::FileNotFound, {10}, common::Reaction::SkipTo,
                                              std::nullopt, 30),
                              common::onError(common::err::InputPastEnd, {20}, common::Reaction::NextStatement)});
    const common::StratumOrderReading how{10, 20, c.limit, c.shortRecordKeepsItemsBefore};
    // The name is asked for in lower case, while the file was written as DCSH.XM1.
    return frame.run([&] { order = common::readStratumOrder(frame, project.data() + "dcsh.xm1", how); });
  });
  ASSERT_TRUE(run.result);
  // The path keeps the letter case on disk, and it stays empty when there is no file.
  EXPECT_EQ(order.path, c.text ? project.data() + "DCSH.XM1" : "");
  Layers layers;
  for (const common::StratumOrderRecord& r : order.layers) layers.emplace_back(r.code(), r.rockSoilCode());
  EXPECT_EQ(layers, c.layers);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StratumOrderReading,
    ::testing::Values(
        StratumOrderCase{"to the END record", "1,粉土,,,,,\r\n2,3,,,,,\r\nEND,,,,,,\r\n4,砂,,,,,\r\n", 100, false,
                         {{"1", "粉土"}, {"2", "3"}}},
        StratumOrderCase{"to the end of the file", "1,粉土,,,,,\r\n2,3,,,,,\r\n", 100, false,
                         {{"1", "粉土"}, {"2", "3"}}},
        StratumOrderCase{"to the limit", "1,a,,,,,\r\n2,b,,,,,\r\n3,c,,,,,\r\n4,d,,,,,\r\n", 3, false,
                         {{"1", "a"}, {"2", "b"}, {"3", "c"}}},
        StratumOrderCase{"a record cut short gets empty items", "1,粉土,,,,,\r\n2", 100, false,
                         {{"1", "粉土"}, {"2", ""}}},
        StratumOrderCase{"a record cut short keeps the items of the record before", "1,粉土,,,,,\r\n2", 100,
                         true, {{"1", "粉土"}, {"2", "粉土"}}},
        StratumOrderCase{"an END record first", "END,,,,,,\r\n1,粉土,,,,,\r\n", 100, false, {}},
        StratumOrderCase{"a missing file passed over", std::nullopt, 100, false, {}}));

}  // namespace
