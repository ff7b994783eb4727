#include "solver/run_status.h"

#include <gtest/gtest.h>

#include <string>

#include "model/codes.h"

namespace quelmar {
namespace {

// What one load case records for each outcome of its iterations. Only a
// converged load step (104) and a success (107) may become a success; every
// failure, and "no outcome yet", must survive the mapping.
TEST(RunStatusTest, LoadCaseMappingNeverTurnsAFailureIntoSuccess) {
  struct Case {
    RunStatus from;
    RunStatus to;
  };
  const Case cases[] = {
      {104, 107}, {107, 107},                                      // the two successes
      {105, 105}, {106, 106}, {109, 109}, {111, 111}, {112, 112},  // failures kept
      {113, 113}, {0, 0},                                          // nothing ran: not a success
      {100, 100}, {101, 101}, {102, 102}, {103, 103},              // arc-length codes
      {108, 108}, {110, 110}, {-1, -1},   {999, 999},              // odd codes
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MapLoadCaseStatus(c.from), c.to) << "from " << c.from;
    EXPECT_EQ(IsSuccessfulStatus(MapLoadCaseStatus(c.from)), c.to == 107) << "from " << c.from;
  }
}

TEST(RunStatusTest, SummaryTextsByCode) {
  struct Case {
    RunStatus code;
    const char* text;
  };
  const char* general = ": Analysis failed to converge.";
  const Case cases[] = {
      {105, ": Analysis failed to converge within the specified tolerance."},
      {106, ": Analysis failed to converge within the specified maximum deflection."},
      {107, ": Analysis is successful."},
      {109, ": Analysis failed to converge due to nonlinear bending stiffness."},
      {111, ": Analysis failed to converge due to load advance issue."},
      {112, ": Analysis failed to converge due to structural instability."},
      {113,
       ": Analysis failed to converge: a stage of the soil movement did not settle. Reduce the "
       "soil movement, spread it over more nodes or refine the mesh."},
      {0, general},
      {100, general},
      {101, general},
      {102, general},
      {103, general},
      {104, general},
      {108, general},
      {110, general},
      {-7, general},
      {5000, general},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(RunStatusText(c.code)), c.text) << "code " << c.code;
  }
}

// The account of a soil movement that did not settle names the stage, the
// movement carried against the one prescribed, in the user's units, and what
// the user can change.
TEST(RunStatusTest, SoilMovementFailureNamesStageAndMovement) {
  struct Case {
    int Stage;
    double Carried, Prescribed;
    int Units;
    const char* Carries;
    const char* Of;
  };
  // 0.3048 m is one foot exactly, 1.524 m five.
  const Case cases[] = {{37, 0.72, 2.0, kUnitsSI, "0.72 m", "2 m"},
                        {1, 0.0, 1.524, kUnitsSI, "0 m", "1.524 m"},
                        {250, 0.3048, 1.524, kUnitsEnglish, "1 ft", "5 ft"}};
  for (const Case& c : cases) {
    EXPECT_EQ(SoilMovementFailureText(c.Stage, 500, c.Carried, c.Prescribed, c.Units),
              "Soil movement: stage " + std::to_string(c.Stage) +
                  " of 500 did not settle; the pile carried " + c.Carries +
                  " of the largest movement of " + c.Of +
                  ". Reduce the soil movement, spread it over more nodes or refine the mesh.");
  }
}

}  // namespace
}  // namespace quelmar
