/*
 * Turns the sections of the model store into the rows, captions and labels of the bending
 * stiffness dialogs, and takes the user's option and plastic moment back into the store. Sections
 * are numbered from 1, and values change between stored and display units on the way. The plastic
 * moment comes back in two steps: CheckPlasticMoment judges the shown value and ApplyPlasticMoment
 * stores it without repeating that test, so the check has to come first.
 */
#include "input/pile/core/bending_stiffness_form.h"

#include "kit/base/number_text.h"
#include "kit/base/trim_text.h"
#include "model/section_properties.h"

namespace quelmar {

namespace {

const char* KindName(int kind) {
  switch (kind) {
    case 1: return "Circular Section";
    case 2: return "Rectangular Section";
    case 3: return "Octagonal Section";
    case 4: return "H Section (Strong)";
    case 5: return "H Section (Weak)";
    case 6: return "Pipe Section";
    case 7: return "User-defined Section";
    default: return "";
  }
}

}  // namespace

std::array<std::string, 3> BendingStiffnessHeadings(const UnitTable& units) {
  const std::string unit = KitUnit(units.LengthLabel) + ")";
  return {"From (" + unit, "To (" + unit, "Section Length (" + unit};
}

const std::vector<std::string>& BendingOptionItems() {
  // Built once and kept for the whole run, so the returned reference stays valid for callers that
  // hold on to it.
  static const std::vector<std::string> items = {"1. Elastic Bending Stiffness",
                                                 "2. Plastic Bending Moment",
                                                 "3. Nonlinear Bending Stiffness"};
  return items;
}

std::string BendingActionCaption(int option) {
  if (option == kBendingElastic) return "View";
  if (option == kBendingPlasticMoment || option == kBendingMomentCurvature) return "EditView";
  return "";
}

std::vector<BendingStiffnessRow> FillBendingStiffnessRows(const ModelStore& store,
                                                          const UnitTable& units) {
  std::vector<BendingStiffnessRow> rows;
  // The cap keeps the loop inside the section table when the count is larger than kMaxSections; a
  // count of zero or less gives no rows.
  const int n = store.Sections.Count > kMaxSections ? kMaxSections : store.Sections.Count;
  // Summed length of the sections before the current one, kept in stored units and converted
  // afresh for each row. Lengths 10 and 5 with a display factor of 2 give rows from 0 to 20 and
  // from 20 to 30.
  double above = 0.0;
  const double f = units.LengthToDisplay;
  for (int i = 1; i <= n; ++i) {
    const PileSection& s = store.Sections(i);
    BendingStiffnessRow row;
    row.KindName = KindName(s.Kind);
    row.From = above * f;
    row.To = (above + s.Length) * f;
    row.Length = s.Length * f;
    row.Option = s.BendingStiffnessOption;
    row.Action = BendingActionCaption(s.BendingStiffnessOption);
    rows.push_back(row);
    above += s.Length;
  }
  return rows;
}

bool SetBendingStiffnessOption(ModelStore& store, int section, int option) {
  if (section < 1 || section > store.Sections.Count || section > kMaxSections) return false;
  if (option < kBendingElastic || option > kBendingMomentCurvature) return false;
  store.Sections(section).BendingStiffnessOption = option;
  return true;
}

double SectionElasticBendingStiffness(const PileSection& s) {
  double perimeter = 0.0, gross = 0.0, material = 0.0, inertia = 0.0;
  // The results come back through the last four arguments; the stiffness needs just the inertia.
  ComputeSectionProperties(s.Kind, s.Dimensions(1), s.Dimensions(2), s.Dimensions(3),
                           s.Dimensions(4), perimeter, gross, material, inertia);
  return s.ElasticModulus * inertia;
}

std::string SectionNumberText(int section) {
  // The "(I2)" format pads a one-digit number to two places, so without the trim section 3 would
  // leave an extra blank in the titles.
  return std::string(TrimBlanks(IntegerToString(section, "(I2)")));
}

std::string ElasticStiffnessCaption(int section) {
  return "Elastic Bending Stiffness for Section No - " + SectionNumberText(section);
}
std::string PlasticMomentCaption(int section) {
  return "Plastic Moment for Section No - " + SectionNumberText(section);
}
std::string MomentCurvatureCaption(int section) {
  return "Nonlinear Moment Curvature Input for Section No - " + SectionNumberText(section);
}

std::string ElasticStiffnessLabel(const UnitTable& units) {
  return "Elastic Bending Stiffness, EI (" + KitUnit(units.BendingStiffnessLabel) + ")";
}
std::string PlasticMomentLabel(const UnitTable& units) {
  return "Plastic Moment, BM (" + KitUnit(units.MomentLabel) + ")";
}

PileFormCheck CheckPlasticMoment(double shown) {
  // Written as a test for acceptance so that a NaN, which fails every comparison, is refused along
  // with zero and negative values.
  if (shown > 0.0) return PileFormCheck::Accepted();
  return PileFormCheck::Refused("The plastic moment must be greater than 0. Please check.",
                                "Plastic Moment");
}

void ApplyPlasticMoment(ModelStore& store, int section, double shown, double filled,
                        const UnitTable& units) {
  if (section < 1 || section > kMaxSections) return;
  // A reference into the store: it hands StoredFromShown the old value to keep if the field was
  // not edited, and then receives the result.
  double& stored = store.Sections(section).PlasticMoment;
  stored = StoredFromShown(shown, filled, stored, units.MomentFromDisplay);
}

}  // namespace quelmar
