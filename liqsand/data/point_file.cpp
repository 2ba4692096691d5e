#include "point_file.h"

#include "common/errors.h"
#include "common/text_records.h"

namespace liqsand {

using common::ProgramError;
using common::err::InputPastEnd;

namespace {

// The fields the calculation and the reports take as numbers: the hole,
// the layer, the judgement and the interval are texts.
constexpr common::NumberItems kNumberFields{kTestDepth,        kBlowCount,        kClayContent,
                                            kGroundwater,      kIntervalThickness, kIntervalMiddle,
                                            kCriticalBlowCount, kIndexShare,       kHoleIndex};

}  // namespace

bool readPointFile(const std::string& path, LiquefactionTable& table) {
  common::TextReader reader = common::TextReader::open(path);
  // Rows are read in place: a reload reuses the texts' storage, and a record
  // cut short keeps the row's earlier texts.
  size_t count = 0;
  bool truncated = false;
  while (!reader.atEndOfFile()) {
    if (count == static_cast<size_t>(kPointCapacity)) {
      truncated = true;
      break;
    }
    if (count == table.size()) table.emplace_back();
    try {
      reader.readRecord(table[count], kNumberFields);
    } catch (const ProgramError& e) {
      if (e.number() != InputPastEnd) throw;
    }
    ++count;
  }
  table.resize(count);
  return truncated;
}

std::string pointFileLoadCapacityMessage(const std::string& path) {
  const std::string capacity = std::to_string(kPointCapacity);
  return "数据文件" + path + "中的数据点超过" + capacity + "个，只读入前" + capacity + "个!存盘时只保存这" + capacity +
         "个数据点!";
}

std::string pointRecordLines(const LiquefactionPointRecord& p) {
  std::string out;
  auto line = [&](int from, int to) {
    for (int k = from; k <= to; ++k) {
      if (k > from) out += ',';
      out += p[k];
    }
    out += "\r\n";
  };
  line(0, 2);
  line(3, 6);
  line(7, 10);
  line(11, 14);
  return out;
}

}  // namespace liqsand
