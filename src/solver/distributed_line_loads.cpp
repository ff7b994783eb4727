/*
 * Turns a lateral load profile, listed at some of the pile's nodes, into a load vector with a
 * force and a moment per node. BuildProfile gathers the listed points and interpolates an
 * intensity at every node, ElementLoaded picks the elements within the listed depths, and
 * AddLinearLineLoad adds each one's share to its two nodes. The capped variant follows the same
 * path but scales the intensities per element and limits them by a value that depends on the
 * displacement, so its result holds only for the displacement passed in.
 */
#include "solver/distributed_line_loads.h"

#include <array>

#include "kit/base/min_max.h"
#include "model/interpolation.h"
#include "model/model_store.h"

namespace quelmar {

namespace {

inline std::size_t At(int k) { return static_cast<std::size_t>(k); }

// The listed depths and intensities, and the intensity at every node.
struct LoadProfile {
  // Entries in use in Depth and Value; NodeIntensity is filled for all nodes of the pile instead.
  int Count = 0;
  std::array<double, kMaxNodes> Depth{};
  std::array<double, kMaxNodes> Value{};
  std::array<double, kMaxNodes> NodeIntensity{};
};

void BuildProfile(int elementCount, std::span<const double> z, std::span<const int> nodeNumbers,
                  std::span<const double> values, LoadProfile& profile) {
  profile.Count = static_cast<int>(nodeNumbers.size());
  if (profile.Count > kMaxNodes) profile.Count = kMaxNodes;
  for (int m = 0; m < profile.Count; ++m) {
    // Node numbers are 1-based, and values is indexed by node, not by position in the list. The
    // numbers must run down the pile, since ElementLoaded takes the first and last depths as the
    // limits.
    const int node = nodeNumbers[At(m)];
    profile.Depth[At(m)] = z[At(node - 1)];
    profile.Value[At(m)] = values[At(node - 1)];
  }
  const std::span<const double> x(profile.Depth.data(), At(profile.Count));
  const std::span<const double> v(profile.Value.data(), At(profile.Count));
  for (int i = 0; i <= elementCount; ++i)
    profile.NodeIntensity[At(i)] = InterpolateQuadratic(profile.Count, x, v, z[At(i)]);
}

// An element carries load when both its ends lie within the listed depths;
// outside them the profile says nothing, and nothing is loaded.
bool ElementLoaded(const LoadProfile& profile, double top, double bottom) {
  // Tested first, as an empty list would make the index below -1.
  if (profile.Count < 2) return false;
  return top >= profile.Depth[0] && bottom <= profile.Depth[At(profile.Count - 1)];
}

}  // namespace

void AddLinearLineLoad(int upperNode, double length, double q1, double q2,
                       std::span<double> result) {
  const std::size_t f = At(2 * upperNode - 2);  // force of the upper node, 0-based
  const double l2 = length * length;
  result[f] = result[f] + length * (7.0 * q1 + 3.0 * q2) * 0.05;
  result[f + 1] = result[f + 1] + l2 * (3.0 * q1 + 2.0 * q2) * 0.016666666666666666;
  result[f + 2] = result[f + 2] + length * (3.0 * q1 + 7.0 * q2) * 0.05;
  result[f + 3] = result[f + 3] - l2 * (2.0 * q1 + 3.0 * q2) * 0.016666666666666666;
}

void DistributeLateralLoadProfile(int elementCount, std::span<const double> z,
                                  std::span<const int> nodeNumbers, std::span<const double> values,
                                  std::span<double> result) {
  // Cleared because elements add to it: an inner node collects shares from the elements above and
  // below.
  for (int k = 0; k < 2 * elementCount + 2; ++k) result[At(k)] = 0.0;
  LoadProfile profile;
  BuildProfile(elementCount, z, nodeNumbers, values, profile);
  for (int e = 1; e <= elementCount; ++e) {
    const std::size_t i = At(e - 1);
    if (!ElementLoaded(profile, z[i], z[i + 1])) continue;
    AddLinearLineLoad(e, z[i + 1] - z[i], profile.NodeIntensity[i], profile.NodeIntensity[i + 1],
                      result);
  }
}

void DistributeCappedLateralLoadProfile(int elementCount, std::span<const double> z,
                                        std::span<const double> factor,
                                        std::span<const double> addend,
                                        std::span<const double> values,
                                        std::span<const double> displacement,
                                        std::span<double> result,
                                        std::span<const int> nodeNumbers) {
  // The displacement is read after this, so it must not share storage with result.
  for (int k = 0; k < 2 * elementCount + 2; ++k) result[At(k)] = 0.0;
  LoadProfile profile;
  BuildProfile(elementCount, z, nodeNumbers, values, profile);
  for (int e = 1; e <= elementCount; ++e) {
    const std::size_t i = At(e - 1);
    if (!ElementLoaded(profile, z[i], z[i + 1])) continue;
    const double length = z[i + 1] - z[i];
    // Deflection at mid-length of a cubic beam element: the mean of the end deflections plus
    // length / 8 times the difference of the end rotations.
    const double mid = (displacement[2 * i] + displacement[2 * i + 2]) / 2.0 +
                       (length / 8.0) * (displacement[2 * i + 1] - displacement[2 * i + 3]);
    const double cap = factor[i] * mid + addend[i];
    // The cap limits from above only, and each end separately. With factor 2, addend 5 and mid
    // 0.01 it is 5.02: an intensity of 4 scales to 8 and is cut to 5.02, while 1 scales to 2 and
    // stays.
    const double q1 = TakeSmaller(cap, factor[i] * profile.NodeIntensity[i]);
    const double q2 = TakeSmaller(cap, factor[i] * profile.NodeIntensity[i + 1]);
    AddLinearLineLoad(e, length, q1, q2, result);
  }
}

}  // namespace quelmar
