// Projects whose items do not fit one another, each made from the bundled
// example by one change and opened through the program: a file whose
// stored results belong to another mesh (or that is cut inside a tag) is
// refused at opening; a model the user can still put right in a dialog
// opens, and "Run Analysis" refuses it naming the dialog. Either way the message names the
// item and its value, and the file keeps its bytes. The example itself, with
// the automatic and with a manual mesh, opens, runs and opens again with
// its results.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../kit/gui/kit_test_environment.h"
#include "app/app_state.h"
#include "app/app_test_support.h"
#include "app/load_project.h"
#include "app/project_commands.h"
#include "kit/gui/kit_test.h"
#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/project_file.h"
#include "model/project_file_layout.h"
#include "runs/run_observer.h"
#include "runs/standard_run.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

const fs::path kExample = fs::path(QUELMAR_SOURCE_DIR) / "examples" / "example.kvx";
constexpr int kRunAnalysis = 40026;
constexpr int kExampleElements = 66;  // 67 nodes

Bytes FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::string Lower(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return text;
}

std::size_t TagAt(const Bytes& b, std::string_view tag) {
  const auto found = std::search(b.begin() + 256, b.end(), tag.begin(), tag.end());
  EXPECT_NE(found, b.end()) << tag;
  return static_cast<std::size_t>(found - b.begin());
}

void SetInt(Bytes& b, std::size_t at, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(u >> (8 * i));
}

enum class Mesh { kAutomatic, kManual };

// The example as opened, with a manual mesh of its own element count when
// asked, and after a standard run when asked.
std::unique_ptr<ModelStore> Example(Mesh mesh, bool withResults, const fs::path& folder) {
  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store);
  EXPECT_EQ(ReadProjectFile(kExample, *store).Status, ProjectReadStatus::kDone);
  RefreshMeshAfterOpen(*store);
  EXPECT_EQ(store->Options.PileElementCount, kExampleElements);
  if (mesh == Mesh::kManual) {
    store->Options.MeshGenerationMode = kMeshManual;
    ComputeNodeCoordinates(*store);
  }
  if (withResults) {
    const fs::path copy = folder / "run.kvx";
    fs::copy_file(kExample, copy, fs::copy_options::overwrite_existing);
    RunState state;
    state.Project = {copy, copy};
    RunObserver quiet;
    EXPECT_EQ(RunStandardAnalysis(*store, state, quiet), StandardRunOutcome::AllSucceeded);
  }
  return store;
}

enum class RefusedBy { kOpening, kRun };

