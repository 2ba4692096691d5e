// The look at a layer file before a statistics run writes: what is there
// under the layer file's name, in any letter case, and cannot be read as a
// file is named; nothing there, or a file that can be read, passes.

#include "common/layer_file_check.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/project_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::messageEvent;
using testsupport::runScripted;
using testsupport::TempDir;

TEST(UnreadableLayerFile, IsNamedByWhatStandsThere) {
  struct Case {
    const char* what;
    const char* name;  // what is laid in the folder, or null for nothing
    std::function<void(const std::string& path)> lay;
    const char* refusal;  // after the file's path; "" for none
  };
  const auto regular = [](const std::string& p) { testsupport::writeBytes(p, "2,1.5,3.2\r\nEND,END,END\r\n"); };
  const auto pipe = [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); };
  const std::vector<Case> cases = {
      {"nothing", nullptr, nullptr, ""},
      {"a regular file", "DQT2.XM1", regular, ""},
      {"a regular file in other letters", "dqt2.xm1", regular, ""},
      {"a link to nothing", "DQT2.XM1", [](const std::string& p) { fs::create_symlink("nowhere", p); }, ""},
      {"a pipe", "DQT2.XM1", pipe, "不是普通文件，请核对！"},
      {"a pipe in other letters", "Dqt2.Xm1", pipe, "不是普通文件，请核对！"},
      {"a link to a device", "DQT2.XM1", [](const std::string& p) { fs::create_symlink("/dev/null", p); },
       "不是普通文件，请核对！"},
      {"a folder", "DQT2.XM1", [](const std::string& p) { fs::create_directory(p); }, "不是普通文件，请核对！"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    if (c.name) c.lay(dir.file(c.name));
    const std::string expected =
        *c.refusal ? "第2层统计数据文件" + dir.file(c.name) + c.refusal : std::string();
    EXPECT_EQ(common::unreadableLayerFileMessage("2", dir.file("DQT2.XM1")), expected) << c.what;
  }
}

// The box without a title for a refused file; a layer code that can name
// no file, and a file the run reads as missing, are left to the run.
TEST(UnreadableLayerFile, IsRefusedWithABoxUnlessTheRunTakesItAsMissing) {
  struct Case {
    const char* what;
    std::string layer;
    std::function<bool(const std::string&)> takenAsMissing;
    bool refused;
  };
  const std::vector<Case> cases = {
      {"a pipe", "3", {}, true},
      {"a pipe the run takes as missing", "3", [](const std::string&) { return true; }, false},
      {"a pipe the run reads", "3", [](const std::string&) { return false; }, true},
      {"a code that names no file", "3/", {}, false},
  };
  ui::setApplicationName("Blowstat");
  for (const Case& c : cases) {
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("BGT3.XM1").c_str(), 0644), 0);
    const common::ProjectPaths paths{dir.path(), "XM1"};
    const auto run = runScripted(c.refused ? "button OK\n" : "", [&](ui::Dialogs& d) {
      return common::refuseUnreadableLayerFile(d, paths, "BGT", c.layer, c.takenAsMissing);
    });
    EXPECT_EQ(run.result, c.refused) << c.what;
    const std::vector<std::string> events =
        c.refused ? std::vector<std::string>{messageEvent(
                        "第3层统计数据文件" + dir.file("BGT3.XM1") + "不是普通文件，请核对！", "OK", "OK", "Blowstat")}
                  : std::vector<std::string>{};
    EXPECT_EQ(run.events, events) << c.what;
  }
}

}  // namespace
