#pragma once
// Design-approach material factors: for every load case its own copy of
// every layer's p-y material record, with the strength values of the
// layer's p-y model divided by that case's partial factors (unit weight, c',
// phi', Su, UCS in the DesignApproachTable). The friction angle itself, in
// degrees, is divided by its factor (not its tangent), as are the other
// values. The rates of increase with depth are never factored.
//
// A factor must be positive and finite: CheckMaterialFactors names the first
// that is not, and ApplyDesignApproachFactors refuses such a table, so a run
// never divides by zero or by a negative factor.
#include <string>
#include <vector>

#include "model/model_store.h"

namespace quelmar {

// Positions of the five material factors in DesignApproach::MaterialFactors.
inline constexpr int kFactorUnitWeight = 1;
inline constexpr int kFactorCohesion = 2;
inline constexpr int kFactorFrictionAngle = 3;
inline constexpr int kFactorUndrainedStrength = 4;
inline constexpr int kFactorCompressiveStrength = 5;

struct MaterialFactorCheck {
  bool Valid = true;
  int LoadCase = 0;  // the first load case with a bad factor
  int Factor = 0;    // its position 1..5
  double Value = 0.0;
};

// The factor's name as the run's refusals write it: "effective friction
// angle (phi')"; empty for a position outside 1..5.
const char* MaterialFactorName(int factor);

// The material factor (1..5) that divides value `slot` (0..7) of a record
// of p-y model `modelId`; 0 when no factor touches that value.
int MaterialFactorOfSlot(int modelId, int slot);

// The record `parameters` with the values of its model divided by the
// factors of `approach` (the factors must be usable: see
// CheckMaterialFactors).
PyMaterialParameters FactorMaterialParameters(const PyMaterialParameters& parameters,
                                              const DesignApproach& approach);

MaterialFactorCheck CheckMaterialFactors(const DesignApproachTable& approaches, int loadCaseCount);

// "Load case 2: the material factor on phi' is 0; partial factors must be
// greater than zero." (empty for a valid check)
std::string DescribeMaterialFactorCheck(const MaterialFactorCheck& check);

// The factored records, C x L, record of case c and layer l at (c-1) L + l.
struct CaseLayerParameters {
  int LayerCount = 0;
  int LoadCaseCount = 0;
  std::vector<PyMaterialParameters> Records;

  const PyMaterialParameters& operator()(int loadCase, int layer) const;
  PyMaterialParameters& operator()(int loadCase, int layer);
};

// Fills `result` for L layers and C load cases from `layerParameters`
// (layers 1..L). Returns false, with every record cleared, when a material
// factor of a load case 1..C is not positive and finite.
bool ApplyDesignApproachFactors(int layerCount, int loadCaseCount,
                                const Table1<PyMaterialParameters, kMaxLayers>& layerParameters,
                                const DesignApproachTable& approaches, CaseLayerParameters& result);

}  // namespace quelmar
