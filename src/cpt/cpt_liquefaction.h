#pragma once
// Liquefaction triggering from the CPT, two procedures side by side: the
// first with the clean-sand resistance qc1Ncs and overburden and magnitude
// factors (in the manner of Idriss and Boulanger), the second with Qtn,cs (in
// the manner of Robertson and Wride). Each gives CSR, CRR, a factor of safety
// (0..2), a probability of liquefaction and a share of the liquefaction
// potential index. Readings at or above the excavation depth get 0 for CSR,
// the first procedure's CRR, FS, PL and index.
#include "cpt/cpt_working_table.h"
#include "model/model_store.h"

namespace quelmar {

// rd, CSR, the CN iteration with qc1N, Δqc1N, qc1Ncs, MSF, Kσ, CRR7.5, CRR
// and FS of both procedures for row i.
void ComputeCptLiquefactionResistance(CptWorkingTable& working, const CurrentCptSettings& current,
                                      int i);

// PL and the index contribution of both procedures for row i of n rows; the
// depth interval of a row is half the distance between its neighbours (the
// whole distance to the one neighbour at the ends, none on a sounding of one
// reading).
void ComputeCptLiquefactionIndex(CptWorkingTable& working, const CurrentCptSettings& current, int i,
                                 int n);

// The largest exponent whose exponential is a finite double.
inline constexpr double kLargestExpArgument = 709.782712893384;

}  // namespace quelmar
