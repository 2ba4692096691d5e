#include "layer_row_printer.h"

#include <optional>

#include "common/gbk.h"
#include "common/numbers.h"
#include "layer_stats_file.h"

namespace conetrak {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Characters that end an item or open a quoted one.
bool hasItemBreak(std::string_view text) {
  return text.find_first_of(",\"\r\n") != std::string_view::npos;
}

// The number an unquoted item printed as `text` reads back as (blanks at
// its ends dropped), or nothing when the text would not read back whole.
std::optional<double> itemNumber(std::string_view text) {
  if (hasItemBreak(text)) return std::nullopt;
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return common::NumberValue(text);
}

}  // namespace

bool holeKeyReadsBack(const std::string& key) {
  if (key == "END" || hasItemBreak(key)) return false;
  if (!key.empty() && (isBlank(key.front()) || isBlank(key.back()))) return false;
  if (common::isAscii(key)) return true;
  const std::optional<std::string> gbk = common::utf8ToGbk(key);
  if (!gbk) return false;
  bool valid = true;
  return common::gbkToUtf8(*gbk, &valid) == key && valid;
}

ReadBackRows* ReadBackLayers::layer(size_t index) {
  if (givenUp_) return nullptr;
  if (index >= layers_.size()) {
    layers_.resize(index + 1);
    holes_.resize(index + 1, 0);
  }
  return &layers_[index];
}

void ReadBackLayers::counted(size_t index) {
  if (givenUp_) return;
  const size_t holes = layers_[index].sums_.holeCount();
  bytes_ += (holes - holes_[index]) * kBytesPerHole;
  holes_[index] = holes;
  if (bytes_ <= budget_) return;
  givenUp_ = true;
  std::vector<ReadBackRows>().swap(layers_);
  std::vector<size_t>().swap(holes_);
}

const common::HoleRowSums* ReadBackLayers::sums(size_t index) const {
  return givenUp_ || index >= layers_.size() ? nullptr : layers_[index].sums();
}

void LayerRowPrinter::beginHole(const std::string& key) {
  hole_ = key;
  holeNumber_ = static_cast<uint32_t>(holeNumbers_.number(key));
  holeReadsBack_ = holeKeyReadsBack(key);
}

std::string_view LayerRowPrinter::print(double thickness, const common::ItemValue* values,
                                        ReadBackRows* readBack) {
  line_.clear();
  printInto(line_, thickness, values, readBack);
  return line_;
}

void LayerRowPrinter::printInto(std::string& out, double thickness, const common::ItemValue* values,
                                ReadBackRows* readBack) {
  const std::string thicknessText = common::FormattedNumber(thickness, "##0.00");
  const std::optional<double> thicknessRead = itemNumber(thicknessText);
  bool known = thicknessRead.has_value() && holeReadsBack_;
  double read[2] = {0, 0};  // an empty item reads back as 0
  out += hole_;
  out += ',';
  out += thicknessText;
  for (int i = 0; i < valueCount_; ++i) {
    out += ',';
    const size_t start = out.size();
    values[i].appendPrintForm(out);
    // A text as it stands could read back as anything.
    if (values[i].isText()) known = false;
    if (!values[i].isNumber()) continue;
    const std::optional<double> value = itemNumber(std::string_view(out).substr(start));
    known = known && value.has_value();
    read[i] = value.value_or(0);
  }
  if (!readBack || !readBack->known_) return;
  if (!known || valueCount_ != 2) {
    readBack->known_ = false;
    return;
  }
  const double thicknessBack = *thicknessRead;
  if (keepDoubleBridgeRow(thicknessBack, read[0])) readBack->sums_.add(holeNumber_, thicknessBack, read);
}

}  // namespace conetrak
