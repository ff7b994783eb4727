/*
 * Runs the load cases of a prepared solver model one by one and files what each gives in flat
 * result tables. For each case the soil profile, the equivalent depths and the p-y sets of the
 * nodes must be ready, in that order, before the solver is called, because each step reads what
 * the one before left in the shared workspace. The standard run uses layer records per case, one
 * depth table for all cases, and reports progress; the special pass uses the model's own layer
 * parameters and each case's load cycle. Depths and node sets outlive a call and are reused while
 * their inputs stay the same.
 */
#include "runs/load_case_runs.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "kit/base/table.h"
#include "pycurves/equivalent_depth.h"
#include "pycurves/pu_trace.h"
#include "runs/paced_run_progress.h"
#include "runs/run_equivalent_depths.h"
#include "runs/run_node_py_setup.h"
#include "solver/element_forces.h"

namespace quelmar {

namespace {

// Meant for counts and indices that are not negative; a negative int would turn into a huge size.
std::size_t Size(int n) { return static_cast<std::size_t>(n); }

// The message the standard run shows while the p-y curves of the first case
// are set up: two lines, an empty-looking line of twelve blanks between.
std::string PyCurveWaitMessage() {
  std::string text = "Please wait.";
  text += "\r\n";
  text += std::string(12, ' ');
  text += "\r\n";
  text += "The p-y curve information is being calculated ... ";
  return text;
}

// The soil profile and user curves of the run's layers, with the given
// records in place of the layer parameters.
template <class RecordOf>
void FillProfile(const SolverModelData& data, RecordOf recordOf, PySoilProfile& profile) {
  // Calls recordOf with layer numbers from 1. Entries beyond LayerCount keep whatever an earlier,
  // longer profile left there, so readers must stop at LayerCount.
  profile.LayerCount = data.LayerCount;
  for (int l = 1; l <= data.LayerCount; ++l) {
    profile.Parameters(l) = recordOf(l);
    profile.Thickness(l) = data.LayerThickness(l);
    profile.Surcharge(l) = data.LayerSurcharge(l);
  }
}

// Compares only the layers in use, so leftovers beyond LayerCount cannot make two equal profiles
// look different. The comparison is exact, without a tolerance.
bool SameLayers(const PySoilProfile& a, const PySoilProfile& b) {
  if (a.LayerCount != b.LayerCount) return false;
  for (int l = 1; l <= a.LayerCount; ++l) {
    if (a.Parameters(l) != b.Parameters(l) || a.Thickness(l) != b.Thickness(l) ||
        a.Surcharge(l) != b.Surcharge(l))
      return false;
  }
  return true;
}

// The equivalent depths of the work profile into work.Depths, from the
// pile-head width; reused when every input equals the last call's.
void ComputeDepths(const SolverModelData& data, int loadCycle, int layeringCorrection,
                   LoadCaseRunWorkspace& work) {
  // The depth table depends on the values compared below. An input added to
  // ComputeRunEquivalentDepths must be added here and to the remembered values as well, or a table
  // made from old values would be reused.
  LoadCaseRunWorkspace::DepthInputs& last = work.DepthsFrom;
  const double D = data.Elements.ElementDiameter(1);
  if (last.Valid && last.D == D && last.PileBatter == data.PileBatter &&
      last.GroundSlope == data.GroundSlope && last.WaterTableDepth == data.WaterTableDepth &&
      last.LoadCycle == loadCycle && last.LayeringCorrection == layeringCorrection &&
      SameLayers(*last.Profile, *work.Profile))
    return;
  ComputeRunEquivalentDepths(data, *work.Profile, loadCycle, layeringCorrection, *work.Depths);
  // The profile is remembered as a copy, not as a pointer to work.Profile: that object is refilled
  // for later cases and would then be compared with itself and match every time.
  last.Valid = true;
  *last.Profile = *work.Profile;
  last.D = D;
  last.PileBatter = data.PileBatter;
  last.GroundSlope = data.GroundSlope;
  last.WaterTableDepth = data.WaterTableDepth;
  last.LoadCycle = loadCycle;
  last.LayeringCorrection = layeringCorrection;
}

// The bytes of the values handed to the node set-up, in a fixed order.
class SetUpKey {
 public:
  // Empties the buffer it is given, so one key at a time can be built in it and its memory is used
  // again.
  explicit SetUpKey(std::vector<unsigned char>& bytes) : bytes_(bytes) { bytes_.clear(); }
  template <class T>
  void Add(const T& value) {
    // Restricted to plain numbers because a structure may have padding bytes of no fixed value,
    // which would make equal inputs give different keys.
    static_assert(std::is_arithmetic_v<T>);
    // Comparing bytes is stricter than comparing numbers: 0.0 and -0.0 differ here. That costs at
    // most a needless set-up and never keeps an outdated one.
    const auto* p = reinterpret_cast<const unsigned char*>(&value);
    bytes_.insert(bytes_.end(), p, p + sizeof(T));
  }

