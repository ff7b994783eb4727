#pragma once
// Ultimate axial resistance of a single pile of one section by empirical
// methods: the shaft resistance of every node of an evenly divided pile,
// each by the method of its layer's soil kind and the pile type, and the end
// bearing at the tip, eased towards a weaker or stronger layer that lies
// within a zone of some pile widths above or below the tip. SI units.
#include <vector>

#include "kit/base/table.h"
#include "runs/axial_correlations.h"

namespace quelmar {

// A pile section: PileSectionKind and its four dimensions (m), as
// ComputeSectionProperties reads them. Dimension 1 is the width D.
struct AxialSection {
  int Kind = 0;
  Table1<double, 4> Dimensions;
};

// Per node 0 (pile head) .. n (tip), n + 1 entries each.
struct ShaftResistanceProfile {
  std::vector<double> Force;                     // kN, shaft resistance of the node
  std::vector<AxialLayerParameters> Parameters;  // the layer's record; [6] holds the
                                                 // friction angle where the driven-sand
                                                 // method works it out
  std::vector<double> EffectiveStress;           // kPa
  std::vector<double> TributaryLength;           // m
  std::vector<int> MethodTag;                    // the layer's method tag
};

// Shaft resistance of the n + 1 nodes of a pile of length L divided into n
// equal elements, on the section perimeter p. Every output is resized to
// n + 1 and cleared first; with n < 1 they are left empty.
void ComputeShaftResistanceByMethod(int n, double length, int pileType, double perimeter,
                                    const AxialLayerData& layers, ShaftResistanceProfile& out);

// Unit shaft resistance fs (kPa) of the method at a node, before the
// layer's limit: exposed for the checks of each method.
//   strength: Su (kPa) for clay, qu (MPa) for rock, the friction angle
//   (degrees) for driven sand; depth: the node's depth (bored sand).
double UnitShaftResistance(int method, const AxialLayer& layer, double strength,
                           double effectiveStress, double depth);

// Limiting unit shaft resistance of a driven pile in sand by friction angle
// (kPa): 47.8 up to 20 degrees, straight lines through 25, 30 and 35 degrees
// to 114.8 at 40 degrees and above.
double SandShaftLimitByAngle(double phi);

// End bearing at the tip depth as two forces (kN): on the gross area (the
// plugged base) and on the material area. A clay or sand tip takes the
// smallest of its own value and the values eased towards the layers within
// zoneAbove and zoneBelow pile widths; a rock layer on either side eases
// nothing. A null tip gives 0.
void ComputeTipEndBearing(const AxialSection& section, double tipDepth, double zoneAbove,
                          double zoneBelow, int pileType, const AxialLayerData& layers,
                          double& grossForce, double& materialForce);

// End bearing eased towards the layer above when its boundary lies within
// zoneAbove pile widths of the tip.
void ComputeEndBearingNearLayerAbove(const AxialSection& section, double tipDepth, double zoneAbove,
                                     int pileType, const AxialLayerData& layers, double& grossForce,
                                     double& materialForce);

// End bearing eased towards the layer below when its boundary lies within
// zoneBelow pile widths of the tip.
void ComputeEndBearingNearLayerBelow(const AxialSection& section, double tipDepth, double zoneBelow,
                                     int pileType, const AxialLayerData& layers, double& grossForce,
                                     double& materialForce);

// End bearing at the tip without easing: the correlations' forces for a
// clay, sand or rock tip; otherwise both forces are left as they were.
void ComputeEndBearingAtTip(const AxialSection& section, double tipDepth, int pileType,
                            const AxialLayerData& layers, double& grossForce,
                            double& materialForce);

}  // namespace quelmar
