/*
 * Holds one scene of vertices, polylines and facets plus one view, and derives plane coordinates,
 * lit facet colours and pick results from them by parallel projection. Vertices pass through the
 * current matrix as they are added, so later matrix changes leave stored points alone. Lines and
 * facets refer to vertices by 1-based numbers that are checked on entry, which is why the later
 * code indexes without checking. Projecting and picking build a fresh Frame from scene and view on
 * each call, so its depth range follows the scene's contents. A rejected call records a kit error
 * and leaves scene, matrix and view unchanged.
 */
#include "kit/scene3d/scene3d.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "kit/base/kit_error.h"
#include "kit/scene3d/scene_data.h"

namespace quelmar {

namespace scene3d {
namespace {

using Matrix = std::array<float, 16>;

// Column-major like every matrix here, so elements 12, 13 and 14 hold the translation.
constexpr Matrix kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr int kMaxLights = 7;

struct State {
  Scene scene;
  ViewState view;
  Matrix matrix = kIdentity;
  // Material numbers start at 1, so the table has one slot more than the limit and slot 0 is never
  // selectable. Filling it here gives the table its entries even before W3dNewScene is called.
  State() { scene.materials.assign(static_cast<std::size_t>(kW3dMaterialLimit) + 1, Material{}); }
};

// The static is built on the first call, so the state exists no matter which function is used
// first.
State& The() {
  static State state;
  return state;
}

// C := C M, both column-major, in single precision.
void RightMultiply(Matrix& c, const Matrix& m) {
  // The product is built aside because each column of the result needs entries of the old c.
  // Multiplying on the right makes the newest transform act on a point first: after a translate
  // and then a rotate, a point is turned and then moved.
  Matrix r{};
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += c[k * 4 + row] * m[col * 4 + k];
      r[col * 4 + row] = sum;
    }
  }
  c = r;
}

// Treats the point as having a fourth coordinate of 1 and leaves out the matrix's bottom row, so
// there is no perspective divide.
std::array<float, 3> Transform(const Matrix& c, float x, float y, float z) {
  std::array<float, 3> out{};
  for (int row = 0; row < 3; ++row) {
    out[row] = c[row] * x + c[4 + row] * y + c[8 + row] * z + c[12 + row];
  }
  return out;
}

bool ValidMaterial(const Scene& s, int m) { return m >= 1 && m <= s.maxMaterials; }

// Checks a vertex list; records the error and returns false when it names a
// vertex the scene lacks.
bool ValidList(const Scene& s, std::span<const int> list, int n, int least) {
  // The test against least comes first and rules out a negative n, so the cast to an unsigned size
  // cannot wrap. The list may be longer than n; the rest is ignored.
  if (n < least || static_cast<std::size_t>(n) > list.size()) {
    RecordKitError(kErr3dArgument);
    return false;
  }
  const int count = static_cast<int>(s.vertices.size());
  for (int i = 0; i < n; ++i) {
    if (list[i] < 1 || list[i] > count) {
      RecordKitError(kErr3dVertex);
      return false;
    }
  }
  return true;
}

// Adds all n points or none, since both checks come before the first push. Double input is
// narrowed to float before the matrix is applied, so both overloads compute in the same precision.
template <typename T>
void AddVertices(std::span<const T> xs, std::span<const T> ys, std::span<const T> zs, int n) {
  State& st = The();
  if (n < 0 || static_cast<std::size_t>(n) > xs.size() || static_cast<std::size_t>(n) > ys.size() ||
      static_cast<std::size_t>(n) > zs.size()) {
    RecordKitError(kErr3dArgument);
    return;
  }
  // The sum is taken in long long so that a large n cannot overflow int and slip under the limit.
  if (static_cast<long long>(st.scene.vertices.size()) + n > st.scene.maxVertices) {
    RecordKitError(kErr3dFull);
    return;
  }
  for (int i = 0; i < n; ++i) {
    st.scene.vertices.push_back(Transform(st.matrix, static_cast<float>(xs[i]),
                                          static_cast<float>(ys[i]), static_cast<float>(zs[i])));
  }
}

double Dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vec3 Sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double Length(const Vec3& a) { return std::sqrt(Dot(a, a)); }
Vec3 Scale(const Vec3& a, double k) { return {a[0] * k, a[1] * k, a[2] * k}; }
Vec3 OfFloat(const std::array<float, 3>& p) { return {p[0], p[1], p[2]}; }

bool Finite(const Vec3& v) {
  return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

}  // namespace

const Scene& CurrentScene() { return The().scene; }
const ViewState& CurrentView() { return The().view; }

// Gives fractions of the view area: the target lands on (0.5, 0.5), and a point halfWidth to its
// right gets fx = 0.5 + 0.5 = 1. fy grows upwards. Points outside the view give values outside
// 0..1; nothing is clamped.
void Frame::ToArea(const std::array<float, 3>& p, double& fx, double& fy) const {
  const Vec3 d = Sub(OfFloat(p), target);
  fx = 0.5 + Dot(d, right) / (2.0 * halfWidth);
  fy = 0.5 + Dot(d, up) / (2.0 * halfHeight);
}

void Frame::ToPixel(const std::array<float, 3>& p, double& px, double& py, double& depth) const {
  double fx = 0.0;
  double fy = 0.0;
  ToArea(p, fx, fy);
  px = fx * width;
  // Pixel rows count downwards while fy grows upwards, hence the flip. Depth then runs from 0 on
  // the near plane to 1 on the far plane.
  py = (1.0 - fy) * height;
  depth = (Dot(Sub(OfFloat(p), eye), forward) - nearDistance) / (farDistance - nearDistance);
}

// Builds a square set of unit axes, the half sizes and the depth range. An unusable view returns
// early, before the axes are set, so callers must test valid before using the result.
Frame MakeFrame(const Scene& scene, const ViewState& view, int width, int height) {
  Frame f;
  f.width = width;
  f.height = height;
  f.eye = OfFloat(view.eye);
  f.target = OfFloat(view.target);
  const Vec3 toTarget = Sub(f.target, f.eye);
  const double distance = Length(toTarget);
  // The negated comparisons also reject NaN, which a plain "half <= 0.0" would let through.
  if (width <= 0 || height <= 0 || !(view.half > 0.0) || !std::isfinite(view.half) ||
      !(distance > 0.0) || !std::isfinite(distance) || !Finite(OfFloat(view.up))) {
    return f;
  }
  f.forward = Scale(toTarget, 1.0 / distance);
  Vec3 right = Cross(f.forward, OfFloat(view.up));
  if (Length(right) < 1e-12) {
    // The up vector lies along the line of sight: any vertical will do.
    const Vec3 z{0.0, 0.0, 1.0};
    const Vec3 y{0.0, 1.0, 0.0};
    // Takes an axis well away from the line of sight, so the cross product cannot vanish again.
    // Looking along (0, 0, -1) with up (0, 0, 1) selects y, giving right (1, 0, 0) and up (0, 1,
    // 0). A zero up vector ends here too.
    right = Cross(f.forward, std::abs(f.forward[2]) < 0.9 ? z : y);
  }
  f.right = Scale(right, 1.0 / Length(right));
  // Both factors are unit length and perpendicular, so the result needs no scaling. It replaces
  // the caller's up vector, which may lean towards the line of sight.
  f.up = Cross(f.right, f.forward);
  f.halfWidth = view.half;
  // Keeps the scale equal in both directions: a half-width of 10 in an 800 by 400 viewport gives a
  // half-height of 5.
  f.halfHeight = view.half * static_cast<double>(height) / static_cast<double>(width);

  // Near and far planes enclose the scene's box, with a margin so that
  // nothing on the box's faces is cut.
  double lo = 0.0;
  // A scene without finite vertices keeps the range 0..1, so its frame can still be valid.
  double hi = 1.0;
  bool any = false;
  Vec3 mn{};
  Vec3 mx{};
  for (const auto& v : scene.vertices) {
    const Vec3 p = OfFloat(v);
    if (!Finite(p)) continue;  // drawn nowhere; it must not move the planes
    for (int k = 0; k < 3; ++k) {
      // The first finite vertex seeds both bounds; starting from zero would pull the origin into
      // the box.
      mn[k] = any ? std::min(mn[k], p[k]) : p[k];
      mx[k] = any ? std::max(mx[k], p[k]) : p[k];
    }
    any = true;
  }
  if (any) {
    lo = std::numeric_limits<double>::max();
    hi = std::numeric_limits<double>::lowest();
    // The line of sight may cross the box at a slant, so any corner can be the nearest or
    // farthest. Each bit of corner selects one axis: 5 (binary 101) takes the largest x, the
    // smallest y and the largest z.
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 c{(corner & 1) ? mx[0] : mn[0], (corner & 2) ? mx[1] : mn[1],
                   (corner & 4) ? mx[2] : mn[2]};
      const double d = Dot(Sub(c, f.eye), f.forward);
      lo = std::min(lo, d);
      hi = std::max(hi, d);
    }
    // The second term keeps the planes apart when the scene has no depth. A flat scene seen face
    // on at distance 10 has lo = hi = 10 and gets a margin of 0.01, so the planes stand at 9.99
    // and 10.01. The near distance may be negative, which keeps geometry behind the eye in range.
    const double margin = std::max(1e-3 * (hi - lo), 1e-3 * std::max(1.0, std::abs(hi)));
    lo -= margin;
    hi += margin;
  }
  f.nearDistance = lo;
  f.farDistance = hi;
  f.valid = std::isfinite(lo) && std::isfinite(hi) && hi > lo;
  return f;
}

