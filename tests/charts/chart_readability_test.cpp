// Every chart the program draws, in SI and English units, at the size of the
// output window's plot on a 1366 x 768 screen, at the clipboard's 1800 x 1250
// and on a printed PDF page: all its texts inside the picture, each apart
// from every other (a blank of its font between them), every axis number
// naming its tick's value, the texts a chart sets on plain ground clear of
// its lines, and the min and max marks of the multiple-load-case plot off
// every curve and each by its own curve. One table of charts, one check
// (chart_text_check.h).
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest-spi.h>

#include "app/app_state.h"
#include "app/event_routers.h"
#include "chart_text_check.h"
#include "ground_profile_pictures.h"
#include "cpt/cpt_analysis_profile.h"
#include "cpt/cpt_plot_ranges.h"
#include "cpt/cpt_sounding_table.h"
#include "cpt/cpt_working_table.h"
#include "cpt/ui/cpt_panel_drawing.h"
#include "input/pile/moment_curvature_chart_dialog.h"
#include "input/pile/pile_section_dialog.h"
#include "input/pile/section_sketches.h"
#include "kit/base/trim_text.h"
#include "kit/graphics/bitmaps.h"
#include "kit/graphics/graphics_queries.h"
#include "kit/graphics/hardcopy.h"
#include "kit/graphics/presentation_graphics.h"
#include "model/model_defaults.h"
#include "pytools/py_curve_chart.h"
#include "reports/print/core/report_pages.h"
#include "reports/print/print_report.h"
#include "results/plots/core/key_columns.h"
#include "results/plots/core/multiple_load_case_curves.h"
#include "results/plots/core/result_quantity.h"
#include "results/plots/multiple_load_case_plot.h"
#include "results/plots/plots_test_support.h"
#include "results/plots/result_plot_ids.h"
#include "results/plots/results_plot.h"
#include "results/plots/single_curve_charts.h"
#include "results/plots/text_and_curve_charts.h"
#include "results/windows/more_results_dialogs.h"
#include "ui/command_ids.h"
#include "ui/dialog_context.h"
#include "views/dialog_sketches.h"
#include "views/core/ground_profile_layout.h"
#include "views/ground_profile.h"
#include "process_temp_path.h"

namespace quelmar::testing {
namespace {

enum class Target { kWindow, kClipboard, kPage };
constexpr int kWindowWidth = 900, kWindowHeight = 560;
constexpr int kClipboardWidth = 1800, kClipboardHeight = 1250;
constexpr int kPagePixelsPerPoint = 2;

// A 30 m pile in three layers with two load cases whose results span what
// made the numbers run together: deflection -0.004 .. 0.020 m, moment
// -3000 .. 3000 kN.m, shear -500 .. 1000 kN; and a CPT sounding whose qc
// jumps at 3, 7 and 9 m.
std::unique_ptr<ModelStore> Project(int unitSystem) {
  auto store = SixCaseProject(kUnitsSI);
  store->Options.UnitSystem = unitSystem;
  store->LoadCases.Count = 2;
  store->LoadCases(1).MomentOrRotation = 1500.0;
  store->Layers.Count = 3;
  for (int l = 2; l <= 3; ++l) store->Layers(l) = store->Layers(1);
  store->Layers(2).MaterialSet = 3;
  store->Layers(3).MaterialSet = 5;
  const int n = store->Options.PileElementCount + 1;
  for (int c = 1; c <= 2; ++c)
    for (int i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / (n - 1);
      store->Results.Deflection(c)(i) =
          c * (0.010 * (1.0 - t) * (1.0 - t) - 0.002 * std::sin(6.0 * t));
      store->Results.BendingMoment(c)(i) = 1500.0 * c * std::sin(7.0 * t);
      store->Results.ShearForce(c)(i) = 500.0 * c * std::cos(5.0 * t) - 0.0 * t;
      store->Results.SoilReaction(c)(i) = -120.0 * c * std::sin(9.0 * t);
      // Rotation -2.74e-3 .. 0.34e-3 rad: levels of -3.2e-3 .. 1.6e-3 steps,
      // which single precision does not write exactly.
      store->Results.Rotation(c)(i) = c == 1 ? -0.002 * (1.0 - t) : -2.7444e-3 + 3.08226e-3 * t;
    }
  AddSteppedSounding(*store, 121, [](double d) {
    return d < 3.0 ? 1.0 : d < 7.0 ? 8.0 : d < 9.0 ? 1.5 : 14.0;
  });
  return store;
}

struct Scene {
  ModelStore& store;
  const UnitTable& units;
  CptWorkingTable& working;
};

struct Chart {
  const char* name;
  std::function<void(Scene&, int variant)> draw;
  int variants = 1;         // kinds of the chart, each drawn on a clean picture
  bool ownPicture = false;  // draws into its dialog's picture, whatever is selected
  // The texts the chart sets on plain ground, clear of its lines; none
  // when empty.
  std::function<bool(const GrPrimitive&)> plainGround = {};
  // Every tick of its axes carries its number (an axis of few ticks, which
  // a title or another number must not crowd out).
  bool everyTickNumbered = false;
  // Drawn only beside a dialog's fields, never printed.
  bool onScreenOnly = false;
  // Marks the extremes of its curves (the multiple-load-case plot with min
  // and max on): each draw notes its curves (NoteDrawnCurves).
  bool curveMarks = false;
  // Its texts may stand over the CPT overlay's upright grid lines, which
  // run whole down the soil column (the ground profile).
  bool overUprightCptGrid = false;
  // A key of many entries: each at or above the legible floor beside its
  // own curve's line sample (each draw notes its entries, NoteKeyEntries).
  bool legibleKey = false;
};

// The curves of the chart drawn last, set by set: the drawn points in plot
// units and where they stand in the plot's area units.
struct DrawnCurve {
  std::vector<std::vector<GrPoint>> plot, area;  // a piece a vector
  double keyY = 0.0;                             // its entry in the key, in area units (none: -1)
};
std::vector<DrawnCurve>& DrawnCurves() {
  static std::vector<DrawnCurve> curves;
  return curves;
}
// The right edge of the plot's frame, in area units: a mark beyond it is
// written in the key.
double& FrameRight() {
  static double right = 0.0;
  return right;
}

void NoteDrawnCurves() {
  DrawnCurves().clear();
  double x = 0.0, y = 0.0;
  PgCorner(3, x, y);
  FrameRight() = x;
  for (const PgSetRecord& set : CurrentPgRecord().sets) {
    DrawnCurve c;
    for (const std::vector<GrPoint>& piece : set.pieces) {
      c.plot.push_back(piece);
      c.area.emplace_back();
      for (const GrPoint& q : piece) {
        GrPoint a;
        PgToArea(q.x, q.y, a.x, a.y);
        c.area.back().push_back(a);
      }
    }
    c.keyY = -1.0;
    for (const PgLegendRecord& l : CurrentPgRecord().legends)
      if (l.set == set.set) c.keyY = l.y;
    DrawnCurves().push_back(std::move(c));
  }
}

// The key's entries of the chart drawn last: each label and its curve's
// colour.
struct KeyEntry {
  std::string label;
  int rgb = 0;
};
std::vector<KeyEntry>& KeyEntries() {
  static std::vector<KeyEntry> entries;
  return entries;
}
void NoteKeyEntries(const MultipleLoadCaseCurveSet& set) {
  KeyEntries().clear();
  for (const MultipleLoadCaseCurve& c : set.Curves)
    KeyEntries().push_back({std::string(TrimBlanks(c.Label)), c.Colour});
}

// Every entry of the key written, its character cell at least
// `floorPixels` high, with a line sample on its row just left of it in its
// own curve's colour (the nearest sample left of the label is its own).
// A key that lists only the first K of its M entries says so in its last
// line, "Listed: K of M".
void ExpectKeyLegible(const DisplayList& list, int width, int height, double floorPixels) {
  const std::vector<KeyEntry>& entries = KeyEntries();
  std::size_t listed = entries.size();
  for (const GrPrimitive& p : list.items)
    if (p.kind == GrKind::kText && p.text.rfind("Listed: ", 0) == 0) {
      const std::string all = " of " + std::to_string(entries.size());
      EXPECT_TRUE(p.text.size() > all.size() &&
                  p.text.compare(p.text.size() - all.size(), all.size(), all) == 0)
          << p.text;
      listed = static_cast<std::size_t>(std::atoi(p.text.c_str() + 8));
      EXPECT_GE(p.font.cellHeight * height, floorPixels - 1e-9) << p.text;
    }
  EXPECT_GT(listed, 0u);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const KeyEntry& e = entries[i];
    std::vector<const GrPrimitive*> labels;
    for (const GrPrimitive& p : list.items)
      if (p.kind == GrKind::kText && !p.device.empty() && p.text == e.label) labels.push_back(&p);
    const GrPrimitive* sample = nullptr;
    double gap = 1e300;
    for (const GrPrimitive* label : labels) {
      EXPECT_GE(label->font.cellHeight * height, floorPixels - 1e-9)
          << "\"" << e.label << "\" in a cell of " << label->font.cellHeight * height << " px";
      for (const GrPrimitive& p : list.items) {
        if (p.kind != GrKind::kPolyline || p.device.size() != 2) continue;
        const double y1 = p.device[0].y * height, y2 = p.device[1].y * height;
        if (std::fabs(y1 - y2) > 0.5 || std::fabs(y1 - label->device[0].y * height) > 0.5) continue;
        const double g = (label->device[0].x - std::max(p.device[0].x, p.device[1].x)) * width;
        if (g >= 0.0 && g < gap) gap = g, sample = &p;
      }
    }
    if (i >= listed) {
      EXPECT_EQ(sample, nullptr) << "\"" << e.label << "\" listed past the count said";
      continue;
    }
    ASSERT_NE(sample, nullptr) << "\"" << e.label << "\" has no line sample beside it";
    EXPECT_EQ(sample->style.rgb, e.rgb) << "\"" << e.label << "\" beside another curve's colour";
    EXPECT_LE(gap, 0.02 * width) << "\"" << e.label << "\" far from its line sample";
  }
}

// Three load cases whose curves cross one another for every quantity: each
// case a wave of its own size and phase down the pile (moment 1244 and
// 1938 kN.m at their largest, as a bridge pier gives), the moment and
// shear of the free tip a rounding residue of -6.4e-11 that the tables
// write as zero, and the third case's moment and shear all positive above
// it, so that their smallest value is that residue.
void ThreeCrossingCases(ModelStore& store) {
  store.LoadCases.Count = 3;
  store.LoadCases(3) = store.LoadCases(2);
  const int n = store.Options.PileElementCount + 1;
  const double size[] = {0.64, 1.0, 0.8}, phase[] = {0.0, 0.9, 1.9};
  ResultStore& r = store.Results;
  for (int c = 1; c <= 3; ++c)
    for (int i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / (n - 1);
      const double a = size[c - 1], w = std::sin(7.0 * t + phase[c - 1]);
      const double bump = std::sin(3.14159265358979 * t);
      const bool tip = i == n - 1;
      r.Deflection(c)(i) = 0.02 * a * w * (1.0 - t);
      r.Rotation(c)(i) = 0.003 * a * std::cos(5.0 * t + phase[c - 1]);
      r.BendingMoment(c)(i) = tip      ? -6.3665e-11
                              : c == 3 ? 1600.0 * bump * bump
                                       : 1944.0 * a * w * (1.0 - 0.5 * t);
      r.ShearForce(c)(i) = tip      ? -6.3665e-11
                           : c == 3 ? 700.0 * bump
                                    : 800.0 * a * std::cos(6.0 * t + phase[c - 1]);
      r.SoilReaction(c)(i) = -150.0 * a * std::sin(9.0 * t + phase[c - 1]);
      r.UltimateResistance(c)(i) = 120.0 + 260.0 * a * t;
      r.SpringStiffness(c)(i) = 20000.0 * (1.0 + 0.5 * a * std::sin(4.0 * t + phase[c - 1]));
      r.BendingStiffness(c)(i) = 4.0e6 * (1.0 + 0.2 * std::sin(8.0 * t + phase[c - 1]));
    }
  for (int i = 0; i < n; ++i) {
    const double d = store.NodeDepths(i);
    r.TotalVerticalStress(i) = 18.0 * d;
    r.EffectiveVerticalStress(i) = 8.0 * d;
    r.PorePressure(i) = 10.0 * d;
  }
}

// Six load cases whose curves cross one another several times down a 30 m
// pile for every quantity, each a wave of its own size and phase, in
// colours of their own (none the marks' blue).
void SixCrossingCases(ModelStore& store) {
  store.LoadCases.Count = 6;
  for (int c = 2; c <= 6; ++c) store.LoadCases(c) = store.LoadCases(1);
  const int n = store.Options.PileElementCount + 1;
  const double size[] = {0.55, 1.0, 0.75, 0.9, 0.65, 0.85};
  const int colour[] = {KitRgb(0, 0, 0),     KitRgb(200, 0, 0),   KitRgb(0, 140, 0),
                        KitRgb(230, 120, 0), KitRgb(140, 0, 160), KitRgb(0, 150, 170)};
  ResultStore& r = store.Results;
  for (int c = 1; c <= 6; ++c) {
    store.LineStyles.Colour(c) = colour[c - 1];
    store.LineStyles.LineType(c) = 0;
    store.LineStyles.Thickness(c) = 1;
    const double a = size[c - 1], phase = 0.7 * (c - 1);
    for (int i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / (n - 1);
      r.Deflection(c)(i) = 0.018 * a * std::sin(6.0 * t + phase) * (1.0 - 0.7 * t);
      r.Rotation(c)(i) = 0.003 * a * std::cos(5.0 * t + phase);
      r.BendingMoment(c)(i) = 1900.0 * a * std::sin(6.0 * t + phase) * (1.0 - 0.6 * t);
      r.ShearForce(c)(i) = 750.0 * a * std::cos(7.0 * t + phase);
      r.SoilReaction(c)(i) = -140.0 * a * std::sin(9.0 * t + phase);
      r.UltimateResistance(c)(i) = 100.0 + 250.0 * a * t;
      r.SpringStiffness(c)(i) = 20000.0 * (1.0 + 0.5 * a * std::sin(4.0 * t + phase));
      r.BendingStiffness(c)(i) = 4.0e6 * (1.0 + 0.2 * std::sin(8.0 * t + phase));
    }
  }
  for (int i = 0; i < n; ++i) {
    const double d = store.NodeDepths(i);
    r.TotalVerticalStress(i) = 18.0 * d;
    r.EffectiveVerticalStress(i) = 8.0 * d;
    r.PorePressure(i) = 10.0 * d;
  }
}

// The "Pu Limit" curves of a run whose ultimate resistance of load case 1
// is negative, as a pile pushed the other way leaves it: the "(+)" limit
// runs right of the cases from 89.834 kN/m (6.1556 kip/ft) at the head,
// the "(-)" limit left of them, both widening down the pile.
void NegativeUltimateResistance(ModelStore& store) {
  const int n = store.Options.PileElementCount + 1;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / (n - 1);
    store.Results.UltimateResistance(1)(i) = -(89.8343 + 160.0 * t);
  }
}

