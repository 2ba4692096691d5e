#include "derived_files.h"

#include <vector>

#include "common/errors.h"
#include "common/file_names.h"
#include "common/item_value.h"

namespace conetrak {

namespace {

struct Item {
  std::string text;  // without the blanks around it and without quotes
  bool quoted = false;
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The items of one line. The bytes are GBK: no byte of a two-byte character
// is a comma, a quote or a line end, so the line is cut byte by byte.
std::vector<Item> lineItems(std::string_view line) {
  std::vector<Item> items;
  size_t pos = 0;
  for (;;) {
    while (pos < line.size() && isBlank(line[pos])) ++pos;
    Item item;
    if (pos < line.size() && line[pos] == '"') {
      item.quoted = true;
      const size_t close = line.find('"', pos + 1);
      const size_t stop = close == std::string_view::npos ? line.size() : close;
      item.text = std::string(line.substr(pos + 1, stop - pos - 1));
      pos = stop;
      while (pos < line.size() && line[pos] != ',') ++pos;
    } else {
      const size_t start = pos;
      while (pos < line.size() && line[pos] != ',') ++pos;
      size_t end = pos;
      while (end > start && isBlank(line[end - 1])) --end;
      item.text = std::string(line.substr(start, end - start));
    }
    items.push_back(std::move(item));
    if (pos >= line.size()) break;
    ++pos;  // the comma
  }
  return items;
}

// The lines that hold something, each cut into items.
std::vector<std::vector<Item>> fileLines(std::string_view bytes) {
  std::vector<std::vector<Item>> lines;
  size_t start = 0;
  while (start <= bytes.size()) {
    size_t end = start;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
    const std::string_view line = bytes.substr(start, end - start);
    bool blank = true;
    for (char c : line) blank = blank && isBlank(c);
    if (!blank) lines.push_back(lineItems(line));
    if (end >= bytes.size()) break;
    start = end + ((bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ? 2 : 1);
  }
  return lines;
}

bool isEndLine(const std::vector<Item>& items, size_t count) {
  if (items.size() != count) return false;
  for (const Item& i : items)
    if (i.quoted || i.text != "END") return false;
  return true;
}

bool isNumber(const Item& item) {
  return !item.quoted && common::ItemValue::fromItem(item.text, false).isNumber();
}

bool isLayerData(const std::vector<std::vector<Item>>& lines, size_t width) {
  const bool ended = isEndLine(lines.back(), width);
  const size_t rows = ended ? lines.size() - 1 : lines.size();
  bool keyIsText = false;
  for (size_t i = 0; i < rows; ++i) {
    const std::vector<Item>& row = lines[i];
    if (row.size() != width || (!row[0].quoted && row[0].text == "END")) return false;
    keyIsText = keyIsText || !isNumber(row[0]);
  }
  return ended || keyIsText;
}

bool isStatsResults(const std::vector<std::vector<Item>>& lines) {
  const bool ended = isEndLine(lines.back(), 8) || isEndLine(lines.back(), 16);
  const size_t rows = ended ? lines.size() - 1 : lines.size();
  for (size_t i = 0; i < rows; ++i) {
    const std::vector<Item>& row = lines[i];
    if (row.size() != 8 || !row[0].quoted) return false;
    for (size_t k = 1; k < row.size(); ++k)
      if (!isNumber(row[k])) return false;
  }
  return true;
}

}  // namespace

FileShape fileShape(std::string_view bytes, int layerItems) {
  const std::vector<std::vector<Item>> lines = fileLines(bytes);
  if (lines.empty()) return FileShape::Empty;
  if (isLayerData(lines, static_cast<size_t>(layerItems))) return FileShape::LayerData;
  if (isStatsResults(lines)) return FileShape::StatsResults;
  return FileShape::Other;
}

bool isDerivedFile(const std::string& path, int layerItems) {
  try {
    return fileShape(common::readFileBytes(path), layerItems) != FileShape::Other;
  } catch (const common::ProgramError&) {
    return false;
  }
}

std::string foreignLayerFileMessage(const std::string& layer, const std::string& path) {
  return "第" + layer + "层统计数据文件" + path +
         "中不是分层统计数据，可能是原始数据，请核对后再生成静探统计数据！";
}

}  // namespace conetrak
