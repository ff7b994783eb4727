// complete
#pragma once
// The whole model of the open project, in SI units (m, kN, kN.m, kPa,
// kN/m3, degrees where stated, qc in MPa): input, derived values, results
// and the working state that a new project resets. Fixed-size tables with a
// count beside each; rows above a count are never cleared by the store.
//
// The store is several megabytes: always heap-allocate it
// (std::make_unique<ModelStore>()). Tables are 1-based unless said otherwise;
// per-node tables run 0..300 with entry 0 at the pile head, so pile node k
// (k = 1 at the head) is entry k - 1.
#include <array>
#include <cstddef>

#include "kit/base/fixed_text.h"
#include "kit/base/table.h"
#include "model/codes.h"

namespace quelmar {

// Bounds of the tables.
inline constexpr int kMaxLoadCases = 100;
inline constexpr int kMaxElements = 300;
inline constexpr int kMaxNodes = 301;
inline constexpr int kMaxSections = 100;
inline constexpr int kMaxMomentCurvaturePairs = 150;
inline constexpr int kMaxMaterialSets = 50;
inline constexpr int kMaxUserPyPoints = 10;
inline constexpr int kMaxLayers = 50;
inline constexpr int kMaxNodeLoadRows = 301;
inline constexpr int kMaxCptSoundings = 10;
inline constexpr int kMaxCptReadings = 10000;
inline constexpr int kMaxLoadSteps = 1500;
inline constexpr int kMaxSettlementPoints = 1500;
inline constexpr int kMaxSpecialSteps = 1000;
inline constexpr int kResultQuantityCount = 11;
inline constexpr int kAxisLevelCount = 7;
inline constexpr int kMaxPyToolDepths = 301;
inline constexpr int kMaxPyComparePoints = 100;
inline constexpr int kPyCurveOutputPoints = 25;
inline constexpr int kCptPlotPanelCount = 5;

// One value per pile node, entry 0 at the pile head.
using NodeTable = Table<double, 0, kMaxElements>;

// A table of rows with the count of rows in use. store.LoadCases(3) is the
// third row; rows above Count keep whatever they last held.
template <class Row, int N>
struct CountedTable {
  static constexpr int kCapacity = N;
  int Count = 0;
  Table1<Row, N> Rows;

