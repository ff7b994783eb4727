/*
 * Walks the values of a model store and reports the first impossible one as three texts: what it
 * is, its value and what it must be. One Checker passes through the Check functions in turn and
 * ignores whatever follows the first problem, so the order of the calls decides which problem is
 * named. The scope given to the Checker settles how much is refused: non-finite numbers, over-long
 * lengths and bad row numbers count in both scopes, while an input rule's bounds count at opening
 * only where the rule is marked for the reader. The same material set check serves a whole store
 * and a single set. The store is read and never changed.
 */
#include "model/model_value_check.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "model/project_file_layout.h"

namespace quelmar {

namespace {

// Holds a stored count within its table, so that a loop from 1 to the result cannot index past the
// capacity: a count of -3 gives 0 and no pass, and a count above the capacity gives the capacity.
int Rows(int count, int capacity) { return std::clamp(count, 0, capacity); }

// Collects the first problem; later checks are skipped once one is found.
class Checker {
 public:
  // The unit system reaches the wording of a problem alone; values are compared with their rules
  // as stored.
  Checker(ModelValueScope scope, int unitSystem)
      : run_(scope == ModelValueScope::kRun), units_(unitSystem) {}
  // A value of the input rule `rule`: refused when not finite, and when
  // outside the rule where this check applies it.
  // The run's refusal names `dialog`, where the value is mended.
  void Rule(double value, const InputValueRule& rule, std::string_view what,
            const char* dialog = nullptr) {
    if (found_) return;
    // Tested before the scope, so a nan or an infinity is refused at opening even under a rule
    // that the reader otherwise leaves alone. This way out names no dialog.
    if (!std::isfinite(value)) return Finite(value, what);
    // At opening, a finite value outside an unmarked rule passes, so that the user can still open
    // the project and correct it.
    if (!run_ && !rule.ReaderRefuses) return;
    const ModelValueProblem p = RuleProblem(value, rule, std::string(what), units_);
    if (!p.Found()) return;
    // The hint goes inside the requirement, which ends the sentence: "... it must lie between 1
    // and 6 ("Define Pile Section" mends it)". At opening it is left off, even when the caller
    // names a dialog.
    Set(p.What, p.Value,
        dialog != nullptr && run_ ? p.Requirement + " (\"" + dialog + "\" mends it)"
                                  : p.Requirement);
  }
  bool Run() const { return run_; }
  // For values without an input rule; it applies in both scopes.
  void Finite(double value, std::string_view what) {
    if (found_ || std::isfinite(value)) return;
    Set(what, ModelValueText(value), "be a finite number");
  }
  // A level or length within any real site. Refused at opening too, though
  // some of these a dialog shows: the ground profile, the sketches and the
  // mesh add and scale them as the file opens, and beyond a hundred
  // kilometres their sums lose the metre or overflow; no project the
  // program writes holds one.
  void Length(double value, std::string_view what) {
    // The bounds are symmetric because a level may lie below its datum. The rule goes straight to
    // RuleProblem and not through Rule(), which would skip it at opening unless it were marked for
    // the reader.
    static constexpr InputValueRule kWithinSite{"length", -kMaxModelLength, kMaxModelLength,
                                                kBothIncluded, "m"};
    if (found_) return;
    const ModelValueProblem p = RuleProblem(value, kWithinSite, std::string(what), units_);
    if (p.Found()) Set(p.What, p.Value, p.Requirement);
  }
  // A row number of a table with `high` rows in use.
  void Row(int value, int high, std::string_view what, std::string_view none) {
    // With an empty table no number can pass, and "between 1 and 0" would make no sense, so the
    // caller's `none` text is used instead.
    if (found_ || (value >= 1 && value <= high)) return;
    Set(what, std::to_string(value),
        high < 1 ? std::string(none) : "lie between 1 and " + std::to_string(high));
  }
  bool Found() const { return found_; }
  ModelValueProblem Result() const { return problem_; }

