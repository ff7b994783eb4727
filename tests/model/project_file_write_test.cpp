// Writing the current version: what a save puts on disk, read -> write ->
// read -> write giving identical bytes, the explicit four bytes after each
// load-step count, bounded counts, and a save that never loses the old file.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/kvx_bytes.h"
#include "model/program_start.h"
#include "model/unit_conversion.h"
#include "model/model_consistency.h"
#include "model/pile_mesh.h"
#include "model/project_file.h"
#include "model/started_store.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

using test_store::FixedClock;
using test_store::StartedStore;

std::vector<unsigned char> FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Offset of the first occurrence of the int32 sequence `values`.
std::size_t FindInts(const std::vector<unsigned char>& bytes,
                     const std::vector<std::int32_t>& values) {
  kvx::Bytes pattern;
  for (std::int32_t v : values) pattern.Int(v);
  auto at = std::search(bytes.begin(), bytes.end(), pattern.data.begin(), pattern.data.end());
  return at == bytes.end() ? std::string::npos : static_cast<std::size_t>(at - bytes.begin());
}

TEST(ProjectFileWrite, CurrentVersionFixtureIsWrittenBackByteForByte) {
  // The fixture follows the published layout item by item, so the writer
  // must give exactly its bytes for the model it holds.
  const kvx::Bytes fixture = kvx::LaterFile(kvx::RichModel(), kvx::kV263);
  auto store = StartedStore();
  ASSERT_EQ(ReadProjectFileBytes(fixture.data, *store).Status, ProjectReadStatus::kDone);
  EXPECT_EQ(EncodeProjectFile(*store), fixture.data);
}

class RoundTrip : public ::testing::TestWithParam<std::string_view> {};

TEST_P(RoundTrip, ReadWriteReadWriteGivesIdenticalBytes) {
  // A model with every conditional item: bending options 1 to 3, a
  // user-defined p-y set, every head condition, CPT soundings, results and
  // every special analysis; read from each version.
  auto first = StartedStore();
  const ProjectReadResult r1 =
      ReadProjectFileBytes(kvx::LaterFile(kvx::RichModel(), GetParam()).data, *first);
  ASSERT_EQ(r1.Status, ProjectReadStatus::kDone) << r1.Reason;
  const std::vector<unsigned char> written = EncodeProjectFile(*first);
  EXPECT_TRUE(std::equal(written.begin(), written.begin() + 256,
                         (std::string(kvx::kV263) + std::string(237, ' ')).begin()));

  auto second = StartedStore();
  const ProjectReadResult r2 = ReadProjectFileBytes(written, *second);
  ASSERT_EQ(r2.Status, ProjectReadStatus::kDone) << r2.Reason;
  EXPECT_EQ(r2.Version, ProjectFileVersion::kV263);
  EXPECT_EQ(EncodeProjectFile(*second), written);
}

INSTANTIATE_TEST_SUITE_P(FromEveryLaterVersion, RoundTrip,
                         ::testing::Values(kvx::kV23, kvx::kV231, kvx::kV232, kvx::kV24, kvx::kV25,
                                           kvx::kV251, kvx::kV252, kvx::kV253, kvx::kV26,
                                           kvx::kV261, kvx::kV263));

TEST(ProjectFileWrite, VersionTwoPointZeroRoundTrips) {
  auto first = StartedStore();
  ASSERT_EQ(ReadProjectFileBytes(kvx::V20File(kvx::SampleV20Model()).data, *first).Status,
            ProjectReadStatus::kDone);
  const std::vector<unsigned char> written = EncodeProjectFile(*first);
  auto second = StartedStore();
  ASSERT_EQ(ReadProjectFileBytes(written, *second).Status, ProjectReadStatus::kDone);
  EXPECT_EQ(EncodeProjectFile(*second), written);
}

TEST(ProjectFileWrite, SecondHalfOfEachStepCountComesFromTheTables) {
  // Six load cases with 11..16 steps: each count is followed by the next
  // case's count, the sixth by the count the store holds for case 7.
  auto store = StartedStore();
  ASSERT_EQ(ReadProjectFileBytes(kvx::LaterFile(kvx::RichModel(), kvx::kV263).data, *store).Status,
            ProjectReadStatus::kDone);
  store->StepHistory.StepsUsed(7) = 77;
  const std::vector<unsigned char> bytes = EncodeProjectFile(*store);
  EXPECT_NE(FindInts(bytes, {11, 12, 12, 13, 13, 14, 14, 15, 15, 16, 16, 77}), std::string::npos);

  // With all 100 load cases the last count is followed by the results
  // switch, 1, not by a value from past the table.
  store->LoadCases.Count = 100;
  for (int c = 1; c <= 100; ++c) {
    store->LoadCases(c).Condition = 1;
    store->StepHistory.StepsUsed(c) = 1000 + c;
  }
  store->Options.MaxLoadSteps = 1;
  const std::vector<unsigned char> full = EncodeProjectFile(*store);
  EXPECT_NE(FindInts(full, {1001, 1002, 1002, 1003}), std::string::npos);
  EXPECT_NE(FindInts(full, {1099, 1100, 1100, 1}), std::string::npos);
}

TEST(ProjectFileWrite, CountsBeyondTheirTablesAreWrittenAtTheBound) {
  // Whatever a store holds, the writer never reads past a table and its
  // file reads back.
  auto store = StartedStore();
  store->Sections.Count = 150;
  // Rows past the first hold no kind until a section is added; a file
  // holding kind 0 is refused at opening, so every row gets one.
  for (int k = 1; k <= kMaxSections; ++k) store->Sections(k).Kind = 1;
  store->LoadCases.Count = 120;
  store->Options.PileElementCount = 400;
  store->Options.MaxLoadSteps = 5000;
  store->ResultsAvailable = 1;
  // Results must lie on the pile's mesh to be read back: an even manual
  // mesh of the 300 elements the writer keeps.
  store->Options.MeshGenerationMode = kMeshManual;
  const double length = SumOfSectionLengths(store->Sections);
  for (int i = 0; i <= 300; ++i) store->NodeDepths(i) = i * (length * (1.0 / 300));
  store->CptSoundings.Count = 11;
  store->Special.RunPushover = 1;
  store->Special.PushoverSteps = 2000;
  const std::vector<unsigned char> bytes = EncodeProjectFile(*store);
  // The load-step count as written, not as a reader that caps it reads it;
  // the items before it have fixed lengths, so it stands where it stands in
  // any file of the version.
  kvx::Bytes written;
  written.data = bytes;
  EXPECT_EQ(written.IntAt(kvx::LaterFile(kvx::RichModel(), kvx::kV263).At("load steps")), 1500);
  auto back = StartedStore();
  const ProjectReadResult result = ReadProjectFileBytes(bytes, *back);
  ASSERT_EQ(result.Status, ProjectReadStatus::kDone) << result.Reason;
  EXPECT_EQ(back->Sections.Count, 100);
  EXPECT_EQ(back->LoadCases.Count, 100);
  EXPECT_EQ(back->Options.PileElementCount, 300);
  EXPECT_EQ(back->Options.MaxLoadSteps, 1500);  // the steps of history written
  EXPECT_EQ(back->CptSoundings.Count, 10);
  EXPECT_EQ(back->Special.PushoverSteps, 1000);
}

