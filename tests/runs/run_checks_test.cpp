#include "runs/run_checks.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "model/model_store.h"
#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/section_properties.h"

namespace quelmar {
namespace {

// A run on a mesh that was never made would solve zero-length elements and
// report numbers that mean nothing: such meshes are refused before the run.
TEST(RunChecks, AMeshThatIsNotAMeshIsRefused) {
  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store);
  ASSERT_TRUE(CheckStandardRunInputs(*store).Valid);
  const int n = store->Options.PileElementCount;

  struct Case {
    const char* what;
    int node;
    double depth;
  };
  const Case cases[] = {
      {"every depth zero", -1, 0.0},
      {"a repeated depth", n / 2, 0.0},  // set equal to the node above
      {"the head below zero", 0, 0.5},
      {"a NaN depth", 3, std::numeric_limits<double>::quiet_NaN()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetModelToProgramStart(*store);
    if (c.node < 0) {
      store->NodeDepths.Fill(0.0);
    } else if (c.node == n / 2) {
      store->NodeDepths(c.node) = store->NodeDepths(c.node - 1);
    } else {
      store->NodeDepths(c.node) = c.depth;
    }
    const RunInputCheck check = CheckStandardRunInputs(*store);
    EXPECT_FALSE(check.Valid);
    EXPECT_NE(check.Message.find("pile mesh is not valid"), std::string::npos) << check.Message;
  }

  // Opening a project remakes the mesh, which the run then accepts.
  store->NodeDepths.Fill(0.0);
  RefreshMeshAfterOpen(*store);
  EXPECT_TRUE(CheckStandardRunInputs(*store).Valid);
  EXPECT_DOUBLE_EQ(store->NodeDepths(0), 0.0);
  EXPECT_GT(store->NodeDepths(store->Options.PileElementCount), 0.0);
}

// Every kind of run refuses a model that no analysis can hold, as a model
// from an older project file may be: the special analyses as the standard
// run, with the same message naming the item.
TEST(RunChecks, EveryRunRefusesValuesNoModelCanHold) {
  auto store = std::make_unique<ModelStore>();
  const struct {
    const char* what;
    void (*change)(ModelStore&);
    const char* message;
  } cases[] = {
      {"head condition", [](ModelStore& s) { s.LoadCases(1).Condition = 0; },
       "The pile-head condition of load case 1 is 0; it must lie between 1 and 5 (\"Define Pile "
       "Head Loads\" mends it). The analysis "
       "will not be carried out."},
      {"material set", [](ModelStore& s) { s.Layers(1).MaterialSet = s.MaterialSets.Count + 1; },
       "The material set of soil layer 1 is 6; it must lie between 1 and 5. The analysis will "
       "not be carried out."},
      {"NaN p-multiplier",
       [](ModelStore& s) { s.Layers(1).PMultiplier = std::numeric_limits<double>::quiet_NaN(); },
       "The p-multiplier of soil layer 1 is nan; it must be a finite number. The analysis will "
       "not be carried out."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetModelToProgramStart(*store);
    store->Special.StrengthReductionSteps = store->Special.PushoverSteps = 1;
    store->Special.LengthVariationSteps = store->Special.PileHeadStiffnessSteps = 1;
    store->Special.StrengthReductionLoadCase = store->Special.PushoverLoadCase = 1;
    store->Special.LengthVariationLoadCase = store->Special.PileHeadStiffnessLoadCase = 1;
    ASSERT_TRUE(CheckStandardRunInputs(*store).Valid) << CheckStandardRunInputs(*store).Message;
    c.change(*store);
    EXPECT_EQ(CheckStandardRunInputs(*store).Message, c.message);
    for (SpecialAnalysisKind kind :
         {SpecialAnalysisKind::StrengthReduction, SpecialAnalysisKind::Pushover,
          SpecialAnalysisKind::LengthVariation, SpecialAnalysisKind::PileHeadStiffness}) {
      const RunInputCheck check = CheckSpecialAnalysisInputs(*store, kind);
      EXPECT_FALSE(check.Valid);
      EXPECT_EQ(check.Message, c.message);
    }
  }
}

// A value the section or option dialogs refuse is named by the run, not met
// later as an unstable pile, a failed settlement curve or the null-layer
// message.
TEST(RunChecks, ARefusedInputIsNamedWithItsValue) {
  auto store = std::make_unique<ModelStore>();
  const struct {
    const char* what;
    void (*change)(ModelStore&);
    const char* message;
  } cases[] = {
      {"negative diameter", [](ModelStore& s) { s.Sections(1).Dimensions(1) = -0.6; },
       "The diameter of pile section 1 is -0.6; it must be greater than 0 and at most 1e+30 "
       "(\"Define Pile Section\" mends it)."},
      {"negative modulus", [](ModelStore& s) { s.Sections(1).ElasticModulus = -2.0e7; },
       "The elastic modulus of pile section 1 is -2e+07 kPa; it must be greater than 0 kPa and "
       "at most 1e+30 kPa (\"Define Pile Section\" mends it)."},
      {"denormal modulus", [](ModelStore& s) { s.Sections(1).ElasticModulus = 5e-324; },
       "The elastic modulus of pile section 1 is 4.94066e-324 kPa; it must be greater than 0 kPa "
       "and at most 1e+30 kPa (\"Define Pile Section\" mends it)."},
      {"pipe inside wider than outside",
       [](ModelStore& s) {
         PileSection& p = s.Sections(1);
         p.Kind = kSectionPipe;
         p.Dimensions(1) = 0.6;
         p.Dimensions(2) = 0.8;
       },
       "The inside diameter of pile section 1 is 0.8 m; it must be smaller than the outside "
       "diameter, 0.6 m (\"Define Pile Section\" mends it)."},
      {"negative Eb", [](ModelStore& s) { s.Settlement.BaseStiffnessEb = -1.0; },
       "The soil stiffness at the pile base Eb is -1 kPa; it must lie between 0.1 kPa and 1e+30 "
       "kPa (\"Pile Settlement Analysis Option\" mends it)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetModelToProgramStart(*store);
    ASSERT_TRUE(CheckStandardRunInputs(*store).Valid) << CheckStandardRunInputs(*store).Message;
    c.change(*store);
    EXPECT_EQ(CheckStandardRunInputs(*store).Message,
              std::string(c.message) + " The analysis will not be carried out.");
  }
}

// The pile length variation names a length no pile can have before it
// compares the lengths with the null layers and with each other.
TEST(RunChecks, APileLengthVariationOutsideItsRuleIsNamed) {
  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store);
  store->Special.LengthVariationMinimum = -1.0;
  store->Special.LengthVariationMaximum = 20.0;
  EXPECT_EQ(CheckLengthVariationLengths(*store).Message,
            "The first pile length of the pile length variation is -1 m; it must be greater "
            "than 0 m and at most 100000 m (\"Length Variation Analysis Option\" mends it). The "
            "analysis will not be carried out.");
  store->Special.LengthVariationMinimum = 0.0;
  store->Special.LengthVariationMaximum = 1.0e6;
  EXPECT_FALSE(CheckLengthVariationLengths(*store).Valid);
  EXPECT_NE(CheckLengthVariationLengths(*store).Message.find("The first pile length"),
            std::string::npos);
  store->Special.LengthVariationMinimum = 10.0;
  EXPECT_NE(CheckLengthVariationLengths(*store).Message.find("The last pile length"),
            std::string::npos);
  store->Special.LengthVariationMaximum = 20.0;
  EXPECT_TRUE(CheckLengthVariationLengths(*store).Valid);
}

}  // namespace
}  // namespace quelmar
