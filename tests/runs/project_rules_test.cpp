// Projects a user can have open and run; values a dialog can mend open and
// the run refuses them, naming the item, the value and the dialog. Each
// case is a small project file written here, opened as the program opens
// it, and run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "input/pile/core/moment_curvature_form.h"
#include "model/codes.h"
#include "model/node_load_remesh.h"
#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/project_file.h"
#include "model/project_file_layout.h"
#include "model/project_item_rules.h"
#include "model/unit_table.h"
#include "runs/layered_pile_model.h"
#include "runs/opened_project.h"
#include "runs/recording_observer.h"
#include "runs/run_checks.h"
#include "runs/standard_run.h"
#include "runs/temp_folder.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;
using runs_test::RecordingObserver;
using runs_test::TempFolder;

// The layered pile (30 m through 6 m soft clay, 10 m sand and 14 m stiff
// clay, 30 equal elements of 1 m), free head, 300 kN of shear.
std::unique_ptr<ModelStore> LayeredModel() {
  auto s = runs_test::LayeredPileModel(30, 100.0);
  s->LoadCases.Count = 1;
  s->LoadCases(1) = {kHeadFree, 0.0, 300.0, 0.0, 0.0, 1, 0, 0, 0};
  return s;
}

using Opened = runs_test::OpenedProject;
using runs_test::OpenAsFile;

// The standard run of `store`: "" when every case succeeded, else the
// message it showed (or what became of the cases).
std::string RunIt(ModelStore& store, const fs::path& folder) {
  RunState state;
  state.Project = {folder / "case.kvx", folder / "case.kvx"};
  RecordingObserver observer;
  const StandardRunOutcome outcome = RunStandardAnalysis(store, state, observer);
  if (outcome == StandardRunOutcome::AllSucceeded) return "";
  for (const std::string& call : observer.calls)
    if (call.rfind("ShowMessage", 0) == 0) return call;
  return "the run did not succeed";
}

