// Times the CPT liquefaction judgement on a large synthetic project: 1000
// holes, each with single- and double-bridge column data of 12 layers, 10
// of them judged below the water table (20,000 table rows in 2000 tables).
// The whole run (inputs read, judged, the document built and saved) is
// compared with reading and GBK-decoding its inputs once and with writing
// the finished document alone; that writing is set against the zip floor: a
// plain libzip writer deflating the document's parts into a temporary file
// that is then renamed. Medians of three runs. The whole run's peak memory,
// in a process of its own, is set against the document's XML.
//
//   cpt_liquefaction_bench [FOLDER]   (default: a fresh folder under /tmp)
//   cpt_liquefaction_bench FOLDER run (the whole run alone, on FOLDER's project)

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/bench_support.h"
#include "common/atomic_writer.h"
#include "common/error_frame.h"
#include "common/file_reading.h"
#include "common/gbk.h"
#include "common/paths.h"
#include "conetrak/liquefaction/cpt_liquefaction_check.h"
#include "conetrak/liquefaction/cpt_liquefaction_report.h"
#include "office/word_report_delivery.h"
#include "ui/dialogs.h"

namespace fs = std::filesystem;

namespace {

constexpr int kHoles = 1000;
constexpr int kLayers = 12;  // layers 1 and 2 above the judged ones
const char* kExt = "BEN";

// Answers every box without a person: Yes to replacing the document;
// anything else is reported, since the run should show nothing.
class AutoDialogs : public ui::Dialogs {
 public:
  std::string inputBox(const std::string&, const std::string&, const std::string& d) override { return d; }
  ui::Button messageBox(const std::string& text, ui::Buttons buttons, ui::Icon,
                        const std::optional<std::string>&) override {
    if (buttons == ui::Buttons::YesNo) return ui::Button::Yes;
    std::fprintf(stderr, "box: %s\n", text.c_str());
    return ui::Button::Ok;
  }
  void beep() override {}
  bool launchProgram(const std::string&, ui::WindowStyle) override { return false; }
  void openDocument(const std::string&) override {}
};

std::string hole(int h) { return "ZK" + std::to_string(h + 1); }

void generate(const fs::path& folder) {
  fs::create_directories(folder / "data");
  const fs::path data = folder / "data";
  bench::writeGbk(folder / "SJGX", " 1 ,data/," + std::string(kExt) + ",ZK1,0\r\n");
  bench::writeGbk(folder / "HJSZ.TXT", "1,1,1,1\r\n");
  bench::writeGbk(data / ("GCMC." + std::string(kExt)), "基准测试工程,,,,,,\r\n");
  std::string params = "5.5\r\n4.60\r\n1.5\r\n2\r\n";
  for (int i = 0; i < 11; ++i) params += "\r\n";
  for (int l = 3; l <= kLayers; ++l) params += std::to_string(l) + "\r\n";
  for (int k = 0; k < 10; ++k) params += k % 3 == 1 ? "3<IP<=7粉土  αP=0.60\r\n" : "砂土αP=1\r\n";
  bench::writeGbk(data / ("JTYHPB." + std::string(kExt)), params);
  std::string dk;
  for (int h = 0; h < kHoles; ++h) {
    dk += hole(h) + ",12.0,30.0,,1.5,,,,,,1\r\n";
    std::string single, twin;
    for (int l = 1; l <= kLayers; ++l) {
      const double bottom = l * 2.0 + (h % 7) * 0.1;
      const int ps = 1500 + ((h * 37 + l * 911) % 9000);
      const int qc = 1200 + ((h * 53 + l * 577) % 8000);
      const std::string z = std::to_string(bottom).substr(0, std::to_string(bottom).find('.') + 2);
      single += std::to_string(l) + ", " + z + "," + std::to_string(ps) + ".0,粉砂\r\n";
      twin += std::to_string(l) + ", " + z + "," + std::to_string(qc) + ".00,35.5,粉砂\r\n";
    }
    bench::writeGbk(data / ("YDQ" + hole(h) + "." + kExt), single);
    bench::writeGbk(data / ("YSQ" + hole(h) + "." + kExt), twin);
  }
  dk += "END,,,,,,,,,,\r\n";
  bench::writeGbk(data / ("DK." + std::string(kExt)), dk);
}

// The whole run on the project laid in `folder`, as the program makes it.
int judgementRun(const fs::path& folder) {
  fs::current_path(folder);
  common::setProgramFolder(folder.string() + "/");
  AutoDialogs dialogs;
  try {
    conetrak::CptLiquefactionCheck(dialogs, {"data/", kExt});
  } catch (const common::EndProgramRequest&) {
    return 0;
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::string(argv[2]) == "run") return judgementRun(argv[1]);
  fs::path folder;
  if (argc > 1) {
    folder = argv[1];
  } else {
    char pattern[] = "/tmp/cpt_liquefaction_bench_XXXXXX";
    if (!::mkdtemp(pattern)) return 1;
    folder = pattern;
  }
  generate(folder);
  // First, while this process is small (see childPeakKilobytes).
  const long ownRunPeakKb = bench::childPeakKilobytes({"cpt_liquefaction_bench", folder.string(), "run"});
  fs::current_path(folder);
  common::setProgramFolder(folder.string() + "/");
  AutoDialogs dialogs;
  const common::ProjectPaths paths{"data/", kExt};
  const long startKb = bench::peakKilobytes();

  // Reading and decoding every input once.
  size_t inputBytes = 0;
  const double readMs = bench::medianMilliseconds(3, [&] {
    inputBytes = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(folder / "data")) {
      const std::string name = e.path().filename().string();
      if (e.path().extension() == ".docx") continue;
      inputBytes += common::gbkToUtf8(common::readFileBytes("data/" + name)).size();
    }
    inputBytes += common::gbkToUtf8(common::readFileBytes("SJGX")).size();
  });

