// Every item a project file holds is kept within what the program can use:
// a code, switch, status or kind outside its table is refused at opening,
// naming the item and the value; a number outside its rule is refused at
// opening (where the rule says so) or by the check a run makes first,
// naming the item; and every item the reader reads has its rule, table or
// written reason. A refused file is left byte for byte as it was, and so is
// the model it was read over.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/codes.h"
#include "model/kvx_bytes.h"
#include "model/model_value_check.h"
#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/project_file.h"
#include "model/project_file_bytes.h"
#include "model/project_file_layout.h"
#include "model/project_item_rules.h"
#include "model/started_store.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

using test_store::FixedClock;
using test_store::StartedStore;

// A small model that uses the conditional items the cases change: a
// plastic-moment and a moment-curvature section, a user-defined p-y set, a
// CPT sounding, results, every special analysis with two steps, the design
// approach on.
std::unique_ptr<ModelStore> SmallModel() {
  // The project-start model supplies valid values for whatever is not set here, so a case that
  // changes one item should be refused for that item alone. Sections, material sets, soundings and
  // their points are numbered from 1.
  auto s = StartedStore();
  s->Sections.Count = 3;
  // Sections 2 and 3 start as full copies of section 1 and then differ in the bending option
  // alone, which keeps their dimensions as valid as the first one's. The moment-curvature case
  // later changes a pair of section 3.
  s->Sections(2) = s->Sections(1);
  s->Sections(2).BendingStiffnessOption = kBendingPlasticMoment;
  s->Sections(3) = s->Sections(1);
  s->Sections(3).BendingStiffnessOption = kBendingMomentCurvature;
  s->MaterialSets.Count = 2;
  s->MaterialSets(2) = s->MaterialSets(1);
  // The model id is stored among the set's numeric parameters. Set 2 carries the user-defined
  // curve, so the cases that spoil a p-y point or the user Pu address set 2 and leave set 1 alone.
  s->MaterialSets(2).Parameters[kParamPyModelId] = project_tags::kUserDefinedPyModel;
  // Only point 2 is given values; point 1 keeps what was copied from set 1. The refusals expected
  // below therefore name point 2.
  s->MaterialSets(2).UserPointCount = 2;
  s->MaterialSets(2).UserDeflection(2) = 0.05;
  s->MaterialSets(2).UserResistance(2) = 1.0;
  s->CptSoundings.Count = 1;
  // Two readings, with the depth of the second set to 1.0 m. The depth cases overwrite reading 2
  // and the sleeve-friction case reading 1, so both must exist.
  s->CptSoundings(1).ReadingCount = 2;
  s->CptSoundings(1).Depth(2) = 1.0;
  s->CptSoundings(1).Qc(1) = s->CptSoundings(1).Qc(2) = 5.0;
  s->ResultsAvailable = 1;
  SpecialAnalysisSettings& sp = s->Special;
  sp.RunStrengthReduction = sp.RunPushover = sp.RunLengthVariation = sp.RunPileHeadStiffness = 1;
  // Two steps for each analysis give the step-status cases an entry to spoil: they write Status(1)
  // of one analysis and Status(2) of another.
  sp.StrengthReductionSteps = sp.PushoverSteps = sp.LengthVariationSteps =
      sp.PileHeadStiffnessSteps = 2;
  s->DesignApproaches.DesignApproachEnabled = 1;
  // The stored results lie on the mesh of these three sections.
  ComputeNodeCoordinates(*s);
  return s;
}

