// The form of the "Display Options" dialog: what a fill shows, what Select
// All and Clear All change, and what OK writes into the options and the
// model.
#include <gtest/gtest.h>

#include <memory>

#include "views/core/display_options_form.h"

namespace quelmar {
namespace {

using O = ModelViewDisplayOptions;

// Case c carries loads of 100c, 10c and c, so a value read back names the case it came from: 300,
// 30 and 3 can only be case 3. Load cases are numbered from 1.
std::unique_ptr<ModelStore> ThreeLoadCases() {
  auto store = std::make_unique<ModelStore>();
  store->LoadCases.Count = 3;
  for (int c = 1; c <= 3; ++c) {
    store->LoadCases(c).AxialLoad = 100.0 * c;
    store->LoadCases(c).ShearOrDeflection = 10.0 * c;
    store->LoadCases(c).MomentOrRotation = c;
  }
  return store;
}

TEST(DisplayOptionsForm, FillShowsFlagsLoadCaseAndWhetherQcIsEditable) {
  struct Case {
    int viewLoadCase, loadCases, cptSelection, showCpt;
    int row, rows;
    bool editable;
  };
  const Case cases[] = {
      {1, 3, 0, 1, 1, 3, false},  // no CPT chosen for the analysis
      {2, 3, 1, 1, 2, 3, true},
      {3, 3, 1, 0, 3, 3, false},  // the profile is not shown
      {7, 3, 1, 1, 3, 3, true},   // a load case beyond the last shows the last
      {2, 0, 0, 1, 0, 0, false},  // no load case: an empty list
      {1, 250, 0, 1, 1, kMaxLoadCases, false},
  };
  for (const Case& c : cases) {
    auto store = ThreeLoadCases();
    // Overrides the helper's count of three without filling further cases, so the 250 row tests
    // only how the list is capped, not the loads in it.
    store->LoadCases.Count = c.loadCases;
    store->CptProfile.Selection = c.cptSelection;
    store->CptProfile.MaxQc = 12.345678;
    O options;
    options.ViewLoadCase = c.viewLoadCase;
    options.ShowCptProfile = c.showCpt;
    options.ShowPileMesh = 7;  // on only when 1
    const DisplayOptionsForm form = FillDisplayOptionsForm(options, *store);
    // The row is the view's load case held to the list: 7 of 3 gives 3, and an empty list gives 0,
    // which is no valid case number.
    EXPECT_EQ(form.LoadCase, c.row) << c.viewLoadCase << " of " << c.loadCases;
    EXPECT_EQ(form.LoadCaseCount, c.rows);
    // Editing needs both a chosen CPT and a shown profile; either one alone leaves the field
    // locked.
    EXPECT_EQ(form.MaxQcEditable, c.editable) << c.cptSelection << c.showCpt;
    // Compared exactly, so the fill must hand over the stored value without rounding it for
    // display.
    EXPECT_EQ(form.MaxQc, 12.345678);
    EXPECT_EQ(form.ShowPileMesh, 0);
  }
}

TEST(DisplayOptionsForm, SelectAndClearAllTouchTheThirteenTextFlagsOnly) {
  O options;
  // The two symbol flags start at opposite values, so a Clear All that reached too far would show
  // in the mesh and a Select All in the soil spring.
  options.ShowPileMesh = 1;
  options.ShowSoilSpring = 0;
  auto store = ThreeLoadCases();
  DisplayOptionsForm form = FillDisplayOptionsForm(options, *store);
  SetDisplayOptionsTextFlags(form, 0);
  for (int O::*text :
       {&O::ShowLayerName, &O::ShowWaterTable, &O::ShowPileLength, &O::ShowLevelAndDepth,
        &O::ShowPileSection, &O::ShowLayerThickness, &O::ShowPileLoading, &O::ShowToeLevel,
        &O::ShowSoilStrength, &O::ShowMaterialModel, &O::ShowResultDeflection,
        &O::ShowResultBendingMoment, &O::ShowResultShearForce})
    EXPECT_EQ(form.*text, 0);
  // Apart from the mesh, these flags were never set here, so the test also relies on them being on
  // in default options.
  for (int O::*symbol :
       {&O::ShowPileMesh, &O::ShowPointLoad, &O::ShowLineLoad, &O::ShowDisplacementLoad,
        &O::ShowSurcharge, &O::ShowStrutAndRotationalSpring, &O::ShowCptProfile})
    EXPECT_EQ(form.*symbol, 1);
  EXPECT_EQ(form.ShowSoilSpring, 0);
  SetDisplayOptionsTextFlags(form, 1);
  EXPECT_EQ(form.ShowLayerName, 1);
  EXPECT_EQ(form.ShowSoilSpring, 0);
}

TEST(DisplayOptionsForm, ApplyWritesFlagsLoadCaseDefaultsAndQcButNotTheColour) {
  auto store = ThreeLoadCases();
  O options;
  DisplayOptionsForm form = FillDisplayOptionsForm(options, *store);
  // The form was filled before this change, so an apply that copied every option back from it
  // would undo the new colour.
  options.CptProfileColour = 12345;  // "Color" acts at once, after the fill
  form.ShowLayerName = 0;
  form.ShowSoilSpring = 1;
  form.LoadCase = 3;
  form.MaxQc = 9.576;
  ApplyDisplayOptionsForm(form, options, *store);
  EXPECT_EQ(options.ShowLayerName, 0);
  EXPECT_EQ(options.ShowSoilSpring, 1);
  EXPECT_EQ(options.ViewLoadCase, 3);
  EXPECT_EQ(options.CptProfileColour, 12345);
  EXPECT_EQ(store->CptProfile.MaxQc, 9.576);
  // Applying also copies the loads of the chosen row, case 3, into the defaults for a new load
  // case.
  EXPECT_EQ(store->NewLoadCase.AxialLoad, 300.0);
  EXPECT_EQ(store->NewLoadCase.ShearForce, 30.0);
  EXPECT_EQ(store->NewLoadCase.Moment, 3.0);
}

TEST(DisplayOptionsForm, ApplyWithoutLoadCasesKeepsTheViewsLoadCase) {
  auto store = ThreeLoadCases();
  store->LoadCases.Count = 0;
  O options;
  options.ViewLoadCase = 2;
  DisplayOptionsForm form = FillDisplayOptionsForm(options, *store);
  ApplyDisplayOptionsForm(form, options, *store);
  // The empty list gave the form row 0; writing that back would lose the view's 2.
  EXPECT_EQ(options.ViewLoadCase, 2);
  EXPECT_EQ(store->NewLoadCase.AxialLoad, NewLoadCaseDefaults().AxialLoad);
}

}  // namespace
}  // namespace quelmar