// Newell's method: summing over all edges uses every vertex, so collinear leading points do no
// harm. The result is not unit length; for a flat facet it is twice the area. The unit square
// (0,0,0), (1,0,0), (1,1,0), (0,1,0) gives (0, 0, 2), towards the side from which the vertices run
// anticlockwise.
Vec3 FacetNormal(const Scene& scene, const Primitive& facet) {
  Vec3 n{0.0, 0.0, 0.0};
  const std::size_t k = facet.vertices.size();
  for (std::size_t i = 0; i < k; ++i) {
    const auto& a = scene.vertices[static_cast<std::size_t>(facet.vertices[i] - 1)];
    // The modulo closes the outline by pairing the last vertex with the first.
    const auto& b = scene.vertices[static_cast<std::size_t>(facet.vertices[(i + 1) % k] - 1)];
    n[0] += (static_cast<double>(a[1]) - b[1]) * (static_cast<double>(a[2]) + b[2]);
    n[1] += (static_cast<double>(a[2]) - b[2]) * (static_cast<double>(a[0]) + b[0]);
    n[2] += (static_cast<double>(a[0]) - b[0]) * (static_cast<double>(a[1]) + b[1]);
  }
  return n;
}

// This is the mean of the corner points, not the centre of area. The floor of 1 on the count
// avoids dividing by zero for an empty list.
Vec3 FacetCentroid(const Scene& scene, const Primitive& facet) {
  Vec3 c{0.0, 0.0, 0.0};
  for (int v : facet.vertices) {
    const auto& p = scene.vertices[static_cast<std::size_t>(v - 1)];
    for (int k = 0; k < 3; ++k) c[k] += p[k];
  }
  return Scale(c, 1.0 / static_cast<double>(std::max<std::size_t>(1, facet.vertices.size())));
}

