#pragma once
// The current CPT: one stored sounding, its readings averaged over 1, 3 or 5
// readings and interpreted reading by reading into the working table.
#include <span>

#include "cpt/cpt_status.h"
#include "cpt/cpt_working_table.h"
#include "model/model_store.h"

namespace quelmar {

// Averaging codes of a sounding's settings.
enum CptAveragingCode : int {
  kCptAverageSingle = 1,
  kCptAverageThree = 2,
  kCptAverageFive = 3,
};

// Rows 1..n of out (index i - 1 = row i) from x: code 2 the mean of the three
// readings centred on the row, code 3 of five, any other code the reading
// itself. At the ends the window is the first or last readings of its width,
// and it shrinks to the readings that exist on a sounding shorter than the
// window.
void AverageCptReadings(int code, int n, std::span<const double> x, std::span<double> out);

// Makes sounding s (1..count) the current CPT: the slot's settings into
// store.CurrentCpt, with the groundwater depth (CptGroundwaterDepth) and the
// ground surface level taken from the site as they are now (and kept in the
// slot); the readings into the working table as measured and averaged; then
// the interpretation of every reading. Refused, with the current CPT
// unchanged, for a sounding number outside 1..count and for settings
// CheckCptSoundingSetting refuses (the status carries its message).
CptStatus ProcessCpt(ModelStore& store, CptWorkingTable& working, int s);

}  // namespace quelmar
