// Readers of the project-file versions 2.3 to 2.6.3. They share one layout
// that grew item by item; what each version lacks is skipped by version.
//
// Every section tag must stand where the items before it end and nothing
// may follow the last item, so a count that disagrees with its rows is
// caught at the next tag (or the end) instead of shifting every later item.
#include <algorithm>
#include <limits>
#include <vector>

#include "kit/base/min_max.h"
#include "model/code_tables.h"
#include "model/project_file_layout.h"
#include "model/pile_head_table_file.h"
#include "model/project_file_readers.h"
#include "model/unit_conversion.h"

namespace quelmar {

namespace {

using V = ProjectFileVersion;
namespace tags = project_tags;
namespace codes = code_tables;

void ReadTitle(ProjectByteReader& r, ProjectTitleBlock& t) {
  // The tag is found by counting back from its first item: a tag of n bytes starts at
  // kFirstTitleItem - n, so reading it leaves the reader on the title. This absolute seek replaces
  // the position the caller set after the header. The sections after it are read from where the
  // one before them ended.
  r.SeekTo(tags::kFirstTitleItem - tags::kTitle.size());
  r.Tag(tags::kTitle);
  r.Text(t.Title, "title");
  r.Text(t.JobNumber, "job number");
  r.Text(t.DesignEngineer, "design engineer");
  r.Text(t.Client, "client");
  r.Text(t.Date, "date");
  r.Text(t.Description, "description");
}

// Besides filling the dialog settings, this gives two loop bounds for the results: the element
// count and the load-step limit. The results carry neither number themselves, so the options must
// be read before them.
void ReadOptions(ProjectByteReader& r, AnalysisOptions& o) {
  r.Tag(tags::kOption);
  // Any value opens: every run sets the source from the CPT sounding
  // selected before it reads it.
  o.SoilDataSource = r.Int("soil data source");
  // Any value is kept as a setting; the load-step history is read for at
  // most 1500 steps whatever it holds.
  o.MaxLoadSteps = r.Int("maximum number of load steps");
  o.MaxIterationsPerStep = r.Int("maximum iterations per step");
  o.MaxDeflection = r.Real("maximum deflection");
  o.ConvergenceTolerance = r.Real("convergence tolerance");
  o.InitialLoadStep = r.Real("initial load step");
  o.MeshGenerationMode = r.Code(codes::kMeshGenerationModes, "mesh generation mode");
  o.MeshDensity = r.Code(codes::kMeshDensities, "mesh density");
  o.PileElementCount = r.Count(kMaxElements, "pile element count");
  o.UnitSystem = r.Code(codes::kUnitSystems, "unit system");
}

// Rows beyond the count are not read and keep what the store held, apart from the Poisson's ratio
// of older files, which is set for the whole table.
void ReadPile(ProjectByteReader& r, ModelStore& s, V v) {
  r.Tag(tags::kPile);
  const int count = r.Count(kMaxSections, "pile section count");
  s.Sections.Count = count;
  s.PileType = r.Code(codes::kPileTypes, "pile type");
  for (int i = 1; i <= count; ++i) {
    PileSection& p = s.Sections(i);
    p.Kind = r.Code(codes::kSectionKinds, "kind of a pile section");
    p.ElasticModulus = r.Real("elastic modulus of a pile section");
    // Four dimensions are stored whatever the section kind, so the item after them stands at the
    // same distance for each kind.
    for (int d = 1; d <= 4; ++d) p.Dimensions(d) = r.Real("dimension of a pile section");
    p.Length = r.Real("length of a pile section");
    if (v >= V::kV25) {
      p.PoissonsRatio = r.Real("Poisson's ratio of a pile section");
    } else {
      // Files before 2.5 have no Poisson's ratio; every section takes 0.25.
      for (int k = 1; k <= kMaxSections; ++k) s.Sections(k).PoissonsRatio = 0.25;
    }
    // The option decides how many items come next. A plastic moment adds one real; a
    // moment-curvature table adds a count and two reals per pair, so 3 pairs add a count and 6
    // reals; other options add nothing. Fields without an item in the file keep the store's
    // values.
    p.BendingStiffnessOption = r.Code(codes::kBendingOptions, "bending option of a pile section");
    if (p.BendingStiffnessOption == kBendingPlasticMoment)
      p.PlasticMoment = r.Real("plastic moment of a pile section");
    if (p.BendingStiffnessOption == kBendingMomentCurvature) {
      const int pairs = r.Count(kMaxMomentCurvaturePairs, "moment-curvature pair count");
      p.MomentCurvaturePairCount = pairs;
      for (int k = 1; k <= pairs; ++k) {
        p.MomentCurvatureCurvature(k) = r.Real("curvature of a moment-curvature pair");
        p.MomentCurvatureMoment(k) = r.Real("moment of a moment-curvature pair");
      }
    }
    p.LineThickness = r.Int("line thickness of a pile section");
    p.Colour = r.Int("colour of a pile section");
  }
}

// The layer count read in this section also sizes the surcharge and p-multiplier lists, which have
// tags of their own but no counts.
void ReadSoil(ProjectByteReader& r, ModelStore& s, V v) {
  r.Tag(tags::kSoil);
  const int sets = r.Count(kMaxMaterialSets, "material set count");
  s.MaterialSets.Count = sets;
  for (int i = 1; i <= sets; ++i) {
    PyMaterialSet& m = s.MaterialSets(i);
    r.Text(m.Name, "name of a material set");
    for (double& p : m.Parameters) p = r.Real("p-y parameter of a material set");
    // The model id is taken from the parameters just read, so this test must come after their
    // loop. Only a user-defined curve has points in the file; for other models the colour follows
    // the parameters at once.
    if (PyModelIdOf(m.Parameters) == tags::kUserDefinedPyModel) {
      const int points = r.Count(kMaxUserPyPoints, "user p-y point count");
      m.UserPointCount = points;
      // Files before 2.5.3 go from the point count straight to the points, and these two fields
      // keep the store's values.
      if (v >= V::kV253) {
        m.UserUltimateResistanceTop = r.Real("user ultimate resistance at the top");
        m.UserUltimateResistanceRate = r.Real("rate of the user ultimate resistance");
      }
      for (int k = 1; k <= points; ++k) {
        m.UserDeflection(k) = r.Real("y/D of a user p-y point");
        m.UserResistance(k) = r.Real("p/Pu of a user p-y point");
      }
    }
    m.Colour = r.Int("colour of a material set");
    // The category is not an item of the file. It is derived from the model id, which keeps the
    // two in agreement.
    m.SoilCategory = GetSoilCategoryOfPyModel(PyModelIdOf(m.Parameters));
  }

  const int layers = r.Count(kMaxLayers, "soil layer count");
  s.Layers.Count = layers;
  for (int i = 1; i <= layers; ++i) {
    SoilLayer& l = s.Layers(i);
    l.Thickness = r.Real("thickness of a soil layer");
    // A layer names a row of the material-set table.
    l.MaterialSet = r.RowNumber(1, kMaxMaterialSets, "material set of a soil layer");
    l.UltimateShaftResistance = r.Real("ultimate shaft resistance of a soil layer");
    l.UltimateEndBearingResistance = r.Real("ultimate end-bearing resistance of a soil layer");
  }
  s.Site.WaterTableDepth = r.Real("water table depth");
  s.Site.PileHeadElevation = r.Real("pile-head elevation");
  s.Site.SoilLayeringCorrection = r.Code(codes::kLayeringCorrections, "soil-layering correction");
  s.Settlement.FlexibilityFactorMs = r.Real("flexibility factor Ms");
  s.Settlement.EffectiveLengthCoefficientKe = r.Real("effective length coefficient Ke");
  s.Settlement.BaseStiffnessEb = r.Real("base stiffness Eb");
  // Levels are not stored in this layout. They can be worked out only here, once both the
  // thicknesses and the pile-head elevation are in.
  RecomputeLayerLevels(s);

  r.Tag(tags::kSurcharge);
  for (int i = 1; i <= layers; ++i) s.Layers(i).Surcharge = r.Real("surcharge of a soil layer");

  r.Tag(tags::kGroupEffect);
  // Before 2.6.1 the p-multipliers follow the tag directly and the option keeps the store's value.
  if (v >= V::kV261)
    s.Site.GroupEffectOption = r.Code(codes::kGroupEffectOptions, "group-effect option");
  for (int i = 1; i <= layers; ++i)
    s.Layers(i).PMultiplier = r.Real("p-multiplier of a soil layer");
  s.Site.PileTopLevel = r.Real("pile top level");
  s.Site.PileBatter = r.Real("pile batter");
  s.Site.GroundSlope = r.Real("ground slope");
}

// The sounding chosen for the lateral analysis, rebuilt from its readings.
void RebuildCptProfile(ModelStore& s) {
  // The profile is a copy of the depths and cone resistances of the selected sounding, so that
  // sounding must be fully read first. Entries past PointCount may still hold an earlier sounding.
  CptAnalysisProfile& profile = s.CptProfile;
  const int selected = profile.Selection;
  if (selected <= 0) return;  // nothing chosen: the profile keeps its contents
  const CptSounding& sounding = s.CptSoundings(selected);
  const int count = sounding.ReadingCount;
  // lowest() is the most negative double, so the first ordinary reading replaces it even when it
  // is negative: readings of -3 and -1 give -1. min() would be a small positive number and would
  // win over both.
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
  // No writer stores a negative count; 0 means no soundings and nothing follows.
  const int count = r.Count(kMaxCptSoundings, "CPT sounding count");
  // This return also passes over the selection and the top depth, because a file without soundings
  // holds neither.
  if (count == 0) {
    s.CptSoundings.Count = 0;
    return;
  }
  s.CptSoundings.Count = count;
  for (int i = 1; i <= count; ++i) {
    CptSounding& c = s.CptSoundings(i);
    r.Text(c.FileName, "file name of a CPT sounding");
    const int readings = r.Count(kMaxCptReadings, "CPT reading count");
    c.ReadingCount = readings;
    for (int k = 1; k <= readings; ++k) {
      c.Depth(k) = r.Real("depth of a CPT reading");
      c.Qc(k) = r.Real("cone resistance of a CPT reading");
      c.Fs(k) = r.Real("sleeve friction of a CPT reading");
      c.U2(k) = r.Real("pore pressure of a CPT reading");
    }
    // The settings of a sounding stand right after its own readings, not in a block after all the
    // soundings, so they must be read inside this loop.
    if (v >= V::kV253) {
      CptSoundingSetting& set = s.CptSettings(i);
      set.SoilUnitWeight = r.Real("soil unit weight of a CPT sounding");
      set.WaterUnitWeight = r.Real("water unit weight of a CPT sounding");
      set.AtmosphericPressure = r.Real("atmospheric pressure of a CPT sounding");
      set.Nkt = r.Real("cone factor Nkt of a CPT sounding");
      set.Averaging = r.Code(codes::kCptAveragings, "averaging of a CPT sounding");
      set.PlotLevels = r.Code(codes::kSwitch, "plot-levels switch of a CPT sounding");
      set.DrillOutDepth = r.Real("drill-out depth of a CPT sounding");
    }
  }
  if (v >= V::kV253) {
    // Row 0 is allowed beside the soundings 1 to count and means that none is chosen, the case in
    // which RebuildCptProfile returns at once.
    s.CptProfile.Selection = r.RowNumber(0, count, "selected CPT sounding");
    s.CptProfile.TopDepth = r.Real("depth of the CPT top");
    // The rebuild uses Selection as a row of the sounding table and ReadingCount as a loop bound,
    // so it is left out once the reader has failed.
    if (!r.Failed()) RebuildCptProfile(s);
  } else if (v == V::kV252) {
    // A 2.5.2 file holds no selection, so none is set. For still older files neither branch runs
    // and the store's selection and top depth stay.
    s.CptProfile.Selection = 0;
    s.CptProfile.TopDepth = 0.0;
  }
}

// Reads five tagged sections in file order: restraints, head loads, point loads, displacement
// loads, line loads. Each has its own row count. The load case count is needed again later, as
// nearly all of the results are laid out by load case.
void ReadNodeLoads(ProjectByteReader& r, ModelStore& s) {
  r.Tag(tags::kPileRestraints);
  const int restraints = r.Count(kMaxNodeLoadRows, "pile restraint count");
  s.Restraints.Count = restraints;
  for (int i = 1; i <= restraints; ++i) {
    PileRestraint& row = s.Restraints(i);
    // The limit is the size of the node table, not the element count of this pile, so a node
    // beyond the pile's own mesh is not refused at this point.
    row.Node = r.RowNumber(1, kMaxNodes, "node of a pile restraint");
    row.StrutStiffness = r.Real("strut stiffness of a pile restraint");
    row.RotationalStiffness = r.Real("rotational stiffness of a pile restraint");
  }

  r.Tag(tags::kPileHeadLoad);
  const int cases = r.Count(kMaxLoadCases, "load case count");
  s.LoadCases.Count = cases;
  for (int i = 1; i <= cases; ++i) {
    LoadCase& lc = s.LoadCases(i);
    // A condition outside 1..5 opens (no values follow it) and a run refuses
    // it naming the load case, so the user can choose one in the dialog.
    lc.Condition = r.Int("pile-head condition of a load case");
    // The condition fixes how many reals follow: three for a free head or a given deflection, two
    // when the rotation is fixed, four with a rotational spring. Taking one too many would read
    // the cycle number and switches as part of a load. Fields the condition does not use keep the
    // store's values.
    switch (lc.Condition) {
      case kHeadFree:
      case kHeadDeflectionAndMoment:
      case kHeadDeflectionAndRotation:
        lc.AxialLoad = r.Real("axial load of a load case");
        lc.ShearOrDeflection = r.Real("shear or deflection of a load case");
        lc.MomentOrRotation = r.Real("moment or rotation of a load case");
        break;
      case kHeadRotationFixed:
        lc.AxialLoad = r.Real("axial load of a load case");
        lc.ShearOrDeflection = r.Real("shear or deflection of a load case");
        break;
      case kHeadRotationalSpring:
        lc.AxialLoad = r.Real("axial load of a load case");
        lc.ShearOrDeflection = r.Real("shear or deflection of a load case");
        lc.MomentOrRotation = r.Real("moment or rotation of a load case");
        lc.RotationalSpring = r.Real("rotational spring of a load case");
        break;
      default: break;  // no values follow an unknown condition
    }
    // These four items are stored whatever the condition, even after an unknown one.
    lc.LoadCycleNumber = r.Int("number of load cycles of a load case");
    lc.PointLoadIncluded = r.Code(codes::kSwitch, "point-load switch of a load case");
    lc.LineLoadIncluded = r.Code(codes::kSwitch, "line-load switch of a load case");
    lc.DisplacementLoadIncluded = r.Code(codes::kSwitch, "displacement-load switch of a load case");
  }

  r.Tag(tags::kPilePointLoad);
  const int points = r.Count(kMaxNodeLoadRows, "point load count");
  s.PointLoads.Count = points;
  for (int i = 1; i <= points; ++i) {
    PointLoad& row = s.PointLoads(i);
    row.Node = r.RowNumber(1, kMaxNodes, "node of a point load");
    row.Force = r.Real("force of a point load");
    row.Moment = r.Real("moment of a point load");
  }

  r.Tag(tags::kPileDisplacementLoad);
  const int displacements = r.Count(kMaxNodeLoadRows, "displacement load count");
  s.DisplacementLoads.Count = displacements;
  for (int i = 1; i <= displacements; ++i) {
    DisplacementLoad& row = s.DisplacementLoads(i);
    row.Node = r.RowNumber(1, kMaxNodes, "node of a displacement load");
    row.Displacement = r.Real("displacement of a displacement load");
  }

  // The line loads come after the displacement loads in the file; the tags hold the reader to that
  // order.
  r.Tag(tags::kPileLineLoad);
  const int lines = r.Count(kMaxNodeLoadRows, "line load count");
  s.LineLoads.Count = lines;
  for (int i = 1; i <= lines; ++i) {
    LineLoad& row = s.LineLoads(i);
    row.Node = r.RowNumber(1, kMaxNodes, "node of a line load");
    row.Intensity = r.Real("intensity of a line load");
  }
}

// Items 2 to 6 of "Results": the profiles, the load steps, the
// load-settlement curve and the node stresses of a complete run.
void ReadRunResults(ProjectByteReader& r, ModelStore& s, V v, ElementEndForceBuffer* ends) {
  // Both bounds come from sections read earlier; the result blocks have no counts of their own. A
  // wrong one here would shift what follows until the next count, code or end check fails.
  const int cases = s.LoadCases.Count;
  const int elements = s.Options.PileElementCount;
  ResultStore& res = s.Results;
  for (int c = 1; c <= cases; ++c) {
    // Nodes run from 0 to elements, so a pile of 10 elements has 11 rows for each load case.
    for (int k = 0; k <= elements; ++k) {
      res.Deflection(c)(k) = r.Real("result deflection");
      res.Rotation(c)(k) = r.Real("result rotation");
      res.SoilReaction(c)(k) = r.Real("result soil reaction");
      // A 2.3 file has five values per node and no spring stiffness; from 2.3.1 there are six.
      // This is the one place where these two versions are read differently.
      if (v >= V::kV231) res.SpringStiffness(c)(k) = r.Real("result spring stiffness");
      res.UltimateResistance(c)(k) = r.Real("result ultimate resistance");
      // The depth is repeated in the file for each load case but kept once, so the values of the
      // last case remain.
      s.NodeDepths(k) = r.Real("result node depth");
    }
    // Elements count from 1 in the file order and are stored at the index of their upper node, j -
    // 1.
    for (int j = 1; j <= elements; ++j)
      res.BendingStiffness(c)(j - 1) = r.Real("result bending stiffness");
    // The file holds one value per element; the tip node carries the last
    // element's, as the run that made the results left it, so that no
    // entry keeps what stood there before.
    if (elements >= 1) res.BendingStiffness(c)(elements) = res.BendingStiffness(c)(elements - 1);
    // From 2.5.2 moments and shears are stored once per node, before that once per element end.
    // With 10 elements that is 11 pairs against 20, so the version must choose the loop.
    if (v >= V::kV252) {
      for (int k = 0; k <= elements; ++k) {
        res.BendingMoment(c)(k) = r.Real("result bending moment");
        res.ShearForce(c)(k) = r.Real("result shear force");
      }
    } else {
      for (int end = 1; end <= 2 * elements; ++end) {
        const double moment = r.Real("result bending moment");
        const double shear = r.Real("result shear force");
        // The two values are read before this test so that the reader moves past them even when
        // there is no buffer. Those kept here reach the result tables later, through
        // ConvertElementEndForces.
        if (ends != nullptr) {
          ends->BendingMoment(c, end) = moment;
          ends->ShearForce(c, end) = shear;
        }
      }
    }
  }

  for (int c = 1; c <= cases; ++c) {
    s.StepHistory.StepsUsed(c) = r.Int("load steps used by a load case");
    r.Skip(4);  // the second half of the 8-byte field carries nothing
  }
  // The history has a row for each step up to the bounded limit, not just for the steps used, and
  // within a row the load cases follow one another. With 100 steps and 2 cases that makes 600
  // values. Looping over cases first would mix them up.
  const int steps = BoundedMaxLoadSteps(s.Options);
  for (int step = 1; step <= steps; ++step) {
    for (int c = 1; c <= cases; ++c) {
      for (int j = 1; j <= 3; ++j)
        s.StepHistory.StepValues(c)(step, j) = r.Real("load-step history value");
    }
  }

  LoadSettlementCurve& curve = s.SettlementCurve;
  const int points = r.Count(kMaxSettlementPoints, "load-settlement point count");
  curve.PointCount = points;
  for (int k = 1; k <= points; ++k) {
    curve.Load(k) = r.Real("load of a load-settlement point");
    curve.Settlement(k) = r.Real("settlement of a load-settlement point");
  }
  // Older files end the curve at its last point and leave these two resistances as the store had
  // them.
  if (v >= V::kV26) {
    curve.UltimateEndBearingResistance = r.Real("ultimate end-bearing resistance of the pile");
    curve.UltimateShaftResistance = r.Real("ultimate shaft resistance of the pile");
  }

  // The stresses belong to the ground and not to a load case, so they are stored once, for nodes 0
  // to elements.
  for (int k = 0; k <= elements; ++k) {
    res.TotalVerticalStress(k) = r.Real("result total vertical stress");
    res.EffectiveVerticalStress(k) = r.Real("result effective vertical stress");
    res.PorePressure(k) = r.Real("result pore pressure");
    res.AverageUnitWeight(k) = r.Real("result average unit weight");
  }
}

// A 0-or-1 item that decides which items follow.
int Switch(ProjectByteReader& r, std::string_view what) { return r.RowNumber(0, 1, what); }

// Reads the switches first, then up to four blocks of step results. The pile-head table is not put
// in the store here but handed back through heldPileHeadSteps, because making sense of it needs
// the load cases.
void ReadSpecialAnalyses(ProjectByteReader& r, ModelStore& s, V v,
                         std::vector<PileHeadStepValues>& heldPileHeadSteps) {
  SpecialAnalysisSettings& sp = s.Special;
  SpecialAnalysisResults& sr = s.SpecialResults;
  // The three switches decide which blocks follow (from 2.5.1); no writer
  // stores other values than 0 and 1.
  sp.RunStrengthReduction = Switch(r, "strength reduction switch");
  sp.RunPushover = Switch(r, "pushover switch");
  sp.RunLengthVariation = Switch(r, "length variation switch");
  // This value does not decide what follows: from 2.5 the pile-head block further down is read
  // whether it is on or off.
  if (v >= V::kV25) sp.RunPileHeadStiffness = r.Code(codes::kSwitch, "pile-head stiffness switch");

  // From 2.5.1 a block is there only when its switch is on and carries its
  // range; before, every block is there, without the range, and a pushover
  // step holds two values instead of four.
  const bool ranged = v >= V::kV251;
  // In a 2.5.1 file with the switch off there is not even a step count, so the steps, range and
  // table in the store stay untouched. In a 2.5 file with the same switch off the block is still
  // there and must be read.
  if (!ranged || sp.RunStrengthReduction == 1) {
    const int steps = r.Count(kMaxSpecialSteps, "strength reduction increment count");
    sp.StrengthReductionSteps = steps;
    if (ranged) {
      sp.StrengthReductionMinimum = r.Real("first strength reduction factor");
      sp.StrengthReductionMaximum = r.Real("last strength reduction factor");
    }
    StrengthReductionResults& t = sr.StrengthReduction;
    for (int k = 1; k <= steps; ++k) {
      t.Status(k) = r.Code(codes::kStepStatuses, "status of a special-analysis step");
      t.Factor(k) = r.Real("factor of a strength reduction step");
      t.MaxUx(k) = r.Real("deflection of a strength reduction step");
    }
  }
  if (!ranged || sp.RunPushover == 1) {
    const int steps = r.Count(kMaxSpecialSteps, "pushover increment count");
    sp.PushoverSteps = steps;
    if (ranged) {
      sp.PushoverMinimum = r.Real("first pushover multiplier");
      sp.PushoverMaximum = r.Real("last pushover multiplier");
    }
    PushoverResults& t = sr.Pushover;
    for (int k = 1; k <= steps; ++k) {
      t.Status(k) = r.Code(codes::kStepStatuses, "status of a special-analysis step");
      t.Multiplier(k) = r.Real("multiplier of a pushover step");
      t.TopUx(k) = r.Real("head deflection of a pushover step");
      // The moment and shear columns are new in 2.5.1; for older files they keep what the store
      // held.
      if (ranged) {
        t.MaxBM(k) = r.Real("moment of a pushover step");
        t.MaxSF(k) = r.Real("shear of a pushover step");
      }
    }
  }
  if (!ranged || sp.RunLengthVariation == 1) {
    const int steps = r.Count(kMaxSpecialSteps, "length variation increment count");
    sp.LengthVariationSteps = steps;
    if (ranged) {
      sp.LengthVariationMinimum = r.Real("first varied pile length");
      sp.LengthVariationMaximum = r.Real("last varied pile length");
    }
    LengthVariationResults& t = sr.LengthVariation;
    for (int k = 1; k <= steps; ++k) {
      t.Status(k) = r.Code(codes::kStepStatuses, "status of a special-analysis step");
      t.Length(k) = r.Real("length of a length variation step");
      t.MaxUx(k) = r.Real("deflection of a length variation step");
    }
  }
  // Tested by version alone, unlike the three blocks above. Files of 2.3.2 and 2.4 have no such
  // table, and heldPileHeadSteps then stays empty.
  if (v >= V::kV25) {
    const int steps = r.Count(kMaxSpecialSteps, "pile-head stiffness increment count");
    sp.PileHeadStiffnessSteps = steps;
    PileHeadStiffnessResults& t = sr.PileHeadStiffness;
    // The file holds this table in the display units of its unit system,
    // with the same factors whatever the condition it was made under, which
    // it does not hold: the values tell it.
    std::vector<PileHeadStepValues> held(static_cast<std::size_t>(std::max(steps, 0)));
    for (int k = 1; k <= steps; ++k) {
      t.Status(k) = r.Code(codes::kStepStatuses, "status of a special-analysis step");
      // Step numbers start at 1 and the vector at 0, so step 1 goes to entry 0.
      PileHeadStepValues& h = held[static_cast<std::size_t>(k - 1)];
      h.HeadShear = r.Real("shear of a pile-head stiffness step");
      h.HeadMoment = r.Real("moment of a pile-head stiffness step");
      h.HeadRotation = r.Real("rotation of a pile-head stiffness step");
      h.HeadDeflection = r.Real("deflection of a pile-head stiffness step");
    }
    // Read once the whole file is: its load cases tell what the values are.
    heldPileHeadSteps = std::move(held);
  }
  // The results read are those of the saved options' runs.
  sr.StrengthReduction.Range = {sp.StrengthReductionSteps, sp.StrengthReductionMinimum,
                                sp.StrengthReductionMaximum};
  // The ranges are copied after the blocks so that they carry the counts just read. Before 2.5.1
  // the file gives no minimum or maximum, and the store's own settings are copied instead.
  sr.Pushover.Range = {sp.PushoverSteps, sp.PushoverMinimum, sp.PushoverMaximum};
  sr.LengthVariation.Range = {sp.LengthVariationSteps, sp.LengthVariationMinimum,
                              sp.LengthVariationMaximum};
}

// There is one row for each load case, without a count: four load factors, five material factors,
// a name and a load type. The rows are in the file even when the switch is off.
void ReadDesignApproach(ProjectByteReader& r, ModelStore& s) {
  DesignApproachTable& table = s.DesignApproaches;
  table.DesignApproachEnabled = r.Code(codes::kSwitch, "design-approach switch");
  for (int c = 1; c <= s.LoadCases.Count; ++c) {
    DesignApproach& a = table(c);
    for (int k = 1; k <= 4; ++k) a.LoadFactors(k) = r.Real("load partial factor");
    for (int k = 1; k <= 5; ++k) a.MaterialFactors(k) = r.Real("material partial factor");
    r.Text(a.ApproachName, "name of a design approach");
    a.LoadType = r.Code(codes::kDesignLoadTypes, "design load type");
  }
}

// All levels of one quantity come before those of the next. The caller picks the set of levels to
// fill.
void ReadAxisLevels(ProjectByteReader& r, ResultAxisLevels& levels) {
  for (int q = 1; q <= kResultQuantityCount; ++q) {
    for (int l = 1; l <= kAxisLevelCount; ++l) levels(q, l) = r.Real("axis level of a result");
  }
}

void ReadEquivalentDepths(ProjectByteReader& r, ModelStore& s) {
  // The layer is the outer loop although the table is indexed by case first. With 2 cases, the
  // third entry in the file is case 1 of layer 2; swapping the loops would put it under case 1 of
  // layer 3.
  for (int layer = 1; layer <= s.Layers.Count; ++layer) {
    for (int c = 1; c <= s.LoadCases.Count; ++c) {
      EquivalentDepthEntry& e = s.EquivalentDepths(c, layer);
      e.PositiveDepth = r.Real("equivalent depth of a soil layer");
      e.NegativeDepth = r.Real("equivalent depth of a soil layer");
      e.CorrectionFlag =
          r.Code(codes::kEquivalentDepthFlags, "correction flag of an equivalent depth");
    }
  }
}

// The results section grew at its end, so the version tests below stand in file order and must
// stay in it.
void ReadResults(ProjectByteReader& r, ModelStore& s, V v, ElementEndForceBuffer* ends,
                 std::vector<PileHeadStepValues>& heldPileHeadSteps) {
  r.Tag(tags::kResults);
  s.ResultsAvailable = Switch(r, "results flag");
  // With the flag at 0 the run results are absent, but the special analyses and the later items
  // still follow. The result tables in the store are then not touched here.
  if (s.ResultsAvailable == 1) ReadRunResults(r, s, v, ends);
  if (v <= V::kV231) {  // nothing after the results
    r.ExpectEnd();
    return;
  }
  ReadSpecialAnalyses(r, s, v, heldPileHeadSteps);
  if (v >= V::kV24) ReadDesignApproach(r, s);
  if (v >= V::kV25) {
    // The load cases come first in the file and the set at index 0 comes last, although it is
    // first in the table.
    for (int c = 1; c <= s.LoadCases.Count; ++c) ReadAxisLevels(r, s.AxisLevels(c));
    ReadAxisLevels(r, s.AxisLevels(0));
  }
  if (v >= V::kV263) ReadEquivalentDepths(r, s);
  r.ExpectEnd();
}

}  // namespace

// Works downwards from the pile-head elevation, each layer starting exactly where the one above
// ends. With an elevation of 0 and thicknesses of 2 and 3, the levels are 0 to -2 and -2 to -5.
// Call it again after changing the elevation, a thickness or the layer count.
void RecomputeLayerLevels(ModelStore& s) {
  double top = s.Site.PileHeadElevation;
  for (int i = 1; i <= s.Layers.Count; ++i) {
    SoilLayer& l = s.Layers(i);
    l.TopLevel = top;
    l.BottomLevel = top - l.Thickness;
    top = l.BottomLevel;
  }
}

// The calls follow the file and cannot be reordered: each starts where the last one stopped, and
// the results need the element, layer and load case counts read before them. For versions before
// 2.5.2, pass a buffer to keep the element-end forces; with null they are read and dropped.
void ReadLaterLayout(ProjectByteReader& r, ModelStore& s, ProjectFileVersion v,
                     ElementEndForceBuffer* ends) {
  ReadTitle(r, s.TitleBlock);
  ReadOptions(r, s.Options);
  ReadPile(r, s, v);
  ReadSoil(r, s, v);
  ReadCpt(r, s, v);
  ReadNodeLoads(r, s);
  std::vector<PileHeadStepValues> heldPileHeadSteps;
  ReadResults(r, s, v, ends, heldPileHeadSteps);
  // The table is taken over last, when the unit system and the load cases are in the store, and
  // not after a failed read, when those could be incomplete.
  if (v >= V::kV25 && !r.Failed()) TakePileHeadTableFromFile(heldPileHeadSteps, s);
}

// Files from 2.5.2 on hold moments and shears per node, so this reader and the three after it need
// no buffer and pass null.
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
// This is the newest version with forces per element end. The caller must run
// ConvertElementEndForces after a good read, or the moment and shear tables do not get the file's
// values.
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
  // Both versions share this reader, so the header is looked at again to tell them apart. A header
  // that is not 2.3.1 is read as 2.3, without the spring stiffness.
  const V v = RecogniseProjectFileHeader(header) == V::kV231 ? V::kV231 : V::kV23;
  ReadLaterLayout(r, s, v, &ends);
}

