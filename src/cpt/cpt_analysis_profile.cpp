#include "cpt/cpt_analysis_profile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "kit/base/min_max.h"

namespace quelmar {

void RebuildCptAnalysisProfile(ModelStore& store) {
  CptAnalysisProfile& profile = store.CptProfile;
  const CptSoundingTable& table = store.CptSoundings;
  const int s = profile.Selection;
  if (s < 1 || s > table.Count || s > kMaxCptSoundings) {
    profile.Selection = 0;
    profile.PointCount = 2;
    profile.Depth.Fill(0.0);
    profile.Qc.Fill(0.0);
    return;
  }
  const CptSounding& sounding = table(s);
  const int n = std::clamp(sounding.ReadingCount, 0, kMaxCptReadings);
  profile.PointCount = n;
  double largest = std::numeric_limits<double>::lowest();
  for (int i = 1; i <= n; ++i) {
    profile.Depth(i) = sounding.Depth(i);
    profile.Qc(i) = sounding.Qc(i);
    largest = TakeLarger(largest, sounding.Qc(i));
  }
  profile.MaxQc = largest;
}

CptStatus SelectCptForAnalysis(ModelStore& store, int selection, double topOffset) {
  if (selection < 0 || selection > store.CptSoundings.Count) {
    return {CptStatusCode::kInvalidSelection, {}};
  }
  if (!(topOffset >= 0.0)) return {CptStatusCode::kInvalidOffset, {}};
  store.CptProfile.Selection = selection;
  store.CptProfile.TopDepth = topOffset;
  RebuildCptAnalysisProfile(store);
  store.Options.SoilDataSource = selection <= 0 ? kSoilDataFromLayers : kSoilDataFromCpt;
  return {};
}

namespace {

// Mean of values over the window of reading i: the readings k, scanned from
// the first, whose relative depth lies within lo..hi; the scan ends at the
// first reading below hi. A window that the scan finds empty (depths out of
// order) takes the reading's own value. With depths in order the members are
// the run of readings from the first at lo or below it to the last at hi, so
// the scan can start and end there and sums the same readings in the same
// order.
double WindowMean(int n, std::span<const double> r, std::span<const double> values, int i,
                  double lo, double hi, bool inOrder) {
  int first = 0;
  int last = n;
  if (inOrder) {
    first = static_cast<int>(std::lower_bound(r.begin(), r.begin() + n, lo) - r.begin());
    last = static_cast<int>(std::upper_bound(r.begin(), r.begin() + n, hi) - r.begin());
  }
  double sum = 0.0;
  int members = 0;
  for (int k = first; k < last; ++k) {
    if (r[k] > hi) break;
    if (lo <= r[k]) {
      sum += values[k];
      ++members;
    }
  }
  if (members == 0) return values[i];
  return sum / members;
}

}  // namespace

void ComputeEquivalentConeResistance(int n, std::span<const double> qc,
                                     std::span<const double> depth, double pileWidth,
                                     std::span<double> out) {
  n = std::min({n, static_cast<int>(qc.size()), static_cast<int>(depth.size()),
                static_cast<int>(out.size())});
  if (n <= 0) return;
  std::vector<double> r(n);
  bool inOrder = true;
  for (int i = 0; i < n; ++i) {
    r[i] = depth[i] - depth[0];
    if (i > 0 && !(r[i] >= r[i - 1])) inOrder = false;
  }
  const double h = 1.5 * pileWidth;

  std::vector<double> held(n);
  for (int i = 0; i < n; ++i) {
    const double lo = TakeLarger(r[i] - h, 0.0);
    const double hi = r[i] + h;
    const double m = WindowMean(n, r, qc, i, lo, hi, inOrder);
    if (m >= 1.3 * qc[i]) {
      held[i] = 1.3 * qc[i];
    } else if (0.7 * qc[i] >= m) {
      held[i] = 0.7 * qc[i];
    } else {
      held[i] = m;
    }
  }
  for (int i = 0; i < n; ++i) {
    const double lo = TakeLarger(r[i] - h, 0.0);
    const double hi = r[i] + h;
    out[i] = WindowMean(n, r, held, i, lo, hi, inOrder);
  }
}

void MapCptToPileNodes(int m, double pileWidth, std::span<const double> nodeDepths,
                       double topOffset, int n, std::span<const double> depth,
                       std::span<const double> qc, std::span<double> out) {
  const int lastNode =
      std::min({m, static_cast<int>(nodeDepths.size()) - 1, static_cast<int>(out.size()) - 1});
  for (int j = 0; j <= static_cast<int>(out.size()) - 1 && j <= m; ++j) out[j] = 0.0;
  n = std::min({n, static_cast<int>(depth.size()), static_cast<int>(qc.size())});
  if (m < 0 || n <= 1) return;

  std::vector<double> eq(n);
  ComputeEquivalentConeResistance(n, qc, depth, pileWidth, eq);

  const double first = depth[0];
  const double last = depth[n - 1];
  for (int j = 0; j <= lastNode; ++j) {
    const double x = nodeDepths[j] - topOffset;
    if (x <= first) {
      out[j] = 0.0;
    } else if (x > last) {
      out[j] = TakeLarger(eq[n - 1], 0.0);
    } else {
      for (int k = 1; k < n; ++k) {
        const double d0 = depth[k - 1];
        const double d1 = depth[k];
        if (d0 <= x && x <= d1) {
          const double a = TakeLarger(eq[k - 1], 0.0);
          const double b = TakeLarger(eq[k], 0.0);
          // Two readings at one depth bracket only that depth: take the lower one.
          out[j] = d1 > d0 ? a + (b - a) * (x - d0) / (d1 - d0) : b;
          break;
        }
      }
    }
  }
}

}  // namespace quelmar
