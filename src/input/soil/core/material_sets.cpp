/*
 * Builds the list and menu texts for the p-y material sets and adds or deletes sets in the store.
 * Sets are numbered from 1 without gaps, and that number ties together the table record, the
 * intact-rock entry and the layers that refer to the set. Deleting therefore moves all three
 * together, and adding resets the rock entry along with the record.
 */
#include "input/soil/core/material_sets.h"

#include "kit/base/number_text.h"
#include "model/model_defaults.h"

namespace quelmar {

namespace {
// Red takes the lowest byte: Rgb(1, 2, 3) is 1 + 512 + 196608 = 197121.
constexpr int Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }
constexpr std::size_t kItemLength = 128;
}  // namespace

const std::array<int, 10> kMaterialSetColourPalette = {
    Rgb(224, 244, 246), Rgb(236, 232, 156), Rgb(97, 245, 139), Rgb(30, 228, 246),
    Rgb(242, 187, 100), Rgb(170, 170, 255), Rgb(244, 112, 72), Rgb(203, 203, 152),
    Rgb(141, 90, 237),  Rgb(252, 90, 241)};

std::string MaterialSetListItem(int set, const PyMaterialSet& s) {
  std::string item =
      set <= 9 ? IntegerToString(set, "(I1)") + "     " : IntegerToString(set, "(I2)") + "   ";
  item += std::string(s.Name.View());
  if (item.size() > kItemLength) item.resize(kItemLength);
  return item;
}

std::vector<std::string> MaterialSetListItems(const PyMaterialSetTable& sets) {
  std::vector<std::string> items;
  for (int i = 1; i <= sets.Count && i <= kMaxMaterialSets; ++i)
    items.push_back(MaterialSetListItem(i, sets(i)));
  return items;
}

std::vector<std::string> MaterialSetNames(const PyMaterialSetTable& sets) {
  std::vector<std::string> names;
  for (int i = 1; i <= sets.Count && i <= kMaxMaterialSets; ++i)
    names.push_back(std::string(sets(i).Name.View().substr(0, kItemLength)));
  return names;
}

MaterialSetButtonStates GetMaterialSetButtonStates(int n) {
  MaterialSetButtonStates s;
  s.New = n >= kMaxMaterialSets ? 0 : 1;
  s.Delete = n < 2 ? 0 : 1;
  return s;
}

int AddPyMaterialSet(ModelStore& store) {
  PyMaterialSetTable& sets = store.MaterialSets;
  if (sets.Count >= kMaxMaterialSets) return 0;
  const int n = sets.Count + 1;
  sets.Count = n;
  PyMaterialSet set;
  set.Name = "New Material " + IntegerToString(n, "(I2)");
  // The palette repeats after ten sets, so set 11 gets index 0 again.
  set.Colour = kMaterialSetColourPalette[static_cast<std::size_t>((n - 1) % 10)];
  set.SoilCategory = kSoilNull;
  set.Parameters = {0, 0, 0, 0, 0, 1, 0, 0};
  SetDefaultUserPyCurve(set);
  sets(n) = set;
  store.IntactRockModuli(n) = IntactRockModulus{};
  return n;
}

int DeletePyMaterialSet(ModelStore& store, int s) {
  PyMaterialSetTable& sets = store.MaterialSets;
  const int n = sets.Count;
  if (n < 2 || s < 1 || s > n) return 0;
  // Upward order matters: each place is copied down before it is itself overwritten.
  for (int k = s; k < n; ++k) {
    sets(k) = sets(k + 1);
    store.IntactRockModuli(k) = store.IntactRockModuli(k + 1);
  }
  store.IntactRockModuli(n) = IntactRockModulus{};
  sets.Count = n - 1;
  for (int i = 1; i <= store.Layers.Count && i <= kMaxLayers; ++i) {
    int& m = store.Layers(i).MaterialSet;
    // With set 3 of 5 deleted, layers of set 3 go to 2, and those of 4 and 5 to 3 and 4. When set
    // 1 is deleted its layers keep number 1, which is then the former set 2.
    if (m == s)
      m = s <= 2 ? 1 : s - 1;
    else if (m > s)
      m -= 1;
  }
  return s > sets.Count ? sets.Count : s;
}

}  // namespace quelmar
