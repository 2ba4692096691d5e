#include "project_files.h"

#include "numbers.h"

namespace common {

namespace {

template <typename R, size_t N>
std::vector<R> wrapRecords(std::vector<Record<N>>&& records) {
  std::vector<R> out;
  out.reserve(records.size());
  for (Record<N>& r : records) out.push_back(R{std::move(r)});
  return out;
}

}  // namespace

double HoleRecord::depth() const { return NumberValue(items[2]); }
double HoleRecord::groundwater() const { return NumberValue(items[4]); }

std::vector<HoleRecord> readHoleList(TextReader& reader) {
  return wrapRecords<HoleRecord>(readRecordList<11>(reader));
}

std::string controlCharacterKeyRefusal(const std::string& path, const std::vector<std::string>& keys) {
  for (size_t i = 0; i < keys.size(); ++i) {
    for (char ch : keys[i]) {
      const unsigned char c = static_cast<unsigned char>(ch);
      if (c < 0x20 || c == 0x7F)
        return "单孔数据文件" + path + "第" + std::to_string(i + 1) +
               "条记录的孔号中有控制字符（如NUL），不能作文件名，请修改后再生成数据！";
    }
  }
  return {};
}

std::string emptyHoleListMessage(const std::string& path) {
  return "单孔数据文件" + path + "中没有孔号，未生成数据，原有数据未改动！";
}

std::vector<StratumOrderRecord> readStratumOrder(TextReader& reader) {
  return wrapRecords<StratumOrderRecord>(readRecordList<7>(reader));
}

std::vector<HoleStratumRecord> readHoleStrata(TextReader& reader) {
  return wrapRecords<HoleStratumRecord>(readRecordList<4>(reader));
}

}  // namespace common
