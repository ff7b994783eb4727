/*
 * Copies the model's layers and their materials into a local soil profile, runs the layered-soil
 * correction on it once and writes the resulting rows back into the store. Both loops run over the
 * same clamped layer count, so each row written belongs to a layer that was filled in.
 */
#include "solver/layer_equivalent_depths.h"

#include "pycurves/equivalent_depth.h"
#include "pycurves/node_py_curve_set.h"

namespace quelmar {

void ComputeEquivalentDepthTable(ModelStore& store) {
  PySoilProfile profile;
  const int layers = store.Layers.Count < 0            ? 0
                     : store.Layers.Count > kMaxLayers ? kMaxLayers
                                                       : store.Layers.Count;
  profile.LayerCount = layers;
  for (int l = 1; l <= layers; ++l) {
    const SoilLayer& layer = store.Layers(l);
    const int set = layer.MaterialSet;
    // A set number outside 1 to the lesser of the set count and kMaxMaterialSets gets
    // value-initialized parameters instead of indexing past the table.
    profile.Parameters(l) = (set >= 1 && set <= store.MaterialSets.Count && set <= kMaxMaterialSets)
                                ? store.MaterialSets(set).Parameters
                                : PyMaterialParameters{};
    profile.Thickness(l) = layer.Thickness;
    profile.Surcharge(l) = layer.Surcharge;
  }
  EquivalentDepthTable depths;
  ComputeEquivalentLayerDepths(profile, store.ModelPileDiameter, store.Site.PileBatter,
                               store.Site.GroundSlope, store.LoadCases(1).LoadCycleNumber,
                               store.Site.WaterTableDepth, store.Site.SoilLayeringCorrection,
                               depths);
  // Each direction's depths go to that direction's column.
  for (int l = 1; l <= layers; ++l) store.ToolEquivalentDepths(l) = depths(l);
}

}  // namespace quelmar