// Until W3dLights has been called, one white light sits at the eye. Once it has, its list is used
// even when empty, and LitFacetColour then gives black.
std::vector<Light> ActiveLights(const ViewState& view) {
  if (view.lightsSet) return view.lights;
  return {Light{view.eye, 0xFFFFFF}};
}

// Swaps the byte order: the kit's colours carry red in the low byte, the pixel carries it in bits
// 16 to 23. Pure red, 255, becomes 0xFF0000.
std::uint32_t PixelOfRgb(int rgb) {
  return (static_cast<std::uint32_t>(rgb & 255) << 16) |
         (static_cast<std::uint32_t>((rgb >> 8) & 255) << 8) |
         static_cast<std::uint32_t>((rgb >> 16) & 255);
}

// Gives one flat diffuse colour for the whole facet, measured at its centroid. Light does not
// weaken with distance, and there is no ambient share, so a facet that no light faces is black.
std::uint32_t LitFacetColour(const Scene& scene, const ViewState& view, const Frame& frame,
                             const Primitive& facet) {
  Vec3 n = FacetNormal(scene, facet);
  const double len = Length(n);
  // A facet without area has no direction to light. The negated test also catches a NaN length
  // from non-finite vertices.
  if (!(len > 0.0)) return 0;
  n = Scale(n, 1.0 / len);
  // Two-sided: the side the viewer sees faces back along the line of sight.
  if (Dot(n, frame.forward) > 0.0) n = Scale(n, -1.0);
  const Vec3 centre = FacetCentroid(scene, facet);
  double sum[3] = {0.0, 0.0, 0.0};
  for (const Light& light : ActiveLights(view)) {
    const Vec3 toLight = Sub(OfFloat(light.position), centre);
    const double d = Length(toLight);
    // A light exactly on the centroid has no direction, and the division below would fail.
    if (!(d > 0.0)) continue;
    const double cosine = std::max(0.0, Dot(n, toLight) / d);
    sum[0] += cosine * (light.rgb & 255) / 255.0;
    sum[1] += cosine * ((light.rgb >> 8) & 255) / 255.0;
    sum[2] += cosine * ((light.rgb >> 16) & 255) / 255.0;
  }
  const int rgb = scene.materials[static_cast<std::size_t>(facet.material)].rgb;
  const int channel[3] = {rgb & 255, (rgb >> 8) & 255, (rgb >> 16) & 255};
  int out[3];
  for (int k = 0; k < 3; ++k) {
    // Several lights can add up to more than 1, so the sum is capped to keep each channel within
    // 0..255. A channel of 200 under a sum of 0.5 gives 100.
    out[k] = static_cast<int>(std::lround(channel[k] * std::min(1.0, sum[k])));
  }
  return PixelOfRgb(out[0] + 256 * out[1] + 65536 * out[2]);
}

}  // namespace scene3d

