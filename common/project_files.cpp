#include "project_files.h"

#include "numbers.h"

namespace common {

namespace {

// Each record copied once, straight into its wrapper.
template <typename R, size_t N>
std::vector<R> readWrapped(TextReader& reader) {
  std::vector<R> out;
  forEachRecord<N>(reader, [&](const Record<N>& r) { out.push_back(R{r}); });
  return out;
}

}  // namespace

double HoleRecord::depth() const { return NumberValue(items[2]); }

std::vector<HoleRecord> readHoleList(TextReader& reader) { return readWrapped<HoleRecord, 11>(reader); }

namespace {

// The record number (from 1) of the first text holding a control
// character, or 0.
size_t firstWithControlCharacter(const std::vector<std::string>& texts) {
  for (size_t i = 0; i < texts.size(); ++i)
    for (char ch : texts[i]) {
      const unsigned char c = static_cast<unsigned char>(ch);
      if (c < 0x20 || c == 0x7F) return i + 1;
    }
  return 0;
}

}  // namespace

std::string controlCharacterKeyRefusal(const std::string& path, const std::vector<std::string>& keys) {
  const size_t record = firstWithControlCharacter(keys);
  if (record == 0) return {};
  return "单孔数据文件" + path + "第" + std::to_string(record) +
         "条记录的孔号中有控制字符（如NUL），不能作文件名，请修改后再生成数据！";
}

std::string controlCharacterCodeRefusal(const std::string& path, const std::vector<std::string>& codes) {
  const size_t record = firstWithControlCharacter(codes);
  if (record == 0) return {};
  return "地层顺序文件" + path + "第" + std::to_string(record) +
         "条记录的层号中有控制字符（如NUL），不能作文件名，请修改后再生成数据！";
}

std::string emptyHoleListMessage(const std::string& path) {
  return "单孔数据文件" + path + "中没有孔号，未生成数据，原有数据未改动！";
}

std::vector<StratumOrderRecord> readStratumOrder(TextReader& reader) {
  return readWrapped<StratumOrderRecord, 7>(reader);
}

}  // namespace common
