#include "site_parameters.h"

#include <filesystem>

#include "common/error_frame.h"
#include "common/errors.h"
#include "common/file_names.h"
#include "common/gbk.h"
#include "common/gbk_text_refusal.h"
#include "common/handoff.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/text_records.h"
#include "common/typed_numbers.h"
#include "liqsand/data/liquefaction_state.h"

namespace liqsand {

using common::err::FileNotFound;
using common::err::InputPastEnd;
using common::ProgramError;
using common::TextReader;

SiteParameters readSiteParameters(const std::string& path) {
  TextReader reader = TextReader::open(path);
  // Reading past the end gives an empty string instead of failing, so a short file leaves its
  // trailing fields empty; any other reader error propagates.
  auto next = [&] {
    try {
      return reader.readItem();
    } catch (const ProgramError& e) {
      if (e.number() != InputPastEnd) throw;
      return std::string();
    }
  };
  SiteParameters p;
  p.maxDepth = next();
  for (std::string& box : p.boxes) box = next();
  p.intensity = next();
  for (std::string& hole : p.holeCodes) hole = next();
  // The layer and hole codes are texts.
  for (SiteNumberField field : kSiteNumberFields) common::refuseNonFiniteItem(siteNumberText(p, field));
  return p;
}

std::vector<std::string> keptHoleFilterLines(const std::string& path) {
  // Whole lines, not items: a kept line is written back as it stands.
  std::vector<std::string> lines;
  // Reads up to 34 whole lines. A missing file or the end of input only stops the loop with what
  // was read so far; other errors propagate.
  try {
    TextReader reader = TextReader::open(path);
    while (lines.size() < kYhpbWrittenLines + kYhpbHoleFilterLines) lines.push_back(reader.readLine());
  } catch (const ProgramError& e) {
    if (e.number() != FileNotFound && e.number() != InputPastEnd) throw;
  }
  if (lines.size() <= kYhpbWrittenLines) return {};
  return {lines.begin() + kYhpbWrittenLines, lines.end()};
}

void readSiteParametersInto(const std::string& path, LiquefactionState& state) {
  const SiteParameters site = readSiteParameters(path);
  state.maxDepthText = site.maxDepth;
  // NumberValue takes the leading number of the water-depth text. siteWaterDepth keeps its own
  // copy, which later assignments to waterDepth do not touch.
  state.waterDepth = common::NumberValue(site.boxes[0]);
  state.siteWaterDepth = state.waterDepth;
  state.checkedLayers.clear();
  // Boxes 1 to 10 are the layer codes; empty boxes are dropped, so checkedLayers holds only the
  // filled ones, in box order.
  for (int i = 1; i < kN0Box; ++i)
    if (!site.boxes[i].empty()) state.checkedLayers.push_back(site.boxes[i]);
  state.referenceBlowCount = site.boxes[kN0Box];
  state.seismicIntensity = site.intensity;
  state.holeFilter.clear();
  // As with the layers, empty hole codes are skipped, so the filter lists only filled codes in
  // file order.
  for (const std::string& hole : site.holeCodes)
    if (!hole.empty()) state.holeFilter.push_back(hole);
}

int MaxDepth(std::string_view maxDepthText) {
  // Rounding half to even comes before the range test, so "32767.5" rounds to 32768 and is
  // refused, while "-32768.4" gives -32768. The negated test also refuses a NaN.
  const double rounded = common::RoundHalfEven(common::NumberValue(maxDepthText));
  if (!(rounded >= -32768 && rounded <= 32767))
    throw ProgramError(common::err::Overflow, std::string(maxDepthText));
  return static_cast<int>(rounded);
}

void writeSiteParameters(const std::string& path, const SiteParameters& p) {
  // The kept lines are read before the writer is created, while the old file's contents are still
  // there to read.
  const std::vector<std::string> kept = keptHoleFilterLines(path);
  common::TextWriter writer = common::TextWriter::create(path);
  writer.rawLine(p.maxDepth);
  for (const std::string& box : p.boxes) writer.rawLine(box);
  writer.rawLine(p.intensity);
  for (const std::string& line : kept) writer.rawLine(line);
  writer.commit();
}

// Refuses "" and any text whose leading number is 0, such as "0.0".
bool n0Accepted(std::string_view text) { return !text.empty() && common::NumberValue(text) != 0; }

std::optional<std::string> recordTextRefusal(std::string_view text) {
  // The comma and quote test comes first, so a text with both a comma and a character GBK cannot
  // hold gets the comma message.
  if (text.find(',') != std::string_view::npos || text.find('"') != std::string_view::npos)
    return std::string(kCommaOrQuoteMessage);
  std::string bad;
  if (!common::utf8ToGbk(text, &bad)) return common::NotGbkError(bad).message();
  return std::nullopt;
}

// The returned reference points into p, so p must outlive its use.
const std::string& siteNumberText(const SiteParameters& p, SiteNumberField field) {
  switch (field) {
    case SiteNumberField::Intensity: return p.intensity;
    case SiteNumberField::MaxDepth: return p.maxDepth;
    case SiteNumberField::WaterDepth: return p.boxes[0];
    case SiteNumberField::N0: return p.boxes[kN0Box];
  }
  // Reached only for a value outside the enum; it falls back to the water-depth box.
  return p.boxes[0];
}

const char* siteNumberCaption(SiteNumberField field) {
  switch (field) {
    case SiteNumberField::Intensity: return "抗震设防烈度(7~9)";
    case SiteNumberField::MaxDepth: return "液化判别最大深度(米)";
    case SiteNumberField::WaterDepth: return "地下水位深度(m)";
    case SiteNumberField::N0: return "标准贯入锤击数基准值No(击)";
  }
  return "";
}

std::string siteBoxCaption(int index) {
  if (index == 0) return siteNumberCaption(SiteNumberField::WaterDepth);
  if (index == kN0Box) return siteNumberCaption(SiteNumberField::N0);
  return "需判断液化层号第" + std::to_string(index) + "格";
}

std::string siteHelpText() {
  const char* lines[] = {
      "帮助:  液化判别标贯锤击数基准值N0 (击)",
      "    设计地震分组\\抗震设防烈度     7度       8度      9度",
      "            第一组                 6 (8)    10(13)    16 ",
      "         第二组、第三组            8(10)    12(15)    18 ",
      nullptr,
      "括号内数值用于设计基本地震加速度为0.15g和0.30g的地区",
  };
  std::string text;
  for (const char* line : lines) {
    // A null entry stands for a rule of 56 tildes; every line, that one included, ends in CR LF.
    text += line ? std::string(line) : std::string(56, '~');
    text += "\r\n";
  }
  return text;
}

// Boxes 0 to 9 pass Enter on to the next box; boxes 10 and 11 give -1.
int siteBoxEnterTarget(int index) { return index < 10 ? index + 1 : -1; }

std::string SiteParameterForm::parametersPath() const {
  return common::ProjectPaths{dataDir_, projectExt_}.projectFilePath("YHPB");
}

std::string SiteParameterForm::fileLabel() const {
  return "数据文件名:" + dataDir_ + "YHPB." + projectExt_;
}

void SiteParameterForm::load() {
  // The hand-off file names the project; without it there is nothing to
  // work on (and no folder the parameters would belong to).
  try {
    const common::HandoffItems handoff = common::readHandoffItems();
    // Items 2 and 3 replace the folder and extension only when the hand-off file has them;
    // otherwise the earlier values stay.
    if (handoff.has(2)) dataDir_ = handoff.record.dataDir;
    if (handoff.has(3)) projectExt_ = handoff.record.projectExt;
  } catch (const common::DamagedFileError& e) {
    // Named in place of the generic box, as wherever a file is read.
    dialogs_.message(e.message());
    throw common::EndProgramRequest{0};
  } catch (const ProgramError& e) {
    // The statement number in this message is always 0.
    dialogs_.message("错误类型为" + common::NumberText(e.number()) + " 错误语句" + common::NumberText(0));
    throw common::EndProgramRequest{0};
  }
  // The boxes are reset before any check, so a refused folder or extension leaves empty boxes
  // rather than earlier values.
  values = SiteParameters{};
  namespace fs = std::filesystem;
  std::error_code ec;
  // An empty folder skips the directory test; ec keeps is_directory from throwing.
  if (!dataDir_.empty() && !fs::is_directory(dataDir_, ec)) {
    dialogs_.message("数据目录" + dataDir_ + "不存在!");
  } else if (!common::isValidFileNameKey(projectExt_)) {
    dialogs_.message("数据文件扩展名" + projectExt_ + "无效!");
  } else {
    try {
      values = readSiteParameters(parametersPath());
    } catch (const common::DamagedFileError& e) {
      dialogs_.message(e.message());
    } catch (const ProgramError&) {
      // No parameters yet (or unreadable): the boxes start empty.
    }
  }
  // The defaults fill only empty texts, and they are applied before loaded_ is copied, so an
  // untouched default counts as unchanged in numberRefusal.
  if (values.maxDepth.empty()) values.maxDepth = "15";
  if (values.intensity.empty()) values.intensity = "7";
  loaded_ = values;
}

std::optional<std::string> SiteParameterForm::numberRefusal(SiteNumberField field) const {
  const std::string& text = siteNumberText(values, field);
  const char* caption = siteNumberCaption(field);
  // Only a text that differs from what the load showed goes through typedNumberRefusal; a text
  // kept from the file is not checked again as typed input.
  if (text != siteNumberText(loaded_, field))
    if (std::optional<std::string> refusal = common::typedNumberRefusal(caption, text)) return refusal;
  // The depth range is tested whether or not the text changed, so an out-of-range depth held from
  // the file still blocks the save.
  if (field == SiteNumberField::MaxDepth) {
    try {
      MaxDepth(text);
    } catch (const ProgramError&) {
      return std::string(caption) + kOutOfRangeSuffix;
    }
  }
  return std::nullopt;
}

std::optional<std::string> SiteParameterForm::textRefusal() const {
  struct Field {
    const std::string& text;
    const std::string& loaded;
    std::string caption;
  };
  // The fields hold references into values and loaded_, valid only during this call. Their order
  // sets which refusal is shown: maximum depth, then intensity, then boxes 0 to 11.
  std::vector<Field> fields{
      {values.maxDepth, loaded_.maxDepth, siteNumberCaption(SiteNumberField::MaxDepth)},
      {values.intensity, loaded_.intensity, siteNumberCaption(SiteNumberField::Intensity)}};
  for (int i = 0; i < kSiteBoxCount; ++i) fields.push_back({values.boxes[i], loaded_.boxes[i], siteBoxCaption(i)});
  const std::string file = parametersPath();
  for (const Field& f : fields) {
    // Each field gets the comma and quote test before boxTextRefusal, so the first field
    // containing a comma is reported with the general message.
    if (f.text.find_first_of(",\"") != std::string::npos) return std::string(kCommaOrQuoteMessage);
    if (auto refusal = common::boxTextRefusal(f.caption, f.text, f.loaded, file)) return refusal;
  }
  return std::nullopt;
}

std::optional<SiteNumberField> SiteParameterForm::refusedNumberField() const {
  for (SiteNumberField field : kSiteNumberFields)
    if (numberRefusal(field)) return field;
  return std::nullopt;
}

bool SiteParameterForm::save() {
  // The check order decides the one message shown: N0 first, then the texts, then the numbers. The
  // first failure returns without writing.
  if (!n0Accepted(values.boxes[kN0Box])) {
    dialogs_.message(kN0RefusedMessage);
    return false;
  }
  if (const std::optional<std::string> refusal = textRefusal()) {
    dialogs_.message(*refusal);
    return false;
  }
  if (const std::optional<SiteNumberField> field = refusedNumberField()) {
    dialogs_.message(*numberRefusal(*field));
    return false;
  }
  const std::string path = parametersPath();
  try {
    // A bad extension becomes a ProgramError, so it shares the save-failure message with write
    // errors.
    if (!common::isValidFileNameKey(projectExt_)) throw ProgramError(common::err::BadFileName, path);
    writeSiteParameters(path, values);
  } catch (const ProgramError& e) {
    dialogs_.message("无法保存文件" + path + "：" + common::errorCauseText(e.number()));
    return false;
  } catch (const common::NotGbkError& e) {
    dialogs_.message(e.message());
    return false;
  }
  return true;
}

}  // namespace liqsand