  Row& operator()(int i) { return Rows(i); }
  const Row& operator()(int i) const { return Rows(i); }
};

// ---------------------------------------------------------------- title block

struct ProjectTitleBlock {
  FixedText<256> Title;
  FixedText<64> JobNumber;
  FixedText<64> DesignEngineer;
  FixedText<64> Client;
  FixedText<64> Date;          // set when a project is created and on every save
  FixedText<64> CreationTime;  // "hh:mm:ss" of creation; printed, not saved
  FixedText<1280> Description;
};

// ------------------------------------------------------------ analysis options

struct AnalysisOptions {
  int SoilDataSource = 1;  // 1 soil layers, 0 the CPT of CptAnalysisProfile
  int MaxLoadSteps = 0;    // read it through BoundedMaxLoadSteps()
  int MaxIterationsPerStep = 0;
  double MaxDeflection = 0.0;  // m
  double ConvergenceTolerance = 0.0;
  double InitialLoadStep = 0.0;   // fraction of the load
  int MeshGenerationMode = 1;     // MeshGenerationModeCode
  int MeshDensity = 0;            // MeshDensityCode
  int PileElementCount = 0;       // E; nodes E + 1
  int UnitSystem = 1;             // UnitSystemCode
  int StiffnessMatrixOption = 1;  // element formulation 1..4; not saved, not reset by New
};

// ---------------------------------------------------------------- pile

struct PileSection {
  int Kind = 0;                  // PileSectionKind 1..7
  double ElasticModulus = 0.0;   // kPa
  Table1<double, 4> Dimensions;  // by kind, see section_properties.h
  double Length = 0.0;           // m; sections follow one another downwards
  double PoissonsRatio = 0.0;
  int BendingStiffnessOption = 0;                                     // BendingStiffnessOptionCode
  double PlasticMoment = 0.0;                                         // kN.m, option 2
  int MomentCurvaturePairCount = 0;                                   // option 3, at most 150
  Table1<double, kMaxMomentCurvaturePairs> MomentCurvatureCurvature;  // 1/m
  Table1<double, kMaxMomentCurvaturePairs> MomentCurvatureMoment;     // kN.m
  int LineThickness = 0;                                              // drawing of the section
  int Colour = 0;  // red + 256 green + 65536 blue
};

using PileSectionTable = CountedTable<PileSection, kMaxSections>;

// The working copy of the section being edited in the section dialog, and
// the values offered to a new section.
struct NewPileSectionDefaults {
  int Kind = 1;
  double ElasticModulus = 0.0;
  Table1<double, 4> Dimensions;
  double Length = 0.0;
  double Perimeter = 0.0;
  double GrossArea = 0.0;
  double MaterialArea = 0.0;
  double SecondMomentOfArea = 0.0;
};

// The three loads offered to a new load case (and shown by the ground
// profile), and the pile-head condition index the drawings leave there.
struct NewLoadCaseDefaults {
  double AxialLoad = 0.0;
  double ShearForce = 0.0;
  double Moment = 0.0;
  int ConditionIndex = 0;
};

// ---------------------------------------------------------------- p-y material sets

// The eight values of one material set, 0-based:
//   [0] total unit weight (kN/m3)
//   [1]..[4] the four parameters of the p-y model
//   [5] PyModelId held as a real (1.0 .. 33.0), read as an integer by truncation
//   [6] rate of change of [1] with depth, [7] rate of change of [3] with depth
using PyMaterialParameters = std::array<double, 8>;

inline constexpr int kParamUnitWeight = 0;
inline constexpr int kParamPyModelId = 5;
inline constexpr int kParamRate1 = 6;
inline constexpr int kParamRate3 = 7;

// The PyModelId of a parameter record, truncated toward zero (22.9 is 22).
// A value that no int can hold (NaN, huge) gives 0, which no model has.
inline int PyModelIdOf(const PyMaterialParameters& p) {
  const double v = p[kParamPyModelId];
  if (!(v > -2147483648.0 && v < 2147483648.0)) return 0;
  return static_cast<int>(v);
}

struct PyMaterialSet {
  FixedText<256> Name;
  PyMaterialParameters Parameters{};
  int SoilCategory = 0;   // SoilCategoryCode, follows from PyModelId
  int SecondaryCode = 0;  // second integer code; no live writer
  int Colour = 0;
  int UserPointCount = 0;                           // user-defined curve (PyModelId 22), at most 10
  Table1<double, kMaxUserPyPoints> UserDeflection;  // y / D
  Table1<double, kMaxUserPyPoints> UserResistance;  // p / Pu
  double UserUltimateResistanceTop = 0.0;           // kN/m at the layer top
  double UserUltimateResistanceRate = 0.0;          // kN/m per m
};

using PyMaterialSetTable = CountedTable<PyMaterialSet, kMaxMaterialSets>;

// Intact rock modulus of the massive-rock dialog, per material set.
struct IntactRockModulus {
  double Modulus = 0.0;  // Ei, kPa
  double Rate = 0.0;     // kPa/m
  double Gsi = 0.0;
};

// ---------------------------------------------------------------- soil layers

struct SoilLayer {
  double Thickness = 0.0;                     // m
  int MaterialSet = 0;                        // row of the PyMaterialSetTable
  double UltimateShaftResistance = 0.0;       // kPa, settlement analysis
  double UltimateEndBearingResistance = 0.0;  // kPa, settlement analysis
  double Surcharge = 0.0;                     // kPa at the layer top
  double PMultiplier = 1.0;                   // group effect
  double TopLevel = 0.0;                      // elevation, derived, not saved
  double BottomLevel = 0.0;                   // elevation, derived, not saved
  int BelowWaterTable = 0;                    // 1 below the water table; older inputs only
  int SoilLayerType = 0;                      // soil type of the two-digit soil model data
};

using SoilLayerTable = CountedTable<SoilLayer, kMaxLayers>;

struct SiteData {
  double WaterTableDepth = 0.0;    // m below the pile head
  double PileHeadElevation = 0.0;  // m; top of layer 1 (ground surface level)
  int SoilLayeringCorrection = 1;  // SoilLayeringCorrectionCode
  int GroupEffectOption = 1;       // 1 no group effect (all p-multipliers 1), 0 user
  double PileTopLevel = 0.0;       // m
  double PileBatter = 0.0;         // degrees
  double GroundSlope = 0.0;        // degrees
  // Total thickness of the null-material layers (PyModelId 1); derived by
  // the Apply of the settlement options, not saved.
  double NullLayerThickness = 0.0;
};

struct SettlementOptions {
  double FlexibilityFactorMs = 0.0;
  double EffectiveLengthCoefficientKe = 0.0;
  double BaseStiffnessEb = 0.0;  // kPa
};

// ---------------------------------------------------------------- loads

struct LoadCase {
  int Condition = 0;               // PileHeadConditionCode
  double AxialLoad = 0.0;          // kN
  double ShearOrDeflection = 0.0;  // kN (conditions 1-3) or m (4, 5)
  double MomentOrRotation = 0.0;   // kN.m (1, 3, 4) or rad (5)
  double RotationalSpring = 0.0;   // kN.m/rad, condition 3
  int LoadCycleNumber = 1;         // 1 static
  int PointLoadIncluded = 0;
  int LineLoadIncluded = 0;
  int DisplacementLoadIncluded = 0;
};

using LoadCaseTable = CountedTable<LoadCase, kMaxLoadCases>;

// Node-load rows name a pile node by its number (1 = pile head).
struct PointLoad {
  int Node = 0;
  double Force = 0.0;   // kN
  double Moment = 0.0;  // kN.m
};
struct LineLoad {
  int Node = 0;
  double Intensity = 0.0;  // kN/m; rows sorted by depth
};
struct DisplacementLoad {
  int Node = 0;
  double Displacement = 0.0;  // m, lateral soil displacement
};
struct PileRestraint {
  int Node = 0;
  double StrutStiffness = 0.0;       // kN/m
  double RotationalStiffness = 0.0;  // kN.m/rad
};

using PointLoadTable = CountedTable<PointLoad, kMaxNodeLoadRows>;
using LineLoadTable = CountedTable<LineLoad, kMaxNodeLoadRows>;
using DisplacementLoadTable = CountedTable<DisplacementLoad, kMaxNodeLoadRows>;
using PileRestraintTable = CountedTable<PileRestraint, kMaxNodeLoadRows>;

struct DesignApproach {
  Table1<double, 4> LoadFactors;      // in DesignApproachLoadType order
  Table1<double, 5> MaterialFactors;  // unit weight, c', phi', Su, UCS
  FixedText<64> ApproachName;
  int LoadType = 1;  // DesignApproachLoadTypeCode
};

// One entry per load-case position; the load-case count says how many apply.
struct DesignApproachTable {
  int DesignApproachEnabled = 0;  // "Design Approach with Partial Factors"
  Table1<DesignApproach, kMaxLoadCases> Rows;

