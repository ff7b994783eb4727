// The design approach's partial factors before a run: each of the nine
// factors of a load case by the rule of the "Edit Design Approach" grids
// (0.1 to 100), and the values the material factors make by the rule of the
// value they factor. The names are the grids' row texts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "model/codes.h"
#include "runs/layered_pile_model.h"
#include "runs/recording_observer.h"
#include "runs/run_checks.h"
#include "runs/standard_run.h"
#include "runs/temp_folder.h"

namespace quelmar {
namespace {

// The layered pile (soft clay 6 m, API sand 35 degrees 10 m, stiff clay
// 14 m) with two free-head load cases and the design approach on, every
// factor 1.
std::unique_ptr<ModelStore> FactoredModel() {
  auto s = runs_test::LayeredPileModel(30, 100.0);
  s->LoadCases.Count = 2;
  for (int c = 1; c <= 2; ++c) s->LoadCases(c) = {kHeadFree, 0.0, 300.0, 0.0, 0.0, 1, 0, 0, 0};
  s->DesignApproaches.DesignApproachEnabled = 1;
  for (int c = 1; c <= 2; ++c) {
    s->DesignApproaches(c).LoadFactors.Fill(1.0);
    s->DesignApproaches(c).MaterialFactors.Fill(1.0);
  }
  return s;
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

struct Factor {
  const char* name;  // the grid's row text, as the refusal writes it
  bool load;         // a load factor, else a material factor
  int position;      // 1..4 or 1..5
};

// The rows of the two grids of "Edit Design Approach".
constexpr Factor kFactors[] = {
    {"the load partial factor for permanent unfavourable loads", true, 1},
    {"the load partial factor for permanent favourable loads", true, 2},
    {"the load partial factor for variable unfavourable loads", true, 3},
    {"the load partial factor for variable favourable loads", true, 4},
    {"the material partial factor for unit weight (gamma)", false, 1},
    {"the material partial factor for effective cohesion (c')", false, 2},
    {"the material partial factor for effective friction angle (phi')", false, 3},
    {"the material partial factor for undrained shear strength (Su)", false, 4},
    {"the material partial factor for unconfined compressive strength (UCS)", false, 5},
};

double& FactorOf(ModelStore& s, int loadCase, const Factor& f) {
  DesignApproach& a = s.DesignApproaches(loadCase);
  return f.load ? a.LoadFactors(f.position) : a.MaterialFactors(f.position);
}

// Each factor of load case 2 set alone outside 0.1 .. 100 is refused, naming
// it, its load case and its value; at either end of the rule it passes
// (the material factors' 0.1 is left out: it makes the sand's 35 degrees
// 350, which the next test refuses).
TEST(PartialFactorRules, EveryFactorPastItsRuleAloneIsRefusedNamingIt) {
  struct Value {
    double value;
    const char* text;
  };
  const Value refused[] = {{0.0, "0"},
                           {-1.0, "-1"},
                           {100.5, "100.5"},
                           {0.0999, "0.0999"},
                           {std::numeric_limits<double>::quiet_NaN(), "nan"}};
  for (const Factor& f : kFactors) {
    SCOPED_TRACE(f.name);
    for (const Value& v : refused) {
      SCOPED_TRACE(v.text);
      auto model = FactoredModel();
      FactorOf(*model, 2, f) = v.value;
      const RunInputCheck check = CheckStandardRunInputs(*model);
      ASSERT_FALSE(check.Valid);
      std::string named = std::string(f.name) + " of load case 2 is " + v.text + ";";
      named[0] = 'T';  // the refusal's first word
      EXPECT_TRUE(Has(check.Message, named)) << check.Message;
      EXPECT_TRUE(Has(check.Message,
                      std::isnan(v.value) ? "be a finite number" : "lie between 0.1 and 100"))
          << check.Message;
      if (!std::isnan(v.value))
        EXPECT_TRUE(Has(check.Message, "(\"Edit Design Approach\" mends it)")) << check.Message;
      EXPECT_TRUE(Has(check.Message, "The analysis will not be carried out.")) << check.Message;
      // Each kind of run refuses it alike.
      EXPECT_EQ(CheckSpecialAnalysisInputs(*model, SpecialAnalysisKind::Pushover).Message,
                check.Message);
    }
    for (const double passes : {0.1, 100.0}) {
      if (!f.load && passes == 0.1) continue;
      auto model = FactoredModel();
      FactorOf(*model, 2, f) = passes;
      EXPECT_TRUE(CheckStandardRunInputs(*model).Valid) << passes;
    }
  }
  // With the design approach off every factor counts as 1: none is judged.
  auto off = FactoredModel();
  off->DesignApproaches.DesignApproachEnabled = 0;
  for (const Factor& f : kFactors) FactorOf(*off, 2, f) = -1.0;
  EXPECT_TRUE(CheckStandardRunInputs(*off).Valid);
}

// A factor inside its rule can still make a value no soil has: the friction
// angle divided by its factor must stay below 90 degrees (35 / 90 =
// 0.3889 is the least factor on the sand's 35 degrees), the unit weight at
// most 1000 kN/m3. The refusal names the layer, the load case and the factor.
TEST(PartialFactorRules, FactoredValuesMeetTheRulesOfWhatTheyFactor) {
  struct Case {
    const char* what;
    std::function<void(ModelStore&)> change;
    const char* refusal;  // "" when it passes
  };
  const Case cases[] = {
      {"phi' factor 0.1 on 35 degrees: 350 degrees",
       [](ModelStore& s) { s.DesignApproaches(1).MaterialFactors(3) = 0.1; },
       "The Effective Friction Angle (Deg) of material set 2 (soil layer 2) divided by the "
       "material partial factor for effective friction angle (phi') of load case 1 (0.1) is 350 "
       "degrees; it must be at least 0 degrees and less than 90 degrees (\"Edit Design "
       "Approach\" mends it). The analysis will not be carried out."},
      {"phi' factor 0.388: 90.2 degrees in load case 2",
       [](ModelStore& s) { s.DesignApproaches(2).MaterialFactors(3) = 0.388; },
       "effective friction angle (phi') of load case 2 (0.388) is 90.2062 degrees"},
      {"phi' factor 0.39: 89.74 degrees",
       [](ModelStore& s) { s.DesignApproaches(2).MaterialFactors(3) = 0.39; }, ""},
      {"gamma factor 0.1 on 120 kN/m3: 1200 kN/m3",
       [](ModelStore& s) {
         s.MaterialSets(3).Parameters[0] = 120.0;
         s.DesignApproaches(2).MaterialFactors(1) = 0.1;
       },
       "The Total Unit Weight of material set 3 (soil layer 3) divided by the material partial "
       "factor for unit weight (gamma) of load case 2 (0.1) is 1200 kN/m3; it must be greater "
       "than 0 kN/m3 and at most 1000 kN/m3"},
      {"gamma factor 0.1 on 20 kN/m3: 200 kN/m3",
       [](ModelStore& s) { s.DesignApproaches(2).MaterialFactors(1) = 0.1; }, ""},
      {"Su factor 100 on 1e-7 kPa: below the least strength",
       [](ModelStore& s) {
         s.MaterialSets(1).Parameters[1] = 1.0e-7;
         s.DesignApproaches(1).MaterialFactors(4) = 100.0;
       },
       "divided by the material partial factor for undrained shear strength (Su) of load case 1 "
       "(100) is 1e-09 kPa"},
      {"a c-phi soil of phi' 0 and c' 10, factors 2: the sum stays above zero",
       [](ModelStore& s) {
         s.MaterialSets(2).Parameters = {19.0, 10.0, 0.0, 0.005, 0.0, 20.0, 0.0, 0.0};
         s.DesignApproaches(1).MaterialFactors(2) = 2.0;
         s.DesignApproaches(1).MaterialFactors(3) = 2.0;
       },
       ""},
      {"a c-phi soil's phi' 30 with factor 0.3: 100 degrees",
       [](ModelStore& s) {
         s.MaterialSets(2).Parameters = {19.0, 10.0, 30.0, 0.005, 0.0, 20.0, 0.0, 0.0};
         s.DesignApproaches(1).MaterialFactors(3) = 0.3;
       },
       "effective friction angle (phi') of load case 1 (0.3) is 100 degrees"},
      {"the design approach off: the stored 0.1 is not used",
       [](ModelStore& s) {
         s.DesignApproaches(1).MaterialFactors(3) = 0.1;
         s.DesignApproaches.DesignApproachEnabled = 0;
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto model = FactoredModel();
    c.change(*model);
    const RunInputCheck check = CheckStandardRunInputs(*model);
    if (c.refusal[0] == '\0') {
      EXPECT_TRUE(check.Valid) << check.Message;
    } else {
      EXPECT_FALSE(check.Valid);
      EXPECT_TRUE(Has(check.Message, c.refusal)) << check.Message;
    }
  }
}

// The run itself stops at the refusal: no "successful" result of a sand of
// 350 degrees, and the stored factor and angle stay as they were.
TEST(PartialFactorRules, TheRunRefusesAFrictionAngleFactoredPast90Degrees) {
  runs_test::TempFolder folder("factored_phi");
  auto model = FactoredModel();
  model->DesignApproaches(1).MaterialFactors(3) = 0.1;
  RunState state;
  state.Project = {folder.path / "case.kvx", folder.path / "case.kvx"};
  runs_test::RecordingObserver observer;
  EXPECT_EQ(RunStandardAnalysis(*model, state, observer), StandardRunOutcome::Refused);
  EXPECT_EQ(model->ResultsAvailable, 0);
  bool shown = false;
  for (const std::string& call : observer.calls)
    shown = shown || (Has(call, "ShowMessage") && Has(call, "(0.1) is 350 degrees"));
  EXPECT_TRUE(shown);
  EXPECT_EQ(model->DesignApproaches(1).MaterialFactors(3), 0.1);
  EXPECT_EQ(model->MaterialSets(2).Parameters[1], 35.0);
}

}  // namespace
}  // namespace quelmar
