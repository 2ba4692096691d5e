/*
 * Builds a throwaway program folder for library tests of workbench procedures, and runs one
 * procedure against scripted dialogs. ProjectFixture sets the application name and program folder,
 * then writes an SJGX file that points at its data folder; the file helpers all work on names
 * inside that folder. runScripted runs a procedure with a script session that writes its
 * transcript into scratch space. It reports the procedure's result, whether the program was asked
 * to end, whether every answer was used and the transcript lines. messageEvent and zoneEvent build
 * expected transcript lines to compare against.
 */
#include "project_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "common/error_frame.h"
#include "common/gbk.h"
#include "common/paths.h"
#include "program_run.h"
#include "ui/script.h"

namespace testsupport {

ProjectFixture::ProjectFixture(const std::string& ext) {
  ui::setApplicationName("Conetrak");
  common::setProgramFolder(dir_.path());
  data_ = dir_.path() + "data/";
  std::filesystem::create_directory(data_);
  // SJGX holds the data folder as an absolute path with its trailing '/', written as GBK.
  writeGbkFile(dir_.file("SJGX"), " 1 ," + data_ + "," + ext + ",K1,0\n");
}

void ProjectFixture::write(const std::string& name, std::string_view utf8) const {
  writeGbkFile(data_ + name, utf8);
}

void ProjectFixture::writeBytes(const std::string& name, std::string_view bytes) const {
  testsupport::writeBytes(data_ + name, bytes);
}

std::string ProjectFixture::bytes(const std::string& name) const { return readBytes(data_ + name); }

bool ProjectFixture::exists(const std::string& name) const {
  return std::filesystem::exists(data_ + name);
}

std::map<std::string, std::string> ProjectFixture::snapshot() const {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(data_))
    if (entry.is_regular_file()) files[entry.path().filename().string()] = readBytes(entry.path().string());
  return files;
}

std::string gbkLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  // Text that GBK cannot hold gives "<not GBK>", so a test comparing bytes fails with a readable
  // value.
  return common::utf8ToGbk(text).value_or("<not GBK>");
}

ScriptedRun runScripted(const std::string& script, const std::function<bool(ui::Dialogs&)>& procedure) {
  TempDir scratch;
  const std::string transcript = scratch.file("transcript.txt");
  ui::ScriptSession session(ui::parseScript(script), transcript);
  // The thrown ScriptFailure is not caught below, so it leaves runScripted and reaches the test.
  session.setFailHook([](int) { throw ui::ScriptFailure("script"); });
  ui::ScriptedDialogs dialogs(session);
  ScriptedRun run;
  try {
    run.result = procedure(dialogs);
  } catch (const common::EndProgramRequest&) {
    run.endedProgram = true;
  }
  run.scriptUsedUp = session.empty();
  std::istringstream in(readBytes(transcript));
  for (std::string line; std::getline(in, line);) run.events.push_back(line);
  return run;
}

std::string messageEvent(const std::string& text, const std::string& buttons, const std::string& pressed,
                         const std::string& title) {
  // Field order: kind, title, "none", buttons, text, pressed button.
  return event({"message", title, "none", buttons, text, pressed});
}

std::string zoneEvent(const std::string& answer, const std::string& zoneList) {
  // The zone list goes inside the prompt's braces; an empty list gives "{}".
  return event({"input", "分区统计", "统计哪个区{" + zoneList + "}[0-全部统计]", "0", answer});
}

}  // namespace testsupport
