/*
 * Reads the records of the hole list and the stratum order, and builds the refusal texts for lists
 * that cannot be used. The checks return "" when a list passes, so a caller goes on only on an
 * empty text. readStratumOrder runs the opening and each read as statements of the given
 * ErrorFrame, so what a handled failure leaves behind decides what it returns.
 */
#include "project_files.h"

#include <optional>
#include <unordered_set>

#include "error_frame.h"
#include "file_names.h"
#include "numbers.h"

namespace common {

namespace {

// The refusal of the `item`s of a `file` at `path`, one a record, where one
// holds a control character; "" when none does.
std::string controlCharacterRefusal(std::string file, const std::string& path,
                                    const std::vector<std::string>& texts, const char* item) {
  for (size_t i = 0; i < texts.size(); ++i)
    for (char ch : texts[i]) {
      // The cast keeps the bytes of multi-byte characters (0x80 and up) from going negative and
      // passing the test below 0x20.
      const unsigned char c = static_cast<unsigned char>(ch);
      if (c < 0x20 || c == 0x7F)
        return file + path + "第" + std::to_string(i + 1) + "条记录的" + item +
               "中有控制字符（如NUL），不能作文件名，请修改后再生成数据！";
    }
  return {};
}

}  // namespace

// items[2] is item 3 of the record.
double HoleRecord::depth() const { return FileNumberValue(items[2]); }

std::vector<HoleRecord> readHoleList(TextReader& reader) {
  std::vector<HoleRecord> holes;
  forEachHoleRecord(reader, [&](const HoleRecord& r) { holes.push_back(r); });
  return holes;
}

std::string controlCharacterKeyRefusal(const std::string& path, const std::vector<std::string>& keys) {
  return controlCharacterRefusal("单孔数据文件", path, keys, "孔号");
}

std::string repeatedKeyRefusal(const std::string& path, const std::vector<std::string>& keys,
                               KeyComparison comparison) {
  std::unordered_set<std::string> seen;
  for (const std::string& key : keys)
    if (!seen.insert(comparedKey(key, comparison)).second)
      return "孔号文件" + path + "中孔号" + key + "重复，请改正！";
  return {};
}

std::string controlCharacterCodeRefusal(const std::string& path, const std::vector<std::string>& codes) {
  return controlCharacterRefusal("地层顺序文件", path, codes, "层号");
}

std::string emptyHoleListMessage(const std::string& path) {
  return "单孔数据文件" + path + "中没有孔号，未生成数据，原有数据未改动！";
}

StratumOrder readStratumOrder(ErrorFrame& frame, const std::string& path, const StratumOrderReading& how) {
  frame.at(how.openLabel);
  std::optional<TextReader> file;
  frame.attempt([&] { file.emplace(TextReader::open(path)); });
  frame.at(how.readLabel);
  StratumOrder order;
  // When the open failed and the frame went on, the order has an empty path and no layers.
  if (!file) return order;
  order.path = file->path();
  // Declared outside the loop, so a read cut short can keep the previous record's items when the
  // reset below is skipped.
  StratumOrderRecord record{};
  while (order.layers.size() < how.limit && !file->atEndOfFile()) {
    if (!how.shortRecordKeepsItemsBefore) record = {};
    frame.attempt([&] { file->readRecord(record.items); });
    // The END record is neither stored nor counted against the limit.
    if (record.code() == "END") break;
    order.layers.push_back(record);
  }
  return order;
}

}  // namespace common