// Many load cases whose curves cross, a wave each of its own size, phase
// and length, in colours of their own: so many extremes meet that several
// find no place by their points and are written in the key.
void ManyCrossingCases(ModelStore& store, int count) {
  store.LoadCases.Count = count;
  for (int c = 2; c <= count; ++c) store.LoadCases(c) = store.LoadCases(1);
  const int n = store.Options.PileElementCount + 1;
  ResultStore& r = store.Results;
  for (int c = 1; c <= count; ++c) {
    store.LineStyles.Colour(c) = KitRgb((37 * c) % 200, (91 * c) % 180, (53 * c) % 190 + 10);
    store.LineStyles.LineType(c) = 0;
    store.LineStyles.Thickness(c) = 1;
    const double a = 0.5 + 0.5 * ((7 * c) % count) / count, phase = 0.55 * (c - 1);
    const double wave = 5.0 + 0.35 * (c % 4);
    for (int i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / (n - 1);
      r.Deflection(c)(i) = 0.018 * a * std::sin(wave * t + phase) * (1.0 - 0.7 * t);
      r.Rotation(c)(i) = 0.003 * a * std::cos(wave * t + phase);
      r.BendingMoment(c)(i) = 1900.0 * a * std::sin(wave * t + phase) * (1.0 - 0.6 * t);
      r.ShearForce(c)(i) = 750.0 * a * std::cos(wave * t + phase);
      r.SoilReaction(c)(i) = -140.0 * a * std::sin(1.5 * wave * t + phase);
      r.UltimateResistance(c)(i) = 100.0 + 250.0 * a * t;
      r.SpringStiffness(c)(i) = 20000.0 * (1.0 + 0.5 * a * std::sin(4.0 * t + phase));
      r.BendingStiffness(c)(i) = 4.0e6 * (1.0 + 0.2 * std::sin(8.0 * t + phase));
    }
  }
}

// A user series over the chart's values: twelve points down 80 % of the
// pile, swinging across 70 % of the curves' range, in green.
UserDataSeries UserSeriesAcross(const MultipleLoadCaseCurveSet& set, double pileLength) {
  UserDataSeries user;
  UserDataSet& u = user.Sets[0];
  u.Name = "Inclinometer I-3";
  u.Include = 1;
  u.Colour = KitRgb(0, 110, 40);
  u.PointCount = 12;
  const double mid = 0.5 * (set.Minimum + set.Maximum), half = 0.35 * (set.Maximum - set.Minimum);
  for (int k = 0; k < 12; ++k) {
    u.Depth[k] = 0.8 * pileLength * k / 11.0;
    u.Value[k] = mid + half * std::sin(2.1 * k / 11.0 * 3.14159265358979 + 0.4);
  }
  return user;
}

