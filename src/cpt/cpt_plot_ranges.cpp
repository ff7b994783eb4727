/*
 * Turns the interpreted readings into what the plot panels need: axis ranges, heights, masked
 * values, titles, colours, bands and zone bars. Values are fetched by quantity code through one
 * helper, converted for display, and the largest of them drives the tick computation whose first
 * and sixth ticks become the axis limits. Value and height lists both hold reading i at index i -
 * 1 and must stay the same length to be drawn together. The working table has to be interpreted
 * first, which ProcessCptForPlots ensures by setting ranges only after processing succeeds. Menu
 * items use their own numbering, mapped to quantity codes near the end.
 */
#include "cpt/cpt_plot_ranges.h"

#include <algorithm>
#include <limits>

#include "cpt/cpt_axis_ticks.h"
#include "cpt/cpt_quantity.h"
#include "cpt/current_cpt.h"

namespace quelmar {

namespace {

// Packs red into the lowest byte, then green, then blue: Rgb(255, 255, 0) is 255 + 65280 = 65535.
constexpr int Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

constexpr float kLargest = std::numeric_limits<float>::max();

// Returns one value per reading, or an empty list when there are none. The list is sized
// beforehand because the fetch writes into it, and the count is clamped to the capacity of the
// table.
std::vector<float> QuantityValues(int code, const CptWorkingTable& working,
                                  const CurrentCptSettings& current, const UnitTable& units) {
  const int n = std::clamp(working.PointCount, 0, kMaxCptReadings);
  std::vector<float> values(static_cast<std::size_t>(n), 0.0f);
  GetCptQuantityForPlot(working, current, units, values, n, code);
  return values;
}

// Starting at the lowest float lets all-negative data give its true maximum. An empty list returns
// that start value, and a NaN is passed over because it never compares as larger.
float LargestOf(const std::vector<float>& values) {
  float m = -kLargest;
  for (float v : values) m = std::max(m, v);
  return m;
}

std::string Trimmed(const UnitLabel& label) { return label.Trimmed(); }

}  // namespace

// Sets each panel's range from its data alone, replacing limits set earlier. Only the largest
// value is passed on; the lower limit comes from the tick computation, not from the smallest
// reading.
void PrepareCptPlotRanges(CptPlotLayout& layout, const CptWorkingTable& working,
                          const CurrentCptSettings& current, const UnitTable& units) {
  for (int p = 1; p <= kCptPlotPanelCount; ++p) {
    const int code = layout.Panels(p);
    CptAxisTicks t{};
    ComputeCptAxisTicks(code, LargestOf(QuantityValues(code, working, current, units)), t);
    layout.Minimum(p) = t[0];
    layout.Maximum(p) = t[5];
    // Zones are class numbers, so the computed ticks give way to a fixed axis that does not move
    // with the data.
    if (code == kCptZone) {
      layout.Minimum(p) = 0.0;
      layout.Maximum(p) = 10.0;
    }
  }
}

// Rounds ranges that are already set to tick positions without looking at the readings. Only the
// present maximum is used; the minimum is replaced by the first tick, so an earlier minimum is not
// kept.
void AlignCptPlotRangesToTicks(CptPlotLayout& layout) {
  for (int p = 1; p <= kCptPlotPanelCount; ++p) {
    const int code = layout.Panels(p);
    CptAxisTicks t{};
    ComputeCptAxisTicks(code, static_cast<float>(layout.Maximum(p)), t);
    layout.Minimum(p) = t[0];
    layout.Maximum(p) = t[5];
    if (code == kCptZone) {
      layout.Minimum(p) = 0.0;
      layout.Maximum(p) = 9.0;
    }
  }
}

CptStatus ProcessCptForPlots(ModelStore& store, CptWorkingTable& working, const UnitTable& units,
                             int s) {
  const CptStatus status = ProcessCpt(store, working, s);
  // On failure the plot layout keeps its previous ranges, as the working table cannot be relied on
  // to match the sounding.
  if (!status.Ok()) return status;
  PrepareCptPlotRanges(store.CptPlot, working, store.CurrentCpt, units);
  return {};
}

std::vector<float> CptPlotHeights(const CptWorkingTable& working, const CurrentCptSettings& current,
                                  const UnitTable& units) {
  const int n = std::clamp(working.PointCount, 0, kMaxCptReadings);
  const double lf = units.LengthToDisplay;
  std::vector<float> h(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) {
    const float depth = static_cast<float>(working.Depth(i) * lf);
    // Levels are measured down from the ground surface: ground level 10 and depth 2.5 give 7.5.
    // Both terms are converted to display units before the subtraction.
    h[i - 1] =
        current.PlotLevels == 1 ? static_cast<float>(current.GroundLevel * lf) - depth : depth;
  }
  return h;
}

// Both limits are inclusive, so a value lying exactly on the axis end is drawn. A NaN fails the
// comparisons, and a reading at depth 0 is left out whatever its value.
bool CptPointShown(double value, double minimum, double maximum, double depth) {
  return minimum <= value && value <= maximum && depth > 0.0;
}

std::vector<float> CptPanelValues(const CptPlotLayout& layout, int p,
                                  const CptWorkingTable& working, const CurrentCptSettings& current,
                                  const UnitTable& units) {
  std::vector<float> v = QuantityValues(layout.Panels(p), working, current, units);
  for (std::size_t i = 0; i < v.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    // Hidden points are overwritten rather than removed, so that index i still belongs to the same
    // reading as index i in CptPlotHeights.
    if (!CptPointShown(v[i], layout.Minimum(p), layout.Maximum(p), working.Depth(row)))
      v[i] = kCptMissingValue;
  }
  return v;
}

// These are the codes whose titles in CptPanelXTitle end with the `large` suffix, so the two lists
// have to change together. The limit is inclusive: a maximum of 10000 counts as large, 9999 does
// not.
bool CptPanelIsLarge(int code, double maximum) {
  switch (code) {
    case 27:
    case 28:
    case 64:
    case 66:
    case 67:
    case 69: return maximum >= 10000.0;
    default: return false;
  }
}

// Works in two steps: titles without a unit from the table return from the first switch, and only
// the rest need the label texts built for the second. A code found in neither gives an empty
// title.
std::string CptPanelXTitle(int code, double maximum, const UnitTable& u) {
  switch (code) {
    case 5: return "Rf (%)";
    case 9: return "Qt1";
    case 10: return "Fr (%)";
    case 11: return "Ic";
    case 12: return "Qtn";
    case 13: return "n";
    case 14: return "SBTn";
    case 16: return "SPT-N60 (blows/30cm)";
    case 20: return "Phi' (deg)";
    case 21: return "OCR";
    case 22: return "Ko";
    case 23: return "Dr (%)";
    case 25: return "St";
    case 26: return "Fc (%)";
    case 29: return "Kc";
    case 30: return "Qtncs";
    case 31: return "Psi";
    case 32: return "Rd";
    case 33: return "CSR";
    case 34: return "CN";
    case 35: return "m";
    case 36: return "qc1N";
    case 37: return "dqc1N";
    case 38: return "qc1Ncs";
    case 39: return "MSF";
    case 40: return "Ksigma";
    case 41: return "CRRe";
    case 42: return "CRR";
    case 43: return "FOS";
    case 45: return "Alpha";
    case 46: return "Kc";
    case 55: return "PL";
    case 61: return "Bq";
    case 65: return "Strain Factor, Eps50 (%)";
    case 68: return "Rigidity Index, Ir";
    default: break;
  }
  // G0, Es and M are shown in MPa or ksi (the core's modulus display).
  const std::string modulus = u.LengthToDisplay == 1.0 ? "MPa" : "ksi";
  // The suffix carries the closing bracket as well, so titles using it must not add their own: Es
  // reads "Es (MPa)" or "Es (MPa) x 10³".
  const std::string large = CptPanelIsLarge(code, maximum) ? ") x 10\xC2\xB3" : ")";
  const std::string cone = Trimmed(u.ConeResistanceLabel);
  const std::string stress = Trimmed(u.StressLabel);
  const std::string force = Trimmed(u.ForceLabel);
  const std::string length = Trimmed(u.LengthLabel);
  const std::string weight = Trimmed(u.UnitWeightLabel);
  switch (code) {
    case 1: return "qc (" + cone + ")";
    case 2: return "fs (" + Trimmed(u.SleeveFrictionLabel) + ")";
    case 3: return "u2 (" + Trimmed(u.PorePressureLabel) + ")";
    case 4: return "qt (" + cone + ")";
    case 6: return "Sv (" + stress + ")";
    case 7: return "u0 (" + stress + ")";
    case 8: return "Sve (" + stress + ")";
    case 15: return "Vs (" + length + "/s)";
    case 17: return "Gamma (" + weight + ")";
    case 18: return "G0 (" + modulus + ")";
    case 19: return "K (" + length + "/s)";
    case 24: return "su (" + stress + ")";
    case 27: return "Es (" + modulus + large;
    case 28: return "M (" + modulus + large;
    case 44: return "qca (" + cone + ")";
    case 47: return "fs (" + stress + ")";
    case 48: return "fb (" + stress + ")";
    case 49: return "Qs (" + force + ")";
    case 50: return "Qb (" + force + ")";
    case 51: return "Capacity - ULS (" + force + ")";
    case 52: return "Rd,g (" + force + ")";
    case 53: return "Qa-overall (" + force + ")";
    case 54: return "Qa-Overall (" + force + ")";
    case 60: return "Ks (" + weight + ") x 10\xC2\xB3";
    case 62: return "Pc' (" + stress + ")";
    case 63: return "c' (" + stress + ")";
    case 64: return "cv' (" + Trimmed(u.AreaLabel) + "/yr" + large;
    case 66: return "fs (" + stress + large;
    case 67: return "fb (" + stress + large;
    case 69: return "Pu (" + Trimmed(u.LineLoadLabel) + large;
    default: return "";
  }
}

std::string CptPanelYTitle(int plotLevels, const UnitTable& units) {
  // Any nonzero setting is titled as a level, while CptPlotHeights tests for exactly 1; the two
  // agree because ApplyCptOptionForm stores only 0 or 1.
  return std::string(plotLevels != 0 ? "Level (" : "Depth (") + units.LengthLabel.Trimmed() + ")";
}

int CptPanelCurveColour(int p, int code) {
  // Ic has the same colour in whichever panel it appears; other quantities are coloured by panel
  // position, with a panel number outside 1 to 5 taking the nearest one's colour.
  if (code == kCptIc) return Rgb(255, 255, 0);
  static constexpr int kColours[5] = {Rgb(0, 0, 0), Rgb(0, 0, 255), Rgb(0, 191, 0),
                                      Rgb(128, 0, 255), Rgb(255, 128, 64)};
  return kColours[std::clamp(p, 1, 5) - 1];
}

// Each band starts where the previous one ends, leaving no gaps. The inner limits are fixed, so
// the bands run in ascending order only if the minimum lies below 1.31 and the right end above
// 3.6.
std::vector<CptBand> CptIcBands(float minimum, float right) {
  return {{minimum, 1.31f, Rgb(239, 155, 73)}, {1.31f, 2.05f, Rgb(192, 162, 100)},
          {2.05f, 2.6f, Rgb(124, 197, 161)},   {2.6f, 2.95f, Rgb(68, 146, 133)},
          {2.95f, 3.6f, Rgb(73, 87, 120)},     {3.6f, right, Rgb(183, 104, 62)}};
}

// Draws each reading as a bar reaching halfway to its neighbours. Heights 1.0, 1.2 and 1.4 give
// bars 1.0 to 1.1, 1.1 to 1.3 and 1.3 to 1.4, the outer ones stopping at their own reading.
std::vector<CptZoneBar> CptZoneBars(std::span<const float> values, std::span<const float> heights) {
  static constexpr int kZoneColours[9] = {
      Rgb(215, 34, 25),  Rgb(180, 101, 60),  Rgb(70, 85, 116),
      Rgb(64, 142, 129), Rgb(119, 199, 126), Rgb(187, 159, 94),
      Rgb(236, 151, 70), Rgb(145, 145, 145), Rgb(218, 218, 218)};
  const std::size_t n = std::min(values.size(), heights.size());
  std::vector<CptZoneBar> bars;
  for (std::size_t i = 0; i < n; ++i) {
    const float v = values[i];
    // Written as a negated range so that a NaN is skipped too. It also keeps the zone within 1 to
    // 9, as the colour lookup needs. A skipped reading leaves a gap, because its neighbours still
    // stop halfway to it.
    if (!(v >= 1.0f && v < 10.0f)) continue;  // unclassified or left out
    const int zone = static_cast<int>(v);
    const float a = i == 0 ? heights[0] : (heights[i - 1] + heights[i]) / 2.0f;
    const float b = i + 1 == n ? heights[i] : (heights[i] + heights[i + 1]) / 2.0f;
    bars.push_back({zone, v, a, b, kZoneColours[zone - 1]});
  }
  return bars;
}

int CptPanelAtFraction(float fraction) {
  if (fraction <= 0.2f) return 1;
  if (fraction <= 0.4f) return 2;
  if (fraction <= 0.6f) return 3;
  if (fraction <= 0.8f) return 4;
  return 5;
}

std::string CptPlotItemText(int item, bool numbered, const UnitTable& units) {
  // A length factor of exactly 1 is taken to mean metres. The unit texts are fixed here instead of
  // being read from the labels of the unit table.
  const bool si = units.LengthToDisplay == 1.0;
  const std::string cone = si ? "MPa" : "tsf";
  const std::string fric = si ? "kPa" : "psi";
  const std::string stress = si ? "kPa" : "lbf/ft\xC2\xB2";
  const std::string len = si ? "m" : "ft";
  const std::string modulus = si ? "MPa" : "ksi";
  const std::string weight = si ? "kN/m^3" : "lbf/ft^3";
  std::string t;
  switch (item) {
    case 1: t = "Tip resistance, qc (" + cone + ")"; break;
    case 2: t = "Friction resistance, fs (" + fric + ")"; break;
    case 3: t = "Pore water pressure, u2 (" + fric + ")"; break;
    case 4: t = "Corrected tip resistance, qt (" + cone + ")"; break;
    case 5: t = "Friction Ratio, Rf (%)"; break;
    case 6: t = "Total vertical stress, Sv (" + stress + ")"; break;
    case 7: t = "Groundwater pressure, u0 (" + stress + ")"; break;
    case 8: t = "Effective vertical stress, Sve (" + stress + ")"; break;
    case 9: t = "Normalised Cone Resistance, Qt1"; break;
    case 10: t = "Normalised Friction Ratio, Fr (%)"; break;
    case 11: t = "Soil Behaviour Type Index, Ic"; break;
    case 12: t = "Normalised Cone Resistance, Qtn"; break;
    case 13: t = "Stress exponent, n"; break;
    case 14: t = "Normalised Soil Behaviour Type, SBTn"; break;
    case 15: t = "Shear wave velocity, Vs (" + len + "/s)"; break;
    case 16: t = "SPT-N60 (blows/30cm)"; break;
    case 17: t = "Total Soil Unit Weight, Gamma (" + weight + ")"; break;
    case 18: t = "Small strain Shear Modulus, G0 (" + modulus + ")"; break;
    case 19: t = "Coefficient of Permeability, K (" + len + "/s)"; break;
    case 20: t = "Effective Friction Angle, Phi' (deg)"; break;
    case 21: t = "Overconsolidation Ratio, OCR"; break;
    case 22: t = "In-Situ Stress Ratio, Ko"; break;
    case 23: t = "Relative Density, Dr (%)"; break;
    case 24: t = "Undrained Shear Strength, su (" + stress + ")"; break;
    case 25: t = "Sensitivity Ratio, St"; break;
    case 26: t = "Fines Content, Fc (%)"; break;
    case 27: t = "Young's Modulus, Es (" + modulus + ")"; break;
    case 28: t = "Constrained Modulus, M (" + modulus + ")"; break;
    // Returns before the number is added, so an item without a text stays empty instead of showing
    // a bare number.
    default: return "";
  }
  return numbered ? std::to_string(item) + ". " + t : t;
}

std::vector<std::string> CptPlotItemTexts(const UnitTable& units) {
  std::vector<std::string> items;
  for (int k = 1; k <= kCptPlotItemCount; ++k) items.push_back(CptPlotItemText(k, true, units));
  return items;
}

// Items 1 to 43 equal their codes, and item 44 jumps to code 60, item 45 to 61 and so on.
int CptCodeOfPlotItem(int item) { return item < 44 ? item : item + 16; }

// Undoes CptCodeOfPlotItem for codes up to 43 and from 60. Codes 44 to 59 belong to no item and
// come back unchanged, so they must not be used as item numbers.
int CptPlotItemOfCode(int code) { return code < 60 ? code : code - 16; }

CptItemRange CptPlotItemRange(int item, const CptWorkingTable& working,
                              const CurrentCptSettings& current, const UnitTable& units) {
  const int code = CptCodeOfPlotItem(item);
  const std::vector<float> v = QuantityValues(code, working, current, units);
  // Starts inverted, so with no readings Low stays above High unless a fixed limit below replaces
  // it.
  CptItemRange r{kLargest, -kLargest};
  if (!v.empty()) {
    r.Low = *std::min_element(v.begin(), v.end());
    r.High = *std::max_element(v.begin(), v.end());
  }
  // Ic gets fixed limits even without data. Permeability fixes only the low end, at a positive
  // value, and the zone only the high end; their other limit still comes from the readings.
  if (code == kCptIc) {
    r.Low = 1.0;
    r.High = 4.0;
  } else if (code == kCptPermeability) {
    r.Low = 1.0e-10;
  } else if (code == kCptZone) {
    r.High = 8.0;
  }
  return r;
}

// Gives a menu item the same limits PrepareCptPlotRanges would give a panel showing it, so the two
// must be kept in step. The zone returns first, as its fixed range needs no readings.
CptItemRange CptAutomaticItemRange(int item, const CptWorkingTable& working,
                                   const CurrentCptSettings& current, const UnitTable& units) {
  const int code = CptCodeOfPlotItem(item);
  if (code == kCptZone) return {0.0, 10.0};
  CptAxisTicks t{};
  ComputeCptAxisTicks(code, LargestOf(QuantityValues(code, working, current, units)), t);
  return {t[0], t[5]};
}

}  // namespace quelmar