TEST(ProjectFileWrite, NewProjectRoundTrips) {
  // The defaults of a new project: no soundings, no results, 5 material
  // sets, one load case; items 7 to 14 of the results are there anyway.
  auto store = StartedStore();
  const std::vector<unsigned char> bytes = EncodeProjectFile(*store);
  auto back = StartedStore();
  ASSERT_EQ(ReadProjectFileBytes(bytes, *back).Status, ProjectReadStatus::kDone);
  EXPECT_EQ(EncodeProjectFile(*back), bytes);
  EXPECT_EQ(back->ResultsAvailable, 0);
  EXPECT_EQ(back->Special.PileHeadStiffnessSteps, 10);
}

// The pile-head stiffness table is the one result the file holds in display
// units: kip, kip.ft and ft in an English project, SI in an SI one; the
// rotation in rad in both. The factors are fixed: the head value is divided
// by the kip factor and the moment by the kip.ft factor whatever the
// pile-head condition, which the file does not hold. Increment 1 of a free
// head loaded with 25 kip and 100 kip.ft (the moment held sign-reversed)
// deflecting 1.5425e-3 ft, held in SI as 25 × 4.4482216152605 kN,
// −100 × 1.3558179483314003 kN.m and 1.5425e-3 × 0.3048 m.
TEST(ProjectFileWrite, PileHeadStiffnessTableIsHeldInDisplayUnits) {
  constexpr double kKip = 4.4482216152605, kKipFoot = 1.3558179483314003, kFoot = 0.3048;
  auto store = StartedStore();
  store->LoadCases(1).Condition = kHeadFree;
  store->Special.PileHeadStiffnessLoadCase = 1;
  store->Special.PileHeadStiffnessSteps = 2;
  PileHeadStiffnessResults& t = store->SpecialResults.PileHeadStiffness;
  t.Condition = kHeadFree;
  t.Status(1) = 107;
  t.HeadShear(1) = 25.0 * kKip;
  t.HeadMoment(1) = -100.0 * kKipFoot;
  t.HeadRotation(1) = -0.00031;
  t.HeadDeflection(1) = 1.5425e-3 * kFoot;
  t.Status(2) = 105;  // not converged: applied values only
  t.HeadShear(2) = 50.0 * kKip;
  t.HeadMoment(2) = -200.0 * kKipFoot;
  t.HeadRotation(2) = 0.0;
  t.HeadDeflection(2) = 0.0;
  const PileHeadStiffnessResults si = t;

  // The block as a file of this layout holds it: the count, then per step
  // the status and the four values.
  auto block = [](std::initializer_list<double> first, std::initializer_list<double> second) {
    kvx::Bytes b;
    b.Int(2).Int(107);
    for (double v : first) b.Real(v);
    b.Int(105);
    for (double v : second) b.Real(v);
    return b.data;
  };
  auto find = [](const std::vector<unsigned char>& bytes, const std::vector<unsigned char>& part) {
    auto at = std::search(bytes.begin(), bytes.end(), part.begin(), part.end());
    return at == bytes.end() ? std::string::npos : static_cast<std::size_t>(at - bytes.begin());
  };
  const std::vector<unsigned char> englishBlock =
      block({25.0, -100.0, -0.00031, 1.5425e-3}, {50.0, -200.0, 0.0, 0.0});

  // English: the file holds the display values, and reads back to the SI
  // values bit for bit.
  store->Options.UnitSystem = kUnitsEnglish;
  const std::vector<unsigned char> english = EncodeProjectFile(*store);
  const std::size_t at = find(english, englishBlock);
  ASSERT_NE(at, std::string::npos);
  auto back = StartedStore();
  ASSERT_EQ(ReadProjectFileBytes(english, *back).Status, ProjectReadStatus::kDone);
  for (int k = 1; k <= 2; ++k) {
    const PileHeadStiffnessResults& r = back->SpecialResults.PileHeadStiffness;
    EXPECT_EQ(r.Status(k), si.Status(k));
    EXPECT_EQ(r.HeadShear(k), si.HeadShear(k));
    EXPECT_EQ(r.HeadMoment(k), si.HeadMoment(k));
    EXPECT_EQ(r.HeadRotation(k), si.HeadRotation(k));
    EXPECT_EQ(r.HeadDeflection(k), si.HeadDeflection(k));
  }

  // A file of the layout holding 30 kip reads as 30 kip.
  std::vector<unsigned char> other = english;
  kvx::Bytes thirty;
  thirty.Real(30.0);
  std::copy(thirty.data.begin(), thirty.data.end(), other.begin() + at + 8);
  ASSERT_EQ(ReadProjectFileBytes(other, *back).Status, ProjectReadStatus::kDone);
  EXPECT_EQ(back->SpecialResults.PileHeadStiffness.HeadShear(1), 30.0 * kKip);
  // One too large to be held in kN refuses the file, naming it.
  kvx::Bytes huge;
  huge.Real(1.0e308);
  std::copy(huge.data.begin(), huge.data.end(), other.begin() + at + 8);
  const ProjectReadResult refused = ReadProjectFileBytes(other, *back);
  EXPECT_EQ(refused.Status, ProjectReadStatus::kRefused);
  EXPECT_NE(refused.Reason.find("shear of step 1 of the pile-head stiffness"), std::string::npos)
      << refused.Reason;
  EXPECT_EQ(back->SpecialResults.PileHeadStiffness.HeadShear(1), 30.0 * kKip);

  // SI: the same store holds its SI values in the file, unchanged; switching
  // the project between the systems changes only how the file holds them.
  store->Options.UnitSystem = kUnitsSI;
  const std::vector<unsigned char> metric = EncodeProjectFile(*store);
  EXPECT_NE(find(metric, block({si.HeadShear(1), si.HeadMoment(1), -0.00031, si.HeadDeflection(1)},
                               {si.HeadShear(2), si.HeadMoment(2), 0.0, 0.0})),
            std::string::npos);
  EXPECT_EQ(find(metric, englishBlock), std::string::npos);
  ASSERT_EQ(ReadProjectFileBytes(metric, *back).Status, ProjectReadStatus::kDone);
  EXPECT_EQ(back->SpecialResults.PileHeadStiffness.HeadShear(1), si.HeadShear(1));
  EXPECT_EQ(back->SpecialResults.PileHeadStiffness.HeadDeflection(1), si.HeadDeflection(1));

  // A specified head deflection (condition 5, 0.25 ft) is the second value
  // and a specified rotation (0.002 rad) the third; the file holds them
  // with the kip and kip.ft factors all the same, as a file of the layout
  // holds every head value, and gives them back exactly.
  store->Options.UnitSystem = kUnitsEnglish;
  store->LoadCases(1).Condition = kHeadDeflectionAndRotation;
  store->Special.PileHeadStiffnessSteps = 1;
  t.Condition = kHeadDeflectionAndRotation;
  t.HeadShear(1) = 0.25 * kFoot;
  t.HeadMoment(1) = -0.002;
  const std::vector<unsigned char> given = EncodeProjectFile(*store);
  kvx::Bytes tail;
  tail.Real(-0.00031).Real(1.5425e-3);
  const std::size_t rotationAt = find(given, tail.data);
  ASSERT_NE(rotationAt, std::string::npos);
  ASSERT_GE(rotationAt, 24u);
  kvx::Bytes head;
  head.Int(1).Int(107);
  ASSERT_TRUE(std::equal(head.data.begin(), head.data.end(), given.begin() + rotationAt - 24));
  double value = 0.0, moment = 0.0;
  std::memcpy(&value, given.data() + rotationAt - 16, 8);
  std::memcpy(&moment, given.data() + rotationAt - 8, 8);
  EXPECT_EQ(value * kKip, 0.25 * kFoot);
  EXPECT_NEAR(value, 0.25 * kFoot / kKip, 1e-17);  // 0.0171303... "kip", not 0.25
  EXPECT_EQ(moment * kKipFoot, -0.002);
  EXPECT_NEAR(moment, -0.002 / kKipFoot, 1e-18);
  ASSERT_EQ(ReadProjectFileBytes(given, *back).Status, ProjectReadStatus::kDone);
  EXPECT_EQ(back->SpecialResults.PileHeadStiffness.HeadShear(1), 0.25 * kFoot);
  EXPECT_EQ(back->SpecialResults.PileHeadStiffness.HeadMoment(1), -0.002);
  EXPECT_EQ(back->SpecialResults.PileHeadStiffness.Condition, 0);
}

