/*
 * Turns the model's soil layers into one p-y curve per pile node. BuildSoilModelCurveTables copies
 * layers, section and per-node results from the store into one scratch block,
 * AssignLayerRecordsToNodes gives each node a material record adjusted for depth, and
 * TabulateNodeSoilModelCurves finds the deflections first, then the resistances at them; both then
 * go to the store's output tables. The per-node resistances, depths and reference deflections are
 * read as they stand, so they must be in the store before the build. ConvertSoilModelRecordToSi
 * stands apart from this path: the build does not call it.
 */
#include "solver/node_curve_tables.h"

#include "model/boundary_lookup.h"

#include <memory>

namespace quelmar {

namespace {

inline std::size_t At(int k) { return static_cast<std::size_t>(k); }

// Unit factors of English input (per slot as stated).
constexpr double kPoundsPerCubicFoot =
    0.15708746401362003;  // lbf/ft3 -> kN/m3; lbf/ft2 per ft -> kPa/m
constexpr double kPoundsPerSquareFoot = 0.04788025903135139;      // lbf/ft2 -> kPa
constexpr double kPoundsPerCubicInch = 271.4471378155355;         // lbf/in3 -> kN/m3
constexpr double kPsiToKpa = 6.894757300514601;                   // lbf/in2 -> kPa
constexpr double kPsiToMpa = 0.0068947573005146015;               // lbf/in2 -> MPa
// The kPa factor divided by the 0.3048 m in a foot: 6.894757 / 0.3048 = 22.6206.
constexpr double kPsiPerFootToKpaPerMetre = 22.620594817961287;   // lbf/in2 per ft -> kPa/m
constexpr double kPsiPerFootToMpaPerMetre = 0.02262059481796129;  // lbf/in2 per ft -> MPa/m

// Picks the codes whose r[3] grows with depth at the rate r[7]. Conversion takes r[3] to kPa and
// r[7] to kPa/m for them, so the rate times a depth in metres adds to r[3] without a further
// factor.
bool DepthRaisesModulus(int code) {
  return code == kSoilModelWeakRock || code == kSoilModelMassiveRock ||
         code == kSoilModelSofteningRock || code == kSoilModelElasticPlastic ||
         code == kSoilModelElastic;
}

// Two pressure units meet in one record: r[1] and r[6] go to MPa and MPa/m, r[3] and r[7] to kPa
// and kPa/m. So 1000 lbf/in2 becomes 6.895 in r[1] but 6894.757 in r[3].
void ConvertRockRecord(PyMaterialParameters& r) {
  r[0] = r[0] * kPoundsPerCubicFoot;
  r[1] = r[1] * kPsiToMpa;
  r[3] = r[3] * kPsiToKpa;
  r[6] = r[6] * kPsiPerFootToMpaPerMetre;
  r[7] = r[7] * kPsiPerFootToKpaPerMetre;
}

// Scratch arrays at their largest size, allocated on the heap as one block and zeroed, so a slot
// the build does not fill reads as 0.
struct CurveTableWork {
  std::array<PyMaterialParameters, kMaxNodes> NodeTable{};
  std::array<double, kMaxNodes> Depth{};
  std::array<double, kMaxNodes> Ultimate{};
  std::array<double, kMaxNodes> Second{};
  std::array<double, kMaxNodes> Reference{};
  std::array<double, kMaxNodes> BendingStiffness{};
  std::array<int, kMaxNodes> Nodes{};
  std::array<SoilModelCurveDeflections, kMaxNodes> Deflection{};
  std::array<SoilModelCurveDeflections, kMaxNodes> Resistance{};
  std::array<int, kMaxLayers> LayerType{};
  std::array<int, kMaxLayers> BelowWater{};
  std::array<double, kMaxLayers> Thickness{};
  std::array<PyMaterialParameters, kMaxLayers> LayerRecord{};
};

}  // namespace

// Multiplies in place and leaves no mark that it ran, so each record may pass through once only:
// 100 lbf/ft2 becomes 4.788 kPa, and a second call would make it 0.229. Slots not named under a
// code, and records of an unlisted code, stay as they are.
void ConvertSoilModelRecordToSi(int layerType, PyMaterialParameters& r) {
  const int code = SoilModelCodeOf(r);
  switch (code) {
    case kSoilModelAir:
    case kSoilModelWater: r[0] = r[0] * kPoundsPerCubicFoot; return;
    case kSoilModelApiSoftClay:
    case kSoilModelMatlockSoftClay:
    case kSoilModelStiffClayNoWater:
      r[0] = r[0] * kPoundsPerCubicFoot;
      r[1] = r[1] * kPoundsPerSquareFoot;
      r[6] = r[6] * kPoundsPerCubicFoot;
      return;
    case kSoilModelModifiedStiffClay:
    case kSoilModelStiffClayWithWater:
      r[0] = r[0] * kPoundsPerCubicFoot;
      r[1] = r[1] * kPoundsPerSquareFoot;
      r[4] = r[4] * kPoundsPerCubicInch;
      r[6] = r[6] * kPoundsPerCubicFoot;
      return;
    case kSoilModelApiSand:
    case kSoilModelReeseSand:
    case kSoilModelLiquefiedSand:
      r[0] = r[0] * kPoundsPerCubicFoot;
      r[4] = r[4] * kPoundsPerCubicInch;
      return;
    case kSoilModelWeakRock:
    case kSoilModelMassiveRock:
    case kSoilModelSofteningRock: ConvertRockRecord(r); return;
    case kSoilModelStrongRock:
      r[0] = r[0] * kPoundsPerCubicFoot;
      r[1] = r[1] * kPsiToMpa;
      r[6] = r[6] * kPsiPerFootToMpaPerMetre;
      return;
    case kSoilModelElasticPlastic:
      // This code has no slot units of its own; the layer type decides them. In clay r[1] goes
      // from lbf/ft2 to kPa, in weak rock from lbf/in2 to MPa, and in sand it is left alone.
      if (layerType == kSoilLayerClay) {
        r[0] = r[0] * kPoundsPerCubicFoot;
        r[1] = r[1] * kPoundsPerSquareFoot;
        r[3] = r[3] * kPsiToKpa;
        r[6] = r[6] * kPoundsPerCubicFoot;
        r[7] = r[7] * kPsiPerFootToKpaPerMetre;
      } else if (layerType == kSoilLayerSand) {
        r[0] = r[0] * kPoundsPerCubicFoot;
        r[3] = r[3] * kPsiToKpa;
        r[7] = r[7] * kPsiPerFootToKpaPerMetre;
      } else if (layerType == kSoilLayerWeakRock) {
        ConvertRockRecord(r);
      }
      return;
    case kSoilModelElastic:
      r[0] = r[0] * kPoundsPerCubicFoot;
      r[3] = r[3] * kPsiToKpa;
      r[7] = r[7] * kPsiPerFootToKpaPerMetre;
      return;
    default: return;
  }
}

void AssignLayerRecordsToNodes(int elementCount, double pileLength, int layerCount,
                               std::span<const int> layerType, std::span<const int> belowWater,
                               std::span<const double> thickness,
                               std::span<const PyMaterialParameters> layerRecord,
                               std::span<PyMaterialParameters> nodeTable) {
  (void)layerType, (void)belowWater;
  const int n = elementCount;
  // Cleared before the early return, so without layers the nodes hold zero records and not those
  // of an earlier call.
  for (int i = 0; i <= n; ++i) nodeTable[At(i)].fill(0.0);
  if (layerCount < 1 || n < 1) return;
  for (int i = 0; i <= n; ++i) {
    // Layers 3 m and 4 m thick, L = 20, n = 100: node 25 lies at z = 500 x 0.01 = 5, in the second
    // layer, whose top is at 3. With r[3] = 10000 and r[7] = 500 its r[3] becomes 10000 + 500 x 2
    // = 11000.
    const double z = (i * pileLength) * (1.0 / n);
    // A node below the last layer takes the last layer.
    const int found = FindLayerHoldingDepth(
        layerCount, [&](int k) { return thickness[At(k - 1)]; }, z);
    const int layer = (found != 0 ? found : layerCount) - 1;
    double layerTop = 0.0;
    for (int j = 0; j < layer; ++j) layerTop += thickness[At(j)];
    PyMaterialParameters& row = nodeTable[At(i)];
    row = layerRecord[At(layer)];
    if (DepthRaisesModulus(SoilModelCodeOf(row))) {
      // Below the last layer the depth still counts from that layer's top.
      const double below = z - layerTop;
      row[3] = row[3] + row[7] * below;
      // A negative rate can carry the value through zero: 150 with a rate of -100 is -50 at 2 m
      // below the layer top, and is stored as 0.001.
      if (row[3] <= 0.001) row[3] = 0.001;
    }
  }
}

void TabulateNodeSoilModelCurves(const NodeCurveTableInputs& in,
                                 std::span<SoilModelCurveDeflections> deflection,
                                 std::span<SoilModelCurveDeflections> resistance) {
  for (std::size_t k = 0; k < in.Nodes.size(); ++k) {
    // Two indices run here: j finds the node in the input tables, k the row in the outputs. Node 7
    // listed third reads entry 6 and writes row 2. Listed numbers must start at 1, since a 0 would
    // wrap to a huge index.
    const std::size_t j = At(in.Nodes[k] - 1);
    SoilModelCurveDeflections& y = deflection[k];
    SoilModelCurveDeflections& p = resistance[k];
    y.fill(0.0);
    p.fill(0.0);
    const PyMaterialParameters& record = in.NodeTable[j];
    const int code = SoilModelCodeOf(record);
    if (!SoilModelHasCurve(code)) continue;
    SoilModelCurveInputs curve;
    curve.LoadType = in.LoadType;
    curve.CycleCount = in.CycleCount;
    curve.Diameter = in.Diameter;
    curve.Depth = in.Depth[j];
    curve.BendingStiffness = in.BendingStiffness[j];
    curve.Ultimate = in.Ultimate[j];
    curve.Second = in.Second[j];
    // Must come before the reference deflection below, which uses the modulus and Poisson's ratio
    // set here.
    SoilModelCurveModulus(code, record, curve.Modulus, curve.Poisson);
    curve.Reference = in.Reference[j];
    // For these two codes the table's reference deflection is replaced by one worked out from the
    // node's own modulus. With Poisson 0.25, Ultimate 650 and Modulus 10000 it is 0.9375 x 650 /
    // 6500 = 0.09375.
    if (code == kSoilModelSofteningRock || code == kSoilModelElasticPlastic)
      curve.Reference =
          (1.0 - curve.Poisson * curve.Poisson) * curve.Ultimate / (0.65 * curve.Modulus);
    // Takes the reference deflection settled above, so it has to follow the override; the loop
    // then evaluates the resistance at each of these points.
    ComputeSoilModelCurveYPoints(code, in.LoadType, in.Diameter, curve.Depth, curve.Reference, y);
    for (int t = 0; t < kSoilModelCurvePoints; ++t)
      EvaluateSoilModelCurve(code, curve, y[At(t)], p[At(t)]);
  }
}

void BuildSoilModelCurveTables(ModelStore& store) {
  const int n = store.Options.PileElementCount;
  // Leaves before the output is cleared, so tables from an earlier build stay in the store. The
  // upper bound also keeps the n+1 nodes within the scratch arrays.
  if (n < 1 || n > kMaxElements) return;
  const int nodes = n + 1;
  int m = store.Layers.Count;
  // Layers past the limit are dropped, and nodes deeper than the last one kept take its record. A
  // count of 0 gives every node a zero record.
  if (m > kMaxLayers) m = kMaxLayers;
  if (m < 0) m = 0;
  auto work = std::make_unique<CurveTableWork>();
  for (int j = 1; j <= m; ++j) {
    const SoilLayer& layer = store.Layers(j);
    const std::size_t k = At(j - 1);
    work->Thickness[k] = layer.Thickness;
    work->LayerType[k] = layer.SoilLayerType;
    work->BelowWater[k] = layer.BelowWaterTable;
    const int set = layer.MaterialSet;
    // A layer whose set number is outside the store's list keeps the zero record from the
    // allocation.
    if (set >= 1 && set <= store.MaterialSets.Count)
      work->LayerRecord[k] = store.MaterialSets(set).Parameters;
  }
  const NewPileSectionDefaults& section = store.NewSection;
  const double diameter = section.Dimensions(1);
  const double ei = section.ElasticModulus * section.SecondMomentOfArea;
  AssignLayerRecordsToNodes(n, store.PileLength, m, work->LayerType, work->BelowWater,
                            work->Thickness, work->LayerRecord,
                            std::span<PyMaterialParameters>(work->NodeTable.data(), At(nodes)));
  // Every node is listed in order, so output row i belongs to node i+1. The results are indexed
  // from 0 here, unlike the store's layers and output tables, and all nodes share the one
  // section's EI.
  for (int i = 0; i < nodes; ++i) {
    const std::size_t k = At(i);
    work->BendingStiffness[k] = ei;
    work->Nodes[k] = i + 1;
    work->Ultimate[k] = store.Results.UltimateResistance(1)(i);
    work->Depth[k] = store.Results.PyNodeDepth(i);
    work->Second[k] = store.Results.SecondUltimateResistance(i);
    work->Reference[k] = store.Results.ReferenceDeflection(i);
  }
  NodeCurveTableInputs in;
  in.ElementCount = n;
  in.LoadType = store.ModelLoadType;
  in.CycleCount = store.ModelLoadCycleCount;
  in.Depth = std::span<const double>(work->Depth.data(), At(nodes));
  in.NodeTable = std::span<const PyMaterialParameters>(work->NodeTable.data(), At(nodes));
  in.Ultimate = std::span<const double>(work->Ultimate.data(), At(nodes));
  in.Second = std::span<const double>(work->Second.data(), At(nodes));
  in.Reference = std::span<const double>(work->Reference.data(), At(nodes));
  in.Diameter = diameter;
  in.BendingStiffness = std::span<const double>(work->BendingStiffness.data(), At(nodes));
  in.Nodes = std::span<const int>(work->Nodes.data(), At(nodes));
  TabulateNodeSoilModelCurves(
      in, std::span<SoilModelCurveDeflections>(work->Deflection.data(), At(nodes)),
      std::span<SoilModelCurveDeflections>(work->Resistance.data(), At(nodes)));

  // Clears the whole tables, not just the rows written next, so a mesh coarser than the last
  // leaves no old rows behind its own.
  store.PyOutput.Deflection.Fill(0.0);
  store.PyOutput.Resistance.Fill(0.0);
  for (int i = 1; i <= nodes; ++i) {
    for (int t = 1; t <= kSoilModelCurvePoints; ++t) {
      store.PyOutput.Deflection(i, t) = work->Deflection[At(i - 1)][At(t - 1)];
      store.PyOutput.Resistance(i, t) = work->Resistance[At(i - 1)][At(t - 1)];
    }
  }
}

}  // namespace quelmar