using scene3d::The;

// --- Building ---------------------------------------------------------------------

void W3dNewScene(int maxVertices, int maxMaterials, int maxLines, int maxFacets) {
  scene3d::Scene& s = The().scene;
  // Replaces geometry, limits and materials together. The matrix is reset further down, but the
  // view, lights and viewport carry over to the new scene.
  s = scene3d::Scene{};
  s.maxVertices = maxVertices >= 1 ? maxVertices : kW3dDefaultVertices;
  s.maxMaterials =
      maxMaterials >= 1 ? std::min(maxMaterials, kW3dMaterialLimit) : kW3dMaterialLimit;
  s.maxLines = maxLines >= 1 ? maxLines : kW3dDefaultLines;
  s.maxFacets = maxFacets >= 1 ? maxFacets : kW3dDefaultFacets;
  s.materials.assign(static_cast<std::size_t>(s.maxMaterials) + 1, scene3d::Material{});
  s.current = 1;
  The().matrix = scene3d::kIdentity;
}

void W3dMaterial(int m, int rgb, int width) {
  scene3d::Scene& s = The().scene;
  if (!scene3d::ValidMaterial(s, m)) {
    RecordKitError(kErr3dMaterial);
    return;
  }
  // Lines and facets store the material's number, not its colour, so redefining a material also
  // changes those already built with it.
  s.materials[static_cast<std::size_t>(m)] = {rgb & 0xFFFFFF, std::max(1, width)};
}