// A table of a specified head deflection (condition 4, load case 2) means
// the same to every reader: read while the analysis is set to a free-head
// case or to its own, it gives the SI values it was saved with, shows its
// head value as the deflection it is (the condition is not in the file, but
// the head value equal to the head's deflection tells it), and a save
// writes the same bytes.
TEST(ProjectFileWrite, PileHeadStiffnessTableMeansTheSameWhicheverLoadCaseIsChosen) {
  constexpr double kKip = 4.4482216152605, kFoot = 0.3048;
  auto store = StartedStore();
  store->Options.UnitSystem = kUnitsEnglish;
  store->LoadCases.Count = 2;
  store->LoadCases(1).Condition = kHeadFree;
  store->LoadCases(2).Condition = kHeadDeflectionAndMoment;
  store->LoadCases(2).ShearOrDeflection = 0.25 * kFoot;
  store->Special.PileHeadStiffnessLoadCase = 2;
  store->Special.PileHeadStiffnessSteps = 1;
  PileHeadStiffnessResults& t = store->SpecialResults.PileHeadStiffness;
  t.Condition = kHeadDeflectionAndMoment;
  t.Status(1) = 107;
  t.HeadShear(1) = 0.25 * kFoot;  // the specified deflection, 0.25 ft
  t.HeadMoment(1) = 0.0;
  t.HeadRotation(1) = -0.00031;
  t.HeadDeflection(1) = 0.25 * kFoot;
  // The session that ran it knows what the value is.
  EXPECT_DOUBLE_EQ(PileHeadStepToDisplay({t.HeadShear(1), 0.0, -0.00031, t.HeadDeflection(1)},
                                         PileHeadStiffnessCondition(*store), kUnitsEnglish)
                       .HeadShear,
                   0.25);
  const std::vector<unsigned char> first = EncodeProjectFile(*store);
  // The deflection in ft; the head value with the kip factor, as any head
  // value: not 0.25.
  kvx::Bytes tail;
  tail.Real(0.0).Real(-0.00031).Real(0.25);
  const auto at = std::search(first.begin(), first.end(), tail.data.begin(), tail.data.end());
  ASSERT_NE(at, first.end());
  double held = 0.0;
  std::memcpy(&held, &*(at - 8), 8);
  EXPECT_EQ(held * kKip, 0.25 * kFoot);

  for (const int loadCase : {1, 2}) {
    auto back = StartedStore();
    back->Special.PileHeadStiffnessLoadCase = loadCase;  // the new session's choice
    ASSERT_EQ(ReadProjectFileBytes(first, *back).Status, ProjectReadStatus::kDone);
    const PileHeadStiffnessResults& r = back->SpecialResults.PileHeadStiffness;
    EXPECT_EQ(r.HeadShear(1), 0.25 * kFoot) << "load case " << loadCase;
    EXPECT_EQ(r.HeadDeflection(1), 0.25 * kFoot) << "load case " << loadCase;
    EXPECT_EQ(PileHeadStiffnessCondition(*back), kHeadDeflectionAndMoment)
        << "load case " << loadCase;
    const PileHeadStepValues shown = PileHeadStepToDisplay(
        {r.HeadShear(1), r.HeadMoment(1), r.HeadRotation(1), r.HeadDeflection(1)},
        PileHeadStiffnessCondition(*back), kUnitsEnglish);
    EXPECT_DOUBLE_EQ(shown.HeadShear, 0.25) << "load case " << loadCase;
    EXPECT_EQ(shown.HeadDeflection, 0.25) << "load case " << loadCase;
    EXPECT_EQ(EncodeProjectFile(*back), first) << "load case " << loadCase;
    // Switched to SI and saved, the file holds the same SI values.
    back->Options.UnitSystem = kUnitsSI;
    auto metric = StartedStore();
    metric->Special.PileHeadStiffnessLoadCase = loadCase == 1 ? 2 : 1;
    ASSERT_EQ(ReadProjectFileBytes(EncodeProjectFile(*back), *metric).Status,
              ProjectReadStatus::kDone);
    EXPECT_EQ(metric->SpecialResults.PileHeadStiffness.HeadShear(1), 0.25 * kFoot);
  }
}

