#pragma once
// SolverModelData: the self-contained record of solver input that a run
// builds from the model store before its load cases, so that the solver
// never looks at the store again. Nodes are numbered 1..n+1 from the pile
// head down (element e joins nodes e and e+1), layers 1..L from the top,
// load cases 1..C. All values SI (m, kN, kPa, kN/m3; qc in MPa; batter and
// slope in degrees). The record is large (about 1.5 MB): heap-allocate it.
//
// Loads are already multiplied by the load factor F of the case's design
// approach; head and point moments enter with their sign reversed.
#include <span>

#include "kit/base/table.h"
#include "model/case_load_factor.h"
#include "model/model_store.h"

namespace quelmar {

struct PySoilProfile;

inline constexpr int kMomentCurvatureRowLength = kMaxMomentCurvaturePairs;  // 150

// Per node, n+1 entries each (node 1 = pile head).
struct SolverNodeData {
  Table1<double, kMaxNodes> NodeDepth;          // m
  Table1<double, kMaxNodes> NodePMultiplier;    // of the layer holding the node; 1 below the last
  Table1<double, kMaxNodes> NodeQc;             // MPa, equivalent cone resistance
  Table1<double, kMaxNodes> NodeSigmaV;         // kPa, total vertical stress
  Table1<double, kMaxNodes> NodeSigmaVE;        // kPa, effective vertical stress
  Table1<double, kMaxNodes> NodeSigmaW;         // kPa, pore water pressure
  Table1<double, kMaxNodes> NodeUnitWeight;     // kN/m3, average effective above
  Table1<double, kMaxNodes> NodeLateralSpring;  // kN/m, strut
  Table1<double, kMaxNodes> NodeRotationalSpring;  // kN m/rad
};

// Per element, n entries each.
struct SolverElementData {
  Table1<double, kMaxElements> ElementDiameter;   // m, width facing the soil
  Table1<double, kMaxElements> ElementEA;         // kN
  Table1<double, kMaxElements> ElementEI;         // kN m2
  Table1<double, kMaxElements> ElementE;          // kPa
  Table1<double, kMaxElements> ElementArea;       // m2, gross
  Table1<double, kMaxElements> ElementPerimeter;  // m
  Table1<double, kMaxElements> ElementPoisson;
  Table1<double, kMaxElements> ElementAs;  // m2, material area (shear term)
  Table1<double, kMaxElements> ElementShearCoefficient;
  Table1<int, kMaxElements> ElementBendingOption;     // BendingStiffnessOptionCode
  Table1<double, kMaxElements> ElementPlasticMoment;  // kN m
  Table1<int, kMaxElements> ElementMkCount;           // 0..150
  // Row e: the moment-curvature points of element e, first ElementMkCount set.
  Table2<double, kMaxElements, kMomentCurvatureRowLength> ElementCurvature;  // 1/m
  Table2<double, kMaxElements, kMomentCurvatureRowLength> ElementMoment;     // kN m
};

struct SolverModelData {
  int ElementCount = 0;   // n
  int LayerCount = 0;     // L
  int LoadCaseCount = 0;  // C

  SolverNodeData Nodes;
  SolverElementData Elements;

  // Per layer.
  Table1<double, kMaxLayers> LayerThickness;  // m
  Table1<double, kMaxLayers> LayerSurcharge;  // kPa at the layer top
  Table1<PyMaterialParameters, kMaxLayers> LayerParameters;
  Table1<int, kMaxLayers> LayerUserPyCount;
  Table2<double, kMaxLayers, kMaxUserPyPoints> LayerUserPyY;  // normalised deflections
  Table2<double, kMaxLayers, kMaxUserPyPoints> LayerUserPyP;  // normalised resistances
  Table1<double, kMaxLayers> LayerUserPuTop;                  // kN/m at the layer top
  Table1<double, kMaxLayers> LayerUserPuRate;                 // kN/m per m

  // Site.
  double WaterTableDepth = 0.0;  // m
  double PileBatter = 0.0;       // degrees
  double GroundSlope = 0.0;      // degrees

