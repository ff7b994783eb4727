/*
 * Moves the settlement options, the layer resistances and the project title block between the
 * store and their forms. Stresses are shown converted, and each form value has a source value
 * beside it so that an apply can restore an unedited number exactly. Rows follow the layer order,
 * row 0 of the vector being layer 1.
 */
#include "input/options/core/settlement_form.h"

#include <algorithm>

#include "input/options/core/special_analysis_forms.h"
#include "kit/base/trim_text.h"
#include "reports/core/path_folder.h"

namespace quelmar {

namespace {

// The comparison repeats the multiplication done by the fill, so an unedited value matches bit for
// bit and the stored number is returned. Anything else is converted back.
double Taken(double shown, double source, const UnitTable& units) {
  return shown == source * units.StressToDisplay ? source : shown * units.StressFromDisplay;
}

}  // namespace

SettlementForm FillSettlementForm(const ModelStore& store, const UnitTable& units) {
  SettlementForm f;
  f.Ms = store.Settlement.FlexibilityFactorMs;
  f.Ke = store.Settlement.EffectiveLengthCoefficientKe;
  f.SourceEb = store.Settlement.BaseStiffnessEb;
  f.Eb = f.SourceEb * units.StressToDisplay;
  const std::string stress(TrimTrailingBlanks(units.StressLabel.View()));
  f.EbLabel = "Soil stiffness at pile base, Eb (" + stress + ")";
  f.ShaftHeading = "Ultimate Shaft Resistance (" + stress + ")";
  f.EndBearingHeading = "Ultimate End Bearing Resistance (" + stress + ")";
  const int n = std::clamp(store.Layers.Count, 0, kMaxLayers);
  for (int i = 1; i <= n; ++i) {
    const SoilLayer& layer = store.Layers(i);
    // The set number is range-checked before it indexes the material sets. Model id 1 is the null
    // material; its zeros also go into the source values, so applying the form stores zeros for
    // such a layer.
    const bool null = layer.MaterialSet >= 1 && layer.MaterialSet <= kMaxMaterialSets &&
                      PyModelIdOf(store.MaterialSets(layer.MaterialSet).Parameters) == 1;
    SettlementRow r;
    r.SourceShaft = null ? 0.0 : layer.UltimateShaftResistance;
    r.SourceEndBearing = null ? 0.0 : layer.UltimateEndBearingResistance;
    r.Shaft = r.SourceShaft * units.StressToDisplay;
    r.EndBearing = r.SourceEndBearing * units.StressToDisplay;
    f.Rows.push_back(r);
  }
  return f;
}

void ApplySettlementForm(const SettlementForm& form, ModelStore& store, const UnitTable& units) {
  // Refreshes the stored null thickness from the current layers and materials, whether or not a
  // form value changed.
  store.Site.NullLayerThickness = NullMaterialThickness(store);
  store.Settlement.FlexibilityFactorMs = form.Ms;
  store.Settlement.EffectiveLengthCoefficientKe = form.Ke;
  store.Settlement.BaseStiffnessEb = Taken(form.Eb, form.SourceEb, units);
  // The form may have been filled for a different number of layers; the smaller count keeps both
  // the layer table and the rows within bounds.
  const int n = std::min<int>(std::clamp(store.Layers.Count, 0, kMaxLayers),
                              static_cast<int>(form.Rows.size()));
  for (int i = 1; i <= n; ++i) {
    const SettlementRow& r = form.Rows[static_cast<std::size_t>(i - 1)];
    store.Layers(i).UltimateShaftResistance = Taken(r.Shaft, r.SourceShaft, units);
    store.Layers(i).UltimateEndBearingResistance = Taken(r.EndBearing, r.SourceEndBearing, units);
  }
}

ProjectPropertiesForm FillProjectPropertiesForm(const ModelStore& store,
                                                const std::string& projectPath) {
  const ProjectTitleBlock& t = store.TitleBlock;
  ProjectPropertiesForm f;
  f.Title = t.Title.Trimmed();
  f.JobNumber = t.JobNumber.Trimmed();
  f.DesignEngineer = t.DesignEngineer.Trimmed();
  f.Client = t.Client.Trimmed();
  f.Date = t.Date.Trimmed();
  f.Description = t.Description.Trimmed();
  // The file name and folder are for display: ApplyProjectPropertiesForm does not write them back.
  f.FileName = projectPath;
  f.FilePath = std::string(TrimTrailingBlanks(GetPathFolder(projectPath)));
  return f;
}

void ApplyProjectPropertiesForm(const ProjectPropertiesForm& form, ModelStore& store) {
  ProjectTitleBlock& t = store.TitleBlock;
  t.Title = form.Title;
  t.JobNumber = form.JobNumber;
  t.DesignEngineer = form.DesignEngineer;
  t.Client = form.Client;
  t.Date = form.Date;
  t.Description = form.Description;
}

}  // namespace quelmar