// Every text of the chart.
bool AnyText(const GrPrimitive&) { return true; }

const std::vector<Chart>& Charts() {
  static const std::vector<Chart> charts = {
      {"results plot",
       [](Scene& s, int variant) {
         // Then a title of 110 characters and a project deep in a long
         // folder, both cut to end inside the picture.
         std::string path = "/tmp/pier.kvx";
         if (variant == 1) {
           s.store.TitleBlock.Title =
               "Harbour extension stage 2, berth 7 north: 1.2 m steel tube piles in soft clay "
               "over dense sand, the storm case.";
           path =
               "/home/engineer/Projects/Harbour extension stage 2/Berth 7 north/Geotechnical "
               "design/Lateral pile analyses/Storm and berthing cases/" +
               std::string(40, 'x') + "/pier.kvx";
         }
         ResultChartSettings chart;
         chart.ChartQuantity = {1, 3, 4, 5, 1};
         ResultsPlotSources src{s.store, s.units, chart, "Quelmar", "2.6.3", path};
         DrawResultsPlotOf(src, {1, 2}, true);
       },
       2},
      {"report chart pages",
       [](Scene& s, int variant) {
         ResultChartSettings chart;
         ResultsPlotSources src{s.store, s.units, chart, "Quelmar", "2.6.3", "/tmp/pier.kvx"};
         DrawReportResultsPlot(src, kReportChartQuantities[static_cast<std::size_t>(variant)]);
         DrawReportPageTitleBox(s.store, "/tmp/pier.kvx", "Quelmar");
       },
       4},
      // The pages of the pile sections: every kind of section (all eight
      // blocks of the first page), then a full page of H sections, whose
      // blocks are the tallest.
      {"report pile sections pages",
       [](Scene& s, int variant) {
         const PileSection base = s.store.Sections(1);
         s.store.Sections.Count = variant == 0 ? 8 : 100;
         for (int i = 1; i <= s.store.Sections.Count; ++i) {
           PileSection& sec = s.store.Sections(i);
           sec = base;
           sec.Kind = variant == 0 ? (i - 1) % 7 + 1 : kSectionHStrongAxis;
           sec.Length = 1.25 * i;
           for (int k = 1; k <= 4; ++k) sec.Dimensions(k) = 0.0125 * i + 0.35 / k;
         }
         DrawPileSectionsPage(PileSectionPages(s.store, s.units).front());
         DrawReportPageTitleBox(s.store, "/tmp/pier.kvx", "Quelmar");
       },
       2},
      {"multiple load cases",
       [](Scene& s, int variant) {
         ComputeResultAxisLevels(s.store, s.units);
         const std::vector<MultipleLoadCaseRow> rows = {{"Load Case 1", 1}, {"Load Case 2", 1}};
         // With the min and max marks, which fall on the frame's top and
         // bottom edges (rotation and moment at the head and the tip).
         const int quantity = std::array<int, 4>{1, 2, 3, 4}[static_cast<std::size_t>(variant)];
         const auto set = BuildMultipleLoadCaseCurves(s.store, s.units, rows, quantity, {});
         DrawMultipleLoadCaseChart(set, quantity, s.store.AxisLevels, s.store.Options.UnitSystem,
                                   1);
         NoteDrawnCurves();
       },
       4,
       false,
       {},
       false,
       false,
       true},
      // --- Results charts: every quantity of the multiple-load-case plot
      // with its min and max marks and three load cases: first two of them
      // sharing their values (the stresses of every case are the same, so
      // their marks fall on one another), then the third 8 % above the
      // second, so that the marks of two curves meet at one depth a few
      // pixels apart. No mark may lie on a curve, the frame or a grid line.
      {"multiple load cases, min and max of every quantity",
       [](Scene& s, int variant) {
         s.store.LoadCases.Count = 3;
         s.store.LoadCases(3) = s.store.LoadCases(2);
         const double f = variant < 11 ? 1.0 : 1.08;
         const int n = s.store.Options.PileElementCount + 1;
         for (int i = 0; i < n; ++i) {
           ResultStore& r = s.store.Results;
           r.Deflection(3)(i) = f * r.Deflection(2)(i);
           r.Rotation(3)(i) = f * r.Rotation(2)(i);
           r.BendingMoment(3)(i) = f * r.BendingMoment(2)(i);
           r.ShearForce(3)(i) = f * r.ShearForce(2)(i);
           r.SoilReaction(3)(i) = f * r.SoilReaction(2)(i);
           r.UltimateResistance(3)(i) = f * r.UltimateResistance(2)(i);
           r.SpringStiffness(3)(i) = f * r.SpringStiffness(2)(i);
           r.BendingStiffness(3)(i) = f * r.BendingStiffness(2)(i);
         }
         ComputeResultAxisLevels(s.store, s.units);
         const std::vector<MultipleLoadCaseRow> rows = {
             {"Load Case 1", 1}, {"Load Case 2", 1}, {"Load Case 3", 1}};
         const int quantity = variant % 11 + 1;
         const auto set = BuildMultipleLoadCaseCurves(s.store, s.units, rows, quantity, {});
         DrawMultipleLoadCaseChart(set, quantity, s.store.AxisLevels, s.store.Options.UnitSystem,
                                   1);
         NoteDrawnCurves();
       },
       22, false, AnyText, false, false, true},
      // Every quantity of three load cases whose curves cross, min and max
      // on: each mark by its own curve, a residue the tables write as zero
      // written as zero.
      {"multiple load cases whose curves cross",
       [](Scene& s, int variant) {
         ThreeCrossingCases(s.store);
         ComputeResultAxisLevels(s.store, s.units);
         const std::vector<MultipleLoadCaseRow> rows = {
             {"Load Case 1", 1}, {"Load Case 2", 1}, {"Load Case 3", 1}};
         const int quantity = variant + 1;
         const auto set = BuildMultipleLoadCaseCurves(s.store, s.units, rows, quantity, {});
         DrawMultipleLoadCaseChart(set, quantity, s.store.AxisLevels, s.store.Options.UnitSystem,
                                   1);
         NoteDrawnCurves();
       },
       11, false, AnyText, false, false, true},
      // Six load cases whose curves cross and a user series, every
      // quantity, min and max on: every extreme written, by its point or
      // in the key under its case.
      {"six crossing load cases with a user series",
       [](Scene& s, int variant) {
         SixCrossingCases(s.store);
         ComputeResultAxisLevels(s.store, s.units);
         std::vector<MultipleLoadCaseRow> rows;
         for (int c = 1; c <= 6; ++c) rows.push_back({LoadCaseLabel(c), 1});
         const int quantity = variant + 1;
         const auto bare = BuildMultipleLoadCaseCurves(s.store, s.units, rows, quantity, {});
         const UserDataSeries user =
             UserSeriesAcross(bare, s.store.PileLength * s.units.LengthToDisplay);
         const auto set = BuildMultipleLoadCaseCurves(s.store, s.units, rows, quantity, user);
         DrawMultipleLoadCaseChart(set, quantity, s.store.AxisLevels, s.store.Options.UnitSystem,
                                   1);
         NoteDrawnCurves();
       },
       11, false, AnyText, false, false, true},
      // The soil reaction beside its "Pu Limit" curves, of a run whose
      // ultimate resistance is negative, of six crossing load cases and
      // then of two: each extreme by its point or under its own curve's
      // entry in the key.
      {"soil reaction with Pu limits",
       [](Scene& s, int variant) {
         SixCrossingCases(s.store);
         NegativeUltimateResistance(s.store);
         ComputeResultAxisLevels(s.store, s.units);
         std::vector<MultipleLoadCaseRow> rows;
         for (int c = 1; c <= (variant == 0 ? 6 : 2); ++c) rows.push_back({LoadCaseLabel(c), 1});
         const auto set = BuildMultipleLoadCaseCurves(s.store, s.units, rows, 5, {});
         DrawMultipleLoadCaseChart(set, 5, s.store.AxisLevels, s.store.Options.UnitSystem, 1);
         NoteDrawnCurves();
       },
       2, false, AnyText, false, false, true},
      // Many crossing load cases, every quantity, min and max on: more
      // rows in the key (entries and lines of marks) than curves, every
      // row apart from the next.
      {"many crossing load cases",
       [](Scene& s, int variant) {
         ManyCrossingCases(s.store, 12);
         ComputeResultAxisLevels(s.store, s.units);
         std::vector<MultipleLoadCaseRow> rows;
         for (int c = 1; c <= 12; ++c) rows.push_back({LoadCaseLabel(c), 1});
         const int quantity = variant + 1;
         const auto set = BuildMultipleLoadCaseCurves(s.store, s.units, rows, quantity, {});
         DrawMultipleLoadCaseChart(set, quantity, s.store.AxisLevels, s.store.Options.UnitSystem,
                                   1);
         NoteDrawnCurves();
       },
       8, false, AnyText, false, false, true},
      // The output window's plot of a hundred load cases beside one chart
      // and beside three: a legend of a hundred entries.
      {"results plot of a hundred load cases",
       [](Scene& s, int variant) {
         ManyCrossingCases(s.store, 100);
         ResultChartSettings chart;
         chart.ChartCount = variant == 0 ? 3 : 1;
         chart.TabulatedLoadCase = 7;
         chart.ChartQuantity = {1, 3, 4, 5, 1};
         ResultsPlotSources src{s.store, s.units, chart, "Quelmar", "2.6.3", "/tmp/pier.kvx"};
         std::vector<int> all;
         KeyEntries().clear();
         for (int c = 1; c <= 100; ++c) {
           all.push_back(c);
           KeyEntries().push_back({LoadCaseLabel(c), s.store.LineStyles.Colour(c)});
         }
         DrawResultsPlotOf(src, all, true);
       },
       2,
       false,
       {},
       false,
       false,
       false,
       false,
       true},
      // A hundred load cases, min and max off: a key of a hundred entries,
      // every one readable beside its own curve's colour.
      {"a hundred load cases",
       [](Scene& s, int variant) {
         ManyCrossingCases(s.store, 100);
         ComputeResultAxisLevels(s.store, s.units);
         std::vector<MultipleLoadCaseRow> rows;
         for (int c = 1; c <= 100; ++c) rows.push_back({LoadCaseLabel(c), 1});
         const int quantity = variant == 0 ? 1 : 3;
         const auto set = BuildMultipleLoadCaseCurves(s.store, s.units, rows, quantity, {});
         DrawMultipleLoadCaseChart(set, quantity, s.store.AxisLevels, s.store.Options.UnitSystem,
                                   0);
         NoteKeyEntries(set);
       },
       2,
       false,
       {},
       false,
       false,
       false,
       false,
       true},
      {"results plot as printed",
       [](Scene& s, int) {
         ResultChartSettings chart;
         chart.ChartCount = 3;
         chart.ChartQuantity = {1, 3, 4, 5, 1};
         ResultsPlotSources src{s.store, s.units, chart, "Quelmar", "2.6.3", "/tmp/pier.kvx"};
         DrawResultsPlotOf(src, {1, 2}, false);
       }},
      // --- End of the results charts.
      {"pile head",
       [](Scene& s, int variant) {
         const std::vector<float> x = {0.0005f, 0.004f, 0.012f, 0.032f};
         const std::vector<float> y = {1477645.0f, 1341249.0f, 480000.0f, 93000.0f};
         const int kind = std::array<int, 4>{1, 4, 9, 14}[static_cast<std::size_t>(variant)];
         DrawPileHeadStiffnessChart(x, y, 4, kind, 2, s.units);
       },
       4},
      {"special analyses",
       [](Scene& s, int variant) {
         const std::vector<float> x = {1.0f, 1.25f, 1.5f, 1.75f, 2.0f};
         const std::vector<float> y = {-0.004f, 0.0f, 0.006f, 0.013f, 0.021f};
         const std::vector<float> big = {120.0f, 850.0f, 1900.0f, 2600.0f, 3050.0f};
         const int u = s.store.Options.UnitSystem;
         if (variant == 0) DrawStrengthReductionChart(x, y, 5, 1, u);
         if (variant == 1) DrawPushoverChart(y, big, 5, 2, u);
         if (variant == 2)
           DrawLengthVariationChart(std::vector<float>{20.0f, 25.0f, 30.0f, 35.0f, 40.0f}, y, 5, 1,
                                    u);
         // A few millimetres of deflection, as a pushover of a stiff pile
         // gives: its range holds at most one multiple of 0.01.
         std::vector<float> top;
         for (double ux : {0.0069, 0.0073, 0.0079, 0.0088, 0.0101, 0.0117})
           top.push_back(static_cast<float>(ux * s.units.LengthToDisplay));
         const std::vector<float> moment = {410.0f, 436.0f, 471.0f, 522.0f, 590.0f, 668.0f};
         const std::vector<float> shear = {96.0f, 101.0f, 108.0f, 118.0f, 131.0f, 146.0f};
         const std::vector<float> factor = {1.0f, 1.05f, 1.1f, 1.15f, 1.2f, 1.25f};
         const std::vector<float> length = {20.0f, 21.0f, 22.0f, 23.0f, 24.0f, 25.0f};
         if (variant == 3) DrawPushoverChart(top, moment, 6, 2, u);
         if (variant == 4) DrawPushoverChart(top, shear, 6, 3, u);
         if (variant == 5) DrawPushoverChart(factor, top, 6, 1, u);
         if (variant == 6) DrawStrengthReductionChart(factor, top, 6, 1, u);
         if (variant == 7) DrawLengthVariationChart(length, top, 6, 1, u);
       },
       8},
      {"CPT plots",
       [](Scene& s, int) {
         ASSERT_TRUE(ProcessCptForPlots(s.store, s.working, s.units, 1).Ok());
         IGrArea(0.0, 0.0, 1.0, 1.0);
         DrawCptPanelsHere(CptPanelSources{s.store, s.working, s.units});
       }},
      {"ground profile",
       [](Scene& s, int variant) {
         // Then a deep pile (elevations to -220 ft, -67 m) under a top
         // layer too thin for its texts; then a 3 m layer over a 12 m one,
         // whose thicknesses are written close together.
         if (variant == 1) {
           s.store.Sections(1).Length = 45.0;
           s.store.Layers(1).Thickness = 0.5;
         }
         if (variant == 2) {
           s.store.Layers(1).Thickness = 3.0;
           s.store.Layers(2).Thickness = 12.0;
         }
         // And the water table through a 6 m layer, 2 m down.
         if (variant == 3) {
           s.store.Layers(1).Thickness = 6.0;
           s.store.Site.WaterTableDepth = 2.0;
         }
         const ModelViewDisplayOptions options;
         const ModelViewContext view{s.store, s.units, options};
         if (IGrHardcopyIsOpen())
           DrawGroundProfileForPrint(view, 1);
         else
           DrawGroundProfileForClipboard(view, 0);
       },
       4, false, AnyText, false, false, false, true},
      {"moment-curvature charts",
       [](Scene& s, int variant) {
         PileSection section = s.store.Sections(1);
         section.MomentCurvaturePairCount = 6;
         const double kappa[] = {0.0, 0.002, 0.005, 0.01, 0.02, 0.04};
         const double moment[] = {0.0, 900.0, 1900.0, 2600.0, 3000.0, 3150.0};
         for (int i = 0; i < 6; ++i) {
           section.MomentCurvatureCurvature(i + 1) = kappa[i];
           section.MomentCurvatureMoment(i + 1) = moment[i];
         }
         WDialogLoad(kMomentCurvatureChartDialog);
         DrawMomentCurvatureChart(variant + 1, section, 1, s.units);
       },
       3, true},
      {"load-settlement chart",
       [](Scene&, int) {
         // A four-digit load and 20 mm of settlement, as a long pile gives.
         std::vector<double> loads, settlements;
         for (int j = 0; j <= 40; ++j) {
           const double s = 0.0005 * j;
           settlements.push_back(-s);
           loads.push_back(2600.0 * s / (s + 0.003));
         }
         DrawAxialLoadSettlementChart(loads, settlements, 41, 1500.0, 723.45);
       },
       1, true, AnyText},
      {"load-settlement curve of the results",
       [](Scene& s, int) {
         // The curve a run leaves: a four-digit load at 32 mm.
         LoadSettlementCurve& curve = s.store.SettlementCurve;
         curve.PointCount = 41;
         for (int j = 1; j <= 41; ++j) {
           const double t = (j - 1) / 40.0;
           curve.Settlement(j) = 0.032 * t * t * t;
           curve.Load(j) = 3000.0 * t;
         }
         curve.UltimateShaftResistance = 2827.43;
         curve.UltimateEndBearingResistance = 305.36;
         ModelViewDisplayOptions options;
         ProgramSettings settings;
         RunState run;
         DialogContext ctx{s.store, s.units, options, settings, run};
         WDialogLoad(kLoadSettlementDialog);
         DrawLoadSettlementCurve(ctx);
       },
       1, true, AnyText, true},
      {"pile-head sign convention",
       [](Scene&, int) {
         WDialogLoad(kPileHeadLoadsDialog);
         DrawPileHeadSignConvention();
       },
       1, true, AnyText, false, true},
      {"soil layers sketch",
       [](Scene& s, int variant) {
         // A top layer of 0.5 m, then of 3 m, over the water table at 1 m.
         s.store.Layers(1).Thickness = variant == 0 ? 0.5 : 3.0;
         s.store.Site.WaterTableDepth = 1.0;
         WDialogLoad(kSoilLayersDialog);
         DrawSoilLayerSketch(s.store, s.units);
       },
       2, true, AnyText, false, true},
      {"section sketches",
       [](Scene&, int variant) {
         WDialogLoad(kPileSectionDialog);
         DrawSectionSketch(variant + 1);
       },
       7, true, AnyText, false, true},
      {"slope and batter sketch",
       [](Scene& s, int variant) {
         // Level and upright; sloping down to the right with the pile
         // battered; the other way.
         const double slope[] = {0.0, 20.0, -15.0}, batter[] = {0.0, 10.0, -10.0};
         s.store.Site.GroundSlope = slope[variant];
         s.store.Site.PileBatter = batter[variant];
         WDialogLoad(kSlopeAndBatterDialog);
         DrawSlopeAndBatterSketch(s.store);
       },
       3, true, AnyText, false, true},
      {"chart against pile length",
       [](Scene& s, int variant) {
         // Deflection in mm, moment in kN.m or kip.ft, shear in kN or kip,
         // against the length along the pile in the display unit.
         const int quantity = std::array<int, 3>{1, 3, 4}[static_cast<std::size_t>(variant)];
         const int n = s.store.Options.PileElementCount + 1;
         std::vector<float> x, y;
         for (int i = 0; i < n; ++i) {
           const double t = static_cast<double>(i) / (n - 1);
           y.push_back(static_cast<float>(t * s.store.PileLength * s.units.LengthToDisplay));
           const double v = quantity == 1   ? 20.0 * (1.0 - t) * (1.0 - t) - 4.0 * std::sin(6.0 * t)
                            : quantity == 3 ? 3000.0 * std::sin(7.0 * t)
                                            : 1000.0 * std::cos(5.0 * t);
           x.push_back(static_cast<float>(v));
         }
         const OutputDialogLineStyle line;
         CursorReadoutRange readout;
         DrawResultVsPileLength(x, y, n, quantity, 1, s.store, s.units, line, readout);
       },
       3},
      {"p-y curves output",
       [](Scene& s, int variant) {
         // Four node curves whose depths write three decimals, as nodes
         // 2, 5, 9 and 13 of a 0.375 m element pile; then every node of a
         // 66-node pile, whose key runs the whole height of the picture,
         // with a deflection axis that ends at a number (0.400).
         PyOutputChart chart;
         const bool si = s.store.Options.UnitSystem == kUnitsSI;
         std::vector<double> depths = {0.375, 1.5, 3.0, 12.375};
         float step = 0.0015f;
         if (variant == 1) {
           depths.clear();
           for (int node = 0; node < 66; ++node) depths.push_back(0.185 * node);
           step = 0.381f / 40.0f;  // 1.05 times the largest deflection: just over 0.4
         }
         for (double depth : depths) {
           PyOutputCurve c;
           c.DepthShown = si ? depth : depth / 0.3048;
           for (int k = 0; k <= 40; ++k) {
             c.X.push_back(step * k);
             c.Y.push_back(static_cast<float>(60.0 * (1.0 + depth) * std::tanh(k / 8.0)));
           }
           chart.Curves.push_back(c);
         }
         chart.LengthLabel = si ? "m" : "ft";
         chart.ForceLabel = si ? "kN/m" : "lbf/in";
         chart.ForClipboard = IGrInfo(4) >= kClipboardWidth;
         // A custom data overlay that runs from on the chart to far beyond it.
         chart.OverlayX = {0.0f, 0.02f, 0.05f, 0.5f};
         chart.OverlayY = {0.0f, 300.0f, 700.0f, 5000.0f};
         DrawPyCurvesOutputChart(chart);
       },
       2},
      {"p-y chart",
       [](Scene& s, int) {
         PyCurveChart chart;
         const bool si = s.store.Options.UnitSystem == kUnitsSI;
         for (int k = 0; k <= 40; ++k) {
           chart.X.push_back(0.0025f * k);
           chart.Y.push_back(static_cast<float>(2400.0 * std::tanh(k / 8.0)));
         }
         chart.Title = "P-Y Curve";
         chart.XTitle = si ? "Deflection, y (m)" : "Deflection, y (in)";
         chart.YTitle = si ? "Soil Resistance, p (kN/m)" : "Soil Resistance, p (lbf/in)";
         chart.Legend = si ? "Depth = 4.50 m" : "Depth = 14.76 ft";
         IGrArea(0.0, 0.0, 1.0, 1.0);
         IGrAreaClear();
         DrawPyCurveChart(chart);
       }},
  };
  return charts;
}