// Turns two values per element into one per node. Element j has ends 2j - 1 and 2j; with 3
// elements, nodes 0, 1 and 2 take ends 1, 3 and 5, and node 3 takes end 6. Ends 2 and 4 are not
// used, so an inner node shows the value of the element that starts there.
void ConvertElementEndForces(const ElementEndForceBuffer& ends, ModelStore& s) {
  const int elements = s.Options.PileElementCount;
  // Without an element there is no end to take the values from.
  if (elements < 1 || elements > kMaxElements) return;
  // The count is held to the table size because it indexes both the buffer and the results.
  const int cases = TakeSmaller(s.LoadCases.Count, kMaxLoadCases);
  for (int c = 1; c <= cases; ++c) {
    for (int j = 1; j <= elements; ++j) {
      s.Results.BendingMoment(c)(j - 1) = ends.BendingMoment(c, 2 * j - 1);
      s.Results.ShearForce(c)(j - 1) = ends.ShearForce(c, 2 * j - 1);
    }
    // No element starts at the last node, so it takes the far end of the last element.
    s.Results.BendingMoment(c)(elements) = ends.BendingMoment(c, 2 * elements);
    s.Results.ShearForce(c)(elements) = ends.ShearForce(c, 2 * elements);
  }
}

}  // namespace quelmar
