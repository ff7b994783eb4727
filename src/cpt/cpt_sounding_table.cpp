/*
 * Keeps the soundings in slots 1..Count without gaps. Settings live in a parallel table under the
 * same slot number, so a delete moves both together, then resets the freed slot and corrects the
 * two stored sounding numbers. That reset also matters to a later append, which writes readings
 * and names but takes the settings as the slot holds them.
 */
#include "cpt/cpt_sounding_table.h"

#include "cpt/cpt_analysis_profile.h"
#include "cpt/cpt_groundwater.h"

namespace quelmar {

CptStatus AppendCptSounding(ModelStore& store, std::string_view name, std::string_view sourcePath,
                            const CptReadingColumns& readings) {
  CptSoundingTable& table = store.CptSoundings;
  // Both refusals come before the first write, so a refused append leaves the store as it was.
  if (table.Count < 0 || table.Count >= kMaxCptSoundings) return {CptStatusCode::kTableFull, {}};
  const int n = readings.Count;
  const auto fits = [n](std::span<const double> column) {
    return static_cast<long>(column.size()) >= n;
  };
  if (n < 0 || n > kMaxCptReadings || !fits(readings.Depth) || !fits(readings.Qc) ||
      !fits(readings.Fs) || !fits(readings.U2)) {
    return {CptStatusCode::kTooManyReadings, {}};
  }
  const int s = table.Count + 1;
  table.Count = s;
  CptSounding& slot = table(s);
  slot.FileName = name;
  slot.SourcePath = sourcePath;
  slot.ReadingCount = n;
  for (int i = 1; i <= n; ++i) {
    slot.Depth(i) = readings.Depth[i - 1];
    slot.Qc(i) = readings.Qc[i - 1];
    slot.Fs(i) = readings.Fs[i - 1];
    slot.U2(i) = readings.U2[i - 1];
  }
  return {};
}

namespace {

// A number that named sounding k or a later one, after k was removed.
int RenumberAfterDelete(int number, int k) {
  // With k = 3, number 3 becomes 0, 5 becomes 4 and 2 stays 2. As k is at least 1, a 0 for no
  // sounding stays 0.
  if (number == k) return 0;
  if (number > k) return number - 1;
  return number;
}

}  // namespace

CptStatus DeleteCptSounding(ModelStore& store, int k) {
  CptSoundingTable& table = store.CptSoundings;
  const int count = table.Count;
  if (count < 1 || count > kMaxCptSoundings || k < 1 || k > count) {
    return {CptStatusCode::kNoSuchSounding, {}};
  }
  // Ascending order copies each slot before it is overwritten; deleting the last sounding moves
  // nothing.
  for (int s = k; s < count; ++s) {
    table(s) = table(s + 1);
    store.CptSettings(s) = store.CptSettings(s + 1);
  }
  CptSounding& freed = table(count);
  freed.ReadingCount = 1;
  freed.Depth.Fill(0.0);
  freed.Qc.Fill(0.0);
  freed.Fs.Fill(0.0);
  freed.U2.Fill(0.0);
  freed.FileName = "";
  freed.SourcePath = "";
  store.CptSettings(count) = DefaultCptSoundingSetting(CptGroundwaterDepth(store));
  table.Count = count - 1;

  // The profile is a copy of the chosen sounding: a renumbered sounding keeps
  // its copy; a deleted one leaves no profile behind.
  CptAnalysisProfile& profile = store.CptProfile;
  // The old number is kept because the next line overwrites it, and the rebuild test needs it.
  const int selection = profile.Selection;
  profile.Selection = RenumberAfterDelete(selection, k);
  if (selection == k) RebuildCptAnalysisProfile(store);
  store.CurrentCpt.CurrentSounding = RenumberAfterDelete(store.CurrentCpt.CurrentSounding, k);
  return {};
}

}  // namespace quelmar