void W3dMaterialN(int m) {
  scene3d::Scene& s = The().scene;
  if (!scene3d::ValidMaterial(s, m)) {
    RecordKitError(kErr3dMaterial);
    return;
  }
  // Affects only lines and facets added from now on, since each one copies the current number when
  // it is created.
  s.current = m;
}

void W3dVertices(std::span<const float> xs, std::span<const float> ys, std::span<const float> zs,
                 int n) {
  scene3d::AddVertices(xs, ys, zs, n);
}

void W3dVertices(std::span<const double> xs, std::span<const double> ys, std::span<const double> zs,
                 int n) {
  scene3d::AddVertices(xs, ys, zs, n);
}

void W3dLine(std::span<const int> list, int n) {
  scene3d::Scene& s = The().scene;
  if (!scene3d::ValidList(s, list, n, 2)) return;
  if (static_cast<int>(s.lines.size()) >= s.maxLines) {
    RecordKitError(kErr3dFull);
    return;
  }
  s.lines.push_back({std::vector<int>(list.begin(), list.begin() + n), s.current});
}

void W3dFacet(std::span<const int> list, int n) {
  scene3d::Scene& s = The().scene;
  if (!scene3d::ValidList(s, list, n, 3)) return;
  if (static_cast<int>(s.facets.size()) >= s.maxFacets) {
    RecordKitError(kErr3dFull);
    return;
  }
  s.facets.push_back({std::vector<int>(list.begin(), list.begin() + n), s.current});
}

// Turns a profile of np points about the y axis into np rings of nseg vertices joined by
// four-cornered facets. With np = 3 and nseg = 8 that is 24 vertices and 16 facets, or 17 when
// option 8 closes the first ring.
void W3dRevolve(std::span<const float> radii, std::span<const float> axial, int np, int nseg,
                int option) {
  scene3d::State& st = The();
  scene3d::Scene& s = st.scene;
  if (np < 2 || nseg < 3 || static_cast<std::size_t>(np) > radii.size() ||
      static_cast<std::size_t>(np) > axial.size()) {
    RecordKitError(kErr3dArgument);
    return;
  }
  const bool closeBase = option == 8;
  const long long newVertices = static_cast<long long>(np) * nseg;
  const long long newFacets = static_cast<long long>(np - 1) * nseg + (closeBase ? 1 : 0);
  // Both limits are checked before anything is added, so a full scene never receives part of a
  // body.
  if (static_cast<long long>(s.vertices.size()) + newVertices > s.maxVertices ||
      static_cast<long long>(s.facets.size()) + newFacets > s.maxFacets) {
    RecordKitError(kErr3dFull);
    return;
  }
  // Must be read before the vertices are pushed: it is the 1-based number of the first new one, on
  // which all the facets' numbers rest.
  const int first = static_cast<int>(s.vertices.size()) + 1;
  for (int k = 0; k < np; ++k) {
    for (int j = 0; j < nseg; ++j) {
      const double angle = 2.0 * std::numbers::pi * j / nseg;
      const float x = static_cast<float>(radii[k] * std::cos(angle));
      // The minus sign makes the points run in the positive sense about y, the same sense as
      // W3dRotate with axis 2.
      const float z = static_cast<float>(-radii[k] * std::sin(angle));
      s.vertices.push_back(scene3d::Transform(st.matrix, x, axial[k], z));
    }
  }
  // Relies on the vertices having been stored ring by ring. The modulo joins the last segment to
  // the first without duplicate seam points: with first = 1 and nseg = 8, vertex(1, 8) is 1 + 8 +
  // 0 = 9.
  auto vertex = [&](int ring, int j) { return first + ring * nseg + (j % nseg); };
  for (int k = 0; k + 1 < np; ++k) {
    for (int j = 0; j < nseg; ++j) {
      // With positive radii and rising axial values, this order of corners makes the facet normal
      // point outwards.
      s.facets.push_back(
          {{vertex(k, j), vertex(k, j + 1), vertex(k + 1, j + 1), vertex(k + 1, j)}, s.current});
    }
  }
  if (closeBase) {
    scene3d::Primitive base{{}, s.current};
    for (int j = 0; j < nseg; ++j) base.vertices.push_back(vertex(0, j));
    s.facets.push_back(std::move(base));
  }
}

