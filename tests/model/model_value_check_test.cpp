// What no model can hold is refused by the project reader, naming the item
// and its value (or the section, for a number that is not finite), and the
// file is not read: a p-y model outside the catalogue (the layer would have
// no soil), a CPT reading or a stored result that is not finite, and
// values that no dialog shows (a p-y code outside the catalogue).
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "model/codes.h"
#include "model/kvx_bytes.h"
#include "model/model_value_check.h"
#include "model/program_start.h"
#include "model/project_file.h"

namespace quelmar {
namespace {

TEST(ModelValueCheck, TheReaderRefusesWhatNoModelCanHold) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* what;
    void (*change)(kvx::Model&);
    const char* reason;
  } cases[] = {
      {"p-y code beyond the catalogue", [](kvx::Model& m) { m.sets[2].p[5] = 34.0; },
       "the p-y model code of material set 3 is 34; it must be a whole number between 1 and 33"},
      {"p-y code 0", [](kvx::Model& m) { m.sets[0].p[5] = 0.5; },
       "the p-y model code of material set 1 is 0.5; it must be a whole number between 1 and 33"},
      {"huge p-y code", [](kvx::Model& m) { m.sets[1].p[5] = -1e300; },
       "the p-y model code of material set 2 is -1e+300; it must be a whole number between 1 and "
       "33"},
      {"NaN sleeve friction",
       [](kvx::Model& m) {
         m.soundings[0].readings[1][2] = std::numeric_limits<double>::quiet_NaN();
       },
       "the section \"CPT\" is damaged: a number that is not finite (nan) at byte "},
      {"infinite cone resistance",
       [](kvx::Model& m) {
         m.soundings[1].readings[0][1] = std::numeric_limits<double>::infinity();
       },
       "the section \"CPT\" is damaged: a number that is not finite (inf) at byte "},
      {"NaN settlement point",
       [](kvx::Model& m) { m.settlement[1].second = std::numeric_limits<double>::quiet_NaN(); },
       "the section \"Results\" is damaged: a number that is not finite (nan) at byte "},
  };
  (void)nan;
  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store);
  ASSERT_EQ(ReadProjectFileBytes(kvx::LaterFile(kvx::RichModel(), kvx::kV263).data, *store).Status,
            ProjectReadStatus::kDone);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    kvx::Model m = kvx::RichModel();
    c.change(m);
    ResetModelToProgramStart(*store);
    const int sets = store->MaterialSets.Count;
    const ProjectReadResult result =
        ReadProjectFileBytes(kvx::LaterFile(m, kvx::kV263).data, *store);
    EXPECT_EQ(result.Status, ProjectReadStatus::kRefused);
    // A number that is not finite is refused by the reader's structure
    // check, before any value is looked at: the reason names its section and
    // the byte where it stands.
    EXPECT_EQ(result.Reason.substr(0, std::string(c.reason).size()), c.reason);
    EXPECT_EQ(store->MaterialSets.Count, sets);  // the model as it was
  }
}

