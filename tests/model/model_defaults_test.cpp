// The model of a new project, field by field against the new-project tables,
// and the start-up reset that leaves nothing of an earlier project behind.
#include "model/model_defaults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "model/pile_mesh.h"
#include "model/program_start.h"

namespace quelmar {
namespace {

// Checks what two resets leave in a ModelStore: ResetModelToProgramStart, which rebuilds the store
// in place, and ResetModelToDefaults, which starts a new project in a store already in use and
// keeps some of its settings. The earlier tests take a store from StartedStore and read its fields
// against literal expectations. The later ones edit the store or fill it with garbage, reset it
// and compare either single fields or raw bytes with a second store. Dates and times reach the
// title block through a clock passed in, so Morning and Evening make those texts repeatable.
LocalDateTime Morning() { return {2024, 3, 5, 7, 8, 9}; }
LocalDateTime Evening() { return {1999, 12, 31, 23, 59, 58}; }

// Only the clock is replaced; the other services stay as NewProjectServices constructs them. A
// test that needs the view hooks sets them on the returned object before the reset.
NewProjectServices AtTime(LocalDateTime (*clock)()) {
  NewProjectServices services;
  services.Clock = clock;
  return services;
}

// The store holds its tables by value in one object, which is why sizeof covers it in the byte
// comparisons below, and why it is put on the heap and not on a test's stack.
std::unique_ptr<ModelStore> StartedStore() {
  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store, AtTime(Morning));
  return store;
}

// Colours are red + 256 green + 65536 blue.
constexpr int kWhite = 255 + 256 * 255 + 65536 * 255;  // 16777215
constexpr int kBlue = 65536 * 255;                     // 16711680

TEST(ProjectDateText, DayMonthNameYearAndClockTime) {
  // The tests run in the "C" locale, whose month abbreviations are English.
  EXPECT_EQ(FormatProjectDate(Morning()), "05 Mar 2024");
  EXPECT_EQ(FormatProjectDate(Evening()), "31 Dec 1999");
  // The 7, 8 and 9 come out as two digits each, and 23 in the next line shows a 24-hour clock.
  EXPECT_EQ(FormatCreationTime(Morning()), "07:08:09");
  EXPECT_EQ(FormatCreationTime(Evening()), "23:59:58");
}

TEST(NewProjectDefaults, TitleBlockAndOptions) {
  auto store = StartedStore();
  const ProjectTitleBlock& t = store->TitleBlock;
  // Texts are fixed-width fields: a fresh Description already views as 1280 characters.
  // Comparisons therefore trim the padding, and empty texts are checked with IsBlank.
  EXPECT_EQ(t.Title.Trimmed(), "Project Default Title");
  EXPECT_TRUE(t.JobNumber.IsBlank());
  EXPECT_TRUE(t.DesignEngineer.IsBlank());
  EXPECT_TRUE(t.Client.IsBlank());
  EXPECT_TRUE(t.Description.IsBlank());
  EXPECT_EQ(t.Date.Trimmed(), "05 Mar 2024");
  EXPECT_EQ(t.CreationTime.Trimmed(), "07:08:09");

  const AnalysisOptions& o = store->Options;
  EXPECT_EQ(o.SoilDataSource, 1);
  EXPECT_EQ(o.MaxLoadSteps, 1500);
  EXPECT_EQ(o.MaxIterationsPerStep, 50);
  EXPECT_EQ(o.MaxDeflection, 5.0);
  // Exact equality also pins the precision. A default written as the single-precision 1e-5f would
  // widen to a slightly different double and fail here.
  EXPECT_EQ(o.ConvergenceTolerance, 1e-5);
  EXPECT_EQ(o.InitialLoadStep, 0.1);
  EXPECT_EQ(o.MeshGenerationMode, 1);
  EXPECT_EQ(o.MeshDensity, 3);
  EXPECT_EQ(o.UnitSystem, 1);
  EXPECT_EQ(o.StiffnessMatrixOption, 1);
  EXPECT_EQ(store->DesignApproaches.DesignApproachEnabled, 0);
  const SpecialAnalysisSettings& sp = store->Special;
  // With switches of 0 or 1, the sum is 0 only when all four are off.
  EXPECT_EQ(
      sp.RunStrengthReduction + sp.RunPushover + sp.RunLengthVariation + sp.RunPileHeadStiffness,
      0);
  EXPECT_EQ(store->ResultsAvailable, 0);
  EXPECT_EQ(store->ResultsViewLoadType, 1);
}

TEST(NewProjectDefaults, PileSectionsAndTheirBending) {
  auto store = StartedStore();
  EXPECT_EQ(store->PileType, 2);
  ASSERT_EQ(store->Sections.Count, 1);
  const PileSection& s = store->Sections(1);
  EXPECT_EQ(s.Kind, 1);
  EXPECT_EQ(s.ElasticModulus, 3.5e7);
  EXPECT_EQ(s.Dimensions(1), 1.2);
  EXPECT_EQ(s.Dimensions(2), 1.2);
  EXPECT_EQ(s.Dimensions(3), 0.0);
  EXPECT_EQ(s.Dimensions(4), 0.0);
  EXPECT_EQ(s.Length, 25.0);
  EXPECT_EQ(store->PileLength, 25.0);

  // EI of the new-section values: a circle of diameter 1.2 (a single-
  // precision literal) has I = pi d^4 / 64 = 0.1017876 m4, so 0.1 x EI =
  // 0.1 x 3.5e7 x 0.1017876 = 3.5626e5 kN.m.
  const double d = 1.2f;
  const double secondMoment = 3.141592653589793 * d * d * d * d / 64.0;
  const double tenthOfEi = 0.1 * (3.5e7 * secondMoment);
  // Ties the test's own arithmetic to the figure worked by hand above, before it serves as the
  // expected value for the table rows.
  EXPECT_NEAR(tenthOfEi, 356256.6, 0.1);
  // Runs over the whole table although only one section is in use, because a section added later
  // starts from what its row already holds. The ASSERTs stop at the first bad row, so one mistake
  // does not print a failure per row.
  for (int r = 1; r <= kMaxSections; ++r) {
    const PileSection& row = store->Sections(r);
    ASSERT_EQ(row.BendingStiffnessOption, 1) << r;
    ASSERT_EQ(row.PlasticMoment, 10000.0) << r;
    ASSERT_EQ(row.MomentCurvaturePairCount, 2) << r;
    EXPECT_EQ(row.MomentCurvatureCurvature(1), 0.0);
    EXPECT_EQ(row.MomentCurvatureMoment(1), 0.0);
    // In rows 1 to 10 the two points are (0, 0) and (0.1, 0.1 x EI), so the line between them has
    // slope 3.5626e5 / 0.1 = 3.5626e6, the full EI. The later rows also count two pairs, but both
    // are zero.
    EXPECT_EQ(row.MomentCurvatureCurvature(2), r <= 10 ? 0.1 : 0.0) << r;
    if (r <= 10) {
      // The relative tolerance of 1e-14, about 3.6e-9 here, leaves room for products rounded in
      // another order. It is still tight enough to tell 1.2f from 1.2: that difference of 4e-8
      // relative grows to 1.6e-7 in the fourth power.
      EXPECT_NEAR(row.MomentCurvatureMoment(2), tenthOfEi, tenthOfEi * 1e-14) << r;
    } else {
      EXPECT_EQ(row.MomentCurvatureMoment(2), 0.0) << r;
    }
    // Start-up values of the fields a new project leaves alone.
    EXPECT_EQ(row.PoissonsRatio, 0.2);
    EXPECT_EQ(row.LineThickness, 3);
    EXPECT_EQ(row.Colour, kBlue);
  }

  // A record separate from section 1: its length is 12 against 25, and its second dimension 0.5
  // against 1.2. A change to one set of defaults must not be carried over to the other.
  const NewPileSectionDefaults& n = store->NewSection;
  EXPECT_EQ(n.Kind, 1);
  EXPECT_EQ(n.ElasticModulus, 3.5e7);
  // 1.2f widened to double is about 1.2000000477, so a comparison with 1.2 would fail. Section 1
  // above does hold the double 1.2.
  EXPECT_EQ(n.Dimensions(1), static_cast<double>(1.2f));
  EXPECT_EQ(n.Dimensions(2), 0.5);
  EXPECT_EQ(n.Dimensions(3), 0.05);
  EXPECT_EQ(n.Dimensions(4), 0.05);
  EXPECT_EQ(n.Length, 12.0);
  EXPECT_NEAR(n.SecondMomentOfArea, secondMoment, secondMoment * 1e-14);
  EXPECT_NEAR(n.Perimeter, 3.141592653589793 * d, 1e-14);
  // Ten times 0.1 x EI is the full EI, 3.5626e6. Neighbouring doubles there lie about 4.7e-10
  // apart, so 1e-8 allows some twenty rounding steps.
  EXPECT_NEAR(store->PyPileBendingStiffness, 10 * tenthOfEi, 1e-8);
  EXPECT_EQ(store->ModelPileDiameter, static_cast<double>(1.2f));
}

TEST(NewProjectDefaults, MaterialLibrary) {
  auto store = StartedStore();
  const PyMaterialSetTable& sets = store->MaterialSets;
  EXPECT_EQ(sets.Count, 5);  // 22 rows filled, five in use
  // Eleven of the 22 filled rows are compared in full; the loop further down checks model and
  // category for the rest. The sixth parameter is the p-y model id and equals the row number.
  // Colours are written as their three summands: 236 + 59392 + 10223616 is red 236, green 232 (x
  // 256) and blue 156 (x 65536).
  struct Row {
    int row;
    const char* name;
    PyMaterialParameters p;
    int category, colour;
  };
  // Colours worked out as red + 256 green + 65536 blue.
  const Row rows[] = {
      {1, "Null Material", {0, 0, 0, 0, 0, 1, 0, 0}, 1, kWhite},
      {2, "API Soft Clay", {16, 30, 0.02, 0.5, 0, 2, 0, 0}, 3, 236 + 59392 + 10223616},
      {4, "Sitff Clay - No Water", {18, 50, 0.007, 0.5, 0, 4, 0, 0}, 3, 255 + 50176 + 14745600},
      {7,
       "Elastic-Plastic Sitff Clay",
       {18, 50, 0.007, 10000, 0.3, 7, 5, 0},
       3,
       236 + 59392 + 12845056},
      {8, "API Sand", {17, 35, 0, 0, 20373.2, 8, 0, 0}, 2, 224 + 62464 + 16121856},
      {13,
       "Calcareous Sand - Dyson and Randolph (1999)",
       {17, 500, 2.7, 0.72, 0.58, 13, 50, 0},
       2,
       200 + 52224 + 16121856},
      {14,
       "Weak Rock - Reese (1998)",
       {20, 1500, 0.0005, 200000, 50, 14, 50, 0},
       4,
       180 + 49664 + 16121856},
      {18,
       "ABB's Weak Carbonate Rock",
       {20, 1500, 30, 0.05, 10000, 18, 50, 0},
       4,
       100 + 41984 + 15466496},
      {20, "c-phi soil", {19, 5, 35, 10000, 0, 20, 0, 0}, 3, 255 + 57856 + 13959168},
      {21, "Elastic soil", {19, 0, 0, 10000, 0, 21, 0, 100}, 3, 234 + 54528 + 16711680},
      {22, "User-defined soil", {19, 0, 0, 10000, 0, 22, 0, 100}, 3, 196 + 57600 + 16711680},
  };
  for (const Row& r : rows) {
    const PyMaterialSet& set = sets(r.row);
    EXPECT_EQ(set.Name.Trimmed(), r.name) << r.row;
    EXPECT_EQ(set.Parameters, r.p) << r.row;
    EXPECT_EQ(set.SoilCategory, r.category) << r.row;
    EXPECT_EQ(set.Colour, r.colour) << r.row;
  }
  // Every row is a model of its own, in catalogue order, of the category
  // that model belongs to.
  for (int r = 1; r <= 22; ++r) {
    EXPECT_EQ(PyModelIdOf(sets(r).Parameters), r);
    // The final 3 covers two separate ranges, rows 2 to 7 and rows 20 to 22. Row 19 is still
    // category 4, and row 20, the c-phi soil, is back at 3.
    const int expected = r == 1 ? 1 : (r >= 8 && r <= 13) ? 2 : (r >= 14 && r <= 19) ? 4 : 3;
    EXPECT_EQ(sets(r).SoilCategory, expected) << r;
  }
  // The user-defined curve of all 50 rows.
  const double y[] = {0, 0.0025, 0.0075, 0.025, 0.075, 0.2, 0.25, 0, 0, 0};
  // The last two used points share the resistance 1.0, so the curve is flat from 0.2 to 0.25. The
  // three trailing zeros lie past UserPointCount. The loop indexes both arrays up to
  // kMaxUserPyPoints, so they must grow along with that bound.
  const double p[] = {0, 0.23, 0.33, 0.5, 0.72, 1.0, 1.0, 0, 0, 0};
  for (int r = 1; r <= kMaxMaterialSets; ++r) {
    const PyMaterialSet& set = sets(r);
    ASSERT_EQ(set.UserPointCount, 7) << r;
    for (int k = 1; k <= kMaxUserPyPoints; ++k) {
      EXPECT_EQ(set.UserDeflection(k), y[k - 1]);
      EXPECT_EQ(set.UserResistance(k), p[k - 1]);
    }
    EXPECT_EQ(set.UserUltimateResistanceTop, 50.0);
    EXPECT_EQ(set.UserUltimateResistanceRate, 5.0);
  }
}

TEST(NewProjectDefaults, SoilSiteAndSettlement) {
  auto store = StartedStore();
  const SoilLayerTable& layers = store->Layers;
  ASSERT_EQ(layers.Count, 1);
  // The layer is 5 m deeper than the 25 m pile, so the pile tip stands inside it.
  EXPECT_EQ(layers(1).Thickness, 30.0);
  EXPECT_EQ(layers(1).MaterialSet, 2);
  EXPECT_EQ(layers(1).UltimateShaftResistance, 80.0);
  EXPECT_EQ(layers(1).UltimateEndBearingResistance, 1000.0);
  EXPECT_EQ(layers(1).TopLevel, 0.0);
  // Levels fall with depth: top level 0 less the thickness of 30 gives -30.
  EXPECT_EQ(layers(1).BottomLevel, -30.0);
  // The prefilled row of a second layer.
  EXPECT_EQ(layers(2).Thickness, 25.0);
  EXPECT_EQ(layers(2).MaterialSet, 2);
  EXPECT_EQ(layers(2).UltimateShaftResistance, 15.0);
  EXPECT_EQ(layers(2).UltimateEndBearingResistance, 270.0);
  // A multiplier of 0 means a layer without soil reaction. The unused rows must therefore start at
  // 1.0 and not at the zero of a cleared store.
  for (int l = 1; l <= kMaxLayers; ++l) EXPECT_EQ(layers(l).PMultiplier, 1.0);
  for (int l = 1; l <= 22; ++l) EXPECT_EQ(layers(l).Surcharge, 0.0);

  const SiteData& site = store->Site;
  EXPECT_EQ(site.WaterTableDepth, 0.0);
  EXPECT_EQ(site.PileHeadElevation, 0.0);
  EXPECT_EQ(site.SoilLayeringCorrection, 1);
  EXPECT_EQ(site.GroupEffectOption, 1);
  EXPECT_EQ(site.PileTopLevel, 0.0);
  EXPECT_EQ(site.PileBatter, 0.0);
  EXPECT_EQ(site.GroundSlope, 0.0);
  EXPECT_EQ(site.NullLayerThickness, 0.0);
  EXPECT_EQ(store->Settlement.FlexibilityFactorMs, 0.0005);
  EXPECT_EQ(store->Settlement.EffectiveLengthCoefficientKe, 0.65);
  EXPECT_EQ(store->Settlement.BaseStiffnessEb, 10000.0);
}

TEST(NewProjectDefaults, LoadCaseAndNodeLoads) {
  auto store = StartedStore();
  ASSERT_EQ(store->LoadCases.Count, 1);
  const LoadCase& lc = store->LoadCases(1);
  EXPECT_EQ(lc.Condition, 1);
  EXPECT_EQ(lc.AxialLoad, 1500.0);
  EXPECT_EQ(lc.ShearOrDeflection, 1000.0);
  EXPECT_EQ(lc.MomentOrRotation, 50.0);
  EXPECT_EQ(lc.RotationalSpring, 0.0);
  EXPECT_EQ(lc.LoadCycleNumber, 1);
  // One point load, one displacement load and two line loads exist but do
  // not act in the load case.
  EXPECT_EQ(lc.PointLoadIncluded, 0);
  EXPECT_EQ(lc.LineLoadIncluded, 0);
  EXPECT_EQ(lc.DisplacementLoadIncluded, 0);
  ASSERT_EQ(store->PointLoads.Count, 1);
  EXPECT_EQ(store->PointLoads(1).Node, 1);
  ASSERT_EQ(store->DisplacementLoads.Count, 1);
  EXPECT_EQ(store->DisplacementLoads(1).Node, 1);
  ASSERT_EQ(store->LineLoads.Count, 2);
  // The two rows stand on different nodes because a node takes one row of each load table, and an
  // analysis is not carried out while rows share one.
  EXPECT_EQ(store->LineLoads(1).Node, 1);
  EXPECT_EQ(store->LineLoads(2).Node, 2);
  ASSERT_EQ(store->Restraints.Count, 1);
  EXPECT_EQ(store->Restraints(1).Node, 1);
  EXPECT_EQ(store->NewLoadCase.AxialLoad, 1500.0);
  EXPECT_EQ(store->NewLoadCase.ShearForce, 1000.0);
  EXPECT_EQ(store->NewLoadCase.Moment, 50.0);
  // Each load case has a design approach of its own, filled whether or not the case exists.
  // Factors of 1.0 change nothing when multiplied in.
  for (int c = 1; c <= kMaxLoadCases; ++c) {
    const DesignApproach& a = store->DesignApproaches(c);
    EXPECT_EQ(a.ApproachName.Trimmed(), "Design Approach 1");
    EXPECT_EQ(a.LoadType, 1);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(a.LoadFactors(k), 1.0);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(a.MaterialFactors(k), 1.0);
  }
}

TEST(NewProjectDefaults, DefaultMeshIsTheAutomaticMeshOfTheDefaultPile) {
  // 25 m pile of 1.2 m in a 30 m layer, medium density: h = 0.375 m,
  // floor(25 / 0.375) = 66 elements replace the 100 of the options.
  auto store = StartedStore();
  // 25 / 0.375 is 66.67, and rounding the count down makes the elements slightly longer than h: 25
  // / 66 = 0.3788 m. Node depths start at index 0, so index 66 is the tip.
  ASSERT_EQ(store->Options.PileElementCount, 66);
  EXPECT_NEAR(store->NodeDepths(66), 25.0, 1e-11);
  EXPECT_NEAR(store->MinElementLength, 25.0 / 66, 1e-12);
  EXPECT_NEAR(store->MaxElementLength, 25.0 / 66, 1e-12);

  // With manual meshing the 100 elements stay, spaced evenly.
  store->Options.MeshGenerationMode = kMeshManual;
  ResetModelToDefaults(*store, AtTime(Morning));
  // The first reset had left 66 here. Finding 100 shows that New puts the count of the options
  // back before it meshes, and that it keeps the manual mode just set.
  EXPECT_EQ(store->Options.PileElementCount, 100);
  EXPECT_EQ(store->NodeDepths(100), 25.0);
  // 25 / 100 is exactly representable in binary, so no tolerance is needed, unlike 25 / 66 above.
  EXPECT_EQ(store->MinElementLength, 0.25);
}

TEST(NewProjectDefaults, CptAndWorkingState) {
  auto store = StartedStore();
  EXPECT_EQ(store->CptSoundings.Count, 0);
  // No sounding exists yet, but the settings of all of them are filled in advance.
  for (int s = 1; s <= kMaxCptSoundings; ++s) {
    const CptSoundingSetting& c = store->CptSettings(s);
    EXPECT_EQ(c.AreaRatio, 0.8);
    EXPECT_EQ(c.SoilUnitWeight, 19.0);
    EXPECT_EQ(c.WaterUnitWeight, 9.81);
    EXPECT_EQ(c.Nkt, 14.0);
    EXPECT_EQ(c.GroundwaterDepth, 0.0);
    EXPECT_EQ(c.AtmosphericPressure, 100.0);
    EXPECT_EQ(c.Averaging, 2);
    EXPECT_EQ(c.PlotLevels, 0);
  }
  const CurrentCptSettings& cur = store->CurrentCpt;
  EXPECT_EQ(cur.Amax, 0.09);
  EXPECT_EQ(cur.Magnitude, 7.5);
  EXPECT_EQ(cur.IcCutOff, 2.6);
  EXPECT_EQ(cur.Nkt, 14.0);
  const int panels[] = {1, 2, 4, 11, 14};
  for (int p = 1; p <= 5; ++p) EXPECT_EQ(store->CptPlot.Panels(p), panels[p - 1]);
  EXPECT_EQ(store->CptProfile.Selection, 0);
  EXPECT_EQ(store->CptProfile.TopDepth, 0.0);

  for (int c = 1; c <= kMaxLoadCases; ++c) EXPECT_EQ(store->PlotSelection.Selected(c), 1);
  EXPECT_EQ(store->PyToolDepths.Count, 1);
  EXPECT_EQ(store->PyToolDepths.Depths(1), 3.0);
  // Compare data: 1.2 x the normalised default curve.
  EXPECT_EQ(store->PyCompare.PointCount, 7);
  EXPECT_EQ(store->PyCompare.DisplayInPlots, 0);
  // Only the deflections are scaled: 1.2 x 0.0025 = 0.003 and 1.2 x 0.25 = 0.3, compared with a
  // few units of rounding allowed. The resistances are copied unscaled, so the fifth is still
  // 0.72.
  EXPECT_DOUBLE_EQ(store->PyCompare.Deflection(2), 0.003);
  EXPECT_DOUBLE_EQ(store->PyCompare.Deflection(7), 0.3);
  EXPECT_EQ(store->PyCompare.Resistance(5), 0.72);
  EXPECT_EQ(store->PyOutputNodes.Count, 1);
  EXPECT_EQ(store->PyOutputNodes.Nodes(1), 2);
}

TEST(NewProjectDefaults, HooksOfTheViewsAreCalled) {
  auto store = std::make_unique<ModelStore>();
  NewProjectServices services = AtTime(Evening);
  int plotResets = 0;
  services.InitLoadCaseLineStyles = [](LoadCaseLineStyleTable& t) { t.Thickness.Fill(2); };
  services.ResetResultsPlotSettings = [&plotResets] { ++plotResets; };
  ResetModelToProgramStart(*store, services);
  // The hook's value is still there after the reset, so the hook must run after the store is
  // cleared; the other way round this would read 0.
  EXPECT_EQ(store->LineStyles.Thickness(100), 2);
  // Exactly one call: a program start must not reset the plot settings a second time.
  EXPECT_EQ(plotResets, 1);
  EXPECT_EQ(store->TitleBlock.Date.Trimmed(), "31 Dec 1999");
}

// Each value set here differs from the one at program start, for instance 0.3 against 0.2 for
// Poisson's ratio and 7 against 20 pushover steps. A New that wrongly touched a kept setting, or
// skipped one it should reset, would therefore show.
TEST(NewProjectDefaults, NewKeepsTheSettingsOfThePreviousProject) {
  auto store = StartedStore();
  store->Sections(1).PoissonsRatio = 0.3;
  store->Options.StiffnessMatrixOption = 3;
  store->Options.SoilDataSource = 0;
  store->Special.PushoverSteps = 7;
  store->Special.RunPushover = 1;
  store->DesignApproaches(4).ApproachName = "Mine";
  store->Results.Deflection(1)(3) = 0.25;
  ResetModelToDefaults(*store, AtTime(Morning));
  EXPECT_EQ(store->Sections(1).PoissonsRatio, 0.3);
  EXPECT_EQ(store->Options.StiffnessMatrixOption, 3);
  EXPECT_EQ(store->Options.SoilDataSource, 0);
  EXPECT_EQ(store->Special.PushoverSteps, 7);
  EXPECT_EQ(store->Special.RunPushover, 0);  // the run switches do go
  EXPECT_EQ(store->DesignApproaches(4).ApproachName.Trimmed(), "Mine");
  EXPECT_EQ(store->Results.Deflection(1)(3), 0.0);  // emptied, not only hidden
  EXPECT_EQ(store->ResultsAvailable, 0);
}

// Byte images of two records of the same type.
template <class T>
bool SameRecord(const T& a, const T& b) {
  // Stricter than comparing fields: 0.0 and -0.0 count as different, and so does any padding. A
  // record filled with garbage must therefore have its padding cleared as well.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

TEST(NewProjectDefaults, NewEmptiesEveryResultRecordAndKeepsTheSpecialSettings) {
  // Every result record of an earlier project filled with garbage: after
  // New each is as at program start, byte for byte, while the special
  // analyses' settings stay as the earlier project left them.
  auto store = StartedStore();
  // The parameter is a reference to the record itself, so sizeof gives its full size. Overwriting
  // it like this works only for records that hold their data by value; a member owning memory
  // would lose its pointer.
  const auto dirty = [](auto& record) {
    std::memset(static_cast<void*>(&record), 0x5A, sizeof(record));
  };
  dirty(store->Results);
  dirty(store->StepHistory);
  dirty(store->SettlementCurve);
  dirty(store->SpecialResults);
  dirty(store->EquivalentDepths);
  dirty(store->AxisLevels);
  dirty(store->LengthVariationNodeDepths);
  dirty(store->ToolEquivalentDepths);
  dirty(store->PyOutput);
  dirty(store->Legacy.AxialSettlement);
  dirty(store->Legacy.SingleCaseSoilModulus);
  // The count and the settings below are set one by one, as their records also hold values that
  // garbage would spoil for the checks at the end.
  store->PlotSelection.PlottedCount = 7;
  store->Special.LengthVariationSteps = 8;
  store->Special.LengthVariationMinimum = 3.0;
  store->Special.LengthVariationMaximum = 19.0;
  store->Special.PileHeadStiffnessSteps = 6;
  store->Special.PileHeadStiffnessLoadCase = 2;
  ResetModelToDefaults(*store, AtTime(Morning));

  // This store has only been through a program start, never through New, so the comparisons hold
  // New to the state of a rebuilt store.
  const auto fresh = StartedStore();
  EXPECT_TRUE(SameRecord(store->Results, fresh->Results));
  EXPECT_TRUE(SameRecord(store->StepHistory, fresh->StepHistory));
  EXPECT_TRUE(SameRecord(store->SettlementCurve, fresh->SettlementCurve));
  EXPECT_TRUE(SameRecord(store->SpecialResults, fresh->SpecialResults));
  EXPECT_TRUE(SameRecord(store->EquivalentDepths, fresh->EquivalentDepths));
  EXPECT_TRUE(SameRecord(store->AxisLevels, fresh->AxisLevels));
  EXPECT_TRUE(SameRecord(store->LengthVariationNodeDepths, fresh->LengthVariationNodeDepths));
  EXPECT_TRUE(SameRecord(store->ToolEquivalentDepths, fresh->ToolEquivalentDepths));
  EXPECT_TRUE(SameRecord(store->PyOutput, fresh->PyOutput));
  // Only two members of Legacy were dirtied, but the whole record is compared, so New must also
  // leave the others as at program start.
  EXPECT_TRUE(SameRecord(store->Legacy, fresh->Legacy));
  EXPECT_EQ(store->PlotSelection.PlottedCount, 0);
  // Equality alone would hold if both stores carried the same wrong value, so two entries are
  // checked against 0 itself.
  EXPECT_EQ(store->SpecialResults.PileHeadStiffness.Status(1), 0);
  EXPECT_EQ(store->StepHistory.StepsUsed(2), 0);

  EXPECT_EQ(store->Special.LengthVariationSteps, 8);
  EXPECT_EQ(store->Special.LengthVariationMinimum, 3.0);
  EXPECT_EQ(store->Special.LengthVariationMaximum, 19.0);
  EXPECT_EQ(store->Special.PileHeadStiffnessSteps, 6);
  EXPECT_EQ(store->Special.PileHeadStiffnessLoadCase, 2);
}

// Byte images of two stores. Both come from an in-place rebuild, which
// zeroes padding too, and the resets assign fields one by one.
bool SameBytes(const ModelStore& a, const ModelStore& b) {
  // Unused rows and padding count too. A reset that copied a whole temporary struct could bring in
  // arbitrary padding bytes and fail here with every field equal.
  return std::memcmp(&a, &b, sizeof(ModelStore)) == 0;
}

TEST(NewProjectDefaults, TwoNewProjectsInARowAreTheSame) {
  // Edit what a new project resets, then New again: the same model as a
  // store that saw only the one New (same clock, since the date differs).
  auto first = StartedStore();
  // Edit only fields that New resets. A kept setting, such as a section's Poisson's ratio, would
  // survive in this store alone and break the byte comparison.
  first->Layers.Count = 3;
  first->Layers(1).Thickness = 4.0;
  first->LoadCases(1).AxialLoad = -1.0;
  first->MaterialSets(3).Name = "Edited";
  // Row 30 lies beyond the 22 named materials, and deflection 50 below lies beyond the 7 compare
  // points: New must restore unused entries as well.
  first->MaterialSets(30).UserPointCount = 2;
  first->CptSoundings.Count = 2;
  first->PyCompare.Deflection(50) = 9.0;
  first->ResultsAvailable = 1;
  first->Options.PileElementCount = 12;
  first->TitleBlock.Description = "gone";
  ResetModelToDefaults(*first, AtTime(Evening));
  auto second = StartedStore();
  // The second store also goes through New, so both end with the Evening date and time; after the
  // start alone it would hold Morning's.
  ResetModelToDefaults(*second, AtTime(Evening));
  EXPECT_TRUE(SameBytes(*first, *second));
}

TEST(ProgramStart, ClearsEveryByteOfADirtiedStore) {
  // Two stores filled with different garbage end up byte for byte the same:
  // no field, count, result or text survives the start-up reset.
  auto a = std::make_unique<ModelStore>();
  auto b = std::make_unique<ModelStore>();
  // 0x5A and 0xA5 are bitwise complements, 01011010 and 10100101. Any bit the reset leaves alone
  // therefore differs between the two stores, which one shared pattern could not reveal.
  std::memset(static_cast<void*>(a.get()), 0x5A, sizeof(ModelStore));
  std::memset(static_cast<void*>(b.get()), 0xA5, sizeof(ModelStore));
  ResetModelToProgramStart(*a, AtTime(Morning));
  ResetModelToProgramStart(*b, AtTime(Morning));
  EXPECT_TRUE(SameBytes(*a, *b));
  // And a dirtied store equals a fresh one.
  auto fresh = StartedStore();
  EXPECT_TRUE(SameBytes(*a, *fresh));
  // The last load case and the last node, the far corner of the result table.
  EXPECT_EQ(a->Results.Deflection(100)(300), 0.0);
  EXPECT_EQ(a->StepHistory.StepsUsed(1), 0);
  // New keeps the settings of the special analyses, so their initial values can come only from the
  // program start and are checked here.
  EXPECT_EQ(a->Special.StrengthReductionSteps, 20);
  EXPECT_EQ(a->Special.StrengthReductionMinimum, 0.25);
  EXPECT_EQ(a->Special.StrengthReductionMaximum, 1.0);
  EXPECT_EQ(a->Special.PushoverSteps, 20);
  EXPECT_EQ(a->Special.PushoverMinimum, 1.0);
  EXPECT_EQ(a->Special.PushoverMaximum, 2.0);
  EXPECT_EQ(a->Special.LengthVariationSteps, 10);
  EXPECT_EQ(a->Special.LengthVariationMinimum, 10.0);
  EXPECT_EQ(a->Special.LengthVariationMaximum, 25.0);
  EXPECT_EQ(a->Special.PileHeadStiffnessSteps, 10);
  EXPECT_EQ(a->Special.PushoverLoadCase, 1);
}

}  // namespace
}  // namespace quelmar
