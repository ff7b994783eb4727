#pragma once
// Zone 1..9 of the normalised soil behaviour type chart (Robertson 1990) in
// which a reading's point (Fr, Qtn) lies, or 0 when no rule places it.
// Zones 5 to 8 are sand-like, every other zone (0 included) clay-like.
#include <span>

namespace quelmar {

// One vertex of a zone polygon: chart coordinates Fr (%) and Qtn.
struct ChartVertex {
  float Fr;
  float Qtn;
};

// The polygon of zone 1..9, an open list of vertices (the last joins the
// first); empty for any other zone.
std::span<const ChartVertex> SoilBehaviourZonePolygon(int zone);

// True when (fr, qtn) lies inside the polygon, on one of its edges or on a
// vertex. Points on an edge that two polygons share lie inside both; a
// point off the edges lies inside exactly one of two polygons that share an
// edge, so polygons that share their boundaries leave no gap between them.
bool PolygonContains(std::span<const ChartVertex> polygon, float fr, float qtn);

// The zone of (Fr, Qtn), both taken in single precision: the first of the
// polygons 1..9 that contains the point, else the rules at the chart frame
// (Fr 0.1..10, Qtn 1..1000) that continue the boundaries outwards.
int ClassifySoilBehaviourZone(double qtn, double fr);

// Zones 5, 6, 7 and 8.
inline bool IsSandLikeZone(int zone) { return zone >= 5 && zone <= 8; }

}  // namespace quelmar
