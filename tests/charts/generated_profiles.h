#pragma once
// Ground profiles no one chose, for the generated-profile test and the
// profile's benchmark: seeded projects of layers of every thickness with
// long names, a pile of up to seven sections of every kind, the water at
// the ground, on a boundary or inside a band, and a CPT sounding of a few
// hundred readings or of up to a thousand beside many sections, and
// projects of the fifty layers a project holds.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cpt/cpt_analysis_profile.h"
#include "seeded_draw.h"
#include "cpt/cpt_sounding_table.h"
#include "model/model_defaults.h"
#include "model/model_store.h"
#include "model/section_properties.h"
#include "model/unit_table.h"
#include "views/core/ground_profile_texts.h"

namespace quelmar::testing {

using quelmar::Draw;  // the tests' seeded generator

// Layers of their own material sets, of a few p-y models in turn (clays,
// sands, c-phi soil), named by `name`; the water table at `water` m.
inline void SetProfileLayers(ModelStore& s, const std::vector<double>& thickness, double water,
                             const std::function<std::string(int)>& name) {
  const int models[] = {2, 8, 20, 4, 9, 6, 11, 3};
  std::vector<PyMaterialSet> library;
  for (int m : models) library.push_back(s.MaterialSets(m));
  const SoilLayer base = s.Layers(1);
  const int n = static_cast<int>(thickness.size());
  s.Layers.Count = n;
  s.MaterialSets.Count = std::max(s.MaterialSets.Count, n);
  for (int k = 1; k <= n; ++k) {
    s.Layers(k) = base;
    s.Layers(k).Thickness = thickness[static_cast<std::size_t>(k - 1)];
    s.Layers(k).MaterialSet = k;
    s.MaterialSets(k) = library[static_cast<std::size_t>(k - 1) % library.size()];
    s.MaterialSets(k).Name = name(k);
  }
  s.Site.WaterTableDepth = water;
}

// A sounding of qc (MPa) by depth (m), chosen for the analysis; false where
// it is refused.
inline bool AddSounding(ModelStore& s, const std::vector<double>& depth,
                        const std::vector<double>& qc) {
  const std::vector<double> fs(depth.size(), 40.0), u2(depth.size(), 60.0);
  for (int k = 1; k <= kMaxCptSoundings; ++k) s.CptSettings(k) = DefaultCptSoundingSetting(2.0);
  return AppendCptSounding(s, "CPT-07 harbour", "",
                           {static_cast<int>(depth.size()), depth, qc, fs, u2})
             .Ok() &&
         SelectCptForAnalysis(s, 1, 0.0).Ok();
}

// A sounding of `points` readings 0.1 m apart, qc by depth.
inline bool AddSteppedReadings(ModelStore& s, int points,
                               const std::function<double(double)>& qcAt) {
  std::vector<double> depth, qc;
  for (int k = 0; k < points; ++k) {
    const double d = 0.1 * k;
    depth.push_back(d);
    qc.push_back(qcAt(d));
  }
  return AddSounding(s, depth, qc);
}

// A 30 m sounding of four steps of qc.
inline bool AddHarbourReadings(ModelStore& s) {
  return AddSteppedReadings(s, 301, [](double d) {
    return d < 5.0 ? 1.2 : d < 14.0 ? 9.0 : d < 20.0 ? 3.5 : 16.0;
  });
}

inline double Round(double v, double step) { return std::round(v / step) * step; }

struct Generated {
  std::vector<double> layers;
  std::vector<std::string> names;
  std::vector<int> kinds;
  std::vector<double> lengths;
  double water = 0.0;
  bool cpt = false;
  int unitSystem = kUnitsSI;
  // The sounding's readings, evenly down the profile, qc by depth; none
  // for the harbour sounding.
  std::vector<double> cptDepth, cptQc;
};

// The pile's length shared among its sections by random weights (the last
// taking what is left), each of the kind `kindOf` gives in turn.
inline void SplitPile(Draw& d, double pile, int sections, Generated& g,
                      const std::function<int(int)>& kindOf) {
  std::vector<double> weights;
  double sum = 0.0;
  for (int i = 0; i < sections; ++i) sum += weights.emplace_back(d.Between(1.0, 2.0));
  double left = pile;
  for (int i = 0; i < sections; ++i) {
    const double length =
        i + 1 == sections ? Round(left, 0.01) : Round(pile * weights[i] / sum, 0.1);
    g.lengths.push_back(length);
    g.kinds.push_back(kindOf(i));
    left -= length;
  }
}

inline std::string NameOf(Draw& d) {
  static const char* words[] = {"soft",    "grey",   "silty",      "marine",    "clay",
                                "medium",  "dense",  "fine",       "coarse",    "sand",
                                "stiff",   "brown",  "fissured",   "gravelly",  "with",
                                "cobbles", "peat",   "organic",    "weathered", "sandstone",
                                "loose",   "shelly", "calcareous", "silt"};
  const int length = d.Upto(5, 64);
  std::string name;
  while (static_cast<int>(name.size()) < length)
    name += std::string(name.empty() ? "" : " ") + words[d.Upto(0, 23)];
  name.resize(static_cast<std::size_t>(length));
  while (name.back() == ' ') name.back() = 'x';
  name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

inline Generated Generate(std::uint64_t seed) {
  Draw d(seed);
  Generated g;
  const int n = d.Upto(1, 30);
  for (int k = 0; k < n; ++k) {
    // Thin layers as often as thick ones: log-uniform over 0.05 .. 10 m.
    g.layers.push_back(std::max(0.05, Round(0.05 * std::pow(200.0, d.Unit()), 0.05)));
    g.names.push_back(NameOf(d));
  }
  double depth = 0.0;
  for (double t : g.layers) depth += t;
  // Room for a pile of 2 m sections: the last layer thickened up to 10 m.
  if (depth < 3.0) {
    const double more = std::min(3.0 - depth, 10.0 - g.layers.back());
    g.layers.back() += more;
    depth += more;
  }
  const int most = std::max(1, static_cast<int>(depth * 0.95 / 2.0));
  const int sections = std::min(d.Upto(1, 7), most);
  const double pile = Round(std::max(2.0 * sections, depth * d.Between(0.5, 0.95)), 0.1);
  SplitPile(d, pile, sections, g,
            [&](int) { return d.Upto(kSectionCircular, kSectionUserDefined); });
  switch (d.Upto(0, 2)) {
    case 0: g.water = 0.0; break;  // at the ground
    case 1: {                      // on a boundary
      const int k = d.Upto(1, n);
      for (int j = 0; j < k; ++j) g.water += g.layers[static_cast<std::size_t>(j)];
      break;
    }
    default: {  // inside a band
      const int k = d.Upto(0, n - 1);
      double top = 0.0;
      for (int j = 0; j < k; ++j) top += g.layers[static_cast<std::size_t>(j)];
      g.water = Round(top + g.layers[static_cast<std::size_t>(k)] * d.Between(0.2, 0.8), 0.01);
      break;
    }
  }
  g.cpt = d.Upto(0, 3) == 0;
  g.unitSystem = d.Upto(0, 1) == 0 ? kUnitsSI : kUnitsEnglish;
  return g;
}

// A sounding of `readings` evenly down the whole profile, its qc stepping
// with the layers and wavering from reading to reading.
inline void ReadingsDownTheProfile(Draw& d, int readings, Generated& g) {
  double depth = 0.0;
  for (double t : g.layers) depth += t;
  std::vector<double> layerQc;
  for (std::size_t k = 0; k < g.layers.size(); ++k) layerQc.push_back(d.Between(0.8, 20.0));
  for (int k = 0; k < readings; ++k) {
    const double z = Round(depth * k / (readings - 1), 0.001);
    double below = 0.0;
    std::size_t layer = 0;
    while (layer + 1 < g.layers.size() && below + g.layers[layer] <= z) below += g.layers[layer++];
    g.cptDepth.push_back(z);
    g.cptQc.push_back(Round(layerQc[layer] * d.Between(0.7, 1.3), 0.01));
  }
}

// A site logged by a CPT beside a pile of many sections: 18 to 30 layers of
// 0.3 to 5.5 m, five to seven sections of different kinds, the water inside
// a band, a sounding of 300 to 1000 readings evenly down the whole profile
// whose qc steps with the layers and wavers from reading to reading.
// `layers`, `sections` and `readings`, where not 0, are taken as given.
inline Generated GenerateCrowded(std::uint64_t seed, int layers = 0, int sections = 0,
                                 int readings = 0) {
  Draw d(seed * 0xD1B54A32D192ED03ull + 7);
  Generated g;
  const int n = layers > 0 ? layers : d.Upto(18, 30);
  for (int k = 0; k < n; ++k) {
    g.layers.push_back(Round(0.3 * std::pow(18.0, d.Unit()), 0.05));
    g.names.push_back(NameOf(d));
  }
  double depth = 0.0;
  for (double t : g.layers) depth += t;
  const int drawnSections = d.Upto(5, 7);
  if (sections <= 0) sections = drawnSections;
  sections = std::min(sections, std::max(1, static_cast<int>(depth * 0.95 / 2.0)));
  const double pile = Round(std::max(2.0 * sections, depth * d.Between(0.6, 0.95)), 0.1);
  std::vector<int> kinds = {kSectionCircular,    kSectionRectangular, kSectionOctagonal,
                            kSectionHStrongAxis, kSectionHWeakAxis,   kSectionPipe,
                            kSectionUserDefined};
  for (std::size_t i = kinds.size(); i > 1; --i)
    std::swap(kinds[i - 1], kinds[static_cast<std::size_t>(d.Upto(0, static_cast<int>(i) - 1))]);
  SplitPile(d, pile, sections, g, [&](int i) { return kinds[static_cast<std::size_t>(i)]; });
  const int band = d.Upto(0, n - 2);
  double top = 0.0;
  for (int j = 0; j < band; ++j) top += g.layers[static_cast<std::size_t>(j)];
  g.water = Round(top + g.layers[static_cast<std::size_t>(band)] * d.Between(0.3, 0.7), 0.01);
  g.cpt = true;
  const int drawnReadings = d.Upto(300, 1000);
  if (readings <= 0) readings = drawnReadings;
  ReadingsDownTheProfile(d, readings, g);
  g.unitSystem = d.Upto(0, 1) == 0 ? kUnitsSI : kUnitsEnglish;
  return g;
}

// A project of as many layers as one holds: 50 layers of 0.10 to 1.60 m
// under a pile of one to seven sections of every kind, the water inside a
// band, with or without a sounding of 300 to 1000 readings down the whole
// profile.
inline Generated GenerateFiftyLayers(std::uint64_t seed, bool cpt, int unitSystem) {
  Draw d(seed * 0x94D049BB133111EBull + 11);
  Generated g;
  for (int k = 0; k < kMaxLayers; ++k) {
    g.layers.push_back(Round(d.Between(0.10, 1.60), 0.05));
    g.names.push_back(NameOf(d));
  }
  double depth = 0.0;
  for (double t : g.layers) depth += t;
  const int sections = d.Upto(1, 7);
  SplitPile(d, Round(depth * d.Between(0.5, 0.95), 0.1), sections, g,
            [&](int) { return d.Upto(kSectionCircular, kSectionUserDefined); });
  const int band = d.Upto(0, kMaxLayers - 2);
  double top = 0.0;
  for (int j = 0; j < band; ++j) top += g.layers[static_cast<std::size_t>(j)];
  g.water = Round(top + g.layers[static_cast<std::size_t>(band)] * d.Between(0.3, 0.7), 0.01);
  g.cpt = cpt;
  if (cpt) ReadingsDownTheProfile(d, d.Upto(300, 1000), g);
  g.unitSystem = unitSystem;
  return g;
}

inline void SetDimensions(PileSection& sec, Draw& d) {
  switch (sec.Kind) {
    case kSectionPipe:
      sec.Dimensions(1) = Round(d.Between(0.3, 2.5), 0.001);
      sec.Dimensions(2) = Round(sec.Dimensions(1) * d.Between(0.8, 0.97), 0.001);
      break;
    case kSectionHStrongAxis:
    case kSectionHWeakAxis:
      sec.Dimensions(1) = Round(d.Between(0.2, 0.5), 0.001);
      sec.Dimensions(2) = Round(d.Between(0.2, 0.6), 0.001);
      sec.Dimensions(3) = Round(d.Between(0.01, 0.03), 0.001);
      sec.Dimensions(4) = Round(d.Between(0.01, 0.04), 0.001);
      break;
    case kSectionRectangular:
      sec.Dimensions(1) = Round(d.Between(0.3, 1.5), 0.001);
      sec.Dimensions(2) = Round(d.Between(0.3, 1.5), 0.001);
      break;
    case kSectionUserDefined:
      sec.Dimensions(1) = Round(d.Between(0.3, 1.5), 0.001);
      sec.Dimensions(2) = d.Between(0.001, 0.5);
      break;
    default: sec.Dimensions(1) = Round(d.Between(0.3, 2.5), 0.001); break;
  }
}

// The generated layers, sections and sounding in a project of one load
// case.
inline bool FillGenerated(ModelStore& store, const Generated& g, std::uint64_t seed) {
  store.Options.UnitSystem = g.unitSystem;
  store.LoadCases.Count = 1;
  SetProfileLayers(store, g.layers, g.water,
                   [&](int k) { return g.names[static_cast<std::size_t>(k - 1)]; });
  Draw d(seed ^ 0x5EC710115ull);
  const PileSection base = store.Sections(1);
  store.Sections.Count = static_cast<int>(g.kinds.size());
  for (int i = 1; i <= store.Sections.Count; ++i) {
    PileSection& sec = store.Sections(i);
    sec = base;
    sec.Kind = g.kinds[static_cast<std::size_t>(i - 1)];
    sec.Length = g.lengths[static_cast<std::size_t>(i - 1)];
    SetDimensions(sec, d);
  }
  if (!g.cpt) return true;
  return g.cptDepth.empty() ? AddHarbourReadings(store) : AddSounding(store, g.cptDepth, g.cptQc);
}

inline std::string Describe(const Generated& g) {
  std::string s = std::to_string(g.layers.size()) + " layers (";
  for (double t : g.layers) s += FormatTrimmed(static_cast<float>(t), "(F8.2)") + " ";
  s += "), sections";
  for (std::size_t i = 0; i < g.kinds.size(); ++i)
    s += " " + std::to_string(g.kinds[i]) + ":" +
         FormatTrimmed(static_cast<float>(g.lengths[i]), "(F8.2)");
  s += ", water " + FormatTrimmed(static_cast<float>(g.water), "(F8.2)") +
       (g.cpt ? ", CPT" + (g.cptDepth.empty()
                               ? std::string()
                               : " of " + std::to_string(g.cptDepth.size()) + " readings")
              : "") +
       (g.unitSystem == kUnitsSI ? ", SI" : ", English");
  return s;
}

}  // namespace quelmar::testing