  DesignApproach& operator()(int i) { return Rows(i); }
  const DesignApproach& operator()(int i) const { return Rows(i); }
};

// ---------------------------------------------------------------- special analyses

struct SpecialAnalysisSettings {
  int RunStrengthReduction = 0;  // "Run Strength Reduction Analysis"
  int RunPushover = 0;           // "Run Pushover Analysis"
  int RunLengthVariation = 0;    // "Run Pile Length Variation Analysis"
  int RunPileHeadStiffness = 0;  // "Run Stiffness Matrix (Pile-Head) Analysis"

  int StrengthReductionSteps = 0;
  double StrengthReductionMinimum = 0.0;  // strength reduction factor
  double StrengthReductionMaximum = 0.0;
  int StrengthReductionLoadCase = 1;  // menu position; not saved

  int PushoverSteps = 0;
  double PushoverMinimum = 0.0;  // load multiplier
  double PushoverMaximum = 0.0;
  int PushoverLoadCase = 1;

  int LengthVariationSteps = 0;
  double LengthVariationMinimum = 0.0;  // pile length, m
  double LengthVariationMaximum = 0.0;
  int LengthVariationLoadCase = 1;
  // Total thickness of the null-material layers, recomputed by every New and
  // Open and by the Apply of the length-variation options (the runs' checks
  // know it as NullSoilThickness); not saved.
  double LengthVariationNullThickness = 0.0;