// A value that reads as an included limit is the limit: the batter the
// dialog shows as -45 runs. A refusal writes the value with the digits it
// takes to differ from the limit, so it never reads "is 90; it must be less
// than 90"; a whole number is compared exactly.
TEST(ModelValueCheck, ALimitReadsAsItselfAndARefusalNeverStatesTwoEqualNumbers) {
  using namespace input_rules;  // NOLINT: the table's own names
  const struct {
    const InputValueRule* rule;
    double value;
    const char* refusal;  // "" when it passes
  } cases[] = {
      {&kSlopeAngle, -45.0000000001, ""},
      {&kSlopeAngle, 45.00000000001, ""},
      {&kSlopeAngle, -45.001,
       "the pile batter is -45.001 degrees; it must lie between -45 degrees and 45 degrees"},
      {&kFrictionAngle, 89.9999999999, ""},
      {&kFrictionAngle, 90.0000000001,
       "the pile batter is 90.0000000001 degrees; it must be at least 0 degrees and less than 90 "
       "degrees"},
      {&kFrictionAngle, 90.0,
       "the pile batter is 90 degrees; it must be at least 0 degrees and less than 90 degrees"},
      {&kSectionPoissonsRatio, -1.000000000001,
       "the pile batter is -1.000000000001; it must be greater than -1 and at most 0.5"},
      {&kIterationsPerStep, 2147483648.0,
       "the pile batter is 2147483648; it must be a whole number between 1 and 2147483647"},
      {&kLayerThickness, 100000.0000001, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const ModelValueProblem p = RuleProblem(c.value, *c.rule, "the pile batter");
    EXPECT_EQ(p.Found() ? p.Sentence() : "", c.refusal);
  }
}

// A limit above zero is written in the user's units once converted: 0.1 kPa
// is 0.1 x 1000 / (4.4482216152605 N / 0.3048^2 m2) = 2.08854 lbf/ft2, and
// 0.00001 m is 0.00001 / 0.3048 = 0.0000328084 ft (a limit converted twice
// would read 43.6 lbf/ft2 and 0.000107639 ft).
TEST(ModelValueCheck, ALimitAboveZeroIsWrittenInTheUsersUnits) {
  const double psfPerKpa = 1000.0 / (4.4482216152605 / (0.3048 * 0.3048));
  ASSERT_NEAR(0.1 * psfPerKpa, 2.08854, 5e-6);
  ASSERT_NEAR(0.05 * psfPerKpa, 1.04427, 5e-6);
  ASSERT_NEAR(0.00001 / 0.3048, 0.0000328084, 5e-11);
  const struct {
    const char* what;
    void (*change)(ModelStore&);
    const char* refusal;
  } cases[] = {
      {"Eb below 0.1 kPa", [](ModelStore& s) { s.Settlement.BaseStiffnessEb = 0.05; },
       "the soil stiffness at the pile base Eb is 1.04427 lbf/ft\xc2\xb2; it must lie between "
       "2.08854 lbf/ft\xc2\xb2 and 2.08854e+31 lbf/ft\xc2\xb2 (\"Pile Settlement Analysis "
       "Option\" mends it)"},
      {"a maximum deflection of 0", [](ModelStore& s) { s.Options.MaxDeflection = 0.0; },
       "the maximum deflection of the analysis options is 0 ft; it must lie between 0.0000328084 "
       "ft and 32808.4 ft (\"Analysis Setting\" mends it)"},
  };
  auto store = std::make_unique<ModelStore>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetModelToProgramStart(*store);
    store->Options.UnitSystem = kUnitsEnglish;
    c.change(*store);
    EXPECT_EQ(FindImpossibleModelValue(*store, ModelValueScope::kRun).Sentence(), c.refusal);
  }
}

// Values the user can still correct in a dialog are read; the run refuses
// them, naming the dialog that mends them. A p-multiplier of 0 is a value
// (the layer gives no soil reaction), read and run.
TEST(ModelValueCheck, ValuesOnlyARunRefusesAreRead) {
  const struct {
    const char* what;
    void (*change)(kvx::Model&);
    const char* run;  // "" when the run takes it
  } cases[] = {
      {"a slope, Ms, water table and section length",
       [](kvx::Model& m) {
         m.slope = 60.0;
         m.ms = -1.0;
         m.waterTable = -2.0;
         m.sections[0].length = 0.0;
         m.sections[1].length = 11.0;  // the pile keeps its 18 m, on which its results lie
       },
       "the length of pile section 1 is 0 ft; it must be greater than 0 ft and at most 328084 ft "
       "(\"Define Pile Section\" mends it)"},  // the model's English units
      {"p-multiplier 0", [](kvx::Model& m) { m.layers[1].pMultiplier = 0.0; }, ""},
      {"p-multiplier -0.5", [](kvx::Model& m) { m.layers[1].pMultiplier = -0.5; },
       "the p-multiplier of soil layer 2 is -0.5; it must lie between 0 and 1e+30 (\"Group Effect "
       "Input Option\" mends it)"},
      {"99 load steps", [](kvx::Model& m) { m.maxLoadSteps = 99; },
       "the maximum number of load steps of the analysis options is 99; it must be a whole "
       "number between 100 and 1500 (\"Analysis Setting\" mends it)"},
      {"strut -1e-300", [](kvx::Model& m) { m.restraints[0].a = -1e-300; },
       "the strut stiffness of pile restraint 1 is -6.85218e-302 kip/ft; it must lie between 0 "
       "kip/ft and 6.85218e+28 kip/ft (\"Define Struts and Rotational Springs\" mends it)"},
  };
  auto store = std::make_unique<ModelStore>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    kvx::Model m = kvx::RichModel();
    m.maxLoadSteps = 100;  // the least the analysis setting takes
    c.change(m);
    ResetModelToProgramStart(*store);
    const ProjectReadResult result =
        ReadProjectFileBytes(kvx::LaterFile(m, kvx::kV263).data, *store);
    ASSERT_EQ(result.Status, ProjectReadStatus::kDone) << result.Reason;
    EXPECT_FALSE(FindImpossibleModelValue(*store, ModelValueScope::kFile).Found());
    const ModelValueProblem run = FindImpossibleModelValue(*store, ModelValueScope::kRun);
    EXPECT_EQ(run.Found() ? run.Sentence() : "", c.run);
  }
}

}  // namespace
}  // namespace quelmar
