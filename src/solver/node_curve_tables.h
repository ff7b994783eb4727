#pragma once
// The 25-point soil spring curves of all pile nodes by two-digit soil model
// number, for the p-y output table: the nodes of a uniform mesh take the
// material record of the soil layer that holds them, and each node's curve
// is tabulated at the deflections of its code's point set.
#include <span>

#include "model/model_store.h"
#include "solver/two_digit_soil_curves.h"

namespace quelmar {

// Reads the model store (SI, as it always is: nothing is converted again):
// the element count, the soil layers (thickness, SoilLayerType, below-water
// flag, the material record of the layer's set), the single pile section
// (diameter, E, I of NewSection) and the pile length, the model load type
// and cycle count, and per node the first load case's ultimate resistance
// and the tables kept beside it (depth, second resistance, reference
// deflection). Writes store.PyOutput: both tables cleared, then the n+1
// rows of deflections and resistances. Nothing is written for a mesh
// outside 1..300 elements.
void BuildSoilModelCurveTables(ModelStore& store);

// Node i (0..n) of a uniform mesh lies at z = (i L) (1/n) and takes the
// record of the layer with top <= z < bottom (the last layer at or below
// its bottom). For codes 41, 43, 44, 51, 52 column 4 grows by column 8 x
// the node's depth below the layer top, and is at least 0.001. nodeTable:
// n+1 records, set whole.
void AssignLayerRecordsToNodes(int elementCount, double pileLength, int layerCount,
                               std::span<const int> layerType, std::span<const int> belowWater,
                               std::span<const double> thickness,
                               std::span<const PyMaterialParameters> layerRecord,
                               std::span<PyMaterialParameters> nodeTable);

struct NodeCurveTableInputs {
  int ElementCount = 0;  // the node table has n+1 rows
  int LoadType = 1;
  int CycleCount = 1;
  std::span<const double> Depth;                    // n+1
  std::span<const PyMaterialParameters> NodeTable;  // n+1
  std::span<const double> Ultimate;                 // n+1, Pu
  std::span<const double> Second;                   // n+1, Pc
  std::span<const double> Reference;                // n+1, yref
  double Diameter = 0.0;
  std::span<const double> BendingStiffness;  // n+1
  std::span<const int> Nodes;                // listed node numbers, 1-based
};

// Row k of each output belongs to the k-th listed node: 25 deflections and
// the 25 resistances there. A node whose code has no curve gets rows of 0.
void TabulateNodeSoilModelCurves(const NodeCurveTableInputs& in,
                                 std::span<SoilModelCurveDeflections> deflection,
                                 std::span<SoilModelCurveDeflections> resistance);

// English input of a two-digit material record to SI, by its code and the
// layer's SoilLayerType (slot numbers 1..8 as in the record). For records
// that a file or a listing holds in English units; the model store is SI
// already and is never converted again.
void ConvertSoilModelRecordToSi(int layerType, PyMaterialParameters& record);

}  // namespace quelmar