struct Case {
  const char* what;
  Mesh mesh;
  bool withResults;
  std::function<void(ModelStore&)> change;
  std::function<void(Bytes&)> damage;  // on the bytes, after the change
  RefusedBy by;
  const char* named;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"user p-y curve of no points", Mesh::kAutomatic, false,
       [](ModelStore& s) {
         PyMaterialSet& set = s.MaterialSets(s.Layers(1).MaterialSet);
         set.Parameters[kParamPyModelId] = project_tags::kUserDefinedPyModel;
         set.UserPointCount = 0;
         set.UserUltimateResistanceTop = 100.0;
       },
       nullptr, RefusedBy::kRun, "the number of points of the user p-y curve of material set"},
      {"user p-y points out of order", Mesh::kAutomatic, false,
       [](ModelStore& s) {
         PyMaterialSet& set = s.MaterialSets(s.Layers(1).MaterialSet);
         set.Parameters[kParamPyModelId] = project_tags::kUserDefinedPyModel;
         set.UserPointCount = 3;
         const double y[] = {0.0, 0.05, 0.01}, p[] = {0.0, 0.5, 1.0};
         for (int k = 1; k <= 3; ++k) {
           set.UserDeflection(k) = y[k - 1];
           set.UserResistance(k) = p[k - 1];
         }
         set.UserUltimateResistanceTop = 100.0;
       },
       nullptr, RefusedBy::kRun, "the y/D of point 3 of the user p-y curve of material set"},
      {"point load at node 200 of 67", Mesh::kAutomatic, false,
       [](ModelStore& s) {
         s.PointLoads.Count = 1;
         s.PointLoads(1).Node = 200;
         s.PointLoads(1).Force = 10.0;
       },
       nullptr, RefusedBy::kRun,
       "the node of point load 1 is 200; it must be a node of the pile's mesh, 1 to 67"},
      {"restraint beyond the mesh", Mesh::kAutomatic, false,
       [](ModelStore& s) {
         s.Restraints.Count = 1;
         s.Restraints(1).Node = 68;
         s.Restraints(1).StrutStiffness = 1000.0;
       },
       nullptr, RefusedBy::kRun, "the node of pile restraint 1 is 68"},
      {"p-multiplier -0.5", Mesh::kAutomatic, false,
       [](ModelStore& s) {
         s.Site.GroupEffectOption = 0;
         s.Layers(1).PMultiplier = -0.5;
       },
       nullptr, RefusedBy::kRun,
       "the p-multiplier of soil layer 1 is -0.5; it must lie between 0 and 1e+30 (\"Group Effect "
       "Input Option\" mends it)"},
      {"restraint stiffness -1e-300", Mesh::kAutomatic, false,
       [](ModelStore& s) {
         s.Restraints.Count = 1;
         s.Restraints(1).Node = 10;
         s.Restraints(1).StrutStiffness = -1e-300;
       },
       nullptr, RefusedBy::kRun, "the strut stiffness of pile restraint 1 is -1e-300"},
      {"negative CPT sounding count", Mesh::kAutomatic, false, [](ModelStore&) {},
       [](Bytes& b) { SetInt(b, TagAt(b, "CPT") + 3, -1); }, RefusedBy::kOpening,
       "the section \"CPT\" is damaged: CPT sounding count outside 0..10: -1"},
      {"manual mesh, node depths ten times the pile", Mesh::kManual, true,
       [](ModelStore& s) {
         for (int i = 0; i <= kExampleElements; ++i) s.NodeDepths(i) *= 10.0;
       },
       nullptr, RefusedBy::kOpening, "the depth of the pile tip (node 67) of the stored results"},
      {"results on a node moved", Mesh::kAutomatic, true,
       [](ModelStore& s) { s.NodeDepths(10) += 0.25; }, nullptr, RefusedBy::kOpening,
       "the depth of node 11 of the stored results"},
      {"results of another mesh density", Mesh::kAutomatic, true,
       [](ModelStore& s) { s.Options.MeshDensity = s.Options.MeshDensity == 5 ? 1 : 5; }, nullptr,
       RefusedBy::kOpening, "the number of nodes of the stored results is 67"},
      {"cut inside the Results tag", Mesh::kAutomatic, true, [](ModelStore&) {},
       [](Bytes& b) { b.resize(TagAt(b, "Results") + 3); }, RefusedBy::kOpening,
       "the section \"Results\" is damaged: the file ends inside its tag \"Results\""},
  };
  return cases;
}

class ConsistencyRefusalsTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    dir_ = app_test::MakeTestFolder("quelmar_consistency_");
    app_test::OpenTestMainWindow(hooks_);
    ResetModelToProgramStart(*App().Store);
  }
  void TearDown() override {
    SetProjectWindowHooks(nullptr);
    KitGuiTest::TearDown();
    fs::remove_all(dir_);
  }

  // The text of the message box the action brought up ("" for none); a box
  // is answered only where one is expected.
  template <class Action>
  std::string MessageOf(Action action, bool expected) {
    const std::size_t boxes = KitTest::MessageBoxes().size();
    if (expected) KitTest::AnswerMessageBox(1);
    action();
    return KitTest::MessageBoxes().size() > boxes ? KitTest::MessageBoxes().back().text : "";
  }

  fs::path dir_;
  app_test::RecordingHooks hooks_;
};

TEST_F(ConsistencyRefusalsTest, TheExampleOpensRunsAndOpensAgainWithItsResults) {
  for (Mesh mesh : {Mesh::kAutomatic, Mesh::kManual}) {
    SCOPED_TRACE(mesh == Mesh::kManual ? "manual mesh" : "automatic mesh");
    const fs::path path = dir_ / "example.kvx";
    Put(path, EncodeProjectFile(*Example(mesh, false, dir_)));
    ASSERT_TRUE(LoadProject(kLoadProjectFile, path));
    app_test::RunCommand(kRunAnalysis);
    ASSERT_EQ(App().Store->ResultsAvailable, 1);
    LoadProject(kLoadNewProject, "");
    const std::string shown =
        MessageOf([&] { EXPECT_TRUE(LoadProject(kLoadProjectFile, path)); }, false);
    EXPECT_EQ(shown, "");
    EXPECT_EQ(App().Store->ResultsAvailable, 1);
  }
}

