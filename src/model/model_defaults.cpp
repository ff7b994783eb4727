/*
 * Fills a whole model store with the values of a new project, and supplies two defaults on their
 * own: the user p-y curve of a material set and the settings of a CPT sounding.
 * ResetModelToDefaults runs one helper per area of the store, in an order that matters: the
 * bending stiffness found for a new section feeds the pile and the p-y tools, the water table set
 * with the soil feeds the CPT settings, and the mesh is made last from the finished pile and
 * layers. Results are cleared in place, so nothing of the project before shows in the new one. The
 * clock and two display resets come in through the services argument.
 */
#include "model/model_defaults.h"

#include <cstdio>
#include <ctime>
#include <memory>

#include "model/pile_mesh.h"
#include "model/section_properties.h"

namespace quelmar {

namespace {

// Red sits in the lowest byte, then green, then blue: (236, 232, 156) gives 236 + 59392 + 10223616
// = 10283244. Each part must lie in 0 to 255, or it spills into the next colour.
constexpr int Rgb(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

// Rows 1 to 22 of the default p-y material library.
struct LibraryRow {
  const char* name;
  // In each library row the sixth value equals the row's own number, 1 to 22, so a row that is
  // moved or inserted needs that value looked at as well.
  PyMaterialParameters parameters;
  int category;
  int red, green, blue;
};

// Fixes the array size and the loop in ResetMaterialSets. With fewer rows than this the rest would
// be zero-filled, and their null names would be copied into the sets; with more, the array does
// not compile.
constexpr int kLibraryRows = 22;

const LibraryRow kLibrary[kLibraryRows] = {
    {"Null Material", {0, 0, 0, 0, 0, 1, 0, 0}, kSoilNull, 255, 255, 255},
    {"API Soft Clay", {16, 30, 0.02, 0.5, 0, 2, 0, 0}, kSoilCohesive, 236, 232, 156},
    {"Matlock Soft Clay", {16, 30, 0.02, 0.5, 0, 3, 0, 0}, kSoilCohesive, 121, 188, 255},
    {"Sitff Clay - No Water", {18, 50, 0.007, 0.5, 0, 4, 0, 0}, kSoilCohesive, 255, 196, 225},
    {"Modified Sitff Clay - No Water",
     {18, 50, 0.007, 0.5, 50000, 5, 0, 0},
     kSoilCohesive,
     129,
     209,
     153},
    {"Sitff Clay with Water", {18, 50, 0.007, 0.5, 50000, 6, 0, 0}, kSoilCohesive, 145, 146, 193},
    {"Elastic-Plastic Sitff Clay",
     {18, 50, 0.007, 10000, 0.3, 7, 5, 0},
     kSoilCohesive,
     236,
     232,
     196},
    {"API Sand", {17, 35, 0, 0, 20373.2, 8, 0, 0}, kSoilCohesionless, 224, 244, 246},
    {"Reese Sand", {17, 35, 0, 0, 20373.2, 9, 0, 0}, kSoilCohesionless, 224, 234, 246},
    {"Liquefied Sand", {17, 35, 0, 0, 0, 10, 0, 0}, kSoilCohesionless, 224, 224, 246},
    {"Elastic-plastic Sand", {17, 35, 0, 10000, 0.3, 11, 0, 0}, kSoilCohesionless, 224, 214, 246},
    {"Calcareous Sand - Novello (1999)",
     {17, 500, 0, 0, 0, 12, 50, 0},
     kSoilCohesionless,
     224,
     204,
     246},
    {"Calcareous Sand - Dyson and Randolph (1999)",
     {17, 500, 2.7, 0.72, 0.58, 13, 50, 0},
     kSoilCohesionless,
     200,
     204,
     246},
    {"Weak Rock - Reese (1998)",
     {20, 1500, 0.0005, 200000, 50, 14, 50, 0},
     kSoilRock,
     180,
     194,
     246},
    {"Strong Rock", {20, 1500, 0, 0, 0, 15, 50, 0}, kSoilRock, 160, 184, 236},
    {"Massive Rock", {20, 1500, 7, 100000, 80, 16, 50, 0}, kSoilRock, 140, 184, 236},
    {"Fragio Weak Carbonate Rock", {20, 1500, 0, 100000, 0.5, 17, 50, 0}, kSoilRock, 120, 174, 236},
    {"ABB's Weak Carbonate Rock", {20, 1500, 30, 0.05, 10000, 18, 50, 0}, kSoilRock, 100, 164, 236},
    {"Elastic-plastic Rock", {20, 1500, 0, 1000000, 0.25, 19, 50, 0}, kSoilRock, 80, 154, 236},
    {"c-phi soil", {19, 5, 35, 10000, 0, 20, 0, 0}, kSoilCohesive, 255, 226, 213},
    {"Elastic soil", {19, 0, 0, 10000, 0, 21, 0, 100}, kSoilCohesive, 234, 213, 255},
    {"User-defined soil", {19, 0, 0, 10000, 0, 22, 0, 100}, kSoilCohesive, 196, 225, 255},
};

// The default user-defined p-y curve (y / D, p / Pu) of every material set.
constexpr int kUserCurvePoints = 7;
// Must not decrease: a run refuses a user curve whose y/D falls from one point to the next. Values
// pair by position with kUserCurveP, so 0.025 goes with 0.5, and the last two points form a
// plateau at 1.0.
constexpr double kUserCurveY[kUserCurvePoints] = {0, 0.0025, 0.0075, 0.025, 0.075, 0.2, 0.25};
constexpr double kUserCurveP[kUserCurvePoints] = {0, 0.23, 0.33, 0.5, 0.72, 1.0, 1.0};

// Date and creation time come from the same clock reading, so they cannot fall on either side of
// midnight.
void ResetTitleBlock(ProjectTitleBlock& title, const LocalDateTime& now) {
  title.Title = "Project Default Title";
  title.JobNumber = "";
  title.DesignEngineer = "";
  title.Client = "";
  title.Description = "";
  title.Date = FormatProjectDate(now);
  title.CreationTime = FormatCreationTime(now);
}

void ResetOptions(ModelStore& store) {
  AnalysisOptions& o = store.Options;
  o.MaxLoadSteps = BoundedMaxLoadSteps(1500);
  o.MaxIterationsPerStep = 50;
  o.MaxDeflection = 5.0;
  o.ConvergenceTolerance = 1e-5;
  o.InitialLoadStep = 0.1;
  o.MeshDensity = kMeshMedium;
  o.PileElementCount = 100;  // the mesh step at the end may replace it
  o.UnitSystem = kUnitsSI;
  store.Special.RunStrengthReduction = 0;
  store.Special.RunPushover = 0;
  store.Special.RunLengthVariation = 0;
  store.Special.RunPileHeadStiffness = 0;
  store.DesignApproaches.DesignApproachEnabled = 0;
}

// The values offered to a new section; returns its bending stiffness E I.
double ResetNewSection(NewPileSectionDefaults& s) {
  s.Kind = kSectionCircular;
  s.ElasticModulus = 3.5e7;
  // Widened to double, 1.2f is about 1.20000005, so the properties computed below, and the
  // stiffness returned, differ in the last digits from those of an exact 1.2.
  s.Dimensions(1) = 1.2f;  // a single-precision 1.2, as the program always had it
  s.Dimensions(2) = 0.5;
  s.Dimensions(3) = 0.05;
  s.Dimensions(4) = 0.05;
  s.Length = 12.0;
  // Fills the last four arguments from the kind and dimensions; it has to run before the return,
  // which reads the second moment of area.
  ComputeSectionProperties(s.Kind, s.Dimensions(1), s.Dimensions(2), s.Dimensions(3),
                           s.Dimensions(4), s.Perimeter, s.GrossArea, s.MaterialArea,
                           s.SecondMomentOfArea);
  return s.ElasticModulus * s.SecondMomentOfArea;
}

// The stiffness passed in is that of the new-section values, not one worked out from the section
// set here. It is used only for the moment-curvature pairs.
void ResetPile(ModelStore& store, double bendingStiffness) {
  store.PileType = kPileBored;
  PileSectionTable& sections = store.Sections;
  sections.Count = 1;
  PileSection& first = sections(1);
  first.Kind = kSectionCircular;
  first.ElasticModulus = 3.5e7;
  first.Dimensions(1) = 1.2;
  first.Dimensions(2) = 1.2;
  first.Dimensions(3) = 0.0;
  first.Dimensions(4) = 0.0;
  first.Length = 25.0;
  // Goes through the whole table, not just the one section in use, so rows beyond Count hold known
  // bending data too.
  for (int s = 1; s <= kMaxSections; ++s) {
    PileSection& section = sections(s);
    section.BendingStiffnessOption = kBendingElastic;
    section.PlasticMoment = 10000.0;
    section.MomentCurvaturePairCount = 2;
    section.MomentCurvatureCurvature(1) = 0.0;
    section.MomentCurvatureMoment(1) = 0.0;
    // Two points, (0, 0) and (0.1, 0.1 E I), make a straight line of slope E I, which is elastic
    // bending. Rows after the tenth get a second point of zeros.
    section.MomentCurvatureCurvature(2) = s <= 10 ? 0.1 : 0.0;
    section.MomentCurvatureMoment(2) = s <= 10 ? 0.1 * bendingStiffness : 0.0;
  }
  // The same length as the single section above; change the two together.
  store.PileLength = 25.0;
}

void ResetMaterialSets(PyMaterialSetTable& sets) {
  // Only the first five library rows count as sets of the project. The loop below still fills 22,
  // so rows 6 to 22 hold library values outside Count.
  sets.Count = 5;
  for (int r = 1; r <= kLibraryRows; ++r) {
    // The library array starts at 0 and the set table at 1, hence r - 1.
    const LibraryRow& row = kLibrary[r - 1];
    PyMaterialSet& set = sets(r);
    set.Name = row.name;
    set.Parameters = row.parameters;
    set.SoilCategory = row.category;
    set.Colour = Rgb(row.red, row.green, row.blue);
  }
  // Covers the whole table, so sets beyond the library also start with a valid user curve.
  for (int r = 1; r <= kMaxMaterialSets; ++r) SetDefaultUserPyCurve(sets(r));
}

void ResetSoil(ModelStore& store) {
  SoilLayerTable& layers = store.Layers;
  layers.Count = 1;
  SoilLayer& first = layers(1);
  first.Thickness = 30.0;
  // Set 2 is the second library row, API Soft Clay, so this number depends on the order of
  // kLibrary.
  first.MaterialSet = 2;
  first.UltimateShaftResistance = 80.0;
  first.UltimateEndBearingResistance = 1000.0;
  first.TopLevel = 0.0;
  // Levels fall with depth: top 0 less thickness 30 gives -30. The layer reaches 5 below the tip
  // of the 25 long default pile.
  first.BottomLevel = -30.0;
  // The row a second layer starts from.
  SoilLayer& second = layers(2);
  second.Thickness = 25.0;
  second.MaterialSet = 2;
  second.UltimateShaftResistance = 15.0;
  second.UltimateEndBearingResistance = 270.0;
  for (int l = 1; l <= 22; ++l) layers(l).Surcharge = 0.0;
  // A factor of 1 leaves the soil resistance unreduced.
  for (int l = 1; l <= kMaxLayers; ++l) layers(l).PMultiplier = 1.0;

  SiteData& site = store.Site;
  site.WaterTableDepth = 0.0;
  site.PileHeadElevation = 0.0;
  site.SoilLayeringCorrection = kLayeringCorrectionAll;
  site.GroupEffectOption = 1;
  site.PileTopLevel = 0.0;
  site.PileBatter = 0.0;
  site.GroundSlope = 0.0;
  site.NullLayerThickness = 0.0;

  store.Settlement.FlexibilityFactorMs = 0.0005;
  store.Settlement.EffectiveLengthCoefficientKe = 0.65;
  store.Settlement.BaseStiffnessEb = 10000.0;
  store.ModelLoadType = 1;
  store.ModelLoadCycleCount = 1;
}

void ResetLoads(ModelStore& store) {
  store.LoadCases.Count = 1;
  LoadCase& lc = store.LoadCases(1);
  lc.Condition = kHeadFree;
  lc.AxialLoad = 1500.0;
  lc.ShearOrDeflection = 1000.0;
  lc.MomentOrRotation = 50.0;
  lc.RotationalSpring = 0.0;
  lc.LoadCycleNumber = 1;
  lc.PointLoadIncluded = 0;
  lc.LineLoadIncluded = 0;
  lc.DisplacementLoadIncluded = 0;

  // Present, but not acting in the load case.
  store.PointLoads.Count = 1;
  store.PointLoads(1).Node = 1;
  store.PointLoads(1).Force = 0.0;
  store.PointLoads(1).Moment = 0.0;
  store.DisplacementLoads.Count = 1;
  store.DisplacementLoads(1).Node = 1;
  store.DisplacementLoads(1).Displacement = 0.0;
  store.LineLoads.Count = 2;
  for (int r = 1; r <= 2; ++r) {
    // Rows 1 and 2 name nodes 1 and 2, since a run refuses two rows of one table at the same node.
    store.LineLoads(r).Node = r;
    store.LineLoads(r).Intensity = 0.0;
  }
  store.Restraints.Count = 1;
  store.Restraints(1).Node = 1;
  store.Restraints(1).StrutStiffness = 0.0;
  store.Restraints(1).RotationalStiffness = 0.0;

  // Repeats the loads of load case 1 above: 1500, 1000 and 50.
  store.NewLoadCase.AxialLoad = 1500.0;
  store.NewLoadCase.ShearForce = 1000.0;
  store.NewLoadCase.Moment = 50.0;
}

void ResetCpt(ModelStore& store) {
  store.CptSoundings.Count = 0;
  for (int s = 1; s <= kMaxCptSoundings; ++s) {
    store.CptSoundings(s).FileName = "";
    store.CptSoundings(s).SourcePath = "";
  }
  // Read from the site data, so ResetSoil must have run first; otherwise the water table of the
  // project before would be carried into the soundings.
  const double groundwater = store.Site.WaterTableDepth;
  for (int s = 1; s <= kMaxCptSoundings; ++s)
    store.CptSettings(s) = DefaultCptSoundingSetting(groundwater);
  // The fields shared with DefaultCptSoundingSetting take the same values as there; a default
  // changed in one place needs the same change in the other.
  CurrentCptSettings& current = store.CurrentCpt;
  current.AreaRatio = 0.8;
  current.SoilUnitWeight = 19.0;
  current.WaterUnitWeight = 9.81;
  current.GroundwaterDepth = groundwater;
  current.AtmosphericPressure = 100.0;
  current.Amax = 0.09;
  current.Magnitude = 7.5;
  current.IcCutOff = 2.6;
  current.GroundLevel = 0.0;
  current.Nkt = 14.0;
  current.Averaging = 2;
  current.PlotLevels = 0;
  current.DrillOutDepth = 0.0;
  current.LiquefactionStressCase = 1;
  current.AddedLayerThickness = 0.0;
  current.AddedLayerUnitWeight = 0.0;
  current.ExcavationDepth = 0.0;
  current.LiquefactionProcedureShown = 1;

  const int panels[kCptPlotPanelCount] = {1, 2, 4, 11, 14};  // qc, fs, qt, Ic, SBTn
  for (int p = 1; p <= kCptPlotPanelCount; ++p) store.CptPlot.Panels(p) = panels[p - 1];

  // The empty profile.
  CptAnalysisProfile& profile = store.CptProfile;
  // Zero means no sounding is selected, and a run then takes its soil data from the layers.
  profile.Selection = 0;
  profile.PointCount = 2;
  profile.Depth.Fill(0.0);
  profile.Qc.Fill(0.0);
  profile.MaxQc = 0.0;
  profile.TopDepth = 0.0;
}

void ResetWorkingState(ModelStore& store, double bendingStiffness) {
  store.ResultsAvailable = 0;
  store.ResultsViewShown = 0;
  store.ResultsViewLoadType = 1;

  store.PlotSelection.Selected.Fill(1);

  store.PyToolDepths.Count = 1;
  store.PyToolDepths.Depths.Fill(0.0);
  store.PyToolDepths.Depths(1) = 3.0;

  PyCompareData& compare = store.PyCompare;
  compare.PointCount = kUserCurvePoints;
  compare.DisplayInPlots = 0;
  compare.Deflection.Fill(0.0);
  compare.Resistance.Fill(0.0);
  for (int k = 1; k <= kUserCurvePoints; ++k) {
    // Turns y/D into a deflection for a pile 1.2 wide: 0.025 becomes 0.03. The resistance stays a
    // ratio p/Pu.
    compare.Deflection(k) = 1.2 * kUserCurveY[k - 1];
    compare.Resistance(k) = kUserCurveP[k - 1];
  }

  store.PyOutputNodes.Count = 1;
  store.PyOutputNodes.Nodes(1) = 2;
  store.ModelPileDiameter = 1.2f;  // single precision, as the program always had it
  store.PyPileBendingStiffness = bendingStiffness;
}

// A record back to the zeros of program start, in place: the result
// tables are megabytes, too large for a temporary on the stack.
template <class T>
void Renew(T& record) {
  // Ends the old object and builds a value-initialised one at the same address, so references to
  // the record stay usable and no second copy is needed.
  std::destroy_at(&record);
  std::construct_at(&record);
}

// Every result of a run or a tool: a file that holds no results (or holds
// a table only when its analysis is switched on, or is of a version without
// it) and a new project then carry none of the project before, on show or
// in a file saved later, in any field.
void ResetResults(ModelStore& store) {
  Renew(store.Results);
  Renew(store.StepHistory);
  Renew(store.SettlementCurve);
  Renew(store.SpecialResults);
  Renew(store.EquivalentDepths);
  Renew(store.AxisLevels);
  Renew(store.LengthVariationNodeDepths);
  Renew(store.ToolEquivalentDepths);
  Renew(store.PyOutput);
  // Only the count is cleared; renewing the whole record would undo the selection that
  // ResetWorkingState has just filled with 1.
  store.PlotSelection.PlottedCount = 0;
  // Fields are renewed one by one because this record also holds input data, such as the values
  // ResetLegacyData sets.
  LegacyModelData& legacy = store.Legacy;
  legacy.AxialSettlementCount = 0;
  Renew(legacy.AxialSettlementLoadFraction);
  Renew(legacy.AxialSettlement);
  Renew(legacy.SingleCaseLevel);
  Renew(legacy.SingleCaseUltimateResistance);
  Renew(legacy.SingleCaseEffectiveStress);
  Renew(legacy.SingleCaseBendingStiffness);
  Renew(legacy.SingleCaseSoilModulus);
}

// The older single-section, single-load data.
void ResetLegacyData(LegacyModelData& legacy) {
  legacy.PlasticPileSectionFlag = 1;
  legacy.BendingStiffnessSegmentCount = 1;
  legacy.BendingStiffnessSegmentOption = 1;
  legacy.CurrentPileHeadCondition = 0;
  legacy.CurrentRotationalSpring = 5000.0;
  for (int k = 1; k <= 3; ++k) legacy.SoilLayerPaneSwitches(k, 1) = 1;
  legacy.DistributedLoadOption = 1;
  legacy.DistributedLoadRowCount = 2;
  legacy.DistributedLoadNode(1) = 1;
  legacy.DistributedLoadNode(2) = 2;
  legacy.DistributedLateralLoad.Fill(0.0);
  legacy.DistributedMoment.Fill(0.0);
  legacy.DistributedDisplacement.Fill(0.0);
}

}  // namespace

void SetDefaultUserPyCurve(PyMaterialSet& set) {
  set.UserPointCount = kUserCurvePoints;
  // Runs to the table's end, so points 8 and up become zero and nothing of a longer earlier curve
  // remains behind the seven.
  for (int k = 1; k <= kMaxUserPyPoints; ++k) {
    set.UserDeflection(k) = k <= kUserCurvePoints ? kUserCurveY[k - 1] : 0.0;
    set.UserResistance(k) = k <= kUserCurvePoints ? kUserCurveP[k - 1] : 0.0;
  }
  set.UserUltimateResistanceTop = 50.0;
  set.UserUltimateResistanceRate = 5.0;
}

// The water depth is a parameter so that a sounding can start from the site's water table; the
// other values set here are fixed.
CptSoundingSetting DefaultCptSoundingSetting(double waterTableDepth) {
  CptSoundingSetting c;
  c.AreaRatio = 0.8;
  c.SoilUnitWeight = 19.0;
  c.WaterUnitWeight = 9.81;
  c.Nkt = 14.0;
  c.GroundwaterDepth = waterTableDepth;
  c.AtmosphericPressure = 100.0;
  c.GroundLevel = 0.0;
  c.DrillOutDepth = 0.0;
  c.Averaging = 2;
  c.PlotLevels = 0;
  return c;
}

LocalDateTime ReadLocalClock() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // Writes into the caller's own struct, unlike localtime, whose shared buffer another call could
  // overwrite.
  localtime_r(&now, &local);
  LocalDateTime t;
  // The C library counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  t.Year = local.tm_year + 1900;
  t.Month = local.tm_mon + 1;
  t.Day = local.tm_mday;
  t.Hour = local.tm_hour;
  t.Minute = local.tm_min;
  t.Second = local.tm_sec;
  return t;
}

// Gives, say, "05 Mar 2024". The month's short name follows the C locale in force, so the text can
// differ between locales.
std::string FormatProjectDate(const LocalDateTime& when) {
  std::tm date{};
  date.tm_year = when.Year - 1900;
  // A month outside 1 to 12 falls back to January, keeping the index within what strftime accepts.
  date.tm_mon = (when.Month >= 1 && when.Month <= 12) ? when.Month - 1 : 0;
  date.tm_mday = when.Day;
  char month[32] = {};
  // A return of 0 leaves the buffer's content unspecified, so it is made an empty text before
  // being printed.
  if (std::strftime(month, sizeof month, "%b", &date) == 0) month[0] = '\0';
  char text[64];
  std::snprintf(text, sizeof text, "%02d %s %04d", when.Day, month, when.Year);
  return text;
}

std::string FormatCreationTime(const LocalDateTime& when) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", when.Hour, when.Minute, when.Second);
  return text;
}

