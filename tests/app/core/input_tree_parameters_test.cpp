/*
 * Checks how one soil layer's p-y material parameters appear as text lines in the input tree:
 * which lines each model shows, in what order, with what unit and how many decimals. The tests
 * write eight parameter values into a material set of the example model, rebuild the whole tree
 * and read back the children of item 30001, so they exercise the real tree path and not a
 * formatter alone. One table spells out full lines, a second gives line counts, and together they
 * cover model ids 1 to 33. The remaining tests cover English units and the model names, including
 * ids just outside that range.
 */
#include "app/core/input_tree_parameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tree_test_support.h"

namespace quelmar {
namespace {

using test::ChildTexts;
using test::ExampleModel;
using test::ShowTree;
using test::Units;

// The tree texts hold one byte per superscript, so a UTF-8 literal here would not compare equal.
// These are macros because adjacent string literals join at compile time, which a std::string
// constant could not do.
#define SUP2 "\xB2"
#define SUP3 "\xB3"

// The lines of layer 1 (item 30001) after "Layer Thickness (", for a set
// with the given parameters.
std::vector<std::string> ParameterLines(const PyMaterialParameters& p, int unitSystem) {
  auto store = ExampleModel();
  // Layer 1 of the example model takes its material from set 3, so changing this set is what
  // changes item 30001. Sets are counted from 1, the parameter slots from 0.
  store->MaterialSets(3).Parameters = p;
  const std::vector<std::string> lines =
      ChildTexts(ShowTree(BuildInputTree(*store, Units(unitSystem))), 30001);
  EXPECT_GE(lines.size(), 3u);
  // Layer name, p-y curve and thickness come first and are dropped. Index 0 of the result is
  // therefore the unit weight and index 1 the model's first own line; a null material leaves an
  // empty list.
  return {lines.begin() + 3, lines.end()};
}

struct ModelCase {
  PyMaterialParameters p;  // slots 0..7, slot 5 the model id
  // Display order, which is not slot order. In the model 2 row, slot 6 (1.5, the strength
  // increment) comes right after slot 1 (30, Su), ahead of slots 2 and 3, and slot 4 is not shown.
  std::vector<std::string> lines;
};

// SI: every value as stored with its line's descriptor.
const ModelCase kModelsSI[] = {
    // A null-material layer shows nothing after its thickness.
    {{18, 0, 0, 0, 0, 1, 0, 0}, {}},
    // Liquefied sand and user-defined curves: the unit weight alone.
    {{18, 5, 0, 0, 0, 10, 0, 0}, {"Unit Weight (kN/m" SUP3 "): 18.000"}},
    {{18, 5, 0, 0, 0, 22, 0, 0}, {"Unit Weight (kN/m" SUP3 "): 18.000"}},
    // An id no dialog makes: the unit weight alone.
    {{18, 5, 0, 0, 0, 40, 0, 0}, {"Unit Weight (kN/m" SUP3 "): 18.000"}},
    // 2.9 is read as model 2.
    {{16, 30, 0.02, 0.5, 0, 2.9, 1.5, 0},
     {"Unit Weight (kN/m" SUP3 "): 16.000", "Su (kPa): 30.000",
      "Strength Increment (kN/m" SUP3 "): 1.500", "Strain Factor, Eps50: 0.020",
      "Empirical Constant, J: 0.500"}},
    {{17, 50, 0.01, 0.5, 500, 5, 2, 0},
     {"Unit Weight (kN/m" SUP3 "): 17.000", "Su (kPa): 50.000",
      "Strength Increment (kN/m" SUP3 "): 2.000", "Strain Factor, Eps50: 0.010",
      "Empirical Constant, J: 0.500", "Ki (kN/m" SUP3 "): 500.000"}},
    {{19, 30, 0, 20000, 0.3, 7, 1, 400},
     {"Unit Weight (kN/m" SUP3 "): 19.000", "Su (kPa): 30.000",
      "Strength Increment (kN/m" SUP3 "): 1.000", "Young's Modulus, E (kPa): 20000.000",
      "Modulus Increment, dE (kN/m" SUP3 "): 400.000", "Poisson's Ratio, v: 0.300"}},
    {{19, 35, 0, 0, 16300, 8, 0, 0},
     {"Unit Weight (kN/m" SUP3 "): 19.000", "Effective Friction Angle (deg): 35.000",
      "Ki (kN/m" SUP3 "): 16300.000"}},
    {{20, 2, 0.4, 0.6, 0.8, 13, 3, 0},
     {"Unit Weight (kN/m" SUP3 "): 20.000", "Qc (kPa): 2.000",
      "Strength Increment (kN/m" SUP3 "): 3.000", "RR: 0.400", "nn: 0.600", "mm: 0.800"}},
    // The weak-rock strain factor takes eight decimals.
    {{22, 5000, 0.0005, 100000, 50, 14, 10, 0},
     {"Unit Weight (kN/m" SUP3 "): 22.000", "UCS (kPa): 5000.000",
      "Strength Increment (kN/m" SUP3 "): 10.000", "Strain Factor, Epsm: 0.00050000",
      "Rock Mass Modulus, Em (kPa): 100000.000", "RQD: 50.000",
      "Modulus Increment, dEm (kN/m" SUP3 "): 0.000"}},
    {{24, 30000, 0, 0, 0.25, 17, 0, 5},
     {"Unit Weight (kN/m" SUP3 "): 24.000", "UCS (kPa): 30000.000",
      "Strength Increment (kN/m" SUP3 "): 0.000", "Poisson's Ratio, v: 0.250",
      "Rock Mass Modulus, Em (kPa): 0.000", "Modulus Increment, dEm (kN/m" SUP3 "): 5.000"}},
    {{21, 2000, 30, 0.005, 80000, 18, 4, 0},
     {"Unit Weight (kN/m" SUP3 "): 21.000", "UCS (kPa): 2000.000",
      "Effective Friction Angle (deg): 30.000", "Strain Factor, Eps50: 0.005",
      "Initial Modulus, Ki (kN/m" SUP3 "): 80000.000", "Strength Increment (kN/m" SUP3 "): 4.000"}},
    {{18, 10, 25, 5000, 0, 20, 0, 0},
     {"Unit Weight (kN/m" SUP3 "): 18.000", "c' (kPa): 10.000",
      "Effective Friction Angle (deg): 25.000", "Initial Modulus, Ki (kN/m" SUP3 "): 5000.000"}},
    {{18, 0, 0, 10000, 0, 21, 0, 1000},
     {"Unit Weight (kN/m" SUP3 "): 18.000",
      "Modulus of Subgrade Reaction, Kh (kN/m" SUP3 "): 10000.000",
      "Modulus Increment, dKh (kN/m" SUP3 "/m): 1000.000"}},
    {{18, 32, 0.5, 800, 0, 25, 0, 40},
     {"Unit Weight (kN/m" SUP3 "): 18.000", "Effective Friction Angle (deg): 32.000",
      "Subgrade Reaction Coefficient, kc (kN/m" SUP3 "): 800.000",
      "kc - Rate of Change (kN/m" SUP3 "/m): 40.000", "Alpha: 0.500"}},
    {{17, 15, 0.3, 100, 0.9, 26, 1, 8},
     {"Unit Weight (kN/m" SUP3 "): 17.000", "Su (kPa): 15.000",
      "Strength Increment (kN/m" SUP3 "): 1.000",
      "Subgrade Reaction Coefficient, kL (kN/m" SUP3 "): 100.000",
      "kL - Rate of Change (kN/m" SUP3 "/m): 8.000", "Scaling factor, Alpha-L: 0.300",
      "Degradation factor, Beta-L: 0.900"}},
    {{19, 36, 1.2, 90000, 0.5, 30, 0, 2500},
     {"Unit Weight (kN/m" SUP3 "): 19.000", "Effective Friction Angle (deg): 36.000",
      "Maximum Shear Modulus, Gmax (kPa): 90000.000",
      "Shear Modulus Increment, dGmax (kN/m" SUP3 "): 2500.000", "Empirical Constant, a: 1.200",
      "Empirical Constant, b: 0.500"}},
    {{18, 0, 0, 15000, 0, 31, 0, 300},
     {"Unit Weight (kN/m" SUP3 "): 18.000", "Initial Soil Modulus, Esi (kPa): 15000.000",
      "Initial Soil Modulus - Rate of Change (kN/m" SUP3 "): 300.000"}},
    {{18, 8, 0.05, 0, 0, 33, 0.5, 0},
     {"Unit Weight (kN/m" SUP3 "): 18.000", "Residual Strength, Sr (kPa): 8.000",
      "Residual Strength Increment, dSr (kN/m" SUP3 "): 0.500", "Strain Factor, Eps50: 0.050"}},
};

TEST(InputTreeParameters, LinesOfTheModels) {
  // Whole lists are compared, so an extra, missing or reordered line fails as much as a wrong
  // digit or unit.
  for (const ModelCase& c : kModelsSI)
    EXPECT_EQ(ParameterLines(c.p, 1), c.lines) << "model " << c.p[5];
}

// How many lines each model adds after its unit weight, for the models the
// case table above does not spell out.
TEST(InputTreeParameters, LineCountsOfTheOtherModels) {
  // Pairs of model id and line count. A new model needs a row here or in the case table to be
  // covered.
  const std::pair<int, std::size_t> counts[] = {
      {3, 4},  {4, 4},  {23, 4}, {6, 4},  {9, 2},  {27, 2}, {28, 2}, {11, 4},
      {12, 2}, {29, 2}, {32, 2}, {15, 2}, {16, 6}, {19, 5}, {24, 4},
  };
  for (const auto& [model, count] : counts) {
    // The cast is needed because braces reject an int variable where a double is stored.
    const PyMaterialParameters p = {18, 1, 1, 1, 1, static_cast<double>(model), 1, 1};
    // The added one is the unit weight: model 16 with count 6 must give 7 lines.
    EXPECT_EQ(ParameterLines(p, 1).size(), count + 1) << "model " << model;
  }
}

// Unit system 2 is English, 1 is SI. The factor follows each line's own unit, so Kh and dKh differ
// by one more power of 0.3048, and rounding to three decimals comes after the conversion.
TEST(InputTreeParameters, EnglishUnitsConvertByUnitKind) {
  // Elastic subgrade: Kh 10000 kN/m3 * 0.3048^3 / 0.0044482216152605 =
  // 63658.8035 lbf/ft3; dKh 1000 kN/m3/m * 0.3048^4 / 0.0044482216152605 =
  // 1940.3203 lbf/ft3/ft; unit weight 18 -> 114.5858 lbf/ft3.
  EXPECT_EQ(
      ParameterLines({18, 0, 0, 10000, 0, 21, 0, 1000}, 2),
      (std::vector<std::string>{"Unit Weight (lbf/ft" SUP3 "): 114.586",
                                "Modulus of Subgrade Reaction, Kh (lbf/ft" SUP3 "): 63658.804",
                                "Modulus Increment, dKh (lbf/ft" SUP3 "/ft): 1940.320"}));
  // Su 30 kPa * 0.3048^2 / 0.0044482216152605 = 626.5630 lbf/ft2; the
  // friction angle, strain factor and constant stay as stored.
  EXPECT_EQ(ParameterLines({16, 30, 0.02, 0.5, 0, 2, 0, 0}, 2)[1], "Su (lbf/ft" SUP2 "): 626.563");
  // The label keeps "(deg)" and the value its digits, although the unit weight above it is
  // converted.
  EXPECT_EQ(ParameterLines({19, 35, 0, 0, 16300, 8, 0, 0}, 2)[1],
            "Effective Friction Angle (deg): 35.000");
}

TEST(InputTreeParameters, ModelNames) {
  EXPECT_EQ(InputTreePyModelName(1), "Null Material");
  EXPECT_EQ(InputTreePyModelName(13), "Calcareous Soil - Dyson and Randolph (2001)");
  EXPECT_EQ(InputTreePyModelName(24), "Non-liquefied crust for cohesive soils (NZTA 553)");
  EXPECT_EQ(InputTreePyModelName(33),
            "Hybrid Liquefied Sand - Frank & Rollins (2013), Wang & Reese (1998)");
  // Names exist for ids 1 to 33; the neighbours on both sides give an empty string.
  EXPECT_EQ(InputTreePyModelName(0), "");
  EXPECT_EQ(InputTreePyModelName(34), "");

  auto store = ExampleModel();
  // Only the model id changes and the set's name stays as it was, so the curve line, second under
  // the layer, must follow slot 5 and not the layer name.
  store->MaterialSets(3).Parameters[5] = 22.0;
  EXPECT_EQ(ChildTexts(ShowTree(BuildInputTree(*store, Units(1))), 30001)[1],
            "P-Y Curve: User Defined p-y Curves");
}

}  // namespace
}  // namespace quelmar