 private:
  std::vector<unsigned char>& bytes_;
};

// Everything SetUpNodePyCurve reads for the nodes of case c: the node
// depths, widths and cone resistances, the scalars of the call, and the
// layers, user curves and equivalent depths of the profile.
void MakeNodeSetUpKey(const SolverModelData& data, int c, const RunNumericalOptions& options,
                      const LoadCaseRunWorkspace& work, std::vector<unsigned char>& bytes) {
  const int n = data.ElementCount;
  SetUpKey key(bytes);
  // The element count goes in ahead of the node values, as the layer count does ahead of the
  // layers, so models of different size cannot give the same bytes by a chance shift of their
  // values.
  key.Add(n);
  key.Add(data.PileBatter);
  key.Add(data.GroundSlope);
  key.Add(data.CaseLoadCycle(c));
  key.Add(data.WaterTableDepth);
  key.Add(options.SoilDataSource);
  for (int i = 1; i <= n + 1; ++i) {
    key.Add(data.Nodes.NodeDepth(i));
    // There is one more node than elements, so the tip node takes the width of the last element:
    // with n = 3, nodes 1 to 4 use elements 1, 2, 3 and 3.
    key.Add(data.Elements.ElementDiameter(i <= n ? i : n));
    key.Add(data.Nodes.NodeQc(i));
  }
  const PySoilProfile& profile = *work.Profile;
  key.Add(profile.LayerCount);
  for (int l = 1; l <= profile.LayerCount && l <= kMaxLayers; ++l) {
    for (const double v : profile.Parameters(l)) key.Add(v);
    key.Add(profile.Thickness(l));
    key.Add(profile.Surcharge(l));
    const LayerUserPyCurve& user = (*work.UserCurves)(l);
    key.Add(user.Points.Count);
    // Takes in every slot, not just the first Count. A change in an unused slot leads to a new
    // set-up, which is harmless.
    for (int j = 1; j <= kMaxUserPyPoints; ++j) {
      key.Add(user.Points.Deflection(j));
      key.Add(user.Points.Resistance(j));
    }
    key.Add(user.PuTop);
    key.Add(user.PuRate);
    const EquivalentDepthEntry& depth = (*work.Depths)(l);
    key.Add(depth.PositiveDepth);
    key.Add(depth.NegativeDepth);
    key.Add(depth.CorrectionFlag);
  }
}

// The p-y data of every node of case c in both directions. Setting them up
// is a good part of a case's work and gives the same sets for the same
// inputs, so sets whose inputs have not changed since the last call are
// kept.
void SetUpNodes(const SolverModelData& data, int c, const RunNumericalOptions& options,
                LoadCaseRunWorkspace& work) {
  // The new key is built in the spare buffer so that the key of the sets now held stays intact for
  // the comparison.
  MakeNodeSetUpKey(data, c, options, work, work.NextNodeSetUpKey);
  // Three conditions must hold to keep the sets: reuse is switched on, the last set-up ran to its
  // end, and the inputs are byte for byte the same.
  if (work.KeepNodeSets && work.NodeSetsValid && work.NextNodeSetUpKey == work.NodeSetUpKey) return;
  // Withdrawn before the first set is overwritten. If the loop is left early by an exception, the
  // half-replaced sets cannot pass for a match with the old key.
  work.NodeSetsValid = false;
  ++work.NodeSetUpCount;
  const int n = data.ElementCount;
  for (int i = 1; i <= n + 1; ++i) {
    for (const double direction : {1.0, -1.0}) {
      // Nodes are numbered from 1 but the vectors start at 0, so node i lies at i - 1.
      NodePyCurveSet& set =
          direction > 0.0 ? work.Positive[Size(i - 1)] : work.Negative[Size(i - 1)];
      SetUpRunNodePyCurve(data, c, options.SoilDataSource, *work.Profile, *work.UserCurves,
                          *work.Depths, i, direction, NoTraceUnits(), set);
    }
  }
  // Swapping makes the new key the current one without copying. The old key's buffer becomes the
  // spare one and is cleared when the next key is built.
  work.NodeSetUpKey.swap(work.NextNodeSetUpKey);
  work.NodeSetsValid = true;
}

// Gives 1 only when no element has another bending option. It would also give 1 for a pile without
// elements, but both run functions return before asking in that case.
int AllElasticFlag(const SolverModelData& data) {
  for (int e = 1; e <= data.ElementCount; ++e)
    if (data.Elements.ElementBendingOption(e) != kBendingElastic) return 0;
  return 1;
}

// Gathers the case's data for the solver, with element values n long and node values n + 1 long.
// The curve spans point into the workspace, so the node sets must already be set up for this case
// and must not change while the input is in use.
LoadCaseInput CaseInput(const SolverModelData& data, int c, const RunNumericalOptions& options,
                        int allElastic, const LoadCaseRunWorkspace& work) {
  const int n = data.ElementCount;
  const int nodes = n + 1;
  const SolverElementData& el = data.Elements;
  const SolverNodeData& nd = data.Nodes;
  LoadCaseInput in;
  in.LoadCaseNumber = c;
  PileStructure& pile = in.Pile;
  pile.ElementCount = n;
  pile.NodeDepth = Leading(nd.NodeDepth, nodes);
  pile.ElementE = Leading(el.ElementE, n);
  pile.ElementPoisson = Leading(el.ElementPoisson, n);
  pile.ElementAs = Leading(el.ElementAs, n);
  pile.ElementShearCoefficient = Leading(el.ElementShearCoefficient, n);
  pile.NodeLateralSpring = Leading(nd.NodeLateralSpring, nodes);
  pile.NodeRotationalSpring = Leading(nd.NodeRotationalSpring, nodes);
  pile.HeadRotationalSpring = data.CaseHeadRotationalSpring(c);
  pile.AxialForce = data.CaseVerticalLoad(c);
  pile.ElementFormulation = options.ElementFormulation;
  in.ElementDiameter = Leading(el.ElementDiameter, n);
  in.Sections.ElasticEI = Leading(el.ElementEI, n);
  in.Sections.BendingOption = Leading(el.ElementBendingOption, n);
  in.Sections.PlasticMoment = Leading(el.ElementPlasticMoment, n);
  in.Sections.MomentCurvatureCount = Leading(el.ElementMkCount, n);
  in.Sections.Curvature = AllRows(el.ElementCurvature);
  in.Sections.Moment = AllRows(el.ElementMoment);
  in.Sections.RowLength = kMomentCurvatureRowLength;
  in.AllElastic = allElastic;
  // The vectors are sized for the largest pile. Only the leading entries belong to this one; those
  // after them may stem from a longer pile analysed before.
  in.Curves.Positive = std::span<const NodePyCurveSet>(work.Positive.data(), Size(nodes));
  in.Curves.Negative = std::span<const NodePyCurveSet>(work.Negative.data(), Size(nodes));
  in.Curves.PMultiplier = Leading(nd.NodePMultiplier, nodes);
  in.Curves.LoadCycle = data.CaseLoadCycle(c);
  in.PileHeadCondition = data.CaseHeadCondition(c);
  in.HeadValue1 = data.CaseHeadValue1(c);
  in.HeadValue2 = data.CaseHeadValue2(c);
  in.NodeForce = LeadingOfRow(data.CaseNodeForce, c, nodes);
  in.NodeMoment = LeadingOfRow(data.CaseNodeMoment, c, nodes);
  in.SoilMovement = LeadingOfRow(data.CaseNodeDisplacement, c, nodes);
  in.Limits.MaxLoadSteps = options.MaxLoadSteps;
  in.Limits.ConvergenceTolerance = options.ConvergenceTolerance;
  in.Limits.MaxDeflection = options.MaxDeflection;
  return in;
}

// Analyses case c with the nodes set up and records what it gives.
void AnalyzeCase(const SolverModelData& data, int c, const RunNumericalOptions& options,
                 int allElastic, LoadCaseRunResults& r, SolverProgress& progress,
                 LoadCaseRunWorkspace& work) {
  const int n = data.ElementCount;
  const int nodes = n + 1;
  const LoadCaseInput in = CaseInput(data, c, options, allElastic, work);
  LoadCaseOutput out;
  // The displacement vector has two entries per node, so 40 elements with 41 nodes use 82 of them.
  // The three spans cover the parts of the workspace that this pile needs.
  out.Displacement = std::span<double>(work.Displacement.data(), Size(2 * nodes));
  out.BendingStiffness = std::span<double>(work.BendingStiffness.data(), Size(n));
  out.SecantModulus = std::span<double>(work.SecantModulus.data(), Size(nodes));
  // The solver clears the case's step arrays and records nothing in them.
  out.Steps = StepArrays{r.StepRow(r.Step1, c), r.StepRow(r.Step2, c), r.StepRow(r.Step3, c)};
  AnalyzeLoadCase(in, out, *work.Solver, progress);

  // Recorded before the status is tested, so a case that failed still shows how it ended and after
  // how many steps.
  r.Status[Size(c - 1)] = out.Status;
  r.StepCount[Size(c - 1)] = out.StepCount;
  if (out.Status == kRunStatusSoilMovementNotSettled) {
    double largest = 0.0;
    // The size of a movement counts, not its sign: -0.03 and 0.02 give 0.03.
    for (const double m : in.SoilMovement) largest = std::max(largest, std::fabs(m));
    r.SoilMovementStops[Size(c - 1)] = {out.SoilMovementStage, out.SoilMovementCarried, largest};
  }
  if (out.Status != kRunStatusSuccessful) {
    // Nothing of a case that did not converge is kept as a result.
    for (std::vector<double>* q : {&r.Deflection, &r.Rotation, &r.BendingMoment, &r.ShearForce,
                                   &r.SoilReaction, &r.SpringStiffness, &r.UltimateResistance}) {
      for (double& v : r.NodeRow(*q, c)) v = 0.0;
    }
    for (double& v : r.ElementRow(c)) v = 0.0;
    for (std::vector<double>* q : {&r.Step1, &r.Step2, &r.Step3})
      for (double& v : r.StepRow(*q, c)) v = 0.0;
    return;
  }

  const std::span<double> deflection = r.NodeRow(r.Deflection, c);
  // Derives the five node profiles from the solved displacements together with the springs and
  // stiffnesses the solver ended with, and writes them straight into the case's rows. It must run
  // before the loop on the ultimate resistance, which reads the deflections.
  ComputeElementEndForces(
      in.Pile, out.Displacement, in.SoilMovement, out.SecantModulus, out.BendingStiffness,
      NodeResultProfiles{deflection, r.NodeRow(r.Rotation, c), r.NodeRow(r.BendingMoment, c),
                         r.NodeRow(r.ShearForce, c), r.NodeRow(r.SoilReaction, c)});
  const std::span<double> spring = r.NodeRow(r.SpringStiffness, c);
  for (int i = 0; i < nodes; ++i) spring[Size(i)] = out.SecantModulus[Size(i)];
  const std::span<double> ei = r.ElementRow(c);
  for (int e = 0; e < n; ++e) ei[Size(e)] = out.BendingStiffness[Size(e)];
  // The ultimate resistance of the direction in which each node moved; a
  // node that did not move takes the positive direction.
  const std::span<double> pu = r.NodeRow(r.UltimateResistance, c);
  for (int i = 0; i < nodes; ++i) {
    // Zero counts as positive: deflections of 0.004 and 0.0 take the positive set, -0.004 the
    // negative one.
    pu[Size(i)] = deflection[Size(i)] >= 0.0 ? work.Positive[Size(i)].UltimateResistance
                                             : work.Negative[Size(i)].UltimateResistance;
  }
}

// The element, layer and case counts must agree exactly because rows are found by the results' own
// counts. The step capacity need only be large enough: 500 accepts a maximum of 200 steps but not
// 600.
void CheckResultsFit(const SolverModelData& data, const RunNumericalOptions& options,
                     const LoadCaseRunResults& r) {
  if (r.ElementCount != data.ElementCount)
    TableIndexFault(data.ElementCount, r.ElementCount, r.ElementCount);
  if (r.LayerCount != data.LayerCount) TableIndexFault(data.LayerCount, r.LayerCount, r.LayerCount);
  if (r.LoadCaseCount != data.LoadCaseCount)
    TableIndexFault(data.LoadCaseCount, r.LoadCaseCount, r.LoadCaseCount);
  if (options.MaxLoadSteps > r.StepCapacity)
    TableIndexFault(options.MaxLoadSteps, 0, r.StepCapacity);
}

}  // namespace

RunNumericalOptions NumericalOptionsOf(const ModelStore& store) {
  RunNumericalOptions o;
  // The bounded number is what callers should size the results with, as
  // RunPileLengthVariationAnalysis does; the same value is later checked against the step
  // capacity.
  o.MaxLoadSteps = BoundedMaxLoadSteps(store.Options);
  o.ConvergenceTolerance = store.Options.ConvergenceTolerance;
  o.MaxDeflection = store.Options.MaxDeflection;
  o.SoilDataSource = store.Options.SoilDataSource;
  o.SoilLayeringCorrection = store.Site.SoilLayeringCorrection;
  o.ElementFormulation = store.Options.StiffnessMatrixOption;
  return o;
}

// Case c ends at entry c * width, which must not lie beyond the table. With a width of 41 and 123
// entries, case 3 ends exactly at 123 and passes, while case 4 would need 164 and faults with 3 as
// the highest case. The product is formed in size_t so that it cannot overflow an int.
void LoadCaseRunResults::CheckRow(int loadCase, int width, std::size_t size) {
  if (loadCase < 1) TableIndexFault(loadCase, 1, kMaxLoadCases);
  if (static_cast<std::size_t>(loadCase) * static_cast<std::size_t>(width) > size)
    TableIndexFault(loadCase, 1, width > 0 ? static_cast<long>(size) / width : 0);
}

void LoadCaseRunResults::Allocate(int elementCount, int layerCount, int loadCaseCount,
                                  int stepCapacity) {
  // Negative counts are taken as 0, since they would otherwise become huge sizes below.
  ElementCount = elementCount < 0 ? 0 : elementCount;
  LayerCount = layerCount < 0 ? 0 : layerCount;
  LoadCaseCount = loadCaseCount < 0 ? 0 : loadCaseCount;
  StepCapacity = stepCapacity < 0 ? 0 : stepCapacity;
  const std::size_t c = Size(LoadCaseCount);
  for (std::vector<double>* q : {&Deflection, &Rotation, &BendingMoment, &ShearForce, &SoilReaction,
                                 &SpringStiffness, &UltimateResistance})
    q->assign(c * Size(NodeCount()), 0.0);
  // Each table is one flat vector with a row per case: 3 cases of 40 elements take 120 entries.
  // Using assign also wipes the values of an earlier use, even when the size stays the same.
  ElementEI.assign(c * Size(ElementCount), 0.0);
  for (std::vector<double>* q : {&Step1, &Step2, &Step3}) q->assign(c * Size(StepCapacity), 0.0);
  StepCount.assign(c, 0);
  Status.assign(c, kRunStatusNone);
  SoilMovementStops.assign(c, SoilMovementStop{});
  EquivalentDepths.assign(c * Size(LayerCount), EquivalentDepthEntry{});
}

// Resets the values but keeps sizes and counts, so the same object can serve another run of the
// same shape without a new Allocate.
void LoadCaseRunResults::Clear() {
  for (std::vector<double>* q :
       {&Deflection, &Rotation, &BendingMoment, &ShearForce, &SoilReaction, &SpringStiffness,
        &UltimateResistance, &ElementEI, &Step1, &Step2, &Step3})
    std::fill(q->begin(), q->end(), 0.0);
  std::fill(StepCount.begin(), StepCount.end(), 0);
  std::fill(Status.begin(), Status.end(), kRunStatusNone);
  std::fill(SoilMovementStops.begin(), SoilMovementStops.end(), SoilMovementStop{});
  std::fill(EquivalentDepths.begin(), EquivalentDepths.end(), EquivalentDepthEntry{});
}

// Everything is sized for the largest pile once, so one workspace can serve many runs, and the
// solver is handed only the leading part of each vector.
LoadCaseRunWorkspace::LoadCaseRunWorkspace()
    : Solver(std::make_unique<LoadCaseWorkspace>()),
      Profile(std::make_unique<PySoilProfile>()),
      UserCurves(std::make_unique<LayerUserPyCurveTable>()),
      Depths(std::make_unique<EquivalentDepthTable>()),
      Positive(Size(kMaxNodes)),
      Negative(Size(kMaxNodes)),
      Displacement(Size(kEquationBound), 0.0),
      BendingStiffness(Size(kMaxElements), 0.0),
      SecantModulus(Size(kMaxNodes), 0.0) {
  // A second profile, separate from the working one, holds the layers for which the depth table
  // was last computed.
  DepthsFrom.Profile = std::make_unique<PySoilProfile>();
}

void RunLoadCases(const SolverModelData& data, const CaseLayerParameters& caseLayers,
                  const RunNumericalOptions& options, LoadCaseRunResults& results,
                  RunObserver& observer, LoadCaseRunWorkspace& work) {
  CheckResultsFit(data, options, results);
  results.Clear();
  // A pile without elements has nothing to analyse: every status stays 0.
  if (data.ElementCount < 1) return;
  const int cases = data.LoadCaseCount;
  const int allElastic = AllElasticFlag(data);
  // Filled once, ahead of the loop, because the user curves come from the layers and are shared by
  // the cases.
  FillLayerUserPyCurves(data, *work.UserCurves);
  // The windows are let draw at each case and now and then within one.
  PacedRunProgress progress(observer);
  for (int c = 1; c <= cases; ++c) {
    // Must precede the depths and the node set-up, which both read this profile. Its records may
    // differ from case to case.
    FillCaseSoilProfile(data, caseLayers, c, *work.Profile);
    // At this point the profile holds the records of case 1, so the depths are computed from those
    // and then stay in place for the later cases.
    if (c == 1) {
      observer.HighlightStatus();
      observer.ShowStatus(PyCurveWaitMessage());
      progress.DrawNow();
      // One table for the whole run: case 1's records, static loading.
      ComputeDepths(data, 1, options.SoilLayeringCorrection, work);
    }
    const std::span<EquivalentDepthEntry> row = results.EquivalentDepthRow(c);
    // Each case gets its own copy of the shared table, so a reader can look up any case's row
    // without knowing that they agree.
    for (int l = 1; l <= data.LayerCount; ++l) row[Size(l - 1)] = (*work.Depths)(l);
    // For a later case with the same layers and load cycle the key matches and, if reuse is on,
    // the sets of the previous case stay.
    SetUpNodes(data, c, options, work);
    AnalyzeCase(data, c, options, allElastic, results, progress, work);
    observer.SetProgress(c);
    progress.DrawNow();
  }
}

// Works without messages to the observer and does not fill the equivalent depth rows, which
// therefore keep their cleared values.
void RunSpecialAnalysisPass(const SolverModelData& data, const RunNumericalOptions& options,
                            LoadCaseRunResults& results, SolverProgress& progress,
                            LoadCaseRunWorkspace& work) {
  CheckResultsFit(data, options, results);
  results.Clear();
  if (data.ElementCount < 1) return;
  const int allElastic = AllElasticFlag(data);
  FillLayerUserPyCurves(data, *work.UserCurves);
  // Once is enough here, since the layer parameters do not depend on the case, unlike in
  // RunLoadCases.
  FillProfile(
      data, [&](int l) { return data.LayerParameters(l); }, *work.Profile);
  for (int c = 1; c <= data.LoadCaseCount; ++c) {
    // Each case's own load cycle number.
    ComputeDepths(data, data.CaseLoadCycle(c), options.SoilLayeringCorrection, work);
    // Has to follow the depths because they are part of its key. When two successive cases share a
    // load cycle, the depth table is reused, and the node sets too if reuse is on.
    SetUpNodes(data, c, options, work);
    AnalyzeCase(data, c, options, allElastic, results, progress, work);
  }
}

}  // namespace quelmar
