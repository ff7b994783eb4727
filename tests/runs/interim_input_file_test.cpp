#include "runs/interim_input_file.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/codes.h"
#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/section_properties.h"
#include "runs/pushover.h"
#include "runs/standard_run.h"
#include "solver/solver_model.h"

namespace quelmar {
namespace {

using runs_test::TempFolder;

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Golden() {
  return ReadBytes(std::filesystem::path(QUELMAR_TEST_DATA) / "interim_input_tiny.INP");
}

struct MessageObserver : RunObserver {
  std::vector<std::string> messages;
  void ShowMessage(MessageIcon, std::string_view title, std::string_view text) override {
    messages.push_back(std::string(title) + ": " + std::string(text));
  }
};

// The tiny model of the golden file tests/data/interim_input_tiny.INP,
// written by hand from the file's layout:
// - one solid circular section, D = 1 m, E = 3e7 kPa, Poisson 0.25, 10 m,
//   plastic-moment option (2) with Mp = 2500 kN.m and two M-K points
//   (0.002, 500), (0.01, 1500); five equal elements (the fewest a counted
//   mesh may have), nodes at 0, 2, 4, 6, 8, 10 m.
//   EA = 3e7 pi/4 = 2.3561944902E+07, EI = 3e7 pi/64 = 1.4726215564E+06,
//   material area pi/4 = 7.8539816340E-01, shear coefficient 0.9;
// - one 20 m layer of soft clay {18, 25, 0.01, 0.5, 0, 3, 1.5, 0}, surcharge
//   10 kPa, p-multiplier 0.8, user curve of three points, Pu 50 at the top
//   rising 5 per metre; water table 2 m down, batter 5, slope 2.5 degrees.
//   Node stresses (sigma v, u, sigma v', sigma v' / z): z = 0: 10 (the
//   surcharge), 0, 10, and 18 (the layer's own at the top, water below it);
//   z = 2: 10 + 18 x 2 = 46, 0, 46, 23; z = 4: 82, 10 x 2 = 20, 62, 15.5;
//   z = 6: 118, 40, 78, 13; z = 8: 154, 60, 94, 11.75; z = 10: 190, 80,
//   110, 11. Every element carries the section's row and its M-K block;
//   the node load tables hold a row of zeros for every node without a load;
// - case 1: free head, V 500, H 120, M 30 (the file holds -30), point
//   loads included (node 2: 40 kN, 8 kN.m -> -8); case 2: rotational spring
//   2500, V 250, H 60, M -15, cycle 3, load type 3 with load factor 1.5
//   (375, 90, +22.5), displacement loads included (node 3: 0.01 -> 0.015);
// - a strut of 1000 kN/m and a rotational spring of 200 at node 2.
std::unique_ptr<ModelStore> MakeTinyModel() {
  auto store = std::make_unique<ModelStore>();
  NewProjectServices services;
  services.Clock = [] { return LocalDateTime{2024, 3, 5, 10, 0, 0}; };
  ResetModelToProgramStart(*store, services);

  store->Sections.Count = 1;
  PileSection& s = store->Sections(1);
  s.Kind = kSectionCircular;
  s.ElasticModulus = 3.0e7;
  s.Dimensions(1) = 1.0;
  s.Dimensions(2) = 0.0;
  s.Length = 10.0;
  s.PoissonsRatio = 0.25;
  s.BendingStiffnessOption = kBendingPlasticMoment;
  s.PlasticMoment = 2500.0;
  s.MomentCurvaturePairCount = 2;
  s.MomentCurvatureCurvature(1) = 0.002;
  s.MomentCurvatureMoment(1) = 500.0;
  s.MomentCurvatureCurvature(2) = 0.01;
  s.MomentCurvatureMoment(2) = 1500.0;
  store->Options.MeshGenerationMode = kMeshManual;
  store->Options.PileElementCount = 5;
  ComputeNodeCoordinates(*store);

  PyMaterialSet& set = store->MaterialSets(1);
  set.Parameters = PyMaterialParameters{18.0, 25.0, 0.01, 0.5, 0.0, 3.0, 1.5, 0.0};
  set.UserPointCount = 3;
  const double y[] = {0.1, 0.5, 1.0};
  const double p[] = {0.25, 0.6, 1.0};
  for (int k = 1; k <= kMaxUserPyPoints; ++k) {
    set.UserDeflection(k) = k <= 3 ? y[k - 1] : 0.0;
    set.UserResistance(k) = k <= 3 ? p[k - 1] : 0.0;
  }
  set.UserUltimateResistanceTop = 50.0;
  set.UserUltimateResistanceRate = 5.0;
  store->Layers.Count = 1;
  store->Layers(1).Thickness = 20.0;
  store->Layers(1).MaterialSet = 1;
  store->Layers(1).Surcharge = 10.0;
  store->Layers(1).PMultiplier = 0.8;
  store->Site.WaterTableDepth = 2.0;
  store->Site.PileBatter = 5.0;
  store->Site.GroundSlope = 2.5;

  store->LoadCases.Count = 2;
  store->LoadCases(1) = LoadCase{kHeadFree, 500.0, 120.0, 30.0, 0.0, 1, 1, 0, 0};
  store->LoadCases(2) = LoadCase{kHeadRotationalSpring, 250.0, 60.0, -15.0, 2500.0, 3, 0, 0, 1};
  store->DesignApproaches.DesignApproachEnabled = 1;
  store->DesignApproaches(2).LoadType = kVariableUnfavourable;
  store->DesignApproaches(2).LoadFactors(3) = 1.5;
  store->PointLoads.Count = 1;
  store->PointLoads(1) = PointLoad{2, 40.0, 8.0};
  store->DisplacementLoads.Count = 1;
  store->DisplacementLoads(1) = DisplacementLoad{3, 0.01};
  store->LineLoads.Count = 0;
  store->Restraints.Count = 1;
  store->Restraints(1) = PileRestraint{2, 1000.0, 200.0};
  return store;
}

TEST(InterimInputFileTest, TinyModelMatchesTheGoldenFileByteForByte) {
  TempFolder folder("golden");
  auto store = MakeTinyModel();
  // An old file of that name is replaced, not appended to.
  std::ofstream(folder.path / "tiny.INP") << "old contents\n";
  RunState state;
  state.Project = {folder.path / "tiny.kvx", folder.path / "tiny.kvx"};
  MessageObserver observer;
  RunStandardAnalysis(*store, state, observer);
  EXPECT_TRUE(observer.messages.empty());
  const std::string written = ReadBytes(folder.path / "tiny.INP");
  const std::string golden = Golden();
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(written.size(), golden.size());
  // Compare line by line first, so a difference names its line.
  std::istringstream a(written), b(golden);
  std::string la, lb;
  int line = 0;
  while (std::getline(b, lb)) {
    ++line;
    ASSERT_TRUE(std::getline(a, la)) << "file ends before line " << line;
    ASSERT_EQ(la, lb) << "line " << line;
  }
  EXPECT_EQ(written, golden);
}

// A large model's file goes to disk in pieces: the bytes are those of the
// whole text, with every piece boundary somewhere inside a line.
TEST(InterimInputFileTest, LargeFileWrittenInPiecesIsTheWholeText) {
  TempFolder folder("pieces");
  auto store = MakeTinyModel();
  store->Options.PileElementCount = 300;
  ComputeNodeCoordinates(*store);
  auto data = std::make_unique<SolverModelData>();
  BuildSolverModelData(*store, 300, store->Layers.Count, store->LoadCases.Count, *data);
  const SolverInputSettings settings = SolverInputSettingsOf(*store);
  const std::string text = FormatSolverInputFile(*data, settings);
  ASSERT_GT(text.size(), std::size_t{1} << 20);
  const std::filesystem::path path = folder.path / "large.INP";
  ASSERT_TRUE(WriteSolverInputFile(path, *data, settings));
  EXPECT_TRUE(ReadBytes(path) == text);
}

// The pushover's file holds its one load case: case 2 of the model, with
// its load factor, numbered 1.
TEST(InterimInputFileTest, SpecialAnalysisWritesTheSelectedCaseAsItsOnlyOne) {
  TempFolder folder("special");
  auto store = MakeTinyModel();
  store->Special.PushoverSteps = 1;
  store->Special.PushoverLoadCase = 2;
  RunState state;
  state.Project = {folder.path / "tiny.kvx", folder.path / "tiny.kvx"};
  MessageObserver observer;
  RunPushoverAnalysis(*store, state, observer);
  const std::string text = ReadBytes(folder.path / "tiny.INP");
  EXPECT_NE(text.find("Number of the Load Cases\r\n  1\r\n"), std::string::npos);
  EXPECT_NE(text.find("       1     3.7500E+02     9.0000E+01     2.2500E+01     2.5000E+03"
                      "              3              3\r\n"),
            std::string::npos);
  EXPECT_EQ(text.find("for the load case No -   2"), std::string::npos);
  EXPECT_EQ(state.RunLogPath, folder.path / "tiny.SRA");
}

TEST(InterimInputFileTest, NamesReplaceTheProjectSuffix) {
  struct Case {
    const char* project;
    const char* suffix;
    const char* expected;
  };
  const Case cases[] = {
      {"/data/piles/site7.kvx", ".INP", "/data/piles/site7.INP"},
      {"/data/piles/site7.kvx", ".DAT", "/data/piles/site7.DAT"},
      // A folder with a dot and a project without a suffix: cutting four
      // characters would have eaten into the name.
      {"/data/v2.1/site7", ".INP", "/data/v2.1/site7.INP"},
      {"/data/piles/a.project", ".Out", "/data/piles/a.Out"},
      // Blanks belong to the name: paths are held whole.
      {"/data/p q .kvx", ".SRA", "/data/p q .SRA"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProjectFileWithSuffix(c.project, c.suffix), std::filesystem::path(c.expected))
        << c.project;
  }
}

// A file that cannot be written is reported and the run goes on.
TEST(InterimInputFileTest, FailedWriteIsReported) {
  TempFolder folder("unwritable");
  auto store = MakeTinyModel();
  RunState state;
  state.Project = {folder.path / "no_such_folder" / "tiny.kvx",
                   folder.path / "no_such_folder" / "tiny.kvx"};
  MessageObserver observer;
  RunStandardAnalysis(*store, state, observer);
  ASSERT_EQ(observer.messages.size(), 1u);
  EXPECT_NE(observer.messages[0].find("tiny.INP could not be written"), std::string::npos)
      << observer.messages[0];
  EXPECT_FALSE(WriteSolverInputFile(folder.path / "no_such_folder" / "x.INP", SolverModelData{},
                                    SolverInputSettings{}));
}

}  // namespace
}  // namespace quelmar