// Opens and runs; the reader's refusal is "reader: ...".
std::string OpenAndRun(const ModelStore& model, const fs::path& folder) {
  Opened o = OpenAsFile(model, folder);
  if (!o.refusal.empty()) return "reader: " + o.refusal;
  return RunIt(*o.store, folder);
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A p-multiplier of 0 leaves a layer without soil reaction: the file opens
// and runs, and every node whose multiplier is the layer's (below its top,
// down to its bottom) reacts with exactly nothing, while the same nodes react
// with the multiplier 1. A negative one opens and the run refuses it.
TEST(ProjectRulesTest, APMultiplierOfZeroRunsWithoutSoilReactionAndANegativeOneIsRefused) {
  TempFolder folder("pmultiplier");
  struct Case {
    double multiplier;
    const char* refusal;  // "" when it runs
  };
  const Case cases[] = {
      {1.0, ""},
      {0.0, ""},
      {-0.5,
       "The p-multiplier of soil layer 2 is -0.5; it must lie between 0 and 1e+30 (\"Group Effect "
       "Input Option\" mends it). The analysis will not be carried out."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.multiplier);
    auto model = LayeredModel();
    model->Site.GroupEffectOption = 0;
    model->Layers(2).PMultiplier = c.multiplier;
    Opened o = OpenAsFile(*model, folder.path);
    ASSERT_EQ(o.refusal, "");
    EXPECT_EQ(o.store->Layers(2).PMultiplier, c.multiplier);
    const std::string run = RunIt(*o.store, folder.path);
    if (c.refusal[0] != '\0') {
      EXPECT_TRUE(Has(run, c.refusal)) << run;
      continue;
    }
    ASSERT_EQ(run, "");
    const ResultStore& r = o.store->Results;
    // Nodes 7..16 at 6 m .. 16 m: node 7 on the top boundary takes layer 1's
    // multiplier, node 17 on the bottom one layer 2's.
    for (int node = 8; node <= 17; ++node) {
      const double p = r.SoilReaction(1)(node - 1);
      if (c.multiplier == 0.0) {
        EXPECT_EQ(p, 0.0) << "node " << node;
      } else {
        EXPECT_NE(p, 0.0) << "node " << node;
      }
    }
    EXPECT_NE(r.SoilReaction(1)(0), 0.0);   // layer 1 still reacts
    EXPECT_NE(r.SoilReaction(1)(17), 0.0);  // and layer 3 below it
  }
}

// Soil that ends above the tip runs as a profile whose last layer goes on
// down: a node below the last layer's bottom takes the last layer's p-y
// curve, stresses and multiplier, so the results are those of the last
// layer deepened to the tip. Ending on the tip through sums that differ by
// one unit in the last place runs too.
TEST(ProjectRulesTest, SoilEndingAboveThePileTipRunsWithTheLastLayerGoingOn) {
  TempFolder folder("soil_above_tip");
  // Soft clay 6 m over sand: down to the 30 m tip, and ending at 15 m.
  auto deepened = LayeredModel();
  deepened->Layers.Count = 2;
  deepened->Layers(2).Thickness = 24.0;
  Opened reference = OpenAsFile(*deepened, folder.path);
  ASSERT_EQ(reference.refusal, "");
  ASSERT_EQ(RunIt(*reference.store, folder.path), "");

  auto shallow = LayeredModel();
  shallow->Layers.Count = 2;
  shallow->Layers(2).Thickness = 9.0;
  Opened o = OpenAsFile(*shallow, folder.path);
  ASSERT_EQ(o.refusal, "");
  ASSERT_EQ(RunIt(*o.store, folder.path), "");
  const ResultStore& a = o.store->Results;
  const ResultStore& b = reference.store->Results;
  for (int node = 1; node <= 31; ++node) {
    SCOPED_TRACE(node);
    EXPECT_EQ(a.Deflection(1)(node - 1), b.Deflection(1)(node - 1));
    EXPECT_EQ(a.UltimateResistance(1)(node - 1), b.UltimateResistance(1)(node - 1));
  }
  // The tip's resistance is the sand's at its depth, not nothing.
  EXPECT_GT(a.UltimateResistance(1)(30), a.UltimateResistance(1)(20));

  // Sections 1.1 + 16.1 m (17.200000000000003) in layers 6.0 + 11.2 m (17.2).
  auto ulp = LayeredModel();
  ulp->Sections.Count = 2;
  ulp->Sections(2) = ulp->Sections(1);
  ulp->Sections(1).Length = 1.1;
  ulp->Sections(2).Length = 16.1;
  ulp->Layers.Count = 2;
  ulp->Layers(1).Thickness = 6.0;
  ulp->Layers(2).Thickness = 11.2;
  ASSERT_NE(1.1 + 16.1, 6.0 + 11.2);
  for (const int mode : {kMeshManual, kMeshAutomatic}) {
    SCOPED_TRACE(mode);
    ulp->Options.MeshGenerationMode = mode;
    ulp->Options.PileElementCount = 30;
    ComputeNodeCoordinates(*ulp);
    EXPECT_EQ(OpenAndRun(*ulp, folder.path), "");
  }
}

// The run sets the soil data source from the sounding selected: a stored
// CPT source with none selected runs on the layers, and one with a sounding
// selected runs on it.
TEST(ProjectRulesTest, TheRunsOwnSoilDataSourceIsWhatItChecks) {
  TempFolder folder("cpt_source");
  for (const int selection : {0, 1}) {
    SCOPED_TRACE(selection);
    auto model = LayeredModel();
    model->CptSoundings.Count = 1;
    CptSounding& d = model->CptSoundings(1);
    d.ReadingCount = 3;
    const double depth[] = {0.0, 15.0, 30.0}, qc[] = {2.0, 8.0, 20.0};
    for (int r = 1; r <= 3; ++r) {
      d.Depth(r) = depth[r - 1];
      d.Qc(r) = qc[r - 1];
    }
    model->Options.SoilDataSource = kSoilDataFromCpt;
    model->CptProfile.Selection = selection;
    EXPECT_EQ(OpenAndRun(*model, folder.path), "");
  }
}

// The run sets the soil data source from the sounding selected before it
// reads it, and the dialogs read any value other than 1 as the sounding
// chosen: a file holding any value opens, keeps it, and runs on the layers
// (no sounding selected), the run setting it to 1.
TEST(ProjectRulesTest, ASoilDataSourceOfAnyValueOpensAndRuns) {
  TempFolder folder("any_source");
  Opened met = OpenAsFile(*LayeredModel(), folder.path);
  ASSERT_EQ(RunIt(*met.store, folder.path), "");
  for (const int source : {2, -1, 7}) {
    SCOPED_TRACE(source);
    auto model = LayeredModel();
    model->Options.SoilDataSource = source;
    Opened o = OpenAsFile(*model, folder.path);
    ASSERT_EQ(o.refusal, "");
    EXPECT_EQ(o.store->Options.SoilDataSource, source);
    ASSERT_EQ(RunIt(*o.store, folder.path), "");
    EXPECT_EQ(o.store->Options.SoilDataSource, kSoilDataFromLayers);
    for (int i = 0; i <= o.store->Options.PileElementCount; ++i)
      EXPECT_EQ(o.store->Results.Deflection(1)(i), met.store->Results.Deflection(1)(i)) << i;
  }
}

// The design approach's partial factors from a file, by the rule of its
// dialog (0.1 to 100): refused naming the load case and the factor; the
// limits themselves run.
TEST(ProjectRulesTest, PartialFactorsOutsideTheDialogsRuleAreRefusedNamingCaseAndFactor) {
  TempFolder folder("factors");
  struct Case {
    const char* what;
    std::function<void(DesignApproach&)> change;
    const char* refusal;  // "" when it runs
  };
  const Case cases[] = {
      {"load factor 0", [](DesignApproach& a) { a.LoadFactors(1) = 0.0; },
       "The load partial factor for permanent unfavourable loads of load case 2 is 0; it must lie "
       "between 0.1 and 100 (\"Edit Design Approach\" mends it)."},
      {"load factor -1", [](DesignApproach& a) { a.LoadFactors(3) = -1.0; },
       "The load partial factor for variable unfavourable loads of load case 2 is -1;"},
      {"material factor 1e-5", [](DesignApproach& a) { a.MaterialFactors(4) = 1e-5; },
       "The material partial factor for undrained shear strength (Su) of load case 2 is 1e-05;"},
      {"material factor 1000", [](DesignApproach& a) { a.MaterialFactors(3) = 1000.0; },
       "The material partial factor for effective friction angle (phi') of load case 2 is 1000;"},
      {"the limits",
       [](DesignApproach& a) {
         a.LoadFactors(1) = 0.1;
         a.MaterialFactors(3) = 100.0;
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto model = LayeredModel();
    model->LoadCases.Count = 2;
    model->LoadCases(2) = model->LoadCases(1);
    model->DesignApproaches.DesignApproachEnabled = 1;
    c.change(model->DesignApproaches(2));
    const std::string run = OpenAndRun(*model, folder.path);
    if (c.refusal[0] == '\0') {
      EXPECT_EQ(run, "");
    } else {
      EXPECT_TRUE(Has(run, c.refusal)) << run;
    }
  }
}

// A node takes one row of each table: two rows on one node are refused,
// naming the table, the node and both rows; rows on two nodes run.
TEST(ProjectRulesTest, TwoRowsOfOneTableOnOneNodeAreRefusedNamingBoth) {
  TempFolder folder("rows");
  struct Case {
    const char* what;
    std::function<void(ModelStore&)> change;
    const char* refusal;
  };
  const Case cases[] = {
      {"point loads +100 and -100 kN at node 30",
       [](ModelStore& s) {
         s.LoadCases(1).PointLoadIncluded = 1;
         s.PointLoads.Count = 2;
         s.PointLoads(1) = {30, 100.0, 0.0};
         s.PointLoads(2) = {30, -100.0, 0.0};
       },
       "The node of point load 2 is 30; it must not be the node of point load 1 (both at 29 m): a "
       "node takes one row of the point loads (\"Define Point Loads\" mends it). The analysis "
       "will not be carried out."},
      {"two struts at node 10",
       [](ModelStore& s) {
         s.Restraints.Count = 3;
         s.Restraints(1) = {10, 1e6, 0.0};
         s.Restraints(2) = {20, 1e6, 0.0};
         s.Restraints(3) = {10, 1e6, 0.0};
       },
       "The node of pile restraint 3 is 10; it must not be the node of pile restraint 1"},
      {"two struts at node 10 (9 m) in feet",
       [](ModelStore& s) {
         s.Options.UnitSystem = kUnitsEnglish;
         s.Restraints.Count = 2;
         s.Restraints(1) = {10, 1e6, 0.0};
         s.Restraints(2) = {10, 1e6, 0.0};
       },
       "The node of pile restraint 2 is 10; it must not be the node of pile restraint 1 (both at "
       "29.5276 ft): a node takes one row of the pile restraints (\"Define Struts and Rotational "
       "Springs\" mends it)."},
      {"two displacements at node 5",
       [](ModelStore& s) {
         s.LoadCases(1).DisplacementLoadIncluded = 1;
         s.DisplacementLoads.Count = 2;
         s.DisplacementLoads(1) = {5, 0.01};
         s.DisplacementLoads(2) = {5, 0.02};
       },
       "The node of displacement load 2 is 5; it must not be the node of displacement load 1"},
      {"rows on two nodes",
       [](ModelStore& s) {
         s.LoadCases(1).PointLoadIncluded = 1;
         s.PointLoads.Count = 2;
         s.PointLoads(1) = {30, 100.0, 0.0};
         s.PointLoads(2) = {29, -100.0, 0.0};
         s.Restraints.Count = 2;
         s.Restraints(1) = {10, 1e6, 0.0};
         s.Restraints(2) = {11, 1e6, 0.0};
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto model = LayeredModel();
    c.change(*model);
    const std::string run = OpenAndRun(*model, folder.path);
    if (c.refusal[0] == '\0') {
      EXPECT_EQ(run, "");
    } else {
      EXPECT_TRUE(Has(run, c.refusal)) << run;
    }
  }
}

// A moment-curvature table that its dialog would refuse (curvatures that do
// not increase, two equal, fewer than two pairs) opens, and the run refuses
// it naming the section, the pair and the dialog, in the user's units; the
// table in order runs. The dialog opened on the table shows every pair as
// stored: pairs out of order are sorted by its OK and then run, two equal
// ones are named by it and keep every row.
TEST(ProjectRulesTest, AMomentCurvatureTableItsDialogRefusesOpensAndTheRunRefusesIt) {
  TempFolder folder("curvatures");
  struct Case {
    const char* what;
    std::vector<double> curvatures;  // 1/m, with the moments below
    int section;                     // of the two 15 m sections, the one of the table
    int units;
    const char* refusal;  // "" when it runs
    const char* dialog;   // what its OK says, "" when it takes the table
  };
  const char* kUnsorted =
      "The curvature of moment-curvature pair 3 of pile section 1 is 1e-09 1/m; it must be "
      "greater than the curvature of pair 2, 0.001 1/m (\"Nonlinear Moment Curvature "
      "Input for Section No - 1\", opened from \"Define Pile Bending Stiffness\", mends it). The "
      "analysis will not be carried out.";
  const char* kSame = "Rows 2 and 3 have the same curvature. Please change or delete one of them.";
  const Case cases[] = {
      {"in order", {0.0, 0.001, 0.004, 0.02}, 1, kUnitsSI, "", ""},
      {"pair 3 of 1e-9 between 0.001 and 0.02",
       {0.0, 0.001, 1e-9, 0.02},
       1,
       kUnitsSI,
       kUnsorted,
       ""},
      {"pair 3 of 0 between 0.001 and 0.02",
       {0.0, 0.001, 0.0, 0.02},
       1,
       kUnitsSI,
       "The curvature of moment-curvature pair 3 of pile section 1 is 0 1/m; it must be greater "
       "than the curvature of pair 2, 0.001 1/m (",
       "Rows 1 and 3 have the same curvature. Please change or delete one of them."},
      {"two equal curvatures in the lower section",
       {0.0, 0.001, 0.001, 0.02},
       2,
       kUnitsSI,
       "The curvature of moment-curvature pair 3 of pile section 2 is 0.001 1/m; it must be "
       "greater than the curvature of pair 2, 0.001 1/m (\"Nonlinear Moment Curvature Input "
       "for Section No - 2\", opened from \"Define Pile Bending Stiffness\", mends it).",
       kSame},
      {"two curvatures 5e-11 apart",
       {0.0, 0.001, 0.001 + 5e-11, 0.02},
       1,
       kUnitsSI,
       "The curvature of moment-curvature pair 3 of pile section 1 is 0.00100000005 1/m; it must "
       "be greater than the curvature of pair 2, 0.001 1/m, by more than 1e-10 1/m (",
       kSame},
      {"pair 3 of 1e-9 in feet",
       {0.0, 0.001, 1e-9, 0.02},
       1,
       kUnitsEnglish,
       "The curvature of moment-curvature pair 3 of pile section 1 is 3.048e-10 1/ft; it must be "
       "greater than the curvature of pair 2, 0.0003048 1/ft (",
       ""},
      {"one pair",
       {0.001},
       1,
       kUnitsSI,
       "The number of moment-curvature pairs of pile section 1 is 1; it must be at least 2 "
       "(\"Nonlinear Moment Curvature Input for Section No - 1\", opened from \"Define Pile "
       "Bending Stiffness\", mends it).",
       "A moment-curvature relationship needs at least two pairs; the grid holds 1. Please add a "
       "row."},
  };
  // A concrete-like curve below the elastic EI of the 1.2 m section
  // (3.56e6 kN.m2): softening with curvature.
  const double kMoments[] = {0.0, 3000.0, 8000.0, 12000.0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto model = LayeredModel();
    model->Options.UnitSystem = c.units;
    model->LoadCases(1).Condition = kHeadRotationFixed;
    model->Sections.Count = 2;
    model->Sections(2) = model->Sections(1);
    model->Sections(1).Length = model->Sections(2).Length = 15.0;
    // The other section holds a table of one curvature that no option
    // but the moment-curvature one reads.
    model->Sections(3 - c.section).MomentCurvaturePairCount = 2;
    model->Sections(3 - c.section).MomentCurvatureCurvature(1) = 0.0;
    model->Sections(3 - c.section).MomentCurvatureCurvature(2) = 0.0;
    PileSection& table = model->Sections(c.section);
    table.BendingStiffnessOption = kBendingMomentCurvature;
    table.MomentCurvaturePairCount = static_cast<int>(c.curvatures.size());
    for (std::size_t p = 0; p < c.curvatures.size(); ++p) {
      table.MomentCurvatureCurvature(static_cast<int>(p) + 1) = c.curvatures[p];
      table.MomentCurvatureMoment(static_cast<int>(p) + 1) = kMoments[p];
    }
    ComputeNodeCoordinates(*model);
    Opened o = OpenAsFile(*model, folder.path);
    ASSERT_EQ(o.refusal, "");
    const std::string run = RunIt(*o.store, folder.path);
    if (c.refusal[0] == '\0') {
      EXPECT_EQ(run, "");
      continue;
    }
    EXPECT_TRUE(Has(run, c.refusal)) << run;
    // The dialog shows every pair as the file holds it.
    UnitTable units;
    SetUnitTable(c.units, units);
    PileSection& opened = o.store->Sections(c.section);
    const MomentCurvatureGrid grid = FillMomentCurvatureGrid(opened, units);
    ASSERT_EQ(grid.size(), c.curvatures.size());
    for (std::size_t p = 0; p < grid.size(); ++p) {
      EXPECT_NEAR(grid[p].Curvature * units.CurvatureFromDisplay, c.curvatures[p], 1e-15) << p;
      EXPECT_NEAR(grid[p].Moment * units.MomentFromDisplay, kMoments[p], 1e-9) << p;
    }
    const PileSection before = opened;
    const PileFormCheck taken = TakeBackMomentCurvature(grid, opened, units);
    if (c.dialog[0] != '\0') {
      EXPECT_FALSE(taken.Ok);
      EXPECT_EQ(taken.Message, c.dialog);
      EXPECT_EQ(opened.MomentCurvaturePairCount, before.MomentCurvaturePairCount);
      for (std::size_t p = 1; p <= c.curvatures.size(); ++p)
        EXPECT_EQ(opened.MomentCurvatureCurvature(static_cast<int>(p)),
                  before.MomentCurvatureCurvature(static_cast<int>(p)));
      continue;
    }
    // Sorted by the dialog, the pairs run.
    ASSERT_TRUE(taken.Ok) << taken.Message;
    EXPECT_EQ(opened.MomentCurvatureCurvature(2), 1e-9);
    EXPECT_EQ(opened.MomentCurvatureMoment(2), 8000.0);
    EXPECT_EQ(RunIt(*o.store, folder.path), "");
  }
}

// Two rows of a table on one node of a file, with the file's boundaries met
// by the mesh or merged by it (a layer boundary 0.2 mm under the 12 m
// section boundary, which the file's mesh numbers as a node of its own):
// the rows keep their depths, every table is numbered on the mesh made now
// by one rule, the opening names the two rows, and the run refuses them,
// naming the second of them, its node and depth and the dialog.
TEST(ProjectRulesTest, TwoRowsOfAFileOnOneNodeAreNamedAtOpeningAndRefusedWithOrWithoutAMerge) {
  TempFolder folder("shared_node");
  const char* kNamed =
      "These rows of the loads along the pile stand on the node of another row of their table, "
      "and a node takes one row of each table: the analysis will not be carried out until one "
      "row of each such node is changed or deleted.\r\n\r\n";
  struct Case {
    const char* what;
    double secondLayer;  // m, its bottom 12 m down or a hair below
    bool struts;         // the struts share a node, else the point loads
    const char* opening;
    const char* refusal;
  };
  const Case cases[] = {
      {"point loads, boundaries met", 6.0, false,
       "Point load 3 at 16 m: on node 44 with point load 2 (\"Define Point Loads\" mends it).",
       "The node of point load 3 is 44; it must not be the node of point load 2 (both at 16 m): a "
       "node takes one row of the point loads (\"Define Point Loads\" mends it). The analysis "
       "will not be carried out."},
      {"point loads, boundaries merged", 6.0 + 2e-4, false,
       "Point load 3 at 16 m: on node 44 with point load 2 (\"Define Point Loads\" mends it).",
       "The node of point load 3 is 44; it must not be the node of point load 2 (both at 16 m): a "
       "node takes one row of the point loads (\"Define Point Loads\" mends it). The analysis "
       "will not be carried out."},
      {"struts, boundaries merged", 6.0 + 2e-4, true,
       "Strut and rotational spring 2 at 20 m: on node 55 with strut and rotational spring 1 "
       "(\"Define Struts and Rotational Springs\" mends it).",
       "The node of pile restraint 2 is 55; it must not be the node of pile restraint 1 (both at "
       "20 m): a node takes one row of the pile restraints (\"Define Struts and Rotational "
       "Springs\" mends it). The analysis will not be carried out."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The 24 m pile of two 12 m sections; the file numbers its rows on the
    // mesh with a node on every boundary.
    auto model = runs_test::TwoSectionLayeredPile({6.0, c.secondLayer, 12.0});
    model->LoadCases.Count = 1;
    model->LoadCases(1) = {kHeadFree, 0.0, 300.0, 0.0, 0.0, 1, 1, 0, 0};
    GenerateAutomaticMesh(model->Sections, model->Layers, model->Options.MeshDensity,
                          model->Options.PileElementCount, model->NodeDepths,
                          BoundaryMerging::kCoincidentOnly);
    const int fileElements = model->Options.PileElementCount;
    ASSERT_EQ(fileElements, c.secondLayer == 6.0 ? 65 : 66);
    const int below = fileElements - 65;  // nodes the file has above 12 m that the mesh has not
    // Nodes 12 (4.125 m), 44 (16 m), 55 (20 m) and the tip, 66, of the mesh
    // made now: 32 elements of 0.375 m and 33 of 12/33 m.
    model->PointLoads.Count = 4;
    model->PointLoads(1) = {12, 50.0, 0.0};
    model->PointLoads(2) = {44 + below, 100.0, 0.0};
    model->PointLoads(3) = {44 + below, c.struts ? 0.0 : -40.0, 0.0};
    model->PointLoads(4) = {66 + below, 20.0, 0.0};
    if (c.struts) model->PointLoads(3) = {55 + below, 10.0, 0.0};
    model->Restraints.Count = c.struts ? 2 : 1;
    model->Restraints(1) = {55 + below, 1e5, 0.0};
    model->Restraints(2) = {55 + below, 2e5, 0.0};
    model->ResultsAvailable = 0;
    const NodeTable fileDepths = model->NodeDepths;
    const std::vector<unsigned char> bytes = EncodeProjectFile(*model);
    const fs::path path = folder.path / "case.kvx";
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
    }
    auto opened = std::make_unique<ModelStore>();
    ResetModelToProgramStart(*opened);
    ASSERT_EQ(ReadProjectFile(path, *opened).Status, ProjectReadStatus::kDone);
    const NodeLoadRemeshReport moved = RefreshMeshAfterOpen(*opened);
    ASSERT_EQ(opened->Options.PileElementCount, 65);
    // Every row stands where the file put it, within the mesh's merging
    // tolerance (an element is 0.36 m).
    const double tolerance = MeshBoundaryTolerance(*opened);
    const auto sameDepths = [&](const auto& filed, const auto& now) {
      ASSERT_EQ(now.Count, filed.Count);
      for (int i = 1; i <= now.Count; ++i)
        EXPECT_NEAR(opened->NodeDepths(now(i).Node - 1), fileDepths(filed(i).Node - 1), tolerance)
            << "row " << i;
    };
    sameDepths(model->PointLoads, opened->PointLoads);
    sameDepths(model->Restraints, opened->Restraints);
    EXPECT_TRUE(moved.Empty());
    UnitTable units;
    SetUnitTable(kUnitsSI, units);
    EXPECT_EQ(OpenedFileNodeLoadsMessage(moved, *opened, units),
              std::string(kNamed) + c.opening + "\r\n\r\nPlease check the loads.");
    EXPECT_EQ(RunIt(*opened, folder.path), std::string("ShowMessage 0 Run Analysis: ") + c.refusal);
    // Mended as its dialog would, by deleting the second row, it runs.
    if (c.struts) {
      opened->Restraints.Count = 1;
    } else {
      opened->PointLoads(3) = opened->PointLoads(4);
      opened->PointLoads.Count = 3;
    }
    EXPECT_EQ(RunIt(*opened, folder.path), "");
  }
}

// Refusals speak the units the user chose, and name where a value from
// elsewhere comes from: a qc the layer takes from a CPT sounding that is no
// longer there; a pile too short for a mesh names its length.
TEST(ProjectRulesTest, RefusalsSpeakTheUsersUnitsAndNameTheCause) {
  TempFolder folder("words");
  struct Case {
    const char* what;
    std::function<void(ModelStore&)> change;
    std::vector<const char*> parts;
  };
  const Case cases[] = {
      {"a layer thickness in feet",
       [](ModelStore& s) {
         s.Options.UnitSystem = kUnitsEnglish;
         s.Layers(2).Thickness = -1.0;
       },
       {"The thickness of soil layer 2 is -3.28084 ft; it must be greater than 0 ft and at most "
        "328084 ft (\"Define Soil Layers\" mends it)."}},
      {"a water table depth in feet",
       [](ModelStore& s) {
         s.Options.UnitSystem = kUnitsEnglish;
         s.Site.WaterTableDepth = -0.3048;
       },
       {"The depth of the water table below the pile head is -1 ft; it must lie between 0 ft and "
        "328084 ft"}},
      {"a pile section length in feet",
       [](ModelStore& s) {
         s.Options.UnitSystem = kUnitsEnglish;
         s.Sections(1).Length = 0.0;
       },
       {"The length of pile section 1 is 0 ft; it must be greater than 0 ft and at most 328084 ft "
        "(\"Define Pile Section\" mends it)."}},
      {"a point load in kip",
       [](ModelStore& s) {
         s.Options.UnitSystem = kUnitsEnglish;
         s.PointLoads.Count = 1;
         s.PointLoads(1) = {10, -2e30, 0.0};
       },
       {"The force of point load 1 is -4.49618e+29 kip; it must lie between -2.24809e+29 kip and "
        "2.24809e+29 kip (\"Define Point Loads\" mends it)."}},
      {"a strut stiffness in kip/ft",
       [](ModelStore& s) {
         s.Options.UnitSystem = kUnitsEnglish;
         s.Restraints.Count = 1;
         s.Restraints(1) = {10, -1e-300, 0.0};
       },
       {"The strut stiffness of pile restraint 1 is -6.85218e-302 kip/ft; it must lie between 0 "
        "kip/ft and 6.85218e+28 kip/ft (\"Define Struts and Rotational Springs\" mends it)."}},
      {"a unit weight of 0 and of just above 1000 read alike",
       [](ModelStore& s) { s.MaterialSets(2).Parameters[0] = 0.0; },
       {"The Total Unit Weight of material set 2 (soil layer 2) is 0 kN/m3; it must be greater than 0 "
        "kN/m3 and at most 1000 kN/m3"}},
      {"a unit weight just above 1000",
       [](ModelStore& s) { s.MaterialSets(2).Parameters[0] = 1000.01; },
       {"The Total Unit Weight of material set 2 (soil layer 2) is 1000.01 kN/m3; it must be greater "
        "than 0 kN/m3 and at most 1000 kN/m3"}},
      {"qc of a sounding deleted",
       [](ModelStore& s) {
         PyMaterialParameters& p = s.MaterialSets(2).Parameters;
         p = {19.0, 0.0, 0.0, 0.0, 0.0, 12.0, 0.0, 0.0};  // a cone model, qc 0 typed
       },
       {"The CPT, qc of material set 2 (soil layer 2) is 0 kPa;",
        "the set takes qc from the CPT sounding selected in the \"CPT Manager\", and the project "
        "holds none",
        "select a sounding there, or type qc in \"Define Soil Material with P-Y Curve\""}},
      {"a pile of 1e-300 m",
       [](ModelStore& s) {
         s.Sections(1).Length = 1e-300;
         s.Options.MeshGenerationMode = kMeshAutomatic;
         ComputeNodeCoordinates(s);
       },
       {"The pile length is 1e-300 m; it must be greater than 1e-08 m"}},
      // Limits above zero converted once: 1e-8 m is 3.28084e-8 ft, and 1e-8
      // kPa is 1e-8 x 20.8854 lbf/ft2.
      {"a pile of 1e-300 m in feet",
       [](ModelStore& s) {
         s.Options.UnitSystem = kUnitsEnglish;
         s.Sections(1).Length = 1e-300;
         s.Options.MeshGenerationMode = kMeshAutomatic;
         ComputeNodeCoordinates(s);
       },
       {"The pile length is 3.28084e-300 ft; it must be greater than 3.28084e-08 ft"}},
      {"an undrained strength of 0 in lbf/ft2",
       [](ModelStore& s) {
         s.Options.UnitSystem = kUnitsEnglish;
         s.MaterialSets(1).Parameters[1] = 0.0;
       },
       {"it must lie between 0.000000208854 lbf/ft\xc2\xb2 and"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto model = LayeredModel();
    c.change(*model);
    Opened o = OpenAsFile(*model, folder.path);
    ASSERT_EQ(o.refusal, "");
    const std::string run = RunIt(*o.store, folder.path);
    for (const char* part : c.parts) EXPECT_TRUE(Has(run, part)) << run;
    if (o.store->Options.UnitSystem != kUnitsEnglish) continue;
    for (const char* metres : {" m;", " m ", " m,", " m)", " m."})
      EXPECT_FALSE(Has(run, metres)) << run;
  }
}

// A model in which every number item of the rule table counts: sections of
// the three bending options, an unused user p-y set, a selected sounding,
// node rows of every table, a rotational-spring head, every special
// analysis and the design approach on.
std::unique_ptr<ModelStore> CoverageModel() {
  auto s = LayeredModel();
  s->Sections.Count = 3;
  for (int i = 2; i <= 3; ++i) s->Sections(i) = s->Sections(1);
  for (int i = 1; i <= 3; ++i) s->Sections(i).Length = 10.0;
  s->Sections(2).BendingStiffnessOption = kBendingPlasticMoment;
  s->Sections(2).PlasticMoment = 5000.0;
  PileSection& mk = s->Sections(3);
  mk.BendingStiffnessOption = kBendingMomentCurvature;
  mk.MomentCurvaturePairCount = 2;
  mk.MomentCurvatureCurvature(2) = 0.01;
  mk.MomentCurvatureMoment(2) = 4000.0;
  ComputeNodeCoordinates(*s);
  s->MaterialSets.Count = 4;
  PyMaterialSet& user = s->MaterialSets(4);
  user.Parameters[kParamPyModelId] = project_tags::kUserDefinedPyModel;
  user.UserPointCount = 2;
  user.UserDeflection(2) = 0.05;
  user.UserResistance(2) = 1.0;
  user.UserUltimateResistanceTop = 100.0;
  s->CptSoundings.Count = 1;
  CptSounding& d = s->CptSoundings(1);
  d.ReadingCount = 2;
  d.Depth(2) = 30.0;
  d.Qc(1) = d.Qc(2) = 5.0;
  s->CptProfile.Selection = 1;
  s->Restraints.Count = 1;
  s->Restraints(1) = {5, 1000.0, 100.0};
  s->PointLoads.Count = 1;
  s->PointLoads(1) = {10, 10.0, 1.0};
  s->DisplacementLoads.Count = 1;
  s->DisplacementLoads(1) = {12, 0.001};
  s->LineLoads.Count = 1;
  s->LineLoads(1) = {14, 1.0};
  s->LoadCases(1) = {kHeadRotationalSpring, 10.0, 300.0, 10.0, 1.0e5, 1, 1, 1, 1};
  SpecialAnalysisSettings& sp = s->Special;
  sp.RunStrengthReduction = sp.RunPushover = sp.RunLengthVariation = sp.RunPileHeadStiffness = 1;
  sp.StrengthReductionSteps = sp.PushoverSteps = sp.LengthVariationSteps =
      sp.PileHeadStiffnessSteps = 2;
  sp.StrengthReductionMinimum = sp.PushoverMinimum = 1.0;
  sp.StrengthReductionMaximum = sp.PushoverMaximum = 2.0;
  sp.LengthVariationMinimum = 20.0;
  sp.LengthVariationMaximum = 30.0;
  s->DesignApproaches.DesignApproachEnabled = 1;
  return s;
}

// What the run checks refuse before any analysis starts: the standard
// run's, then each special analysis's that is on.
std::string RunRefusal(const ModelStore& store) {
  RunInputCheck check = CheckStandardRunInputs(store);
  const SpecialAnalysisKind kinds[] = {
      SpecialAnalysisKind::StrengthReduction, SpecialAnalysisKind::Pushover,
      SpecialAnalysisKind::LengthVariation, SpecialAnalysisKind::PileHeadStiffness};
  for (const SpecialAnalysisKind kind : kinds)
    if (check.Valid) check = CheckSpecialAnalysisInputs(store, kind);
  if (check.Valid) check = CheckLengthVariationLengths(store);
  return check.Message;
}

// One step past the rule's low limit: the excluded limit itself, a whole
// number one below, or a thousandth of the limit below it.
double PastTheRule(const InputValueRule& rule) {
  if (rule.Integer) return rule.Low - 1.0;
  if ((rule.Limits & kAboveLow) != 0) return rule.Low;
  return rule.Low - std::max(std::fabs(rule.Low) * 1e-3, 1e-9);
}

std::string Lower(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return text;
}

struct ItemCase {
  const char* item;  // as the rule table names it
  void (*set)(ModelStore&, double);
  const char* named;  // what the refusal calls it
};

// Every number and code item of the rule table, set one step past its rule
// or table in a file: refused at opening or by the run, naming the item. An
// entry that nothing applies, or that has no case here, fails.
TEST(ProjectRulesTest, EveryRuleAndCodeTableOfTheItemTableIsAppliedOnTheFilePath) {
  TempFolder folder("coverage");
  using S = ModelStore;
  const ItemCase cases[] = {
      {"maximum iterations per step",
       [](S& s, double v) { s.Options.MaxIterationsPerStep = static_cast<int>(v); },
       "the maximum iterations per step"},
      {"maximum deflection", [](S& s, double v) { s.Options.MaxDeflection = v; },
       "the maximum deflection"},
      {"convergence tolerance", [](S& s, double v) { s.Options.ConvergenceTolerance = v; },
       "the convergence tolerance"},
      {"initial load step", [](S& s, double v) { s.Options.InitialLoadStep = v; },
       "the initial load step"},
      {"elastic modulus of a pile section",
       [](S& s, double v) { s.Sections(1).ElasticModulus = v; },
       "the elastic modulus of pile section 1"},
      {"length of a pile section", [](S& s, double v) { s.Sections(1).Length = v; },
       "the length of pile section 1"},
      {"Poisson's ratio of a pile section", [](S& s, double v) { s.Sections(1).PoissonsRatio = v; },
       "poisson's ratio of pile section 1"},
      {"plastic moment of a pile section", [](S& s, double v) { s.Sections(2).PlasticMoment = v; },
       "the plastic moment of pile section 2"},
      {"curvature of a moment-curvature pair",
       [](S& s, double v) { s.Sections(3).MomentCurvatureCurvature(2) = v; },
       "the curvature of moment-curvature pair 2 of pile section 3"},
      {"moment of a moment-curvature pair",
       [](S& s, double v) { s.Sections(3).MomentCurvatureMoment(2) = v; },
       "the moment of moment-curvature pair 2 of pile section 3"},
      {"user ultimate resistance at the top",
       [](S& s, double v) { s.MaterialSets(4).UserUltimateResistanceTop = v; },
       "the user ultimate resistance at the top of material set 4"},
      {"rate of the user ultimate resistance",
       [](S& s, double v) { s.MaterialSets(4).UserUltimateResistanceRate = v; },
       "the rate of the user ultimate resistance of material set 4"},
      {"y/D of a user p-y point", [](S& s, double v) { s.MaterialSets(4).UserDeflection(2) = v; },
       "the y/d of user p-y point 2 of material set 4"},
      {"p/Pu of a user p-y point", [](S& s, double v) { s.MaterialSets(4).UserResistance(2) = v; },
       "the p/pu of user p-y point 2 of material set 4"},
      {"thickness of a soil layer", [](S& s, double v) { s.Layers(1).Thickness = v; },
       "the thickness of soil layer 1"},
      {"ultimate shaft resistance of a soil layer",
       [](S& s, double v) { s.Layers(1).UltimateShaftResistance = v; },
       "the ultimate shaft resistance of soil layer 1"},
      {"ultimate end-bearing resistance of a soil layer",
       [](S& s, double v) { s.Layers(1).UltimateEndBearingResistance = v; },
       "the ultimate end-bearing resistance of soil layer 1"},
      {"water table depth", [](S& s, double v) { s.Site.WaterTableDepth = v; },
       "the depth of the water table"},
      {"pile-head elevation", [](S& s, double v) { s.Site.PileHeadElevation = v; },
       "the elevation of the pile head"},
      {"flexibility factor Ms", [](S& s, double v) { s.Settlement.FlexibilityFactorMs = v; },
       "the pile flexibility factor ms"},
      {"effective length coefficient Ke",
       [](S& s, double v) { s.Settlement.EffectiveLengthCoefficientKe = v; },
       "the effective length coefficient ke"},
      {"base stiffness Eb", [](S& s, double v) { s.Settlement.BaseStiffnessEb = v; },
       "the soil stiffness at the pile base eb"},
      {"surcharge of a soil layer", [](S& s, double v) { s.Layers(1).Surcharge = v; },
       "the surcharge of soil layer 1"},
      {"p-multiplier of a soil layer",
       [](S& s, double v) {
         s.Site.GroupEffectOption = 0;
         s.Layers(1).PMultiplier = v;
       },
       "the p-multiplier of soil layer 1"},
      {"pile top level", [](S& s, double v) { s.Site.PileTopLevel = v; }, "the pile top level"},
      {"pile batter", [](S& s, double v) { s.Site.PileBatter = v; }, "the pile batter"},
      {"ground slope", [](S& s, double v) { s.Site.GroundSlope = v; }, "the ground slope"},
      {"depth of a CPT reading", [](S& s, double v) { s.CptSoundings(1).Depth(1) = v; },
       "the depth of reading 1 of cpt sounding 1"},
      {"cone resistance of a CPT reading", [](S& s, double v) { s.CptSoundings(1).Qc(1) = v; },
       "the cone resistance of reading 1 of cpt sounding 1"},
      {"sleeve friction of a CPT reading", [](S& s, double v) { s.CptSoundings(1).Fs(1) = v; },
       "the sleeve friction of reading 1 of cpt sounding 1"},
      {"pore pressure of a CPT reading", [](S& s, double v) { s.CptSoundings(1).U2(1) = v; },
       "the pore pressure of reading 1 of cpt sounding 1"},
      {"soil unit weight of a CPT sounding",
       [](S& s, double v) { s.CptSettings(1).SoilUnitWeight = v; },
       "the soil unit weight of cpt sounding 1"},
      {"water unit weight of a CPT sounding",
       [](S& s, double v) { s.CptSettings(1).WaterUnitWeight = v; },
       "the water unit weight of cpt sounding 1"},
      {"atmospheric pressure of a CPT sounding",
       [](S& s, double v) { s.CptSettings(1).AtmosphericPressure = v; },
       "the atmospheric pressure of cpt sounding 1"},
      {"cone factor Nkt of a CPT sounding", [](S& s, double v) { s.CptSettings(1).Nkt = v; },
       "the cone factor nkt of cpt sounding 1"},
      {"strut stiffness of a pile restraint",
       [](S& s, double v) { s.Restraints(1).StrutStiffness = v; },
       "the strut stiffness of pile restraint 1"},
      {"rotational stiffness of a pile restraint",
       [](S& s, double v) { s.Restraints(1).RotationalStiffness = v; },
       "the rotational stiffness of pile restraint 1"},
      {"axial load of a load case", [](S& s, double v) { s.LoadCases(1).AxialLoad = v; },
       "the axial load of load case 1"},
      {"shear or deflection of a load case",
       [](S& s, double v) { s.LoadCases(1).ShearOrDeflection = v; },
       "the pile-head shear force of load case 1"},
      {"moment or rotation of a load case",
       [](S& s, double v) { s.LoadCases(1).MomentOrRotation = v; },
       "the pile-head moment of load case 1"},
      {"rotational spring of a load case",
       [](S& s, double v) { s.LoadCases(1).RotationalSpring = v; },
       "the rotational spring stiffness of load case 1"},
      {"number of load cycles of a load case",
       [](S& s, double v) { s.LoadCases(1).LoadCycleNumber = static_cast<int>(v); },
       "the number of load cycles of load case 1"},
      {"force of a point load", [](S& s, double v) { s.PointLoads(1).Force = v; },
       "the force of point load 1"},
      {"moment of a point load", [](S& s, double v) { s.PointLoads(1).Moment = v; },
       "the moment of point load 1"},
      {"displacement of a displacement load",
       [](S& s, double v) { s.DisplacementLoads(1).Displacement = v; },
       "the displacement of displacement load 1"},
      {"intensity of a line load", [](S& s, double v) { s.LineLoads(1).Intensity = v; },
       "the intensity of line load 1"},
      {"first strength reduction factor",
       [](S& s, double v) { s.Special.StrengthReductionMinimum = v; },
       "the first strength reduction factor"},
      {"last strength reduction factor",
       [](S& s, double v) { s.Special.StrengthReductionMaximum = v; },
       "the last strength reduction factor"},
      {"first pushover multiplier", [](S& s, double v) { s.Special.PushoverMinimum = v; },
       "the first pushover load multiplier"},
      {"last pushover multiplier", [](S& s, double v) { s.Special.PushoverMaximum = v; },
       "the last pushover load multiplier"},
      {"first varied pile length", [](S& s, double v) { s.Special.LengthVariationMinimum = v; },
       "the first pile length of the pile length variation"},
      {"last varied pile length", [](S& s, double v) { s.Special.LengthVariationMaximum = v; },
       "the last pile length of the pile length variation"},
      {"load partial factor", [](S& s, double v) { s.DesignApproaches(1).LoadFactors(1) = v; },
       "the load partial factor for permanent unfavourable loads of load case 1"},
      {"material partial factor",
       [](S& s, double v) { s.DesignApproaches(1).MaterialFactors(1) = v; },
       "the material partial factor for unit weight (gamma) of load case 1"},
  };

  // Codes one past the largest of their tables: refused at opening.
  const ItemCase codes[] = {
      {"mesh generation mode",
       [](S& s, double v) { s.Options.MeshGenerationMode = static_cast<int>(v); },
       "the mesh generation mode"},
      {"mesh density", [](S& s, double v) { s.Options.MeshDensity = static_cast<int>(v); },
       "the mesh density"},
      {"unit system", [](S& s, double v) { s.Options.UnitSystem = static_cast<int>(v); },
       "the unit system"},
      {"pile type", [](S& s, double v) { s.PileType = static_cast<int>(v); }, "the pile type"},
      {"kind of a pile section", [](S& s, double v) { s.Sections(2).Kind = static_cast<int>(v); },
       "the kind of a pile section"},
      {"bending option of a pile section",
       [](S& s, double v) { s.Sections(1).BendingStiffnessOption = static_cast<int>(v); },
       "the bending option of a pile section"},
      {"soil-layering correction",
       [](S& s, double v) { s.Site.SoilLayeringCorrection = static_cast<int>(v); },
       "the soil-layering correction"},
      {"group-effect option",
       [](S& s, double v) { s.Site.GroupEffectOption = static_cast<int>(v); },
       "the group-effect option"},
      {"averaging of a CPT sounding",
       [](S& s, double v) { s.CptSettings(1).Averaging = static_cast<int>(v); },
       "the averaging of a cpt sounding"},
      {"plot-levels switch of a CPT sounding",
       [](S& s, double v) { s.CptSettings(1).PlotLevels = static_cast<int>(v); },
       "the plot-levels switch of a cpt sounding"},
      {"point-load switch of a load case",
       [](S& s, double v) { s.LoadCases(1).PointLoadIncluded = static_cast<int>(v); },
       "the point-load switch of a load case"},
      {"line-load switch of a load case",
       [](S& s, double v) { s.LoadCases(1).LineLoadIncluded = static_cast<int>(v); },
       "the line-load switch of a load case"},
      {"displacement-load switch of a load case",
       [](S& s, double v) { s.LoadCases(1).DisplacementLoadIncluded = static_cast<int>(v); },
       "the displacement-load switch of a load case"},
      {"pile-head stiffness switch",
       [](S& s, double v) { s.Special.RunPileHeadStiffness = static_cast<int>(v); },
       "the pile-head stiffness switch"},
      {"status of a special-analysis step",
       [](S& s, double v) { s.SpecialResults.Pushover.Status(2) = static_cast<int>(v); },
       "the status of a special-analysis step"},
      {"design-approach switch",
       [](S& s, double v) { s.DesignApproaches.DesignApproachEnabled = static_cast<int>(v); },
       "the design-approach switch"},
      {"design load type",
       [](S& s, double v) { s.DesignApproaches(1).LoadType = static_cast<int>(v); },
       "the design load type"},
      {"correction flag of an equivalent depth",
       [](S& s, double v) { s.EquivalentDepths(1, 2).CorrectionFlag = static_cast<int>(v); },
       "the correction flag of an equivalent depth"},
  };
  // Only a version-2.0 file holds it; the writer writes no such file.
  const std::string kOnlyInVersion20 = "version 2.0 pile-head condition";

  // The model itself opens and every run check takes it.
  {
    Opened o = OpenAsFile(*CoverageModel(), folder.path);
    ASSERT_EQ(o.refusal, "");
    ASSERT_EQ(RunRefusal(*o.store), "");
  }
  int checked = 0;
  for (const ProjectItemRule& entry : AllProjectItemRules()) {
    const bool number = entry.Guard == ProjectItemGuard::kNumberRule;
    if (!number && (entry.Guard != ProjectItemGuard::kCodeTable || entry.Item == kOnlyInVersion20))
      continue;
    SCOPED_TRACE(entry.Item);
    const ItemCase* c = nullptr;
    for (const ItemCase& k : number ? std::span<const ItemCase>(cases) : std::span(codes))
      if (std::string(k.item) == entry.Item) c = &k;
    ASSERT_NE(c, nullptr) << "no case sets \"" << entry.Item << "\" past its rule";
    const double past = number ? PastTheRule(*entry.Rule)
                               : *std::max_element(entry.Codes.begin(), entry.Codes.end()) + 1.0;
    auto model = CoverageModel();
    c->set(*model, past);
    Opened o = OpenAsFile(*model, folder.path);
    const std::string refusal = o.refusal.empty() ? RunRefusal(*o.store) : o.refusal;
    EXPECT_NE(refusal, "") << past << " passed";
    EXPECT_NE(Lower(refusal).find(c->named), std::string::npos) << refusal;
    ++checked;
  }
  EXPECT_EQ(checked, static_cast<int>(std::size(cases) + std::size(codes)));
}

// Every value the option dialogs refuse (the analysis setting, the special
// analyses' options, the settlement options, the slope and batter), just
// outside each limit the dialog holds it to, met in a project file: the
// file opens and the run refuses it, naming the item and the range. (A
// file states no more than 1000 increments, and more than 1500 load steps
// open as 1500, the steps every run took.)
TEST(ProjectRulesTest, EveryValueAnOptionDialogRefusesIsRefusedFromAFileNamingTheRange) {
  TempFolder folder("dialog_limits");
  using S = ModelStore;
  struct Case {
    const char* what;
    void (*set)(S&);
    const char* refusal;  // a part of the run's refusal
  };
  const char* steps =
      "of the analysis options is %d; it must be a whole number between 100 and "
      "1500 (\"Analysis Setting\" mends it)";
  const auto stepText = [&](int v) {
    char text[200];
    std::snprintf(text, sizeof text, steps, v);
    return std::string(text);
  };
  const std::string steps99 = stepText(99), steps0 = stepText(0), stepsNegative = stepText(-5);
  const Case cases[] = {
      {"load steps 99", [](S& s) { s.Options.MaxLoadSteps = 99; }, steps99.c_str()},
      {"load steps 0", [](S& s) { s.Options.MaxLoadSteps = 0; }, steps0.c_str()},
      {"load steps -5", [](S& s) { s.Options.MaxLoadSteps = -5; }, stepsNegative.c_str()},
      {"maximum deflection below", [](S& s) { s.Options.MaxDeflection = 0.000009; },
       "it must lie between 0.00001 m and 10000 m"},
      {"maximum deflection above", [](S& s) { s.Options.MaxDeflection = 10001.0; },
       "it must lie between 0.00001 m and 10000 m"},
      {"maximum deflection in feet",
       [](S& s) {
         s.Options.UnitSystem = kUnitsEnglish;
         s.Options.MaxDeflection = 10001.0;
       },
       "it must lie between 0.0000328084 ft and 32808.4 ft"},
      {"tolerance above", [](S& s) { s.Options.ConvergenceTolerance = 0.011; },
       "is 0.011; it must lie between 0.00000001 and 0.01"},
      {"first strength reduction factor", [](S& s) { s.Special.StrengthReductionMinimum = 0.04; },
       "The first strength reduction factor is 0.04; it must lie between 0.05 and 1e+30 (\"SRA "
       "Option\" mends it)"},
      {"last strength reduction factor", [](S& s) { s.Special.StrengthReductionMaximum = 0.49; },
       "The last strength reduction factor is 0.49; it must lie between 0.5 and 1e+30 (\"SRA "
       "Option\" mends it)"},
      {"first pushover multiplier", [](S& s) { s.Special.PushoverMinimum = 0.09; },
       "The first pushover load multiplier is 0.09; it must lie between 0.1 and 1e+30"},
      {"last pushover multiplier", [](S& s) { s.Special.PushoverMaximum = 0.49; },
       "The last pushover load multiplier is 0.49; it must lie between 0.5 and 1e+30"},
      {"first varied pile length", [](S& s) { s.Special.LengthVariationMinimum = 0.9; },
       "The first pile length of the pile length variation is 0.9 m; it must lie between 1 m and "
       "100000 m"},
      {"last varied pile length in feet",
       [](S& s) {
         s.Options.UnitSystem = kUnitsEnglish;
         s.Special.LengthVariationMaximum = 0.9 * 0.3048;
       },
       "The last pile length of the pile length variation is 0.9 ft; it must lie between 1 ft "
       "and 328084 ft"},
      {"strength reduction increments below", [](S& s) { s.Special.StrengthReductionSteps = 0; },
       "is 0; it must lie between 1 and 1000"},
      {"pushover increments below", [](S& s) { s.Special.PushoverSteps = 0; },
       "is 0; it must lie between 1 and 1000"},
      {"stiffness increments below", [](S& s) { s.Special.PileHeadStiffnessSteps = 0; },
       "is 0; it must lie between 1 and 1000"},
      {"Ms below", [](S& s) { s.Settlement.FlexibilityFactorMs = 0.000009; },
       "is 9e-06; it must lie between 0.00001 and 1e+30"},
      {"Ke below", [](S& s) { s.Settlement.EffectiveLengthCoefficientKe = -0.1; },
       "is -0.1; it must lie between 0 and 1e+30"},
      {"Eb below", [](S& s) { s.Settlement.BaseStiffnessEb = 0.09; },
       "is 0.09 kPa; it must lie between 0.1 kPa and 1e+30 kPa"},
      {"shaft resistance below", [](S& s) { s.Layers(2).UltimateShaftResistance = -1.0; },
       "is -1 kPa; it must lie between 0 kPa and 1e+30 kPa"},
      {"ground slope above", [](S& s) { s.Site.GroundSlope = 46.0; },
       "it must lie between -45 degrees and 45 degrees"},
      {"pile batter below", [](S& s) { s.Site.PileBatter = -46.0; },
       "it must lie between -45 degrees and 45 degrees"},
      {"counted mesh of four elements",
       [](S& s) {
         s.Options.MeshGenerationMode = kMeshManual;
         s.Options.PileElementCount = 4;
         ComputeNodeCoordinates(s);
         // Rows that name nodes of the finer mesh would be refused first.
         s.PointLoads.Count = 0;
         s.DisplacementLoads.Count = 0;
         s.Restraints.Count = 0;
         s.LineLoads.Count = 0;
       },
       "The number of pile elements is 4; it must lie between 5 and 300 (\"Analysis Options\" "
       "mends it)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto model = CoverageModel();
    c.set(*model);
    Opened o = OpenAsFile(*model, folder.path);
    ASSERT_EQ(o.refusal, "");
    const std::string refusal = RunRefusal(*o.store);
    EXPECT_TRUE(Has(refusal, c.refusal)) << refusal;
  }
}

}  // namespace
}  // namespace quelmar
