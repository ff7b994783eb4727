/*
 * Builds the grids of the result dialogs from the model store, and the headings, formats and
 * read-out that go with them. The text tables write their numbers through Cell, while
 * TabulatedResultsOf hands out plain doubles with one format per column and leaves the writing to
 * its user. Unit system 1 is SI and any other value is taken as English. Element and case counts
 * from the store are clamped before they serve as sizes or indices, and there is one node more
 * than there are elements.
 */
#include "results/windows/core/result_tables.h"

#include <algorithm>

#include "kit/base/edit_descriptor.h"
#include "kit/base/trim_text.h"
#include "results/plots/core/profile_chart_layout.h"
#include "results/plots/core/result_quantity.h"
#include "views/core/written_numbers.h"

namespace quelmar {

namespace {

// Writes x in the fixed-width format and cuts the padding. The sign is dropped first when the
// format would round x to zero, so -0.0001 under "(F15.3)" shows no minus.
std::string Cell(double x, const char* fmt) {
  return std::string(TrimBlanks(FormatRealField(UnsignedIfWrittenZero(x, fmt), fmt)));
}

std::string Label(const UnitLabel& l) { return l.Trimmed(); }

}  // namespace

// Kept apart from OutputDialogHeading because the texts differ: here stresses read "lbf/ft²" and
// EI has a superscript, there they read "psf" and "^2". A change to one does not reach the other.
std::string QuantityUnitText(int quantity, int unitSystem) {
  const bool si = unitSystem == 1;
  switch (quantity) {
    case 1: return si ? "Ux (m)" : "Ux (ft)";
    case 2: return "Rot (rad)";
    case 3: return si ? "BM (kN.m)" : "BM (kip.ft)";
    case 4: return si ? "SF (kN)" : "SF (kip)";
    case 5: return si ? "SR (kN/m)" : "SR (kip/ft)";
    case 6: return si ? "Pu (kN/m)" : "Pu (kip/ft)";
    case 7: return si ? "Ks (kN/m/m)" : "Ks (kip/ft/ft)";
    case 8: return si ? "EI (kN.m²)" : "EI (kip.ft²)";
    case 9: return si ? "SigmaV (kPa)" : "SigmaV (lbf/ft²)";
    case 10: return si ? "SigmaV' (kPa)" : "SigmaV' (lbf/ft²)";
    case 11: return si ? "SigmaW (kPa)" : "SigmaW (lbf/ft²)";
    default: return {};
  }
}

TextTable MultipleLoadCaseTable(const ModelStore& store, const UnitTable& units, int quantity) {
  TextTable t;
  t.Caption = "Tabulated results for multiple load cases";
  t.ColumnWidth = 60;
  t.UnitRow = true;
  // 50 elements give 51 nodes. The clamp also leaves at least one node, so the table has a depth
  // row even for a count of 0.
  const int n = std::clamp(store.Options.PileElementCount, 0, kMaxElements) + 1;
  const int cases = std::clamp(store.LoadCases.Count, 0, kMaxLoadCases);
  const bool si = store.Options.UnitSystem == 1;
  // Deflections and rotations are small numbers that three fixed decimals would flatten to zero,
  // hence the exponent form.
  const char* fmt = quantity == 1 || quantity == 2 ? "(ES15.4)" : "(F15.3)";

  t.Titles.push_back("Depth");
  for (int c = 1; c <= cases; ++c) t.Titles.push_back(LoadCaseLabel(c));
  std::vector<std::string> units_row{si ? "(m)" : "(ft)"};
  for (int c = 1; c <= cases; ++c)
    units_row.push_back(QuantityUnitText(quantity, store.Options.UnitSystem));
  // The unit row takes an empty label so that RowLabels and Cells stay the same length. Node 1
  // therefore lands in grid row 2, though its label is "1".
  t.RowLabels.push_back("");
  t.Cells.push_back(units_row);

  // One profile per load case, sized to n beforehand because the extraction fills them by node.
  // The outer index is the case from 0, while the extraction call takes the case from 1.
  std::vector<std::vector<double>> values(static_cast<std::size_t>(cases),
                                          std::vector<double>(static_cast<std::size_t>(n)));
  std::vector<double> depths(static_cast<std::size_t>(n));
  for (int c = 1; c <= cases; ++c)
    ExtractResultProfileDouble(store, units, values[c - 1], depths, n, c, quantity);
  for (int i = 0; i < n; ++i) {
    std::vector<std::string> row;
    // The depth comes straight from the store and not from the extracted depths, so the column is
    // right even when there are no load cases and the extraction loop never runs.
    row.push_back(Cell(store.NodeDepths(i) * units.LengthToDisplay, "(F15.3)"));
    for (int c = 0; c < cases; ++c) row.push_back(Cell(values[c][i], fmt));
    t.RowLabels.push_back(std::to_string(i + 1));
    t.Cells.push_back(std::move(row));
  }
  return t;
}

TextTable LoadSettlementTable(const ModelStore& store, const UnitTable& units) {
  TextTable t;
  t.Caption = "Pile load settlement result table";
  t.ColumnWidth = 80;
  t.Titles = {"Settlement (" + Label(units.LengthLabel) + ")",
              "Load (" + Label(units.ForceLabel) + ")"};
  const LoadSettlementCurve& curve = store.SettlementCurve;
  const int points = std::clamp(curve.PointCount, 0, kMaxSettlementPoints);
  for (int i = 1; i <= points; ++i) {
    // The converted product is narrowed to single precision before it is written.
    const float s = static_cast<float>(curve.Settlement(i) * units.LengthToDisplay);
    const float q = static_cast<float>(curve.Load(i) * units.ForceToDisplay);
    t.RowLabels.push_back(std::to_string(i));
    t.Cells.push_back({Cell(s, "(ES13.4)"), Cell(q, "(ES13.4)")});
  }
  return t;
}

// Nothing is converted here: unitSystem only picks the headings, so the caller must pass curvature
// and moment already in those units.
TextTable MomentCurvatureTable(std::span<const double> curvature, std::span<const double> moment,
                               int unitSystem) {
  TextTable t;
  t.Caption = "Calculated Bending Moment and Curvature Result Table";
  t.ColumnWidth = 80;
  const bool si = unitSystem == 1;
  t.Titles = {si ? "K (1/m)" : "K (1/ft)", si ? "BM (kN.m)" : "BM (kip.ft)"};
  // Gives 61 rows: j = 0 is the origin, labelled "1", and j = 60 is the last pair, labelled "61".
  // The row count does not depend on the spans; where one is too short its cell is written as
  // zero.
  for (int j = 0; j <= kMomentCurvaturePoints; ++j) {
    const auto at = [j](std::span<const double> v) {
      return j >= 1 && static_cast<std::size_t>(j - 1) < v.size()
                 ? static_cast<float>(v[static_cast<std::size_t>(j - 1)])
                 : 0.0f;
    };
    t.RowLabels.push_back(std::to_string(j + 1));
    t.Cells.push_back({Cell(at(curvature), "(F15.5)"), Cell(at(moment), "(F15.5)")});
  }
  return t;
}

std::string OutputDialogHeading(int quantity, int unitSystem) {
  const bool si = unitSystem == 1;
  switch (quantity) {
    case 1: return si ? "Ux (m)" : "Ux (ft)";
    case 2: return "Rot (Rad)";
    case 3: return si ? "BM (kN.m)" : "BM (kip.ft)";
    case 4: return si ? "SF (kN)" : "SF (kip)";
    case 5: return si ? "SR (kN/m)" : "SR (kip/ft)";
    case 6: return si ? "Pu (kN/m)" : "Pu (kip/ft)";
    case 7: return si ? "Ks (kN/m/m)" : "Ks (kip/ft/ft)";
    case 8: return si ? "EI (kN.m^2)" : "EI (kip.ft^2)";
    case 9: return si ? "SigmaV (kPa)" : "SigmaV (psf)";
    case 10: return si ? "SigmaV' (kPa)" : "SigmaV' (psf)";
    case 11: return si ? "SigmaW (kPa)" : "SigmaW (psf)";
    default: return {};
  }
}

const char* OutputDialogFormat(int quantity) {
  return quantity == 1 || quantity == 2 ? "(ES13.4)" : "(F13.3)";
}

std::string OutputDialogTitle(int quantity) {
  return "Quelmar Output - " + std::string(ResultQuantityListText(quantity));
}

std::string OutputDialogReadoutText(double result, double depth) {
  return "Depth: " + Cell(depth, "(F15.3)") + "\r\nResult: " + Cell(result, "(F15.3)");
}

// Each pair of limits may come in either order and both ends count as inside. With the range {20,
// 0, 50, -50}, depth 5 and value -50 pass, while depth 21 does not.
bool InsideReadoutRange(const std::array<float, 4>& range, double value, double depth) {
  const auto within = [](double x, double a, double b) {
    return x >= std::min(a, b) && x <= std::max(a, b);
  };
  return within(depth, range[0], range[1]) && within(value, range[2], range[3]);
}

TabulatedResults TabulatedResultsOf(const ModelStore& store, const UnitTable& units, int loadCase) {
  TabulatedResults t;
  const bool si = store.Options.UnitSystem == 1;
  t.Corner = "Load Case " + std::to_string(loadCase);
  t.Headings = {"Node",
                si ? "Depth (m)" : "Depth (ft)",
                si ? "Level (m)" : "Level (ft)",
                si ? "Ux (m)" : "Ux (ft)",
                "Rot (rad)",
                si ? "BM (kN.m)" : "BM (kip.ft)",
                si ? "SF (kN)" : "SF (kip)",
                si ? "SR (kN/m)" : "SR (kip/ft)",
                si ? "Pu (kN/m)" : "Pu (kip/ft)",
                si ? "Ks (kN/m/m)" : "Ks (kip/ft/ft)",
                si ? "EI (kN.m²)" : "EI (kip.ft²)",
                si ? "SigmaV (kPa)" : "SigmaV (lbf/ft²)",
                si ? "SigmaV' (kPa)" : "SigmaV' (lbf/ft²)",
                si ? "SigmaW (kPa)" : "SigmaW (lbf/ft²)"};
  // Goes by position with Headings: entry k formats column k of a row. The node column has a null
  // format, so a user must test for it before formatting.
  t.Formats = {nullptr,   "(F13.4)", "(F13.4)",  "(ES13.4)", "(ES13.4)", "(F13.4)", "(F13.4)",
               "(F13.4)", "(F13.4)", "(ES13.4)", "(ES13.4)", "(F13.4)",  "(F13.4)", "(F13.4)"};
  const int n = std::clamp(store.Options.PileElementCount, 0, kMaxElements) + 1;
  const int lc = std::clamp(loadCase, 1, kMaxLoadCases);
  for (int i = 1; i <= n; ++i) {
    // The load case counts from 1 but the node index from 0, hence i - 1.
    const std::array<double, kResultGridColumns> v = ResultGridRow(store, units, lc, i - 1);
    std::array<double, kTabulatedColumns> row{};
    row[0] = i;
    // The node number holds slot 0, leaving 13 slots. kResultGridColumns must not exceed that, or
    // the copy would run past the end of the row.
    std::copy(v.begin(), v.end(), row.begin() + 1);
    t.Rows.push_back(row);
  }
  return t;
}

}  // namespace quelmar