 private:
  // Overwrites whatever is held, so a caller must test found_ first, as the four checks above do;
  // without that the last problem would be reported and not the first.
  void Set(std::string_view what, std::string value, std::string requirement) {
    found_ = true;
    problem_ = {std::string(what), std::move(value), std::move(requirement)};
  }
  bool run_ = false;
  int units_ = kUnitsSI;
  bool found_ = false;
  // Stays empty until Set() runs, and an empty What is how a caller learns that nothing was found.
  ModelValueProblem problem_;
};

// The dialogs that mend what a run refuses.
constexpr const char* kAnalysisSetting = "Analysis Setting";
constexpr const char* kPileSection = "Define Pile Section";
constexpr const char* kSettlement = "Pile Settlement Analysis Option";
constexpr const char* kSlopeBatter = "Ground Surface Slope and Pile Batter Slope";
constexpr const char* kRestraints = "Define Struts and Rotational Springs";
constexpr const char* kCptOptions = "CPT Option Setting";
constexpr const char* kCptData = "Edit CPT Data";
constexpr const char* kHeadLoads = "Define Pile Head Loads";

// `rule` with the unit its value is written in.
InputValueRule In(const InputValueRule& rule, const char* unit) {
  // Works on a copy, so the shared rule keeps its own unit and one kAnyFiniteValue can serve for
  // kN, kN.m, m and rad. The bounds are not converted.
  InputValueRule r = rule;
  r.Unit = unit;
  return r;
}

// Rows are counted from 1, as the tables are: Of("dimension 3", "pile section", 2) gives
// "dimension 3 of pile section 2".
std::string Of(std::string_view what, std::string_view row, int i) {
  return std::string(what) + " of " + std::string(row) + " " + std::to_string(i);
}

void CheckOptions(const AnalysisOptions& o, Checker& c) {
  c.Rule(o.MaxLoadSteps, input_rules::kMaxLoadSteps,
         "the maximum number of load steps of the analysis options", kAnalysisSetting);
  c.Rule(o.MaxDeflection, input_rules::kMaxDeflection,
         "the maximum deflection of the analysis options", kAnalysisSetting);
  c.Rule(o.ConvergenceTolerance, input_rules::kConvergenceTolerance,
         "the convergence tolerance of the analysis options", kAnalysisSetting);
  // No dialog is named for this value or the next, so a run's refusal of either states the bare
  // requirement.
  c.Rule(o.InitialLoadStep, input_rules::kInitialLoadStep,
         "the initial load step of the analysis options");
  c.Rule(o.MaxIterationsPerStep, input_rules::kIterationsPerStep,
         "the maximum iterations per step of the analysis options");
}

void CheckSections(const PileSectionTable& sections, Checker& c) {
  // Stopping on Found() only saves work, as the checker would ignore the later sections anyway.
  for (int i = 1; i <= Rows(sections.Count, kMaxSections) && !c.Found(); ++i) {
    const PileSection& p = sections(i);
    c.Rule(p.ElasticModulus, input_rules::kElasticModulus,
           Of("the elastic modulus", "pile section", i), kPileSection);
    // Only finiteness is asked of the dimensions; no range is applied to them here.
    for (int d = 1; d <= 4; ++d)
      c.Finite(p.Dimensions(d), Of("dimension " + std::to_string(d), "pile section", i));
    // Holds the length to the site limit in both scopes. The rule after it adds the section's own
    // bounds, at opening only if it is marked for the reader.
    c.Length(p.Length, Of("the length", "pile section", i));
    c.Rule(p.Length, input_rules::kSectionLength, Of("the length", "pile section", i),
           kPileSection);
    c.Rule(p.PoissonsRatio, input_rules::kSectionPoissonsRatio,
           Of("Poisson's ratio", "pile section", i), kPileSection);
    // The plastic moment and the pairs below are looked at only under the option that selects
    // them, so a value left behind in an unselected field does not refuse the model.
    if (p.BendingStiffnessOption == kBendingPlasticMoment)
      c.Rule(p.PlasticMoment, In(input_rules::kAnyFiniteValue, "kN.m"),
             Of("the plastic moment", "pile section", i));
    if (p.BendingStiffnessOption == kBendingMomentCurvature) {
      // Pairs are judged one at a time; whether their curvatures increase is not looked at here.
      const int pairs = Rows(p.MomentCurvaturePairCount, kMaxMomentCurvaturePairs);
      for (int k = 1; k <= pairs; ++k) {
        const std::string pair = "moment-curvature pair " + std::to_string(k);
        c.Rule(p.MomentCurvatureCurvature(k), input_rules::kAnyFiniteValue,
               Of("the curvature of " + pair, "pile section", i));
        c.Rule(p.MomentCurvatureMoment(k), In(input_rules::kAnyFiniteValue, "kN.m"),
               Of("the moment of " + pair, "pile section", i));
      }
    }
  }
}

// One material set, its items named "<what> of <name>".
void CheckMaterialSet(const PyMaterialSet& m, const std::string& name, Checker& c) {
  const auto of = [&name](std::string_view what) { return std::string(what) + " of " + name; };
  // The index starts at 0 and the name at 1, so Parameters[0] is called "parameter 1".
  for (int k = 0; k < static_cast<int>(m.Parameters.size()); ++k)
    c.Finite(m.Parameters[static_cast<std::size_t>(k)], of("parameter " + std::to_string(k + 1)));
  // A code outside the catalogue is no p-y model: the layer would have no
  // soil at all. The program never writes one.
  // The code is read truncated (22.9 is model 22), as the program reads it.
  const int code = PyModelIdOf(m.Parameters);
  // When the code comes out as 0 the stored number is judged in its place, so that a refusal
  // quotes what the set holds: 0.4, say, and not the 0 it truncates to.
  c.Rule(code != 0 ? code : m.Parameters[kParamPyModelId], input_rules::kPyModelCode,
         of("the p-y model code"));
  // The fields below are checked for the user-defined model alone; under any other code their
  // contents do not matter here.
  if (code != project_tags::kUserDefinedPyModel) return;
  c.Rule(m.UserUltimateResistanceTop, In(input_rules::kAnyFiniteValue, "kN/m"),
         of("the user ultimate resistance at the top"));
  c.Rule(m.UserUltimateResistanceRate, In(input_rules::kAnyFiniteValue, "kN/m/m"),
         of("the rate of the user ultimate resistance"));
  for (int k = 1; k <= Rows(m.UserPointCount, kMaxUserPyPoints); ++k) {
    const std::string point = "user p-y point " + std::to_string(k);
    c.Rule(m.UserDeflection(k), input_rules::kAnyFiniteValue, of("the y/D of " + point));
    c.Rule(m.UserResistance(k), input_rules::kAnyFiniteValue, of("the p/Pu of " + point));
  }
}

// Every set in use is judged, whether or not a soil layer names it.
void CheckMaterialSets(const PyMaterialSetTable& sets, Checker& c) {
  for (int i = 1; i <= Rows(sets.Count, kMaxMaterialSets) && !c.Found(); ++i)
    CheckMaterialSet(sets(i), "material set " + std::to_string(i), c);
}

void CheckLayersAndSite(const ModelStore& s, Checker& c) {
  // Clamped like the loops, so a layer cannot pass by naming a row beyond the table when the
  // stored count is too large.
  const int sets = Rows(s.MaterialSets.Count, kMaxMaterialSets);
  for (int i = 1; i <= Rows(s.Layers.Count, kMaxLayers) && !c.Found(); ++i) {
    const SoilLayer& l = s.Layers(i);
    // A layer without a material set has no soil at all.
    c.Row(l.MaterialSet, sets, Of("the material set", "soil layer", i),
          "name a material set, and there is none");
    c.Length(l.Thickness, Of("the thickness", "soil layer", i));
    c.Rule(l.Thickness, input_rules::kLayerThickness, Of("the thickness", "soil layer", i),
           "Define Soil Layers");
    // These two finiteness checks stand ahead of the surcharge and the p-multiplier, so a nan
    // resistance is named before a bad value of either. The bounds of the resistances follow at
    // the end of the row.
    c.Finite(l.UltimateShaftResistance, Of("the ultimate shaft resistance", "soil layer", i));
    c.Finite(l.UltimateEndBearingResistance,
             Of("the ultimate end-bearing resistance", "soil layer", i));
    c.Rule(l.Surcharge, input_rules::kSurcharge, Of("the surcharge", "soil layer", i),
           "Define Ground Surface Surcharge");
    c.Rule(l.PMultiplier, input_rules::kPMultiplier, Of("the p-multiplier", "soil layer", i),
           "Group Effect Input Option");
    c.Rule(l.UltimateShaftResistance, input_rules::kSettlementResistance,
           Of("the ultimate shaft resistance", "soil layer", i), kSettlement);
    c.Rule(l.UltimateEndBearingResistance, input_rules::kSettlementResistance,
           Of("the ultimate end-bearing resistance", "soil layer", i), kSettlement);
  }
  const SiteData& site = s.Site;
  c.Length(site.WaterTableDepth, "the depth of the water table");
  c.Rule(site.WaterTableDepth, input_rules::kWaterTableDepth,
         "the depth of the water table below the pile head", "Define Soil Layers");
  // The elevation and the pile top level have no input rule here: negative levels are accepted,
  // and the site limit is all that holds them.
  c.Length(site.PileHeadElevation, "the elevation of the pile head (top of soil layer 1)");
  c.Length(site.PileTopLevel, "the pile top level");
  c.Rule(site.PileBatter, input_rules::kSlopeAngle, "the pile batter", kSlopeBatter);
  c.Rule(site.GroundSlope, input_rules::kSlopeAngle, "the ground slope", kSlopeBatter);
  c.Rule(s.Settlement.FlexibilityFactorMs, input_rules::kFlexibilityFactorMs,
         "the pile flexibility factor Ms", kSettlement);
  c.Rule(s.Settlement.EffectiveLengthCoefficientKe, input_rules::kEffectiveLengthKe,
         "the effective length coefficient Ke", kSettlement);
  c.Rule(s.Settlement.BaseStiffnessEb, input_rules::kBaseStiffnessEb,
         "the soil stiffness at the pile base Eb", kSettlement);
}

// Judges the sizes of restraints and loads; the node numbers of the rows are not looked at here.
void CheckLoads(const ModelStore& s, Checker& c) {
  for (int i = 1; i <= Rows(s.Restraints.Count, kMaxNodeLoadRows) && !c.Found(); ++i) {
    c.Rule(s.Restraints(i).StrutStiffness, In(input_rules::kSpringStiffness, "kN/m"),
           Of("the strut stiffness", "pile restraint", i), kRestraints);
    c.Rule(s.Restraints(i).RotationalStiffness, In(input_rules::kSpringStiffness, "kN.m/rad"),
           Of("the rotational stiffness", "pile restraint", i), kRestraints);
  }
  for (int i = 1; i <= Rows(s.LoadCases.Count, kMaxLoadCases) && !c.Found(); ++i) {
    const LoadCase& lc = s.LoadCases(i);
    // Only the values that the pile-head condition uses.
    const int condition = lc.Condition;
    // The condition decides what the two shared fields below mean. With an unknown one they could
    // not be named or given a unit, so the whole row is passed over, its cycles and axial load
    // included.
    if (condition < kHeadFree || condition > kHeadDeflectionAndRotation) continue;
    c.Rule(lc.LoadCycleNumber, input_rules::kLoadCycles,
           Of("the number of load cycles", "load case", i),
           "Define Load Cycle and Distributed Load Option");
    c.Rule(lc.AxialLoad, In(input_rules::kAnyFiniteValue, "kN"),
           Of("the axial load", "load case", i), kHeadLoads);
    // One field holds a shear force or a deflection. The test relies on the order of the condition
    // codes: those from kHeadDeflectionAndMoment up prescribe a deflection. A new condition placed
    // out of that order would get the wrong name and unit.
    c.Rule(lc.ShearOrDeflection,
           In(input_rules::kAnyFiniteValue, condition >= kHeadDeflectionAndMoment ? "m" : "kN"),
           Of(condition >= kHeadDeflectionAndMoment ? "the pile-head deflection"
                                                    : "the pile-head shear force",
              "load case", i),
           kHeadLoads);
    // This field is skipped where the head rotation is fixed. It is a rotation under
    // kHeadDeflectionAndRotation alone and a moment otherwise, so a head with a rotational spring
    // has both its moment and its spring checked.
    if (condition != kHeadRotationFixed)
      c.Rule(lc.MomentOrRotation,
             In(input_rules::kAnyFiniteValue,
                condition == kHeadDeflectionAndRotation ? "rad" : "kN.m"),
             Of(condition == kHeadDeflectionAndRotation ? "the pile-head rotation"
                                                        : "the pile-head moment",
                "load case", i),
             kHeadLoads);
    if (condition == kHeadRotationalSpring)
      c.Rule(lc.RotationalSpring, In(input_rules::kSpringStiffness, "kN.m/rad"),
             Of("the rotational spring stiffness", "load case", i), kHeadLoads);
  }
  for (int i = 1; i <= Rows(s.PointLoads.Count, kMaxNodeLoadRows) && !c.Found(); ++i) {
    c.Rule(s.PointLoads(i).Force, In(input_rules::kAnyFiniteValue, "kN"),
           Of("the force", "point load", i), "Define Point Loads");
    c.Rule(s.PointLoads(i).Moment, In(input_rules::kAnyFiniteValue, "kN.m"),
           Of("the moment", "point load", i), "Define Point Loads");
  }
  for (int i = 1; i <= Rows(s.DisplacementLoads.Count, kMaxNodeLoadRows) && !c.Found(); ++i)
    c.Rule(s.DisplacementLoads(i).Displacement, In(input_rules::kAnyFiniteValue, "m"),
           Of("the displacement", "displacement load", i), "Define Displacement Loads");
  for (int i = 1; i <= Rows(s.LineLoads.Count, kMaxNodeLoadRows) && !c.Found(); ++i)
    c.Rule(s.LineLoads(i).Intensity, In(input_rules::kAnyFiniteValue, "kN/m"),
           Of("the intensity", "line load", i), "Define Line Loads");
}

// The readings of every sounding, and the settings of the one the analysis
// takes its soil from, which the interpretation divides by.
void CheckCpt(const ModelStore& s, Checker& c) {
  for (int k = 1; k <= Rows(s.CptSoundings.Count, kMaxCptSoundings) && !c.Found(); ++k) {
    const CptSounding& d = s.CptSoundings(k);
    // Each reading is judged by itself; the order of the depths is not looked at.
    for (int r = 1; r <= Rows(d.ReadingCount, kMaxCptReadings) && !c.Found(); ++r) {
      const std::string reading = Of("reading " + std::to_string(r), "CPT sounding", k);
      c.Rule(d.Depth(r), input_rules::kCptReadingDepth, "the depth of " + reading, kCptData);
      c.Rule(d.Qc(r), input_rules::kConeResistance, "the cone resistance of " + reading, kCptData);
      c.Rule(d.Fs(r), input_rules::kCptReadingPressure, "the sleeve friction of " + reading,
             kCptData);
      c.Rule(d.U2(r), input_rules::kCptReadingPressure, "the pore pressure of " + reading,
             kCptData);
    }
  }
  const int k = s.CptProfile.Selection;
  // The settings are judged for a run alone, so at opening even a nan among them passes here. A
  // selection outside the soundings in use, such as 0, leaves no settings to judge.
  if (!c.Run() || k < 1 || k > Rows(s.CptSoundings.Count, kMaxCptSoundings)) return;
  const CptSoundingSetting& t = s.CptSettings(k);
  c.Rule(t.AreaRatio, input_rules::kConeAreaRatio, Of("the cone area ratio", "CPT sounding", k),
         kCptOptions);
  c.Rule(t.SoilUnitWeight, input_rules::kCptUnitWeight,
         Of("the soil unit weight", "CPT sounding", k), kCptOptions);
  c.Rule(t.WaterUnitWeight, input_rules::kCptUnitWeight,
         Of("the water unit weight", "CPT sounding", k), kCptOptions);
  c.Rule(t.AtmosphericPressure, input_rules::kAtmosphericPressure,
         Of("the atmospheric pressure", "CPT sounding", k), kCptOptions);
  c.Rule(t.Nkt, input_rules::kConeFactorNkt, Of("the cone factor Nkt", "CPT sounding", k),
         kCptOptions);
}

// Stored results are numbers the views and reports draw and divide by: a
// result that is not finite is a damaged file, not an outcome.
void CheckResults(const ModelStore& s, Checker& c) {
  const int cases = Rows(s.LoadCases.Count, kMaxLoadCases);
  // Starts at 0, unlike the other loops over load cases, because AxisLevels has an entry 0 as
  // well; that entry is checked even when there are no load cases.
  for (int lc = 0; lc <= cases && !c.Found(); ++lc)
    for (int q = 1; q <= kResultQuantityCount; ++q)
      for (int l = 1; l <= kAxisLevelCount; ++l)
        c.Finite(s.AxisLevels(lc)(q, l), "axis level " + std::to_string(l) + " of result " +
                                             std::to_string(q) + " of load case " +
                                             std::to_string(lc));
  const LoadSettlementCurve& curve = s.SettlementCurve;
  for (int i = 1; i <= Rows(curve.PointCount, kMaxSettlementPoints) && !c.Found(); ++i) {
    c.Finite(curve.Load(i), Of("the load", "load-settlement point", i));
    c.Finite(curve.Settlement(i), Of("the settlement", "load-settlement point", i));
  }
  const PileHeadStiffnessResults& h = s.SpecialResults.PileHeadStiffness;
  // The number of steps comes from the settings of the special analysis, while the values come
  // from its results.
  const int steps = Rows(s.Special.PileHeadStiffnessSteps, kMaxSpecialSteps);
  for (int i = 1; i <= steps && !c.Found(); ++i) {
    const std::string step = "step " + std::to_string(i) + " of the pile-head stiffness results";
    c.Finite(h.HeadShear(i), "the shear of " + step);
    c.Finite(h.HeadMoment(i), "the moment of " + step);
    c.Finite(h.HeadRotation(i), "the rotation of " + step);
    c.Finite(h.HeadDeflection(i), "the deflection of " + step);
  }
  const int layers = Rows(s.Layers.Count, kMaxLayers);
  for (int lc = 1; lc <= cases && !c.Found(); ++lc)
    for (int l = 1; l <= layers; ++l) {
      const EquivalentDepthEntry& e = s.EquivalentDepths(lc, l);
      const std::string what = "the equivalent depth of soil layer " + std::to_string(l) +
                               " in load case " + std::to_string(lc);
      // Both depths go under one name, so a message tells the layer and the load case but not
      // which of the two is meant.
      c.Finite(e.PositiveDepth, what);
      c.Finite(e.NegativeDepth, what);
    }
}

}  // namespace

std::string ModelValueText(double value) {
  // Nan and the infinities are spelled out here because printf's text for them varies between C
  // libraries, and may put a sign before nan.
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char text[32];
  // Six significant digits: 1234567 becomes "1.23457e+06". The longest results, such as
  // "-1.23457e-308", fit the buffer easily.
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// Reads properly only for a found problem: What must be a noun phrase and Requirement must start
// with a verb, as in "be a finite number".
std::string ModelValueProblem::Sentence() const {
  return What + " is " + Value + "; it must " + Requirement;
}

std::string ModelValueProblem::OpeningSentence() const {
  std::string text = Sentence();
  // There is a first character even when What is empty, since the fixed words follow it. The cast
  // to unsigned char is needed because toupper is undefined for negative values, which a plain
  // char above 127 may be.
  text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

// Judges the value by the rule's bounds and takes no notice of whether the rule is marked for the
// reader; that choice belongs to Checker::Rule.
ModelValueProblem RuleProblem(double value, const InputValueRule& rule, const std::string& what,
                              int unitSystem) {
  if (InputValuePasses(rule, value)) return {};
  // A non-finite value that fails gets this wording, because a range and a unit would say nothing
  // useful about it.
  if (!std::isfinite(value)) return {what, ModelValueText(value), "be a finite number"};
  return {what, InputValueText(value, rule, unitSystem), InputValueRequirement(rule, unitSystem)};
}

ModelValueProblem FindImpossibleMaterialSetValue(const PyMaterialSet& set, const std::string& name,
                                                 int unitSystem) {
  // File scope, so a set with a finite value outside an unmarked rule is still accepted, as it
  // would be in a project being opened.
  Checker c(ModelValueScope::kFile, unitSystem);
  CheckMaterialSet(set, name, c);
  return c.Result();
}

ModelValueProblem FindImpossibleModelValue(const ModelStore& store, ModelValueScope scope) {
  // Problems are worded in the store's own unit system. The calls below run from inputs to
  // results, so an impossible input is named before any damaged result.
  Checker c(scope, store.Options.UnitSystem);
  CheckOptions(store.Options, c);
  CheckSections(store.Sections, c);
  CheckMaterialSets(store.MaterialSets, c);
  CheckLayersAndSite(store, c);
  CheckLoads(store, c);
  CheckCpt(store, c);
  CheckResults(store, c);
  return c.Result();
}

}  // namespace quelmar
