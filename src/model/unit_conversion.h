#pragma once
// Whole-model conversion between the SI units of the store and a set of
// English units, in place. These English units are the conversions' own and
// differ in places from the display units of the unit table; the factors
// never come from the unit table. Each value uses one factor in both
// directions, so converting there and back returns it up to rounding.

namespace quelmar {

struct ModelStore;

// English-to-SI factors: multiply an English value to get the SI value.
struct UnitConversionConstants {
  static constexpr double Foot = 0.3048;                                       // ft -> m
  static constexpr double PerFoot = 3.280839895013123;                         // 1/ft -> 1/m
  static constexpr double SquareFoot = 0.09290304;                             // ft^2 -> m^2
  static constexpr double FourthPowerFoot = 0.008630974841241602;              // ft^4 -> m^4
  static constexpr double Kip = 4.4482216152605;                               // kip -> kN
  static constexpr double KipPerFoot = 14.593902937206362;                     // kip/ft -> kN/m
  static constexpr double KipFoot = 1.3558179483314003;                        // kip.ft -> kN.m
  static constexpr double KipPerSquareFoot = 47.88025898033584;                // kip/ft^2 -> kPa
  static constexpr double PoundForce = 0.00444822162;                          // lbf -> kN
  static constexpr double PoundForcePerFoot = 0.014593902952755904;            // lbf/ft -> kN/m
  static constexpr double PoundForceFoot = 0.001355817949776;                  // lbf.ft -> kN.m
  static constexpr double PoundForcePerSquareFoot = 0.04788025903135139;       // psf -> kPa
  static constexpr double PoundForcePerCubicFoot = 0.15708746401362003;        // pcf -> kN/m^3
  static constexpr double PoundForcePerFourthPowerFoot = 0.5153788189423228;   // -> kN/m^4
  static constexpr double PoundForcePerSquareInch = 6.894757300514601;         // psi -> kPa
  static constexpr double PoundForcePerSquareInchMPa = 0.0068947573005146015;  // psi -> MPa
  static constexpr double TonPerSquareFoot = 0.10725177991111;                 // -> MPa
  // Rate of qc with depth, psi/ft -> MPa/m: the psi-to-MPa factor per foot,
  // as every other rate with depth is converted.
  static constexpr double QcRate = 0.02262059481796129;
};

// Direction 1 converts SI to English (divides by the factors); any other
// value (2 by convention) English to SI (multiplies). Converts the whole
// model, the CPT data and the depth list of the p-y curve tool.
void ConvertModelUnits(ModelStore& store, int direction);

// The same over the quantities the pile length variation run works on, with
// that run's own units in places (pound-force loads, psi qc parameters).
void ConvertModelUnitsForLengthVariation(ModelStore& store, int direction);

// One step of the pile-head stiffness table, held in SI. The second head
// value is a specified deflection under pile-head conditions 4 and 5 and
// the third a specified rotation under condition 5; rotations are never
// converted.
struct PileHeadStepValues {
  double HeadShear = 0.0;
  double HeadMoment = 0.0;
  double HeadRotation = 0.0;
  double HeadDeflection = 0.0;
};

// The project file holds the table in the display units of the project's
// unit system with fixed factors, whatever the condition it was made under
// (the file does not hold that condition): under the English system the
// head value in kip, the moment in kip.ft and the deflection in ft; in SI
// as the store holds it. Each value is written with the fewest digits that
// read back to the SI value exactly where such a value exists.
// A file's table is read by TakePileHeadTableFromFile
// (pile_head_table_file.h), which tells the condition from the file.
PileHeadStepValues PileHeadStepToFile(const PileHeadStepValues& si, int unitSystem);
// The step as a project file of either unit system gives it back (at most
// one unit in the last place from si): the run of an English project
// records these values, so that saving and reopening the project in either
// system keeps them bit for bit.
PileHeadStepValues PileHeadStepAsFileKeepsIt(const PileHeadStepValues& si);

// The pile-head condition the table was made under, which the run records
// (a table read from a project file: as its values tell); 0 when it is not
// known.
int PileHeadStiffnessCondition(const ModelStore& store);
// Whether the table's second head value is a specified deflection, and its
// third a specified rotation, under a condition (neither when it is 0).
bool PileHeadDeflectionGiven(int pileHeadCondition);
bool PileHeadRotationGiven(int pileHeadCondition);
// The step in display units: each head value converted as what it is
// under the condition; under an unknown condition (0) as the project file
// holds it. Each display value is the one whose conversion back gives the
// SI value exactly wherever such a value exists.
PileHeadStepValues PileHeadStepToDisplay(const PileHeadStepValues& si, int pileHeadCondition,
                                         int unitSystem);

}  // namespace quelmar