std::vector<unsigned char> FileBytes(const fs::path& path) {
  // Binary mode keeps the bytes free of newline translation. A file that cannot be opened yields
  // an empty vector, which then fails the comparison with the bytes written.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test its own scratch directory and the round trip from model to file to opened model.
// Open() reports the outcome as one string, so a case needs to state only the change and the
// expected text.
class StoredValueRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the path, so tests of this fixture run side by side in
    // separate processes do not share a directory.
    dir_ = fs::temp_directory_path() /
           ("quelmar-stored-rules-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // An aborted run never reaches TearDown, so what it left behind is cleared here before the
    // directory is made anew.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The model `change` makes of the small model, saved and opened over a
  // new project: "" when the file opens and a run takes it, else "reader: "
  // or "run: " and the refusal. A refused file leaves both the file and the
  // model it was read over as they were.
  std::string Open(void (*change)(ModelStore&)) {
    // The change is applied after SmallModel has computed the node coordinates, and they are not
    // computed again. A change to the pile's geometry would therefore leave stored results that no
    // longer lie on the mesh.
    auto model = SmallModel();
    change(*model);
    // These bytes serve twice: they are written as the file, and they are the reference for the
    // check that opening left the file alone.
    const std::vector<unsigned char> bytes = EncodeProjectFile(*model);
    const fs::path path = dir_ / "case.nvx";
    {
      // The inner block closes the stream, and so flushes it, before the reader opens the path.
      // Truncation matters because the cases of one test reuse the same file name, and a shorter
      // file would otherwise keep the tail of the previous one.
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
    }
    // The file is read over a fresh start model, not over the changed one, so a bad value found
    // later can only have come through the file.
    auto opened = StartedStore();
    // The encoded form stands in for a comparison field by field: it covers what a project file
    // holds, and model state that is not encoded would go unnoticed.
    const std::vector<unsigned char> before = EncodeProjectFile(*opened);
    const ProjectReadResult read = ReadProjectFile(path, *opened);
    // Checked before the status is looked at, so it applies to accepted and refused files alike.
    // As an EXPECT it records the failure and still lets the refusal be returned.
    EXPECT_EQ(FileBytes(path), bytes) << "the file was changed";
    // Whatever status is not kDone counts as a refusal by the reader, whatever its cause. The part
    // of the text a case expects is what ties the refusal to the right item.
    if (read.Status != ProjectReadStatus::kDone) {
      EXPECT_EQ(EncodeProjectFile(*opened), before) << "a refused file changed the model";
      return "reader: " + read.Reason;
    }
    // The check looks at the opened model, so a "run: " refusal also shows that the reader
    // accepted the value and carried it through. For a surcharge of 1e300 the reader returns kDone
    // and the sentence found here still says 1e+300.
    const ModelValueProblem run = FindImpossibleModelValue(*opened, ModelValueScope::kRun);
    return run.Found() ? "run: " + run.Sentence() : std::string();
  }

  fs::path dir_;
};

// The change is a plain function pointer, so the lambdas in the tables must not capture anything;
// what they need comes from the model passed in.
struct Case {
  const char* what;
  void (*change)(ModelStore&);
  const char* refusal;  // the start ("reader: ", "run: ") and a part naming item and value
  const char* naming;
};

void ExpectRefused(const Case& c, const std::string& refusal) {
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. If
  // the value is accepted, the refusal is "" and both expectations fail, which makes a missing
  // refusal visible.
  EXPECT_EQ(refusal.rfind(c.refusal, 0), 0u) << c.what << ": " << refusal;
  EXPECT_NE(refusal.find(c.naming), std::string::npos) << c.what << ": " << refusal;
}

// The baseline for the tables below: if the unchanged model were refused, their refusals would say
// nothing about the value a case puts in.
TEST_F(StoredValueRulesTest, TheSmallModelOpensAndRuns) {
  EXPECT_EQ(Open([](ModelStore&) {}), "");
}

TEST_F(StoredValueRulesTest, ACodeOutsideItsTableIsRefusedAtOpeningNamingItAndItsValue) {
  // Where a text includes a byte offset, such as 2095 for the mesh mode, it also pins the item's
  // place in this model's file, so a change to what is written ahead of it moves the number. The
  // step statuses use INT_MAX and INT_MIN to cover both ends of the int range.
  const Case cases[] = {
      {"unit system", [](ModelStore& s) { s.Options.UnitSystem = 9; },
       "reader: ", "the unit system is 9 at byte"},
      {"pile type", [](ModelStore& s) { s.PileType = 9; }, "reader: ", "the pile type is 9"},
      {"mesh mode", [](ModelStore& s) { s.Options.MeshGenerationMode = 7; },
       "reader: ", "the mesh generation mode is 7 at byte 2095; it must be 1 or 2"},
      {"mesh density", [](ModelStore& s) { s.Options.MeshDensity = 6; },
       "reader: ", "the mesh density is 6"},
      {"section kind", [](ModelStore& s) { s.Sections(1).Kind = 8; },
       "reader: ", "the kind of a pile section is 8"},
      {"bending option 0", [](ModelStore& s) { s.Sections(1).BendingStiffnessOption = 0; },
       "reader: ", "the bending option of a pile section is 0 at byte 2183; it must be 1, 2 or 3"},
      {"bending option 4", [](ModelStore& s) { s.Sections(1).BendingStiffnessOption = 4; },
       "reader: ", "the bending option of a pile section is 4"},
      {"layering correction", [](ModelStore& s) { s.Site.SoilLayeringCorrection = 0; },
       "reader: ", "the soil-layering correction is 0"},
      {"group effect", [](ModelStore& s) { s.Site.GroupEffectOption = 7; },
       "reader: ", "the group-effect option is 7"},
      {"point loads included", [](ModelStore& s) { s.LoadCases(1).PointLoadIncluded = -1; },
       "reader: ", "the point-load switch of a load case is -1"},
      {"line loads included", [](ModelStore& s) { s.LoadCases(1).LineLoadIncluded = 2; },
       "reader: ", "the line-load switch of a load case is 2"},
      {"displacements included", [](ModelStore& s) { s.LoadCases(1).DisplacementLoadIncluded = 2; },
       "reader: ", "the displacement-load switch of a load case is 2"},
      {"pile-head stiffness switch 2", [](ModelStore& s) { s.Special.RunPileHeadStiffness = 2; },
       "reader: ", "the pile-head stiffness switch is 2"},
      {"pile-head stiffness switch -1", [](ModelStore& s) { s.Special.RunPileHeadStiffness = -1; },
       "reader: ", "the pile-head stiffness switch is -1"},
      {"design approach 2", [](ModelStore& s) { s.DesignApproaches.DesignApproachEnabled = 2; },
       "reader: ", "the design-approach switch is 2"},
      {"design approach -1", [](ModelStore& s) { s.DesignApproaches.DesignApproachEnabled = -1; },
       "reader: ", "the design-approach switch is -1"},
      {"design load type", [](ModelStore& s) { s.DesignApproaches(1).LoadType = 99; },
       "reader: ", "the design load type is 99"},
      {"CPT averaging", [](ModelStore& s) { s.CptSettings(1).Averaging = 0; },
       "reader: ", "the averaging of a CPT sounding is 0"},
      {"CPT plot levels", [](ModelStore& s) { s.CptSettings(1).PlotLevels = 2; },
       "reader: ", "the plot-levels switch of a CPT sounding is 2"},
      {"step status high",
       [](ModelStore& s) { s.SpecialResults.StrengthReduction.Status(2) = INT_MAX; },
       "reader: ", "the status of a special-analysis step is 2147483647"},
      {"step status low",
       [](ModelStore& s) { s.SpecialResults.PileHeadStiffness.Status(1) = INT_MIN; },
       "reader: ", "the status of a special-analysis step is -2147483648"},
      {"equivalent depth flag", [](ModelStore& s) { s.EquivalentDepths(1, 1).CorrectionFlag = 3; },
       "reader: ", "the correction flag of an equivalent depth is 3"},
  };
  // Each case builds, saves and opens its own model, so one change cannot leak into the next, and
  // a failing case does not stop the rest.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectRefused(c, Open(c.change));
  }
}