std::string CaseName(const std::tuple<int, int, Target>& param, int variant = -1);

// The check of one picture; with QUELMAR_CHART_PICTURES set to a folder the
// picture is also written there as NAME.png, to be looked at.
// The marks of the curves noted last: every largest and smallest value of
// every curve written, each mark the extreme of a curve; on the chart, none
// (its backing included) on any curve, each within its reach of its point
// (a text height and a half) and by its own curve, or tied to its point by
// a leader; else in the key, under its own curve's entry.
void CheckCurveMarks(const DisplayList& list, int width, int height) {
  // Area units to pixels, as the chart's texts were placed.
  double ux0 = 1e300, ux1 = -1e300, uy0 = 1e300, uy1 = -1e300;
  double dx0 = 0, dx1 = 0, dy0 = 0, dy1 = 0;
  for (const GrPrimitive& p : list.items) {
    if (p.kind != GrKind::kText || p.user.empty() || p.device.empty()) continue;
    if (p.user[0].x < ux0) ux0 = p.user[0].x, dx0 = p.device[0].x;
    if (p.user[0].x > ux1) ux1 = p.user[0].x, dx1 = p.device[0].x;
    if (p.user[0].y < uy0) uy0 = p.user[0].y, dy0 = p.device[0].y;
    if (p.user[0].y > uy1) uy1 = p.user[0].y, dy1 = p.device[0].y;
  }
  ASSERT_GT(ux1 - ux0, 0.1);
  ASSERT_GT(uy1 - uy0, 0.1);
  const auto pixel = [&](const GrPoint& a) {
    const double fx = dx0 + (a.x - ux0) * (dx1 - dx0) / (ux1 - ux0);
    const double fy = dy0 + (a.y - uy0) * (dy1 - dy0) / (uy1 - uy0);
    return std::pair<double, double>{fx * width, (1.0 - fy) * height};
  };
  const std::vector<DrawnCurve>& drawn = DrawnCurves();
  ASSERT_FALSE(drawn.empty());
  std::vector<std::vector<PixelSegment>> curves(drawn.size());
  // The first largest and first smallest value of each curve: value, point.
  struct Extreme {
    double value;
    std::pair<double, double> at;
    bool found = false;
  };
  std::vector<std::array<Extreme, 2>> extremes(drawn.size());
  for (std::size_t c = 0; c < drawn.size(); ++c) {
    int best[2] = {-1, -1};
    std::size_t bp[2] = {0, 0}, bk[2] = {0, 0};
    for (std::size_t p = 0; p < drawn[c].plot.size(); ++p) {
      const std::vector<GrPoint>& piece = drawn[c].plot[p];
      for (std::size_t k = 0; k < piece.size(); ++k) {
        if (k > 0) {
          const auto [x1, y1] = pixel(drawn[c].area[p][k - 1]);
          const auto [x2, y2] = pixel(drawn[c].area[p][k]);
          curves[c].push_back({x1, y1, x2, y2});
        }
        const double v = piece[k].x;
        for (int e = 0; e < 2; ++e) {
          const GrPoint& b = drawn[c].plot[bp[e]][bk[e]];
          if (best[e] < 0 || (e == 0 ? v > b.x : v < b.x)) best[e] = 1, bp[e] = p, bk[e] = k;
        }
      }
    }
    for (int e = 0; e < 2; ++e)
      if (best[e] >= 0)
        extremes[c][e] = {drawn[c].plot[bp[e]][bk[e]].x, pixel(drawn[c].area[bp[e]][bk[e]]), true};
  }
  // Five significant digits, or a zero where the tables write one.
  const auto names = [](double shown, const Extreme& x) {
    return x.found && std::fabs(shown - x.value) <= 1e-4 * std::fabs(x.value) + 1e-3;
  };
  // The marks' leaders: thin blue lines from a point to a mark.
  std::vector<PixelSegment> leaders;
  for (const GrPrimitive& p : list.items)
    if (p.kind == GrKind::kPolyline && p.style.rgb == KitRgb(0, 0, 255) && p.device.size() == 2)
      for (const PixelSegment& s : PixelSegmentsOf(p, width, height)) leaders.push_back(s);
  const auto tiedFrom = [&](const PixelBox& box, const std::pair<double, double>& point) {
    return std::any_of(leaders.begin(), leaders.end(), [&](const PixelSegment& l) {
      return std::hypot(l.x1 - point.first, l.y1 - point.second) <= 1.5 &&
             DistanceToBox(box, l.x2, l.y2) <= 1.5;
    });
  };
  // The marks: the blue texts; those right of the frame stand in the key.
  std::vector<std::pair<std::string, PixelBox>> boxes;
  std::vector<OwnedMark> owned;
  std::vector<std::array<bool, 2>> written(drawn.size(), {false, false});
  for (const GrPrimitive& p : list.items) {
    if (p.kind != GrKind::kText || p.device.empty() || p.style.rgb != KitRgb(0, 0, 255)) continue;
    char* end = nullptr;
    const double shown = std::strtod(p.text.c_str(), &end);
    EXPECT_EQ(*end, '\0') << "mark \"" << p.text << "\" is no number";
    if (p.user[0].x > FrameRight()) {
      // In the key: under the entry of the curve it is an extreme of, above
      // the next entry.
      std::size_t entry = drawn.size();
      for (std::size_t c = 0; c < drawn.size(); ++c)
        if (drawn[c].keyY > p.user[0].y &&
            (entry == drawn.size() || drawn[c].keyY < drawn[entry].keyY))
          entry = c;
      ASSERT_LT(entry, drawn.size()) << "mark \"" << p.text << "\" in the key under no entry";
      bool named = false;
      for (int e = 0; e < 2; ++e)
        if (names(shown, extremes[entry][e])) written[entry][e] = named = true;
      EXPECT_TRUE(named) << "mark \"" << p.text << "\" in the key under curve " << entry + 1
                         << ", not its extreme";
      continue;
    }
    OwnedMark m{p.text, MarkWithBacking(list, p, width, height), {}};
    boxes.push_back({p.text, m.box});
    // Its reach: a text height and a half of its own font from its point.
    const double reach = 1.5 * p.font.cellHeight * height + 1.0;
    for (std::size_t c = 0; c < drawn.size(); ++c)
      for (int e = 0; e < 2; ++e) {
        const Extreme& x = extremes[c][e];
        if (!names(shown, x)) continue;
        m.owners.push_back({c, x.at});
        if (DistanceToBox(m.box, x.at.first, x.at.second) <= reach || tiedFrom(m.box, x.at))
          written[c][e] = true;
      }
    EXPECT_FALSE(m.owners.empty()) << "mark \"" << p.text << "\" names no curve's extreme";
    const bool inReach = std::any_of(m.owners.begin(), m.owners.end(), [&](const auto& o) {
      return DistanceToBox(m.box, o.second.first, o.second.second) <= reach ||
             tiedFrom(m.box, o.second);
    });
    EXPECT_TRUE(m.owners.empty() || inReach)
        << "mark \"" << p.text << "\" beyond its reach of " << reach << " px, with no leader";
    owned.push_back(std::move(m));
  }
  // No mark left out: each extreme of each curve written by its point or
  // under its entry.
  for (std::size_t c = 0; c < drawn.size(); ++c)
    for (int e = 0; e < 2; ++e)
      EXPECT_TRUE(!extremes[c][e].found || written[c][e])
          << "the " << (e == 0 ? "largest" : "smallest") << " value " << extremes[c][e].value
          << " of curve " << c + 1 << " is not written";
  // A leader ends at a dot on its point.
  for (const PixelSegment& l : leaders) {
    const bool dot = std::any_of(list.items.begin(), list.items.end(), [&](const GrPrimitive& p) {
      if (p.kind != GrKind::kPolygon || p.style.rgb != KitRgb(0, 0, 255) || p.device.empty())
        return false;
      // A small blot round the point (cut by the frame where the point is on it).
      PixelBox b{1e300, 1e300, -1e300, -1e300};
      for (const GrPoint& q : p.device) {
        b.x1 = std::min(b.x1, q.x * width), b.x2 = std::max(b.x2, q.x * width);
        b.y1 = std::min(b.y1, (1.0 - q.y) * height), b.y2 = std::max(b.y2, (1.0 - q.y) * height);
      }
      return DistanceToBox(b, l.x1, l.y1) <= 0.5 && b.x2 - b.x1 <= 10.0 && b.y2 - b.y1 <= 10.0;
    });
    EXPECT_TRUE(dot) << "a leader from " << l.x1 << ", " << l.y1 << " with no dot on its point";
  }
  ExpectMarksOffCurves(boxes, curves);
  ExpectMarksNearerToOwnCurve(owned, curves, leaders);
}

