#pragma once
// "Define Pile Bending Stiffness": one row per section with its kind, where
// it starts and ends, its length and its bending option; the elastic and
// plastic-moment sub-dialogs' values and captions.
#include <array>
#include <string>
#include <vector>

#include "input/pile/core/pile_form_check.h"
#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar {

struct BendingStiffnessRow {
  std::string KindName;  // blank for a kind outside 1..7
  double From = 0.0;     // display length units
  double To = 0.0;
  double Length = 0.0;
  int Option = 0;
  std::string Action;  // "View" or "EditView"
};

// Headings of columns 2, 3 and 4: "From (m)", "To (m)", "Section Length (m)".
std::array<std::string, 3> BendingStiffnessHeadings(const UnitTable& units);

// The three items of the option combo, position = BendingStiffnessOption.
const std::vector<std::string>& BendingOptionItems();

// "View" for option 1, "EditView" for 2 and 3, "" (leave the caption) else.
std::string BendingActionCaption(int option);

std::vector<BendingStiffnessRow> FillBendingStiffnessRows(const ModelStore& store,
                                                          const UnitTable& units);

// Stores the option of a section at once; false (nothing stored) for a
// section outside the table or an option outside 1..3.
bool SetBendingStiffnessOption(ModelStore& store, int section, int option);

// E I of a section from its modulus and the geometry of its kind, kN.m².
double SectionElasticBendingStiffness(const PileSection& section);

// The section number as titles write it: "(I2)", without blanks.
std::string SectionNumberText(int section);

std::string ElasticStiffnessCaption(int section);
std::string PlasticMomentCaption(int section);
std::string MomentCurvatureCaption(int section);

std::string ElasticStiffnessLabel(
    const UnitTable& units);                             // "Elastic Bending Stiffness, EI (kN.m²)"
std::string PlasticMomentLabel(const UnitTable& units);  // "Plastic Moment, BM (kN.m)"

// The plastic moment typed into dialog 221 (display units): refused at or
// below 0, with the message and the title of the dialog.
PileFormCheck CheckPlasticMoment(double shown);
// Stores it in kN.m; a value that comes back as filled keeps the stored one.
void ApplyPlasticMoment(ModelStore& store, int section, double shown, double filled,
                        const UnitTable& units);

}  // namespace quelmar
