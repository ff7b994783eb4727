#include "model/model_value_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "model/project_file_layout.h"

namespace quelmar {

namespace {

int Rows(int count, int capacity) { return std::clamp(count, 0, capacity); }

// Collects the first problem; later checks are skipped once one is found.
class Checker {
 public:
  void Finite(double value, std::string_view what) {
    if (found_ || std::isfinite(value)) return;
    Set(what, ModelValueText(value), "be a finite number");
  }
  void Length(double value, std::string_view what) {
    if (found_ || (std::isfinite(value) && std::fabs(value) <= kMaxModelLength)) return;
    Set(what, ModelValueText(value) + (std::isfinite(value) ? " m" : ""),
        std::isfinite(value) ? "lie between -" + ModelValueText(kMaxModelLength) + " and " +
                                   ModelValueText(kMaxModelLength) + " m"
                             : "be a finite number");
  }
  // A row number of a table with `high` rows in use.
  void Row(int value, int high, std::string_view what, std::string_view none) {
    if (found_ || (value >= 1 && value <= high)) return;
    Set(what, std::to_string(value),
        high < 1 ? std::string(none) : "lie between 1 and " + std::to_string(high));
  }
  bool Found() const { return found_; }
  ModelValueProblem Result() const { return problem_; }

 private:
  void Set(std::string_view what, std::string value, std::string requirement) {
    found_ = true;
    problem_ = {std::string(what), std::move(value), std::move(requirement)};
  }
  bool found_ = false;
  ModelValueProblem problem_;
};

std::string Of(std::string_view what, std::string_view row, int i) {
  return std::string(what) + " of " + std::string(row) + " " + std::to_string(i);
}

void CheckOptions(const AnalysisOptions& o, Checker& c) {
  c.Finite(o.MaxDeflection, "the maximum deflection of the analysis options");
  c.Finite(o.ConvergenceTolerance, "the convergence tolerance of the analysis options");
  c.Finite(o.InitialLoadStep, "the initial load step of the analysis options");
}

void CheckSections(const PileSectionTable& sections, Checker& c) {
  for (int i = 1; i <= Rows(sections.Count, kMaxSections) && !c.Found(); ++i) {
    const PileSection& p = sections(i);
    c.Finite(p.ElasticModulus, Of("the elastic modulus", "pile section", i));
    for (int d = 1; d <= 4; ++d)
      c.Finite(p.Dimensions(d), Of("dimension " + std::to_string(d), "pile section", i));
    c.Length(p.Length, Of("the length", "pile section", i));
    c.Finite(p.PoissonsRatio, Of("Poisson's ratio", "pile section", i));
    if (p.BendingStiffnessOption == kBendingPlasticMoment)
      c.Finite(p.PlasticMoment, Of("the plastic moment", "pile section", i));
    if (p.BendingStiffnessOption == kBendingMomentCurvature) {
      const int pairs = Rows(p.MomentCurvaturePairCount, kMaxMomentCurvaturePairs);
      for (int k = 1; k <= pairs; ++k) {
        const std::string pair = "moment-curvature pair " + std::to_string(k);
        c.Finite(p.MomentCurvatureCurvature(k), Of("the curvature of " + pair, "pile section", i));
        c.Finite(p.MomentCurvatureMoment(k), Of("the moment of " + pair, "pile section", i));
      }
    }
  }
}

void CheckMaterialSets(const PyMaterialSetTable& sets, Checker& c) {
  for (int i = 1; i <= Rows(sets.Count, kMaxMaterialSets) && !c.Found(); ++i) {
    const PyMaterialSet& m = sets(i);
    for (int k = 0; k < static_cast<int>(m.Parameters.size()); ++k)
      c.Finite(m.Parameters[static_cast<std::size_t>(k)],
               Of("parameter " + std::to_string(k + 1), "material set", i));
    if (PyModelIdOf(m.Parameters) != project_tags::kUserDefinedPyModel) continue;
    c.Finite(m.UserUltimateResistanceTop,
             Of("the user ultimate resistance at the top", "material set", i));
    c.Finite(m.UserUltimateResistanceRate,
             Of("the rate of the user ultimate resistance", "material set", i));
    for (int k = 1; k <= Rows(m.UserPointCount, kMaxUserPyPoints); ++k) {
      c.Finite(m.UserDeflection(k), Of("user p-y point " + std::to_string(k), "material set", i));
      c.Finite(m.UserResistance(k), Of("user p-y point " + std::to_string(k), "material set", i));
    }
  }
}

void CheckLayersAndSite(const ModelStore& s, Checker& c) {
  const int sets = Rows(s.MaterialSets.Count, kMaxMaterialSets);
  for (int i = 1; i <= Rows(s.Layers.Count, kMaxLayers) && !c.Found(); ++i) {
    const SoilLayer& l = s.Layers(i);
    // A layer without a material set has no soil at all.
    c.Row(l.MaterialSet, sets, Of("the material set", "soil layer", i),
          "name a material set, and there is none");
    c.Length(l.Thickness, Of("the thickness", "soil layer", i));
    c.Finite(l.UltimateShaftResistance, Of("the ultimate shaft resistance", "soil layer", i));
    c.Finite(l.UltimateEndBearingResistance,
             Of("the ultimate end-bearing resistance", "soil layer", i));
    c.Finite(l.Surcharge, Of("the surcharge", "soil layer", i));
    c.Finite(l.PMultiplier, Of("the p-multiplier", "soil layer", i));
  }
  const SiteData& site = s.Site;
  c.Length(site.WaterTableDepth, "the depth of the water table");
  c.Length(site.PileHeadElevation, "the elevation of the pile head (top of soil layer 1)");
  c.Length(site.PileTopLevel, "the pile top level");
  c.Finite(site.PileBatter, "the pile batter");
  c.Finite(site.GroundSlope, "the ground slope");
  c.Finite(s.Settlement.FlexibilityFactorMs, "the pile flexibility factor Ms");
  c.Finite(s.Settlement.EffectiveLengthCoefficientKe, "the effective length coefficient Ke");
  c.Finite(s.Settlement.BaseStiffnessEb, "the soil stiffness at the pile base Eb");
}

void CheckLoads(const ModelStore& s, Checker& c) {
  for (int i = 1; i <= Rows(s.Restraints.Count, kMaxNodeLoadRows) && !c.Found(); ++i) {
    c.Finite(s.Restraints(i).StrutStiffness, Of("the strut stiffness", "pile restraint", i));
    c.Finite(s.Restraints(i).RotationalStiffness,
             Of("the rotational stiffness", "pile restraint", i));
  }
  for (int i = 1; i <= Rows(s.LoadCases.Count, kMaxLoadCases) && !c.Found(); ++i) {
    const LoadCase& lc = s.LoadCases(i);
    // Only the values that the pile-head condition uses.
    const int condition = lc.Condition;
    if (condition < kHeadFree || condition > kHeadDeflectionAndRotation) continue;
    c.Finite(lc.AxialLoad, Of("the axial load", "load case", i));
    c.Finite(lc.ShearOrDeflection,
             Of(condition >= kHeadDeflectionAndMoment ? "the pile-head deflection"
                                                      : "the pile-head shear force",
                "load case", i));
    if (condition != kHeadRotationFixed)
      c.Finite(lc.MomentOrRotation,
               Of(condition == kHeadDeflectionAndRotation ? "the pile-head rotation"
                                                          : "the pile-head moment",
                  "load case", i));
    if (condition == kHeadRotationalSpring)
      c.Finite(lc.RotationalSpring, Of("the rotational spring stiffness", "load case", i));
  }
  for (int i = 1; i <= Rows(s.PointLoads.Count, kMaxNodeLoadRows) && !c.Found(); ++i) {
    c.Finite(s.PointLoads(i).Force, Of("the force", "point load", i));
    c.Finite(s.PointLoads(i).Moment, Of("the moment", "point load", i));
  }
  for (int i = 1; i <= Rows(s.DisplacementLoads.Count, kMaxNodeLoadRows) && !c.Found(); ++i)
    c.Finite(s.DisplacementLoads(i).Displacement, Of("the displacement", "displacement load", i));
  for (int i = 1; i <= Rows(s.LineLoads.Count, kMaxNodeLoadRows) && !c.Found(); ++i)
    c.Finite(s.LineLoads(i).Intensity, Of("the intensity", "line load", i));
}

}  // namespace

std::string ModelValueText(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

std::string ModelValueProblem::Sentence() const {
  return What + " is " + Value + "; it must " + Requirement;
}

ModelValueProblem FindImpossibleModelValue(const ModelStore& store) {
  Checker c;
  CheckOptions(store.Options, c);
  CheckSections(store.Sections, c);
  CheckMaterialSets(store.MaterialSets, c);
  CheckLayersAndSite(store, c);
  CheckLoads(store, c);
  return c.Result();
}

}  // namespace quelmar
