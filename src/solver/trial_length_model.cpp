#include "solver/trial_length_model.h"

#include "model/pile_mesh.h"

namespace quelmar {

void BuildSolverModelDataForLength(const ModelStore& store, int elementCount, int layerCount,
                                   int loadCaseCount, SolverModelData& data) {
  ClearSolverModelData(data);
  const int n = elementCount < 0 ? 0 : (elementCount > kMaxElements ? kMaxElements : elementCount);
  data.ElementCount = n;
  data.LayerCount = layerCount < 0 ? 0 : (layerCount > kMaxLayers ? kMaxLayers : layerCount);
  data.LoadCaseCount =
      loadCaseCount < 0 ? 0 : (loadCaseCount > kMaxLoadCases ? kMaxLoadCases : loadCaseCount);
  for (int i = 1; i <= n + 1; ++i) data.Nodes.NodeDepth(i) = store.LengthVariationNodeDepths(i - 1);

  // The trial pile is section 1 over its whole length.
  if (store.Sections.Count >= 1)
    for (int e = 1; e <= n; ++e) FillElementFromSection(store.Sections(1), e, data.Elements);

  FillLayersAndSite(store, data);
  // The soil's boundaries where the trial mesh merged them with its tip.
  Table1<double, kMaxLayers> thickness;
  ComputeTrialMeshLayerThicknesses(store, store.LengthVariationNodeDepths(n), thickness);
  for (int l = 1; l <= data.LayerCount; ++l) data.LayerThickness(l) = thickness(l);
  FillNodeSoilData(store, data);

  // Head loads at their model values (the moment sign reversed); flags, node
  // loads and node springs stay 0 from the clearing.
  for (int c = 1; c <= data.LoadCaseCount; ++c) {
    const LoadCase& lc = store.LoadCases(c);
    data.CaseHeadCondition(c) = lc.Condition;
    data.CaseLoadCycle(c) = lc.LoadCycleNumber;
    data.CaseHeadRotationalSpring(c) = lc.RotationalSpring;
    data.CaseVerticalLoad(c) = lc.AxialLoad;
    data.CaseHeadValue1(c) = lc.ShearOrDeflection;
    data.CaseHeadValue2(c) = -lc.MomentOrRotation;
  }
}

}  // namespace quelmar
