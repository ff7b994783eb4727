// The analysis setting, the special-analysis options with the length
// checks, slope and batter, p-multipliers, settlement and project
// properties, in SI and English units.
#include <gtest/gtest.h>

#include "input/input_test_model.h"
#include "input/options/core/analysis_setting_form.h"
#include "input/options/core/settlement_form.h"
#include "input/options/core/site_forms.h"
#include "input/options/core/special_analysis_forms.h"
#include "reports/core/path_folder.h"

namespace quelmar {
namespace {

// Runs the option forms against a model in memory, with no dialog on screen. A Fill function turns
// the model's metric values into a form in the units of the table it is given, and the matching
// Apply function writes the form back, so the tests read the store after the round trip. The Check
// and Warning functions return the message to show, or an empty string when the input passes. The
// two unit tables are the only state the tests share, since stores are built afresh inside them.
const UnitTable kSi = testing::InputUnits(kUnitsSI);
const UnitTable kEnglish = testing::InputUnits(kUnitsEnglish);

TEST(AnalysisSettingForm, EnglishDeflectionComesBackExactlyAndHiddenValuesStay) {
  auto store = testing::NewInputModel();
  store->Options.UnitSystem = kUnitsEnglish;
  store->Options.StiffnessMatrixOption = 3;
  const AnalysisOptions before = store->Options;
  const AnalysisSettingForm f = FillAnalysisSettingForm(*store, kEnglish);
  EXPECT_NEAR(f.MaxDeflection, 16.404, 1e-3);
  EXPECT_EQ(f.DeflectionLabel, "Maximum deflection (ft)");
  ApplyAnalysisSettingForm(f, *store, kEnglish);
  // Compared without tolerance: 5 m is shown as 5 / 0.3048 = 16.404 ft, and an unedited field must
  // give back the stored number itself, not one rebuilt from feet with a rounding error.
  EXPECT_EQ(store->Options.MaxDeflection, 5.0);
  EXPECT_EQ(store->Options.InitialLoadStep, before.InitialLoadStep);
  EXPECT_EQ(store->Options.MaxIterationsPerStep, before.MaxIterationsPerStep);
  EXPECT_EQ(store->Options.StiffnessMatrixOption, 3);
}

TEST(AnalysisSettingForm, LoadStepsHeldToTheSettingsRange) {
  struct Case {
    int stored, shown, typed, kept;
  };
  // The limits 100 and 1500 act in both directions. A stored 5000 is shown as 1500 and a typed
  // 1501 is kept as 1500; a stored 50 is shown as 100 and a typed 99 is kept as 100. Values on a
  // limit pass unchanged.
  const Case cases[] = {
      {1500, 1500, 1400, 1400}, {1400, 1400, 1500, 1500}, {5000, 1500, 1501, 1500},
      {50, 100, 99, 100},       {100, 100, 100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    auto store = testing::NewInputModel();
    store->Options.MaxLoadSteps = c.stored;
    AnalysisSettingForm f = FillAnalysisSettingForm(*store, kSi);
    EXPECT_EQ(f.MaxLoadSteps, c.shown);
    f.MaxLoadSteps = c.typed;
    ApplyAnalysisSettingForm(f, *store, kSi);
    EXPECT_EQ(store->Options.MaxLoadSteps, c.kept);
  }
}

TEST(SpecialAnalysisForms, LengthsInFeetAndLoadCasesCapped) {
  auto store = testing::NewInputModel();
  store->LoadCases.Count = 15;
  // Load case 40 does not exist among 15, so the form falls back to the last one, and Apply then
  // stores 15 in place of 40. LoadCase counts from 1 while LoadCaseItems is indexed from 0, hence
  // item 14 for "Load Case 15".
  store->Special.LengthVariationLoadCase = 40;
  SpecialAnalysisForm f =
      FillSpecialAnalysisForm(*store, kEnglish, SpecialAnalysisKind::LengthVariation);
  EXPECT_NEAR(f.First, 32.808, 5e-4);
  EXPECT_NEAR(f.Last, 82.021, 5e-4);
  EXPECT_EQ(f.FirstLabel, "Minimum Pile Length (ft)");
  ASSERT_EQ(f.LoadCaseItems.size(), 15u);
  EXPECT_EQ(f.LoadCaseItems[14], "Load Case 15");
  EXPECT_EQ(f.LoadCase, 15);
  ApplySpecialAnalysisForm(f, *store, kEnglish, SpecialAnalysisKind::LengthVariation);
  EXPECT_EQ(store->Special.LengthVariationMinimum, 10.0);
  EXPECT_EQ(store->Special.LengthVariationMaximum, 25.0);
  EXPECT_EQ(store->Special.LengthVariationLoadCase, 15);
  // Both analyses use one form type, and the kind decides which model fields it stands for: Last
  // was a length in feet above and is a reduction factor here. The form is therefore filled again
  // before it is applied under the other kind.
  f = FillSpecialAnalysisForm(*store, kSi, SpecialAnalysisKind::StrengthReduction);
  f.Increments = 7;
  f.Last = 0.9;
  ApplySpecialAnalysisForm(f, *store, kSi, SpecialAnalysisKind::StrengthReduction);
  EXPECT_EQ(store->Special.StrengthReductionSteps, 7);
  EXPECT_EQ(store->Special.StrengthReductionMaximum, 0.9);
}

TEST(SpecialAnalysisForms, LengthVariationClosingChecks) {
  auto store = testing::NewInputModel();
  store->Layers.Count = 2;
  store->Layers(1).MaterialSet = 1;
  store->Layers(1).Thickness = 8.0;
  store->MaterialSets(1).Parameters[kParamPyModelId] = 1.0;
  store->Layers(2).MaterialSet = 2;
  store->MaterialSets(2).Parameters[kParamPyModelId] = 8.0;
  SpecialAnalysisForm f =
      FillSpecialAnalysisForm(*store, kSi, SpecialAnalysisKind::LengthVariation);
  f.First = 6.0;
  f.Last = 25.0;
  ApplySpecialAnalysisForm(f, *store, kSi, SpecialAnalysisKind::LengthVariation);
  // Apply also stores the total thickness of the null layers. Only layer 1, with model 1, counts,
  // which gives 8.00 and exceeds the minimum length of 6.00.
  EXPECT_EQ(store->Special.LengthVariationNullThickness, 8.0);
  EXPECT_EQ(
      CheckLengthVariationOnClose(*store, false),
      "The total null soil layer thickness of 8.00 is greater than the pile length of 6.00. Please "
      "modify before saving and closing the dialog.");
  // 12 clears the 8.00 of null soil, so the check gets as far as comparing the two lengths, where
  // equal ones are refused as well.
  f.First = f.Last = 12.0;
  ApplySpecialAnalysisForm(f, *store, kSi, SpecialAnalysisKind::LengthVariation);
  EXPECT_EQ(
      CheckLengthVariationOnClose(*store, false),
      "The minimum pile length is greater than the maximum pile length. Please modify before saving "
      "and closing the dialog.");
  // The close box compares the null thickness with the minimum alone.
  store->Special.LengthVariationMinimum = 30.0;
  // The layers still hold 8.00 of null soil. With false, 8 exceeds the maximum of 7 and that
  // length is reported; with true, 8 is below the minimum of 30, so the check moves on and finds
  // 30 above 7.
  store->Special.LengthVariationMaximum = 7.0;
  EXPECT_NE(CheckLengthVariationOnClose(*store, false).find("pile length of 7.00"),
            std::string::npos);
  EXPECT_NE(CheckLengthVariationOnClose(*store, true).find("minimum pile length"),
            std::string::npos);
}

TEST(SiteForms, SlopeAndBatterWarning) {
  struct Case {
    double batter, slope, phi1;
    int model1;
    double phi2;
    int model2;
    const char* named;
  };
  // Batter and slope count together, with their signs. 10 + 20 = 30 is not smaller than Upper's
  // 30, so equality already warns; 20 - 20 = 0 passes; 10 + 5 = 15 passes Upper's 35 but not
  // Lower's 12. In the last row 40 exceeds both angles of 5, yet models 2 and 14 are not checked.
  const Case cases[] = {{10, 20, 30, 8, 40, 3, "Upper"},
                        {20, -20, 30, 8, 30, 9, nullptr},
                        {10, 5, 35, 8, 12, 9, "Lower"},
                        {10, 30, 5, 2, 5, 14, nullptr}};
  for (const Case& c : cases) {
    auto store = testing::NewInputModel();
    store->Layers.Count = 2;
    store->Layers(1).MaterialSet = 1;
    store->Layers(2).MaterialSet = 2;
    store->MaterialSets(1).Name = "Upper";
    store->MaterialSets(1).Parameters[kParamPyModelId] = c.model1;
    store->MaterialSets(1).Parameters[1] = c.phi1;
    store->MaterialSets(2).Name = "Lower";
    store->MaterialSets(2).Parameters[kParamPyModelId] = c.model2;
    store->MaterialSets(2).Parameters[1] = c.phi2;
    store->Site.PileBatter = c.batter;
    store->Site.GroundSlope = c.slope;
    const std::string w = SlopeBatterWarning(*store);
    if (c.named == nullptr) {
      EXPECT_EQ(w, "");
    } else {
      EXPECT_EQ(
          w, std::string("The equivalent ground surface slope must be smaller than the effective "
                         "friction angle of ") +
                 c.named +
                 "\r\rGround surface slope and pile batter will be reset to 0. Press OK button to "
                 "continue.");
    }
  }
  auto store = testing::NewInputModel();
  store->Site.PileTopLevel = 3.048;
  const SlopeBatterForm f = FillSlopeBatterForm(*store, kEnglish);
  EXPECT_DOUBLE_EQ(f.PileTopLevel, 10.0);
  EXPECT_EQ(f.UnitText, "(ft)");
}

// 0 leaves a layer without soil reaction: a value, as typed.
TEST(SiteForms, PMultipliersMustNotBeNegative) {
  EXPECT_EQ(CheckPMultipliers({1.0, 0.5, 0.0}), "");
  EXPECT_EQ(CheckPMultipliers({1.0, -0.5}),
            "The p-multiplier of layer 2 must lie between 0 and 1e+30.");
  // No tolerance around zero: even the tiniest negative value is refused. The message counts
  // layers from 1.
  EXPECT_EQ(CheckPMultipliers({-1e-300}),
            "The p-multiplier of layer 1 must lie between 0 and 1e+30.");
}

TEST(SettlementForm, NullLayersShowZeroAndEbKeepsItsValue) {
  auto store = testing::NewInputModel();
  store->Layers.Count = 2;
  store->Layers(1).MaterialSet = 1;
  store->MaterialSets(1).Parameters[kParamPyModelId] = 1.0;
  store->Layers(1).UltimateShaftResistance = 50.0;
  store->Layers(2).MaterialSet = 2;
  store->MaterialSets(2).Parameters[kParamPyModelId] = 8.0;
  // 47.88 kPa is 1000 lbf/ft², and the same factor turns the Eb of 10000 kPa into 208854.34.
  store->Layers(2).UltimateShaftResistance = 47.88025898033584;
  const SettlementForm f = FillSettlementForm(*store, kEnglish);
  EXPECT_EQ(f.Rows[0].Shaft, 0.0);
  EXPECT_NEAR(f.Rows[1].Shaft, 1000.0, 1e-9);
  EXPECT_NEAR(f.Eb, 208854.34, 0.01);
  EXPECT_EQ(f.EbLabel, "Soil stiffness at pile base, Eb (lbf/ft²)");
  ApplySettlementForm(f, *store, kEnglish);
  // The 0 shown for a null layer is written back, so its stored 50 is lost on Apply.
  EXPECT_EQ(store->Layers(1).UltimateShaftResistance, 0.0);
  EXPECT_EQ(store->Layers(2).UltimateShaftResistance, 47.88025898033584);
  EXPECT_EQ(store->Settlement.BaseStiffnessEb, 10000.0);
}

TEST(ProjectPropertiesForm, TextsCutToTheModelAndFolderShown) {
  auto store = testing::NewInputModel();
  ProjectPropertiesForm f = FillProjectPropertiesForm(*store, "C:\\Work\\Pile.kvx");
  EXPECT_EQ(f.FilePath, "C:\\Work");
  EXPECT_EQ(f.FileName, "C:\\Work\\Pile.kvx");
  f.JobNumber = std::string(100, 'j');
  f.Description = std::string(1300, 'd');
  ApplyProjectPropertiesForm(f, *store);
  EXPECT_EQ(store->TitleBlock.JobNumber.Trimmed(), std::string(64, 'j'));
  EXPECT_EQ(store->TitleBlock.Description.Trimmed(), std::string(1280, 'd'));
}

TEST(GetPathFolder, TableOfPaths) {
  struct Case {
    const char* path;
    const char* folder;
  };
  // The path is cut at its last separator, of either kind, and the separator goes too:
  // "C:\\Pile.kvx" leaves "C:". A file directly under "/" therefore gives the same empty folder as
  // a bare file name.
  const Case cases[] = {{"C:\\Work\\Pile.kvx", "C:\\Work"},
                        {"C:\\Pile.kvx", "C:"},
                        {"/home/a/b.kvx   ", "/home/a"},
                        {"a/b\\c.kvx", "a/b"},
                        {"Pile.kvx", ""},
                        {"", ""},
                        {"   ", ""},
                        {"/x.kvx", ""}};
  for (const Case& c : cases) EXPECT_EQ(GetPathFolder(c.path), c.folder) << c.path;
}

}  // namespace
}  // namespace quelmar
