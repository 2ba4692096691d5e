// libFuzzer: the SPT store BGSJK, the layer list dcsh and the stratum names
// dcshA as the store merge reads them (dcsh from a file, under the merge's
// handler). No crash, no hang; the lists keep their bounds, and the store
// yields no more records than it has lines.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "common/error_frame.h"
#include "common/errors.h"
#include "common/text_records.h"
#include "fuzz/fuzz_support.h"
#include "liqsand/reports/spt_store_merge.h"

using fuzzing::check;

namespace {

// Every box closed at once, with Cancel where it has one (no retry).
class ClosingDialogs : public ui::Dialogs {
 public:
  std::string inputBox(const std::string&, const std::string&, const std::string&) override { return {}; }
  ui::Button messageBox(const std::string&, ui::Buttons b, ui::Icon, const std::optional<std::string>&) override {
    if (b == ui::Buttons::Ok) return ui::Button::Ok;
    return b == ui::Buttons::YesNo ? ui::Button::Yes : ui::Button::Cancel;
  }
  void beep() override {}
  bool launchProgram(const std::string&, ui::WindowStyle) override { return false; }
  void openDocument(const std::string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzzing::bytesOf(data, size);
  try {
    common::TextReader store = common::TextReader::fromBytes(bytes);
    size_t count = 0;
    liqsand::forEachSptStoreRecord(store, [&](const liqsand::SptStoreRecord&) { ++count; });
    check(count <= size + 1);
  } catch (const common::ProgramError& e) {
    // Past the end is read as the end: only the bytes can be refused.
    check(fuzzing::refusesTheBytes(e));
  }
  try {
    ClosingDialogs dialogs;
    common::ErrorFrame frame(dialogs, "", liqsand::sptStoreMergeFailureCases());
    const std::string dcsh = fuzzing::projectFile("dcsh", bytes);
    frame.run([&] {
      const auto layers = liqsand::readLayerList(frame, dcsh);
      check(layers && layers->size() <= 200);
    });
  } catch (const common::EndProgramRequest&) {
  }
  try {
    common::TextReader dcshA = common::TextReader::fromBytes(bytes);
    check(liqsand::readStratumNames(dcshA).size() <= 200);
  } catch (const common::ProgramError&) {
  }
  return 0;
}
