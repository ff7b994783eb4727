// Section 9 of the text report: the node table and the extremes of every
// load case.
#include <algorithm>
#include <array>

#include "reports/core/report_sections.h"

namespace quelmar {

namespace {

// The value must already be in display units; the label carries the unit text.
void WriteSummaryLine(RecordWriter& out, const char* label, double value) {
  out.L128(std::string(label) + ReportNumber(value, "(F13.5)"));
}

}  // namespace

// For each load case, writes a table with one row per node and then the signed extremes of
// deflection, moment and shear. Values are converted only as they are written; the store is left
// unchanged.
void WriteAnalysisResultsSection(RecordWriter& out, const ReportSource& src) {
  const ModelStore& s = src.Store;
  const UnitTable& u = src.Units;
  const ResultStore& r = s.Results;
  WriteHeadingBlock(out, "Analysis Results", true);

  // Nine cells of 15 make 135 characters, which is why the table uses the 160-character record:
  // the 128-character one would cut the last heading.
  std::string heads;
  for (const char* h : {"Depth", "Disp", "Rot", "BM", "SF", "SR", "Pu", "Ks", "EI"}) {
    heads += ReportLeftCell(h, 15);
  }
  // Ks is a spring stiffness per length of pile: its unit names both lengths.
  const std::array<const char*, 9> siUnits = {"(m)",    "(m)",    "(rad)",    "(kN.m)",  "(kN)",
                                              "(kN/m)", "(kN/m)", "(kN/m/m)", "(kN.m^2)"};
  // Both unit lists must keep the order of the headings and of the values in each row.
  const std::array<const char*, 9> englishUnits = {"(ft)",     "(ft)",        "(rad)",
                                                   "(kip.ft)", "(kip)",       "(kip/ft)",
                                                   "(kip/ft)", "(kip/ft/ft)", "(kip.ft^2)"};
  std::string units;
  for (const char* t : src.Si ? siUnits : englishUnits) units += ReportLeftCell(t, 15);

  const int cases = std::clamp(s.LoadCases.Count, 0, kMaxLoadCases);
  // Nodes outnumber elements by one, so there is at least one node and entry 0 can be read even
  // with no elements.
  const int nodes = std::clamp(s.Options.PileElementCount, 0, kMaxElements) + 1;
  for (int c = 1; c <= cases; ++c) {
    // The empty line separates cases, so the first one goes without it.
    if (c >= 2) out.L128("");
    out.L128("Load Case No: " + ReportInteger(c, "(I4)"));
    out.L128("");
    out.L160(heads);
    out.L160(units);
    // The depth cell is 8 wide and left-aligned, and the eight values are right-aligned in 15, so
    // a row takes 8 + 8 x 15 = 128 characters.
    const auto value = [](double v) { return ReportRightCell(ReportNumber(v, "(ES13.4)"), 15); };
    for (int j = 1; j <= nodes; ++j) {
      // Rows count from 1, table entries from 0. With 100 elements there are 101 nodes, and row
      // 101 reads node entry 100 but element entry 99. With no elements the index would be -1, and
      // the maximum with 0 prevents that.
      const int i = j - 1;
      // The last node has no element below it: it shows the last element's.
      const int element = std::max(0, j == nodes ? nodes - 2 : i);
      std::string row =
          ReportLeftCell(ReportNumber(s.NodeDepths(i) * u.LengthToDisplay, "(F8.3)"), 8);
      row += value(r.Deflection(c)(i) * u.LengthToDisplay);
      // Rotation is in radians in both unit systems and takes no factor.
      row += value(r.Rotation(c)(i));
      row += value(r.BendingMoment(c)(i) * u.MomentToDisplay);
      row += value(r.ShearForce(c)(i) * u.ForceToDisplay);
      row += value(r.SoilReaction(c)(i) * u.LineLoadToDisplay);
      row += value(r.UltimateResistance(c)(i) * u.LineLoadToDisplay);
      row += value(r.SpringStiffness(c)(i) * u.SpringModulusToDisplay);
      row += value(r.BendingStiffness(c)(element) * u.BendingStiffnessToDisplay);
      out.L160(row);
    }
    out.B128();
    out.L128("Result Summary:");
    // Starts from node 0 rather than from zero, so a column that is negative throughout reports a
    // negative maximum. These are signed extremes, not largest magnitudes: values -5, -2 and -3
    // give a minimum of -5 and a maximum of -2.
    const auto range = [&](const CaseNodeTable& table) {
      double lo = table(c)(0);
      double hi = lo;
      for (int i = 1; i < nodes; ++i) {
        lo = std::min(lo, table(c)(i));
        hi = std::max(hi, table(c)(i));
      }
      return std::array<double, 2>{lo, hi};
    };
    // The ranges are in stored units; index 0 is the minimum and 1 the maximum, each converted
    // below.
    const auto ux = range(r.Deflection);
    const auto bm = range(r.BendingMoment);
    const auto sf = range(r.ShearForce);
    const bool si = src.Si;
    WriteSummaryLine(out,
                     si ? "- Minimum Deflection, Disp (m): " : "- Minimum Deflection, Disp (ft): ",
                     ux[0] * u.LengthToDisplay);
    WriteSummaryLine(out,
                     si ? "- Maximum Deflection, Disp (m): " : "- Maximum Deflection, Disp (ft): ",
                     ux[1] * u.LengthToDisplay);
    WriteSummaryLine(
        out,
        si ? "- Minimum Bending Moment, BM (kN.m): " : "- Minimum Bending Moment, BM (kip.ft): ",
        bm[0] * u.MomentToDisplay);
    WriteSummaryLine(
        out,
        si ? "- Maximum Bending Moment, BM (kN.m): " : "- Maximum Bending Moment, BM (kip.ft): ",
        bm[1] * u.MomentToDisplay);
    WriteSummaryLine(out,
                     si ? "- Minimum Shear Force, SF (kN): " : "- Minimum Shear Force, SF (kip): ",
                     sf[0] * u.ForceToDisplay);
    WriteSummaryLine(out,
                     si ? "- Maximum Shear Force, SF (kN): " : "- Maximum Shear Force, SF (kip): ",
                     sf[1] * u.ForceToDisplay);
    out.B128();
  }
}

}  // namespace quelmar