int W3dCount(int kind) {
  const scene3d::Scene& s = The().scene;
  switch (kind) {
    case kW3dCountVertices: return static_cast<int>(s.vertices.size());
    case kW3dCountLines: return static_cast<int>(s.lines.size());
    case kW3dCountFacets: return static_cast<int>(s.facets.size());
    default: RecordKitError(kErr3dArgument); return 0;
  }
}

// Codes 1 to 3 give the smallest x, y and z, and 4 to 6 the largest: code 5 has axis (5 - 1) % 3 =
// 1 and so returns the largest y. Without a finite coordinate on that axis the result is 0, which
// looks the same as a real extent of 0.
float W3dExtent(int code) {
  const scene3d::Scene& s = The().scene;
  if (code < 1 || code > 6) {
    RecordKitError(kErr3dArgument);
    return 0.0f;
  }
  // Coordinates that are not numbers (or infinite) are left out.
  const int axis = (code - 1) % 3;
  bool any = false;
  float value = 0.0f;
  for (const auto& v : s.vertices) {
    if (!std::isfinite(v[axis])) continue;
    value = !any ? v[axis] : code <= 3 ? std::min(value, v[axis]) : std::max(value, v[axis]);
    any = true;
  }
  return value;
}

// Facets are numbered from 1 in the order they were added, the same number that W3dPick returns.
void W3dMaterialFacet(int facet, int m) {
  scene3d::Scene& s = The().scene;
  if (facet < 1 || facet > static_cast<int>(s.facets.size())) {
    RecordKitError(kErr3dArgument);
    return;
  }
  if (!scene3d::ValidMaterial(s, m)) {
    RecordKitError(kErr3dMaterial);
    return;
  }
  s.facets[static_cast<std::size_t>(facet - 1)].material = m;
}

void W3dMaterialLine(int line, int m) {
  scene3d::Scene& s = The().scene;
  if (line < 1 || line > static_cast<int>(s.lines.size())) {
    RecordKitError(kErr3dArgument);
    return;
  }
  if (!scene3d::ValidMaterial(s, m)) {
    RecordKitError(kErr3dMaterial);
    return;
  }
  s.lines[static_cast<std::size_t>(line - 1)].material = m;
}

// --- The current matrix -------------------------------------------------------------

void W3dMatrixIdentity() { The().matrix = scene3d::kIdentity; }

void W3dMatrixSet(std::span<const float, 16> matrix) {
  std::copy(matrix.begin(), matrix.end(), The().matrix.begin());
}

void W3dMatrixGet(std::span<float, 16> matrix) {
  std::copy(The().matrix.begin(), The().matrix.end(), matrix.begin());
}

