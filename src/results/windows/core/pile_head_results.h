#pragma once
// The pile-head results dialog's curve: shear force or bending moment
// against deflection or rotation of the pile head, one point per loading
// increment after the origin, with its grid headings and chart kind.
#include <string>
#include <string_view>
#include <vector>

#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar {

inline constexpr int kPileHeadCurveChoices = 4;

struct PileHeadCurve {
  std::vector<float> X;  // |deflection| or |rotation|
  std::vector<float> Y;  // shear as recorded, moment with its sign reversed
  std::string Heading1;
  std::string Heading2;
  int ChartKind = 11;
  int N() const { return static_cast<int>(X.size()); }
};

// N + 1 points (N the increments of the stiffness analysis) in the current
// display units, the head values converted and headed as what they are
// under the table's condition; none for a table not carried out
// (PileHeadTableCarriedOut); choice is held to 1..4.
PileHeadCurve PileHeadCurveOf(const ModelStore& store, const UnitTable& units, int choice);

std::vector<std::string> PileHeadCurveItems();

// Row label of grid row `row`: the loading increment it holds, as the note
// of failed increments names it (row 1, the origin, is 0), two characters
// wide and right-aligned.
std::string PileHeadRowLabel(int row);

// The note beside the pile-head grids naming the loading increments that
// did not converge: their points stand at no deflection and no rotation
// ("Not converged, shown with no displacement: increment 3 of 4."; "No
// result" where one has no status at all); empty when all converged.
// When no increment has a status at all, or there is none,
// kPileHeadNotCarriedOut instead.
std::string FailedIncrementsNote(const ModelStore& store);
inline constexpr std::string_view kPileHeadNotCarriedOut =
    "The pile-head stiffness matrix analysis was not carried out in the last run.";

// The note on a table read from a project file whose values do not tell
// what its head values are: they are shown as the file holds them, as
// forces (or moments), until a run makes the table again; empty otherwise.
std::string DoubtfulTableNote(const ModelStore& store);

// The note beside the pile-head grids: the failed increments, then the
// doubt on a table read from a file.
std::string PileHeadTableNote(const ModelStore& store);

}  // namespace quelmar
