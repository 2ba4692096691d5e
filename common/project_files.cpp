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

std::vector<StratumOrderRecord> readStratumOrder(TextReader& reader) {
  return wrapRecords<StratumOrderRecord>(readRecordList<7>(reader));
}

std::vector<HoleStratumRecord> readHoleStrata(TextReader& reader) {
  return wrapRecords<HoleStratumRecord>(readRecordList<4>(reader));
}

}  // namespace common
