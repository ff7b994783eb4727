/*
 * Moves a section's moment-curvature pairs between the store and an editable grid, and carries out
 * the row buttons. FillMomentCurvatureGrid makes rows that remember the stored pair they came
 * from, so that unedited rows return without conversion error. Adding and inserting first write
 * the grid to the store unsorted and unchecked, change the pairs there and fill a new grid, which
 * the caller must use in place of the old one. Sorting and the check for equal curvatures happen
 * in TakeBackMomentCurvature.
 */
#include "input/pile/core/moment_curvature_form.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "kit/base/field_states.h"
#include "model/moment_curvature_rule.h"

namespace quelmar {

namespace {

constexpr const char* kTitle = "Nonlinear Moment Curvature Relationship";

// Holds the stored count to 0..kMaxMomentCurvaturePairs so that a count outside it cannot lead a
// loop past the arrays.
int PairCount(const PileSection& s) {
  return std::clamp(s.MomentCurvaturePairCount, 0, kMaxMomentCurvaturePairs);
}

// A row's values in SI.
double RowCurvature(const MomentCurvatureRow& r, const UnitTable& units) {
  // A filled row goes through StoredFromShown, which can keep the stored number; converting to
  // display units and back could change its last digits. A row not filled from the store has no
  // such number and is simply converted.
  return r.Filled ? StoredFromShown(r.Curvature, r.FilledCurvature, r.StoredCurvature,
                                    units.CurvatureFromDisplay)
                  : r.Curvature * units.CurvatureFromDisplay;
}
double RowMoment(const MomentCurvatureRow& r, const UnitTable& units) {
  return r.Filled
             ? StoredFromShown(r.Moment, r.FilledMoment, r.StoredMoment, units.MomentFromDisplay)
             : r.Moment * units.MomentFromDisplay;
}

// The grid rows, as they stand, into the stored pairs.
void StoreRowsAsTheyStand(const MomentCurvatureGrid& grid, PileSection& s, const UnitTable& units) {
  const int n = std::min<int>(static_cast<int>(grid.size()), kMaxMomentCurvaturePairs);
  for (int j = 1; j <= n; ++j) {
    s.MomentCurvatureCurvature(j) = RowCurvature(grid[static_cast<std::size_t>(j - 1)], units);
    s.MomentCurvatureMoment(j) = RowMoment(grid[static_cast<std::size_t>(j - 1)], units);
  }
  // The count follows the grid, so pairs left over beyond it from a longer set no longer belong to
  // the section.
  s.MomentCurvaturePairCount = n;
}

}  // namespace

std::array<std::string, 2> MomentCurvatureHeadings(const UnitTable& units) {
  return {"Curvature, K (1/" + KitUnit(units.LengthLabel) + ")",
          "Bending Moment, BM (" + KitUnit(units.MomentLabel) + ")"};
}

MomentCurvatureGrid FillMomentCurvatureGrid(const PileSection& s, const UnitTable& units) {
  MomentCurvatureGrid grid;
  const int n = PairCount(s);
  for (int j = 1; j <= n; ++j) {
    MomentCurvatureRow r;
    r.Filled = true;
    r.StoredCurvature = s.MomentCurvatureCurvature(j);
    r.StoredMoment = s.MomentCurvatureMoment(j);
    // Shown and filled values start out equal; a later difference between them marks an edit by
    // the user.
    r.Curvature = r.FilledCurvature = r.StoredCurvature * units.CurvatureToDisplay;
    r.Moment = r.FilledMoment = r.StoredMoment * units.MomentToDisplay;
    grid.push_back(r);
  }
  return grid;
}

MomentCurvatureButtonStates MomentCurvatureButtons(int n) {
  MomentCurvatureButtonStates b;
  b.AddRow = n >= kMaxMomentCurvaturePairs ? kFieldReadOnly : kFieldEnabled;
  b.InsertRow = b.AddRow;
  // Matches DeleteMomentCurvatureRow, which does nothing at two rows, the least a relationship may
  // have.
  b.DeleteRow = n < 3 ? kFieldReadOnly : kFieldEnabled;
  return b;
}

PileFormCheck TakeBackMomentCurvature(const MomentCurvatureGrid& grid, PileSection& s,
                                      const UnitTable& units) {
  const int n = static_cast<int>(grid.size());
  if (n < kLeastMomentCurvaturePairs)
    return PileFormCheck::Refused(
        "A moment-curvature relationship needs at least two pairs; the grid holds " +
            std::to_string(n) + ". Please add a row.",
        kTitle);
  if (n > kMaxMomentCurvaturePairs)
    return PileFormCheck::Refused(
        "A section takes at most 150 moment-curvature pairs; the grid holds " + std::to_string(n) +
            ".",
        kTitle);
  // Values are read into local arrays first, so a refusal further down leaves the section as it
  // was, and storing in sorted order cannot overwrite a pair still to be read.
  std::vector<double> k(static_cast<std::size_t>(n)), m(static_cast<std::size_t>(n));
  for (int j = 0; j < n; ++j) {
    k[static_cast<std::size_t>(j)] = RowCurvature(grid[static_cast<std::size_t>(j)], units);
    m[static_cast<std::size_t>(j)] = RowMoment(grid[static_cast<std::size_t>(j)], units);
  }
  // Sorts row indices instead of values: curvature and moment stay together, and the original row
  // numbers survive for the message. Curvatures 0.003, 0.001, 0.003 give the order 1, 0, 2.
  std::vector<int> order(static_cast<std::size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&k](int a, int b) {
    return k[static_cast<std::size_t>(a)] < k[static_cast<std::size_t>(b)];
  });
  std::vector<double> sorted(static_cast<std::size_t>(n));
  for (int j = 0; j < n; ++j)
    sorted[static_cast<std::size_t>(j)] =
        k[static_cast<std::size_t>(order[static_cast<std::size_t>(j)])];
  // The result is used as the 1-based sorted position of the later curvature of the clashing pair,
  // 0 meaning none. In the example above position 3 leads to order[1] = 0 and order[2] = 2,
  // reported as rows 1 and 3.
  if (const int same = FindCurvatureNotIncreasing(sorted); same != 0) {
    const int a = order[static_cast<std::size_t>(same - 2)];
    const int b = order[static_cast<std::size_t>(same - 1)];
    // Curvatures that differ by less than the tolerance may sort against their grid order, so the
    // smaller row number is put first here.
    const int first = std::min(a, b) + 1, second = std::max(a, b) + 1;
    return PileFormCheck::Refused(
        "Rows " + std::to_string(first) + " and " + std::to_string(second) +
            " have the same curvature. Please change or delete one of them.",
        kTitle, first);
  }
  for (int j = 1; j <= n; ++j) {
    const std::size_t src = static_cast<std::size_t>(order[static_cast<std::size_t>(j - 1)]);
    s.MomentCurvatureCurvature(j) = k[src];
    s.MomentCurvatureMoment(j) = m[src];
  }
  s.MomentCurvaturePairCount = n;
  return PileFormCheck::Accepted();
}

