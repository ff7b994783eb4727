#include "cpt/soil_behaviour_zone.h"

namespace quelmar {

bool PolygonContains(std::span<const ChartVertex> polygon, float fr, float qtn) {
  const int n = static_cast<int>(polygon.size());
  if (n < 3) return false;
  // Differences and products of single-precision values are exact in double,
  // so "on the edge" is an exact test.
  const double px = fr;
  const double py = qtn;
  bool inside = false;
  for (int k = 0; k < n; ++k) {
    double x1 = polygon[k].Fr;
    double y1 = polygon[k].Qtn;
    double x2 = polygon[(k + 1) % n].Fr;
    double y2 = polygon[(k + 1) % n].Qtn;
    const bool withinBox = px >= (x1 < x2 ? x1 : x2) && px <= (x1 < x2 ? x2 : x1) &&
                           py >= (y1 < y2 ? y1 : y2) && py <= (y1 < y2 ? y2 : y1);
    if (withinBox && (x2 - x1) * (py - y1) == (y2 - y1) * (px - x1)) return true;
    // Crossing test with each edge taken from its lower end, so that two
    // polygons sharing the edge compute the same crossing.
    if (y1 > y2) {
      const double tx = x1, ty = y1;
      x1 = x2;
      y1 = y2;
      x2 = tx;
      y2 = ty;
    }
    if (y1 <= py && py < y2) {
      const double xCross = x1 + (py - y1) * (x2 - x1) / (y2 - y1);
      if (px < xCross) inside = !inside;
    }
  }
  return inside;
}

int ClassifySoilBehaviourZone(double qtnValue, double frValue) {
  const float qtn = static_cast<float>(qtnValue);
  const float fr = static_cast<float>(frValue);
  for (int zone = 1; zone <= 9; ++zone) {
    if (PolygonContains(SoilBehaviourZonePolygon(zone), fr, qtn)) return zone;
  }
  // Outside the chart frame the boundaries run on from where they meet it.
  if (fr <= 0.1f) {
    if (qtn <= 10.0975456f) return 1;
    if (qtn <= 27.2106304f) return 5;
    if (qtn <= 156.1679535f) return 6;
    return 7;
  }
  if (qtn <= 1.0f) return 1;
  if (fr >= 10.0f) {
    if (qtn <= 7.8512893f) return 2;
    if (qtn <= 56.1577606f) return 3;
    return 9;
  }
  if (qtn < 1000.0f) return 0;
  if (fr <= 1.0107673f) return 7;
  if (fr <= 1.3869854f) return 6;
  if (fr <= 4.9368062f) return 8;
  return 9;
}

}  // namespace quelmar
