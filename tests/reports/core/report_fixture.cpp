
/*
 * Builds a complete model in memory for the report tests, with results filled in by formula, and
 * gives them helpers for files on disk. The model is reset to defaults first and then overwritten,
 * so the reset has to stay ahead of the assignments. Inputs and results are the same numbers for
 * either unit system; what changes is the option and the unit table. Golden comparison reads its
 * file through the same binary reader the tests use, so line ends and single-byte characters
 * count.
 */
#include "reports/core/report_fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "model/model_defaults.h"

namespace quelmar::test {

namespace {

// Values on a 1/64 grid, so they are exact in binary and the SI texts hold
// no rounding at all.
double Value(int quantity, int loadCase, int node) {
  // Every third sum of node and quantity turns negative, so both signs occur along a column and
  // across a row.
  const int sign = (node + quantity) % 3 == 0 ? -1 : 1;
  // The digits say where a value came from: quantity 3, case 1, node 0 gives 310, and 310 / 64
  // with its sign is -4.84375. A report that reads the wrong array, case or node therefore shows a
  // different number.
  return sign * (quantity * 100 + loadCase * 10 + node) / 64.0;
}

}  // namespace

ReportModel MakeReportModel(int unitSystem) {
  ReportModel m;
  m.store = std::make_unique<ModelStore>();
  ModelStore& s = *m.store;
  ResetModelToDefaults(s);
  s.Options.UnitSystem = unitSystem;
  // Takes the same argument as the option above, so that the unit table and the stored unit system
  // agree.
  SetUnitTable(unitSystem, m.units);

  s.TitleBlock.Title = "Quai \xE9st pier";
  s.TitleBlock.JobNumber = "J-17";
  s.TitleBlock.DesignEngineer = "A. Engineer";
  s.TitleBlock.Client = "  Harbour Board";
  s.TitleBlock.Date = "14 Dec 2026";
  s.TitleBlock.CreationTime = "09:30:00";
  // The line break inside the text is deliberate: the results file has to put the description on
  // one line, with two blanks in place of the break.
  s.TitleBlock.Description = "Trial pile at berth 4.\r\nSecond line of notes.";

  s.Options.SoilDataSource = 1;
  s.Options.MeshGenerationMode = 2;
  s.Options.PileElementCount = 4;
  s.Options.MaxLoadSteps = 100;
  s.Options.MaxIterationsPerStep = 200;
  s.Options.MaxDeflection = 0.5;
  s.Options.ConvergenceTolerance = 0.0001;
  s.Options.InitialLoadStep = 0.1;
  // Four elements have five nodes, 0 to 4, at depths 0 to 10, which matches the pile length set
  // below.
  for (int i = 0; i <= 4; ++i) s.NodeDepths(i) = 2.5 * i;
  s.MinElementLength = 2.5;
  s.MaxElementLength = 2.5;

  // Soil: a clay over a sand; the sand's name carries a Windows-1252 byte.
  s.MaterialSets.Count = 2;
  s.MaterialSets(1).Name = "Soft grey clay";
  // The sixth value is the p-y model: 2 here, 8 for the sand.
  s.MaterialSets(1).Parameters = {16.0, 30.0, 0.005, 0.5, 0.0, 2.0, 1.5, 0.0};
  s.MaterialSets(2).Name = "Dense sand \xB5 fill";
  s.MaterialSets(2).Parameters = {19.5, 36.0, 0.0, 0.0, 24000.0, 8.0, 0.0, 0.0};
  s.Layers.Count = 2;
  s.Layers(1).Thickness = 4.0;
  s.Layers(1).MaterialSet = 1;
  s.Layers(2).Thickness = 26.0;
  s.Layers(2).MaterialSet = 2;
  s.Site.WaterTableDepth = 1.5;
  s.Site.PileTopLevel = 2.0;
  s.Site.PileBatter = 0.0;
  s.Site.GroundSlope = 5.0;

  s.CptSoundings.Count = 1;
  CptSounding& cpt = s.CptSoundings(1);
  cpt.FileName = "Berth4 CPT-01";
  cpt.ReadingCount = 3;
  const double readings[3][4] = {
      {0.5, 1.25, 12.5, 5.0}, {1.0, 2.5, 25.0, 10.0}, {1.5, 4.75, 40.0, 15.5}};
  // The store counts readings from 1 and the array from 0, hence j - 1; the columns are depth, Qc,
  // Fs and U2.
  for (int j = 1; j <= 3; ++j) {
    cpt.Depth(j) = readings[j - 1][0];
    cpt.Qc(j) = readings[j - 1][1];
    cpt.Fs(j) = readings[j - 1][2];
    cpt.U2(j) = readings[j - 1][3];
  }
  s.CptSettings(1).SoilUnitWeight = 18.0;
  s.CptSettings(1).WaterUnitWeight = 10.0;
  s.CptSettings(1).AtmosphericPressure = 101.325;
  s.CptSettings(1).Nkt = 15.0;
  s.CptProfile.Selection = 0;

  // Pile: a circular section over a user-defined one (width, I, area,
  // perimeter).
  s.Sections.Count = 2;
  PileSection& top = s.Sections(1);
  // Clears whatever the defaults left in the section, so that only the fields set here have a say.
  top = PileSection{};
  top.Kind = 1;
  top.ElasticModulus = 3.5e7;
  top.Dimensions(1) = 1.2;
  top.Length = 4.0;
  top.PoissonsRatio = 0.2;
  top.BendingStiffnessOption = 1;
  PileSection& bottom = s.Sections(2);
  bottom = PileSection{};
  bottom.Kind = 7;
  bottom.ElasticModulus = 2.0e8;
  bottom.Dimensions(1) = 0.5;
  bottom.Dimensions(2) = 0.0025;
  bottom.Dimensions(3) = 0.0125;
  bottom.Dimensions(4) = 1.75;
  bottom.Length = 6.0;
  bottom.PoissonsRatio = 0.3;
  bottom.BendingStiffnessOption = 2;
  bottom.PlasticMoment = 900.0;
  // Equals the two section lengths, 4 + 6; change them together.
  s.PileLength = 10.0;

  s.LoadCases.Count = 2;
  s.LoadCases(1) = LoadCase{};
  s.LoadCases(1).Condition = kHeadFree;
  s.LoadCases(1).AxialLoad = 500.0;
  s.LoadCases(1).ShearOrDeflection = 100.0;
  s.LoadCases(1).MomentOrRotation = 50.0;
  s.LoadCases(2) = LoadCase{};
  s.LoadCases(2).Condition = kHeadRotationalSpring;
  s.LoadCases(2).AxialLoad = 250.0;
  s.LoadCases(2).ShearOrDeflection = 80.0;
  s.LoadCases(2).MomentOrRotation = -20.0;
  s.LoadCases(2).RotationalSpring = 12000.0;

  ResultStore& r = s.Results;
  for (int n = 1; n <= 2; ++n) {
    for (int i = 0; i <= 4; ++i) {
      // Dividing by powers of two brings the values down to a small size and keeps them exact.
      r.Deflection(n)(i) = Value(1, n, i) / 1024.0;
      r.Rotation(n)(i) = Value(2, n, i) / 4096.0;
      r.BendingMoment(n)(i) = Value(3, n, i);
      r.ShearForce(n)(i) = Value(4, n, i);
      r.SoilReaction(n)(i) = Value(5, n, i);
      r.UltimateResistance(n)(i) = Value(6, n, i);
      // The factor 64 cancels the grid, leaving whole numbers such as 710 for case 1, node 0.
      r.SpringStiffness(n)(i) = Value(7, n, i) * 64.0;
      // Elements 1..4 at entries 0..3; entry 4 holds a value no row may show.
      r.BendingStiffness(n)(i) = i < 4 ? 1.0e6 * (n * 10 + i + 1) : -999.0;
    }
  }
  // Total stress is the sum of the other two at each node: 45 = 20 + 25 at node 1.
  for (int i = 0; i <= 4; ++i) {
    r.TotalVerticalStress(i) = 18.0 * 2.5 * i;
    r.EffectiveVerticalStress(i) = 8.0 * 2.5 * i;
    r.PorePressure(i) = 10.0 * 2.5 * i;
  }
  // WriteResultsFile refuses a model whose flag is not 1.
  s.ResultsAvailable = 1;
  return m;
}

std::string ReadBytes(const std::filesystem::path& path) {
  // Binary mode keeps CR LF pairs as they are on disk.
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

::testing::AssertionResult MatchesGolden(std::string_view name, const std::string& bytes) {
  const std::filesystem::path path = std::filesystem::path(QUELMAR_TEST_DATA) / "reports" / name;
  // Being set is enough, even to an empty value; the comparison is then skipped.
  if (std::getenv("QUELMAR_UPDATE_GOLDEN") != nullptr) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return ::testing::AssertionSuccess() << "written";
  }
  // A golden file that cannot be read counts as empty, so the message then reports 0 golden bytes.
  const std::string want = ReadBytes(path);
  if (want == bytes) return ::testing::AssertionSuccess();
  int line = 1;
  std::size_t i = 0;
  while (i < want.size() && i < bytes.size() && want[i] == bytes[i]) {
    if (want[i] == '\n') ++line;
    ++i;
  }
  return ::testing::AssertionFailure()
         << name << " differs from line " << line << " (byte " << i << "; golden " << want.size()
         << " bytes, written " << bytes.size() << ")";
}

// The process id keeps test programs running at the same time apart. A second call with the same
// name in one process empties the folder again.
std::filesystem::path FreshFolder(std::string_view name) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("quelmar_reports_" + std::string(name) + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace quelmar::test
