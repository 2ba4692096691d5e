#pragma once
// A real office suite opens what the programs save: LibreOffice, headless,
// converts saved workbooks and documents, and the tests read what comes out.
// soffice is slow to start, so one start converts a whole list of files.
//
//   if (!testsupport::libreOfficeInstalled()) GTEST_SKIP() << "LibreOffice is not installed";
//   const auto pdf = testsupport::convertWithLibreOffice({book, document}, testsupport::kToPdf, out);
//   ASSERT_EQ(pdf.run.status, 0) << pdf.run.output;
//   const auto pages = testsupport::pdfPageTexts(pdf.outputs[1]);

#include <string>
#include <vector>

#include "tests/support/ooxml_reader.h"

namespace testsupport {

inline constexpr const char* kLibreOffice = "/usr/bin/soffice";
bool libreOfficeInstalled();

// Target formats: PDF, as printed; the cells of a workbook's first sheet as
// LibreOffice shows them, comma-separated, '"'-quoted, UTF-8.
inline constexpr const char* kToPdf = "pdf";
inline constexpr const char* kToCsv = "csv:Text - txt - csv (StarCalc):44,34,76";

struct Conversion {
  CommandResult run;                 // soffice's exit status and output
  std::vector<std::string> outputs;  // a file's output: outdir/<its name less extension>.<format>
};

// Converts `files` to `format` in one start of LibreOffice, into `outdir`
// (made when missing). Each start has a profile of its own, so tests may run
// at once, and is stopped after 240 s. Outputs are named after their
// files, so the files' names less their extensions must differ.
Conversion convertWithLibreOffice(const std::vector<std::string>& files, const std::string& format,
                                  const std::string& outdir);

// The text of each page of a PDF (pdftotext -layout), one string a page;
// none when the file cannot be read.
std::vector<std::string> pdfPageTexts(const std::string& pdf);

// The parts a printed text does not show, blanks aside: LibreOffice spaces
// a row's cells, and words of two fonts, as its layout gives, so spaces,
// ideographic spaces and line ends count in neither.
//   partsNotShown("ZK1   4.00\n", {"ZK1 4.00", "液化"}) == {"液化"}
std::vector<std::string> partsNotShown(const std::string& printed, const std::vector<std::string>& parts);

// Expects the PDF printed from `source` to have pages and to show `parts`
// and, for a document, the first row under each of its tables' headings.
void expectPrintedShows(const std::string& pdf, const std::string& source, std::vector<std::string> parts);

}  // namespace testsupport