// Projects a user can have: a layer left without soil reaction, soil that
// ends above the tip, a stored CPT source with no sounding chosen (the run
// takes the layers). Each opens, runs, and opens again with its results.
TEST_F(ConsistencyRefusalsTest, ProjectsAUserCanHaveOpenAndRun) {
  const struct {
    const char* what;
    void (*change)(ModelStore&);
  } cases[] = {
      {"p-multiplier 0",
       [](ModelStore& s) {
         s.Site.GroupEffectOption = 0;
         s.Layers(1).PMultiplier = 0.0;
       }},
      {"soil ending 2 m below the head",
       [](ModelStore& s) {
         s.Layers.Count = 1;
         s.Layers(1).Thickness = 2.0;
         ComputeNodeCoordinates(s);
       }},
      {"CPT source with no sounding chosen",
       [](ModelStore& s) { s.Options.SoilDataSource = kSoilDataFromCpt; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto store = Example(Mesh::kAutomatic, false, dir_);
    c.change(*store);
    const fs::path path = dir_ / "user.kvx";
    Put(path, EncodeProjectFile(*store));
    std::string shown = MessageOf([&] { EXPECT_TRUE(LoadProject(kLoadProjectFile, path)); }, false);
    EXPECT_EQ(shown, "");
    shown = MessageOf([] { app_test::RunCommand(kRunAnalysis); }, false);
    EXPECT_EQ(shown, "");
    EXPECT_EQ(App().Store->ResultsAvailable, 1);
    LoadProject(kLoadNewProject, "");
    shown = MessageOf([&] { EXPECT_TRUE(LoadProject(kLoadProjectFile, path)); }, false);
    EXPECT_EQ(shown, "");
    EXPECT_EQ(App().Store->ResultsAvailable, 1);
    LoadProject(kLoadNewProject, "");
  }
}

TEST_F(ConsistencyRefusalsTest, AnItemThatDoesNotFitIsRefusedByNameAndTheFileKeepsItsBytes) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    auto store = Example(c.mesh, c.withResults, dir_);
    c.change(*store);
    Bytes bytes = EncodeProjectFile(*store);
    if (c.damage) c.damage(bytes);
    const fs::path path = dir_ / "project.kvx";
    Put(path, bytes);

    bool opened = true;
    std::string shown = MessageOf([&] { opened = LoadProject(kLoadProjectFile, path); },
                                  c.by == RefusedBy::kOpening);
    if (c.by == RefusedBy::kOpening) {
      EXPECT_FALSE(opened);
      EXPECT_NE(shown.find("Failed to open the selected file."), std::string::npos) << shown;
      EXPECT_EQ(ProjectFilePath(), "");
    } else {
      ASSERT_TRUE(opened) << shown;
      EXPECT_EQ(shown, "");
      shown = MessageOf([] { app_test::RunCommand(kRunAnalysis); }, true);
      EXPECT_NE(shown.find("The analysis will not be carried out."), std::string::npos) << shown;
    }
    EXPECT_NE(Lower(shown).find(Lower(c.named)), std::string::npos) << shown;
    EXPECT_EQ(App().Store->ResultsAvailable, 0);
    EXPECT_TRUE(FileBytes(path) == bytes);
    LoadProject(kLoadNewProject, "");
  }
}

// Results an earlier version made on a mesh with a node of its own 0.2 mm
// above a section's bottom (a layer's bottom, which this version merges with
// the section's) lie on no node of the mesh made at opening: the project
// opens, the results are not shown, and a message says so and how to have
// them again.
TEST_F(ConsistencyRefusalsTest, ResultsOfAMeshMadeOtherwiseAreNotShownAndTheUserIsTold) {
  auto store = Example(Mesh::kAutomatic, true, dir_);
  ASSERT_EQ(store->Sections.Count, 1);
  const double half = store->Sections(1).Length / 2.0;
  store->Sections.Count = 2;
  store->Sections(2) = store->Sections(1);
  store->Sections(1).Length = half;
  store->Sections(2).Length = half;
  store->Layers(1).Thickness = half - 2e-4;
  GenerateAutomaticMesh(store->Sections, store->Layers, store->Options.MeshDensity,
                        store->Options.PileElementCount, store->NodeDepths,
                        BoundaryMerging::kCoincidentOnly);
  ASSERT_EQ(store->Options.PileElementCount, kExampleElements + 1);
  const fs::path path = dir_ / "earlier.kvx";
  Put(path, EncodeProjectFile(*store));
  const Bytes before = FileBytes(path);
  const std::string shown =
      MessageOf([&] { EXPECT_TRUE(LoadProject(kLoadProjectFile, path)); }, true);
  EXPECT_NE(shown.find("not shown"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Run the analysis again"), std::string::npos) << shown;
  EXPECT_EQ(App().Store->ResultsAvailable, 0);
  EXPECT_EQ(App().Store->Options.PileElementCount, kExampleElements);
  EXPECT_EQ(FileBytes(path), before);
}

}  // namespace
}  // namespace quelmar