// A specified deflection of zero (condition 4) or a specified rotation with
// no deflection (condition 5, the usual way to the rotational stiffness),
// made as a run makes it in either unit system: saved, reopened with
// another load case chosen, it has the run's condition and numbers, no
// doubt, and a save writes the same bytes; switched to the other system
// and saved, it reopens the same again.
TEST(ProjectFileWrite, PileHeadStiffnessTableWithNoDeflectionReadsBackAsRun) {
  struct Row {
    int condition;
    double moment;  // kN.m, or rad under condition 5
  };
  const Row rows[] = {{kHeadDeflectionAndMoment, 50.0}, {kHeadDeflectionAndRotation, 0.001}};
  constexpr int kSteps = 5;
  for (const Row& row : rows) {
    for (const int units : {kUnitsSI, kUnitsEnglish}) {
      SCOPED_TRACE("condition " + std::to_string(row.condition) + ", units " +
                   std::to_string(units));
      auto store = StartedStore();
      store->Options.UnitSystem = units;
      store->LoadCases.Count = 2;
      store->LoadCases(1).Condition = kHeadFree;
      store->LoadCases(1).ShearOrDeflection = 80.0;
      store->LoadCases(2).Condition = row.condition;
      store->LoadCases(2).ShearOrDeflection = 0.0;
      store->LoadCases(2).MomentOrRotation = row.moment;
      store->Special.PileHeadStiffnessLoadCase = 2;
      store->Special.PileHeadStiffnessSteps = kSteps;
      PileHeadStiffnessResults& t = store->SpecialResults.PileHeadStiffness;
      t.Condition = row.condition;
      for (int k = 1; k <= kSteps; ++k) {
        const double f = static_cast<double>(k) / kSteps;
        PileHeadStepValues step{f * 0.0, f * (row.moment * -1.0), 0.0, 0.0};
        step.HeadRotation =
            row.condition == kHeadDeflectionAndRotation ? step.HeadMoment : -0.00037 * k;
        if (units != kUnitsSI) step = PileHeadStepAsFileKeepsIt(step);
        t.Status(k) = 107;
        t.HeadShear(k) = step.HeadShear;
        t.HeadMoment(k) = step.HeadMoment;
        t.HeadRotation(k) = step.HeadRotation;
        t.HeadDeflection(k) = step.HeadDeflection;
      }
      const PileHeadStiffnessResults made = t;
      const std::vector<unsigned char> saved = EncodeProjectFile(*store);
      auto back = StartedStore();
      back->Special.PileHeadStiffnessLoadCase = 1;
      ASSERT_EQ(ReadProjectFileBytes(saved, *back).Status, ProjectReadStatus::kDone);
      const auto expectAsMade = [&](const ModelStore& read, bool exact) {
        const PileHeadStiffnessResults& r = read.SpecialResults.PileHeadStiffness;
        EXPECT_EQ(r.Condition, row.condition);
        EXPECT_FALSE(r.Doubtful);
        for (int k = 1; k <= kSteps; ++k) {
          if (exact) {
            EXPECT_EQ(r.HeadMoment(k), made.HeadMoment(k)) << "increment " << k;
          } else {
            EXPECT_DOUBLE_EQ(r.HeadMoment(k), made.HeadMoment(k)) << "increment " << k;
          }
          EXPECT_EQ(r.HeadShear(k), 0.0) << "increment " << k;
          EXPECT_EQ(r.HeadRotation(k), made.HeadRotation(k)) << "increment " << k;
        }
      };
      expectAsMade(*back, true);
      EXPECT_EQ(EncodeProjectFile(*back), saved);
      back->Options.UnitSystem = units == kUnitsSI ? kUnitsEnglish : kUnitsSI;
      auto switched = StartedStore();
      switched->Special.PileHeadStiffnessLoadCase = 1;
      ASSERT_EQ(ReadProjectFileBytes(EncodeProjectFile(*back), *switched).Status,
                ProjectReadStatus::kDone);
      expectAsMade(*switched, units != kUnitsSI);
    }
  }
}

