#include "blow_counts.h"

#include <algorithm>
#include <cmath>

#include "common/errors.h"
#include "common/numbers.h"
#include "common/text_records.h"

namespace blowstat {

namespace {

constexpr double kFloor = 0.0001;

// The text without its first character (a whole UTF-8 character).
std::string_view withoutFirstCharacter(std::string_view text) {
  if (text.empty()) return text;
  size_t n = 1;
  while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) ++n;
  return text.substr(n);
}

}  // namespace

BlowCount decodeBlowCount(std::string_view text) {
  BlowCount c;
  if (text.find('*') != std::string_view::npos) {
    text = withoutFirstCharacter(text);
    c.excluded = true;
  }
  if (text.find('>') != std::string_view::npos) {
    text = withoutFirstCharacter(text);
    c.greater = true;
  }
  c.n = common::NumberValue(text);
  return c;
}

std::vector<BlowCountRecord> readBlowCountRecords(common::TextReader& reader) {
  std::vector<BlowCountRecord> records;
  for (size_t read = 0; read < kMaxLayerRecords && !reader.atEndOfFile(); ++read) {
    BlowCountRecord r;
    std::string* items[] = {&r.hole, &r.depth, &r.rodLength, &r.countText};
    int got = 0;
    for (std::string* item : items) {
      if (reader.atEndOfFile()) break;
      *item = reader.readItem();
      ++got;
    }
    if (r.countText == "反弹") continue;
    if (r.hole == "END") break;
    if (got < 4) break;  // the file ended inside the record
    records.push_back(std::move(r));
  }
  return records;
}

common::LayerStatisticsResult SptLayerStatistics(std::vector<double> x) {
  common::LayerStatisticsResult r;
  const size_t m = x.size();
  if (m == 0) return r;
  if (m == 1) {
    if (x[0] < kFloor) return r;
    r.count = 1;
    r.mean = r.min = r.max = r.maxAvg = r.minAvg = x[0];
    return r;
  }
  // Ascending order; for counts (never NaN) the exchange sort of the
  // package gives exactly this sequence.
  std::sort(x.begin(), x.end());
  const auto first = std::find_if(x.begin(), x.end(), [](double v) { return v > kFloor; });
  if (first == x.end()) return r;
  const size_t f = static_cast<size_t>(first - x.begin());
  const size_t n = m - f;
  double S = 0, Q = 0;
  for (size_t i = f; i < m; ++i) {
    S += x[i];
    Q += x[i] * x[i];
  }
  if (!std::isfinite(S) || !std::isfinite(Q))
    throw common::ProgramError(common::err::Overflow, "LayerStatistics");
  r.count = static_cast<int>(n);
  if (n == 1) {
    r.mean = r.min = r.max = r.maxAvg = r.minAvg = S;
    return r;
  }
  r.mean = S / static_cast<double>(n);
  r.stdDev = std::sqrt(std::fabs((Q - S * S / static_cast<double>(n)) / static_cast<double>(n - 1)));
  if (r.stdDev == 0) {
    r.min = r.max = r.maxAvg = r.minAvg = r.mean;
    return r;
  }
  r.cv = r.stdDev / r.mean;
  r.min = x[f];
  r.max = x[m - 1];
  r.maxAvg = (r.max + r.mean) / 2;
  r.minAvg = (r.min + r.mean) / 2;
  return r;
}

}  // namespace blowstat
