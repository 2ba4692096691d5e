// libFuzzer: the SPT store BGSJK, the layer list dcsh and the stratum names
// dcshA as the store merge reads them (dcsh from a file, under the merge's
// handler). No crash, no hang; the lists keep their bounds, the store
// yields no more records than it has lines, and each file's text saved in
// another encoding reads as the bytes do.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/error_frame.h"
#include "common/errors.h"
#include "common/text_records.h"
#include "fuzz/fuzz_support.h"
#include "liqsand/reports/spt_store_merge.h"

using fuzzing::check;

namespace {

// Every box closed at once, with Cancel where it has one (no retry); the
// messages shown kept in turn.
class ClosingDialogs : public ui::Dialogs {
 public:
  fuzzing::Lines shown;

  std::string inputBox(const std::string&, const std::string&, const std::string&) override { return {}; }
  ui::Button messageBox(const std::string& text, ui::Buttons b, ui::Icon,
                        const std::optional<std::string>&) override {
    shown.push_back(text);
    if (b == ui::Buttons::Ok) return ui::Button::Ok;
    return b == ui::Buttons::YesNo ? ui::Button::Yes : ui::Button::Cancel;
  }
  void beep() override {}
  bool launchProgram(const std::string&, ui::WindowStyle) override { return false; }
  void openDocument(const std::string&) override {}
};

// The layer list of dcsh written with `bytes`, read under the merge's
// handler: the codes, or that the handler passed over the file; then
// whether the run ended or left the procedure and the messages it showed.
fuzzing::Lines layerList(std::string_view bytes) {
  ClosingDialogs dialogs;
  fuzzing::Lines lines;
  try {
    common::ErrorFrame frame(dialogs, "", liqsand::sptStoreMergeFailureCases());
    const std::string dcsh = fuzzing::projectFile("dcsh", bytes);
    const bool ran = frame.run([&] {
      const auto layers = liqsand::readLayerList(frame, dcsh);
      check(layers && layers->size() <= 200);
      lines.push_back(fuzzing::line(*layers));
    });
    lines.push_back(ran ? "ran" : "left");
  } catch (const common::EndProgramRequest& end) {
    lines.push_back(fuzzing::line("ended", end.status));
  }
  lines.insert(lines.end(), dialogs.shown.begin(), dialogs.shown.end());
  return lines;
}

// What the store merge takes from `bytes`: the store's records (past the
// end is read as the end: only the bytes can be refused), the layer list
// and the stratum names.
std::vector<fuzzing::Outcome> readAs(std::string_view bytes) {
  std::vector<fuzzing::Outcome> read{fuzzing::outcomeOf([&] {
    common::TextReader store = common::TextReader::fromBytes(bytes);
    fuzzing::Lines records;
    liqsand::forEachSptStoreRecord(store, [&](const liqsand::SptStoreRecord& r) {
      records.push_back(fuzzing::line(r));
    });
    check(records.size() <= bytes.size() + 1);
    return records;
  })};
  check(fuzzing::readOrBytesRefused(read[0]));
  read.push_back(layerList(bytes));
  read.push_back(fuzzing::outcomeOf([&] {
    common::TextReader dcshA = common::TextReader::fromBytes(bytes);
    const std::vector<std::string> names = liqsand::readStratumNames(dcshA);
    check(names.size() <= 200);
    return names;
  }));
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::checkReSavedTwins(fuzzing::bytesOf(data, size), readAs);
  return 0;
}