TEST_F(StoredValueRulesTest, ANumberOutsideItsRuleIsRefusedAtOpeningOrByTheRun) {
  // The prefix fixes which stage refuses: the initial load step and the iteration limit already
  // stop the opening, while the other numbers open and are caught by the check before a run. 1e300
  // is a finite double, so it has to be refused by a range and not merely as an infinity.
  const Case cases[] = {
      {"surcharge high", [](ModelStore& s) { s.Layers(1).Surcharge = 1e300; },
       "run: ", "the surcharge of soil layer 1 is 1e+300 kPa"},
      {"surcharge low", [](ModelStore& s) { s.Layers(1).Surcharge = -1e300; },
       "run: ", "the surcharge of soil layer 1 is -1e+300 kPa"},
      {"user p-y point", [](ModelStore& s) { s.MaterialSets(2).UserResistance(2) = 1e300; },
       "run: ", "the p/Pu of user p-y point 2 of material set 2 is 1e+300"},
      {"user p-y point negative",
       [](ModelStore& s) { s.MaterialSets(2).UserDeflection(2) = -1e300; },
       "run: ", "the y/D of user p-y point 2 of material set 2 is -1e+300"},
      {"user Pu", [](ModelStore& s) { s.MaterialSets(2).UserUltimateResistanceTop = -1e300; },
       "run: ", "the user ultimate resistance at the top of material set 2 is -1e+300"},
      {"moment-curvature pair",
       [](ModelStore& s) { s.Sections(3).MomentCurvatureMoment(2) = -1e300; },
       "run: ", "the moment of moment-curvature pair 2 of pile section 3 is -1e+300"},
      {"tolerance 0", [](ModelStore& s) { s.Options.ConvergenceTolerance = 0.0; },
       "run: ", "the convergence tolerance of the analysis options is 0"},
      {"tolerance 1e300", [](ModelStore& s) { s.Options.ConvergenceTolerance = 1e300; },
       "run: ", "the convergence tolerance of the analysis options is 1e+300"},
      {"initial step 0", [](ModelStore& s) { s.Options.InitialLoadStep = 0.0; },
       "reader: ", "the initial load step of the analysis options is 0"},
      {"initial step -0.1", [](ModelStore& s) { s.Options.InitialLoadStep = -0.1; },
       "reader: ", "the initial load step of the analysis options is -0.1"},
      {"initial step 1e300", [](ModelStore& s) { s.Options.InitialLoadStep = 1e300; },
       "reader: ", "the initial load step of the analysis options is 1e+300"},
      {"maximum deflection", [](ModelStore& s) { s.Options.MaxDeflection = 1e300; }, "run: ",
       "the maximum deflection of the analysis options is 1e+300 m; it must lie between 0.00001 "
       "m and 10000 m"},
      {"load cycles 0", [](ModelStore& s) { s.LoadCases(1).LoadCycleNumber = 0; },
       "run: ", "the number of load cycles of load case 1 is 0"},
      {"load cycles -5", [](ModelStore& s) { s.LoadCases(1).LoadCycleNumber = -5; },
       "run: ", "the number of load cycles of load case 1 is -5"},
      {"iterations 0", [](ModelStore& s) { s.Options.MaxIterationsPerStep = 0; },
       "reader: ", "the maximum iterations per step of the analysis options is 0"},
      {"iterations -1", [](ModelStore& s) { s.Options.MaxIterationsPerStep = -1; },
       "reader: ", "the maximum iterations per step of the analysis options is -1"},
      {"CPT depth", [](ModelStore& s) { s.CptSoundings(1).Depth(2) = 1e300; },
       "run: ", "the depth of reading 2 of CPT sounding 1 is 1e+300"},
      // Beyond every length of a model, though far below the largest input.
      {"CPT depth 200 km", [](ModelStore& s) { s.CptSoundings(1).Depth(2) = 2e5; },
       "run: ", "the depth of reading 2 of CPT sounding 1 is 200000"},
      {"CPT sleeve friction", [](ModelStore& s) { s.CptSoundings(1).Fs(1) = -1e31; },
       "run: ", "the sleeve friction of reading 1 of CPT sounding 1 is -1e+31"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectRefused(c, Open(c.change));
  }
}

// Every item of every version's file, read with the item log on.
std::vector<std::string> ItemsRead(std::span<const unsigned char> bytes) {
  // The reader appends the names to this local vector through the pointer set next.
  std::vector<std::string> log;
  SetProjectItemLog(&log);
  auto store = StartedStore();
  const ProjectReadResult read = ReadProjectFileBytes(bytes, *store);
  // The log is switched off before the vector goes out of scope; otherwise a later read would
  // write through a dangling pointer.
  SetProjectItemLog(nullptr);
  // EXPECT and not ASSERT, because a fatal assertion can be used only in a function returning
  // void.
  EXPECT_EQ(read.Status, ProjectReadStatus::kDone) << read.Reason;
  return log;
}

TEST(ProjectItemRules, EveryItemTheReaderReadsHasItsRuleTableOrReason) {
  // A set, because the same item is read from many versions and many times within one file, while
  // its rule needs checking once.
  std::set<std::string> read;
  const kvx::Model rich = kvx::RichModel();
  for (const std::string_view version :
       {kvx::kV23, kvx::kV231, kvx::kV232, kvx::kV24, kvx::kV25, kvx::kV251, kvx::kV252, kvx::kV253,
        kvx::kV26, kvx::kV261, kvx::kV263}) {
    const std::vector<std::string> items = ItemsRead(kvx::LaterFile(rich, version).data);
    // Guards against an empty proof: with the log off or barely filled, the loop over the items
    // would pass without having checked much.
    EXPECT_GT(items.size(), 100u) << version;
    read.insert(items.begin(), items.end());
  }
  // The V20 file comes from its own builder and sample model, so it is added apart from the loop
  // over the later versions.
  const std::vector<std::string> old = ItemsRead(kvx::V20File(kvx::SampleV20Model()).data);
  read.insert(old.begin(), old.end());
  ASSERT_FALSE(read.empty());

  for (const std::string& item : read) {
    SCOPED_TRACE(item);
    const ProjectItemRule* rule = FindProjectItemRule(item);
    // Fatal, because the switch below dereferences the rule. The first item without an entry
    // therefore ends the test.
    ASSERT_NE(rule, nullptr) << "the item \"" << item << "\" has no rule, table or reason";
    switch (rule->Guard) {
      case ProjectItemGuard::kNumberRule: {
        const auto all = AllInputValueRules();
        // The entry must point to a rule in the common list, so an item cannot lean on one that
        // the list does not contain.
        EXPECT_NE(std::find(all.begin(), all.end(), rule->Rule), all.end());
        break;
      }
      case ProjectItemGuard::kCodeTable: EXPECT_FALSE(rule->Codes.empty()); break;
      // All other guards rest on a written reason, and the minimum of four characters rejects an
      // empty or token note. A newly added guard kind would land here too and need a note.
      default: EXPECT_GE(std::string(rule->Note).size(), 4u); break;
    }
  }
  // No entry for an item that no file holds: the table and the reader agree.
  for (const ProjectItemRule& rule : AllProjectItemRules())
    EXPECT_EQ(read.count(rule.Item), 1u) << "\"" << rule.Item << "\" is read from no file";
}

}  // namespace
}  // namespace quelmar
