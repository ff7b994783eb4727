#pragma once
// The p-y curves the tools show: the curve of one material set under test
// and the curve of every pile node as the run that made the results used it
// for load case 1.
// SI throughout (m, kN/m, kPa); the dialogs convert for display.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/model_store.h"
#include "pycurves/node_py_curve_set.h"
#include "pycurves/py_types.h"

namespace quelmar {

struct UnitTable;

using PyCurvePointArray = std::array<double, kPyCurveOutputPoints>;

// The p-y model's name as the tools write it beside a depth; empty outside
// 1..33.
std::string_view PyToolModelName(int pyModelId);

// The layer holding a depth (a boundary depth belongs to the lower layer, as
// for the pile nodes) and its model's name; layer 0 and an empty name
// without layers.
struct SoilLayerAtDepth {
  int Layer = 0;
  std::string ModelName;
};
SoilLayerAtDepth FindSoilLayerAtDepth(double depth, const PySoilProfile& profile);

// A tabulated profile (the CPT's qc) at `depth`, read at depth - offset:
// 0 above the first point and with fewer than two points, linear within an
// interval with each end value taken as 0 when not positive, the last value
// (not below 0) below the last point.
double InterpolateCptQcAtDepth(double depth, double offset, std::span<const double> depths,
                               std::span<const double> values);
double InterpolateCptQcAtDepth(double depth, const CptAnalysisProfile& cpt);

// The width and EI of pile section 1, which every computation outside a run
// takes afresh.
double FirstSectionWidth(const ModelStore& store);
double FirstSectionBendingStiffness(const ModelStore& store);

// ---------------------------------------------------------------- the test

// The inputs of the test of one material set, in SI.
struct PyTestInputs {
  double Depth = 5.0;            // m
  double WaterTableDepth = 0.0;  // m
  double Surcharge = 0.0;        // kPa at the top of the test layer
  int LoadCycleNumber = 1;
};

// The test's fields as shown (ft and psf in English units) in SI.
PyTestInputs PyTestInputsFromDisplay(double depth, double waterTableDepth, double surcharge,
                                     int loadCycleNumber, bool english);

// Average effective unit weight above z with the water table at zw; water
// 10 kN/m³, never below 0.
double TestAverageUnitWeight(double p0, double z, double zw);

// The four model inputs and the parameter record of a set at depth z. q is
// the cone resistance in kPa the cone models read (qc × 1000, or P1(z) when
// the layers give the soil data); puAtDepth is the user curve's Pu(z).
struct PyTestModelInputs {
  std::array<double, 4> Inputs{};
  PyMaterialParameters Record{};
};
PyTestModelInputs TestModelInputs(const PyMaterialParameters& p, double z, double q,
                                  double puAtDepth);

struct PyTestCurve {
  double Width = 0.0;  // D, m
  double BendingStiffness = 0.0;
  double GammaAvg = 0.0;
  PyTestModelInputs Model;
  UltimateResistanceResult Resistance;
  PyCurvePointArray Y{};  // m
  PyCurvePointArray P{};  // kN/m
};

// The curve that material set `set` gives at the inputs' depth, the set
// taken as one layer from the ground surface. The trace is written in
// `units`.
void ComputePyTestCurve(const ModelStore& store, int set, const PyTestInputs& inputs,
                        const UnitTable& units, PyTestCurve& curve);

// ---------------------------------------------------------------- the tool

// The soil the p-y curve tool reads: the layers with their user curves, the
// equivalent layer-top depths made when it opens, section 1's width and EI
// and load case 1's load cycle number.
struct PyToolSoil {
  PySoilProfile Profile;
  LayerUserPyCurveTable UserCurves;
  EquivalentDepthTable Depths;
  double Width = 0.0;
  double BendingStiffness = 0.0;
  int LoadCycleNumber = 1;
};

// False, with nothing computed, when the model has no soil layer.
bool PreparePyToolSoil(const ModelStore& store, PyToolSoil& soil);
// Its two stages, for a caller that times them: the layers, user curves,
// section and load cycle (false without a layer), then the equivalent
// layer-top depths.
bool CollectPyToolSoil(const ModelStore& store, PyToolSoil& soil);
void ComputePyToolEquivalentDepths(const ModelStore& store, PyToolSoil& soil);

struct PyToolCurve {
  PyCurvePointArray Y{};  // m
  PyCurvePointArray P{};  // kN/m
  PyCalculationTrace Trace;
};

// The curve of the current soil at depth z (m) for a direction of movement
// (+1 positive, -1 negative).
void ComputePyToolCurve(const ModelStore& store, const PyToolSoil& soil, double z, double direction,
                        const UnitTable& units, PyToolCurve& curve);
// Its two stages, for a caller that reports between them: the curve's set-up
// at z for the cone resistance qc (MPa) read there, which writes the trace,
// then its 25 points.
void SetUpPyToolCurve(const ModelStore& store, const PyToolSoil& soil, double z, double direction,
                      double qc, const UnitTable& units, NodePyCurveSet& set, PyToolCurve& curve);
void EvaluatePyToolCurve(const PyToolSoil& soil, double z, const NodePyCurveSet& set,
                         PyToolCurve& curve);

// The percentages the tool's opening shows while it reads the n points of
// the CPT profile: 30 + 20 i / n (n below 2 counts as 1) at every point i
// that is a multiple of n / 20, or of 1 below 20 points.
std::vector<int> PyToolCptReadingSteps(int n);

// One entry of the tool's depth list: number, depth as shown and the model
// of its layer in three columns; `opening` writes the depth with three
// decimals, otherwise two.
std::string PyToolListEntry(int entry, double depthShown, double depthMetres,
                            std::string_view modelName, bool opening);

// The equivalent depth of every layer top, layer by layer: an empty line,
// then "Layer No: ", the two depths (m) and whether the layered-soil
// correction is considered; lines end with a lone carriage return; at most
// 5000 characters.
std::string EquivalentDepthSummaryText(const EquivalentDepthTable& depths, int layerCount);

// ---------------------------------------------------------------- after a run

// One node's curve as the run of load case 1 used it.
struct NodePyCurve {
  int Layer = 0;
  std::string ModelName;
  int Colour = 0;
  double Depth = 0.0;             // m
  double Direction = 1.0;         // +1 for a deflection of 0 or more, else -1
  double Width = 0.0;             // m, the node's element
  double BendingStiffness = 0.0;  // kN.m², the node's element in load case 1
  double Multiplier = 1.0;        // group-effect p-multiplier of the node's layer
  int LoadCycleNumber = 1;
  NodePyCurveSet Set;
  PyCurvePointArray Y{};  // m
  PyCurvePointArray P{};  // kN/m, multiplier included
  std::string Text;       // trace, an empty line, the depth notes; at most 1024
};

enum class NodePyCurvesStatus { Computed, NoResults, NoElements, BadMaterialFactors };

// The curves of nodes 1..n+1 from the model and the results it holds, set
// up as the run that made them set them up, p-multipliers included. They
// are the model's own (its input stays locked while it holds results), so
// results read from a file show the same curves as when they were made.
NodePyCurvesStatus ComputeNodePyCurves(const ModelStore& store, const UnitTable& units,
                                       std::vector<NodePyCurve>& nodes);

// A node's calculation text: the trace without trailing blanks, two lone
// carriage returns, the notes without trailing blanks; cut at 1024.
std::string JoinNodeCalculationText(std::string_view trace, std::string_view notes);

}  // namespace quelmar