// What a file's table holds is told by the whole file: it is read as
// specified displacements only where a load case of that condition in the
// file, applied in the table's increments, gives its head values, and the
// head's response at the converged increments agrees, whatever build wrote
// it: this build writes every head value with the kip factor (a specified
// deflection and the deflection then come back a few units in the last
// place apart), earlier builds wrote a specified deflection in ft and a
// specified rotation as it is. A failed increment keeps its applied values
// but no response. Values that agree with the response by chance read as
// the forces the file's load case gives; a table that cannot be told apart
// is shown as the file holds it and marked doubtful; one no run made is
// not.
TEST(ProjectFileWrite, PileHeadStiffnessTableIsReadAsItsFileTells) {
  constexpr double kKip = 4.4482216152605, kKipFoot = 1.3558179483314003, kFoot = 0.3048;
  struct Step {
    int status;
    double value, moment, rotation, deflection;  // as the file holds them
  };
  struct FileCase {
    int condition;
    double value, moment;  // SI, as the load case holds them
  };
  struct Case {
    const char* name;
    int units;
    std::vector<Step> steps;
    std::vector<FileCase> loadCases;
    int condition;
    bool doubtful;
    double valueFactor, momentFactor;  // file to SI
    double shownValue;                 // of increment 1, in the file's units
  };
  // 0.014912980076498031 m given, 0.014912980076498029 m found: the values
  // a run of 0.0978542 ft in 2 increments records.
  const double d = 0.014912980076498029, v = std::nextafter(d, 1.0);
  const double d2 = 2.0 * d, v2 = std::nextafter(d2, 0.0);
  const double d3 = 3.0 * d;
  // A free head on a linear pile whose shear in kN equals its deflection in
  // m at every increment: 0.001 ft a third, under a large moment.
  const double x = 0.003 * kFoot;
  const auto third = [](int k, double value) { return (k / 3.0) * value; };
  // A specified deflection below the smallest normal number.
  const double tiny = 3.0e-310;
  const Case cases[] = {
      {"this build, a specified deflection",
       kUnitsEnglish,
       {{107, v / kKip, -10.0, -0.0003, d / kFoot}, {107, v2 / kKip, -20.0, -0.0006, d2 / kFoot}},
       {{kHeadFree, 10.0, 5.0}, {kHeadDeflectionAndMoment, d2, 20.0 * kKipFoot}},
       kHeadDeflectionAndMoment,
       false,
       kKip,
       kKipFoot,
       d / kFoot},
      {"this build, SI",
       kUnitsSI,
       {{107, v, -810.0, -0.0003, d}, {107, v2, -1620.0, -0.0006, d2}},
       {{kHeadDeflectionAndMoment, d2, 1620.0}},
       kHeadDeflectionAndMoment,
       false,
       1.0,
       1.0,
       d},
      {"this build, a specified rotation beside a failed increment",
       kUnitsEnglish,
       {{107, v / kKip, -0.0002 / kKipFoot, -0.0002, d / kFoot},
        {105, v2 / kKip, -0.0004 / kKipFoot, 0.0, 0.0},
        {107, d3 / kKip, -0.0006 / kKipFoot, -0.0006, d3 / kFoot}},
       {{kHeadDeflectionAndRotation, d3, 0.0006}},
       kHeadDeflectionAndRotation,
       false,
       kKip,
       kKipFoot,
       d / kFoot},
      {"an earlier build, a specified deflection in ft",
       kUnitsEnglish,
       {{107, 0.0489, -10.0, -0.0003, 0.0489}, {107, 0.0978, -20.0, -0.0006, 0.0978}},
       {{kHeadDeflectionAndMoment, 0.0978 * kFoot, 20.0 * kKipFoot}},
       kHeadDeflectionAndMoment,
       false,
       kFoot,
       kKipFoot,
       0.0489},
      {"an earlier build, a specified rotation as it is",
       kUnitsEnglish,
       {{107, 0.0489, -0.0002, -0.0002, 0.0489}, {107, 0.0978, -0.0004, -0.0004, 0.0978}},
       {{kHeadDeflectionAndRotation, 0.0978 * kFoot, 0.0004}},
       kHeadDeflectionAndRotation,
       false,
       kFoot,
       1.0,
       0.0489},
      {"forces",
       kUnitsEnglish,
       {{107, 25.0, -100.0, -0.00031, 1.5425e-3}, {105, 50.0, -200.0, 0.0, 0.0}},
       {{kHeadFree, 50.0 * kKip, 200.0 * kKipFoot}},
       0,
       false,
       kKip,
       kKipFoot,
       25.0},
      {"no converged increment, no load case that gives it",
       kUnitsEnglish,
       {{105, 0.5, -0.01, 0.0, 0.0}, {104, 1.0, -0.02, 0.0, 0.0}},
       {{kHeadFree, 10.0, 5.0}},
       0,
       true,
       kKip,
       kKipFoot,
       0.5},
      {"increments that disagree",
       kUnitsEnglish,
       {{107, 0.0489, -10.0, -0.0003, 0.0489}, {107, 0.25, -20.0, -0.0006, 0.0979}},
       {{kHeadFree, 10.0, 5.0}},
       0,
       true,
       kKip,
       kKipFoot,
       0.0489},
      // The usual way to the rotational stiffness: every head value zero,
      // the rotation column told by its own agreement.
      {"a specified rotation with no deflection",
       kUnitsEnglish,
       {{107, 0.0, -0.0002 / kKipFoot, -0.0002, 0.0},
        {107, 0.0, -0.0004 / kKipFoot, -0.0004, 0.0},
        {107, 0.0, -0.0006 / kKipFoot, -0.0006, 0.0}},
       {{kHeadFree, 10.0, 5.0}, {kHeadDeflectionAndRotation, 0.0, 0.0006}},
       kHeadDeflectionAndRotation,
       false,
       kKip,
       kKipFoot,
       0.0},
      {"a specified deflection of zero",
       kUnitsEnglish,
       {{107, 0.0, -10.0, -0.0003, 0.0}, {107, 0.0, -20.0, -0.0006, 0.0}},
       {{kHeadDeflectionAndMoment, 0.0, 20.0 * kKipFoot}},
       kHeadDeflectionAndMoment,
       false,
       kKip,
       kKipFoot,
       0.0},
      {"a shear in kN equal to the deflection in m",
       kUnitsEnglish,
       {{107, third(1, x) / kKip, -500.0, -0.002, third(1, x) / kFoot},
        {107, third(2, x) / kKip, -1000.0, -0.004, third(2, x) / kFoot},
        {107, third(3, x) / kKip, -1500.0, -0.006, third(3, x) / kFoot}},
       {{kHeadFree, x, 1500.0 * kKipFoot}},
       0,
       false,
       kKip,
       kKipFoot,
       third(1, x) / kKip},
      {"one increment, a moment equal to the rotation it gives",
       kUnitsEnglish,
       {{107, d / kKip, -0.0031 / kKipFoot, -0.0031, d / kFoot}},
       {{kHeadDeflectionAndMoment, d, 0.0031}},
       kHeadDeflectionAndMoment,
       false,
       kKip,
       kKipFoot,
       d / kFoot},
      {"rotations equal to the moments at one increment only",
       kUnitsEnglish,
       {{107, third(1, d3) / kKip, -0.0002 / kKipFoot, -0.0002, third(1, d3) / kFoot},
        {107, third(2, d3) / kKip, -0.0004 / kKipFoot, -0.0005, third(2, d3) / kFoot},
        {107, d3 / kKip, -0.0006 / kKipFoot, -0.0009, d3 / kFoot}},
       {{kHeadDeflectionAndRotation, d3, 0.0006}, {kHeadDeflectionAndMoment, d3, 0.0006}},
       kHeadDeflectionAndMoment,
       false,
       kKip,
       kKipFoot,
       third(1, d3) / kFoot},
      {"a specified deflection below the smallest normal number",
       kUnitsEnglish,
       {{107, (0.5 * tiny) / kKip, -10.0, -0.0003, (0.5 * tiny) / kFoot},
        {107, tiny / kKip, -20.0, -0.0006, tiny / kFoot}},
       {{kHeadDeflectionAndMoment, tiny, 20.0 * kKipFoot}},
       kHeadDeflectionAndMoment,
       false,
       kKip,
       kKipFoot,
       (0.5 * tiny) / kFoot},
      // A load case of either kind gives the table: the values stand as the
      // file holds them, read as forces, and the doubt stays.
      {"a specified deflection that a free head's case of the same numbers gives too",
       kUnitsEnglish,
       {{107, v / kKip, -10.0, -0.0003, d / kFoot}, {107, v2 / kKip, -20.0, -0.0006, d2 / kFoot}},
       {{kHeadDeflectionAndMoment, d2, 20.0 * kKipFoot}, {kHeadFree, d2, 20.0 * kKipFoot}},
       0,
       true,
       kKip,
       kKipFoot,
       v / kKip},
      // A rotational spring's case with the same head values but another
      // moment gives no table of forces: its moment counts.
      {"a specified deflection beside a rotational spring's case of another moment",
       kUnitsEnglish,
       {{107, v / kKip, -10.0, -0.0003, d / kFoot}, {107, v2 / kKip, -20.0, -0.0006, d2 / kFoot}},
       {{kHeadRotationalSpring, d2, 35.0 * kKipFoot},
        {kHeadDeflectionAndMoment, d2, 20.0 * kKipFoot}},
       kHeadDeflectionAndMoment,
       false,
       kKip,
       kKipFoot,
       d / kFoot},
      {"never run",
       kUnitsEnglish,
       {{0, 0.0, 0.0, 0.0, 0.0}, {0, 0.0, 0.0, 0.0, 0.0}},
       {{kHeadFree, 10.0, 5.0}},
       0,
       false,
       kKip,
       kKipFoot,
       0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.steps.size());
    auto store = StartedStore();
    store->Options.UnitSystem = c.units;
    store->LoadCases.Count = static_cast<int>(c.loadCases.size());
    for (std::size_t i = 0; i < c.loadCases.size(); ++i) {
      LoadCase& lc = store->LoadCases(static_cast<int>(i) + 1);
      lc.Condition = c.loadCases[i].condition;
      lc.ShearOrDeflection = c.loadCases[i].value;
      lc.MomentOrRotation = c.loadCases[i].moment;
    }
    store->Special.PileHeadStiffnessSteps = n;
    PileHeadStiffnessResults& t = store->SpecialResults.PileHeadStiffness;
    kvx::Bytes written, held;
    written.Int(n);
    held.Int(n);
    for (int k = 1; k <= n; ++k) {
      const Step& step = c.steps[static_cast<std::size_t>(k - 1)];
      t.Status(k) = step.status;
      t.HeadShear(k) = 1000.0 + k;  // stand-ins, replaced in the file below
      t.HeadMoment(k) = 2000.0 + k;
      t.HeadRotation(k) = 0.5 + k;
      t.HeadDeflection(k) = 3000.0 + k;
      const PileHeadStepValues w = PileHeadStepToFile(
          {t.HeadShear(k), t.HeadMoment(k), t.HeadRotation(k), t.HeadDeflection(k)}, c.units);
      written.Int(step.status).Real(w.HeadShear).Real(w.HeadMoment).Real(w.HeadRotation);
      written.Real(w.HeadDeflection);
      held.Int(step.status).Real(step.value).Real(step.moment).Real(step.rotation);
      held.Real(step.deflection);
    }
    std::vector<unsigned char> bytes = EncodeProjectFile(*store);
    const auto at =
        std::search(bytes.begin(), bytes.end(), written.data.begin(), written.data.end());
    ASSERT_NE(at, bytes.end());
    std::copy(held.data.begin(), held.data.end(), at);

    for (const int chosen : {1, 2}) {
      auto back = StartedStore();
      back->Special.PileHeadStiffnessLoadCase = chosen;
      ASSERT_EQ(ReadProjectFileBytes(bytes, *back).Status, ProjectReadStatus::kDone);
      const PileHeadStiffnessResults& r = back->SpecialResults.PileHeadStiffness;
      EXPECT_EQ(r.Condition, c.condition);
      EXPECT_EQ(r.Doubtful, c.doubtful);
      for (int k = 1; k <= n; ++k) {
        const Step& step = c.steps[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(r.Status(k), step.status) << "increment " << k;
        EXPECT_EQ(r.HeadShear(k), step.value * c.valueFactor) << "increment " << k;
        EXPECT_EQ(r.HeadMoment(k), step.moment * c.momentFactor) << "increment " << k;
        EXPECT_EQ(r.HeadRotation(k), step.rotation) << "increment " << k;
        EXPECT_EQ(r.HeadDeflection(k), step.deflection * (c.units == kUnitsSI ? 1.0 : kFoot))
            << "increment " << k;
      }
      // The head value of increment 1 as the windows show it: a specified
      // deflection in ft (or m), else as the file holds it.
      const PileHeadStepValues shown = PileHeadStepToDisplay(
          {r.HeadShear(1), r.HeadMoment(1), r.HeadRotation(1), r.HeadDeflection(1)},
          PileHeadStiffnessCondition(*back), c.units);
      EXPECT_NEAR(shown.HeadShear, c.shownValue, 1e-15);
    }
  }
}

class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("quelmar_kvx_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    target_ = folder_ / "project.kvx";
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::size_t FilesInFolder() const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
  }
  fs::path folder_;
  fs::path target_;
};

