#pragma once
// A small project in a temporary folder for the library tests of the
// workbench procedures, and a scripted run of one procedure.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "temp_dir.h"
#include "ui/dialogs.h"

namespace testsupport {

// The program folder (a temporary folder, set as the program folder) with
// SJGX naming its data/ folder by absolute path and the extension `ext`.
class ProjectFixture {
 public:
  explicit ProjectFixture(const std::string& ext = "XM1");

  const std::string& programFolder() const { return dir_.path(); }
  const std::string& data() const { return data_; }  // with its trailing '/'

  // A data file from UTF-8 text: GBK, every line end CR LF.
  void write(const std::string& name, std::string_view utf8) const;
  void writeBytes(const std::string& name, std::string_view bytes) const;
  std::string bytes(const std::string& name) const;
  bool exists(const std::string& name) const;
  // Every file of the data folder (folders left out) with its bytes.
  std::map<std::string, std::string> snapshot() const;

 private:
  TempDir dir_;
  std::string data_;
};

// The GBK bytes of UTF-8 lines, each ended by CR LF.
std::string gbkLines(const std::vector<std::string>& lines);

struct ScriptedRun {
  bool result = false;
  bool endedProgram = false;        // common::EndProgramRequest came out
  std::vector<std::string> events;  // the transcript, one event a line
  bool scriptUsedUp = false;
};

// Runs `procedure` with boxes answered by `script` (a box without a fitting
// action fails the test through a thrown ui::ScriptFailure).
ScriptedRun runScripted(const std::string& script, const std::function<bool(ui::Dialogs&)>& procedure);

// The transcript line of a message box.
std::string messageEvent(const std::string& text, const std::string& buttons = "OK",
                         const std::string& pressed = "OK", const std::string& title = "Conetrak");
// The transcript line of the zone question with its prompt's zone list.
std::string zoneEvent(const std::string& answer, const std::string& zoneList = "");

}  // namespace testsupport
