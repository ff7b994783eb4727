#include "model/program_start.h"

#include <memory>

namespace quelmar {

namespace {

void SetStartSettings(ModelStore& store) {
  store.Options.SoilDataSource = kSoilDataFromLayers;
  store.Options.MeshGenerationMode = kMeshAutomatic;
  store.Options.StiffnessMatrixOption = 1;

  for (int s = 1; s <= kMaxSections; ++s) {
    PileSection& section = store.Sections(s);
    section.PoissonsRatio = 0.2;
    section.LineThickness = 3;
    section.Colour = 65536 * 255;  // blue
  }

  for (int c = 1; c <= kMaxLoadCases; ++c) {
    DesignApproach& approach = store.DesignApproaches(c);
    approach.LoadFactors.Fill(1.0);
    approach.MaterialFactors.Fill(1.0);
    approach.ApproachName = "Design Approach 1";
    approach.LoadType = kPermanentUnfavourable;
  }

  SpecialAnalysisSettings& special = store.Special;
  special.StrengthReductionSteps = 20;
  special.StrengthReductionMinimum = 0.25;
  special.StrengthReductionMaximum = 1.0;
  special.StrengthReductionLoadCase = 1;
  special.PushoverSteps = 20;
  special.PushoverMinimum = 1.0;
  special.PushoverMaximum = 2.0;
  special.PushoverLoadCase = 1;
  special.LengthVariationSteps = 10;
  special.LengthVariationMinimum = 10.0;
  special.LengthVariationMaximum = 25.0;
  special.LengthVariationLoadCase = 1;
  special.PileHeadStiffnessSteps = 10;
  special.PileHeadStiffnessLoadCase = 1;

  store.ModelPileDiameter = 1.2f;  // single precision, as the program always had it
}

}  // namespace

void ResetModelToProgramStart(ModelStore& store, const NewProjectServices& services) {
  // Rebuild the store in place: every table, count, result and working
  // value back to zero or blank, at the same address.
  std::destroy_at(&store);
  std::construct_at(&store);
  SetStartSettings(store);
  ResetModelToDefaults(store, services);
}

}  // namespace quelmar