  // The whole run: judgement, document, save; the program would end there.
  const double runMs = bench::medianMilliseconds(3, [&] {
    try {
      conetrak::CptLiquefactionCheck(dialogs, paths);
      std::fprintf(stderr, "the run did not end\n");
    } catch (const common::EndProgramRequest&) {
    }
  });
  const long runPeakKb = bench::peakKilobytes();

  // The document alone: the finished document written as .docx.
  std::optional<conetrak::CptLiquefactionResult> result = conetrak::CptLiquefactionJudgement(dialogs, paths);
  if (!result) return 1;
  size_t rows = 0;
  for (const auto& t : result->document.tables()) rows += t.rows.size() - 1;
  std::string bytes;
  const std::string path = office::wordReportPath(paths, conetrak::kCptLiquefactionTitle);
  const double writeMs = bench::medianMilliseconds(3, [&] {
    bytes = result->document.toBytes();
    common::writeFileAtomic(path, bytes);
  });

  std::printf("CPT liquefaction, %d holes x 2 kinds, %zu tables, %zu judged rows\n", kHoles,
              result->document.tables().size(), rows);
  std::printf("inputs read and decoded once:  %8.1f ms (%zu bytes of text)\n", readMs, inputBytes);
  std::printf("document written alone:        %8.1f ms (%zu bytes of .docx)\n", writeMs, bytes.size());
  std::printf("whole run:                     %8.1f ms = %.2f x (read + write)\n", runMs, runMs / (readMs + writeMs));
  std::printf("peak memory: %ld KB before the run, %ld KB after it\n", startKb, runPeakKb);
  const double floor = bench::zipFloorMilliseconds(path, path + ".floor.docx");
  std::printf("zip floor of the document:     %8.1f ms; the document written alone %.2f x\n", floor,
              writeMs / floor);
  if (ownRunPeakKb < 0) std::printf("whole run (own process): failed\n");
  else bench::printPeakAgainstXml("whole run", ownRunPeakKb, path);
  std::printf("folder: %s\n", folder.c_str());
  bench::printWorstFloorRatio({writeMs / floor});
  return 0;
}
