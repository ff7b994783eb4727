// Readers of the project-file versions 2.3 to 2.6.3. They share one layout
// that grew item by item; what each version lacks is skipped by version.
//
// Every section tag must stand where the items before it end and nothing
// may follow the last item, so a count that disagrees with its rows is
// caught at the next tag (or the end) instead of shifting every later item.
#include <limits>

#include "kit/base/min_max.h"
#include "model/code_tables.h"
#include "model/project_file_layout.h"
#include "model/project_file_readers.h"

namespace quelmar {

namespace {

using V = ProjectFileVersion;
namespace tags = project_tags;

void ReadTitle(ProjectByteReader& r, ProjectTitleBlock& t) {
  r.SeekTo(tags::kFirstTitleItem - tags::kTitle.size());
  r.Tag(tags::kTitle);
  r.Text(t.Title);
  r.Text(t.JobNumber);
  r.Text(t.DesignEngineer);
  r.Text(t.Client);
  r.Text(t.Date);
  r.Text(t.Description);
}

void ReadOptions(ProjectByteReader& r, AnalysisOptions& o) {
  r.Tag(tags::kOption);
  o.SoilDataSource = r.Int();
  // Any value is kept as a setting; the load-step history is read for at
  // most 1500 steps whatever it holds.
  o.MaxLoadSteps = r.Int();
  o.MaxIterationsPerStep = r.Int();
  o.MaxDeflection = r.Real();
  o.ConvergenceTolerance = r.Real();
  o.InitialLoadStep = r.Real();
  o.MeshGenerationMode = r.Int();
  o.MeshDensity = r.Int();
  o.PileElementCount = r.Count(kMaxElements, "pile element count");
  o.UnitSystem = r.Int();
}

void ReadPile(ProjectByteReader& r, ModelStore& s, V v) {
  r.Tag(tags::kPile);
  const int count = r.Count(kMaxSections, "pile section count");
  s.Sections.Count = count;
  s.PileType = r.Int();
  for (int i = 1; i <= count; ++i) {
    PileSection& p = s.Sections(i);
    p.Kind = r.Int();
    p.ElasticModulus = r.Real();
    for (int d = 1; d <= 4; ++d) p.Dimensions(d) = r.Real();
    p.Length = r.Real();
    if (v >= V::kV25) {
      p.PoissonsRatio = r.Real();
    } else {
      // Files before 2.5 have no Poisson's ratio; every section takes 0.25.
      for (int k = 1; k <= kMaxSections; ++k) s.Sections(k).PoissonsRatio = 0.25;
    }
    p.BendingStiffnessOption = r.Int();
    if (p.BendingStiffnessOption == kBendingPlasticMoment) p.PlasticMoment = r.Real();
    if (p.BendingStiffnessOption == kBendingMomentCurvature) {
      const int pairs = r.Count(kMaxMomentCurvaturePairs, "moment-curvature pair count");
      p.MomentCurvaturePairCount = pairs;
      for (int k = 1; k <= pairs; ++k) {
        p.MomentCurvatureCurvature(k) = r.Real();
        p.MomentCurvatureMoment(k) = r.Real();
      }
    }
    p.LineThickness = r.Int();
    p.Colour = r.Int();
  }
}

void ReadSoil(ProjectByteReader& r, ModelStore& s, V v) {
  r.Tag(tags::kSoil);
  const int sets = r.Count(kMaxMaterialSets, "material set count");
  s.MaterialSets.Count = sets;
  for (int i = 1; i <= sets; ++i) {
    PyMaterialSet& m = s.MaterialSets(i);
    r.Text(m.Name);
    for (double& p : m.Parameters) p = r.Real();
    if (PyModelIdOf(m.Parameters) == tags::kUserDefinedPyModel) {
      const int points = r.Count(kMaxUserPyPoints, "user p-y point count");
      m.UserPointCount = points;
      if (v >= V::kV253) {
        m.UserUltimateResistanceTop = r.Real();
        m.UserUltimateResistanceRate = r.Real();
      }
      for (int k = 1; k <= points; ++k) {
        m.UserDeflection(k) = r.Real();
        m.UserResistance(k) = r.Real();
      }
    }
    m.Colour = r.Int();
    m.SoilCategory = GetSoilCategoryOfPyModel(PyModelIdOf(m.Parameters));
  }

  const int layers = r.Count(kMaxLayers, "soil layer count");
  s.Layers.Count = layers;
  for (int i = 1; i <= layers; ++i) {
    SoilLayer& l = s.Layers(i);
    l.Thickness = r.Real();
    // A layer names a row of the material-set table.
    l.MaterialSet = r.RowNumber(1, kMaxMaterialSets, "material set of a soil layer");
    l.UltimateShaftResistance = r.Real();
    l.UltimateEndBearingResistance = r.Real();
  }
  s.Site.WaterTableDepth = r.Real();
  s.Site.PileHeadElevation = r.Real();
  s.Site.SoilLayeringCorrection = r.Int();
  s.Settlement.FlexibilityFactorMs = r.Real();
  s.Settlement.EffectiveLengthCoefficientKe = r.Real();
  s.Settlement.BaseStiffnessEb = r.Real();
  RecomputeLayerLevels(s);

  r.Tag(tags::kSurcharge);
  for (int i = 1; i <= layers; ++i) s.Layers(i).Surcharge = r.Real();

  r.Tag(tags::kGroupEffect);
  if (v >= V::kV261) s.Site.GroupEffectOption = r.Int();
  for (int i = 1; i <= layers; ++i) s.Layers(i).PMultiplier = r.Real();
  s.Site.PileTopLevel = r.Real();
  s.Site.PileBatter = r.Real();
  s.Site.GroundSlope = r.Real();
}

// The sounding chosen for the lateral analysis, rebuilt from its readings.
void RebuildCptProfile(ModelStore& s) {
  CptAnalysisProfile& profile = s.CptProfile;
  const int selected = profile.Selection;
  if (selected <= 0) return;  // nothing chosen: the profile keeps its contents
  const CptSounding& sounding = s.CptSoundings(selected);
  const int count = sounding.ReadingCount;
  double largest = std::numeric_limits<double>::lowest();
  for (int k = 1; k <= count; ++k) {
    profile.Depth(k) = sounding.Depth(k);
    profile.Qc(k) = sounding.Qc(k);
    largest = TakeLarger(sounding.Qc(k), largest);  // a NaN reading never wins
  }
  profile.PointCount = count;
  profile.MaxQc = largest;
}

void ReadCpt(ProjectByteReader& r, ModelStore& s, V v) {
  r.Tag(tags::kCpt);
  const int count = r.Int();
  if (count < 0 || count > kMaxCptSoundings) {
    r.Refuse("CPT sounding count outside 0..10", count);
    return;
  }
  // No writer stores a negative count; 0 means no soundings and nothing follows.
  if (count <= 0) {
    s.CptSoundings.Count = 0;
    return;
  }
  s.CptSoundings.Count = count;
  for (int i = 1; i <= count; ++i) {
    CptSounding& c = s.CptSoundings(i);
    r.Text(c.FileName);
    const int readings = r.Count(kMaxCptReadings, "CPT reading count");
    c.ReadingCount = readings;
    for (int k = 1; k <= readings; ++k) {
      c.Depth(k) = r.Real();
      c.Qc(k) = r.Real();
      c.Fs(k) = r.Real();
      c.U2(k) = r.Real();
    }
    if (v >= V::kV253) {
      CptSoundingSetting& set = s.CptSettings(i);
      set.SoilUnitWeight = r.Real();
      set.WaterUnitWeight = r.Real();
      set.AtmosphericPressure = r.Real();
      set.Nkt = r.Real();
      set.Averaging = r.Int();
      set.PlotLevels = r.Int();
      set.DrillOutDepth = r.Real();
    }
  }
  if (v >= V::kV253) {
    s.CptProfile.Selection = r.RowNumber(0, count, "selected CPT sounding");
    s.CptProfile.TopDepth = r.Real();
    if (!r.Failed()) RebuildCptProfile(s);
  } else if (v == V::kV252) {
    s.CptProfile.Selection = 0;
    s.CptProfile.TopDepth = 0.0;
  }
}

void ReadNodeLoads(ProjectByteReader& r, ModelStore& s) {
  r.Tag(tags::kPileRestraints);
  const int restraints = r.Count(kMaxNodeLoadRows, "pile restraint count");
  s.Restraints.Count = restraints;
  for (int i = 1; i <= restraints; ++i) {
    PileRestraint& row = s.Restraints(i);
    row.Node = r.RowNumber(1, kMaxNodes, "node of a pile restraint");
    row.StrutStiffness = r.Real();
    row.RotationalStiffness = r.Real();
  }

  r.Tag(tags::kPileHeadLoad);
  const int cases = r.Count(kMaxLoadCases, "load case count");
  s.LoadCases.Count = cases;
  for (int i = 1; i <= cases; ++i) {
    LoadCase& lc = s.LoadCases(i);
    lc.Condition = r.Int();
    switch (lc.Condition) {
      case kHeadFree:
      case kHeadDeflectionAndMoment:
      case kHeadDeflectionAndRotation:
        lc.AxialLoad = r.Real();
        lc.ShearOrDeflection = r.Real();
        lc.MomentOrRotation = r.Real();
        break;
      case kHeadRotationFixed:
        lc.AxialLoad = r.Real();
        lc.ShearOrDeflection = r.Real();
        break;
      case kHeadRotationalSpring:
        lc.AxialLoad = r.Real();
        lc.ShearOrDeflection = r.Real();
        lc.MomentOrRotation = r.Real();
        lc.RotationalSpring = r.Real();
        break;
      default: break;  // no values follow an unknown condition
    }
    lc.LoadCycleNumber = r.Int();
    lc.PointLoadIncluded = r.Int();
    lc.LineLoadIncluded = r.Int();
    lc.DisplacementLoadIncluded = r.Int();
  }

  r.Tag(tags::kPilePointLoad);
  const int points = r.Count(kMaxNodeLoadRows, "point load count");
  s.PointLoads.Count = points;
  for (int i = 1; i <= points; ++i) {
    PointLoad& row = s.PointLoads(i);
    row.Node = r.RowNumber(1, kMaxNodes, "node of a point load");
    row.Force = r.Real();
    row.Moment = r.Real();
  }

  r.Tag(tags::kPileDisplacementLoad);
  const int displacements = r.Count(kMaxNodeLoadRows, "displacement load count");
  s.DisplacementLoads.Count = displacements;
  for (int i = 1; i <= displacements; ++i) {
    DisplacementLoad& row = s.DisplacementLoads(i);
    row.Node = r.RowNumber(1, kMaxNodes, "node of a displacement load");
    row.Displacement = r.Real();
  }

  r.Tag(tags::kPileLineLoad);
  const int lines = r.Count(kMaxNodeLoadRows, "line load count");
  s.LineLoads.Count = lines;
  for (int i = 1; i <= lines; ++i) {
    LineLoad& row = s.LineLoads(i);
    row.Node = r.RowNumber(1, kMaxNodes, "node of a line load");
    row.Intensity = r.Real();
  }
}

// Items 2 to 6 of "Results": the profiles, the load steps, the
// load-settlement curve and the node stresses of a complete run.
void ReadRunResults(ProjectByteReader& r, ModelStore& s, V v, ElementEndForceBuffer* ends) {
  const int cases = s.LoadCases.Count;
  const int elements = s.Options.PileElementCount;
  ResultStore& res = s.Results;
  for (int c = 1; c <= cases; ++c) {
    for (int k = 0; k <= elements; ++k) {
      res.Deflection(c)(k) = r.Real();
      res.Rotation(c)(k) = r.Real();
      res.SoilReaction(c)(k) = r.Real();
      if (v >= V::kV231) res.SpringStiffness(c)(k) = r.Real();
      res.UltimateResistance(c)(k) = r.Real();
      s.NodeDepths(k) = r.Real();
    }
    for (int j = 1; j <= elements; ++j) res.BendingStiffness(c)(j - 1) = r.Real();
    if (v >= V::kV252) {
      for (int k = 0; k <= elements; ++k) {
        res.BendingMoment(c)(k) = r.Real();
        res.ShearForce(c)(k) = r.Real();
      }
    } else {
      for (int end = 1; end <= 2 * elements; ++end) {
        const double moment = r.Real();
        const double shear = r.Real();
        if (ends != nullptr) {
          ends->BendingMoment(c, end) = moment;
          ends->ShearForce(c, end) = shear;
        }
      }
    }
  }

  for (int c = 1; c <= cases; ++c) {
    s.StepHistory.StepsUsed(c) = r.Int();
    r.Skip(4);  // the second half of the 8-byte field carries nothing
  }
  const int steps = BoundedMaxLoadSteps(s.Options);
  for (int step = 1; step <= steps; ++step) {
    for (int c = 1; c <= cases; ++c) {
      for (int j = 1; j <= 3; ++j) s.StepHistory.StepValues(c)(step, j) = r.Real();
    }
  }

  LoadSettlementCurve& curve = s.SettlementCurve;
  const int points = r.Count(kMaxSettlementPoints, "load-settlement point count");
  curve.PointCount = points;
  for (int k = 1; k <= points; ++k) {
    curve.Load(k) = r.Real();
    curve.Settlement(k) = r.Real();
  }
  if (v >= V::kV26) {
    curve.UltimateEndBearingResistance = r.Real();
    curve.UltimateShaftResistance = r.Real();
  }

  for (int k = 0; k <= elements; ++k) {
    res.TotalVerticalStress(k) = r.Real();
    res.EffectiveVerticalStress(k) = r.Real();
    res.PorePressure(k) = r.Real();
    res.AverageUnitWeight(k) = r.Real();
  }
}

// A 0-or-1 item that decides which items follow.
int Switch(ProjectByteReader& r, std::string_view what) { return r.RowNumber(0, 1, what); }

void ReadSpecialAnalyses(ProjectByteReader& r, ModelStore& s, V v) {
  SpecialAnalysisSettings& sp = s.Special;
  SpecialAnalysisResults& sr = s.SpecialResults;
  // The three switches decide which blocks follow (from 2.5.1); no writer
  // stores other values than 0 and 1.
  sp.RunStrengthReduction = Switch(r, "strength reduction switch");
  sp.RunPushover = Switch(r, "pushover switch");
  sp.RunLengthVariation = Switch(r, "length variation switch");
  if (v >= V::kV25) sp.RunPileHeadStiffness = r.Int();

  // From 2.5.1 a block is there only when its switch is on and carries its
  // range; before, every block is there, without the range, and a pushover
  // step holds two values instead of four.
  const bool ranged = v >= V::kV251;
  if (!ranged || sp.RunStrengthReduction == 1) {
    const int steps = r.Count(kMaxSpecialSteps, "strength reduction increment count");
    sp.StrengthReductionSteps = steps;
    if (ranged) {
      sp.StrengthReductionMinimum = r.Real();
      sp.StrengthReductionMaximum = r.Real();
    }
    StrengthReductionResults& t = sr.StrengthReduction;
    for (int k = 1; k <= steps; ++k) {
      t.Status(k) = r.Int();
      t.Factor(k) = r.Real();
      t.MaxUx(k) = r.Real();
    }
  }
  if (!ranged || sp.RunPushover == 1) {
    const int steps = r.Count(kMaxSpecialSteps, "pushover increment count");
    sp.PushoverSteps = steps;
    if (ranged) {
      sp.PushoverMinimum = r.Real();
      sp.PushoverMaximum = r.Real();
    }
    PushoverResults& t = sr.Pushover;
    for (int k = 1; k <= steps; ++k) {
      t.Status(k) = r.Int();
      t.Multiplier(k) = r.Real();
      t.TopUx(k) = r.Real();
      if (ranged) {
        t.MaxBM(k) = r.Real();
        t.MaxSF(k) = r.Real();
      }
    }
  }
  if (!ranged || sp.RunLengthVariation == 1) {
    const int steps = r.Count(kMaxSpecialSteps, "length variation increment count");
    sp.LengthVariationSteps = steps;
    if (ranged) {
      sp.LengthVariationMinimum = r.Real();
      sp.LengthVariationMaximum = r.Real();
    }
    LengthVariationResults& t = sr.LengthVariation;
    for (int k = 1; k <= steps; ++k) {
      t.Status(k) = r.Int();
      t.Length(k) = r.Real();
      t.MaxUx(k) = r.Real();
    }
  }
  if (v >= V::kV25) {
    const int steps = r.Count(kMaxSpecialSteps, "pile-head stiffness increment count");
    sp.PileHeadStiffnessSteps = steps;
    PileHeadStiffnessResults& t = sr.PileHeadStiffness;
    for (int k = 1; k <= steps; ++k) {
      t.Status(k) = r.Int();
      t.HeadShear(k) = r.Real();
      t.HeadMoment(k) = r.Real();
      t.HeadRotation(k) = r.Real();
      t.HeadDeflection(k) = r.Real();
    }
  }
  // The results read are those of the saved options' runs.
  sr.StrengthReduction.Range = {sp.StrengthReductionSteps, sp.StrengthReductionMinimum,
                                sp.StrengthReductionMaximum};
  sr.Pushover.Range = {sp.PushoverSteps, sp.PushoverMinimum, sp.PushoverMaximum};
  sr.LengthVariation.Range = {sp.LengthVariationSteps, sp.LengthVariationMinimum,
                              sp.LengthVariationMaximum};
}

void ReadDesignApproach(ProjectByteReader& r, ModelStore& s) {
  DesignApproachTable& table = s.DesignApproaches;
  table.DesignApproachEnabled = r.Int();
  for (int c = 1; c <= s.LoadCases.Count; ++c) {
    DesignApproach& a = table(c);
    for (int k = 1; k <= 4; ++k) a.LoadFactors(k) = r.Real();
    for (int k = 1; k <= 5; ++k) a.MaterialFactors(k) = r.Real();
    r.Text(a.ApproachName);
    a.LoadType = r.Int();
  }
}

void ReadAxisLevels(ProjectByteReader& r, ResultAxisLevels& levels) {
  for (int q = 1; q <= kResultQuantityCount; ++q) {
    for (int l = 1; l <= kAxisLevelCount; ++l) levels(q, l) = r.Real();
  }
}

void ReadEquivalentDepths(ProjectByteReader& r, ModelStore& s) {
  for (int layer = 1; layer <= s.Layers.Count; ++layer) {
    for (int c = 1; c <= s.LoadCases.Count; ++c) {
      EquivalentDepthEntry& e = s.EquivalentDepths(c, layer);
      e.PositiveDepth = r.Real();
      e.NegativeDepth = r.Real();
      e.CorrectionFlag = r.Int();
    }
  }
}

void ReadResults(ProjectByteReader& r, ModelStore& s, V v, ElementEndForceBuffer* ends) {
  r.Tag(tags::kResults);
  s.ResultsAvailable = Switch(r, "results flag");
  if (s.ResultsAvailable == 1) ReadRunResults(r, s, v, ends);
  if (v <= V::kV231) {  // nothing after the results
    r.ExpectEnd();
    return;
  }
  ReadSpecialAnalyses(r, s, v);
  if (v >= V::kV24) ReadDesignApproach(r, s);
  if (v >= V::kV25) {
    for (int c = 1; c <= s.LoadCases.Count; ++c) ReadAxisLevels(r, s.AxisLevels(c));
    ReadAxisLevels(r, s.AxisLevels(0));
  }
  if (v >= V::kV263) ReadEquivalentDepths(r, s);
  r.ExpectEnd();
}

}  // namespace

void RecomputeLayerLevels(ModelStore& s) {
  double top = s.Site.PileHeadElevation;
  for (int i = 1; i <= s.Layers.Count; ++i) {
    SoilLayer& l = s.Layers(i);
    l.TopLevel = top;
    l.BottomLevel = top - l.Thickness;
    top = l.BottomLevel;
  }
}

void ReadLaterLayout(ProjectByteReader& r, ModelStore& s, ProjectFileVersion v,
                     ElementEndForceBuffer* ends) {
  ReadTitle(r, s.TitleBlock);
  ReadOptions(r, s.Options);
  ReadPile(r, s, v);
  ReadSoil(r, s, v);
  ReadCpt(r, s, v);
  ReadNodeLoads(r, s);
  ReadResults(r, s, v, ends);
}

void ReadProjectFileV263(ProjectByteReader& r, ModelStore& s) {
  ReadLaterLayout(r, s, V::kV263, nullptr);
}
void ReadProjectFileV261(ProjectByteReader& r, ModelStore& s) {
  ReadLaterLayout(r, s, V::kV261, nullptr);
}
void ReadProjectFileV26(ProjectByteReader& r, ModelStore& s) {
  ReadLaterLayout(r, s, V::kV26, nullptr);
}
void ReadProjectFileV253(ProjectByteReader& r, ModelStore& s) {
  ReadLaterLayout(r, s, V::kV253, nullptr);
}
void ReadProjectFileV252(ProjectByteReader& r, ModelStore& s) {
  ReadLaterLayout(r, s, V::kV252, nullptr);
}
void ReadProjectFileV251(ProjectByteReader& r, ModelStore& s, ElementEndForceBuffer& ends) {
  ReadLaterLayout(r, s, V::kV251, &ends);
}
void ReadProjectFileV25(ProjectByteReader& r, ModelStore& s, ElementEndForceBuffer& ends) {
  ReadLaterLayout(r, s, V::kV25, &ends);
}
void ReadProjectFileV24(ProjectByteReader& r, ModelStore& s, ElementEndForceBuffer& ends) {
  ReadLaterLayout(r, s, V::kV24, &ends);
}
void ReadProjectFileV232(ProjectByteReader& r, ModelStore& s, ElementEndForceBuffer& ends) {
  ReadLaterLayout(r, s, V::kV232, &ends);
}
void ReadProjectFileV23(ProjectByteReader& r, ModelStore& s, ElementEndForceBuffer& ends,
                        std::string_view header) {
  const V v = RecogniseProjectFileHeader(header) == V::kV231 ? V::kV231 : V::kV23;
  ReadLaterLayout(r, s, v, &ends);
}

void ConvertElementEndForces(const ElementEndForceBuffer& ends, ModelStore& s) {
  const int elements = s.Options.PileElementCount;
  // Without an element there is no end to take the values from.
  if (elements < 1 || elements > kMaxElements) return;
  const int cases = TakeSmaller(s.LoadCases.Count, kMaxLoadCases);
  for (int c = 1; c <= cases; ++c) {
    for (int j = 1; j <= elements; ++j) {
      s.Results.BendingMoment(c)(j - 1) = ends.BendingMoment(c, 2 * j - 1);
      s.Results.ShearForce(c)(j - 1) = ends.ShearForce(c, 2 * j - 1);
    }
    s.Results.BendingMoment(c)(elements) = ends.BendingMoment(c, 2 * elements);
    s.Results.ShearForce(c)(elements) = ends.ShearForce(c, 2 * elements);
  }
}

}  // namespace quelmar
