#include "derived_files.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "common/errors.h"
#include "common/file_names.h"
#include "common/numbers.h"

namespace conetrak {

namespace {

// One item of a line as it stands in the bytes.
struct Item {
  std::string_view text;  // without the blanks around it and without quotes
  bool quoted = false;
};
using Items = std::vector<Item>;

// What a byte is to the cutting of a line.
enum : unsigned char { kEndsItem = 1, kEndsLine = 2, kBlank = 4 };
struct ByteKinds {
  unsigned char kind[256] = {};
  constexpr ByteKinds() {
    kind[static_cast<unsigned char>(',')] = kEndsItem;
    kind[static_cast<unsigned char>('\r')] = kEndsItem | kEndsLine;
    kind[static_cast<unsigned char>('\n')] = kEndsItem | kEndsLine;
    kind[static_cast<unsigned char>(' ')] = kBlank;
    kind[static_cast<unsigned char>('\t')] = kBlank;
  }
  bool is(char c, unsigned char what) const { return kind[static_cast<unsigned char>(c)] & what; }
};
constexpr ByteKinds kBytes;

// The items of the line starting at `start`, into `items` (its storage
// reused from line to line); returns where the line ends (its CR or LF, or
// the end of the bytes). `blank` tells whether the line holds nothing but
// blanks. The bytes are GBK: no byte of a two-byte character is a comma, a
// quote or a line end, so the line is cut byte by byte, in one pass.
size_t cutLine(std::string_view bytes, size_t start, Items& items, bool& blank) {
  items.clear();
  blank = true;
  const size_t n = bytes.size();
  size_t pos = start;
  for (;;) {
    while (pos < n && kBytes.is(bytes[pos], kBlank)) ++pos;
    Item item;
    if (pos < n && bytes[pos] == '"') {
      item.quoted = true;
      blank = false;
      size_t close = pos + 1;
      while (close < n && bytes[close] != '"' && !kBytes.is(bytes[close], kEndsLine)) ++close;
      item.text = bytes.substr(pos + 1, close - pos - 1);
      pos = close;
      while (pos < n && !kBytes.is(bytes[pos], kEndsItem)) ++pos;
    } else {
      const size_t first = pos;
      while (pos < n && !kBytes.is(bytes[pos], kEndsItem)) ++pos;
      size_t last = pos;
      while (last > first && kBytes.is(bytes[last - 1], kBlank)) --last;
      if (last > first) blank = false;
      item.text = bytes.substr(first, last - first);
    }
    items.push_back(item);
    if (pos >= n || bytes[pos] != ',') return pos;
    blank = false;
    ++pos;
  }
}

bool isEndLine(const Items& items, size_t count) {
  if (items.size() != count) return false;
  for (const Item& i : items)
    if (i.quoted || i.text != "END") return false;
  return true;
}

bool isNumber(const Item& item) {
  return !item.quoted && !item.text.empty() && common::IsNumericText(item.text);
}

// Both shapes judged line by line in one pass. Every line but the last is a
// row; the last may be the END line instead, so it is judged at the end.
class ShapeJudge {
 public:
  ShapeJudge(size_t layerWidth, const std::unordered_set<std::string>* holes)
      : width_(layerWidth), holes_(holes) {}

  void row(const Items& row) {
    if (layerRows_) {
      layerRows_ = isLayerRow(row);
      if (layerRows_ && !keyIsText_) {
        keyIsText_ = !isNumber(row[0]);
        if (!keyIsText_ && holes_ && !holes_->count(std::string(row[0].text))) keysAreHoles_ = false;
      }
    }
    if (statsRows_) statsRows_ = isStatsRow(row);
  }
  // Neither shape can fit whatever the last line is.
  bool hopeless() const { return !layerRows_ && !statsRows_; }

  FileShape shapeWithLast(const Items& last) const {
    if (layerRows_) {
      // Numbers alone in the key column may be readings, unless DK has them.
      if (isEndLine(last, width_) && (keyIsText_ || keysAreHoles_)) return FileShape::LayerData;
      // Cut short of its END line: the last line is a row too.
      if (isLayerRow(last) && (keyIsText_ || !isNumber(last[0]))) return FileShape::LayerData;
    }
    if (statsRows_ && (isEndLine(last, 8) || isEndLine(last, 16) || isStatsRow(last)))
      return FileShape::StatsResults;
    return FileShape::Other;
  }

 private:
  // No hole key holds a control character (DK refuses them), while a
  // damaged raw file may hold NULs anywhere.
  bool isLayerRow(const Items& row) const {
    return row.size() == width_ && (row[0].quoted || (row[0].text != "END" && !hasControl(row[0].text)));
  }
  static bool hasControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
      return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
  }
  static bool isStatsRow(const Items& row) {
    if (row.size() != 8 || !row[0].quoted) return false;
    for (size_t k = 1; k < row.size(); ++k)
      if (!isNumber(row[k])) return false;
    return true;
  }

  size_t width_;
  const std::unordered_set<std::string>* holes_;
  bool layerRows_ = true;
  bool keyIsText_ = false;
  bool keysAreHoles_ = true;  // every numeric key so far is a hole of DK
  bool statsRows_ = true;
};

}  // namespace

FileShape fileShape(std::string_view bytes, int layerItems, const std::unordered_set<std::string>* holes) {
  ShapeJudge judge(static_cast<size_t>(layerItems), holes);
  Items line, previous;
  bool any = false;
  size_t start = 0;
  for (;;) {
    bool blank = true;
    const size_t end = cutLine(bytes, start, line, blank);
    if (!blank) {
      // The line before is not the last: a row.
      if (any) {
        judge.row(previous);
        if (judge.hopeless()) return FileShape::Other;
      }
      std::swap(line, previous);
      any = true;
    }
    if (end >= bytes.size()) break;
    start = end + ((bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ? 2 : 1);
  }
  if (!any) return FileShape::Empty;
  return judge.shapeWithLast(previous);
}

bool isDerivedFile(const std::string& path, int layerItems, const std::unordered_set<std::string>* holes) {
  // The builders write plain files: anything else (a pipe, a device) is
  // not theirs, and reading it might never end.
  try {
    const std::optional<std::string> bytes = common::readRegularFile(path);
    return bytes && fileShape(*bytes, layerItems, holes) != FileShape::Other;
  } catch (const common::ProgramError&) {
    return false;
  }
}

std::string foreignLayerFileMessage(const std::string& layer, const std::string& path) {
  return "第" + layer + "层统计数据文件" + path +
         "中不是分层统计数据，可能是原始数据，请核对后再生成静探统计数据！";
}

}  // namespace conetrak