  // Per load case.
  Table1<int, kMaxLoadCases> CaseHeadCondition;
  Table1<double, kMaxLoadCases> CaseVerticalLoad;          // kN, x F
  Table1<double, kMaxLoadCases> CaseHeadValue1;            // kN or m, x F
  Table1<double, kMaxLoadCases> CaseHeadValue2;            // kN m or rad, x (-F)
  Table1<double, kMaxLoadCases> CaseHeadRotationalSpring;  // kN m/rad, not factored
  Table1<int, kMaxLoadCases> CaseLoadCycle;
  Table1<int, kMaxLoadCases> CasePointLoadFlag;
  Table1<int, kMaxLoadCases> CaseLineLoadFlag;
  Table1<int, kMaxLoadCases> CaseDisplacementLoadFlag;
  // (case, node): row c holds the n+1 nodes of case c.
  Table2<double, kMaxLoadCases, kMaxNodes> CaseNodeForce;         // kN
  Table2<double, kMaxLoadCases, kMaxNodes> CaseNodeMoment;        // kN m
  Table2<double, kMaxLoadCases, kMaxNodes> CaseNodeDisplacement;  // m
};

// The first count entries of a table as a 0-based span (entry Lo at index 0).
template <class T, int Lo, int Hi>
std::span<const T> Leading(const Table<T, Lo, Hi>& table, int count) {
  if (count < 0 || count > Table<T, Lo, Hi>::kSize)
    TableIndexFault(count, 0, Table<T, Lo, Hi>::kSize);
  return {table.data.data(), static_cast<std::size_t>(count)};
}
template <class T, int Lo, int Hi>
std::span<T> Leading(Table<T, Lo, Hi>& table, int count) {
  if (count < 0 || count > Table<T, Lo, Hi>::kSize)
    TableIndexFault(count, 0, Table<T, Lo, Hi>::kSize);
  return {table.data.data(), static_cast<std::size_t>(count)};
}
// Row `row` of a Table2, its first count entries.
template <class T, int N1, int N2>
std::span<const T> LeadingOfRow(const Table2<T, N1, N2>& table, int row, int count) {
  if (count < 0 || count > N2) TableIndexFault(count, 0, N2);
  return {&table(row, 1), static_cast<std::size_t>(count)};
}
// The whole row-major storage of a Table2 (rows of N2 entries).
template <class T, int N1, int N2>
std::span<const T> AllRows(const Table2<T, N1, N2>& table) {
  return {table.data.data(), table.data.size()};
}

// Fills `data` from the store for elementCount elements (store.NodeDepths),
// layerCount layers and loadCaseCount load cases (1..C). Changes nothing in
// the store. Needs at least one element.
void BuildSolverModelData(const ModelStore& store, int elementCount, int layerCount,
                          int loadCaseCount, SolverModelData& data);

// Lateral line-load intensity (kN/m) at each of the n+1 nodes of
// store.NodeDepths, interpolated linearly over the rows of the line-load
// table (0 with fewer than two rows, above the first row and below the last).
void ComputeNodeLineLoads(const ModelStore& store, int elementCount, std::span<double> intensity);

// The soil layers of the record (parameters, thicknesses, surcharges) as
// the p-y computations read them.
void FillPySoilProfile(const SolverModelData& data, PySoilProfile& profile);

// Steps of the build, shared with the build for a trial pile length.
// Every table to 0, the counts to 0.
void ClearSolverModelData(SolverModelData& data);
// Element `element` from a pile section: properties, width facing the soil,
// shear coefficient, bending option and moment-curvature points.
void FillElementFromSection(const PileSection& section, int element, SolverElementData& elements);
// Layers 1..data.LayerCount from their material sets, and the site scalars.
void FillLayersAndSite(const ModelStore& store, SolverModelData& data);
// Per node at data's node depths: vertical stresses, p-multiplier, cone
// resistance. Needs the layers filled.
void FillNodeSoilData(const ModelStore& store, SolverModelData& data);

}  // namespace quelmar
