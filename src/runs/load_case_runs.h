#pragma once
// The load-case loops: RunLoadCases, the loop of the standard run, and
// RunSpecialAnalysisPass, its twin for the special analyses. For every load
// case they set up the p-y data of every node in both directions, analyse
// the case and, when it converged, turn the displacements into result
// profiles. A case that did not converge keeps zero rows: nothing of it is
// reported as a result.
#include <memory>
#include <span>
#include <vector>

#include "model/model_store.h"
#include "pycurves/node_py_curve_set.h"
#include "runs/run_observer.h"
#include "solver/design_factors.h"
#include "solver/load_case_analysis.h"
#include "solver/solver_model.h"

namespace quelmar {

// The numerical options a loop hands to the solver and the p-y set-up.
struct RunNumericalOptions {
  int MaxLoadSteps = 1500;
  double ConvergenceTolerance = 0.00001;
  double MaxDeflection = 5.0;  // m
  int SoilDataSource = kSoilDataFromLayers;
  int SoilLayeringCorrection = kLayeringCorrectionAll;
  int ElementFormulation = kFormulationBernoulliLumped;
};

// The options of the store (MaxLoadSteps held to the 1500 steps the history
// keeps; the runs refuse a larger value before they start).
RunNumericalOptions NumericalOptionsOf(const ModelStore& store);

// What a loop returns, sized by Allocate for C cases of n elements, L layers
// and S steps. Rows are 1-based by load case; within a row index 0 is node
// (or element, step, layer) 1.
struct LoadCaseRunResults {
  int ElementCount = 0;
  int LayerCount = 0;
  int LoadCaseCount = 0;
  int StepCapacity = 0;

  // Per case and node (n+1 per row).
  std::vector<double> Deflection, Rotation, BendingMoment, ShearForce, SoilReaction;
  std::vector<double> SpringStiffness;  // secant modulus as last computed
  std::vector<double>
      UltimateResistance;  // of the direction the node moved in; 0 for a failed case
  // Per case and element (n per row): EI in use at convergence.
  std::vector<double> ElementEI;
  // LoadStepHistory: three per-step arrays per case (S per row), which the
  // solver clears and leaves at 0, and the steps used.
  std::vector<double> Step1, Step2, Step3;
  std::vector<int> StepCount;
  std::vector<RunStatus> Status;
  // Per case: where a soil movement stopped when a stage did not settle
  // (status 113); all zero for every other case.
  struct SoilMovementStop {
    int Stage = 0;
    double Carried = 0.0;  // largest node movement the pile had carried (m)
    double Largest = 0.0;  // largest node movement prescribed (m)
  };
  std::vector<SoilMovementStop> SoilMovementStops;
  // Per case and layer (L per row); filled by RunLoadCases only.
  std::vector<EquivalentDepthEntry> EquivalentDepths;

  void Allocate(int elementCount, int layerCount, int loadCaseCount, int stepCapacity);
  // Every array to 0.
  void Clear();

  int NodeCount() const { return ElementCount + 1; }
  std::span<double> NodeRow(std::vector<double>& quantity, int loadCase) {
    return Row(quantity, loadCase, NodeCount());
  }
  std::span<const double> NodeRow(const std::vector<double>& quantity, int loadCase) const {
    return Row(quantity, loadCase, NodeCount());
  }
  std::span<double> ElementRow(int loadCase) { return Row(ElementEI, loadCase, ElementCount); }
  std::span<const double> ElementRow(int loadCase) const {
    return Row(ElementEI, loadCase, ElementCount);
  }
  std::span<double> StepRow(std::vector<double>& steps, int loadCase) {
    return Row(steps, loadCase, StepCapacity);
  }
  std::span<const double> StepRow(const std::vector<double>& steps, int loadCase) const {
    return Row(steps, loadCase, StepCapacity);
  }
  std::span<EquivalentDepthEntry> EquivalentDepthRow(int loadCase) {
    return Row(EquivalentDepths, loadCase, LayerCount);
  }
  std::span<const EquivalentDepthEntry> EquivalentDepthRow(int loadCase) const {
    return Row(EquivalentDepths, loadCase, LayerCount);
  }

