/*
 * Turns the load cases into grid rows and writes them back. FillPileHeadTableRows builds its rows
 * through PileHeadTableRowOf, a condition change rebuilds a row from defaults the same way, and
 * ApplyPileHeadTableRows stores the cells. Six columns map onto four stored values: shear and
 * deflection share one, moment and rotation another, and the condition decides which column
 * counts. kUsed and the switch in ApplyPileHeadTableRows must therefore agree on the columns of a
 * condition.
 */
#include "input/loads/core/pile_head_load_table.h"

#include "kit/base/trim_text.h"

namespace quelmar {

namespace {

std::string Unit(const UnitLabel& label) { return std::string(TrimBlanks(label.View())); }

// Used cells per condition 1..5, columns 2..7.
constexpr bool kUsed[5][kPileHeadTableValueColumns] = {{true, true, true, false, false, false},
                                                       {true, true, false, false, false, false},
                                                       {true, true, true, false, false, true},
                                                       {true, false, true, true, false, false},
                                                       {true, false, false, true, true, false}};

// Anything outside 1..5 becomes the free head, which also keeps the index into kUsed within its
// five rows.
int Clamp(int k) { return k >= 1 && k <= 5 ? k : kHeadFree; }

double Taken(double shown, const LoadCase& source, int col, const UnitTable& units) {
  const double s = PileHeadTableSourceValue(source, col);
  // Filling made the same product, so equality means an unedited cell, and s goes back without the
  // rounding of two conversions. This needs the same units at fill and Apply.
  if (shown == s * PileHeadTableToDisplay(col, units)) return s;
  return shown * PileHeadTableFromDisplay(col, units);
}

}  // namespace

bool PileHeadTableCellUsed(int condition, int col) {
  if (col < 2 || col > 7) return false;
  // Conditions start at 1 and value columns at 2: condition 4 with column 5 reads kUsed[3][3],
  // which is true.
  return kUsed[Clamp(condition) - 1][col - 2];
}

double PileHeadTableToDisplay(int col, const UnitTable& units) {
  switch (col) {
    case 2:
    case 3: return units.ForceToDisplay;
    case 4:
    case 7: return units.MomentToDisplay;
    case 5: return units.LengthToDisplay;
    // Column 6 is a rotation in radians and needs no conversion.
    default: return 1.0;
  }
}

double PileHeadTableFromDisplay(int col, const UnitTable& units) {
  switch (col) {
    case 2:
    case 3: return units.ForceFromDisplay;
    case 4:
    case 7: return units.MomentFromDisplay;
    case 5: return units.LengthFromDisplay;
    default: return 1.0;
  }
}

std::array<std::string, kPileHeadTableValueColumns> PileHeadTableHeadings(const UnitTable& units) {
  const std::string cr = "\r";
  return {"Axial Load (" + cr + Unit(units.ForceLabel) + ")",
          "Shear (" + cr + Unit(units.ForceLabel) + ")",
          "Moment (" + cr + Unit(units.MomentLabel) + ")",
          "Deflection (" + cr + Unit(units.LengthLabel) + ")",
          "Rotation (rad)",
          "Rot Spring (" + cr + Unit(units.RotationalStiffnessLabel) + ")"};
}

double PileHeadTableSourceValue(const LoadCase& c, int col) {
  // Columns 3 and 5 give the same number, as do 4 and 6, so the result has meaning only for a
  // column the condition uses.
  switch (col) {
    case 2: return c.AxialLoad;
    case 3:
    case 5: return c.ShearOrDeflection;
    case 4:
    case 6: return c.MomentOrRotation;
    case 7: return c.RotationalSpring;
    default: return 0.0;
  }
}

PileHeadTableRow PileHeadTableRowOf(const LoadCase& c, const UnitTable& units) {
  PileHeadTableRow row;
  row.Condition = Clamp(c.Condition);
  row.Source = c;
  // An unused cell gets 0 even when the source holds a number for it: under condition 4 the shared
  // member fills column 5, while column 3 stays 0.
  for (int col = 2; col <= 7; ++col)
    row.Cells[col - 2] = PileHeadTableCellUsed(row.Condition, col)
                             ? PileHeadTableSourceValue(c, col) * PileHeadTableToDisplay(col, units)
                             : 0.0;
  return row;
}

std::vector<PileHeadTableRow> FillPileHeadTableRows(const ModelStore& store,
                                                    const UnitTable& units) {
  std::vector<PileHeadTableRow> rows;
  // A count below 1 still gives one row, and a count above kMaxLoadCases is cut to it.
  const int n =
      store.LoadCases.Count < 1
          ? 1
          : (store.LoadCases.Count > kMaxLoadCases ? kMaxLoadCases : store.LoadCases.Count);
  for (int i = 1; i <= n; ++i) rows.push_back(PileHeadTableRowOf(store.LoadCases(i), units));
  return rows;
}

void ChangePileHeadTableRowCondition(PileHeadTableRow& row, int condition, const UnitTable& units) {
  // Starting from the source keeps the load cycle and the switches. The defaults then become the
  // new source, so an untouched 0.01 is stored exactly. Picking the same condition again also
  // resets the row, since nothing is compared here.
  LoadCase d = row.Source;
  d.Condition = Clamp(condition);
  d.AxialLoad = 0.0;
  const bool deflection =
      d.Condition == kHeadDeflectionAndMoment || d.Condition == kHeadDeflectionAndRotation;
  d.ShearOrDeflection = deflection ? 0.01 : 100.0;
  d.MomentOrRotation = 0.0;
  d.RotationalSpring = 0.0;
  row = PileHeadTableRowOf(d, units);
}

void ApplyPileHeadTableRows(const std::vector<PileHeadTableRow>& rows, ModelStore& store,
                            const UnitTable& units) {
  const int n =
      static_cast<int>(rows.size()) > kMaxLoadCases ? kMaxLoadCases : static_cast<int>(rows.size());
  // Without rows the store is left as it is, so the count is never set to 0 here.
  if (n < 1) return;
  store.LoadCases.Count = n;
  for (int i = 1; i <= n; ++i) {
    const PileHeadTableRow& r = rows[static_cast<std::size_t>(i - 1)];
    LoadCase& c = store.LoadCases(i);
    const int k = Clamp(r.Condition);
    auto cell = [&](int col) { return Taken(r.Cells[col - 2], r.Source, col, units); };
    c.Condition = k;
    c.AxialLoad = cell(2);
    switch (k) {
      case kHeadFree:
        c.ShearOrDeflection = cell(3);
        c.MomentOrRotation = cell(4);
        break;
      case kHeadRotationFixed:
        c.ShearOrDeflection = cell(3);
        // Condition 2 has no moment cell, so a moment from an earlier condition is cleared. The
        // spring is written under condition 3 only and otherwise keeps its stored value.
        c.MomentOrRotation = 0.0;
        break;
      case kHeadRotationalSpring:
        c.ShearOrDeflection = cell(3);
        c.MomentOrRotation = cell(4);
        c.RotationalSpring = cell(7);
        break;
      case kHeadDeflectionAndMoment:
        c.ShearOrDeflection = cell(5);
        c.MomentOrRotation = cell(4);
        break;
      // After Clamp only condition 5 is left for this branch.
      default:
        c.ShearOrDeflection = cell(5);
        c.MomentOrRotation = cell(6);
        break;
    }
  }
}

}  // namespace quelmar
