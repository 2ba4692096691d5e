#pragma once
// Raw sounding files DQ (single bridge) and SQ (double bridge) of a hole,
// and the mean of a layer's readings.
//
// DQ: the coefficient, then one reading per 0.1 m from 0.1 m down.
// SQ: the qc and the fs coefficient, then a qc and an fs reading per 0.1 m.
// A value in kPa is reading x coefficient x 1000. The readings end at the
// end of the file or at an "END" in place of a (qc) reading; at most 1500
// (150 m) are used.

#include <string>
#include <vector>

#include "common/text_records.h"

namespace conetrak {

inline constexpr int kMaxReadings = 1500;
// A hole has a sounding of a kind when the first item of its file is above
// this.
inline constexpr double kSoundingPresenceFloor = 0.00001;
// Readings below these are zero readings, left out of the means.
inline constexpr double kPsFloor = 0.0001;
inline constexpr double kQcFloor = 0.001;

bool soundingPresent(const std::string& firstItem);

// One reading at its depth: ps (single) or qc with fs (double), in kPa.
struct Reading {
  double depth = 0;
  double value = 0;
  double fs = 0;
};

// The readings of a DQ file whose coefficient item has been read.
std::vector<Reading> readSingleBridgeReadings(common::TextReader& reader, double coefficient);
// The readings of an SQ file whose qc coefficient item has been read; the
// fs coefficient is read here. A pair cut short by the end of the file is
// dropped (the format has whole pairs).
std::vector<Reading> readDoubleBridgeReadings(common::TextReader& reader, double qcCoefficient);

struct LayerMean {
  double value = 0;  // ps or qc
  double fs = 0;
};

// The mean of the readings of the layer from `top` to `bottom` (m): a
// reading at depth d counts when top + 0.05 < d <= bottom + 0.05 and its
// value is not below `floor` (a double-bridge pair whose qc is below it is
// left out whole). 0 when no reading counts.
LayerMean layerMean(const std::vector<Reading>& readings, double top, double bottom, double floor);

}  // namespace conetrak