  int PileHeadStiffnessSteps = 0;
  int PileHeadStiffnessLoadCase = 1;
};

template <class T>
using StepTable = Table1<T, kMaxSpecialSteps>;

// The step count and range a special run used, noted with its results (not
// saved: after an open they are the saved options), so that changed options
// never relabel older results.
struct SpecialRunRange {
  int Steps = 0;
  double Minimum = 0.0;
  double Maximum = 0.0;
};

struct StrengthReductionResults {
  StepTable<int> Status;  // RunStatus of each step
  StepTable<double> Factor, MinSF, MinBM, MinUx, MaxSF, MaxBM, MaxUx;
  SpecialRunRange Range;
};
struct PushoverResults {
  StepTable<int> Status;
  StepTable<double> Multiplier, MinSF, MinBM, MinUx, MaxSF, MaxBM, TopUx;
  SpecialRunRange Range;
};
struct LengthVariationResults {
  StepTable<int> Status;
  StepTable<double> Length, MaxUx, MaxBM, MaxSF, MinUx, MinBM, MinSF;
  SpecialRunRange Range;  // Steps + 1 lengths were tried
};
// Held in SI like the rest of the store; shown through the display factors.
struct PileHeadStiffnessResults {
  StepTable<int> Status;
  StepTable<double> HeadShear, HeadMoment, HeadRotation, HeadDeflection;
  // The pile-head condition of the load case the run analysed, which says
  // what the head values are; 0 while it is not known. The project file
  // does not hold it: a table read from a file takes a specified deflection
  // (and rotation) where the file's load cases and the table's values tell
  // it, else 0 (forces and moments).
  int Condition = 0;
  // A table read from a file whose values do not tell whether its head
  // values are forces or specified deflections (or its second values
  // moments or specified rotations): shown as the file holds them, and
  // said to be doubtful until a run makes it again.
  bool Doubtful = false;
};

struct SpecialAnalysisResults {
  StrengthReductionResults StrengthReduction;
  PushoverResults Pushover;
  LengthVariationResults LengthVariation;
  PileHeadStiffnessResults PileHeadStiffness;
};

// ---------------------------------------------------------------- results

// One value per load case (1..100) and node (0..300).
using CaseNodeTable = Table1<NodeTable, kMaxLoadCases>;

struct ResultStore {
  CaseNodeTable Deflection;          // m
  CaseNodeTable Rotation;            // rad
  CaseNodeTable BendingMoment;       // kN.m
  CaseNodeTable ShearForce;          // kN
  CaseNodeTable SoilReaction;        // kN/m
  CaseNodeTable UltimateResistance;  // kN/m
  CaseNodeTable SpringStiffness;     // kN/m/m
  CaseNodeTable BendingStiffness;    // kN.m2; entry i is the element below node i
  // Per node, the same for every load case.
  NodeTable TotalVerticalStress;      // kPa
  NodeTable EffectiveVerticalStress;  // kPa
  NodeTable PorePressure;             // kPa
  NodeTable AverageUnitWeight;        // kN/m3, average effective above the node
  // Per-node tables kept beside the ultimate resistance for the curve tables
  // of the two-digit soil models; nothing writes them but their clearing.
  NodeTable PyNodeDepth;
  NodeTable SecondUltimateResistance;
  NodeTable ReferenceDeflection;
};

struct LoadStepHistory {
  // Steps used per load case (all 100 kept; the project file writer reads
  // the entry after the last load case too).
  Table1<int, kMaxLoadCases> StepsUsed;
  // Per load case, per load step (1..1500) three values, stored as given.
  Table1<Table2<double, kMaxLoadSteps, 3>, kMaxLoadCases> StepValues;
};

struct LoadSettlementCurve {
  int PointCount = 0;                               // 41 after a run
  Table1<double, kMaxSettlementPoints> Load;        // kN at the pile head
  Table1<double, kMaxSettlementPoints> Settlement;  // m
  double UltimateShaftResistance = 0.0;             // kN
  double UltimateEndBearingResistance = 0.0;        // kN
};

// Equivalent depth of a layer top and the layered-soil correction flag.
struct EquivalentDepthEntry {
  double PositiveDepth = 0.0;  // m, positive movement
  double NegativeDepth = 0.0;  // m, negative movement
  int CorrectionFlag = 0;      // 1 corrected, 2 not, 0 not treated
};

// (load case, layer).
using EquivalentDepthByLoadCase = Table2<EquivalentDepthEntry, kMaxLoadCases, kMaxLayers>;

// Per soil layer, made by the p-y curve tool for the current model.
using EquivalentDepthTable = Table1<EquivalentDepthEntry, kMaxLayers>;

// Seven axis levels per ResultQuantity (quantity, level), per load case
// 0..100; entry 0 is the default entry.
using ResultAxisLevels = Table2<double, kResultQuantityCount, kAxisLevelCount>;
using ResultAxisLevelTable = Table<ResultAxisLevels, 0, kMaxLoadCases>;

// ---------------------------------------------------------------- CPT

struct CptSounding {
  FixedText<256> FileName;    // the sounding's name, as the project file carries it
  FixedText<256> SourcePath;  // the file it was imported from; not saved
  int ReadingCount = 0;
  Table1<double, kMaxCptReadings> Depth;  // m
  Table1<double, kMaxCptReadings> Qc;     // MPa
  Table1<double, kMaxCptReadings> Fs;     // kPa
  Table1<double, kMaxCptReadings> U2;     // kPa
};

using CptSoundingTable = CountedTable<CptSounding, kMaxCptSoundings>;

struct CptSoundingSetting {
  double AreaRatio = 0.0;
  double SoilUnitWeight = 0.0;   // kN/m3
  double WaterUnitWeight = 0.0;  // kN/m3
  double Nkt = 0.0;
  double GroundwaterDepth = 0.0;     // m; not saved
  double AtmosphericPressure = 0.0;  // kPa
  double GroundLevel = 0.0;          // m; not saved
  double DrillOutDepth = 0.0;        // m
  int Averaging = 2;                 // 1, 2, 3: average over 1, 3, 5 readings
  int PlotLevels = 0;
};

// One slot per sounding, all ten kept whether in use or not.
using CptSoundingSettings = Table1<CptSoundingSetting, kMaxCptSoundings>;

// The settings of the CPT on show and the liquefaction inputs.
struct CurrentCptSettings {
  int CurrentSounding = 0;
  double AreaRatio = 0.0;
  double SoilUnitWeight = 0.0;
  double WaterUnitWeight = 0.0;
  double GroundwaterDepth = 0.0;
  double AtmosphericPressure = 0.0;
  double Amax = 0.0;
  double Magnitude = 0.0;
  double IcCutOff = 0.0;
  double GroundLevel = 0.0;
  double Nkt = 0.0;
  int Averaging = 2;
  int PlotLevels = 0;
  double DrillOutDepth = 0.0;
  int LiquefactionStressCase = 1;
  double AddedLayerThickness = 0.0;
  double AddedLayerUnitWeight = 0.0;
  double ExcavationDepth = 0.0;
  int LiquefactionProcedureShown = 1;
};

struct CptPlotLayout {
  Table1<int, kCptPlotPanelCount> Panels;  // quantity code of each panel
  // Each panel's x range in display units; recomputed for every drawing, not saved.
  Table1<double, kCptPlotPanelCount> Minimum;
  Table1<double, kCptPlotPanelCount> Maximum;
};

// The sounding chosen for the lateral analysis.
struct CptAnalysisProfile {
  int Selection = 0;  // sounding number, 0 none
  int PointCount = 0;
  Table1<double, kMaxCptReadings> Depth;  // m
  Table1<double, kMaxCptReadings> Qc;     // MPa
  double MaxQc = 0.0;                     // MPa
  double TopDepth = 0.0;                  // m, depth of the CPT top below the pile head
};

// ---------------------------------------------------------------- working state

struct LoadCaseLineStyleTable {
  Table1<int, kMaxLoadCases> Thickness;
  Table1<int, kMaxLoadCases> LineType;  // 0 solid .. 7
  Table1<int, kMaxLoadCases> Colour;
};

struct PlotLoadCaseSelection {
  Table1<int, kMaxLoadCases> Selected;  // 1 chosen for the result plots
  int PlottedCount = 0;                 // load cases the last results plot drew
};

struct PyToolDepthList {
  int Count = 0;
  Table1<double, kMaxPyToolDepths> Depths;  // m
};

// Custom p-y points drawn over the p-y charts ("P-Y Curve Compare").
struct PyCompareData {
  int PointCount = 0;
  int DisplayInPlots = 0;
  Table1<double, kMaxPyComparePoints> Deflection;  // m
  Table1<double, kMaxPyComparePoints> Resistance;  // kN/m
};

// Nodes chosen for the p-y curve output.
struct PyCurveOutputSelection {
  int Count = 0;
  Table1<int, kMaxNodes> Nodes;
};

// The p-y output table: per node (1..301) 25 deflections and resistances.
struct PyCurveOutputTable {
  Table2<double, kMaxNodes, kPyCurveOutputPoints> Deflection;
  Table2<double, kMaxNodes, kPyCurveOutputPoints> Resistance;
};

// Data of the older single-section, single-load model that the text project
// file and the older listings still read.
struct LegacyModelData {
  int PlasticPileSectionFlag = 0;
  int BendingStiffnessSegmentCount = 0;
  Table1<double, kMaxSections> BendingStiffnessSegmentLength;
  int BendingStiffnessSegmentOption = 0;
  int CurrentPileHeadCondition = 0;
  double CurrentRotationalSpring = 0.0;
  // Check-box switches of the older soil-layer pane, three per layer.
  Table2<int, 3, kMaxLayers> SoilLayerPaneSwitches;
  // Node load vector of the single-load model: lateral force and moment per
  // node (2 x 301), and the vertical force per node.
  Table1<double, 2 * kMaxNodes> NodeLoadVector;
  NodeTable NodeVerticalLoad;
  // Distributed loads of the single-load model.
  int DistributedLoadOption = 0;  // 1 none
  int DistributionType = 0;       // 2 lateral loads, else displacements
  int DistributedLoadRowCount = 0;
  Table1<int, kMaxNodeLoadRows> DistributedLoadNode;
  Table1<double, kMaxNodeLoadRows> DistributedLoadDepth;
  Table1<double, kMaxNodes> DistributedLateralLoad;   // by node number
  Table1<double, kMaxNodes> DistributedMoment;        // by node number
  Table1<double, kMaxNodes> DistributedDisplacement;  // by node number
  // Axial response table and single-case node results that no live run fills.
  int AxialSettlementCount = 0;
  Table1<double, kMaxSettlementPoints> AxialSettlementLoadFraction;
  Table1<double, kMaxSettlementPoints> AxialSettlement;
  NodeTable SingleCaseLevel;
  NodeTable SingleCaseUltimateResistance;
  NodeTable SingleCaseEffectiveStress;
  NodeTable SingleCaseBendingStiffness;
  NodeTable SingleCaseSoilModulus;
};

// ---------------------------------------------------------------- the store

struct ModelStore {
  // The store is about 10 MB: its memory is asked for in huge pages where
  // the system offers them, so a new process touches it with a handful of
  // page faults instead of thousands (model_store_memory.cpp).
  static void* operator new(std::size_t size);
  static void operator delete(void* p) noexcept;

