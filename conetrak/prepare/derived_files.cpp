#include "derived_files.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "common/errors.h"
#include "common/file_reading.h"
#include "common/gbk.h"
#include "common/numbers.h"

namespace conetrak {

namespace {

// One item of a line as it stands in the bytes.
struct Item {
  std::string_view text;  // without the blanks around it and without quotes
  bool quoted = false;
};
using Items = std::vector<Item>;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The items of one line (without its line end), into `items` (its storage
// reused from line to line). The text is UTF-8: no byte of a character of
// more than one is a comma, a quote or a line end, so the line is cut byte
// by byte.
void cutLine(std::string_view line, Items& items) {
  items.clear();
  const char* p = line.data();
  const char* const end = p + line.size();
  for (;;) {
    while (p < end && isBlank(*p)) ++p;
    Item item;
    if (p < end && *p == '"') {
      item.quoted = true;
      const char* close = p + 1;
      while (close < end && *close != '"') ++close;
      item.text = std::string_view(p + 1, static_cast<size_t>(close - p - 1));
      p = close;
      while (p < end && *p != ',') ++p;
    } else {
      const char* first = p;
      while (p < end && *p != ',') ++p;
      const char* last = p;
      while (last > first && isBlank(last[-1])) --last;
      item.text = std::string_view(first, static_cast<size_t>(last - first));
    }
    items.push_back(item);
    if (p >= end) return;
    ++p;  // the comma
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

FileShape fileShape(std::string_view fileBytes, int layerItems, const std::unordered_set<std::string>* holes) {
  // A layer file an editor saved in another encoding is still one.
  const std::string text = common::decodeFileText(std::string(fileBytes));
  const std::string_view bytes = text;
  ShapeJudge judge(static_cast<size_t>(layerItems), holes);
  Items items;
  std::string_view previous;
  bool any = false;
  size_t start = 0;
  for (;;) {
    const size_t end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
    const std::string_view line = bytes.substr(start, end - start);
    if (!std::all_of(line.begin(), line.end(), isBlank)) {
      // The line before is not the last: a row.
      if (any) {
        cutLine(previous, items);
        judge.row(items);
        if (judge.hopeless()) return FileShape::Other;
      }
      previous = line;
      any = true;
    }
    if (end >= bytes.size()) break;
    start = end + ((bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ? 2 : 1);
  }
  if (!any) return FileShape::Empty;
  cutLine(previous, items);
  return judge.shapeWithLast(items);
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

std::string specialLayerFileMessage(const std::string& layer, const std::string& path) {
  return "第" + layer + "层统计数据文件" + path + "不是普通文件，请核对后再生成静探统计数据！";
}

}  // namespace conetrak