// A positive angle turns anticlockwise when seen from the tip of the axis: 90 degrees about axis 3
// takes (1, 0, 0) to (0, 1, 0).
void W3dRotate(double degrees, int axis) {
  if (axis < 1 || axis > 3 || !std::isfinite(degrees)) {
    RecordKitError(kErr3dArgument);
    return;
  }
  const double radians = degrees * std::numbers::pi / 180.0;
  const float c = static_cast<float>(std::cos(radians));
  const float s = static_cast<float>(std::sin(radians));
  scene3d::Matrix r = scene3d::kIdentity;
  // Column-major: r[col * 4 + row].
  auto set = [&r](int row, int col, float v) { r[col * 4 + row] = v; };
  switch (axis) {
    case 1: set(1, 1, c), set(1, 2, -s), set(2, 1, s), set(2, 2, c); break;
    case 2: set(0, 0, c), set(0, 2, s), set(2, 0, -s), set(2, 2, c); break;
    default: set(0, 0, c), set(0, 1, -s), set(1, 0, s), set(1, 1, c); break;
  }
  // The rotation joins the current matrix on the right, so it acts in the axes that earlier calls
  // have already turned and moved.
  scene3d::RightMultiply(The().matrix, r);
}

// The shift follows the axes as already turned: after a rotation of 90 degrees about axis 3, a
// translation by (1, 0, 0) puts the origin at (0, 1, 0).
void W3dTranslate(double dx, double dy, double dz) {
  scene3d::Matrix t = scene3d::kIdentity;
  t[12] = static_cast<float>(dx);
  t[13] = static_cast<float>(dy);
  t[14] = static_cast<float>(dz);
  scene3d::RightMultiply(The().matrix, t);
}

// --- View, lights and projection ---------------------------------------------------

void W3dView(const W3dVector& eye, const W3dVector& target, const W3dVector& up) {
  // Nothing is checked here. An eye equal to the target shows up only when a frame is built:
  // W3dProjectP then records kErr3dView, while W3dPick returns 0.
  scene3d::ViewState& v = The().view;
  v.eye = eye;
  v.target = target;
  v.up = up;
}

void W3dLights(std::span<const float> xs, std::span<const float> ys, std::span<const float> zs,
               std::span<const int> rgbs, int n) {
  if (n < 0 || n > scene3d::kMaxLights || static_cast<std::size_t>(n) > xs.size() ||
      static_cast<std::size_t>(n) > ys.size() || static_cast<std::size_t>(n) > zs.size() ||
      static_cast<std::size_t>(n) > rgbs.size()) {
    RecordKitError(kErr3dArgument);
    return;
  }
  scene3d::ViewState& v = The().view;
  v.lights.clear();
  for (int i = 0; i < n; ++i) v.lights.push_back({{xs[i], ys[i], zs[i]}, rgbs[i] & 0xFFFFFF});
  // Set even for n = 0, which is how a caller turns off the default light at the eye.
  v.lightsSet = true;
}

void W3dProjection(int type, double half) {
  if (type != 0) {
    RecordKitError(kErr3dArgument);
    return;
  }
  // A half-width that is not positive is kept: it draws the background only.
  The().view.half = half;
}

void W3dViewport(int width, int height) {
  The().view.viewportWidth = width;
  The().view.viewportHeight = height;
}

// Projects vertices v1 to v2, both included, to fractions of the view area rather than pixels. The
// viewport still matters, because its shape sets the vertical scale and a size of zero makes the
// frame invalid.
void W3dProjectP(int v1, int v2, std::span<double> xs, std::span<double> ys) {
  const scene3d::Scene& s = The().scene;
  const scene3d::ViewState& v = The().view;
  const int count = static_cast<int>(s.vertices.size());
  if (v1 < 1 || v2 < v1 || v2 > count) {
    RecordKitError(kErr3dVertex);
    return;
  }
  const std::size_t n = static_cast<std::size_t>(v2 - v1 + 1);
  if (xs.size() < n || ys.size() < n) {
    RecordKitError(kErr3dArgument);
    return;
  }
  const scene3d::Frame f = scene3d::MakeFrame(s, v, v.viewportWidth, v.viewportHeight);
  if (!f.valid) {
    RecordKitError(kErr3dView);
    return;
  }
  for (std::size_t i = 0; i < n; ++i) {
    f.ToArea(s.vertices[static_cast<std::size_t>(v1 - 1) + i], xs[i], ys[i]);
  }
}

