/*
 * Prepares texts and numbers for three displays and draws nothing itself. The titles depend on the
 * quantity, unit system and load case; the table cells are formatted straight from the stored
 * results with no unit factor applied. The load-settlement layout converts the points, finds their
 * ranges, widens them into a frame and passes 2% of each range to the tick-step functions. Those
 * steps follow in order, since each uses the values of the one before.
 */
#include "results/plots/core/table_and_curve_layouts.h"

#include <algorithm>
#include <cmath>

#include "kit/base/number_text.h"
#include "views/core/written_numbers.h"
#include "kit/base/trim_text.h"

namespace quelmar {

// Not MultipleChartValueTitle: this chart names some of its units its own
// way (MN/m/m, psf, kip.ft^2), and its titles are kept as it shows them.
std::string PileLengthChartValueTitle(int quantity, int unitSystem) {
  // Any unit system other than 1 gets the second set of units.
  const bool si = unitSystem == 1;
  switch (quantity) {
    case 1: return si ? "Deflection (mm)" : "Deflection (ft)";
    case 2: return "Rotation x 10^-3";
    case 3: return si ? "Bending Moment (kN.m)" : "Bending Moment (kip.ft)";
    case 4: return si ? "Shear Force (kN)" : "Shear Force (kip)";
    case 5: return si ? "Soil Reaction (kN/m)" : "Soil Reaction (kip/ft)";
    case 6:
      return si ? "Ultimate Lateral Resistance (kN/m)" : "Ultimate Lateral Resistance (kip/ft)";
    case 7: return si ? "Spring Stiffness (MN/m/m)" : "Spring Stiffness (x10^3 kip/ft/ft)";
    case 8:
      return si ? "Bending Stiffness (x10^3 kN.m\u00b2)" : "Bending Stiffness (x10^3 kip.ft^2)";
    case 9: return si ? "Total Vertical Stress (kPa)" : "Total Vertical Stress (psf)";
    case 10: return si ? "Effective Vertical Stress (kPa)" : "Effective Vertical Stress (psf)";
    case 11: return si ? "Water Pressure (kPa)" : "Water Pressure (psf)";
    default: return {};
  }
}

std::string PileLengthChartTitle(const ModelStore& store, int loadCase) {
  // The I3 format pads to three places, so 7 comes back with leading blanks that the trim removes,
  // giving "Load Case 7".
  std::string title = "Load Case " + std::string(TrimBlanks(IntegerToString(loadCase, "(I3)")));
  // The range test must precede the lookup by load case; out of range, the title simply has no
  // approach name.
  if (store.DesignApproaches.DesignApproachEnabled != 0 && loadCase >= 1 &&
      loadCase <= kMaxLoadCases)
    title += " - " + store.DesignApproaches(loadCase).ApproachName.Trimmed();
  return title;
}

std::string PileLengthAxisTitle(int unitSystem) {
  return unitSystem == 1 ? "Length (m)" : "Length (ft)";
}

ResultTableText ResultTableTextCells(const ModelStore& store, int loadCase, int firstNode,
                                     int lastNode) {
  ResultTableText t;
  t.Headings = {"Node",    "Depth (m)", "Ux (m)",    "Rot (rad)",   "BM (kN.m)",
                "SF (kN)", "SR (kN/m)", "Pu (kN/m)", "Ks (kN/m/m)", "EI (kN.m\u00b2)"};
  // Pads short headings only: "Node" gains five blanks, while "Ks (kN/m/m)" keeps its 11
  // characters.
  for (std::string& h : t.Headings)
    if (h.size() < 9) h.resize(9, ' ');
  // Blanking every cell first lets the early returns below hand back a table with headings and
  // empty cells.
  for (auto& column : t.Cells) column.fill(std::string(15, ' '));
  // Nodes 1 to 25 differ by 24 and pass; 1 to 26 differ by 25 and leave the table blank.
  if (lastNode < firstNode || lastNode - firstNode >= 25) return t;
  if (loadCase < 1 || loadCase > kMaxLoadCases) return t;
  const ResultStore& r = store.Results;
  // Written as the kit writes them, a value that rounds to zero unsigned.
  const auto cell = [](double v, const char* format) {
    return IDoubleToString(UnsignedIfWrittenZero(v, format), format);
  };
  // Five decimals would show 0.000004 as zero, so magnitudes up to 1e-5, zero included, use the
  // exponent form.
  const auto small = [&](double v) {
    return cell(v, std::fabs(v) <= 1e-5 ? "(ES15.2)" : "(F15.5)");
  };
  // Rows are placed by node number, not from the top: nodes 26..50 fill cells 25..49. Node numbers
  // start at 1, the stored tables at 0.
  for (int i = std::max(firstNode, 1); i <= std::min(lastNode, kTableTextCells); ++i) {
    const int e = i - 1;
    t.Cells[0][e] = IntegerToString(i, "(I15)");
    t.Cells[1][e] = cell(store.NodeDepths(e), "(F15.5)");
    t.Cells[2][e] = small(r.Deflection(loadCase)(e));
    t.Cells[3][e] = small(r.Rotation(loadCase)(e));
    t.Cells[4][e] = cell(r.BendingMoment(loadCase)(e), "(F15.5)");
    t.Cells[5][e] = cell(r.ShearForce(loadCase)(e), "(F15.5)");
    t.Cells[6][e] = cell(r.SoilReaction(loadCase)(e), "(F15.5)");
    t.Cells[7][e] = cell(r.UltimateResistance(loadCase)(e), "(F15.5)");
    t.Cells[8][e] = cell(r.SpringStiffness(loadCase)(e), "(F15.5)");
    t.Cells[9][e] = cell(r.BendingStiffness(loadCase)(e), "(F15.5)");
  }
  return t;
}

float SettlementTickStep(float c) {
  if (c < 0.0001f) return 0.00005f;
  if (c < 0.0005f) return 0.00025f;
  if (c < 0.001f) return 0.00075f;
  if (c < 0.005f) return 0.0025f;
  if (c < 0.01f) return 0.0075f;
  if (c < 0.025f) return 0.01f;
  if (c < 0.05f) return 0.025f;
  if (c < 0.1f) return 0.075f;
  if (c < 0.5f) return 0.25f;
  if (c < 1.0f) return 0.75f;
  if (c < 2.0f) return 1.0f;
  if (c < 3.0f) return 2.0f;
  if (c < 4.0f) return 3.0f;
  if (c < 5.0f) return 4.0f;
  return 5.0f;
}

float LoadTickStep(float c) {
  if (c < 5.0f) return 2.5f;
  if (c < 10.0f) return 7.5f;
  if (c < 50.0f) return 25.0f;
  if (c < 100.0f) return 75.0f;
  if (c < 200.0f) return 150.0f;
  if (c < 300.0f) return 250.0f;
  if (c < 400.0f) return 350.0f;
  if (c < 500.0f) return 450.0f;
  if (c < 600.0f) return 550.0f;
  if (c < 800.0f) return 750.0f;
  if (c < 1000.0f) return 900.0f;
  // Rounds down to a multiple of 5, so c = 1234 gives 1230.
  return 5.0f * std::floor(c / 5.0f);
}

LoadSettlementLayout LoadSettlementLayoutOf(std::span<const double> loads,
                                            std::span<const double> settlements, int n) {
  LoadSettlementLayout l;
  // Negative counts become 0 and the shorter span sets the upper limit, so both arrays can be
  // indexed by i.
  n = std::clamp(n, 0, static_cast<int>(std::min(loads.size(), settlements.size())));
  for (int i = 0; i < n; ++i) {
    l.Loads.push_back(static_cast<float>(loads[i]));
    // Settlements lose their sign and are scaled by 1000, while loads keep theirs and are made
    // absolute only for the range below.
    l.Settlements.push_back(static_cast<float>(std::fabs(settlements[i]) * 1000.0));
  }
  float pLargest = 0.0f;
  // Seeded from the first point because a start of 0 would hold the minimum at 0.
  l.PMin = n > 0 ? std::fabs(l.Loads[0]) : 0.0f;
  l.SMin = n > 0 ? l.Settlements[0] : 0.0f;
  l.SMax = l.SMin;
  for (int i = 0; i < n; ++i) {
    l.PMin = std::min(l.PMin, std::fabs(l.Loads[i]));
    pLargest = std::max(pLargest, std::fabs(l.Loads[i]));
    l.SMin = std::min(l.SMin, l.Settlements[i]);
    l.SMax = std::max(l.SMax, l.Settlements[i]);
  }
  l.PMax = 1.1f * pLargest;
  // With no points or only zero loads the axis still gets a height, 0 to 50.
  if (l.PMax <= 0.01f) l.PMax = 50.0f;
  l.DS = l.SMax - l.SMin;
  l.DP = l.PMax - l.PMin;
  // The margins are fractions of the ranges. Loads 0..1000 and settlements 0..35 give PMax 1100,
  // Left -3, Right 37, Bottom -100 and Top about 1233; the steps become 0.75 and 25.
  l.Left = l.SMin - 0.085714296f * l.DS;
  l.Right = l.SMax + 0.05714286f * l.DS;
  l.Bottom = l.PMin - 0.09090909f * l.DP;
  l.Top = l.PMax + 0.121212125f * l.DP;
  l.SettlementStep = SettlementTickStep(0.02f * l.DS);
  l.LoadStep = LoadTickStep(0.02f * l.DP);
  return l;
}

std::string LoadSettlementValueBlock(float shaft, float endBearing) {
  // Summed before rounding, so the written total can differ from the written parts: 100.04 and
  // 200.04 show as 100.0, 200.0 and 300.1.
  const float total = shaft + endBearing;
  return "Ultimate Shaft Resistance (kN)             = " + IRealToString(shaft, "(F10.1)") +
         "\rUltimate End Bearing Resistance (kN)  = " + IRealToString(endBearing, "(F10.1)") +
         "\rUltimate Axial Pile Capacity (kN)           = " + IRealToString(total, "(F10.1)");
}

}  // namespace quelmar
