#pragma once
// Runs a real program executable headless in a program folder with a script
// of answers, and returns its exit status and transcript.

#include <map>
#include <string>
#include <vector>

namespace testsupport {

struct ProgramRun {
  int status = -1;
  std::vector<std::string> transcript;  // one event a line, fields TAB-separated
  std::string stderrText;
};

// Runs `executable` with the current directory `programFolder`,
// UI_SCRIPT = `script` (UTF-8) and a fresh transcript, QT_QPA_PLATFORM
// offscreen; kills it after `timeoutSeconds`.
ProgramRun runProgram(const std::string& executable, const std::string& programFolder,
                      const std::string& script, int timeoutSeconds = 60);

// As runProgram, but by an ordinary user where the tests run as the
// superuser, who may read any file: the user nobody (65534), who is given
// the program folder and its run folder (and may pass through the folder
// that holds them), with the run folder as HOME and TMPDIR. Nobody runs a
// copy of the executable in the run folder, so that the build folder may
// lie where nobody cannot pass. Any other user runs it as runProgram does.
ProgramRun runProgramAsOrdinaryUser(const std::string& executable, const std::string& programFolder,
                                    const std::string& script, int timeoutSeconds = 60);

// Lays a fresh copy of the sample project into `folder` (GBK, CR LF) with
// this build's templates: the bytes scripts/lay-sample.sh lays.
void laySampleProject(const std::string& folder);

// The answers kept for one step of a program's main job on the sample
// (sample/scripts/PROGRAM/STEP.txt), as the run command plays them: when
// the report the step replaces ("# replaces: " its path) is already in
// `programFolder`, "button Yes" to the question whether to replace it.
std::string sampleScript(const std::string& program, const std::string& step,
                         const std::string& programFolder);

// The sample's steps played in turn in `programFolder`, each with its
// answers as sampleScript gives them: the last status, every transcript
// and every error output, one after another.
ProgramRun runSampleSteps(const std::string& executable, const std::string& programFolder,
                          const std::string& program, const std::vector<std::string>& steps);

// Every entry of the data folder of the program folder `folder` (ending in
// "/"), by name, with its bytes: to compare before and after a run.
std::map<std::string, std::string> dataFiles(const std::string& folder);

// Every regular file of the program folder `folder` and of its data folder
// data/, by its path in the program folder ("SJGX", "data/DK.XM1"), with
// its bytes: to compare what runs leave.
std::map<std::string, std::string> programFolderFiles(const std::string& folder);

// A transcript line from its fields.
std::string event(const std::vector<std::string>& fields);

}  // namespace testsupport
