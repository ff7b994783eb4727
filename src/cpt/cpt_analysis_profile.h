#pragma once
// The cone resistance profile of the sounding chosen for the lateral
// analysis: its rebuild from the selection, the choice of the sounding, and
// the mapping of the profile onto the pile nodes, smoothed over a window of
// 1.5 pile widths above and below each reading.
#include <span>

#include "cpt/cpt_status.h"
#include "model/model_store.h"

namespace quelmar {

// Refills store.CptProfile from its selection: the depths and qc of that
// sounding and their largest qc, or the empty profile (two points, all
// depths and qc 0) for selection 0. A selection that names no sounding held
// is cleared to 0 and gives the empty profile.
void RebuildCptAnalysisProfile(ModelStore& store);

// Chooses the sounding of the lateral analysis (0 = none, the soil layers)
// and the depth of its top below the pile head, rebuilds the profile and
// sets the soil data source of the analysis (1 with no sounding, else 0).
// Refused, with nothing changed, for a selection outside 0..count or an
// offset below 0.
CptStatus SelectCptForAnalysis(ModelStore& store, int selection, double topOffset);

// Equivalent cone resistance of readings 1..n, two passes over the readings
// within 1.5 D above and below each reading: the mean qc of the window, held
// within 0.7 to 1.3 times the reading's own qc, then the mean of those held
// values over the same window. Index i - 1 holds reading i.
void ComputeEquivalentConeResistance(int n, std::span<const double> qc,
                                     std::span<const double> depth, double pileWidth,
                                     std::span<double> out);

// Equivalent cone resistance (MPa) at pile nodes 0..m, interpolated linearly
// in the smoothed profile at each node's depth on the sounding's depth scale
// (node depth below the pile head minus the top offset): 0 at or above the
// first reading, the last value below the last reading; negative values count
// as 0. Every node gets 0 for m < 0 or n <= 1. nodeDepths and out are indexed
// by node; depth and qc hold reading i at index i - 1.
void MapCptToPileNodes(int m, double pileWidth, std::span<const double> nodeDepths,
                       double topOffset, int n, std::span<const double> depth,
                       std::span<const double> qc, std::span<double> out);

}  // namespace quelmar
