/*
 * Fills plain view and form structures from the store and writes edited ones back, leaving the
 * drawing of controls to the caller. Soundings, readings and list entries count from 1, while the
 * analysis combo is shifted by one because its first entry is "None". The apply functions check
 * the sounding number or clamp the selection before they touch the store, and pass on the status
 * of the selection, check or processing step they call. Edited readings are only stored here; the
 * working table is recomputed only when the option form is applied.
 */
#include "cpt/cpt_manager_form.h"

#include <algorithm>

#include "cpt/cpt_analysis_profile.h"
#include "cpt/cpt_groundwater.h"
#include "cpt/cpt_plot_ranges.h"
#include "cpt/cpt_settings_check.h"
#include "cpt/cpt_sounding_table.h"
#include "kit/base/trim_text.h"

namespace quelmar {

namespace {

// Limits the stored count to the array size, so loops and range checks built on it cannot index
// outside the sounding array.
int HeldCount(const ModelStore& store) {
  return std::clamp(store.CptSoundings.Count, 0, kMaxCptSoundings);
}

std::string NameOf(const ModelStore& store, int s) {
  return std::string(TrimBlanks(store.CptSoundings(s).FileName.Trimmed()));
}

// A shown value that comes back as it was shown leaves the stored one exact.
void KeepUnlessEdited(double shown, double filled, double& stored, double fromDisplay) {
  // The comparison is made in display units, before any conversion, because a trip through both
  // unit factors could change the last bits of an untouched value.
  if (shown == filled) return;
  stored = shown * fromDisplay;
}

}  // namespace

CptManagerView FillCptManagerView(const ModelStore& store, const UnitTable& units,
                                  int listSelected) {
  CptManagerView v;
  const int count = HeldCount(store);
  v.OffsetLabel =
      "Distance of CPT testing top from pile head (" + units.LengthLabel.Trimmed() + ")";
  // Copied as stored, in metres; ApplyCptManager, by contrast, takes its two offsets in display
  // units.
  v.Offset = store.CptProfile.TopDepth;
  v.Combo = {"None"};
  if (count == 0) {
    v.List = {kCptPlaceholder};
    v.ListSelected = 1;
    v.ComboSelected = 1;
    v.PathLabel = kCptPlaceholder;
    v.HasSoundings = false;
    v.AddOn = true;
    return v;
  }
  for (int s = 1; s <= count; ++s) {
    v.List.push_back(NameOf(store, s));
    v.Combo.push_back(NameOf(store, s));
  }
  // An entry outside the list, including the default 0, falls back to the last sounding.
  v.ListSelected = listSelected >= 1 && listSelected <= count ? listSelected : count;
  const int selection = store.CptProfile.Selection;
  // Stored selection 0 is entry 1, "None", and sounding 3 is entry 4; a selection beyond the
  // soundings held also shows "None".
  v.ComboSelected = selection >= 0 && selection <= count ? selection + 1 : 1;
  v.PathLabel = store.CptSoundings(v.ListSelected).SourcePath.Trimmed();
  v.HasSoundings = true;
  v.AddOn = count < kMaxCptSoundings;
  return v;
}

void CopySiteGroundwaterToSoundings(ModelStore& store) {
  for (int s = 1; s <= HeldCount(store); ++s)
    store.CptSettings(s).GroundwaterDepth = CptGroundwaterDepth(store);
}

// Starts from the stored offset and selection 0, so with no soundings the typed values are
// ignored. Otherwise the entry is turned back into a sounding number, entry 4 giving sounding 3,
// and SelectCptForAnalysis decides whether the pair is accepted.
CptStatus ApplyCptManager(ModelStore& store, const UnitTable& units, int comboEntry,
                          double shownOffset, double filledOffset) {
  const int count = HeldCount(store);
  double offset = store.CptProfile.TopDepth;
  int selection = 0;
  if (count >= 1) {
    KeepUnlessEdited(shownOffset, filledOffset, offset, units.LengthFromDisplay);
    selection = std::clamp(comboEntry - 1, 0, count);
  }
  return SelectCptForAnalysis(store, selection, offset);
}

// Keeps position k, limited to the count given: k = 3 with a count of 2 selects 2. A count of 0
// gives 1, the entry of the placeholder.
int CptListEntryAfterDelete(int k, int count) {
  if (count <= 0) return 1;
  return std::min(k, count);
}

// With k = 2, entry 4 (sounding 3) becomes 3, entry 3 (the deleted one) becomes 1, and entry 2
// (sounding 1) stays.
int CptAnalysisEntryAfterDelete(int shown, int k) {
  const int sounding = shown - 1;
  if (sounding < 1) return 1;
  if (sounding == k) return 1;
  return sounding > k ? shown - 1 : shown;
}

CptOptionForm FillCptOptionForm(const ModelStore& store, int s) {
  CptOptionForm f;
  f.Sounding = s;
  // The two site values are set before the range check, so a form for an invalid sounding number
  // still shows them beside its defaults.
  f.GroundLevel = CptGroundLevel(store);
  f.GroundwaterDepth = CptGroundwaterDepth(store);
  if (s < 1 || s > kMaxCptSoundings) return f;
  const CptSoundingSetting& c = store.CptSettings(s);
  f.WaterUnitWeight = c.WaterUnitWeight;
  f.SoilUnitWeight = c.SoilUnitWeight;
  f.AreaRatio = c.AreaRatio;
  f.AtmosphericPressure = c.AtmosphericPressure;
  f.Nkt = c.Nkt;
  f.Averaging = c.Averaging;
  f.DrillOutDepth = c.DrillOutDepth;
  f.PlotLevels = c.PlotLevels;
  return f;
}

// The order matters: ApplyCptOptionForm keeps Averaging within 1 to 3, one value for each entry.
std::vector<std::string> CptAveragingMenu() { return {"1 Point", "3 Points", "5 Points"}; }

std::string CptOptionLabel(int control, const UnitTable& u) {
  const std::string length = u.LengthLabel.Trimmed();
  const std::string weight = u.UnitWeightLabel.Trimmed();
  switch (control) {
    case 1043: return "Ground Surface Level (" + length + ")";
    case 1045: return "Groundwater Depth (" + length + ")";
    case 1047: return "Water Unit Weight (" + weight + ")";
    case 1048: return "Soil Unit Weight (" + weight + ")";
    case 1052: return "Atmosphere Pressure, Pa (" + u.StressLabel.Trimmed() + ")";
    case 1055: return "Drill Out Depth (" + length + ")";
    default: return "";
  }
}

CptStatus ApplyCptOptionForm(ModelStore& store, CptWorkingTable& working, const UnitTable& units,
                             const CptOptionForm& form) {
  const int s = form.Sounding;
  if (s < 1 || s > HeldCount(store)) return {CptStatusCode::kNoSuchSounding, {}};
  // Changes go into a copy, so a refused check leaves the stored settings as they were. The form's
  // ground level and groundwater depth are for display and are not copied back.
  CptSoundingSetting setting = store.CptSettings(s);
  setting.WaterUnitWeight = form.WaterUnitWeight;
  setting.SoilUnitWeight = form.SoilUnitWeight;
  setting.AreaRatio = form.AreaRatio;
  setting.AtmosphericPressure = form.AtmosphericPressure;
  setting.Nkt = form.Nkt;
  setting.DrillOutDepth = form.DrillOutDepth;
  // Reduced to 0 or 1 because CptPlotHeights plots levels only for a value of exactly 1.
  setting.PlotLevels = form.PlotLevels != 0 ? 1 : 0;
  setting.Averaging = std::clamp(form.Averaging, 1, 3);
  const CptStatus check = CheckCptSettingForSounding(store, s, setting);
  if (!check.Ok()) return check;
  // Stored before processing, which takes only the sounding number and the store; a processing
  // failure is therefore returned with the new settings already in place.
  store.CptSettings(s) = setting;
  store.CurrentCpt.CurrentSounding = s;
  const CptStatus processed = ProcessCptForPlots(store, working, units, s);
  if (processed.Ok()) store.CurrentCpt.DrillOutDepth = setting.DrillOutDepth;
  return processed;
}

CptEditForm FillCptEditForm(const ModelStore& store, const UnitTable& units, int s) {
  CptEditForm f;
  f.Sounding = s;
  if (s < 1 || s > HeldCount(store)) return f;
  const CptSounding& c = store.CptSoundings(s);
  f.Name = NameOf(store, s);
  const int n = std::clamp(c.ReadingCount, 0, kMaxCptReadings);
  // Reading i lands at index i - 1 of each list, the offset that ApplyCptEditForm undoes.
  for (int i = 1; i <= n; ++i) {
    f.Depth.push_back(c.Depth(i) * units.LengthToDisplay);
    f.Qc.push_back(c.Qc(i) * units.ConeResistanceToDisplay);
    f.Fs.push_back(c.Fs(i) * units.SleeveFrictionToDisplay);
    f.U2.push_back(c.U2(i) * units.PorePressureToDisplay);
  }
  return f;
}

std::vector<std::string> CptEditHeadings(const UnitTable& u) {
  return {"No", "Depth (" + u.LengthLabel.Trimmed() + ")",
          "qc (" + u.ConeResistanceLabel.Trimmed() + ")",
          "fs (" + u.SleeveFrictionLabel.Trimmed() + ")",
          "u2 (" + u.PorePressureLabel.Trimmed() + ")"};
}

// Compares each value read back with the one the fill showed and converts only those that differ.
// Depths are not written back, so an edit there has no effect.
CptStatus ApplyCptEditForm(ModelStore& store, const UnitTable& units, const CptEditForm& filled,
                           const CptEditForm& shown) {
  const int s = filled.Sounding;
  if (s < 1 || s > HeldCount(store)) return {CptStatusCode::kNoSuchSounding, {}};
  CptSounding& c = store.CptSoundings(s);
  c.FileName = shown.Name;
  // The shortest list sets the limit, so a grid that comes back with fewer rows leaves the
  // remaining readings unchanged.
  const std::size_t n = std::min({filled.Qc.size(), shown.Qc.size(), shown.Fs.size(),
                                  shown.U2.size(), static_cast<std::size_t>(c.ReadingCount)});
  for (std::size_t k = 0; k < n; ++k) {
    const int i = static_cast<int>(k) + 1;
    KeepUnlessEdited(shown.Qc[k], filled.Qc[k], c.Qc(i), units.ConeResistanceFromDisplay);
    KeepUnlessEdited(shown.Fs[k], filled.Fs[k], c.Fs(i), units.SleeveFrictionFromDisplay);
    KeepUnlessEdited(shown.U2[k], filled.U2[k], c.U2(i), units.PorePressureFromDisplay);
  }
  return {};
}

CptDataTable MakeCptDataTable(const ModelStore& store, const CptWorkingTable& working,
                              const UnitTable& u) {
  CptDataTable t;
  const int s = store.CurrentCpt.CurrentSounding;
  const std::string length = u.LengthLabel.Trimmed();
  const std::string cone = u.ConeResistanceLabel.Trimmed();
  // Headings and row values are matched by position only, so a column added or moved here must be
  // changed in the rows below as well.
  t.Headings = {"Depth (" + length + ")",
                "Level (" + length + ")",
                "qc (" + cone + ")",
                "fs (" + u.SleeveFrictionLabel.Trimmed() + ")",
                "u (" + u.PorePressureLabel.Trimmed() + ")",
                "qt (" + cone + ")",
                "Ic",
                "SBTn",
                "Sv",
                "Sve",
                "Qtn",
                "Rf(%)",
                "Fr(%)"};
  // Without a valid current sounding the table keeps its headings but has no title and no rows.
  if (s < 1 || s > HeldCount(store)) return t;
  t.Title = "CPT Data Table - " + NameOf(store, s);
  const CptSounding& c = store.CptSoundings(s);
  // Raw readings come from the sounding and derived values from the working table, so only rows
  // present in both are listed.
  const int n = std::clamp(std::min(working.PointCount, c.ReadingCount), 0, kMaxCptReadings);
  const double gl = store.CurrentCpt.GroundLevel;
  for (int i = 1; i <= n; ++i) {
    t.Rows.push_back({c.Depth(i) * u.LengthToDisplay, (gl - c.Depth(i)) * u.LengthToDisplay,
                      c.Qc(i) * u.ConeResistanceToDisplay, c.Fs(i) * u.SleeveFrictionToDisplay,
                      c.U2(i) * u.PorePressureToDisplay, working.Qt(i) * u.ConeResistanceToDisplay,
                      working.Ic(i), static_cast<double>(working.Zone(i)), working.SigmaV(i),
                      working.SigmaVEff(i), working.Qtn(i), working.Rf(i), working.Fr(i)});
  }
  return t;
}

std::vector<std::vector<std::string>> CptFileManagerRows(const ModelStore& store) {
  std::vector<std::vector<std::string>> rows;
  for (int s = 1; s <= HeldCount(store); ++s)
    rows.push_back({NameOf(store, s), "Click to View Plot", "Select", "Edit CPT Record"});
  return rows;
}

CptStatus RemoveLastCptRecord(ModelStore& store) {
  const int count = HeldCount(store);
  if (count < 1) return {CptStatusCode::kNoSuchSounding, {}};
  // Deleting the last record leaves no later sounding to be renumbered.
  return DeleteCptSounding(store, count);
}

}  // namespace quelmar
