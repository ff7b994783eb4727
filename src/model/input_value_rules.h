#pragma once
// The limits of every number the user puts into the model, in one table.
// The dialogs refuse a typed value outside its rule, the project reader a
// stored one (where the rule says so) and a run a model that holds one, so a
// value a dialog refuses is refused from a file too. Limits are in the
// model's own units (m, kN, kPa, degrees); a dialog turns what it shows into
// these before comparing.
#include <span>
#include <string>

namespace quelmar {

// The largest magnitude of a physical input: far beyond any real project,
// yet small enough that the products the program forms of a few such values
// (stiffness times length cubed, load times factor, ...) stay finite.
inline constexpr double kLargestInput = 1.0e30;

// Largest magnitude of a level, depth, thickness or length (m): a hundred
// kilometres, far beyond any pile or site, far below where the arithmetic
// of the levels overflows.
inline constexpr double kMaxModelLength = 1.0e5;

// What a rule's value measures, for writing it in the user's units: by the
// rule's unit ("m" a length, "kPa" a stress, ...) unless the rule says so.
enum class RuleQuantity {
  kByUnit,
  kCptPressure,    // sleeve friction and pore pressure: psi in English units
  kPileDimension,  // a pile section's width or thickness (m): in in English units
};

enum NumberLimitKind : unsigned {
  kBothIncluded = 0,
  kAboveLow = 1u << 0,   // Low itself refused (a diameter, a unit weight)
  kBelowHigh = 1u << 1,  // High itself refused (a friction angle of 90)
};

struct InputValueRule {
  const char* Name = "";  // what the rule is about: "pile section length"
  double Low = -kLargestInput;
  double High = kLargestInput;
  unsigned Limits = kBothIncluded;
  const char* Unit = "";  // of Low and High as messages write them: "m"
  bool Integer = false;
  // The project reader refuses a file holding a value outside the rule;
  // otherwise only a run refuses it (the program itself may store such a
  // value while the model is being edited, and a file must not be lost
  // for it).
  //
  // The reader refuses only what no dialog can show or mend; each rule that
  // sets this says why beside it.
  bool ReaderRefuses = false;
  RuleQuantity Quantity = RuleQuantity::kByUnit;
};

namespace input_rules {

// Pile sections.
inline constexpr InputValueRule kSectionLength{"pile section length", 0.0, kMaxModelLength,
                                               kAboveLow, "m"};
inline constexpr InputValueRule kElasticModulus{"elastic modulus", 0.0, kLargestInput, kAboveLow,
                                                "kPa"};
inline constexpr InputValueRule kSectionPoissonsRatio{"Poisson's ratio", -1.0, 0.5, kAboveLow};
// A section dimension (the inside diameter of a pipe may be 0).
inline constexpr InputValueRule kSectionDimension{"section dimension", 0.0, kLargestInput,
                                                  kAboveLow};
inline constexpr InputValueRule kInsideDiameter{"inside diameter", 0.0, kLargestInput,
                                                kBothIncluded, "m"};

// Soil layers and site.
inline constexpr InputValueRule kLayerThickness{"soil layer thickness", 0.0, kMaxModelLength,
                                                kAboveLow, "m"};
inline constexpr InputValueRule kWaterTableDepth{"water table depth", 0.0, kMaxModelLength,
                                                 kBothIncluded, "m"};
inline constexpr InputValueRule kSoilLevel{"level", -kMaxModelLength, kMaxModelLength,
                                           kBothIncluded, "m"};
// 0 is a value: the layer gives no soil reaction (scour, liquefaction). The
// group-effect dialog shows every multiplier, so a file holding a negative
// one opens and the run refuses it.
inline constexpr InputValueRule kPMultiplier{"p-multiplier", 0.0, kLargestInput};
// A ground slope or pile batter: the dialog's fields take -45 to 45 degrees.
inline constexpr InputValueRule kSlopeAngle{"slope angle", -45.0, 45.0, kBothIncluded, "degrees"};
inline constexpr InputValueRule kSurcharge{"surcharge", -kLargestInput, kLargestInput,
                                           kBothIncluded, "kPa"};

// P-y material sets: the model code, one of the catalogue's 1..33; the rules every model shares,
// and the test of the values a model needs above zero (the shown value at least this much).
// A code outside the catalogue is no model the material dialog can show, so the reader
// refuses it.
inline constexpr InputValueRule kPyModelCode{
    "p-y model code", 1.0, 33.0, kBothIncluded, "", true, true};
inline constexpr InputValueRule kFrictionAngle{"friction angle", 0.0, 90.0, kBelowHigh, "degrees"};
inline constexpr InputValueRule kSoilPoissonsRatio{"Poisson's ratio", -1.0, 0.5, kAboveLow};
inline constexpr InputValueRule kSoilUnitWeight{"unit weight", 0.0, 1000.0, kBothIncluded, "kN/m3"};
inline constexpr InputValueRule kMaterialValueAboveZero{"material value", 1.0e-8, kLargestInput,
                                                        kBothIncluded};

// Settlement.
inline constexpr InputValueRule kFlexibilityFactorMs{"flexibility factor Ms", 1.0e-5,
                                                     kLargestInput};
inline constexpr InputValueRule kEffectiveLengthKe{"effective length coefficient Ke", 0.0,
                                                   kLargestInput};
inline constexpr InputValueRule kBaseStiffnessEb{"soil stiffness at the pile base Eb", 0.1,
                                                 kLargestInput, kBothIncluded, "kPa"};
inline constexpr InputValueRule kSettlementResistance{"ultimate resistance", 0.0, kLargestInput,
                                                      kBothIncluded, "kPa"};

// Analysis settings. The dialog shows the maximum deflection and the
// tolerance, so a file holding one outside its rule opens and a run refuses
// it. No dialog shows the initial load step or the iterations per step: a
// value outside these could never be mended, and the program never writes
// one, so the reader refuses it.
inline constexpr InputValueRule kMaxDeflection{"maximum deflection", 0.00001, 10000.0,
                                               kBothIncluded, "m"};
inline constexpr InputValueRule kConvergenceTolerance{"convergence tolerance", 1.0e-8, 0.01};
// A fraction of the full load.
inline constexpr InputValueRule kInitialLoadStep{
    "initial load step", 0.0, 1.0, kAboveLow, "", false, true};
// The load-step history of a load case holds 1500 steps, and no run ever
// takes more. A file of an earlier version holding more opens with 1500
// (its runs took no more either); one holding fewer than 100 opens and the
// run refuses it.
inline constexpr InputValueRule kMaxLoadSteps{
    "maximum number of load steps", 100.0, 1500.0, kBothIncluded, "", true};
inline constexpr InputValueRule kIterationsPerStep{
    "maximum iterations per step", 1.0, 2147483647.0, kBothIncluded, "", true, true};

// Loads and restraints; also the values of user p-y curves, their ultimate
// resistance and its rate, moment-curvature pairs and plastic moments, which
// the dialogs take as any number an input may hold.
inline constexpr InputValueRule kAnyFiniteValue{"value"};
// The restraint and load case dialogs show every spring, so a file holding
// a negative one opens and the run refuses it.
inline constexpr InputValueRule kSpringStiffness{"spring stiffness", 0.0, kLargestInput};
inline constexpr InputValueRule kLoadCycles{"number of load cycles", 1.0, 2147483647.0,
                                            kBothIncluded,           "",  true};
inline constexpr InputValueRule kPartialFactor{"partial factor", 0.1, 100.0};

// Special analyses.
inline constexpr InputValueRule kSpecialSteps{"number of increments", 1.0, 1000.0,
                                              kBothIncluded,          "",  true};
inline constexpr InputValueRule kSpecialFactor{"factor", 0.0, kLargestInput, kAboveLow};
// The first and last strength reduction factor and pushover multiplier
// from the lower bounds of their dialogs' fields, which a run applies too.
inline constexpr InputValueRule kFirstStrengthReductionFactor{"first strength reduction factor",
                                                              0.05, kLargestInput};
inline constexpr InputValueRule kLastStrengthReductionFactor{"last strength reduction factor", 0.5,
                                                             kLargestInput};
inline constexpr InputValueRule kFirstPushoverMultiplier{"first pushover multiplier", 0.1,
                                                         kLargestInput};
inline constexpr InputValueRule kLastPushoverMultiplier{"last pushover multiplier", 0.5,
                                                        kLargestInput};
// A varied pile length is also at least 1 in the display unit of length
// (1 m, or 1 ft in English units), the lower bound of its dialog's fields.
inline constexpr double kLeastVariedPileLengthShown = 1.0;
inline constexpr InputValueRule kVariedPileLength{"varied pile length", 0.0, kMaxModelLength,
                                                  kAboveLow, "m"};

// CPT soundings.
inline constexpr InputValueRule kConeResistance{"cone resistance", 0.0, kLargestInput,
                                                kBothIncluded, "MPa"};
inline constexpr InputValueRule kCptUnitWeight{"unit weight", 0.0, kLargestInput, kAboveLow,
                                               "kN/m3"};
inline constexpr InputValueRule kConeAreaRatio{"cone area ratio", 0.0, 1.0};
inline constexpr InputValueRule kAtmosphericPressure{"atmospheric pressure", 0.0, kLargestInput,
                                                     kAboveLow, "kPa"};
inline constexpr InputValueRule kConeFactorNkt{"cone factor Nkt", 1.0, 50.0};
// The depth of a reading: the bound of every other length of the model, far
// beyond any sounding.
inline constexpr InputValueRule kCptReadingDepth{"depth", -kMaxModelLength, kMaxModelLength,
                                                 kBothIncluded, "m"};
// Sleeve friction and pore pressure of a reading.
inline constexpr InputValueRule kCptReadingPressure{
    "value", -kLargestInput, kLargestInput, kBothIncluded,
    "kPa",   false,          false,         RuleQuantity::kCptPressure};

}  // namespace input_rules

// Every rule above, for checks and tests that go over them all.
std::span<const InputValueRule* const> AllInputValueRules();

// True when `value` lies within the rule: a finite number within the
// limits, whole where the rule is for an integer. A rule whose low limit is
// an excluded 0 also refuses a denormal (too small to compute with). An
// included limit takes a value that reads as the limit itself (-45.0000000001
// for -45): a refusal must never state two equal numbers.
bool InputValuePasses(const InputValueRule& rule, double value);

// What the rule asks for, in the units of `unitSystem` (kUnitsSI or
// English): "be greater than 0 m and at most 100000 m", "lie between -1e+30
// and 1e+30"; in English units "... 328084 ft".
std::string InputValueRequirement(const InputValueRule& rule, int unitSystem = 1);

// A value of the rule's quantity as the user reads it in `unitSystem`: the
// number converted and its unit ("177.2 ft"); SI values keep the rule's unit.
// Written with as many digits as it takes to differ from the rule's limits,
// so that a refusal never reads "is 90 degrees; it must be less than 90".
std::string InputValueText(double value, const InputValueRule& rule, int unitSystem = 1);

// A length in metres as the user reads it: "17.2 m", "56.4304 ft".
std::string LengthText(double metres, int unitSystem);
// The same, with the digits it takes to read apart from `other` where the
// two differ: "23.70000003 m" beside 23.7 m.
std::string LengthTextBeside(double metres, double other, int unitSystem);
// A pile section's width or thickness: "0.6 m", "23.622 in".
std::string PileDimensionText(double metres, int unitSystem);

// A limit as a user reads it: a plain number of at most six significant
// digits, no trailing zeros ("0.1", "0.00001", "100000"); a whole number
// exactly ("2147483647"); the far limits in exponent form ("1e+30").
std::string InputLimitText(double x);

}  // namespace quelmar