TEST_F(SaveTest, SaveWritesTheModelWithTheDayOfSaving) {
  auto store = StartedStore();
  const ProjectWriteStatus status = WriteProjectFile(target_, *store, {2031, 1, 9, 0, 0, 0});
  ASSERT_EQ(status, ProjectWriteStatus::kDone);
  EXPECT_EQ(store->TitleBlock.Date.Trimmed(), "09/01/2031");
  const std::vector<unsigned char> onDisk = FileBytes(target_);
  EXPECT_EQ(onDisk, EncodeProjectFile(*store));
  EXPECT_EQ(std::string(onDisk.begin() + 709, onDisk.begin() + 719), "09/01/2031");
  EXPECT_EQ(FilesInFolder(), 1u);  // no temporary file left behind

  auto back = StartedStore();
  const ProjectReadResult result = ReadProjectFile(target_.string(), *back);
  ASSERT_EQ(result.Status, ProjectReadStatus::kDone) << result.Reason;
  EXPECT_EQ(back->TitleBlock.Date.Trimmed(), "09/01/2031");
}

TEST_F(SaveTest, SaveThatCannotCreateSaysSo) {
  auto store = StartedStore();
  EXPECT_EQ(WriteProjectFile((folder_ / "no such folder" / "p.kvx").string(), *store, FixedClock()),
            ProjectWriteStatus::kCannotCreate);
  EXPECT_EQ(WriteProjectFile(fs::path(), *store, FixedClock()), ProjectWriteStatus::kCannotCreate);
  EXPECT_EQ(FilesInFolder(), 0u);
}