MomentCurvatureGrid AddMomentCurvatureRow(const MomentCurvatureGrid& grid, PileSection& s,
                                          const UnitTable& units) {
  // At the limit the grid goes back before anything is stored, so the section keeps its pairs too.
  if (static_cast<int>(grid.size()) >= kMaxMomentCurvaturePairs) return grid;
  StoreRowsAsTheyStand(grid, s, units);
  const int n = s.MomentCurvaturePairCount + 1;
  if (n >= 2) {
    // Growing by 5 percent keeps a positive last curvature ascending: after (0.010, 400) comes
    // (0.0105, 420).
    s.MomentCurvatureCurvature(n) = 1.05 * s.MomentCurvatureCurvature(n - 1);
    s.MomentCurvatureMoment(n) = 1.05 * s.MomentCurvatureMoment(n - 1);
  } else {
    s.MomentCurvatureCurvature(n) = 0.0;
    s.MomentCurvatureMoment(n) = 0.0;
  }
  s.MomentCurvaturePairCount = n;
  return FillMomentCurvatureGrid(s, units);
}

MomentCurvatureGrid InsertMomentCurvatureRow(const MomentCurvatureGrid& grid, int row,
                                             PileSection& s, const UnitTable& units) {
  if (static_cast<int>(grid.size()) >= kMaxMomentCurvaturePairs) return grid;
  StoreRowsAsTheyStand(grid, s, units);
  const int old = s.MomentCurvaturePairCount;
  const int n = old + 1;
  // Row 0 becomes 1 and row 9 of 3 becomes 3, so an insert never lands after the last pair. The
  // inner max keeps the clamp range valid for an empty set.
  const int r = std::clamp(row, 1, std::max(old, 1));
  // Runs from the end downwards so that each pair is copied before its place is overwritten.
  for (int j = n - 1; j >= r; --j) {
    s.MomentCurvatureCurvature(j + 1) = s.MomentCurvatureCurvature(j);
    s.MomentCurvatureMoment(j + 1) = s.MomentCurvatureMoment(j);
  }
  // After the shift the neighbours are r - 1 and r + 1. Inserting at row 2 of (0.001, 100),
  // (0.003, 200) gives (0.002, 150); at row 1 the origin stands in and gives (0.0005, 50). An
  // empty set has neither neighbour and gets (0, 0).
  const double kBefore = r > 1 ? s.MomentCurvatureCurvature(r - 1) : 0.0;
  const double mBefore = r > 1 ? s.MomentCurvatureMoment(r - 1) : 0.0;
  const double kAfter = r + 1 <= n ? s.MomentCurvatureCurvature(r + 1) : 0.0;
  const double mAfter = r + 1 <= n ? s.MomentCurvatureMoment(r + 1) : 0.0;
  s.MomentCurvatureCurvature(r) = 0.5 * (kBefore + kAfter);
  s.MomentCurvatureMoment(r) = 0.5 * (mBefore + mAfter);
  s.MomentCurvaturePairCount = n;
  return FillMomentCurvatureGrid(s, units);
}

void DeleteMomentCurvatureRow(MomentCurvatureGrid& grid, int row, PileSection& s) {
  const int n = static_cast<int>(grid.size());
  if (n <= 2 || row < 1 || row > n) return;
  // The remaining rows carry their own stored values, so they can still be taken back exactly
  // although their positions no longer match the stored pairs.
  grid.erase(grid.begin() + (row - 1));
  s.MomentCurvaturePairCount = n - 1;
}

}  // namespace quelmar