void W3dProjectP(int v1, int v2, double& x, double& y) {
  if (v1 != v2) {
    RecordKitError(kErr3dArgument);
    return;
  }
  // Seeded with the caller's values, so x and y come back unchanged when the call below fails.
  double xs[1] = {x};
  double ys[1] = {y};
  W3dProjectP(v1, v2, std::span<double>(xs), std::span<double>(ys));
  x = xs[0];
  y = ys[0];
}

// Casts a ray through the centre of the pixel and returns the 1-based number of the nearest facet
// hit, or 0 for none, for a point outside the viewport or for an unusable view.
int W3dPick(int px, int py) {
  const scene3d::Scene& s = The().scene;
  const scene3d::ViewState& v = The().view;
  const scene3d::Frame f = scene3d::MakeFrame(s, v, v.viewportWidth, v.viewportHeight);
  if (!f.valid || px < 0 || py < 0 || px >= f.width || py >= f.height) return 0;
  using scene3d::Vec3;
  // Undoes ToPixel for the middle of the pixel: with a width of 100, px = 99 gives (0.995 - 0.5) *
  // 2 = 0.99 half-widths to the right. The row is flipped in the same way.
  const double sx = ((px + 0.5) / f.width - 0.5) * 2.0 * f.halfWidth;
  const double sy = (0.5 - (py + 0.5) / f.height) * 2.0 * f.halfHeight;
  // The ray starts on the plane through the eye, square to the line of sight.
  const Vec3 origin{f.eye[0] + f.right[0] * sx + f.up[0] * sy,
                    f.eye[1] + f.right[1] * sx + f.up[1] * sy,
                    f.eye[2] + f.right[2] * sx + f.up[2] * sy};
  const Vec3& dir = f.forward;
  int best = 0;
  double bestT = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < s.facets.size(); ++i) {
    const auto& vs = s.facets[i].vertices;
    const Vec3 a = scene3d::OfFloat(s.vertices[static_cast<std::size_t>(vs[0] - 1)]);
    // Splits the facet into a fan of triangles around its first vertex; a facet of five vertices
    // is tested as three triangles.
    for (std::size_t k = 1; k + 1 < vs.size(); ++k) {
      const Vec3 b = scene3d::OfFloat(s.vertices[static_cast<std::size_t>(vs[k] - 1)]);
      const Vec3 c = scene3d::OfFloat(s.vertices[static_cast<std::size_t>(vs[k + 1] - 1)]);
      const Vec3 e1 = scene3d::Sub(b, a);
      const Vec3 e2 = scene3d::Sub(c, a);
      const Vec3 p = scene3d::Cross(dir, e2);
      // The sign of det tells which side faces the ray. Only its size is tested, so facets can be
      // picked from both sides. Scaling the tolerance by the edge lengths makes the test
      // independent of the model's size.
      const double det = scene3d::Dot(e1, p);
      // Seen edge-on (or without area): the ray meets no face.
      if (std::abs(det) <= 1e-9 * scene3d::Length(e1) * scene3d::Length(e2) || det == 0.0) continue;
      const Vec3 t0 = scene3d::Sub(origin, a);
      // u and w are the hit's weights along the two edges; the hit lies in the triangle when
      // neither is negative and their sum is at most 1.
      const double u = scene3d::Dot(t0, p) / det;
      if (u < 0.0 || u > 1.0) continue;
      const Vec3 q = scene3d::Cross(t0, e1);
      const double w = scene3d::Dot(dir, q) / det;
      if (w < 0.0 || u + w > 1.0) continue;
      const double t = scene3d::Dot(e2, q) / det;
      // t is the signed distance from the eye's plane and may be negative, so a facet behind the
      // eye can be picked, in keeping with depth planes that enclose the whole scene. On an exact
      // tie the facet added first wins.
      if (t < bestT) {
        bestT = t;
        best = static_cast<int>(i) + 1;
      }
    }
  }
  return best;
}

}  // namespace quelmar
