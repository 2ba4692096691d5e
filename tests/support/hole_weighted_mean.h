#pragma once
// The per-hole thickness-weighted means of a layer's rows, worked out the
// plain way (every row kept, keys compared as they come): the reference the
// streamed sums of common::HoleRowSums are checked against.

#include <string>
#include <vector>

namespace testsupport {

// One row of a layer file: hole key, thickness (m), measured values (kPa).
struct HoleRow {
  std::string hole;
  double thickness = 0;
  std::vector<double> values;
};

// One value per hole: the summed thickness as its weight and, per measured
// quantity, the thickness-weighted mean of the hole's rows.
struct HoleValue {
  std::string hole;
  double weight = 0;
  std::vector<double> means;
};

// Hole values in the order their keys first appear in the rows, keys
// compared without regard to letter case (a hole takes the key of its first
// row). A hole whose summed thickness is not above minThickness gives none;
// a row short of values adds nothing for the ones it lacks. Throws
// ProgramError 6 when a mean is beyond the range of a double.
std::vector<HoleValue> HoleWeightedMean(const std::vector<HoleRow>& rows, double minThickness);

}  // namespace testsupport