  // Project.
  ProjectTitleBlock TitleBlock;

  // Options and mesh.
  AnalysisOptions Options;
  NodeTable NodeDepths;           // m below the pile head; entries 0..E
  double MinElementLength = 0.0;  // m, set by ComputeNodeCoordinates; not saved
  double MaxElementLength = 0.0;
  NodeTable LengthVariationNodeDepths;  // nodes of the current trial length

  // Pile.
  int PileType = 2;  // PileTypeCode
  PileSectionTable Sections;
  double PileLength = 0.0;  // m, sum of the section lengths; derived
  NewPileSectionDefaults NewSection;
  NewLoadCaseDefaults NewLoadCase;
  // Pile width of the p-y computations outside a run (p-y tools, ground
  // profile); other parts call it PileDiameter, CurrentPileWidth, PyPileWidth.
  double ModelPileDiameter = 0.0;
  double PyPileBendingStiffness = 0.0;  // kN.m2, EI of the p-y tools

  // Soil.
  PyMaterialSetTable MaterialSets;
  Table1<IntactRockModulus, kMaxMaterialSets> IntactRockModuli;  // not saved
  SoilLayerTable Layers;
  SiteData Site;
  SettlementOptions Settlement;
  int ModelLoadType = 1;  // 1 static, else cyclic (two-digit soil models)
  int ModelLoadCycleCount = 1;

