#pragma once
// The kit's 3D scene: one scene at a time, built from vertices, polylines
// ("lines") and filled facets, each line and facet drawn in a material (a
// colour and a line width). Vertices, lines and facets are numbered from 1
// in the order they are added. Vertices pass through the current matrix as
// they are added; the scene keeps them in world coordinates.
//
// The view (eye, target, up), the lights and the parallel projection are set
// apart from the scene and survive a new scene. W3dProjectP and W3dPick use
// the viewport of the last render (or the one W3dViewport set).
//
// Plain C++: rendering into pictures, bitmaps and pages is kit/gl's; the
// software renderer here draws the same picture into a pixel buffer.
//
// Routines never throw. A bad argument records an error code (InfoError in
// kit/base/kit_error.h) and the call adds or changes nothing.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace quelmar {

// Error codes the 3D layer records.
inline constexpr int kErr3dFull = 70;      // the vertex, line or facet store is full
inline constexpr int kErr3dMaterial = 71;  // a material number outside 1..500 (or the capacity)
inline constexpr int kErr3dVertex = 72;    // a vertex number the scene does not hold
inline constexpr int kErr3dArgument = 73;  // a count, code, axis or list the routine cannot use
inline constexpr int kErr3dView = 74;      // the view or projection cannot place anything
inline constexpr int kErr3dNoGl = 75;      // no GL target selected, or GL could not render

inline constexpr int kW3dMaterialLimit = 500;
inline constexpr int kW3dDefaultVertices = 10000;
inline constexpr int kW3dDefaultLines = 5000;
inline constexpr int kW3dDefaultFacets = 5000;
inline constexpr int kW3dDefaultWidth = 1;
inline constexpr int kW3dDefaultColour = 0;  // black

// --- Building a scene -----------------------------------------------------------

// Empties the scene and sets its capacities; every material becomes black
// with line width 1, material 1 is current, and the current matrix becomes
// the identity. Capacities below 1 take the defaults; materials are capped
// at 500.
void W3dNewScene(int maxVertices = kW3dDefaultVertices, int maxMaterials = kW3dMaterialLimit,
                 int maxLines = kW3dDefaultLines, int maxFacets = kW3dDefaultFacets);

// Defines material m (1..500): colour r + 256 g + 65536 b and a line width in
// pixels (below 1 gives 1). Redefining changes what already uses it.
void W3dMaterial(int m, int rgb, int width);
// Makes material m current for the lines and facets added next.
void W3dMaterialN(int m);

// Appends n vertices, each through the current matrix.
void W3dVertices(std::span<const float> xs, std::span<const float> ys, std::span<const float> zs,
                 int n);
void W3dVertices(std::span<const double> xs, std::span<const double> ys, std::span<const double> zs,
                 int n);

// A polyline through n >= 2 vertex numbers, in the current material.
void W3dLine(std::span<const int> list, int n);
// A filled facet through n >= 3 vertex numbers, in the current material.
void W3dFacet(std::span<const int> list, int n);

// A surface of revolution about the current y axis: profile point k has the
// radius radii[k] and lies at y = axial[k]. Each of the np points becomes a
// ring of nseg vertices (angle 360 j / nseg from +x towards -z), and each
// pair of neighbouring rings nseg four-sided facets. Option 8 closes the
// base: one more facet over the first ring. Other options add nothing.
void W3dRevolve(std::span<const float> radii, std::span<const float> axial, int np, int nseg,
                int option);

inline constexpr int kW3dCountVertices = 1;
inline constexpr int kW3dCountLines = 2;
inline constexpr int kW3dCountFacets = 3;
// How many vertices (1), lines (2) or facets (3) the scene holds.
int W3dCount(int kind);

// 1..3: the least x, y, z over the vertices; 4..6: the greatest x, y, z. All
// are 0 for a scene without vertices. Coordinates that are not finite are
// left out (such a vertex keeps its number and is drawn nowhere).
float W3dExtent(int code);

// Gives one facet or line another material.
void W3dMaterialFacet(int facet, int m);
void W3dMaterialLine(int line, int m);

// --- The current matrix ---------------------------------------------------------
// 4 x 4, single precision, column-major (element [c * 4 + r] is row r of
// column c), column vectors: a vertex v is stored as C v. Rotations and
// translations multiply on the right (C := C R), so they act in the frame C
// has made.

void W3dMatrixIdentity();
void W3dMatrixSet(std::span<const float, 16> matrix);
void W3dMatrixGet(std::span<float, 16> matrix);
// R about x (axis 1): [[1,0,0],[0,c,-s],[0,s,c]]; about y (2):
// [[c,0,s],[0,1,0],[-s,0,c]]; about z (3): [[c,-s,0],[s,c,0],[0,0,1]].
void W3dRotate(double degrees, int axis);
void W3dTranslate(double dx, double dy, double dz);

// --- View, lights and projection -------------------------------------------

using W3dVector = std::array<float, 3>;

// The eye looks at the target; `up` fixes the vertical of the picture.
void W3dView(const W3dVector& eye, const W3dVector& target, const W3dVector& up);
// Up to 7 point lights, each with a colour. Until the first call one white
// light sits at the eye.
void W3dLights(std::span<const float> xs, std::span<const float> ys, std::span<const float> zs,
               std::span<const int> rgbs, int n);
// Type 0: a parallel projection, `half` across either side of the target,
// the height following the viewport's aspect ratio. Other types are refused.
void W3dProjection(int type, double half);
// The viewport in pixels that W3dProjectP and W3dPick map onto; every
// render sets it to the size it draws.
void W3dViewport(int width, int height);

// Where vertices v1..v2 land, as fractions of the area (0..1 from the left
// and 0..1 upwards; the area's units when they are the default 0..1). The
// single form takes v1 == v2.
void W3dProjectP(int v1, int v2, double& x, double& y);
void W3dProjectP(int v1, int v2, std::span<double> xs, std::span<double> ys);

// The nearest facet whose face is hit by the ray through the centre of
// pixel (px, py) of the viewport (from its top left); 0 for none. A facet
// seen exactly edge-on is not hit.
int W3dPick(int px, int py);

// --- Software rendering --------------------------------------------------------

// Opaque pixels from the top row down, each 0xRRGGBB.
struct W3dImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

// Draws the scene as kit/gl draws it: facets flat and two-sided, in the
// material colour times the clamped sum of the lights' diffuse terms; lines
// unlit at their width in pixels; facets pushed back so lines on them show.
// Sets the viewport. A view that places nothing gives the background only.
W3dImage W3dRenderSoftware(int width, int height, int backgroundRgb = 0xFFFFFF);

}  // namespace quelmar
