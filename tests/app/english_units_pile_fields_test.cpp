// Pile input typed in English units: a section's length, modulus and
// dimensions (an H section's four, and a user-defined section's width,
// second moment of area, area and perimeter), the plastic moment and the
// moment-curvature pairs.
#include <gtest/gtest.h>

#include <vector>

#include "app/english_units_field_list.h"
#include "input/pile/bending_stiffness_dialog.h"
#include "input/pile/moment_curvature_dialog.h"
#include "input/pile/pile_section_dialog.h"
#include "model/section_properties.h"

namespace quelmar {
namespace {

using app_test::Quantity;
using app_test::TypedCase;

// Section 1 becomes a section of `kind` with dimensions that every check
// takes (m, or m^4 and m^2 for a user-defined section's second and third).
std::function<void(ModelStore&)> Kind(int kind) {
  // The function returned here outlives this call, so it captures `kind` by value.
  return [kind](ModelStore& s) {
    PileSection& section = s.Sections(1);
    section.Kind = kind;
    // The dimensions count from 1 and these arrays from 0, so dimension `d` takes element d - 1.
    // For d = 2 an H section gets 0.6 m and a user-defined section 0.005 m^4.
    const double h[] = {0.5, 0.6, 0.02, 0.03}, user[] = {0.5, 0.005, 0.1, 2.0};
    for (int d = 1; d <= 4; ++d)
      section.Dimensions(d) = kind == kSectionUserDefined ? user[d - 1] : h[d - 1];
  };
}

// Section 1 bends by three moment-curvature pairs.
void MomentCurvature(ModelStore& s) {
  // Pair 2 (0.01, 100) is the one the grid cases type over. It has a neighbour on each side, so
  // the typed value lands inside a curve and not at its end.
  PileSection& section = s.Sections(1);
  section.BendingStiffnessOption = 3;
  section.MomentCurvaturePairCount = 3;
  const double k[] = {0.0, 0.01, 0.02}, m[] = {0.0, 100.0, 150.0};
  for (int i = 1; i <= 3; ++i) {
    section.MomentCurvatureCurvature(i) = k[i - 1];
    section.MomentCurvatureMoment(i) = m[i - 1];
  }
}

// Reads the same section that `Kind` fills, with `d` counted from 1.
double Dimension(const ModelStore& s, int d) { return s.Sections(1).Dimensions(d); }

// The list is built anew on each call, and both tests take it from here, so the fields checked
// against the list are the ones that get typed.
std::vector<TypedCase> Cases() {
  using Q = Quantity;
  // Fills in what the pile section cases share: the dialog, zeros for column and row because these
  // are no grid cells, and a setup that gives section 1 the wanted kind. The reader `stored`
  // fetches the model value that the typed text should change.
  const auto section = [](int field, Q q, const char* variant, const char* typed,
                          std::function<double(const ModelStore&)> stored, int kind) {
    return TypedCase{kPileSectionDialog, 0, field, 0, 0, q, variant, typed, stored, Kind(kind)};
  };
  constexpr int kH = kSectionHStrongAxis, kUser = kSectionUserDefined;
  // One control can hold different quantities. The second dimension field is a pile dimension for
  // an H section (typed 24.5) but a second moment of area for a user-defined one (typed 1000), so
  // it is listed once for each, told apart by the variant text. In the grid cases the two numbers
  // after the control are column and row: 1, 2 is the curvature of pair 2, and 2, 2 is its moment.
  return {
      section(
          kSectionLengthField, Q::kLength, "", "40.5",
          [](const ModelStore& s) { return s.Sections(1).Length; }, kH),
      section(
          kModulusField, Q::kStress, "", "600000000",
          [](const ModelStore& s) { return s.Sections(1).ElasticModulus; }, kH),
      section(
          kPoissonsRatioField, Q::kNone, "", "0.275",
          [](const ModelStore& s) { return s.Sections(1).PoissonsRatio; }, kH),
      section(
          kDimensionFields[0], Q::kPileDimension, "H section", "20.5",
          [](const ModelStore& s) { return Dimension(s, 1); }, kH),
      section(
          kDimensionFields[1], Q::kPileDimension, "H section", "24.5",
          [](const ModelStore& s) { return Dimension(s, 2); }, kH),
      section(
          kDimensionFields[2], Q::kPileDimension, "H section", "0.625",
          [](const ModelStore& s) { return Dimension(s, 3); }, kH),
      section(
          kDimensionFields[3], Q::kPileDimension, "H section", "1.25",
          [](const ModelStore& s) { return Dimension(s, 4); }, kH),
      section(
          kDimensionFields[0], Q::kPileDimension, "user-defined", "20.5",
          [](const ModelStore& s) { return Dimension(s, 1); }, kUser),
      section(
          kDimensionFields[1], Q::kSecondMoment, "user-defined", "1000",
          [](const ModelStore& s) { return Dimension(s, 2); }, kUser),
      section(
          kDimensionFields[2], Q::kArea, "user-defined", "150",
          [](const ModelStore& s) { return Dimension(s, 3); }, kUser),
      section(
          kDimensionFields[3], Q::kPileDimension, "user-defined", "75",
          [](const ModelStore& s) { return Dimension(s, 4); }, kUser),
      {kPlasticMomentDialog, 0, kPlasticMomentField, 0, 0, Q::kMoment, "", "1250",
       [](const ModelStore& s) { return s.Sections(1).PlasticMoment; }},
      {kMomentCurvatureDialog, 0, kMomentCurvatureGrid, 1, 2, Q::kCurvature, "", "0.005",
       [](const ModelStore& s) { return s.Sections(1).MomentCurvatureCurvature(2); },
       MomentCurvature},
      {kMomentCurvatureDialog, 0, kMomentCurvatureGrid, 2, 2, Q::kMoment, "", "90",
       [](const ModelStore& s) { return s.Sections(1).MomentCurvatureMoment(2); }, MomentCurvature},
  };
}

using EnglishPileFieldsTest = app_test::EnglishUnitsTest;

TEST_F(EnglishPileFieldsTest, EveryListedPileFieldIsTyped) {
  // These are the three dialogs that the cases name, so the two have to be kept in step.
  ExpectListedAndTyped(Cases(), app_test::EnglishUnitFields(),
                       {kPileSectionDialog, kPlasticMomentDialog, kMomentCurvatureDialog});
}

TEST_F(EnglishPileFieldsTest, ATypedValueIsStoredByTheUnitTableAndShownAgain) {
  // A fatal assertion inside `Run` ends only that call, and the loop goes on to the next case.
  for (const TypedCase& c : Cases()) Run(c);
}

}  // namespace
}  // namespace quelmar
