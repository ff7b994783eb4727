/*
 * Reads the stored pile-head stiffness results and gives back one plotted curve and the notes
 * shown beside it. The curve builder and the failed-increments note both ask
 * PileHeadTableCarriedOut first, so an empty curve goes together with the not-carried-out text.
 * Step counts are clamped to 0..kMaxSpecialSteps before the table is indexed from 1. The
 * special-results helpers supply the wording for failed increments and the row labels.
 */
#include "results/windows/core/pile_head_results.h"

#include <algorithm>
#include <cmath>

#include "results/plots/core/head_and_special_charts.h"
#include "results/windows/core/special_results_rows.h"
#include "runs/pile_head_stiffness.h"

namespace quelmar {

// Choices 1 and 3 plot against deflection, 2 and 4 against rotation; 1 and 2 give shear, 3 and 4
// moment. Choice 3 thus gives moment against deflection with chart kind 13, and an input of 9 is
// held to 4.
PileHeadCurve PileHeadCurveOf(const ModelStore& store, const UnitTable& units, int choice) {
  PileHeadCurve c;
  choice = std::clamp(choice, 1, kPileHeadCurveChoices);
  const int steps = std::clamp(store.Special.PileHeadStiffnessSteps, 0, kMaxSpecialSteps);
  const int condition = PileHeadStiffnessCondition(store);
  const bool byDeflection = choice == 1 || choice == 3;
  const bool shear = choice <= 2;
  // A table not carried out has no points, not even the origin.
  const bool carriedOut = PileHeadTableCarriedOut(store);
  if (carriedOut) {
    c.X.push_back(0.0f);
    c.Y.push_back(0.0f);
  }
  // Increments that failed are not skipped, so increment k sits at index k of X and Y, behind the
  // origin at index 0. PileHeadRowLabel counts on this.
  for (int k = 1; carriedOut && k <= steps; ++k) {
    const PileHeadStiffnessEntry e = PileHeadStiffnessDisplayValues(
        store.SpecialResults.PileHeadStiffness, k, condition, store.Options.UnitSystem);
    const double x = byDeflection ? e.HeadDeflection : e.HeadRotation;
    c.X.push_back(static_cast<float>(std::fabs(x)));
    c.Y.push_back(static_cast<float>(shear ? e.HeadShear : -e.HeadMoment));
  }
  const std::string length = units.LengthLabel.Trimmed();
  const PileHeadValueNames head = PileHeadValueNamesOf(condition, units);
  c.Heading1 = byDeflection ? "Deflection (" + length + ")" : "Rotation (rad)";
  c.Heading2 = shear ? head.Value : head.MomentShort;
  c.ChartKind = choice + 10;
  return c;
}

// The order must follow the choice numbers 1 to 4 that PileHeadCurveOf decodes.
std::vector<std::string> PileHeadCurveItems() {
  return {"1. Head Shear Force - Deflection", "2. Head Shear Force - Rotation",
          "3. Head Bending Moment - Deflection", "4. Head Bending Moment - Rotation"};
}

std::string FailedIncrementsNote(const ModelStore& store) {
  const int steps = std::clamp(store.Special.PileHeadStiffnessSteps, 0, kMaxSpecialSteps);
  const PileHeadStiffnessResults& t = store.SpecialResults.PileHeadStiffness;
  // No increment, or none with a status: the last run did not carry the
  // analysis out (whatever refused it, or switched off), or the project
  // was opened or made without its table.
  if (!PileHeadTableCarriedOut(store)) return std::string(kPileHeadNotCarriedOut);
  std::vector<int> failed;
  for (int k = 1; k <= steps; ++k)
    if (t.Status(k) != kRunStatusSuccessful) failed.push_back(k);
  return UnconvergedStepsText(t.Status, failed, "shown with no displacement", "increment", steps);
}

std::string DoubtfulTableNote(const ModelStore& store) {
  const PileHeadStiffnessResults& t = store.SpecialResults.PileHeadStiffness;
  if (!t.Doubtful) return {};
  if (PileHeadDeflectionGiven(t.Condition))
    return "Moments shown as such: the file does not tell them from specified rotations. "
           "Run again to be sure.";
  return "Shown as forces: the file does not tell them from specified displacements. "
         "Run again to be sure.";
}

std::string PileHeadTableNote(const ModelStore& store) {
  std::string note = FailedIncrementsNote(store);
  const std::string doubt = DoubtfulTableNote(store);
  // The blank goes in only between two notes, so one note alone has no stray space.
  if (!note.empty() && !doubt.empty()) note += " ";
  return note + doubt;
}

// Row 1 gives " 0" and row 11 gives "10".
std::string PileHeadRowLabel(int row) { return StepRowLabel(row - 1); }

}  // namespace quelmar
