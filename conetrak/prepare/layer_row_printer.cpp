#include "layer_row_printer.h"

#include <bit>
#include <cstring>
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

// A value's item: the comma before it, its print form.
std::string valueItem(double value) {
  std::string text(1, ',');
  common::AppendNumberText(text, value);
  text += ' ';
  return text;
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

void LayerRowPrinter::Piece::assign(std::string_view text) {
  fits = text.size() <= kRoom;
  if (fits) {
    std::memcpy(room.data(), text.data(), text.size());
    size = static_cast<uint8_t>(text.size());
    longText.clear();
  } else {
    longText.assign(text);
  }
}

void LayerRowPrinter::beginHole(const std::string& key) {
  std::string piece = key;
  piece += ',';
  hole_.assign(piece);
  holeNumber_ = static_cast<uint32_t>(holeNumbers_.number(key));
  holeReadsBack_ = holeKeyReadsBack(key);
}

const LayerRowPrinter::Printed& LayerRowPrinter::printedThickness(double thickness) {
  // Readings are evenly spaced, so most segments are as thick as the one
  // before (kept by the value's bits, so -0 is not 0).
  const uint64_t bits = std::bit_cast<uint64_t>(thickness);
  Printed& p = thickness_;
  if (!p.known || p.bits != bits) {
    const std::string text = common::FormattedNumber(thickness, "##0.00");
    p.text.assign(text);
    const std::optional<double> read = itemNumber(text);
    p.known = read.has_value();
    p.readBack = read.value_or(0);
    p.bits = bits;
  }
  return p;
}

const LayerRowPrinter::PrintedValue& LayerRowPrinter::printedValue(double value) {
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  PrintedValue& p = values_[(bits * 0x9E3779B97F4A7C15ull) >> (64 - kValueSlotBits)];
  if (!p.known || p.bits != bits) {
    const std::string text = valueItem(value);
    p.fits = text.size() <= Piece::kRoom;
    if (p.fits) {
      std::memcpy(p.room.data(), text.data(), text.size());
      p.size = static_cast<uint8_t>(text.size());
    }
    const std::optional<double> read = itemNumber(std::string_view(text).substr(1));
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
  double read[2] = {0, 0};  // an empty item reads back as 0
  const PrintedValue* printed[2] = {nullptr, nullptr};
  bool inRooms = hole_.fits && t.text.fits;
  for (int i = 0; i < valueCount_; ++i) {
    const common::ItemValue& v = values[i];
    if (!v.isNumber()) {
      // Nothing for an empty value; a text as it stands, which could read
      // back as anything.
      inRooms = false;
      if (v.isText()) known = false;
      continue;
    }
    const PrintedValue& p = printedValue(v.asNumber());
    printed[i] = &p;
    inRooms = inRooms && p.fits;
    read[i] = p.readBack;
    known = known && p.known;
  }
  if (inRooms) {
    // Whole rooms copied, each piece then overwritten by the next.
    char row[(2 + 2) * Piece::kRoom];
    char* at = row;
    auto put = [&at](const std::array<char, Piece::kRoom>& room, size_t size) {
      std::memcpy(at, room.data(), Piece::kRoom);
      at += size;
    };
    put(hole_.room, hole_.size);
    put(t.text.room, t.text.size);
    for (int i = 0; i < valueCount_; ++i) put(printed[i]->room, printed[i]->size);
    out.append(row, static_cast<size_t>(at - row));
  } else {
    out += hole_.view();
    out += t.text.view();
    for (int i = 0; i < valueCount_; ++i) {
      if (!printed[i]) {
        out += ',';
        out += values[i].asText();
      } else if (printed[i]->fits) {
        out.append(printed[i]->room.data(), printed[i]->size);
      } else {
        out += valueItem(values[i].asNumber());
      }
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
