#include "derived_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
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

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The items of one line, into `items` (its storage reused from line to
// line). The bytes are GBK: no byte of a two-byte character is a comma, a
// quote or a line end, so the line is cut byte by byte.
void lineItems(std::string_view line, Items& items) {
  items.clear();
  size_t pos = 0;
  for (;;) {
    while (pos < line.size() && isBlank(line[pos])) ++pos;
    Item item;
    if (pos < line.size() && line[pos] == '"') {
      item.quoted = true;
      const size_t close = line.find('"', pos + 1);
      const size_t stop = close == std::string_view::npos ? line.size() : close;
      item.text = line.substr(pos + 1, stop - pos - 1);
      pos = stop;
      while (pos < line.size() && line[pos] != ',') ++pos;
    } else {
      const size_t start = pos;
      pos = std::min(line.find(',', pos), line.size());
      size_t end = pos;
      while (end > start && isBlank(line[end - 1])) --end;
      item.text = line.substr(start, end - start);
    }
    items.push_back(item);
    if (pos >= line.size()) break;
    ++pos;  // the comma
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

// The line ends of the bytes found by memchr, CR and LF each looked for
// once past where it was last found.
class LineEnds {
 public:
  explicit LineEnds(std::string_view bytes) : bytes_(bytes) {}
  // The first CR or LF at or after `from`, or the end of the bytes.
  size_t next(size_t from) {
    return std::min(after(from, '\r', cr_), after(from, '\n', lf_));
  }

 private:
  size_t after(size_t from, char c, size_t& found) {
    if (found == kUnknown || found < from) {
      const void* p = from < bytes_.size() ? std::memchr(bytes_.data() + from, c, bytes_.size() - from) : nullptr;
      found = p ? static_cast<size_t>(static_cast<const char*>(p) - bytes_.data()) : bytes_.size();
    }
    return found;
  }

  static constexpr size_t kUnknown = static_cast<size_t>(-1);
  std::string_view bytes_;
  size_t cr_ = kUnknown, lf_ = kUnknown;  // the last found, at or past the last `from`
};

}  // namespace

FileShape fileShape(std::string_view bytes, int layerItems, const std::unordered_set<std::string>* holes) {
  ShapeJudge judge(static_cast<size_t>(layerItems), holes);
  Items line, previous;
  bool any = false;
  LineEnds lineEnds(bytes);
  size_t start = 0;
  while (start <= bytes.size()) {
    const size_t end = lineEnds.next(start);
    const std::string_view text = bytes.substr(start, end - start);
    const bool blank = std::all_of(text.begin(), text.end(), isBlank);
    if (!blank) {
      // The line before is not the last: a row.
      if (any) {
        judge.row(previous);
        if (judge.hopeless()) return FileShape::Other;
      }
      lineItems(text, line);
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
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  try {
    return fileShape(common::readFileBytes(path), layerItems, holes) != FileShape::Other;
  } catch (const common::ProgramError&) {
    return false;
  }
}

std::string foreignLayerFileMessage(const std::string& layer, const std::string& path) {
  return "第" + layer + "层统计数据文件" + path +
         "中不是分层统计数据，可能是原始数据，请核对后再生成静探统计数据！";
}

}  // namespace conetrak