  // Loads.
  LoadCaseTable LoadCases;
  PointLoadTable PointLoads;
  LineLoadTable LineLoads;
  DisplacementLoadTable DisplacementLoads;
  PileRestraintTable Restraints;
  DesignApproachTable DesignApproaches;

  // Special analyses.
  SpecialAnalysisSettings Special;

  // CPT.
  CptSoundingTable CptSoundings;
  CptSoundingSettings CptSettings;
  CurrentCptSettings CurrentCpt;
  CptPlotLayout CptPlot;
  CptAnalysisProfile CptProfile;

  // Results of the last runs.
  int ResultsAvailable = 0;  // 1 when Results holds a complete standard run
  ResultStore Results;
  LoadStepHistory StepHistory;
  LoadSettlementCurve SettlementCurve;
  SpecialAnalysisResults SpecialResults;
  EquivalentDepthByLoadCase EquivalentDepths;
  ResultAxisLevelTable AxisLevels;

  // Working state of views, plots and tools that a new project resets.
  int ResultsViewLoadType = 1;  // 1 prints "Static", else "Cyclic"
  int ResultsViewShown = 0;     // results view mode of the main window
  LoadCaseLineStyleTable LineStyles;
  PlotLoadCaseSelection PlotSelection;
  PyToolDepthList PyToolDepths;
  PyCompareData PyCompare;
  PyCurveOutputSelection PyOutputNodes;
  PyCurveOutputTable PyOutput;
  EquivalentDepthTable ToolEquivalentDepths;  // made by the p-y curve tool

  // Older single-section model data.
  LegacyModelData Legacy;
};

// MaxLoadSteps as every reader must use it: the load-step history holds
// 1500 steps, so a larger stored value (a file of an earlier version may
// hold one until it is opened) is held to 1500; values below 0 count as 0.
inline int BoundedMaxLoadSteps(int maxLoadSteps) {
  if (maxLoadSteps > kMaxLoadSteps) return kMaxLoadSteps;
  if (maxLoadSteps < 0) return 0;
  return maxLoadSteps;
}
inline int BoundedMaxLoadSteps(const AnalysisOptions& options) {
  return BoundedMaxLoadSteps(options.MaxLoadSteps);
}

}  // namespace quelmar
