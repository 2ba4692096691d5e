/*
 * Checks what saved files look like once LibreOffice prints them, by driving soffice, pdfinfo and
 * pdftotext as shell commands through runCommand and shellQuote. convertWithLibreOffice builds one
 * soffice command for every file and works out each output's name from the file's stem and the
 * format's part before ':'. pdfPageTexts reads a PDF back one page at a time. partsNotShown and
 * expectPrintedShows then look for the expected texts in that printed text, with blanks removed
 * from both sides.
 */
#include "libreoffice.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "tests/support/ooxml_reader.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

namespace fs = std::filesystem;

namespace {

// Long enough for a start on a busy machine, short enough that a hung
// soffice ends its test inside CTest's bound.
constexpr int kTimeLimitSeconds = 240;

std::string withoutBlanks(const std::string& text) {
  static const std::string kIdeographicSpace = "\u3000";
  std::string bare;
  for (size_t i = 0; i < text.size(); ++i) {
    // Near the end of the text, compare sees fewer than three bytes, so it cannot match.
    if (text.compare(i, kIdeographicSpace.size(), kIdeographicSpace) == 0) {
      // One less than the sequence's length, because the loop's ++i steps past its last byte.
      i += kIdeographicSpace.size() - 1;
      continue;
    }
    if (text[i] != ' ' && text[i] != '\t' && text[i] != '\n' && text[i] != '\r' && text[i] != '\f')
      bare += text[i];
  }
  return bare;
}

}  // namespace

// Only checks that the fixed path is executable for this process; soffice is not started.
bool libreOfficeInstalled() { return ::access(kLibreOffice, X_OK) == 0; }

Conversion convertWithLibreOffice(const std::vector<std::string>& files, const std::string& format,
                                  const std::string& outdir) {
  Conversion conversion;
  // For kToCsv the extension is "csv", the part before the filter options; "pdf" has no ':', so
  // find gives npos and substr keeps the whole string.
  const std::string extension = format.substr(0, format.find(':'));
  std::set<std::string> names;
  for (const std::string& file : files) {
    const std::string name = fs::path(file).stem().string();
    // Two files with the same stem would write the same output, the second overwriting the first;
    // the test fails but the conversion still runs.
    if (!names.insert(name).second) ADD_FAILURE() << "two files named " << name << " would have one output";
    conversion.outputs.push_back(outdir + "/" + name + "." + extension);
  }
  fs::create_directories(outdir);
  const TempDir profile;
  // timeout signals soffice after kTimeLimitSeconds and kills it 5 s later if it still runs, in
  // which case run.status is timeout's own status rather than soffice's.
  std::string command = "timeout -k 5 " + std::to_string(kTimeLimitSeconds) + " " + kLibreOffice +
                        " " + shellQuote("-env:UserInstallation=file://" + profile.path()) +
                        " --headless --norestore --convert-to " + shellQuote(format) + " --outdir " +
                        shellQuote(outdir);
  for (const std::string& file : files) command += " " + shellQuote(file);
  conversion.run = runCommand(command);
  return conversion;
}

std::vector<std::string> partsNotShown(const std::string& printed, const std::vector<std::string>& parts) {
  const std::string shown = withoutBlanks(printed);
  std::vector<std::string> missing;
  for (const std::string& part : parts)
    if (shown.find(withoutBlanks(part)) == std::string::npos) missing.push_back(part);
  return missing;
}

// `parts` is taken by value, so a document's table rows are added without touching the caller's
// list.
void expectPrintedShows(const std::string& pdf, const std::string& source, std::vector<std::string> parts) {
  const std::vector<std::string> pages = pdfPageTexts(pdf);
  ASSERT_FALSE(pages.empty()) << source << " printed no page";
  // Only .docx sources add their tables' first data rows; other sources are checked against
  // `parts` alone.
  if (source.ends_with(".docx")) {
    const Dump d(source);
    ASSERT_TRUE(d.ok()) << d.error();
    const std::vector<std::string> rows = firstRowsUnderHeadings(d);
    EXPECT_FALSE(rows.empty()) << source << ": no table";
    parts.insert(parts.end(), rows.begin(), rows.end());
  }
  std::string all;
  for (const std::string& page : pages) all += page;
  // Expects an empty list of missing parts and prints the whole joined text on failure.
  EXPECT_EQ(partsNotShown(all, parts), std::vector<std::string>{}) << all;
}

std::vector<std::string> pdfPageTexts(const std::string& pdf) {
  std::vector<std::string> pages;
  const CommandResult info = runCommand("pdfinfo " + shellQuote(pdf));
  // Finds the page count in pdfinfo's report; a failed run or a report without "Pages:" gives no
  // pages.
  const size_t at = info.output.find("Pages:");
  if (info.status != 0 || at == std::string::npos) return pages;
  // The 6 skips the label "Pages:", and stoi skips the blanks before the number.
  const int count = std::stoi(info.output.substr(at + 6));
  // One pdftotext run per page keeps the pages apart; "-" sends the text to stdout, which
  // runCommand captures together with stderr.
  for (int p = 1; p <= count; ++p)
    pages.push_back(runCommand("pdftotext -layout -f " + std::to_string(p) + " -l " +
                               std::to_string(p) + " " + shellQuote(pdf) + " -")
                        .output);
  return pages;
}

}  // namespace testsupport