TEST_F(SaveTest, FailedWriteKeepsThePreviousFile) {
  // A file-size limit makes the write fail part-way, as a full disk would.
  std::ofstream(target_, std::ios::binary) << "previous project";
  auto store = StartedStore();
  ASSERT_EQ(ReadProjectFileBytes(kvx::LaterFile(kvx::RichModel(), kvx::kV263).data, *store).Status,
            ProjectReadStatus::kDone);
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const ProjectWriteStatus status = WriteProjectFile(target_.string(), *store, FixedClock());
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(status, ProjectWriteStatus::kWriteFailed);
  const std::vector<unsigned char> kept = FileBytes(target_);
  EXPECT_EQ(std::string(kept.begin(), kept.end()), "previous project");
  EXPECT_EQ(FilesInFolder(), 1u);
}

// A folder, a FIFO and a device are no project: opening one is refused at
// once (a FIFO with no writer would otherwise hold the read for ever), and
// a save to one writes nothing and leaves it what it was.
TEST_F(SaveTest, OpeningWhatIsNoFileIsMessageAWithTheSystemsReason) {
  fs::create_directories(folder_ / "folder.kvx");
  ASSERT_EQ(::mkfifo((folder_ / "pipe.kvx").c_str(), 0600), 0);
  const struct {
    fs::path path;
    const char* reason;
  } cases[] = {
      {folder_ / "missing.kvx", "No such file or directory"},
      {folder_ / "folder.kvx", "the path names a folder, not a file"},
      {folder_ / "pipe.kvx", "the path names a FIFO (named pipe), not a file"},
      {"/dev/null", "the path names a device, not a file"},
      {folder_ / "missing" / "p.kvx", "No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    auto store = StartedStore();
    const ProjectReadResult result = ReadProjectFile(c.path, *store);
    EXPECT_EQ(result.Status, ProjectReadStatus::kCannotOpen);
    EXPECT_EQ(result.Refusal, ProjectFileMessage::kCannotOpen);
    EXPECT_EQ(result.Reason, c.reason);
  }
}

TEST_F(SaveTest, SavingOverWhatIsNoFileWritesNothing) {
  fs::create_directories(folder_ / "folder.kvx");
  ASSERT_EQ(::mkfifo((folder_ / "pipe.kvx").c_str(), 0600), 0);
  fs::create_symlink(folder_ / "pipe.kvx", folder_ / "link.kvx");
  for (const char* name : {"folder.kvx", "pipe.kvx", "link.kvx"}) {
    SCOPED_TRACE(name);
    auto store = StartedStore();
    std::string reason;
    EXPECT_EQ(WriteProjectFile(folder_ / name, *store, FixedClock(), &reason),
              ProjectWriteStatus::kNotAFile);
    EXPECT_NE(reason.find("not a file"), std::string::npos) << reason;
  }
  EXPECT_TRUE(fs::is_directory(folder_ / "folder.kvx"));
  EXPECT_TRUE(fs::is_empty(folder_ / "folder.kvx"));
  EXPECT_TRUE(fs::is_fifo(folder_ / "pipe.kvx"));
  EXPECT_EQ(FilesInFolder(), 3u);  // no temporary file left behind
}

// A store whose file runs to several megabytes (every load case, every load
// step), so that a write fails in a piece of a megabyte, not at the close.
std::unique_ptr<ModelStore> LargeStore() {
  auto store = StartedStore();
  store->LoadCases.Count = kMaxLoadCases;
  for (int c = 2; c <= kMaxLoadCases; ++c) store->LoadCases(c) = store->LoadCases(1);
  store->Options.MaxLoadSteps = kMaxLoadSteps;
  store->ResultsAvailable = 1;
  return store;
}

// Whatever the size of the piece that failed, the save names the system's
// reason: a file-size limit gives "File too large".
TEST_F(SaveTest, FailedLargeWriteNamesTheSystemsReason) {
  std::ofstream(target_, std::ios::binary) << "previous project";
  auto store = LargeStore();
  ASSERT_GT(EncodeProjectFile(*store).size(), std::size_t{3} << 20);
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = std::size_t{3} << 19;  // 1.5 MB: the second piece fails
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string reason;
  const ProjectWriteStatus status = WriteProjectFile(target_, *store, FixedClock(), &reason);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_EQ(status, ProjectWriteStatus::kWriteFailed);
  EXPECT_EQ(reason, "File too large");
  const std::vector<unsigned char> kept = FileBytes(target_);
  EXPECT_EQ(std::string(kept.begin(), kept.end()), "previous project");
  EXPECT_EQ(FilesInFolder(), 1u);
}

// A full disk: a file system of one megabyte of its own, mounted where only
// this test's child process sees it (which needs the right to mount; the
// test is skipped without it).
TEST_F(SaveTest, FullDiskOnALargeProjectNamesNoSpaceLeft) {
  const fs::path small = folder_ / "small";
  fs::create_directories(small);
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeEnds[0]);
    std::string said = "cannot mount";
    if (::unshare(CLONE_NEWNS) == 0 &&
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
        ::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=1m") == 0) {
      auto store = LargeStore();
      std::string reason;
      const ProjectWriteStatus status =
          WriteProjectFile(small / "large.kvx", *store, FixedClock(), &reason);
      said = status == ProjectWriteStatus::kWriteFailed ? reason : "not refused";
      std::error_code ec;
      if (fs::exists(small / "large.kvx", ec) ||
          fs::directory_iterator(small, ec) != fs::directory_iterator())
        said += " (something was left behind)";
    }
    (void)!::write(pipeEnds[1], said.data(), said.size());
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  std::string said;
  char buffer[256];
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    said.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (said == "cannot mount") GTEST_SKIP() << "no right to mount a small file system here";
  EXPECT_EQ(said, "No space left on device");
}