// `pixelsPerPoint`: of a printed page's picture; the legible floor is in
// points there.
void CheckPicture(const Chart& chart, const DisplayList& list, int width, int height,
                  const std::string& name, double pixelsPerPoint = 1.0) {
  ExpectTextsApartAndInside(list, width, height, chart.name);
  if (chart.legibleKey)
    ExpectKeyLegible(list, width, height, kProfileTextFloorPixels * pixelsPerPoint);
  if (chart.plainGround)
    ExpectTextsOnPlainGround(chart.overUprightCptGrid ? WithoutUprightCptGrid(list) : list, width,
                             height, chart.plainGround);
  if (chart.curveMarks) CheckCurveMarks(list, width, height);
  if (const char* folder = std::getenv("QUELMAR_CHART_PICTURES"))
    RenderDisplayList(list, width, height)
        .save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

class ChartReadabilityTest : public PlotsTest,
                             public ::testing::WithParamInterface<std::tuple<int, int, Target>> {};

std::string PdfFile() {
  return quelmar::ProcessTempPath("quelmar_chart_readability", ".pdf").string();
}

TEST_P(ChartReadabilityTest, TextsApartInsideAndTrue) {
  const auto [index, unitSystem, target] = GetParam();
  const Chart& chart = Charts()[static_cast<std::size_t>(index)];
  if (chart.ownPicture && target == Target::kClipboard) GTEST_SKIP() << "one picture size";
  if (chart.onScreenOnly && target == Target::kPage) GTEST_SKIP() << "never printed";
  SCOPED_TRACE(chart.name);
  auto store = Project(unitSystem);
  const UnitTable units = UnitsOf(unitSystem);
  auto working = std::make_unique<CptWorkingTable>();
  Scene scene{*store, units, *working};
  for (int variant = 0; variant < chart.variants; ++variant) {
    SCOPED_TRACE(::testing::Message() << "kind " << variant + 1);
    ClearPgAxisLog();
    if (target == Target::kPage) {
      std::filesystem::remove(PdfFile());  // the last variant's page: no question to replace it
      KitTest::AnswerHardcopyOptions(kDriverPrinter, PdfFile());
      ASSERT_EQ(WHardcopyOptions(), 1);
      IGrInit("HP");
      for (int margin : {34, 35, 36, 37}) IGrHardcopyOption(margin, 20);
      IGrHardcopy("Charts");
      IGrArea(0.0, 0.0, 1.0, 1.0);
      chart.draw(scene, variant);
      IGrEndPage();
      IGrHardcopy("S");
      IGrInit("P");
      const HardcopyRecord& hc = LastHardcopy();
      ASSERT_EQ(hc.pages.size(), 1u);
      const int w = static_cast<int>(std::lround(hc.page.PrintableWidth())) * kPagePixelsPerPoint;
      const int h = static_cast<int>(std::lround(hc.page.PrintableHeight())) * kPagePixelsPerPoint;
      CheckPicture(chart, hc.pages[0], w, h, CaseName(GetParam(), variant), kPagePixelsPerPoint);
    } else {
      int bitmap = 0;
      if (target == Target::kWindow)
        WBitmapCreate(bitmap, kWindowWidth, kWindowHeight);
      else
        WBitmapCreate(bitmap, kClipboardWidth, kClipboardHeight);
      IGrSelect(kTargetBitmap, bitmap);
      IGrArea(0.0, 0.0, 1.0, 1.0);
      IGrAreaClear();
      chart.draw(scene, variant);
      // The picture drawn last: the bitmap, or the chart's own picture.
      CheckPicture(chart, CurrentDisplayList(), IGrInfo(4), IGrInfo(5),
                   CaseName(GetParam(), variant));
      WBitmapDestroy(bitmap);
    }
    ExpectNumbersNameTheirTicks(PgAxisLog());
    if (chart.everyTickNumbered) {
      for (const PgAxisRecord& a : PgAxisLog())
        for (std::size_t i = 0; i < a.ticks.size(); ++i)
          EXPECT_TRUE(a.shown[i]) << "axis " << a.axis << " tick " << a.ticks[i] << " unnumbered";
    }
  }
}

std::string CaseName(const std::tuple<int, int, Target>& param, int variant) {
  const auto [index, unitSystem, target] = param;
  std::string name = Charts()[static_cast<std::size_t>(index)].name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  name += unitSystem == kUnitsSI ? "_SI" : "_English";
  name += target == Target::kWindow      ? "_window"
          : target == Target::kClipboard ? "_clipboard"
                                         : "_page";
  if (variant >= 0) name += "_" + std::to_string(variant + 1);
  return name;
}

// Run in one system, then switched by the menu to the other: the
// multiple-load-case plot of every quantity is drawn in the units in
// force, its value axis holding every plotted value (none cut off) and
// no wider than its levels need, its marks the extremes it shows.
class UnitSwitchChartTest : public PlotsTest {};

TEST_F(UnitSwitchChartTest, MultipleLoadCasePlotIsDrawnInTheUnitsInForce) {
  for (const auto& [ranIn, switchedTo] :
       {std::pair{kUnitsSI, kUnitsEnglish}, std::pair{kUnitsEnglish, kUnitsSI}}) {
    for (int quantity = 1; quantity <= kResultQuantityCount; ++quantity) {
      SCOPED_TRACE(::testing::Message() << "run in " << ranIn << ", quantity " << quantity);
      App().Store = Project(kUnitsSI);
      ModelStore& store = *App().Store;
      SixCrossingCases(store);
      store.Options.UnitSystem = ranIn;
      SetUnitTable(ranIn, App().Units);
      store.ResultsAvailable = 1;
      ComputeResultAxisLevels(store, App().Units);  // as the run leaves them
      WindowMessage menu;
      menu.value1 = switchedTo == kUnitsSI ? kCmdSiUnits : kCmdEnglishUnits;
      ASSERT_TRUE(HandleMenuCommand(menu));
      ASSERT_EQ(store.Options.UnitSystem, switchedTo);
      std::vector<MultipleLoadCaseRow> rows;
      for (int c = 1; c <= 6; ++c) rows.push_back({LoadCaseLabel(c), 1});
      const auto set = BuildMultipleLoadCaseCurves(store, App().Units, rows, quantity, {});
      int bitmap = 0;
      WBitmapCreate(bitmap, kWindowWidth, kWindowHeight);
      IGrSelect(kTargetBitmap, bitmap);
      IGrArea(0.0, 0.0, 1.0, 1.0);
      IGrAreaClear();
      ClearPgAxisLog();
      DrawMultipleLoadCaseChart(set, quantity, store.AxisLevels, store.Options.UnitSystem, 1);
      NoteDrawnCurves();
      const PgRecord& drawn = CurrentPgRecord();
      ASSERT_EQ(drawn.sets.size(), set.Curves.size());
      const PgAxisRecord* values = nullptr;
      for (const PgAxisRecord& a : PgAxisLog())
        if (a.axis == 1) values = &a;
      ASSERT_NE(values, nullptr);
      float lo = set.Minimum, hi = set.Maximum;
      for (std::size_t c = 0; c < set.Curves.size(); ++c) {
        const MultipleLoadCaseCurve& curve = set.Curves[c];
        std::size_t points = 0;
        for (const auto& piece : drawn.sets[c].pieces) points += piece.size();
        EXPECT_EQ(points, static_cast<std::size_t>(curve.PointCount))
            << "curve " << c + 1 << " leaves the chart";
        for (int k = 0; k < curve.PointCount; ++k) {
          lo = std::min(lo, curve.Values[k]);
          hi = std::max(hi, curve.Values[k]);
        }
      }
      const double span = std::max(static_cast<double>(hi - lo), 1e-6 * std::fabs(hi));
      EXPECT_LE(values->lo, lo);
      EXPECT_GE(values->hi, hi);
      EXPECT_LE(values->hi - values->lo, 4.0 * span)
          << "axis " << values->lo << " .. " << values->hi << " for " << lo << " .. " << hi;
      CheckCurveMarks(CurrentDisplayList(), kWindowWidth, kWindowHeight);
      ExpectNumbersNameTheirTicks(PgAxisLog());
      WBitmapDestroy(bitmap);
    }
  }
  App().Store = std::make_unique<ModelStore>();
}

// A few load cases keep the key the chart has always had: one column at
// x 0.67, its rows in order down the key; without marks in the key, at the
// chart's own font, the first row a line below 0.95 and the rows a measured
// line apart (at least 0.04); with lines of marks that take it past its
// room, written smaller with every row an equal share of the key.
class FewCaseKeyTest : public PlotsTest {};

TEST_F(FewCaseKeyTest, OneColumnAsDrawnBefore) {
  for (const auto& [width, height] :
       {std::pair{kWindowWidth, kWindowHeight}, std::pair{kClipboardWidth, kClipboardHeight}})
    for (int count = 1; count <= 10; ++count)
      for (int marks : {0, 1}) {
        SCOPED_TRACE(::testing::Message() << width << " x " << height << ", " << count
                                          << " load cases, marks " << marks);
        auto store = Project(kUnitsSI);
        const UnitTable units = UnitsOf(kUnitsSI);
        ManyCrossingCases(*store, count);
        ComputeResultAxisLevels(*store, units);
        std::vector<MultipleLoadCaseRow> rows;
        for (int c = 1; c <= count; ++c) rows.push_back({LoadCaseLabel(c), 1});
        const auto set = BuildMultipleLoadCaseCurves(*store, units, rows, 3, {});
        int bitmap = 0;
        WBitmapCreate(bitmap, width, height);
        IGrSelect(kTargetBitmap, bitmap);
        IGrArea(0.0, 0.0, 1.0, 1.0);
        IGrAreaClear();
        // The height of a label in the chart's own font.
        WGrTextFont(kFontArial, 0, 0.018333, 0.050417);
        double length = 0.0, line = 0.0;
        IGrTextExtent("Load Case 0", length, line);
        DrawMultipleLoadCaseChart(set, 3, store->AxisLevels, kUnitsSI, marks);
        const PgRecord pg = CurrentPgRecord();
        const DisplayList list = CurrentDisplayList();
        WBitmapDestroy(bitmap);
        ASSERT_EQ(pg.legends.size(), set.Curves.size());
        for (std::size_t k = 0; k < pg.legends.size(); ++k) {
          EXPECT_NEAR(pg.legends[k].x, 0.67, 1e-12) << pg.legends[k].label;
          if (k > 0) {
            EXPECT_LT(pg.legends[k].y, pg.legends[k - 1].y);
          }
        }
        const bool keyMarks =
            std::any_of(list.items.begin(), list.items.end(), [&](const GrPrimitive& p) {
              return p.kind == GrKind::kText && p.style.rgb == KitRgb(0, 0, 255) &&
                     !p.user.empty() && p.user[0].x > 0.67;
            });
        if (keyMarks) {
          // A measured line apart (at least 0.04) where the rows (entries
          // and lines of values) fit, else written smaller until they do:
          // every row an equal share of the key.
          std::vector<double> lines;
          for (const GrPrimitive& p : list.items)
            if (p.kind == GrKind::kText && p.style.rgb == KitRgb(0, 0, 255) && !p.user.empty() &&
                p.user[0].x > 0.67 && std::none_of(lines.begin(), lines.end(), [&](double y) {
                  return std::fabs(y - p.user[0].y) < 1e-9;
                }))
              lines.push_back(p.user[0].y);
          const double room = 0.9 / static_cast<double>(pg.legends.size() + lines.size());
          const double step = std::min(std::max(0.04, 1.1 * line), room);
          for (std::size_t k = 1; k < pg.legends.size(); ++k) {
            const double gap = pg.legends[k - 1].y - pg.legends[k].y;
            EXPECT_TRUE(std::fabs(gap - step) < 1e-9 || std::fabs(gap - 2.0 * step) < 1e-9)
                << pg.legends[k].label << " " << gap << " below the entry above, the rows " << step
                << " apart";
          }
          continue;
        }
        for (std::size_t k = 0; k < pg.legends.size(); ++k)
          EXPECT_NEAR(pg.legends[k].y, 0.95 - line - k * std::max(0.04, 1.1 * line), 1e-9);
        for (const GrPrimitive& p : list.items) {
          if (p.kind == GrKind::kText && p.text.rfind("Load Case ", 0) == 0) {
            EXPECT_NEAR(p.font.cellHeight, 0.050417, 1e-9) << p.text;
          }
        }
      }
}

// A key of many load cases in the dialog's picture, as it opens (530 x 700)
// and maximised (1106 x 730), with and without the values of "Show min and
// max location" under its entries; and the output window's legend of as
// many beside three charts, at the same sizes: every text of the key at
// the legible floor both ways, 7 pixels high and 3.5 pixels a character
// across (the kit stretches the glyphs to the cell: narrower, "Load" reads
// "Iaad").
class ManyCaseKeyTest : public PlotsTest {};

TEST_F(ManyCaseKeyTest, EveryTextAtTheFloorBothWays) {
  struct Key {
    const char* name;
    // Draws it into the current target: the key's texts.
    std::function<std::vector<GrPrimitive>(ModelStore&, const UnitTable&)> draw;
  };
  const auto texts = [](const DisplayList& list,
                        const std::function<bool(const GrPrimitive&)>& in) {
    std::vector<GrPrimitive> found;
    for (const GrPrimitive& p : list.items)
      if (p.kind == GrKind::kText && in(p)) found.push_back(p);
    return found;
  };
  const auto multipleLoadCaseKey = [&](int marks) {
    return [&texts, marks](ModelStore& store, const UnitTable& units) {
      ComputeResultAxisLevels(store, units);
      std::vector<MultipleLoadCaseRow> rows;
      for (int c = 1; c <= 100; ++c) rows.push_back({LoadCaseLabel(c), 1});
      const auto set = BuildMultipleLoadCaseCurves(store, units, rows, 1, {});
      DrawMultipleLoadCaseChart(set, 1, store.AxisLevels, kUnitsSI, marks);
      return texts(CurrentDisplayList(),
                   [](const GrPrimitive& p) { return !p.user.empty() && p.user[0].x > 0.67; });
    };
  };
  const Key keys[] = {
      {"the multiple-load-case chart's key", multipleLoadCaseKey(0)},
      {"the multiple-load-case chart's key with its marks", multipleLoadCaseKey(1)},
      {"the results plot's legend beside three charts",
       [&texts](ModelStore& store, const UnitTable& units) {
         ResultChartSettings chart;
         chart.ChartCount = 3;
         chart.ChartQuantity = {1, 3, 4, 5, 1};
         ResultsPlotSources src{store, units, chart, "Quelmar", "2.6.3", "/tmp/pier.kvx"};
         std::vector<int> all;
         for (int c = 1; c <= 100; ++c) all.push_back(c);
         DrawResultsPlotOf(src, all, false);
         // The entries and the count of those listed, between its headings.
         bool inLegend = false, done = false;
         return texts(CurrentDisplayList(), [&](const GrPrimitive& p) {
           if (p.text == "Load Case ID") return (inLegend = true, false);
           if (p.text.rfind("Load Case for ", 0) == 0) done = true;
           return inLegend && !done;
         });
       }},
  };
  for (const auto& [width, height] : {std::pair{530, 700}, std::pair{1106, 730}})
    for (const Key& key : keys) {
      SCOPED_TRACE(::testing::Message() << width << " x " << height << ", " << key.name);
      auto store = Project(kUnitsSI);
      const UnitTable units = UnitsOf(kUnitsSI);
      ManyCrossingCases(*store, 100);
      int bitmap = 0;
      WBitmapCreate(bitmap, width, height);
      IGrSelect(kTargetBitmap, bitmap);
      IGrArea(0.0, 0.0, 1.0, 1.0);
      IGrAreaClear();
      const std::vector<GrPrimitive> keyTexts = key.draw(*store, units);
      WBitmapDestroy(bitmap);
      for (const GrPrimitive& p : keyTexts) {
        EXPECT_GE(p.font.cellHeight * height, kProfileTextFloorPixels - 1e-9) << p.text;
        EXPECT_GE(p.font.cellWidth * width, kKeyCharFloorPixelsWide - 1e-9) << p.text;
      }
      EXPECT_GT(keyTexts.size(), 30u);
    }
}

// The check of the marks itself: a value written in the key is checked
// against the data of the curve whose entry it stands under. The soil
// reaction beside its "Pu Limit" curves, drawn as the program draws it in
// English units, passes; with a value of the key moved under another
// curve's entry, or that entry's value replaced by another curve's extreme
// (the "(+)" limit's 6.1556 under "Pu Limit (-)"), it fails.
class CurveMarkCheckTest : public PlotsTest {};

TEST_F(CurveMarkCheckTest, AKeyValueOfAnotherCurveFails) {
  auto store = Project(kUnitsEnglish);
  const UnitTable units = UnitsOf(kUnitsEnglish);
  SixCrossingCases(*store);
  NegativeUltimateResistance(*store);
  ComputeResultAxisLevels(*store, units);
  std::vector<MultipleLoadCaseRow> rows;
  for (int c = 1; c <= 6; ++c) rows.push_back({LoadCaseLabel(c), 1});
  const auto set = BuildMultipleLoadCaseCurves(*store, units, rows, 5, {});
  int bitmap = 0;
  WBitmapCreate(bitmap, kWindowWidth, kWindowHeight);
  IGrSelect(kTargetBitmap, bitmap);
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrAreaClear();
  DrawMultipleLoadCaseChart(set, 5, store->AxisLevels, kUnitsEnglish, 1);
  NoteDrawnCurves();
  const DisplayList drawn = CurrentDisplayList();
  WBitmapDestroy(bitmap);
  const std::vector<DrawnCurve>& curves = DrawnCurves();
  ASSERT_EQ(curves.size(), 8u);  // six cases, "Pu Limit (+)", "Pu Limit (-)"

  // Each curve's largest and smallest drawn value, worked out here.
  std::vector<std::pair<double, double>> range;
  for (const DrawnCurve& c : curves) {
    double lo = 1e300, hi = -1e300;
    for (const auto& piece : c.plot)
      for (const GrPoint& q : piece) lo = std::min(lo, q.x), hi = std::max(hi, q.x);
    range.push_back({lo, hi});
  }
  EXPECT_NEAR(range[6].first, 6.1556, 5e-5);  // "(+)" from 89.834 kN/m at the head
  EXPECT_NEAR(range[7].second, -6.1556, 5e-5);
  const auto names = [&](double v, std::size_t c) {
    return std::fabs(v - range[c].first) <= 1e-4 * std::fabs(range[c].first) + 1e-3 ||
           std::fabs(v - range[c].second) <= 1e-4 * std::fabs(range[c].second) + 1e-3;
  };
  // The values written in the key (blue, right of the frame) and the entry
  // each stands under.
  struct KeyValue {
    std::size_t item, entry;
  };
  std::vector<KeyValue> key;
  for (std::size_t i = 0; i < drawn.items.size(); ++i) {
    const GrPrimitive& p = drawn.items[i];
    if (p.kind != GrKind::kText || p.user.empty() || p.style.rgb != KitRgb(0, 0, 255) ||
        p.user[0].x <= FrameRight())
      continue;
    std::size_t entry = curves.size();
    for (std::size_t c = 0; c < curves.size(); ++c)
      if (curves[c].keyY > p.user[0].y &&
          (entry == curves.size() || curves[c].keyY < curves[entry].keyY))
        entry = c;
    ASSERT_LT(entry, curves.size()) << p.text;
    key.push_back({i, entry});
  }
  ASSERT_FALSE(key.empty()) << "no value was written in the key";
  // The value to move: "Pu Limit (-)"'s if it has one in the key; the
  // other curve: one whose extremes it does not name ("Pu Limit (+)").
  KeyValue chosen = key.front();
  for (const KeyValue& k : key)
    if (k.entry == 7) chosen = k;
  const double value = std::strtod(drawn.items[chosen.item].text.c_str(), nullptr);
  std::size_t other = curves.size();
  for (std::size_t c : {std::size_t{6}, std::size_t{0}, std::size_t{1}, std::size_t{2},
                        std::size_t{3}, std::size_t{4}, std::size_t{5}, std::size_t{7}})
    if (other == curves.size() && c != chosen.entry && !names(value, c) && curves[c].keyY >= 0.0)
      other = c;
  ASSERT_LT(other, curves.size());
  // Area units to the picture's fractions along y, from two texts.
  double ratio = 0.0;
  for (const GrPrimitive& a : drawn.items)
    for (const GrPrimitive& b : drawn.items)
      if (ratio == 0.0 && a.kind == GrKind::kText && b.kind == GrKind::kText && !a.user.empty() &&
          !b.user.empty() && std::fabs(a.user[0].y - b.user[0].y) > 0.1)
        ratio = (a.device[0].y - b.device[0].y) / (a.user[0].y - b.user[0].y);
  ASSERT_NE(ratio, 0.0);

  struct Case {
    const char* name;
    std::function<void(DisplayList&)> change;
    bool fails;
  };
  const Case cases[] = {
      {"as drawn", [](DisplayList&) {}, false},
      {"moved under another curve's entry",
       [&](DisplayList& list) {
         GrPrimitive& p = list.items[chosen.item];
         const double dy = curves[other].keyY - curves[chosen.entry].keyY;
         p.user[0].y += dy;
         p.device[0].y += dy * ratio;
       },
       true},
      {"another curve's extreme under its entry",
       [&](DisplayList& list) {
         list.items[chosen.item].text = ExtremeMarkText(static_cast<float>(range[other].first));
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DisplayList list = drawn;
    c.change(list);
    ::testing::TestPartResultArray failures;
    {
      ::testing::ScopedFakeTestPartResultReporter reporter(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
      CheckCurveMarks(list, kWindowWidth, kWindowHeight);
    }
    bool underAnother = false;
    for (int i = 0; i < failures.size(); ++i)
      underAnother = underAnother ||
                     std::string(failures.GetTestPartResult(i).message()).find("not its extreme") !=
                         std::string::npos;
    EXPECT_EQ(failures.size() > 0, c.fails) << drawn.items[chosen.item].text;
    EXPECT_EQ(underAnother, c.fails) << drawn.items[chosen.item].text;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryChart, ChartReadabilityTest,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(Charts().size())),
                                            ::testing::Values(kUnitsSI, kUnitsEnglish),
                                            ::testing::Values(Target::kWindow, Target::kClipboard,
                                                              Target::kPage)),
                         [](const auto& info) { return CaseName(info.param); });

}  // namespace
}  // namespace quelmar::testing
