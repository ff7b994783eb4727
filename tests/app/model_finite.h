/*
 * Walks a model store field by field and hands its floating-point inputs to a small collector,
 * which keeps a label for those that are NaN or infinite. The labels come back in the order of the
 * walk, and an empty list means that no visited value was bad. Tables with a row count are read up
 * to that count or their capacity, whichever is smaller, while fixed arrays are read whole. The
 * store itself is only read.
 */
#pragma once
// The input values of a model that are not finite numbers, named: what a
// dialog must never store, whatever was typed into it.
#include <cmath>
#include <string>
#include <vector>

#include "model/model_store.h"

namespace quelmar::app_test {

class NonFiniteFinder {
 public:
  // One entry per bad value, so a label can repeat: two NaN dimensions in section 1 give "Section
  // Dimension(1)" twice.
  std::vector<std::string> Found;

  // The test fails for NaN and for both infinities; a finite number passes however absurd its
  // size.
  void Check(double x, const std::string& what) {
    if (!std::isfinite(x)) Found.push_back(what);
  }
};

// Nothing is discovered automatically: a field added to the model goes unchecked until it gets its
// own call here.
inline std::vector<std::string> NonFiniteInputs(const ModelStore& s) {
  NonFiniteFinder f;
  // The number is that of the outer row, not of the point or factor inside it: a bad third
  // curvature of section 2 reads "Section Curvature(2)".
  auto at = [](const char* what, int i) {
    return std::string(what) + "(" + std::to_string(i) + ")";
  };
  const AnalysisOptions& o = s.Options;
  f.Check(o.MaxDeflection, "MaxDeflection");
  f.Check(o.ConvergenceTolerance, "ConvergenceTolerance");
  f.Check(o.InitialLoadStep, "InitialLoadStep");
  // Counts from 0, unlike the tables below, so "NodeDepths(5)" is node 6. The range is the whole
  // array, so a bad depth left beyond the current mesh is reported too.
  for (int i = 0; i <= kMaxElements; ++i) f.Check(s.NodeDepths(i), at("NodeDepths", i));
  for (int i = 1; i <= kMaxSections; ++i) {
    const PileSection& p = s.Sections(i);
    // The row reference above is taken before this test, which is in range only because the loop
    // itself stops at the capacity.
    if (i > s.Sections.Count) break;
    f.Check(p.ElasticModulus, at("Section ElasticModulus", i));
    for (int d = 1; d <= 4; ++d) f.Check(p.Dimensions(d), at("Section Dimension", i));
    f.Check(p.Length, at("Section Length", i));
    f.Check(p.PoissonsRatio, at("Section PoissonsRatio", i));
    f.Check(p.PlasticMoment, at("Section PlasticMoment", i));
    // No pair count is consulted, so values in unused pairs must be finite as well.
    for (int k = 1; k <= kMaxMomentCurvaturePairs; ++k) {
      f.Check(p.MomentCurvatureCurvature(k), at("Section Curvature", i));
      f.Check(p.MomentCurvatureMoment(k), at("Section Moment", i));
    }
  }
  // The capacity bound keeps the index inside the table even when the stored count is too large; a
  // zero or negative count skips the loop.
  for (int i = 1; i <= kMaxMaterialSets && i <= s.MaterialSets.Count; ++i) {
    const PyMaterialSet& m = s.MaterialSets(i);
    for (double p : m.Parameters) f.Check(p, at("Material parameter", i));
    for (int k = 1; k <= kMaxUserPyPoints; ++k) {
      f.Check(m.UserDeflection(k), at("Material UserDeflection", i));
      f.Check(m.UserResistance(k), at("Material UserResistance", i));
    }
    f.Check(m.UserUltimateResistanceTop, at("Material UserUltimateResistanceTop", i));
    f.Check(m.UserUltimateResistanceRate, at("Material UserUltimateResistanceRate", i));
  }
  for (int i = 1; i <= kMaxLayers && i <= s.Layers.Count; ++i) {
    const SoilLayer& l = s.Layers(i);
    f.Check(l.Thickness, at("Layer Thickness", i));
    f.Check(l.UltimateShaftResistance, at("Layer UltimateShaftResistance", i));
    f.Check(l.UltimateEndBearingResistance, at("Layer UltimateEndBearingResistance", i));
    f.Check(l.Surcharge, at("Layer Surcharge", i));
    f.Check(l.PMultiplier, at("Layer PMultiplier", i));
  }
  f.Check(s.Site.WaterTableDepth, "WaterTableDepth");
  f.Check(s.Site.PileHeadElevation, "PileHeadElevation");
  f.Check(s.Site.PileTopLevel, "PileTopLevel");
  f.Check(s.Site.PileBatter, "PileBatter");
  f.Check(s.Site.GroundSlope, "GroundSlope");
  f.Check(s.Settlement.FlexibilityFactorMs, "FlexibilityFactorMs");
  f.Check(s.Settlement.EffectiveLengthCoefficientKe, "EffectiveLengthCoefficientKe");
  f.Check(s.Settlement.BaseStiffnessEb, "BaseStiffnessEb");
  for (int i = 1; i <= kMaxLoadCases && i <= s.LoadCases.Count; ++i) {
    const LoadCase& c = s.LoadCases(i);
    f.Check(c.AxialLoad, at("AxialLoad", i));
    f.Check(c.ShearOrDeflection, at("ShearOrDeflection", i));
    f.Check(c.MomentOrRotation, at("MomentOrRotation", i));
    f.Check(c.RotationalSpring, at("RotationalSpring", i));
    // Factors are looked up by load case number, so rows past the last load case are not examined.
    const DesignApproach& a = s.DesignApproaches(i);
    for (int k = 1; k <= 4; ++k) f.Check(a.LoadFactors(k), at("LoadFactor", i));
    for (int k = 1; k <= 5; ++k) f.Check(a.MaterialFactors(k), at("MaterialFactor", i));
  }
  // Node numbers in the load tables are integers and cannot be non-finite, so only the magnitudes
  // are checked.
  for (int i = 1; i <= kMaxNodeLoadRows && i <= s.PointLoads.Count; ++i) {
    f.Check(s.PointLoads(i).Force, at("PointLoad Force", i));
    f.Check(s.PointLoads(i).Moment, at("PointLoad Moment", i));
  }
  for (int i = 1; i <= kMaxNodeLoadRows && i <= s.LineLoads.Count; ++i)
    f.Check(s.LineLoads(i).Intensity, at("LineLoad", i));
  for (int i = 1; i <= kMaxNodeLoadRows && i <= s.DisplacementLoads.Count; ++i)
    f.Check(s.DisplacementLoads(i).Displacement, at("DisplacementLoad", i));
  for (int i = 1; i <= kMaxNodeLoadRows && i <= s.Restraints.Count; ++i) {
    f.Check(s.Restraints(i).StrutStiffness, at("StrutStiffness", i));
    f.Check(s.Restraints(i).RotationalStiffness, at("RotationalStiffness", i));
  }
  const SpecialAnalysisSettings& sp = s.Special;
  // The seven settings share one label, which tells that one is bad but not which. A braced list
  // like this compiles only while its members have the same type.
  for (double x : {sp.StrengthReductionMinimum, sp.StrengthReductionMaximum, sp.PushoverMinimum,
                   sp.PushoverMaximum, sp.LengthVariationMinimum, sp.LengthVariationMaximum,
                   sp.LengthVariationNullThickness})
    f.Check(x, "Special analysis setting");
  for (int i = 1; i <= kMaxCptSoundings && i <= s.CptSoundings.Count; ++i) {
    const CptSounding& c = s.CptSoundings(i);
    // Clamps the count to 0 ... kMaxCptReadings before it is used as an index: -1 reads nothing,
    // and one above the maximum reads the maximum.
    const int n = c.ReadingCount < 0
                      ? 0
                      : (c.ReadingCount > kMaxCptReadings ? kMaxCptReadings : c.ReadingCount);
    for (int k = 1; k <= n; ++k) {
      f.Check(c.Depth(k), at("CPT depth", i));
      f.Check(c.Qc(k), at("CPT qc", i));
      f.Check(c.Fs(k), at("CPT fs", i));
      f.Check(c.U2(k), at("CPT u2", i));
    }
    const CptSoundingSetting& t = s.CptSettings(i);
    for (double x : {t.AreaRatio, t.SoilUnitWeight, t.WaterUnitWeight, t.Nkt, t.GroundwaterDepth,
                     t.AtmosphericPressure, t.GroundLevel, t.DrillOutDepth})
      f.Check(x, at("CPT setting", i));
  }
  // Checked even when there are no soundings, since these settings do not hang on a row count.
  const CurrentCptSettings& c = s.CurrentCpt;
  for (double x :
       {c.AreaRatio, c.SoilUnitWeight, c.WaterUnitWeight, c.GroundwaterDepth, c.AtmosphericPressure,
        c.Amax, c.Magnitude, c.IcCutOff, c.GroundLevel, c.Nkt, c.DrillOutDepth,
        c.AddedLayerThickness, c.AddedLayerUnitWeight, c.ExcavationDepth})
    f.Check(x, "Current CPT setting");
  for (int p = 1; p <= kCptPlotPanelCount; ++p) {
    f.Check(s.CptPlot.Minimum(p), at("CPT plot minimum", p));
    f.Check(s.CptPlot.Maximum(p), at("CPT plot maximum", p));
  }
  return f.Found;
}

}  // namespace quelmar::app_test
