#pragma once
// The project's region and the rod-length correction of SPT blow counts.

#include <string>
#include <string_view>
#include <vector>

namespace blowstat {

// RegionCode of item 7 of GCMC: "建筑" "1", "铁路" "2", "公路桥涵" "3",
// "港口" "4", "上海" "5", "水利" "6", "南京" "7", "北京" "8", "公路线路" "9",
// "美国" "10", "广东" "11", "福建" "12", compared exactly; an empty item
// gives "1"; any other text gives "" (the general formula).
std::string regionCodeOf(std::string_view item7);

struct RodCorrectionRow {
  double rodLength;    // m
  double coefficient;
};
using RodCorrectionTable = std::vector<RodCorrectionRow>;

// The 12 rows of the 福建 table, from 3 m (1) to 75 m (0.5).
const RodCorrectionTable& standardRodCorrectionTable();

// α for rod length L (m) in the region: the general formula, adjusted by
// 广东 ("11"), replaced by 南京 ("7") or by the table for 福建 ("12");
// rounded to two decimals ("##.00" read back). Throws ProgramError 9 when
// 福建 needs a row the table lacks, 6 when L is too large to square.
double RodLengthCorrection(double rodLength, const std::string& regionCode,
                           const RodCorrectionTable& table);

}  // namespace blowstat
