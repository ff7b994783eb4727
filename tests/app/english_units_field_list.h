#pragma once
// Every number field and grid column a user types into, by dialog, with the
// quantity of the unit table it holds; and the fields not typed by the
// English-unit tests, with the reason. Ids are the templates' own.
#include <vector>

#include "app/english_units_fields.h"

namespace quelmar::app_test {

inline const std::vector<FieldUnit>& EnglishUnitFields() {
  using Q = Quantity;
  static const std::vector<FieldUnit> fields = {
      // Define Pile Section: length, modulus, Poisson's ratio; the four
      // dimensions of an H section, and of a user-defined section (width,
      // second moment of area, area, perimeter).
      {222, 1062, 0, Q::kLength, ""},
      {222, 1086, 0, Q::kStress, ""},
      {222, 1685, 0, Q::kNone, ""},
      {222, 1061, 0, Q::kPileDimension, "H section"},
      {222, 1063, 0, Q::kPileDimension, "H section"},
      {222, 1064, 0, Q::kPileDimension, "H section"},
      {222, 1067, 0, Q::kPileDimension, "H section"},
      {222, 1061, 0, Q::kPileDimension, "user-defined"},
      {222, 1063, 0, Q::kSecondMoment, "user-defined"},
      {222, 1064, 0, Q::kArea, "user-defined"},
      {222, 1067, 0, Q::kPileDimension, "user-defined"},
      // Plastic Moment; the moment-curvature pairs.
      {221, 1553, 0, Q::kMoment, ""},
      {219, 1551, 1, Q::kCurvature, ""},
      {219, 1551, 2, Q::kMoment, ""},

      // Define Soil Layers: water table depth, the
      // layers' bottoms.
      {173, 1433, 0, Q::kLength, ""},
      {173, 1425, 4, Q::kLength, ""},
      // Define Soil Material: the unit weight, and the rows of models whose
      // rows hold each kind of quantity: an elastic-plastic clay (Su, its
      // rate, E, its rate, Poisson's ratio), a massive rock (UCS, its rate,
      // Poisson's ratio; mi, Em, its rate, GSI), an elastic subgrade (Kh, its
      // rate).
      {170, 1369, 0, Q::kUnitWeight, ""},
      {170, 1370, 0, Q::kStress, "elastic-plastic clay"},
      {170, 1371, 0, Q::kUnitWeight, "elastic-plastic clay"},
      {170, 1372, 0, Q::kStress, "elastic-plastic clay"},
      {170, 1375, 0, Q::kUnitWeight, "elastic-plastic clay"},
      {170, 1376, 0, Q::kNone, "elastic-plastic clay"},
      {170, 1370, 0, Q::kStress, "massive rock"},
      {170, 1371, 0, Q::kUnitWeight, "massive rock"},
      {170, 1376, 0, Q::kNone, "massive rock"},
      {170, 1398, 0, Q::kNone, "massive rock"},
      {170, 1404, 0, Q::kStress, "massive rock"},
      {170, 1407, 0, Q::kUnitWeight, "massive rock"},
      {170, 1408, 0, Q::kNone, "massive rock"},
      {170, 1370, 0, Q::kUnitWeight, "elastic subgrade"},
      {170, 1371, 0, Q::kUnitWeightGradient, "elastic subgrade"},
      // Intact rock modulus, its rate of change with depth, GSI.
      {273, 1720, 0, Q::kStress, ""},
      {273, 1721, 0, Q::kUnitWeight, ""},
      {273, 1722, 0, Q::kNone, ""},
      // User-defined p-y curve: Pu at the layer top and its rate; the
      // curve's y/D and p/Pu.
      {165, 1351, 0, Q::kLineLoad, ""},
      {165, 1352, 0, Q::kSpringModulus, ""},
      {165, 1353, 2, Q::kNone, ""},
      {165, 1353, 3, Q::kNone, ""},
      // P-y curve tool: the depth of a curve.
      {151, 1317, 0, Q::kLength, ""},
      // P-y curve compare: deflection and resistance of the curve to compare.
      {181, 1204, 2, Q::kLength, ""},
      {181, 1204, 3, Q::kLineLoad, ""},

      // Define Pile Head Loads, by the pile-head condition.
      {227, 1571, 0, Q::kForce, ""},
      {227, 1572, 0, Q::kForce, "condition 1"},
      {227, 1573, 0, Q::kMoment, "condition 1"},
      {227, 1574, 0, Q::kMoment, "condition 3"},
      {227, 1572, 0, Q::kLength, "condition 4"},
      {227, 1572, 0, Q::kLength, "condition 5"},
      {227, 1573, 0, Q::kNone, "condition 5"},
      // The pile-head load table, by the row's condition.
      {177, 1460, 2, Q::kForce, ""},
      {177, 1460, 3, Q::kForce, "condition 1"},
      {177, 1460, 4, Q::kMoment, "condition 1"},
      {177, 1460, 7, Q::kMoment, "condition 3"},
      {177, 1460, 5, Q::kLength, "condition 4"},
      {177, 1460, 5, Q::kLength, "condition 5"},
      {177, 1460, 6, Q::kNone, "condition 5"},
      // Point loads, soil displacements, line loads, struts and springs.
      {154, 1130, 3, Q::kForce, ""},
      {154, 1130, 4, Q::kMoment, ""},
      {156, 1323, 3, Q::kLength, ""},
      {158, 1326, 3, Q::kLineLoad, ""},
      {168, 1345, 3, Q::kLineLoad, ""},
      {168, 1345, 4, Q::kMoment, ""},

      // Surcharge at each layer's top.
      {163, 1358, 3, Q::kStress, ""},
      // Settlement: Ms, Ke, Eb; each layer's shaft and end-bearing resistance.
      {201, 1524, 0, Q::kNone, ""},
      {201, 1525, 0, Q::kNone, ""},
      {201, 1526, 0, Q::kStress, ""},
      {201, 1527, 2, Q::kStress, ""},
      {201, 1527, 3, Q::kStress, ""},
      // Pile batter and ground slope, in degrees.
      {133, 1075, 0, Q::kNone, ""},
      {133, 1078, 0, Q::kNone, ""},
      // Group effect: each layer's p-multiplier.
      {123, 1117, 2, Q::kNone, ""},
      // Analysis setting: largest deflection, tolerance.
      {235, 1158, 0, Q::kLength, ""},
      {235, 1159, 0, Q::kNone, ""},
      // The special analyses' ranges.
      {232, 1591, 0, Q::kNone, ""},
      {232, 1592, 0, Q::kNone, ""},
      {236, 1601, 0, Q::kNone, ""},
      {236, 1602, 0, Q::kNone, ""},
      {240, 1618, 0, Q::kLength, ""},
      {240, 1619, 0, Q::kLength, ""},
      // Edit Mesh: the node depths.
      {205, 1537, 2, Q::kLength, ""},

      // CPT Manager: the depth of the sounding's top below the pile head.
      {256, 1640, 0, Q::kLength, ""},
      // CPT options of a sounding.
      {264, 1046, 0, Q::kUnitWeight, ""},
      {264, 1049, 0, Q::kUnitWeight, ""},
      {264, 1051, 0, Q::kNone, ""},
      {264, 1053, 0, Q::kStress, ""},
      {264, 1156, 0, Q::kNone, ""},
      // Edit CPT Data: qc, fs, u2 of each reading.
      {213, 1038, 3, Q::kConeResistance, ""},
      {213, 1038, 4, Q::kSleeveFriction, ""},
      {213, 1038, 5, Q::kPorePressure, ""},
      // Display Options: the largest qc of the CPT profile.
      {161, 1678, 0, Q::kConeResistance, ""},
  };
  return fields;
}

inline const std::vector<FieldExemption>& EnglishUnitExemptions() {
  static const std::vector<FieldExemption> exempt = {
      {101, 0, -1, "text fields: the project's title block"},
      {170, 1416, -1, "text field: the material's name"},
      {173, 1434, -1, "read-only: the pile head's elevation"},
      {235, 1160, -1, "hidden: the first load step is not offered"},
      {213, 1038, 2, "read-only: a reading's depth"},
      {264, 1042, -1, "disabled: the ground level is the site's"},
      {264, 1433, -1, "disabled: the groundwater depth is the site's"},
      {264, 1194, -1, "disabled: the drill-out depth is not offered"},
      {173, 1425, 3, "read-only: a layer's top is the bottom of the layer above"},
      {165, 1353, 1, "the point's number"},
      {181, 1204, 1, "the point's number"},
      {213, 1038, 1, "the reading's number"},
      {103, 0, -1, "p-y curve output: the nodes' depths, read-only"},
      {255, 0, -1, "p-y curve results for all nodes: results"},
      {247, 1653, -1, "text field: the design approach's name"},
      {213, 1153, -1, "text field: the sounding's name"},
      {247, 1643, -1, "load partial factors: no unit, tried by the partial-factor tests"},
      {247, 1644, -1, "material partial factors: no unit, tried by the partial-factor tests"},
      {216, 1550, -1, "section depths and lengths shown read-only; the option is a combo"},
      {129, 0, -1, "the run's progress, shown read-only while it runs"},
      {179, 0, -1,
       "p-y curve test: depth, water, surcharge and cycles of a curve drawn at once, not "
       "stored"},
      {231, 0, -1,
       "typical value: handed to the soil material dialog's field as shown, in the "
       "field's display unit"},
      {243, 0, -1, "c-phi typical values: handed to the soil material dialog's field as shown"},
      {206, 0, -1, "CPT file manager: its distance is the CPT Manager's, typed there"},
      {142, 0, -1, "p-y curve result table: results"},
      {183, 0, -1, "calculation summary: results"},
      {211, 0, -1, "CPT data table: results of the interpretation"},
      {234, 0, -1, "strength reduction results"},
      {265, 0, -1, "pile head results"},
      {271, 0, -1, "analysis results"},
      {192, 0, -1, "output window: a chart's axis limits, in the units the chart shows"},
      {230, 0, -1, "user analysis data: a chart's overlay from a file, after a run"},
      {239, 0, -1, "plot style: a chart's axis limits, in the units the chart shows"},
      {249, 0, -1, "CPT plot layout: a chart's axis limits, in the units the chart shows"},
      {269, 0, -1, "format axis: a chart's axis limits, in the units the chart shows"},
  };
  return exempt;
}

}  // namespace quelmar::app_test