 private:
  template <class T>
  static std::span<T> Row(std::vector<T>& v, int loadCase, int width) {
    CheckRow(loadCase, width, v.size());
    return {v.data() + static_cast<std::size_t>(loadCase - 1) * static_cast<std::size_t>(width),
            static_cast<std::size_t>(width)};
  }
  template <class T>
  static std::span<const T> Row(const std::vector<T>& v, int loadCase, int width) {
    CheckRow(loadCase, width, v.size());
    return {v.data() + static_cast<std::size_t>(loadCase - 1) * static_cast<std::size_t>(width),
            static_cast<std::size_t>(width)};
  }
  static void CheckRow(int loadCase, int width, std::size_t size);
};

// The work storage of a loop, allocated once and reused by every case and
// every pass of a special analysis.
struct LoadCaseRunWorkspace {
  LoadCaseRunWorkspace();

  std::unique_ptr<LoadCaseWorkspace> Solver;
  std::unique_ptr<PySoilProfile> Profile;
  std::unique_ptr<LayerUserPyCurveTable> UserCurves;
  std::unique_ptr<EquivalentDepthTable> Depths;
  std::vector<NodePyCurveSet> Positive, Negative;  // kMaxNodes each
  std::vector<double> Displacement;                // 2n+2
  std::vector<double> BendingStiffness;            // n
  std::vector<double> SecantModulus;               // n+1

  // The inputs of the equivalent depths in *Depths: the search is costly
  // and its inputs rarely change between the passes of a special analysis,
  // so a pass with the same inputs reuses the table.
  struct DepthInputs {
    bool Valid = false;
    std::unique_ptr<PySoilProfile> Profile;
    double D = 0.0, PileBatter = 0.0, GroundSlope = 0.0, WaterTableDepth = 0.0;
    int LoadCycle = 0, LayeringCorrection = 0;
  } DepthsFrom;

  // Every input of the node p-y sets in Positive and Negative, as the bytes
  // of their values (see SetUpNodes): a case or a pass whose inputs are the
  // same to the bit keeps the sets, any change sets them up again.
  std::vector<unsigned char> NodeSetUpKey;
  std::vector<unsigned char> NextNodeSetUpKey;
  bool NodeSetsValid = false;
  // false: the sets are made afresh for every case, the plain way.
  bool KeepNodeSets = true;
  // How many times the node sets were set up (for tests and benchmarks).
  int NodeSetUpCount = 0;
};

// The standard run's loop over the C = data.LoadCaseCount cases with the
// factored layer records of every case. Before the first case it puts the
// "Please wait." message into the Analyze dialog and computes one table of
// equivalent layer depths, from case 1's records with load cycle number 1,
// which serves and is stored for every case. After each case the progress
// bar shows the cases done, and the observer lets the windows draw then and
// a few times a second within a case (PacedRunProgress). `results` must be
// allocated for the data's counts and options.MaxLoadSteps steps; it is
// cleared first.
void RunLoadCases(const SolverModelData& data, const CaseLayerParameters& caseLayers,
                  const RunNumericalOptions& options, LoadCaseRunResults& results,
                  RunObserver& observer, LoadCaseRunWorkspace& work);

// One pass of a special analysis over the cases of `data` with the
// unfactored layer records: the equivalent depths of each case from its own
// load cycle number, no dialog text. The stepped quantity reaches it through
// `data` (node p-multipliers, head values, the trial pile).
void RunSpecialAnalysisPass(const SolverModelData& data, const RunNumericalOptions& options,
                            LoadCaseRunResults& results, SolverProgress& progress,
                            LoadCaseRunWorkspace& work);

}  // namespace quelmar