// The writer never writes a number the reader refuses: a save that meets
// one refuses, naming the item, and leaves the old file and no other.
TEST_F(SaveTest, ASaveMeetingANumberThatIsNotFiniteRefusesAndKeepsTheOldFile) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    void (*spoil)(ModelStore&, double);
    double value;
    const char* named;
  } cases[] = {
      {[](ModelStore& s, double v) { s.Options.MaxDeflection = v; }, -inf,
       "the analysis options (the section \"Option\") holds a number that is not finite (-inf)"},
      {[](ModelStore& s, double v) { s.Layers(1).Thickness = v; }, nan,
       "soil layer 1 (the section \"Soil\") holds a number that is not finite (nan)"},
      {[](ModelStore& s, double v) {
         s.CptSoundings.Count = 1;
         s.CptSoundings(1).ReadingCount = 3;
         s.CptSoundings(1).Fs(2) = v;
       },
       inf,
       "reading 2 of CPT sounding 1 (the section \"CPT\") holds a number that is not "
       "finite (inf)"},
      {[](ModelStore& s, double v) { s.LoadCases(1).ShearOrDeflection = v; }, nan,
       "load case 1 (the section \"Pile Head Load\")"},
      {[](ModelStore& s, double v) {
         s.ResultsAvailable = 1;
         s.Results.Deflection(1)(3) = v;
       },
       inf, "the results of load case 1 (the section \"Results\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    auto store = StartedStore();
    ASSERT_EQ(WriteProjectFile(target_, *store, FixedClock()), ProjectWriteStatus::kDone);
    const std::vector<unsigned char> before = FileBytes(target_);
    c.spoil(*store, c.value);
    std::string why;
    EXPECT_EQ(WriteProjectFile(target_, *store, FixedClock(), &why),
              ProjectWriteStatus::kNotFinite);
    EXPECT_NE(why.find(c.named), std::string::npos) << why;
    EXPECT_EQ(FileBytes(target_), before);
    EXPECT_EQ(FilesInFolder(), 1u);
    std::string none;
    (void)EncodeProjectFile(*StartedStore(), &none);
    EXPECT_EQ(none, "");
  }
}

// Nor does a save ever put a file that Open refuses in place of the one on
// disk: finite values the reader refuses (a material set no layer uses
// included) are named in the reader's own words, and the file stays as it
// was until the value is mended.
TEST_F(SaveTest, ASaveThatOpenWouldRefuseKeepsTheFileOnDisk) {
  struct Case {
    void (*spoil)(ModelStore&, double);
    double value;
    const char* refusal;
  } cases[] = {
      {[](ModelStore& s, double v) {
         s.MaterialSets.Count = 6;
         s.MaterialSets(6).Parameters[kParamPyModelId] = v;
       },
       99.0,
       "the p-y model code of material set 6 is 99; it must be a whole number between 1 and 33"},
      {[](ModelStore& s, double v) { s.MaterialSets(3).Parameters[kParamPyModelId] = v; }, -1e300,
       "the p-y model code of material set 3 is -1e+300; it must be a whole number between 1 and "
       "33"},
      {[](ModelStore& s, double v) { s.Options.InitialLoadStep = v; }, 0.0,
       "the initial load step of the analysis options is 0; it must be greater than 0 and at most "
       "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal);
    auto store = StartedStore();
    ASSERT_EQ(WriteProjectFile(target_, *store, FixedClock()), ProjectWriteStatus::kDone);
    const std::vector<unsigned char> before = FileBytes(target_);
    auto good = StartedStore();
    ASSERT_EQ(ReadProjectFile(target_, *good).Status, ProjectReadStatus::kDone);

    c.spoil(*store, c.value);
    std::string why;
    EXPECT_EQ(WriteProjectFile(target_, *store, {2031, 1, 9, 0, 0, 0}, &why),
              ProjectWriteStatus::kWouldNotOpen);
    EXPECT_EQ(why, c.refusal);
    EXPECT_EQ(FileBytes(target_), before);
    EXPECT_EQ(FilesInFolder(), 1u);
    // What was refused is what Open says of those bytes.
    EXPECT_EQ(ProjectFileRefusal(EncodeProjectFile(*store)), c.refusal);

    // Mended, the project saves again.
    c.spoil(*store, 1.0);
    ASSERT_EQ(WriteProjectFile(target_, *store, {2031, 1, 9, 0, 0, 0}), ProjectWriteStatus::kDone);
    EXPECT_NE(FileBytes(target_), before);
  }
}

TEST_F(SaveTest, SaveKeepsTheFilesModeAndFollowsALink) {
  // The project is reached through a link in another folder; its mode is
  // 640. Saving through the link writes the project and keeps both.
  auto store = StartedStore();
  ASSERT_EQ(WriteProjectFile(target_, *store, FixedClock()), ProjectWriteStatus::kDone);
  fs::permissions(target_, fs::perms(0640));
  fs::create_directories(folder_ / "links");
  const fs::path link = folder_ / "links" / "project.kvx";
  fs::create_symlink(target_, link);
  store->Layers(1).Thickness = 17.25;
  ASSERT_EQ(WriteProjectFile(link, *store, FixedClock()), ProjectWriteStatus::kDone);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
  EXPECT_EQ(fs::status(target_).permissions() & fs::perms::mask, fs::perms(0640));
  auto back = StartedStore();
  ASSERT_EQ(ReadProjectFile(target_, *back).Status, ProjectReadStatus::kDone);
  EXPECT_EQ(back->Layers(1).Thickness, 17.25);
}

TEST_F(SaveTest, LargeFileIsReadWhole) {
  // A file of several megabytes (full step history of 100 load cases) goes
  // through the kit's reads in pieces and comes back whole.
  auto store = StartedStore();
  store->ResultsAvailable = 1;
  store->LoadCases.Count = 100;
  for (int c = 1; c <= 100; ++c) store->LoadCases(c).Condition = 1;
  store->Options.MaxLoadSteps = 1500;
  store->StepHistory.StepValues(100)(1500, 3) = 42.5;
  ASSERT_EQ(WriteProjectFile(target_.string(), *store, FixedClock()), ProjectWriteStatus::kDone);
  EXPECT_GT(fs::file_size(target_), 3'600'000u);
  auto back = StartedStore();
  const ProjectReadResult result = ReadProjectFile(target_.string(), *back);
  ASSERT_EQ(result.Status, ProjectReadStatus::kDone) << result.Reason;
  EXPECT_EQ(back->StepHistory.StepValues(100)(1500, 3), 42.5);
  EXPECT_EQ(EncodeProjectFile(*back), FileBytes(target_));
}

}  // namespace
}  // namespace quelmar
