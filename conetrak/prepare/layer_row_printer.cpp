#include "layer_row_printer.h"

#include <algorithm>
#include <bit>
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
  if (std::all_of(key.begin(), key.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return true;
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
  hole_ += ',';
  holeNumber_ = static_cast<uint32_t>(holeNumbers_.number(key));
  holeReadsBack_ = holeKeyReadsBack(key);
}

const LayerRowPrinter::Printed& LayerRowPrinter::printedThickness(double thickness) {
  // Readings are evenly spaced, so most segments are as thick as the one
  // before (kept by the value's bits, so -0 is not 0).
  const uint64_t bits = std::bit_cast<uint64_t>(thickness);
  Printed& p = thickness_;
  if (!p.known || p.bits != bits) {
    p.text = common::FormattedNumber(thickness, "##0.00");
    const std::optional<double> read = itemNumber(p.text);
    p.known = read.has_value();
    p.readBack = read.value_or(0);
    p.bits = bits;
  }
  return p;
}

const LayerRowPrinter::Printed& LayerRowPrinter::printedValue(double value) {
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  Printed& p = values_[(bits * 0x9E3779B97F4A7C15ull) >> (64 - kValueSlotBits)];
  if (!p.known || p.bits != bits) {
    p.text.assign(1, ',');
    common::AppendNumberText(p.text, value);
    p.text += ' ';
    const std::optional<double> read = itemNumber(std::string_view(p.text).substr(1));
    p.known = read.has_value();
    p.readBack = read.value_or(0);
    p.bits = bits;
  }
  return p;
}

std::string_view LayerRowPrinter::print(double thickness, const common::ItemValue* values,
                                        ReadBackRows* readBack) {
  line_.clear();
  printInto(line_, thickness, values, readBack);
  return line_;
}

void LayerRowPrinter::printInto(std::string& out, double thickness, const common::ItemValue* values,
                                ReadBackRows* readBack) {
  const Printed& t = printedThickness(thickness);
  bool known = t.known && holeReadsBack_;
  out += hole_;
  out += t.text;
  double read[2] = {0, 0};  // an empty item reads back as 0
  for (int i = 0; i < valueCount_; ++i) {
    const common::ItemValue& v = values[i];
    if (v.isNumber()) {
      const Printed& p = printedValue(v.asNumber());
      out += p.text;
      read[i] = p.readBack;
      known = known && p.known;
    } else {
      // Nothing for an empty value; a text as it stands, which could read
      // back as anything.
      out += ',';
      out += v.asText();
      if (v.isText()) known = false;
    }
  }
  if (!readBack || !readBack->known_) return;
  if (!known || valueCount_ != 2) {
    readBack->known_ = false;
    return;
  }
  if (keepDoubleBridgeRow(t.readBack, read[0])) readBack->sums_.add(holeNumber_, t.readBack, read);
}

}  // namespace conetrak