void ResetModelToDefaults(ModelStore& store, const NewProjectServices& services) {
  // The clock is read once, and the system's is used only when the caller supplies none; a fixed
  // clock makes the title block repeatable.
  const LocalDateTime now = services.Clock ? services.Clock() : ReadLocalClock();
  ResetTitleBlock(store.TitleBlock, now);
  ResetOptions(store);
  // The moment-curvature defaults take E I of the new-section values.
  const double bendingStiffness = ResetNewSection(store.NewSection);
  ResetPile(store, bendingStiffness);
  ResetMaterialSets(store.MaterialSets);
  // The intact-rock entries belong to the sets of the project before.
  store.IntactRockModuli.Fill(IntactRockModulus{});
  ResetSoil(store);
  ResetLoads(store);
  ResetCpt(store);
  ResetWorkingState(store, bendingStiffness);
  ResetResults(store);
  ResetLegacyData(store.Legacy);
  // Both display resets are optional: an empty one is skipped, and the model data is still reset.
  if (services.InitLoadCaseLineStyles) services.InitLoadCaseLineStyles(store.LineStyles);
  if (services.ResetResultsPlotSettings) services.ResetResultsPlotSettings();
  // Last: the mesh of the default pile and layers.
  ComputeNodeCoordinates(store);
}

}  // namespace quelmar
