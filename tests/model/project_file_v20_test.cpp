// Reading version-2.0 project files: the layout of their own, the section
// and model code tables, the unit factors, and English files landing in SI.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/kvx_bytes.h"
#include "model/model_consistency.h"
#include "model/model_value_check.h"
#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/project_file.h"
#include "model/started_store.h"

namespace quelmar {
namespace {

using test_store::FixedClock;
using test_store::StartedStore;

std::unique_ptr<ModelStore> ReadV20(const kvx::V20Model& m) {
  auto store = StartedStore();
  const ProjectReadResult result = ReadProjectFileBytes(kvx::V20File(m).data, *store);
  EXPECT_EQ(result.Status, ProjectReadStatus::kDone) << result.Reason;
  EXPECT_EQ(result.Version, ProjectFileVersion::kV20);
  EXPECT_EQ(result.Notice, ProjectFileMessage::kResultsDeleted);
  EXPECT_FALSE(result.NeedsResultAxisLevels);
  return store;
}

// Relative agreement for values converted through factors (the model's
// conversion takes a pound-force about one part in a billion off the exact one).
void ExpectClose(double actual, double expected) {
  EXPECT_NEAR(actual, expected, std::abs(expected) * 1e-8 + 1e-15) << "expected " << expected;
}

// The single-precision 1.2 the new-section defaults start from.
constexpr double kNewSectionWidth = static_cast<double>(1.2f);

TEST(Version20, SiFileIntoTheModel) {
  const kvx::V20Model m = kvx::SampleV20Model();
  auto s = ReadV20(m);

  EXPECT_EQ(s->TitleBlock.Title.Trimmed(), "Old pile");
  EXPECT_EQ(s->TitleBlock.JobNumber.Trimmed(), "J-20");
  EXPECT_EQ(s->TitleBlock.DesignEngineer.Trimmed(), "B. Engineer");
  EXPECT_EQ(s->TitleBlock.Client.Trimmed(), "Harbour Board");
  EXPECT_EQ(s->TitleBlock.Date.Trimmed(), "12/11/1999");
  EXPECT_EQ(s->TitleBlock.Description.Trimmed(), "Converted from the old program");

  // The file's steps, element count and deflection are replaced.
  const AnalysisOptions& o = s->Options;
  EXPECT_EQ(o.MaxLoadSteps, 1200);
  EXPECT_EQ(o.MaxIterationsPerStep, 60);
  EXPECT_EQ(o.MaxDeflection, 5.0);
  EXPECT_EQ(o.ConvergenceTolerance, 1e-4);
  EXPECT_EQ(o.InitialLoadStep, 0.2);
  EXPECT_EQ(o.PileElementCount, 100);
  EXPECT_EQ(o.UnitSystem, 1);
  EXPECT_EQ(o.SoilDataSource, 1);
  EXPECT_EQ(o.MeshDensity, 1);
  EXPECT_EQ(o.MeshGenerationMode, 2);

  EXPECT_EQ(s->PileType, 1);
  ASSERT_EQ(s->Sections.Count, 1);
  const PileSection& p = s->Sections(1);
  EXPECT_EQ(p.Kind, 1);
  // Code 1 reads the diameter; the other dimensions are the new-section ones.
  EXPECT_EQ(p.Dimensions(1), 1.5);
  EXPECT_EQ(p.Dimensions(2), 0.5);
  EXPECT_EQ(p.Dimensions(3), 0.05);
  EXPECT_EQ(p.Dimensions(4), 0.05);
  EXPECT_EQ(p.ElasticModulus, 2.8e7);
  EXPECT_EQ(p.Length, 18.0);
  EXPECT_EQ(p.BendingStiffnessOption, 1);
  EXPECT_EQ(s->NewSection.Kind, 1);
  EXPECT_EQ(s->NewSection.Dimensions(1), 1.5);
  EXPECT_EQ(s->NewSection.ElasticModulus, 2.8e7);
  EXPECT_EQ(s->NewSection.SecondMomentOfArea, 0.2485);
  EXPECT_EQ(s->PileLength, 18.0);
  EXPECT_EQ(s->Site.GroundSlope, 4.0);
  EXPECT_EQ(s->Site.PileBatter, 1.5);
  EXPECT_EQ(s->Site.PileTopLevel, 0.5);
  // Poisson's ratio of every section after a version-2.0 file.
  EXPECT_EQ(s->Sections(1).PoissonsRatio, 0.25);
  EXPECT_EQ(s->Sections(100).PoissonsRatio, 0.25);

  // Segment data in sections 1 and 2 (moment-curvature mode).
  EXPECT_EQ(s->Sections(1).MomentCurvaturePairCount, 2);
  EXPECT_EQ(s->Sections(2).MomentCurvaturePairCount, 3);
  EXPECT_EQ(s->Sections(1).PlasticMoment, 9000.0);
  EXPECT_EQ(s->Sections(2).PlasticMoment, 8000.0);
  EXPECT_EQ(s->Sections(1).MomentCurvatureCurvature(2), 0.003);
  EXPECT_EQ(s->Sections(1).MomentCurvatureMoment(2), 7000.0);
  EXPECT_EQ(s->Sections(2).MomentCurvatureMoment(3), 8000.0);

  // Head code 2 is the rotational spring, condition 3.
  ASSERT_EQ(s->LoadCases.Count, 1);
  const LoadCase& lc = s->LoadCases(1);
  EXPECT_EQ(lc.Condition, 3);
  EXPECT_EQ(lc.RotationalSpring, 3.5e5);
  EXPECT_EQ(lc.AxialLoad, 800.0);
  EXPECT_EQ(lc.ShearOrDeflection, 150.0);
  EXPECT_EQ(lc.MomentOrRotation, 75.0);
  EXPECT_EQ(lc.LoadCycleNumber, 100);
  EXPECT_EQ(lc.PointLoadIncluded, 0);
  EXPECT_EQ(lc.LineLoadIncluded, 0);
  EXPECT_EQ(lc.DisplacementLoadIncluded, 0);
  EXPECT_EQ(s->NewLoadCase.AxialLoad, 800.0);
  EXPECT_EQ(s->NewLoadCase.ShearForce, 150.0);
  EXPECT_EQ(s->NewLoadCase.Moment, 75.0);
  EXPECT_EQ(s->ResultsViewLoadType, 2);

  // One material set per layer.
  ASSERT_EQ(s->Layers.Count, 4);
  ASSERT_EQ(s->MaterialSets.Count, 4);
  const PyMaterialParameters nullSet = {0, 0, 0, 0, 0, 1, 0, 0};  // row 1 with id 1
  EXPECT_EQ(s->MaterialSets(1).Parameters, nullSet);
  EXPECT_EQ(s->MaterialSets(1).SoilCategory, 1);
  // Clay code 24 is model 5, a cohesive model.
  const PyMaterialParameters clay = {18, 60, 0.005, 0.5, 40, 5, 2, 0};
  EXPECT_EQ(s->MaterialSets(2).Parameters, clay);
  EXPECT_EQ(s->MaterialSets(2).SoilCategory, 3);
  // Sand code 31 is model 8, cohesionless.
  const PyMaterialParameters sand = {19, 38, 0, 0, 30000, 8, 0, 0};
  EXPECT_EQ(s->MaterialSets(3).Parameters, sand);
  EXPECT_EQ(s->MaterialSets(3).SoilCategory, 2);
  // Rock code 41 is model 14; strength 5 MPa is 5000 kPa, its rate 0.5 -> 500.
  const PyMaterialParameters rock = {21, 5000, 0.0005, 200, 20, 14, 500, 0};
  EXPECT_EQ(s->MaterialSets(4).Parameters, rock);
  EXPECT_EQ(s->MaterialSets(4).SoilCategory, 4);
  EXPECT_EQ(s->MaterialSets(1).Name.Trimmed(), "Null fill");
  EXPECT_EQ(s->MaterialSets(4).Colour, 400);

  const double thickness[] = {1.0, 3.0, 5.0, 9.0};
  double top = 0.0;
  for (int i = 1; i <= 4; ++i) {
    const SoilLayer& l = s->Layers(i);
    EXPECT_EQ(l.MaterialSet, i);
    EXPECT_EQ(l.Thickness, thickness[i - 1]);
    EXPECT_EQ(l.TopLevel, top);
    top -= thickness[i - 1];
    EXPECT_EQ(l.BottomLevel, top);
  }
  EXPECT_EQ(s->Layers(2).PMultiplier, 0.9);
  EXPECT_EQ(s->Layers(4).PMultiplier, 0.7);
  EXPECT_EQ(s->Site.GroupEffectOption, 0);
  EXPECT_EQ(s->Site.WaterTableDepth, 0.0);
  EXPECT_EQ(s->Site.PileHeadElevation, 0.0);
  EXPECT_EQ(s->Site.SoilLayeringCorrection, 1);
  EXPECT_EQ(s->Layers(50).Surcharge, 0.0);
  EXPECT_EQ(s->CptSoundings.Count, 0);
  EXPECT_EQ(s->Restraints(301).Node, 1);
  EXPECT_EQ(s->Restraints(301).StrutStiffness, 0.0);
  EXPECT_EQ(s->ResultsAvailable, 0);
}

// A layer left without soil reaction and soil that ends above the tip are
// projects of that version too: they open, and nothing a run checks refuses
// them.
TEST(Version20, AZeroPMultiplierAndSoilEndingAboveTheTipOpenAndPassTheRunsRules) {
  kvx::V20Model m = kvx::SampleV20Model();
  m.pMultipliers = {1.0, 0.0, 0.8, 0.7};
  m.layers[3].thickness = 0.1;  // the layers end at 9.1 m
  m.length = 24.4;
  const auto store = ReadV20(m);
  RefreshMeshAfterOpen(*store);  // as opening a project does
  EXPECT_EQ(store->Layers(2).PMultiplier, 0.0);
  EXPECT_DOUBLE_EQ(store->Layers(4).Thickness, 0.1);
  EXPECT_DOUBLE_EQ(SumOfSectionLengths(store->Sections), 24.4);
  const ModelValueProblem value = FindImpossibleModelValue(*store, ModelValueScope::kRun);
  EXPECT_FALSE(value.Found()) << value.Sentence();
  const ModelValueProblem tied = FindInconsistentModelItem(*store, ModelValueScope::kRun);
  EXPECT_FALSE(tied.Found()) << tied.Sentence();
}

TEST(Version20, SectionCodes) {
  // Codes 1..6 name kinds 1, 2, 3, 4, 6 and 7 and read 1, 2, 1, 4, 2, 4
  // values; another code reads none and leaves kind 1 and the new-section
  // dimensions (1.2f, 0.5, 0.05, 0.05).
  struct Case {
    int code;
    std::vector<double> values;
    int kind;
    std::array<double, 4> dims;
  };
  const Case cases[] = {
      {1, {0.9}, 1, {0.9, 0.5, 0.05, 0.05}},
      {2, {0.6, 0.8}, 2, {0.6, 0.8, 0.05, 0.05}},
      {3, {1.1}, 3, {1.1, 0.5, 0.05, 0.05}},
      {4, {0.3, 0.4, 0.01, 0.02}, 4, {0.3, 0.4, 0.01, 0.02}},
      {5, {0.9, 0.85}, 6, {0.9, 0.85, 0.05, 0.05}},
      // width, perimeter, area, second moment -> width, I, area, perimeter
      {6, {0.7, 2.2, 0.38, 0.011}, 7, {0.7, 0.011, 0.38, 2.2}},
      {9, {}, 1, {kNewSectionWidth, 0.5, 0.05, 0.05}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("section code " + std::to_string(c.code));
    kvx::V20Model m = kvx::SampleV20Model();
    m.sectionCode = c.code;
    m.dims = c.values;
    auto s = ReadV20(m);
    EXPECT_EQ(s->Sections(1).Kind, c.kind);
    for (int d = 1; d <= 4; ++d)
      EXPECT_EQ(s->Sections(1).Dimensions(d), c.dims[static_cast<std::size_t>(d - 1)]);
    EXPECT_EQ(s->Sections(1).Length, 18.0);  // the items after the dimensions still line up
    EXPECT_EQ(s->LoadCases(1).RotationalSpring, 3.5e5);
  }
}

TEST(Version20, HeadCodesAndLoadVariants) {
  // Head codes 0..4 are conditions 1..5; only code 2 carries a spring.
  for (int code = 0; code <= 4; ++code) {
    kvx::V20Model m = kvx::SampleV20Model();
    m.headCode = code;
    m.staticFlag = 1;       // no cycle count follows
    m.distributedFlag = 1;  // no rows follow
    m.groupSwitch = 1;      // no p-multipliers follow
    m.segmentMode = 1;      // plastic moments only
    auto s = ReadV20(m);
    const LoadCase& lc = s->LoadCases(1);
    EXPECT_EQ(lc.Condition, code + 1);
    EXPECT_EQ(lc.RotationalSpring, code == 2 ? 3.5e5 : 0.0);
    EXPECT_EQ(lc.LoadCycleNumber, 1);
    EXPECT_EQ(s->ResultsViewLoadType, 1);
    EXPECT_EQ(s->Site.GroupEffectOption, 1);
    EXPECT_EQ(s->Layers(3).PMultiplier, 1.0);
    EXPECT_EQ(s->Layers(50).PMultiplier, 1.0);
    EXPECT_EQ(s->Sections(2).PlasticMoment, 8000.0);
    EXPECT_EQ(s->MaterialSets(4).Colour, 400);  // the last item still lines up
  }
}

TEST(Version20, PairsOutsideTheCodeTable) {
  // Rock with an unknown code keeps its library row but takes the strength
  // and its rate (x 1000 in SI); clay with an unknown code keeps the row.
  kvx::V20Model m = kvx::SampleV20Model();
  m.layers.push_back({"Odd rock", 1, 2.0, 4, {1, 7, 3, 4, 5, 99, 0.25, 8}, 500, {0, 0, 0}});
  m.layers.push_back({"Odd clay", 1, 2.0, 2, {1, 7, 3, 4, 5, 77, 0.25, 8}, 600, {0, 0, 0}});
  m.pMultipliers = {1, 1, 1, 1, 1, 1};
  auto s = ReadV20(m);
  // Row 5: "Modified Sitff Clay - No Water" 18, 50, 0.007, 0.5, 50000, 5, 0, 0.
  const PyMaterialParameters rock = {18, 7000, 0.007, 0.5, 50000, 5, 250, 0};
  EXPECT_EQ(s->MaterialSets(5).Parameters, rock);
  EXPECT_EQ(s->MaterialSets(5).SoilCategory, 3);
  // Row 6: "Sitff Clay with Water" 18, 50, 0.007, 0.5, 50000, 6, 0, 0.
  const PyMaterialParameters clay = {18, 50, 0.007, 0.5, 50000, 6, 0, 0};
  EXPECT_EQ(s->MaterialSets(6).Parameters, clay);
  EXPECT_EQ(s->MaterialSets(6).Colour, 600);
}

TEST(Version20, EnglishFileLandsInSi) {
  // Hand conversions: 1 in = 0.0254 m, 1 ft = 0.3048 m, 1 psi = 6.894757293 kPa,
  // 1 psf = 0.0478802590 kPa, 1 pcf = 0.1570874640 kN/m3, 1 kip = 4.448221615 kN.
  kvx::V20Model m = kvx::SampleV20Model();
  m.unitSystem = 2;
  m.sectionCode = 5;
  m.dims = {24, 23};          // pipe, inches
  m.modulus = 4000;           // ksi
  m.inertia = 10000;          // in^4
  m.length = 60;              // ft
  m.topLevel = 2;             // ft
  m.rotationalSpring = 1000;  // kip.ft/rad
  m.axial = 200;              // kip
  m.shear = 30;               // kip
  m.moment = 100;             // kip.ft
  m.layers = {
      {"Stiff clay", 1, 10, 2, {120, 1000, 0.005, 0.5, 100, 24, 10, 0}, 1, {0, 0, 0}},
      {"Rock", 1, 20, 4, {140, 500, 0.0005, 100, 20, 41, 5, 2}, 2, {0, 0, 0}},
      {"Sand", 1, 5, 3, {115, 36, 0, 0, 90, 32, 0, 0}, 3, {0, 0, 0}},
  };
  m.pMultipliers = {1, 1, 1};
  auto s = ReadV20(m);

  EXPECT_EQ(s->Options.UnitSystem, 2);
  ExpectClose(s->Options.MaxDeflection, 5.0);
  const PileSection& p = s->Sections(1);
  EXPECT_EQ(p.Kind, 6);
  ExpectClose(p.Dimensions(1), 0.6096);  // 24 in
  ExpectClose(p.Dimensions(2), 0.5842);  // 23 in
  EXPECT_EQ(p.Dimensions(3), 0.05);      // not in the file: the SI default stays
  ExpectClose(p.ElasticModulus, 4000 * 6894.757293168);
  ExpectClose(s->NewSection.SecondMomentOfArea, 10000 * 0.0254 * 0.0254 * 0.0254 * 0.0254);
  ExpectClose(p.Length, 18.288);
  ExpectClose(s->PileLength, 18.288);
  ExpectClose(s->Site.PileTopLevel, 0.6096);
  EXPECT_EQ(s->Site.GroundSlope, 4.0);  // degrees

  const LoadCase& lc = s->LoadCases(1);
  ExpectClose(lc.AxialLoad, 200 * 4.4482216152605);
  ExpectClose(lc.ShearOrDeflection, 30 * 4.4482216152605);
  ExpectClose(lc.MomentOrRotation, 100 * 1.3558179483314003);
  ExpectClose(lc.RotationalSpring, 1000 * 1.3558179483314003);
  ExpectClose(s->NewLoadCase.AxialLoad, 200 * 4.4482216152605);

  ExpectClose(s->Layers(1).Thickness, 3.048);
  ExpectClose(s->Layers(3).BottomLevel, -(10 + 20 + 5) * 0.3048);
  const double pcf = 0.15708746401362003, psf = 0.04788025903135139, psi = 6.894757293168;
  // Clay (model 5): unit weight pcf, su psf, k pci (x 1728 to pcf), su rate psf/ft.
  const PyMaterialParameters& clay = s->MaterialSets(1).Parameters;
  ExpectClose(clay[0], 120 * pcf);
  ExpectClose(clay[1], 1000 * psf);
  EXPECT_EQ(clay[2], 0.005);
  ExpectClose(clay[4], 100 * 1728 * pcf);
  EXPECT_EQ(clay[5], 5.0);
  ExpectClose(clay[6], 10 * psf / 0.3048);
  // Rock (model 14): strength and modulus psi, their rates psi/ft.
  const PyMaterialParameters& rock = s->MaterialSets(2).Parameters;
  ExpectClose(rock[0], 140 * pcf);
  ExpectClose(rock[1], 500 * psi);
  ExpectClose(rock[3], 100 * psi);
  ExpectClose(rock[6], 5 * psi / 0.3048);
  ExpectClose(rock[7], 2 * psi / 0.3048);
  EXPECT_EQ(rock[5], 14.0);
  // Sand (model 9): the friction angle stays, k pci.
  const PyMaterialParameters& sand = s->MaterialSets(3).Parameters;
  EXPECT_EQ(sand[1], 36.0);
  ExpectClose(sand[4], 90 * 1728 * pcf);
  EXPECT_EQ(sand[5], 9.0);
}

TEST(Version20, EnglishUserSectionAndDeflectionHead) {
  // Code 6 in inches: width and perimeter /12, area /144, I /20736, then SI;
  // head code 3 prescribes a deflection (ft -> m) and a moment (kip.ft).
  kvx::V20Model m = kvx::SampleV20Model();
  m.unitSystem = 2;
  m.sectionCode = 6;
  m.dims = {24, 96, 288, 20736};
  m.headCode = 3;
  m.shear = 0.5;  // ft
  m.moment = 10;  // kip.ft
  auto s = ReadV20(m);
  const PileSection& p = s->Sections(1);
  EXPECT_EQ(p.Kind, 7);
  ExpectClose(p.Dimensions(1), 0.6096);                // 24 in
  ExpectClose(p.Dimensions(2), 0.008630974841241602);  // 1 ft^4
  ExpectClose(p.Dimensions(3), 0.09290304 * 2);        // 2 ft^2
  ExpectClose(p.Dimensions(4), 2.4384);                // 96 in
  EXPECT_EQ(s->LoadCases(1).Condition, 4);
  ExpectClose(s->LoadCases(1).ShearOrDeflection, 0.1524);
  ExpectClose(s->LoadCases(1).MomentOrRotation, 13.558179483314003);
}

TEST(Version20, NothingAfterTheLayerDisplayValuesIsRead) {
  // The p-y output nodes that follow are not read: a file cut right after
  // the last display value reads the same.
  const kvx::Bytes full = kvx::V20File(kvx::SampleV20Model());
  kvx::Bytes cut = full;
  cut.data.resize(full.At("end of read"));
  auto a = StartedStore();
  auto b = StartedStore();
  ASSERT_EQ(ReadProjectFileBytes(full.data, *a).Status, ProjectReadStatus::kDone);
  ASSERT_EQ(ReadProjectFileBytes(cut.data, *b).Status, ProjectReadStatus::kDone);
  EXPECT_EQ(EncodeProjectFile(*a), EncodeProjectFile(*b));
}

}  // namespace
}  // namespace quelmar
