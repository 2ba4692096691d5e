/*
 * Holds fixed point tables that map ps to f0 for nine soil codes. cityTable picks the table for a
 * code, and BearingCityTable looks ps up in it and returns the value with its display pattern. In
 * every table, both ps and f0 rise from point to point.
 */
#include "regional_tables.h"

#include <array>

namespace conetrak {

namespace {

using common::TablePoint;

// ps -> f0, kPa.
constexpr std::array<TablePoint, 9> kGeneralClay{{{700, 85},
                                                  {1200, 115},
                                                  {1700, 150},
                                                  {2100, 190},
                                                  {2600, 225},
                                                  {3000, 240},
                                                  {3200, 260},
                                                  {3700, 300},
                                                  {4200, 335}}};
constexpr std::array<TablePoint, 4> kSilt{{{1300, 100}, {2000, 130}, {4000, 160}, {6000, 200}}};
constexpr std::array<TablePoint, 5> kSaturatedFineSand{
    {{1500, 110}, {3500, 140}, {6000, 180}, {12000, 240}, {25000, 330}}};
constexpr std::array<TablePoint, 11> kBeijingQuaternaryClay{{{1000, 120},
                                                             {1300, 160},
                                                             {2000, 190},
                                                             {3100, 210},
                                                             {4600, 230},
                                                             {6200, 250},
                                                             {7700, 270},
                                                             {9200, 290},
                                                             {11000, 310},
                                                             {12500, 330},
                                                             {14000, 350}}};
constexpr std::array<TablePoint, 10> kBeijingRecentClay{{{400, 50},
                                                         {600, 80},
                                                         {900, 100},
                                                         {1200, 110},
                                                         {1500, 120},
                                                         {1800, 130},
                                                         {2100, 150},
                                                         {2500, 160},
                                                         {2900, 180},
                                                         {3300, 190}}};
constexpr std::array<TablePoint, 6> kBeijingPlainFill{
    {{500, 70}, {900, 90}, {1400, 105}, {2000, 120}, {2600, 135}, {3100, 150}}};
constexpr std::array<TablePoint, 6> kBeijingAlteredAsh{
    {{500, 60}, {900, 75}, {1400, 90}, {2000, 100}, {2600, 115}, {3100, 130}}};
constexpr std::array<TablePoint, 6> kBeijingQuaternarySand{
    {{12000, 180}, {15000, 230}, {18000, 280}, {21000, 330}, {24000, 380}, {27500, 420}}};
constexpr std::array<TablePoint, 5> kBeijingRecentSand{
    {{3300, 90}, {4600, 110}, {6500, 140}, {7700, 160}, {10000, 180}}};

// This is the display pattern for a ps inside a table. common::lookupPattern derives the outside
// forms from the lookup's position.
constexpr const char* kInsidePattern = "###0.0";

}  // namespace

common::PointTable cityTable(SoilCode code) {
  if (code == 2) return kGeneralClay;
  if (code == 3) return kSilt;
  if (code == 4) return kSaturatedFineSand;
  if (code == 12) return kBeijingQuaternaryClay;
  if (code == 13) return kBeijingRecentClay;
  if (code == 14) return kBeijingPlainFill;
  if (code == 15) return kBeijingAlteredAsh;
  if (code == 16) return kBeijingQuaternarySand;
  if (code == 17) return kBeijingRecentSand;
  // A code outside the nine listed, including a fraction, gets an empty table.
  return {};
}

CityTableValue BearingCityTable(SoilCode code, double ps) {
  const common::PointTable table = cityTable(code);
  // With no table, the result is f0 0 and an empty pattern, the same as the struct's defaults.
  if (table.empty()) return {};
  // The lookup returns the value and also the position of ps relative to the table's points. The
  // position chooses the pattern.
  const common::LookupResult found = common::BearingTableLookup(table, ps);
  return {found.value, common::lookupPattern(found.position, kInsidePattern)};
}

}  // namespace conetrak
