/*
 * Gives the bearing capacity fk of a corrected blow count by soil code, and the names behind the
 * soil-code question. Codes 7, 11, 12, 19 and 20 are computed directly. Every other integer code
 * from 1 to 20 has a point table, looked up piecewise-linearly by common::BearingTableLookup. The
 * lookup's position picks the display pattern.
 */
#include "spt_bearing.h"

#include <cmath>
#include <map>

#include "common/bearing_table_lookup.h"
#include "common/numbers.h"
#include "common/soil_code_prompt.h"

namespace blowstat {

namespace {

using Points = std::vector<common::TablePoint>;  // (N, fk), N ascending

// One point per whole N from firstN to lastN: code 18 has 13 points, from (3, 105) to (15, 345).
Points linearPoints(double firstN, double lastN, double firstFk, double step) {
  Points t;
  for (double n = firstN; n <= lastN; ++n) t.push_back({n, firstFk + step * (n - firstN)});
  return t;
}

// No tables for 7, 11, 12, 19 and 20: SptBearing returns for those codes before it looks here.
const std::map<int, Points>& pointTables() {
  static const std::map<int, Points> tables{
      {1, {{10, 140}, {15, 180}, {30, 250}, {50, 340}}},
      {2, {{10, 180}, {15, 250}, {30, 340}, {50, 500}}},
      {3, {{3, 105}, {5, 145}, {7, 190}, {9, 235}, {11, 280}, {13, 325}, {15, 370}, {17, 430},
           {19, 515}, {21, 600}, {23, 680}}},
      {4, {{4, 100}, {10, 250}, {15, 300}, {20, 350}, {30, 400}}},
      {5, {{4, 80}, {10, 200}, {15, 250}, {20, 300}, {30, 350}}},
      {6, {{4, 150}, {10, 200}, {15, 240}, {20, 270}}},
      {8, {{3, 110}, {10, 140}, {15, 180}, {30, 240}, {50, 330}}},
      {9, {{10, 180}, {15, 250}, {30, 340}, {50, 500}}},
      {10, {{3, 85}, {5, 115}, {7, 150}, {9, 190}, {11, 225}, {13, 240}, {15, 260}, {17, 300},
            {19, 335}}},
      {13, {{15, 180}, {20, 230}, {25, 280}, {30, 330}, {35, 380}, {40, 420}}},
      {14, {{4, 90}, {6, 110}, {9, 140}, {11, 160}, {14, 180}}},
      {15, {{10, 140}, {20, 180}, {30, 250}, {50, 340}}},
      {16, {{10, 180}, {20, 250}, {30, 340}, {50, 500}}},
      {17, {{3, 100}, {5, 150}, {7, 200}, {9, 240}, {11, 280}, {13, 320}, {15, 360}, {17, 420},
            {19, 500}, {21, 580}, {23, 660}}},
      {18, linearPoints(3, 15, 105, 20)},
  };
  return tables;
}

BearingValue muckSteps(double x) {
  // Only the lowest step's pattern carries the escaped "<"; x = 3.5 falls on the 50 step.
  if (x <= 1) return {30, "\\<####.0"};
  if (x <= 3) return {40, "####.0"};
  if (x <= 4) return {50, "####.0"};
  if (x <= 5) return {60, "####.0"};
  if (x <= 6) return {70, "####.0"};
  return {80, "####.0"};
}

}  // namespace

const std::vector<std::string>& sptSoilCodeNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n(31);
    const char* listed[] = {"建筑规范粉细砂",
                            "建筑规范中粗砂",
                            "建筑规范粘性土",
                            "花岗岩残积砾质粘性土",
                            "花岗岩残积砂质粘性土",
                            "花岗岩残积粘性土",
                            "广东淤泥.淤泥质土",
                            "南京规范粉细砂",
                            "南京规范中粗砂",
                            "南京规范粘性土",
                            "粉土(铁道部第三设计院经验)",
                            "粉土(纺织部设计院经验)",
                            "北京规范一般第四纪粉细砂",
                            "北京规范新近沉积粉细砂",
                            "广东规范粉细砂",
                            "广东规范中粗砂",
                            "广东规范粘性土及花岗岩残积土",
                            "广东规范粉土",
                            "水闸规范粘性土",
                            "水闸规范砂土"};
    // Listed entry i becomes code i + 1, so entry 0 and entries 21 to 30 stay empty strings.
    for (int i = 0; i < 20; ++i) n[i + 1] = listed[i];
    return n;
  }();
  return names;
}

std::string sptSoilCodePrompt() {
  std::vector<std::string> lines(sptSoilCodeNames().begin(), sptSoilCodeNames().begin() + 21);
  // Entry 0 is empty in the name list, so the prompt supplies its text here.
  lines[0] = "没有";
  std::vector<std::string> separators(21, "\r\n");
  for (int i = 0; i < 12; ++i) separators[i] = "\n";
  return common::codeListPrompt(lines, separators);
}

BearingValue SptBearing(double x, double code) {
  // Both give the default value, fk 0, which bearingText shows as an empty cell.
  if (code == 0 || x <= 0) return {};
  if (code == 7) return muckSteps(x);
  if (code == 11) return {72 + 9.4 * std::pow(x, 1.2), "####.0"};
  // x = 10 gives 10 / 0.04584 ≈ 218.2.
  if (code == 12) return {x / (0.00308 * x + 0.01504), "####.0"};
  // x = 1 gives 0 and smaller x a negative fk; both show as empty.
  if (code == 19) return {25 * x - 25, "####.0"};
  // The two lines do not meet: x = 20 gives 235, x = 21 gives 248.12.
  if (code == 20) return {x <= 20 ? 12 * x - 5 : 7.27 * x + 95.45, "####.0"};
  // The floor test keeps fractional codes such as 2.5 from being truncated onto a table.
  if (code >= 1 && code <= 20 && code == std::floor(code)) {
    const auto& tables = pointTables();
    if (auto it = tables.find(static_cast<int>(code)); it != tables.end()) {
      const common::LookupResult found = common::BearingTableLookup(it->second, x);
      return {found.value, common::lookupPattern(found.position, "####.0")};
    }
  }
  return {};
}

std::string bearingText(const BearingValue& value) {
  // The negated comparison also treats a NaN fk as none.
  if (!(value.fk > 0)) return {};
  return common::FormattedNumber(value.fk, value.format);
}

}  // namespace blowstat
