#pragma once
// The model in 3D, as the main window's 3D page shows it: the pile axis, a
// wall per soil layer, a plate at every node, the pile-head load symbols of
// the load case the model views show and, as the display options ask, the
// displacement, point and line loads. The build replaces the kit's scene and
// returns the tables picking needs; it writes nothing into the model.
//
// Facet numbering of the built scene (the picking contract): facets 1..L are
// the layer walls, L+1..L+n+1 the node plates of nodes 0..n, then the heads
// of the lateral, axial and moment symbols as far as drawn; facets above
// PickableObjectCount (the node loads) are not pickable.
#include <array>
#include <span>

#include "kit/base/table.h"
#include "model/model_store.h"
#include "views/3d/scene_building.h"
#include "views/core/model_view_options.h"

namespace quelmar {

inline constexpr int kHeadLoadHighlightMaterial = 497;
inline constexpr int kHeadLoadMaterial = 498;
inline constexpr int kLayerOutlineMaterial = 499;
inline constexpr int kHighlightMaterial = 500;
inline constexpr int kMaxSceneMaterials = 500;

// Per layer the vertex numbers of its box's four top corners, fourth corner
// first: entry (1, i) is where a level label of layer i is written.
using LayerCornerTable = Table2<int, 4, kMaxLayers>;

struct HeadLoadSymbolLines {
  int LateralLoadLine = 0;  // 0: not drawn
  int AxialLoadLine = 0;
  int MomentArcLine = 0;
};

struct Model3dPickTables {
  Table1<int, kMaxSceneMaterials> FacetMaterialTable;  // by facet number
  LayerCornerTable LayerTopCornerVertices;
  HeadLoadSymbolLines SymbolLines;
  int PickableObjectCount = 0;
  // The layer and element counts the scene was built with.
  int LayerCount = 0;
  int ElementCount = 0;
};

// x = y = 0 and z = top level - depth for nodes 0..n.
void ComputeNodeElevations(int n, const NodeTable& depths, double topLevel, std::span<double> x,
                           std::span<double> y, std::span<double> z);

// Line width of the pile axis and half side of the node plates by mesh.
int PileAxisLineWidth(const AnalysisOptions& options);
float NodeMarkerHalfSize(const AnalysisOptions& options);

// The symbols, with the current material, at a node point; S is the symbol
// size (a tenth of the total layer thickness). Lateral, axial and line-load
// symbols return their line (the shaft; the line joining the tails for a
// line-load segment), the moment arc its arc line.
void AddNodeMarker3d(Point3f p, float halfSize);
int AddLateralLoadArrow3d(Point3f p, float symbolSize);
int AddAxialLoadArrow3d(Point3f p, float symbolSize);
int AddLineLoadSegment3d(Point3f a, Point3f b, float symbolSize);
int AddMomentArc3d(Point3f p, float symbolSize);

// The scene; `loadCase` is the load case whose pile-head loads are drawn
// (0: none).
Model3dPickTables BuildModel3dScene(const ModelStore& store, const ModelViewDisplayOptions& options,
                                    int loadCase);

}  // namespace quelmar
