// A write-protected file in a writable folder is neither replaced by the
// atomic writer nor deleted: both fail with 70 and leave the file, its mode
// and its folder as they were. A rename or an unlink asks only the folder,
// so both look at the file itself first.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/atomic_writer.h"
#include "common/file_deletion.h"
#include "tests/support/error_number.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::errorAsOrdinaryUser;
using testsupport::errorOf;
using testsupport::kNobody;
using testsupport::TempDir;

TEST(WriteProtectedFiles, AreNeitherReplacedNorDeleted) {
  struct Case {
    const char* what;
    unsigned mode;
    bool byOrdinaryUser;  // else by whoever runs the tests, root too
  };
  const std::vector<Case> cases = {
      {"read-only", 0444, false},
      {"without any write bit", 0000, false},
      // Others may write it, its owner may not.
      {"not writable by its owner", 0466, true},
  };
  struct Step {
    const char* what;
    std::function<void(const TempDir&)> run;
  };
  const std::vector<Step> steps = {
      {"replaced", [](const TempDir& d) { common::writeFileAtomic(d.file("YHPB.XM1"), "new"); }},
      {"replaced under another spelling", [](const TempDir& d) { common::writeFileAtomic(d.file("yhpb.xm1"), "new"); }},
      {"deleted", [](const TempDir& d) { common::deleteFile(d.file("YHPB.XM1")); }},
  };
  for (const Case& c : cases) {
    for (const Step& step : steps) {
      TempDir dir;
      const std::string path = dir.file("YHPB.XM1");
      testsupport::writeBytes(path, "old");
      ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
      if (c.byOrdinaryUser && testsupport::runAsSuperuser()) {
        // The ordinary user owns the file and may write in its folder.
        ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
      }
      const auto run = [&] { step.run(dir); };
      const int number = c.byOrdinaryUser ? errorAsOrdinaryUser(run) : errorOf(run);
      EXPECT_EQ(number, 70) << c.what << ", " << step.what;
      struct stat st {};
      ASSERT_EQ(::stat(path.c_str(), &st), 0) << c.what << ", " << step.what;
      EXPECT_EQ(st.st_mode & 07777, c.mode) << c.what << ", " << step.what;
      EXPECT_EQ(testsupport::readBytes(path), "old") << c.what << ", " << step.what;
      EXPECT_EQ(testsupport::folderNames(dir.path()), std::vector<std::string>{"YHPB.XM1"})
          << c.what << ", " << step.what;
    }
  }
}

}  // namespace
