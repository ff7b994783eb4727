#pragma once
// The pile mesh: node depths from the pile head down, either generated from
// the section and layer boundaries or evenly spaced, and which pile section
// each element belongs to.
#include "model/model_store.h"
#include "model/node_load_remesh.h"

namespace quelmar {

// Fraction of the pile length that sets the element length scale of the
// automatic mesh, by MeshDensity 1..5; 0.0 for any other density.
double MeshTargetFraction(int meshDensity);

// The automatic mesh of a pile. Nodes are placed on depth 0, every layer
// boundary and every section bottom within the pile, and each interval
// between them is divided into equal elements no shorter than the length
// scale h (the larger of the density's fraction of the pile length and a
// tenth of the head section's first dimension), unless the interval itself
// is shorter. Boundaries within a thousandth of h of each other are one
// boundary (an element shorter than that would leave the stiffness matrix
// unsolvable): the group stands on the pile head or tip where it holds one,
// else on its first section bottom, else on its first boundary. The
// intervals keep the element counts they have between the boundaries merged
// only where they coincide, so the mesh is that of kCoincidentOnly with the
// elements inside a group taken out and no node moved by more than the
// tolerance. Writes the element count and all 301 node depths (those beyond
// the count are 0). Zero elements when fewer than two boundaries lie
// within the pile or the density is outside 1..5. Section and layer counts
// beyond their tables' bounds are held to the bounds.
//
// kCoincidentOnly merges only boundaries within kBoundaryTolerance, as
// earlier versions of the program did: the mesh that results stored by them
// were made on.
enum class BoundaryMerging { kNearBoundaries, kCoincidentOnly };
void GenerateAutomaticMesh(const PileSectionTable& sections, const SoilLayerTable& layers,
                           int meshDensity, int& elementCount, NodeTable& nodeDepths,
                           BoundaryMerging merging = BoundaryMerging::kNearBoundaries);

// A project file numbers its nodes, its node rows and its result profiles
// on the automatic mesh with only coincident boundaries merged, as every
// version of the file has. Where the mesh made now merges near boundaries,
// that mesh has more nodes: each element of it shorter than the merging
// tolerance is one node of the store's mesh, both of its nodes standing for
// that node.
struct FileMeshNodes {
  int ElementCount = 0;              // E of the file's mesh
  Table<int, 0, kMaxElements> Node;  // its node i (0 at the head): node Node(i) of the store's
  NodeTable Depth;                   // its node depths, m
};

// The file's mesh of the store's pile. True, with `file` filled, when the
// store's mesh is the automatic mesh of its pile and has fewer nodes than
// the file's mesh; false when the file numbers on the store's own mesh
// (manual meshing, no boundaries merged, or a mesh not made from the pile).
bool FindFileMeshNodes(const ModelStore& store, FileMeshNodes& file);

// Whether `depths` of a mesh of `elements` elements are the file's mesh of
// the store's pile as this program writes it: the automatic mesh made now
// merges near boundaries, the file's mesh has `elements` elements, and each
// of its nodes stands at the depth of the node of the mesh made now that it
// is. The store's own NodeDepths are not looked at.
bool DepthsOnFileMesh(const ModelStore& store, int elements, const NodeTable& depths);

// The element of the store's mesh (1..E) that file element j (1..file's E)
// lies in: the element between its nodes' nodes, or for an element the
// store's mesh made a node, the element on the side of that node where its
// mid-depth lies (the head's and the tip's element at the pile's ends).
int StoreElementOfFileElement(const FileMeshNodes& file, const ModelStore& store, int j);

// Whether depth z lies on the mesh boundary `boundary`, for a mesh whose
// boundaries merge within `tolerance`: the one rule by which the automatic
// and the manual mesh, the mesh editor and the node loads decide that a
// node stands on a boundary.
bool IsOnMeshBoundary(double z, double boundary, double tolerance);

// The merging tolerance of the store's mesh: a thousandth of its length
// scale (the automatic mesh's h, or the element length of a manual mesh),
// never below kBoundaryTolerance.
double MeshBoundaryTolerance(const ModelStore& store);

// The depth of a node placed at z in the store's mesh: the boundary the mesh
// keeps when z lies on one, else z itself.
double NodeDepthOnMeshBoundary(const ModelStore& store, double z);

// Refreshes the store's mesh after the sections or layers changed. With
// MeshGenerationMode 1 the automatic mesh sets PileElementCount and
// NodeDepths; otherwise PileLength becomes the sum of the section lengths
// and the PileElementCount elements are spaced evenly. Sets MinElementLength
// and MaxElementLength (the largest finite double and its negative when
// there is no element).
void ComputeNodeCoordinates(ModelStore& store);

// The layer thicknesses a run builds its soil from: those of the stored
// layers, except that a layer boundary the mesh merged with another
// boundary (with the automatic mesh's tolerance, or in manual meshing a
// thousandth of the element length) lies where the mesh keeps the group, so
// a node on a merged boundary is on the layer boundary too and the soil
// ends where the pile does. The stored thicknesses are not changed.
// Layers 1..layers.Count.
void ComputeMeshLayerThicknesses(const ModelStore& store, Table1<double, kMaxLayers>& thickness);
// The same for the trial pile of ComputeTrialLengthNodes.
void ComputeTrialMeshLayerThicknesses(const ModelStore& store, double trialLength,
                                      Table1<double, kMaxLayers>& thickness);

// The pile length the mesh is built from: the section lengths summed from
// the head down.
double SumOfSectionLengths(const PileSectionTable& sections);

// The mesh of a project just read from a file. The file holds NodeDepths
// only with results, so the mesh is made again as the analysis options do
// when they are filled: always with automatic meshing, and with manual
// meshing when the file held no depths (no results) or the stored depths do
// not make a mesh (nodes spaced evenly). Results this program wrote on the
// file's mesh (FindFileMeshNodes) are put back on the mesh made now.
// Results an earlier version made on an automatic mesh that did not merge
// near boundaries lie on no node of the mesh made now: they are no longer
// available (ResultsAvailable 0), and the next run makes them again; the
// project itself opens whole. The file's node
// rows are numbered on the earlier mesh: they are put on the nodes at their
// depths (NumberFileRowsOnMesh), and the rows that could not keep their
// depths are returned, to be named.
NodeLoadRemeshReport RefreshMeshAfterOpen(ModelStore& store);

// The mesh of a trial pile of length trialLength (one section, the model's
// layers, mode and density) for the pile length variation run, into
// store.LengthVariationNodeDepths. Returns the element count. The rest of
// the model is left unchanged.
int ComputeTrialLengthNodes(ModelStore& store, double trialLength);

// The pile section that holds depth z: the first section, from the head,
// whose top lies above z and whose bottom lies below it; a depth exactly on
// the boundary of two sections belongs to the section above it. 0 when no
// section holds z (above the head, below the tip, or no sections).
int FindSectionAtDepth(const PileSectionTable& sections, double z);

// The section of every element 1..elementCount, by the element's mid-depth
// as FindSectionAtDepth gives it. An element whose mid-depth lies in no
// section (below the tip) keeps the section of the element above it, and
// the first element then takes section 1, so no element is left without a
// section while the pile has one. Returns false, writing 0 for every
// element, when the pile has no section.
bool AssignElementSections(const PileSectionTable& sections, const NodeTable& nodeDepths,
                           int elementCount, Table1<int, kMaxElements>& sectionOfElement);

}  // namespace quelmar
