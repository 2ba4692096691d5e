// Reading files ahead on a second thread: what it hands over, what it
// leaves to the ordinary read, and that taking a file either way comes to
// the same reader or the same error.

#include "common/read_ahead.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/text_records.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::TempDir;
using testsupport::writeBytes;

struct Case {
  const char* asked;             // the name asked for
  std::optional<std::string> ahead;  // what reading ahead hands over
};

TEST(ReadAhead, HandsOverRegularFilesUnderTheirExactNameOnly) {
  TempDir dir;
  writeBytes(dir.file("YDQK1.BEN"), "1, 1.5,2083.3,1\r\n");
  writeBytes(dir.file("YDQK2.BEN"), "");
  writeBytes(dir.file("YDQK3.BEN"), "3,\xB7\xDB\xCD\xC1\r\n");  // GBK text
  writeBytes(dir.file("ydqk4.ben"), "4\r\n");  // only in another letter case
  std::filesystem::create_directory(dir.file("YDQK5.BEN"));
  ASSERT_EQ(::mkfifo(dir.file("YDQK6.BEN").c_str(), 0600), 0);
  std::filesystem::create_symlink(dir.file("YDQK1.BEN"), dir.file("YDQK7.BEN"));

  const std::vector<Case> cases = {
      {"YDQK1.BEN", "1, 1.5,2083.3,1\r\n"},
      {"YDQK2.BEN", ""},
      {"YDQK3.BEN", "3,\xB7\xDB\xCD\xC1\r\n"},
      {"YDQK4.BEN", std::nullopt},  // the ordinary read finds ydqk4.ben
      {"YDQK5.BEN", std::nullopt},  // a folder
      {"YDQK6.BEN", std::nullopt},  // a pipe: left alone, not waited on
      {"YDQK7.BEN", "1, 1.5,2083.3,1\r\n"},
      {"NONE.BEN", std::nullopt},
      {"", std::nullopt},
  };
  std::vector<std::string> paths;
  for (const Case& c : cases) paths.push_back(*c.asked ? dir.file(c.asked) : std::string());
  common::ReadAhead ahead(paths, 2, 1);  // a small window and budget: the reader waits often
  for (const Case& c : cases) EXPECT_EQ(ahead.next(), c.ahead) << c.asked;
  EXPECT_EQ(ahead.next(), std::nullopt);  // past the last
}

// What a caller makes of a file: its text and path, or the error number.
std::string outcome(const std::function<common::TextReader()>& open) {
  try {
    common::TextReader r = open();
    std::string text;
    while (!r.atEndOfFile()) text += r.readLine() + "|";
    return r.path() + ":" + text + (r.decodedCleanly() ? "" : " (not GBK)");
  } catch (const common::ProgramError& e) {
    return "error " + std::to_string(e.number());
  }
}

TEST(ReadAhead, ReadingAheadOrNotGivesTheSameReaderOrError) {
  TempDir dir;
  writeBytes(dir.file("YDQK1.BEN"), "1, 1.5,2083.3,1\r\n2, 3,1954.2,2\r\n");
  writeBytes(dir.file("YDQK2.BEN"), "");
  writeBytes(dir.file("YDQK3.BEN"), "3,\xB7\xDB\xCD\xC1\r\n");
  writeBytes(dir.file("YDQK4.BEN"), "4,\xFF\xFF\r\n");  // not GBK
  writeBytes(dir.file("ydqk5.ben"), "5\r\n");
  std::filesystem::create_directory(dir.file("YDQK6.BEN"));
  const std::vector<std::string> names = {"YDQK1.BEN", "YDQK2.BEN", "YDQK3.BEN", "YDQK4.BEN",
                                          "YDQK5.BEN", "YDQK6.BEN", "YDQK7.BEN"};
  std::vector<std::string> paths;
  for (const std::string& name : names) paths.push_back(dir.file(name));
  common::ReadAhead ahead(paths);
  for (const std::string& path : paths) {
    std::optional<std::string> bytes = ahead.next();
    const std::string viaAhead = outcome([&] {
      return bytes ? common::TextReader::opened(path, std::move(*bytes)) : common::TextReader::open(path);
    });
    EXPECT_EQ(viaAhead, outcome([&] { return common::TextReader::open(path); })) << path;
  }
}

TEST(ReadAhead, ManyFilesComeInOrderAndAStopPartWayEnds) {
  TempDir dir;
  std::vector<std::string> paths;
  for (int i = 0; i < 300; ++i) {
    paths.push_back(dir.file("F" + std::to_string(i)));
    writeBytes(paths.back(), std::string(static_cast<size_t>(i % 7) * 100, static_cast<char>('a' + i % 26)));
  }
  {
    common::ReadAhead ahead(paths, 8, 1000);
    for (int i = 0; i < 300; ++i) {
      const std::optional<std::string> bytes = ahead.next();
      ASSERT_TRUE(bytes) << i;
      EXPECT_EQ(*bytes, std::string(static_cast<size_t>(i % 7) * 100, static_cast<char>('a' + i % 26))) << i;
    }
  }
  // Dropped after a few files (a procedure stopped): the reader ends.
  common::ReadAhead stopped(paths, 4);
  EXPECT_TRUE(stopped.next());
  EXPECT_TRUE(stopped.next());
}

}  // namespace
