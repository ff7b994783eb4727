/*
 * Drives the program through its user interface, entering one fixed pile job in SI or English
 * units, then saving, running, checking, exporting and reopening it. The job is a set of constants
 * in English units, which JobValue turns into text to type or SI numbers to store. The same
 * constants fill a second model directly in code, and the entered model and its results must equal
 * that one without tolerance. BuildRunAndReopen calls the steps in a fixed order, because they
 * share the program's App() store, its open windows, the test folder and the chosen unit system,
 * and a step relies on what earlier ones left there.
 */
#include "app/end_to_end/end_to_end_steps.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <vector>

#include "app/app_state.h"
#include "app/app_test_support.h"
#include "app/core/input_tree.h"
#include "ui/command_ids.h"
#include "app/main_program.h"
#include "app/main_window.h"
#include "app/start_dialog.h"
#include "input/loads/load_case_page.h"
#include "input/loads/pile_head_load_table_dialog.h"
#include "input/options/analysis_options_dialog.h"
#include "input/options/core/analysis_options_form.h"
#include "input/pile/bending_stiffness_dialog.h"
#include "input/pile/moment_curvature_dialog.h"
#include "input/pile/pile_section_dialog.h"
#include "input/soil/material_sets_dialog.h"
#include "input/soil/soil_layers_dialog.h"
#include "input/soil/soil_material_dialog.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/graphics_hosts.h"
#include "kit/graphics/graphics_records.h"
#include "kit/base/trim_text.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/grids.h"
#include "model/codes.h"
#include "model/model_defaults.h"
#include "model/pile_mesh.h"
#include "model/project_file.h"
#include "model/section_properties.h"
#include "results/plots/result_plot_ids.h"
#include "results/windows/output_window.h"
#include "results/windows/result_table_dialog.h"
#include "runs/run_observer.h"
#include "runs/standard_run.h"
#include "runs/ui/analyze_dialog.h"
#include "tools/xlsx_package/xlsx_package.h"

namespace quelmar::e2e {

namespace fs = std::filesystem;

namespace {

// The table is filled once, on first use, and stays English whatever units the program is showing.
// JobValue::Si therefore gives the same number in both runs of the job.
const UnitTable& EnglishUnits() {
  static const UnitTable table = [] {
    UnitTable t;
    SetUnitTable(kUnitsEnglish, t);
    return t;
  }();
  return table;
}

// Without a precision, to_chars writes the fewest digits that read back as the same double, so
// typing a value loses nothing. It picks the shorter notation: 0.0005 becomes "5e-04" and
// 4176000000 becomes "4.176e+09", so the fields must accept exponents. No terminating null is
// written, hence the string is built from both ends.
std::string ShortestText(double x) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, x).ptr;
  return std::string(buffer, end);
}

// Binary mode keeps carriage returns and the raw bytes of a PDF as they are. A file that cannot be
// opened gives an empty string, so the caller's own checks have to notice it.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads the number at the start of the text and ignores what follows it. Text that holds no number
// gives 0.
double Number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// The "[Min: ..  Max: ..]" title a results chart gives a quantity over every
// load case and node, from the values as the chart draws them (floats).
std::string RangeText(const ModelStore& s, const CaseNodeTable ResultStore::*table,
                      double toDisplay) {
  // The limits start the wrong way round, so the first value replaces both.
  double lo = 1e300, hi = -1e300;
  // Load cases count from 1, nodes from 0 up to and including the element count: 50 elements have
  // 51 nodes.
  for (int c = 1; c <= s.LoadCases.Count; ++c)
    for (int i = 0; i <= s.Options.PileElementCount; ++i) {
      // The value is rounded to float before it is compared, because a double could print a
      // different third decimal from the one in the chart's title.
      const float v = static_cast<float>((s.Results.*table)(c)(i)*toDisplay);
      lo = std::min(lo, double{v});
      hi = std::max(hi, double{v});
    }
  char range[80];
  std::snprintf(range, sizeof range, "[Min: %.3f  Max: %.3f]", lo, hi);
  return range;
}

// Counts only texts that match as a whole; a longer text that contains the wanted one adds
// nothing.
int CountTexts(const DisplayList& list, const std::string& text) {
  int n = 0;
  for (const GrPrimitive& p : list.items) n += p.kind == GrKind::kText && p.text == text;
  return n;
}

// The job: a 60 ft steel pipe pile with a moment-curvature table in soft
// clay over sand over stiff clay, the water table 15 ft down, three load
// cases, a manual mesh of 50 elements.
constexpr double UnitTable::*kLength = &UnitTable::LengthFromDisplay;
// These constants point at the factors of a unit table rather than holding numbers. A JobValue
// carries one of them, which keeps the unit of a constant beside its figure.
constexpr double UnitTable::*kInch = &UnitTable::PileDimensionFromDisplay;
constexpr double UnitTable::*kForce = &UnitTable::ForceFromDisplay;
constexpr double UnitTable::*kMoment = &UnitTable::MomentFromDisplay;
constexpr double UnitTable::*kStress = &UnitTable::StressFromDisplay;
constexpr double UnitTable::*kWeight = &UnitTable::UnitWeightFromDisplay;
constexpr double UnitTable::*kCurvature = &UnitTable::CurvatureFromDisplay;

constexpr int kLayers = 3;
// Levels fall from 0 at the top of the first layer, so they are negative, while the water table
// below is a positive depth. The layers are 10, 20 and 90 ft thick.
const JobValue kLayerBottoms[kLayers] = {{-10, kLength}, {-30, kLength}, {-120, kLength}};
const JobValue kWaterDepth{15, kLength};

// A material set: name, type and model as the lists show them, the model's
// id, and the values of the rows the model shows, by field.
struct MaterialRowValue {
  // The control in the soil material dialog that takes the value.
  int Field;
  // The index in the set's Parameters where the value is stored. It is given per row because a
  // field has no fixed slot: field 1398 fills slot 2 for the soft clay but slot 4 for the sand.
  int Slot;
  JobValue Value;
};
// Type and Model are the texts looked for in the dialog's lists; Category and ModelId are the
// numbers the model in code stores for the same choices. A change to one pair needs the matching
// change to the other.
struct JobMaterial {
  const char* Name;
  const char* Type;
  const char* Model;
  int ModelId;
  int Category;
  std::vector<MaterialRowValue> Rows;
  // These are not typed in the dialog, only written by JobModelInCode, so they must equal what
  // choosing the model puts there.
  std::vector<std::pair<int, double>> Constants;  // slots the model fixes
};
// The order matters: layer l refers to set l, so the first entry is the soil of the top layer. The
// number of entries must also match the sets left after EnterMaterialSets deletes two.
const std::vector<JobMaterial>& Materials() {
  static const std::vector<JobMaterial> m = {
      {"Soft clay",
       "Cohesive",
       "Matlock Soft Clay",
       3,
       kSoilCohesive,
       {{1369, 0, {110, kWeight}},
        {1370, 1, {500, kStress}},
        {1371, 6, {20, kWeight}},
        {1398, 2, {0.02}},
        {1404, 3, {0.5}}},
       {}},
      {"Dense sand",
       "Cohesionless",
       "API Sand",
       8,
       kSoilCohesionless,
       {{1369, 0, {120, kWeight}}, {1370, 1, {34}}, {1398, 4, {150000, kWeight}}},
       {}},
      {"Stiff clay",
       "Cohesive",
       "Stiff Clay with Water",
       6,
       kSoilCohesive,
       {{1369, 0, {125, kWeight}},
        {1370, 1, {2000, kStress}},
        {1371, 6, {0, kWeight}},
        {1398, 2, {0.005}},
        {1404, 4, {800000, kWeight}}},
       {{3, 0.5}}},
  };
  return m;
}

// The pipe: 24 in outside, 22 in inside, 60 ft long, E = 29000 ksi.
const JobValue kOutside{24, kInch}, kInside{22, kInch}, kPileLength{60, kLength},
    kModulus{4176000000, kStress};
// Curvature (1/ft) and moment (kip.ft) pairs.
const JobValue kCurvatures[] = {{0, kCurvature},
                                {0.0005, kCurvature},
                                {0.002, kCurvature},
                                {0.01, kCurvature},
                                {0.05, kCurvature}};
// Moments pair with curvatures by position. The ratio of moment to curvature falls from 480 /
// 0.0005 = 960000 to 2250 / 0.05 = 45000 kip.ft2, so the pile softens as it bends.
const JobValue kMoments[] = {
    {0, kMoment}, {480, kMoment}, {1800, kMoment}, {2200, kMoment}, {2250, kMoment}};
// Must equal the length of both arrays above, which are indexed up to this count without a bounds
// check.
constexpr int kPairs = 5;

// Load cases by the table's columns: condition, then axial (2), shear (3),
// moment (4) and rotational spring (7).
struct JobLoadCase {
  int Condition;
  // The spring is converted with the moment factor, as a moment per radian.
  JobValue Axial, Shear, Moment, Spring;
};
// Only the case with condition 3 has a spring, and the one with condition 2 has no moment.
// EnterLoadCases skips those columns by condition, so the zeros here stand for what an untouched
// cell must leave in the model.
const JobLoadCase kLoadCases[] = {
    {kHeadFree, {200, kForce}, {50, kForce}, {100, kMoment}, {0, kMoment}},
    {2, {100, kForce}, {80, kForce}, {0, kMoment}, {0, kMoment}},
    {3, {0, kForce}, {40, kForce}, {60, kMoment}, {500000, kMoment}},
};
// Must equal the number of rows above. It also fixes the expected number of list items, curves,
// report pages and workbook sheets.
constexpr int kCases = 3;
constexpr int kElements = 50;

}  // namespace

// A value without a unit member, such as the sand's 34, is the same number in both systems and
// passes unchanged. In the other branch the member access binds tighter than the multiplication,
// so the factor is fetched first and then multiplied.
double JobValue::Si() const {
  return FromDisplay == nullptr ? English : English * EnglishUnits().*FromDisplay;
}

// In English units the plain figure is typed and the program has to convert it; in SI the
// converted figure is typed. Both must end as the same double, since ExpectSameJobInput allows no
// tolerance.
std::string JobValue::Typed(int system) const {
  return ShortestText(system == kUnitsEnglish ? English : Si());
}

// Builds the model that the dialog steps should produce, without any dialog. It starts from the
// program's defaults, so the fields the job does not touch can be compared as well.
std::unique_ptr<ModelStore> JobModelInCode() {
  auto store = std::make_unique<ModelStore>();
  ResetModelToDefaults(*store);

  store->Layers.Count = kLayers;
  double top = 0.0;
  for (int l = 1; l <= kLayers; ++l) {
    SoilLayer& layer = store->Layers(l);
    // Copies what the lines below do not set, such as the multiplier and the surcharge, from layer
    // 2 into layer 3. For layer 2 itself the copy changes nothing. It has to come first, or it
    // would overwrite the layer's own levels.
    if (l > 1) layer = store->Layers(2);
    layer.MaterialSet = l;
    layer.TopLevel = top;
    layer.BottomLevel = kLayerBottoms[l - 1].Si();
    // Levels fall with depth, so the upper one minus the lower one is positive: for the last layer
    // -30 - (-120) = 90 ft, held in SI.
    layer.Thickness = top - layer.BottomLevel;
    // The next layer starts exactly where this one ends, which leaves no gap or overlap.
    top = layer.BottomLevel;
  }
  store->Site.WaterTableDepth = kWaterDepth.Si();

  store->MaterialSets.Count = static_cast<int>(Materials().size());
  for (std::size_t k = 0; k < Materials().size(); ++k) {
    const JobMaterial& m = Materials()[k];
    PyMaterialSet& set = store->MaterialSets(static_cast<int>(k) + 1);
    set.Name = m.Name;
    set.SoilCategory = m.Category;
    // Clears the slots before any are filled, so nothing from a default set remains in a slot that
    // the rows do not name. The model id sits in the same array and must therefore be written
    // after this.
    set.Parameters = PyMaterialParameters{};
    set.Parameters[kParamPyModelId] = m.ModelId;
    for (const MaterialRowValue& r : m.Rows) set.Parameters[r.Slot] = r.Value.Si();
    for (const auto& [slot, value] : m.Constants) set.Parameters[slot] = value;
  }

  PileSection& pipe = store->Sections(1);
  pipe.Kind = kSectionPipe;
  pipe.Dimensions(1) = kOutside.Si();
  pipe.Dimensions(2) = kInside.Si();
  // The pipe needs only the two diameters. The other two dimensions are cleared because the
  // comparison covers all four.
  pipe.Dimensions(3) = 0.0;
  pipe.Dimensions(4) = 0.0;
  pipe.Length = kPileLength.Si();
  pipe.ElasticModulus = kModulus.Si();
  pipe.BendingStiffnessOption = kBendingMomentCurvature;
  pipe.MomentCurvaturePairCount = kPairs;
  for (int j = 1; j <= kPairs; ++j) {
    pipe.MomentCurvatureCurvature(j) = kCurvatures[j - 1].Si();
    pipe.MomentCurvatureMoment(j) = kMoments[j - 1].Si();
  }
  // The length is held both in the section and in the store, and ExpectSameJobInput checks both.
  store->PileLength = pipe.Length;

  store->LoadCases.Count = kCases;
  for (int c = 1; c <= kCases; ++c) {
    const JobLoadCase& j = kLoadCases[c - 1];
    LoadCase& lc = store->LoadCases(c);
    // Resets the case first, so fields the job does not set, such as the load cycle number, hold
    // their initial values.
    lc = LoadCase{};
    lc.Condition = j.Condition;
    lc.AxialLoad = j.Axial.Si();
    lc.ShearOrDeflection = j.Shear.Si();
    lc.MomentOrRotation = j.Moment.Si();
    lc.RotationalSpring = j.Spring.Si();
  }

  // The manual mesh as the analysis options set it.
  ComputeNodeCoordinates(*store);
  // Mode first, then count: the same order in which EnterOptions clicks the radio button and types
  // the number.
  ChangeMeshMode(*store, kMeshManual);
  ChangeManualElementCount(*store, kElements);
  return store;
}

// --- Comparisons ------------------------------------------------------------

void ExpectSameJobInput(const ModelStore& got, const ModelStore& want) {
  // Numbers are compared with plain equality, since the typed texts carry full precision. The
  // counts are asserted before the loops that depend on them; a wrong count leaves this function
  // at once instead of indexing entries that one model does not have.
  ASSERT_EQ(got.Layers.Count, want.Layers.Count);
  for (int l = 1; l <= want.Layers.Count; ++l) {
    SCOPED_TRACE("layer " + std::to_string(l));
    EXPECT_EQ(got.Layers(l).MaterialSet, want.Layers(l).MaterialSet);
    EXPECT_EQ(got.Layers(l).TopLevel, want.Layers(l).TopLevel);
    EXPECT_EQ(got.Layers(l).BottomLevel, want.Layers(l).BottomLevel);
    EXPECT_EQ(got.Layers(l).Thickness, want.Layers(l).Thickness);
    EXPECT_EQ(got.Layers(l).PMultiplier, want.Layers(l).PMultiplier);
    EXPECT_EQ(got.Layers(l).Surcharge, want.Layers(l).Surcharge);
  }
  EXPECT_EQ(got.Site.WaterTableDepth, want.Site.WaterTableDepth);
  EXPECT_EQ(got.Site.PileHeadElevation, want.Site.PileHeadElevation);
  EXPECT_EQ(got.Site.PileTopLevel, want.Site.PileTopLevel);

  ASSERT_EQ(got.MaterialSets.Count, want.MaterialSets.Count);
  for (int k = 1; k <= want.MaterialSets.Count; ++k) {
    SCOPED_TRACE("material set " + std::to_string(k));
    // Trimmed on both sides, so blanks that pad a name make no difference.
    EXPECT_EQ(got.MaterialSets(k).Name.Trimmed(), want.MaterialSets(k).Name.Trimmed());
    EXPECT_EQ(got.MaterialSets(k).SoilCategory, want.MaterialSets(k).SoilCategory);
    for (int p = 0; p < 8; ++p)
      EXPECT_EQ(got.MaterialSets(k).Parameters[p], want.MaterialSets(k).Parameters[p])
          << "parameter " << p;
  }

  ASSERT_EQ(got.Sections.Count, want.Sections.Count);
  // The job fills only the first section, so only that one is compared field by field.
  const PileSection& g = got.Sections(1);
  const PileSection& w = want.Sections(1);
  EXPECT_EQ(g.Kind, w.Kind);
  for (int d = 1; d <= 4; ++d) EXPECT_EQ(g.Dimensions(d), w.Dimensions(d)) << "dimension " << d;
  EXPECT_EQ(g.Length, w.Length);
  EXPECT_EQ(g.ElasticModulus, w.ElasticModulus);
  EXPECT_EQ(g.BendingStiffnessOption, w.BendingStiffnessOption);
  ASSERT_EQ(g.MomentCurvaturePairCount, w.MomentCurvaturePairCount);
  for (int j = 1; j <= w.MomentCurvaturePairCount; ++j) {
    EXPECT_EQ(g.MomentCurvatureCurvature(j), w.MomentCurvatureCurvature(j)) << "pair " << j;
    EXPECT_EQ(g.MomentCurvatureMoment(j), w.MomentCurvatureMoment(j)) << "pair " << j;
  }
  EXPECT_EQ(got.PileLength, want.PileLength);

  ASSERT_EQ(got.LoadCases.Count, want.LoadCases.Count);
  for (int c = 1; c <= want.LoadCases.Count; ++c) {
    SCOPED_TRACE("load case " + std::to_string(c));
    const LoadCase& a = got.LoadCases(c);
    const LoadCase& b = want.LoadCases(c);
    EXPECT_EQ(a.Condition, b.Condition);
    EXPECT_EQ(a.AxialLoad, b.AxialLoad);
    EXPECT_EQ(a.ShearOrDeflection, b.ShearOrDeflection);
    EXPECT_EQ(a.MomentOrRotation, b.MomentOrRotation);
    EXPECT_EQ(a.RotationalSpring, b.RotationalSpring);
    EXPECT_EQ(a.LoadCycleNumber, b.LoadCycleNumber);
  }

  EXPECT_EQ(got.Options.MeshGenerationMode, want.Options.MeshGenerationMode);
  ASSERT_EQ(got.Options.PileElementCount, want.Options.PileElementCount);
  // Node depths follow from the mesh mode, the element count and the length, so this also checks
  // that the options dialog rebuilt the mesh as the model in code did.
  for (int i = 0; i <= want.Options.PileElementCount; ++i)
    EXPECT_EQ(got.NodeDepths(i), want.NodeDepths(i)) << "node " << i;
}

// Equality is exact here too: the same calculation on equal input must give the same doubles, and
// saving and reading them back must not change them.
void ExpectSameResults(const ModelStore& got, const ModelStore& want) {
  // Both stores must hold results, otherwise two empty ones could pass as equal.
  ASSERT_EQ(got.ResultsAvailable, 1);
  ASSERT_EQ(want.ResultsAvailable, 1);
  ASSERT_EQ(got.LoadCases.Count, want.LoadCases.Count);
  ASSERT_EQ(got.Options.PileElementCount, want.Options.PileElementCount);
  const ResultStore& a = got.Results;
  const ResultStore& b = want.Results;
  struct Quantity {
    const char* name;
    const CaseNodeTable ResultStore::*table;
  };
  const Quantity quantities[] = {{"deflection", &ResultStore::Deflection},
                                 {"rotation", &ResultStore::Rotation},
                                 {"bending moment", &ResultStore::BendingMoment},
                                 {"shear force", &ResultStore::ShearForce},
                                 {"soil reaction", &ResultStore::SoilReaction},
                                 {"ultimate resistance", &ResultStore::UltimateResistance},
                                 {"spring stiffness", &ResultStore::SpringStiffness},
                                 {"bending stiffness", &ResultStore::BendingStiffness}};
  // All mismatches are counted but only the first five are printed, because 8 quantities for 3
  // cases at 51 nodes make 1224 values. The counter stands after the comparison, so it moves only
  // when two values differ. A NaN counts as a mismatch even against another NaN.
  int differing = 0;
  for (const Quantity& q : quantities)
    for (int c = 1; c <= want.LoadCases.Count; ++c)
      for (int i = 0; i <= want.Options.PileElementCount; ++i)
        if ((a.*q.table)(c)(i) != (b.*q.table)(c)(i) && ++differing <= 5)
          ADD_FAILURE() << q.name << " of load case " << c << " at node " << i << ": "
                        << (a.*q.table)(c)(i) << " against " << (b.*q.table)(c)(i);
  EXPECT_EQ(differing, 0);
  // The stresses depend on depth alone and are stored per node, without a load case.
  for (int i = 0; i <= want.Options.PileElementCount; ++i) {
    EXPECT_EQ(a.TotalVerticalStress(i), b.TotalVerticalStress(i)) << i;
    EXPECT_EQ(a.EffectiveVerticalStress(i), b.EffectiveVerticalStress(i)) << i;
    EXPECT_EQ(a.PorePressure(i), b.PorePressure(i)) << i;
  }
}

// --- The driver -------------------------------------------------------------

void EndToEndTest::SetUp() {
  KitGuiTest::SetUp();
  // The process id in the name keeps test processes that run side by side out of each other's
  // folder.
  folder_ = app_test::MakeTestFolder("end_to_end_" + std::to_string(::getpid()) + "_");
  KitTest::SetScreenSize(1920, 1080);
}

void EndToEndTest::TearDown() {
  KitGuiTest::TearDown();
  // Setting the variable to any value, even an empty one, leaves the saved project, report and
  // tables on disk to look at.
  if (std::getenv("QUELMAR_KEEP_TEST_FOLDER") == nullptr) fs::remove_all(folder_);
}

// Hands the queued events to the program's handlers, taking the place of its event loop. A handler
// may queue further events, so draining repeats until a round finds none. The limit of 20 rounds
// keeps handlers that go on triggering each other from hanging the test.
void EndToEndTest::Pump() {
  for (int round = 0; round < 20; ++round) {
    const std::vector<KitTest::Event> events = KitTest::Drain();
    if (events.empty()) return;
    for (const KitTest::Event& e : events) DispatchEvent(e.kind, e.msg);
  }
}

// A fatal assertion in this helper, or in the ones below, returns only from the helper. The
// calling step carries on, and BuildRunAndReopen stops the job after that step.
void EndToEndTest::Menu(int command) {
  ASSERT_TRUE(KitTest::ChooseMenu(kMainWindow, command)) << command;
  Pump();
}

// Asks the program for the window's handle at each call. Steps that use this must follow
// RunAnalysis, which checks that the window is open.
void EndToEndTest::OutputMenu(int command) {
  const int window = OutputWindow(ProgramDialogContext().Settings).Handle;
  ASSERT_TRUE(KitTest::ChooseMenu(window, command)) << command;
  Pump();
}

void EndToEndTest::Press(int dialog, int button) {
  ASSERT_TRUE(KitTest::Press(dialog, button)) << dialog << " " << button;
  Pump();
}

void EndToEndTest::Type(int dialog, int control, const std::string& text) {
  ASSERT_TRUE(KitTest::Type(dialog, control, text)) << dialog << " " << control;
  Pump();
}

void EndToEndTest::Choose(int dialog, int control, int item) {
  ASSERT_TRUE(KitTest::Choose(dialog, control, item)) << dialog << " " << control;
  Pump();
}

// Takes the first item that contains the text, with case respected. "Cohesive" does not match
// "Cohesionless", so the two soil types stay apart. Items count from 1 in the kit, hence the index
// plus one.
void EndToEndTest::ChooseItem(int dialog, int control, const std::string& part) {
  const std::vector<std::string> items = KitTest::MenuItems(dialog, control);
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].find(part) != std::string::npos) {
      Choose(dialog, control, static_cast<int>(i) + 1);
      return;
    }
  FAIL() << "no item \"" << part << "\" in control " << control << " of dialog " << dialog;
}

// The column comes before the row, and both count from 1.
void EndToEndTest::EditCell(int dialog, int grid, int col, int row, const std::string& text) {
  ASSERT_TRUE(KitTest::EditCell(dialog, grid, col, row, text))
      << dialog << " cell " << col << "," << row;
  Pump();
}

// The unit system also decides the way in, so the two runs together cover both: the start dialog's
// button for SI, the File menu for English.
void EndToEndTest::NewProject() {
  StartProgram("");
  ASSERT_TRUE(KitTest::DialogShown(kStartDialog));
  if (system_ == kUnitsSI) {
    Press(kStartDialog, kStartNewButton);
  } else {
    // The other way in: the start dialog closed, then File > New.
    ASSERT_TRUE(KitTest::CloseBox(kStartDialog));
    Pump();
    // The answer has to be queued before the command, because the box asks its question while the
    // command is still being handled.
    KitTest::AnswerMessageBox(1);
    Menu(kCmdNew);
    ASSERT_FALSE(KitTest::MessageBoxes().empty());
    EXPECT_EQ(KitTest::MessageBoxes().back().title, "Create a new analysis file");
  }
  EXPECT_FALSE(KitTest::DialogShown(kStartDialog));
  EXPECT_EQ(KitTest::Title(kMainWindow), "Quelmar  -  Untitled");
  EXPECT_EQ(KitTest::MenuState(kMainWindow, kCmdRunAnalysis, 1), 1);
  // The SI run gives no units command and relies on a new project starting in SI. The switch must
  // come before any data is entered, as the later steps type their figures in this system.
  if (system_ == kUnitsEnglish) {
    Menu(kCmdEnglishUnits);
    EXPECT_EQ(KitTest::MenuState(kMainWindow, kCmdEnglishUnits, 2), 1);
    EXPECT_EQ(KitTest::MenuState(kMainWindow, kCmdSiUnits, 2), 0);
    EXPECT_EQ(App().Store->Options.UnitSystem, kUnitsEnglish);
  }
}

void EndToEndTest::EnterSoilLayers() {
  Menu(kCmdDefineSoilLayers);
  ASSERT_TRUE(KitTest::DialogShown(kSoilLayersDialogId));
  constexpr int d = kSoilLayersDialogId, g = kSoilLayersGrid;
  // A new project already has one layer, so two additions make the three of the job.
  Press(d, kSoilLayersAdd);
  Press(d, kSoilLayersAdd);
  ASSERT_EQ(KitTest::GridRowCount(d, g), kLayers);
  for (int l = 1; l <= kLayers; ++l) {
    // Row l takes item l, which ties layer l to material set l. The sets still hold the library's
    // contents at this point; EnterMaterialSets later changes sets 1 to 3 in place, so the numbers
    // stay valid.
    ASSERT_TRUE(KitTest::ChooseCell(d, g, 2, l, l));
    Pump();
    // Only the bottom level is typed. The top level and thickness must follow from it in the
    // dialog, which the comparison with the model in code checks.
    EditCell(d, g, 4, l, kLayerBottoms[l - 1].Typed(system_));
    ASSERT_TRUE(KitTest::ClickCell(d, g, 2, l));  // the focus moves on: the level is taken
    Pump();
  }
  Type(d, kSoilLayersWaterDepth, kWaterDepth.Typed(system_));
  Press(d, kSoilLayersOk);
  EXPECT_FALSE(KitTest::DialogShown(d));
}

void EndToEndTest::EnterMaterialSets() {
  Menu(kCmdDefineSoilMaterials);
  constexpr int d = kMaterialSetsDialogId;
  ASSERT_TRUE(KitTest::DialogShown(d));
  // Three sets: the library's last two go.
  for (int set : {5, 4}) {
    // The higher number goes first: removing set 5 leaves set 4 where it is, while removing 4
    // first would leave no fifth item to choose.
    Choose(d, kMaterialSetsList, set);
    Press(d, kMaterialSetsDelete);
  }
  ASSERT_EQ(KitTest::MenuItems(d, kMaterialSetsList).size(), Materials().size());
  for (std::size_t k = 0; k < Materials().size(); ++k) {
    const JobMaterial& m = Materials()[k];
    SCOPED_TRACE(m.Name);
    Choose(d, kMaterialSetsList, static_cast<int>(k) + 1);
    Press(d, kMaterialSetsEdit);
    constexpr int e = kSoilMaterialDialogId;
    ASSERT_TRUE(KitTest::DialogShown(e));
    // The type and the model reset the set: the name comes after them.
    ChooseItem(e, kSoilMaterialType, m.Type);
    ChooseItem(e, kSoilMaterialModel, m.Model);
    Type(e, kSoilMaterialName, m.Name);
    // Values follow the model choice, because the model decides which rows there are. The fixed
    // constants are not typed; the later comparison of the parameter slots shows whether the
    // dialog set them.
    for (const MaterialRowValue& r : m.Rows) Type(e, r.Field, r.Value.Typed(system_));
    Press(e, kSoilMaterialOk);
    EXPECT_FALSE(KitTest::DialogShown(e));
  }
  Press(d, kMaterialSetsOk);
  EXPECT_FALSE(KitTest::DialogShown(d));
}

void EndToEndTest::EnterPileSection() {
  Menu(kCmdDefinePileSection);
  constexpr int d = kPileSectionDialog;
  ASSERT_TRUE(KitTest::DialogShown(d));
  ChooseItem(d, kSectionKindCombo, "Pipe");
  // The field array counts from 0 and the store's dimensions from 1, so field 0 ends up in
  // Dimensions(1), the outside diameter.
  Type(d, kDimensionFields[0], kOutside.Typed(system_));
  Type(d, kDimensionFields[1], kInside.Typed(system_));
  Type(d, kSectionLengthField, kPileLength.Typed(system_));
  Type(d, kModulusField, kModulus.Typed(system_));
  Press(d, kSectionOkButton);
  EXPECT_FALSE(KitTest::DialogShown(d));

  // The moment-curvature table through the bending stiffness row.
  Menu(kCmdDefineBendingStiffness);
  constexpr int b = kBendingStiffnessDialog, bg = kBendingStiffnessGrid;
  ASSERT_TRUE(KitTest::DialogShown(b));
  ASSERT_TRUE(KitTest::ChooseCell(b, bg, kBendingOptionColumn, 1, kBendingMomentCurvature));
  Pump();
  // The option chosen above decides what this cell does: with moment-curvature set, the click
  // opens the table of pairs for section 1.
  ASSERT_TRUE(KitTest::ClickCell(b, bg, kBendingActionColumn, 1));
  Pump();
  constexpr int m = kMomentCurvatureDialog, mg = kMomentCurvatureGrid;
  ASSERT_TRUE(KitTest::DialogShown(m));
  // The dialog may open with some rows already there, so rows are added up to the count needed.
  // The assertion inside also ends the loop if the button adds nothing; without it the loop would
  // never finish.
  while (KitTest::GridRowCount(m, mg) < kPairs) {
    const int before = KitTest::GridRowCount(m, mg);
    Press(m, kAddRowButton);
    ASSERT_EQ(KitTest::GridRowCount(m, mg), before + 1);
  }
  for (int j = 1; j <= kPairs; ++j) {
    EditCell(m, mg, 1, j, kCurvatures[j - 1].Typed(system_));
    EditCell(m, mg, 2, j, kMoments[j - 1].Typed(system_));
  }
  Press(m, kPairsOkButton);
  EXPECT_FALSE(KitTest::DialogShown(m));
  Press(b, kBendingStiffnessOk);
  EXPECT_FALSE(KitTest::DialogShown(b));
}

void EndToEndTest::EnterLoadCases() {
  ASSERT_TRUE(KitTest::ChooseTab(kInputListTabs, kInputListTabControl, kLoadCaseListPage));
  Pump();
  Press(kLoadCasePage, kLoadCaseTableButton);
  constexpr int d = kPileHeadLoadTableDialog, g = kPileHeadLoadGrid;
  ASSERT_TRUE(KitTest::DialogShown(d));
  while (KitTest::GridRowCount(d, g) < kCases) Press(d, kTableAddButton);
  ASSERT_EQ(KitTest::GridRowCount(d, g), kCases);
  for (int c = 1; c <= kCases; ++c) {
    const JobLoadCase& j = kLoadCases[c - 1];
    // The condition is chosen first, because it decides which of the other columns apply to the
    // row.
    ASSERT_TRUE(KitTest::ChooseCell(d, g, 1, c, j.Condition));
    Pump();
    EditCell(d, g, 2, c, j.Axial.Typed(system_));
    EditCell(d, g, 3, c, j.Shear.Typed(system_));
    // Condition 2 takes no moment and only condition 3 takes a spring. The skipped cells must stay
    // at zero, as kLoadCases has them.
    if (j.Condition != 2) EditCell(d, g, 4, c, j.Moment.Typed(system_));
    if (j.Condition == 3) EditCell(d, g, 7, c, j.Spring.Typed(system_));
  }
  Press(d, kTableOkButton);
  EXPECT_FALSE(KitTest::DialogShown(d));
  EXPECT_EQ(KitTest::MenuItems(kLoadCasePage, kLoadCaseList).size(), std::size_t{kCases});
}

void EndToEndTest::EnterOptions() {
  Menu(kCmdAnalysisOptions);
  constexpr int d = kAnalysisOptionsDialog;
  ASSERT_TRUE(KitTest::DialogShown(d));
  // The manual mode is chosen before the element count is typed, as the count belongs to that
  // mode.
  ASSERT_TRUE(KitTest::Click(d, kManualMeshRadio));
  Pump();
  Type(d, kManualElementCountField, std::to_string(kElements));
  Press(d, kAnalysisOptionsOkButton);
  EXPECT_FALSE(KitTest::DialogShown(d));
}

void EndToEndTest::SaveAs() {
  project_ = folder_ / "pipe pile.kvx";
  // Queued before the command, since the file dialog opens while the command runs. The path is
  // kept in project_ because CloseAndReopen opens the same file.
  KitTest::AnswerFile(project_.string());
  Menu(kCmdSaveAs);
  ASSERT_TRUE(fs::exists(project_));
  EXPECT_EQ(KitTest::Title(kMainWindow), "Quelmar  -  " + project_.string());
}

// The dialog's last line is read straight after the command, so the run must be over once the
// events are drained. The results are then in App().Store, where the later steps read the values
// they expect.
void EndToEndTest::RunAnalysis() {
  Menu(kCmdRunAnalysis);
  ASSERT_TRUE(KitTest::DialogShown(kAnalyzeDialog));
  EXPECT_EQ(KitTest::FieldText(kAnalyzeDialog, kAnalyzeFinalLineField),
            "All analyses are successful. Open the output window to view the results.");
  ASSERT_EQ(App().Store->ResultsAvailable, 1);
  Press(kAnalyzeDialog, kAnalyzeOkButton);
  EXPECT_FALSE(KitTest::DialogShown(kAnalyzeDialog));
  ASSERT_EQ(OutputWindow(ProgramDialogContext().Settings).Open, 1);
}

void EndToEndTest::CheckOutputWindow() {
  const ModelStore& s = *App().Store;
  const UnitTable& u = App().Units;
  // The first plot: every load case, each labelled.
  EXPECT_EQ(KitTest::MenuItems(kResultLoadCaseListPane, kResultLoadCaseList).size(),
            std::size_t{kCases});
  const DisplayList* plot =
      GraphicsDisplayList(kTargetPicture, kResultPlotPane, kResultPlotPicture);
  ASSERT_NE(plot, nullptr);
  std::vector<std::string> texts;
  for (const GrPrimitive& p : plot->items)
    if (p.kind == GrKind::kText) texts.push_back(p.text);
  // Counts exact matches among the drawn texts. Case labels may be drawn several times, so one is
  // enough; a range title belongs to a single chart and must appear exactly once.
  const auto shown = [&](const std::string& text) {
    return std::count(texts.begin(), texts.end(), text);
  };
  for (int c = 1; c <= kCases; ++c) EXPECT_GE(shown("Load Case " + std::to_string(c)), 1) << c;
  // The three charts' ranges over every load case and node.
  struct Chart {
    const char* heading;
    const CaseNodeTable ResultStore::*table;
    double toDisplay;
  };
  const Chart charts[] = {
      {"Deflection, Ux (m)", &ResultStore::Deflection, u.LengthToDisplay},
      {"BM (kN.m)", &ResultStore::BendingMoment, u.MomentToDisplay},
      {"SF (kN)", &ResultStore::ShearForce, u.ForceToDisplay},
  };
  const int nodes = s.Options.PileElementCount + 1;
  for (const Chart& chart : charts) {
    const std::string range = RangeText(s, chart.table, chart.toDisplay);
    EXPECT_EQ(shown(range), 1) << range;
    // The headings listed above name SI units, so they are compared only in the SI run; the ranges
    // are compared in both.
    if (system_ == kUnitsSI) {
      EXPECT_EQ(shown(chart.heading), 1) << chart.heading;
    }
  }
  // The last chart's curves are the shear force of each load case.
  WDialogSelect(kResultPlotPane);
  // With the pane selected, selecting its picture makes the current record the one of this plot.
  IGrSelect(kTargetPicture, kResultPlotPicture);
  const PgRecord& last = CurrentPgRecord();
  ASSERT_EQ(last.sets.size(), std::size_t{kCases});
  for (int c = 1; c <= kCases; ++c) {
    const PgSetRecord& set = last.sets[static_cast<std::size_t>(c - 1)];
    // One piece means an unbroken curve with a point for each node.
    ASSERT_EQ(set.pieces.size(), 1u);
    ASSERT_EQ(static_cast<int>(set.pieces[0].size()), nodes);
    for (int i = 0; i < nodes; ++i) {
      const double want = s.Results.ShearForce(c)(i) * u.ForceToDisplay;
      // The relative part of the tolerance allows for the chart's float values, and the absolute
      // part keeps the check usable near zero. A shear of 200 may differ by 1e-5 * 200 + 1e-6 =
      // 0.002001.
      EXPECT_NEAR(set.pieces[0][static_cast<std::size_t>(i)].x, want, 1e-5 * std::abs(want) + 1e-6)
          << c << " " << i;
      EXPECT_NEAR(set.pieces[0][static_cast<std::size_t>(i)].y, s.NodeDepths(i) * u.LengthToDisplay,
                  1e-5);
    }
  }
  // The table: the tabulated load case's values at every node, as formatted.
  ASSERT_EQ(KitTest::GridRowCount(kResultGridPane, kResultGrid), nodes);
  for (int r = 1; r <= nodes; ++r) {
    // Row 1 is node 0, the pile head. Column 3 holds the deflection and column 5 the moment of
    // load case 1.
    const double deflection = s.Results.Deflection(1)(r - 1) * u.LengthToDisplay;
    const double moment = s.Results.BendingMoment(1)(r - 1) * u.MomentToDisplay;
    const double shown = Number(KitTest::CellText(kResultGridPane, kResultGrid, 3, r));
    EXPECT_NEAR(shown, deflection, 1e-4 * std::abs(deflection) + 1e-12) << r;
    EXPECT_NEAR(Number(KitTest::CellText(kResultGridPane, kResultGrid, 5, r)), moment, 1e-4) << r;
  }
}

void EndToEndTest::SaveResultTableCsv() {
  OutputMenu(kCmdMultipleResultPlot);
  ASSERT_TRUE(KitTest::DialogShown(kMultipleLoadCaseDialog));
  // "Table" of the plot's context menu.
  KitTest::AnswerFloatingMenu(kCmdMultipleLoadCaseTable);
  // Button 3 opens the context menu, whose answer was queued just before. The press and the
  // release are both sent before the events are handled.
  ASSERT_TRUE(KitTest::MousePress(kMultipleLoadCaseDialog, kMultiplePicture, 3, 50, 50));
  ASSERT_TRUE(KitTest::MouseRelease(kMultipleLoadCaseDialog, kMultiplePicture, 3, 50, 50));
  Pump();
  ASSERT_TRUE(KitTest::DialogShown(kResultTableDialog));
  const fs::path csv = folder_ / "deflections.csv";
  KitTest::AnswerFile(csv.string());
  Press(kResultTableDialog, kResultTableCsvButton);
  ASSERT_TRUE(fs::exists(csv));
  // Every line of the file is a row of the table, its cells the grid's.
  std::istringstream lines(ReadAll(csv));
  std::string line;
  std::vector<std::string> rows;
  while (std::getline(lines, line)) {
    // Lines may end in CR LF; getline removes only the LF, and a CR left behind would spoil the
    // last cell.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    rows.push_back(line);
  }
  const int gridRows = KitTest::GridRowCount(kResultTableDialog, kResultTableGrid);
  const int gridCols = KitTest::GridColumnCount(kResultTableDialog, kResultTableGrid);
  ASSERT_EQ(static_cast<int>(rows.size()), gridRows + 1);
  ASSERT_GE(gridCols, kCases + 1);
  const ModelStore& s = *App().Store;
  const UnitTable& u = App().Units;
  // The headings, the units, then a line per node: its depth and the
  // deflection of each load case (the plot's first quantity).
  ASSERT_EQ(rows[0], "\"Depth\",\"Load Case 1\",\"Load Case 2\",\"Load Case 3\"");
  ASSERT_EQ(gridRows, s.Options.PileElementCount + 2);
  for (int r = 2; r < gridRows + 1; ++r) {
    std::vector<std::string> cells;
    // Splitting at commas is enough here because the quoted cells hold plain numbers. The quotes
    // are cut off afterwards, and the size test keeps the subtraction from wrapping round on a
    // shorter cell.
    std::stringstream split(rows[static_cast<std::size_t>(r)]);
    for (std::string cell; std::getline(split, cell, ',');)
      cells.push_back(cell.size() >= 2 ? cell.substr(1, cell.size() - 2) : cell);
    ASSERT_EQ(static_cast<int>(cells.size()), gridCols) << rows[static_cast<std::size_t>(r)];
    const int node = r - 2;
    // Half a unit in the third decimal, which allows for a depth rounded to three places.
    EXPECT_NEAR(Number(cells[0]), s.NodeDepths(node) * u.LengthToDisplay, 5e-4) << node;
    for (int c = 1; c <= kCases; ++c) {
      const double want = s.Results.Deflection(c)(node) * u.LengthToDisplay;
      EXPECT_NEAR(Number(cells[static_cast<std::size_t>(c)]), want, 1e-4 * std::abs(want) + 1e-12)
          << "node " << node << " case " << c;
    }
  }
  ASSERT_TRUE(KitTest::CloseBox(kResultTableDialog));
  Pump();
  EXPECT_FALSE(KitTest::DialogShown(kResultTableDialog));
  ASSERT_TRUE(KitTest::CloseBox(kMultipleLoadCaseDialog));
  Pump();
  EXPECT_FALSE(KitTest::DialogShown(kMultipleLoadCaseDialog));
}

void EndToEndTest::PrintReport() {
  const fs::path pdf = folder_ / "report.pdf";
  KitTest::AnswerHardcopyOptions(kDriverPrinter, pdf.string());
  OutputMenu(kCmdPrintReport);
  const HardcopyRecord& doc = LastHardcopy();
  EXPECT_TRUE(doc.written);
  // The title page, a page per layer, a page per load case, four more.
  ASSERT_EQ(doc.pages.size(), 1u + kLayers + kCases + 4u);
  // Pages count from 0 with the title first: 1 to 3 are the layers, 4 to 6 the load cases and 7
  // the charts, out of 1 + 3 + 3 + 4 = 11.
  for (int l = 1; l <= kLayers; ++l)
    EXPECT_EQ(
        CountTexts(doc.pages[static_cast<std::size_t>(l)], "Soil Layer No: " + std::to_string(l)),
        1)
        << l;
  // A page per load case with its shear, in display units; then the
  // results charts with the ranges the output window showed.
  const ModelStore& s = *App().Store;
  const UnitTable& u = App().Units;
  for (int c = 1; c <= kCases; ++c) {
    // The unit label may be padded with blanks, so it is trimmed, then copied to a string to give
    // the format a null-terminated text.
    char shear[80];
    std::snprintf(shear, sizeof shear, "Shear Force = %.3f %s",
                  s.LoadCases(c).ShearOrDeflection * u.ForceToDisplay,
                  std::string(TrimBlanks(u.ForceLabel.View())).c_str());
    const DisplayList& page = doc.pages[static_cast<std::size_t>(kLayers + c)];
    EXPECT_EQ(CountTexts(page, std::to_string(c)), 1) << c;
    EXPECT_EQ(CountTexts(page, shear), 1) << shear;
  }
  const DisplayList& charts = doc.pages[1 + kLayers + kCases];
  EXPECT_EQ(CountTexts(charts, RangeText(s, &ResultStore::Deflection, u.LengthToDisplay)), 1);
  EXPECT_EQ(CountTexts(charts, RangeText(s, &ResultStore::BendingMoment, u.MomentToDisplay)), 1);
  const std::string bytes = ReadAll(pdf);
  // Matches a page object in the raw file but not the page tree, whose type is "/Pages": the
  // character after "/Page" must not be an s. The matches must equal the number of recorded pages.
  const std::regex page("/Type\\s*/Page[^s]");
  EXPECT_EQ(
      std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page), std::sregex_iterator()),
      static_cast<long>(doc.pages.size()));
}

void EndToEndTest::ExportWorkbook() {
  // The helper program is really run; the spreadsheet program that would
  // show the workbook is only recorded.
  KitTest::RealPrograms(true);
  KitTest::SetProgramFolder(QUELMAR_PROGRAM_FOLDER);
  const fs::path book = folder_ / "pipe pile results.xlsx";
  KitTest::AnswerFile(book.string());
  OutputMenu(kCmdExportToExcel);
  // Switched back straight after the export, so that later steps start no real programs.
  KitTest::RealPrograms(false);
  ASSERT_TRUE(fs::exists(book));
  ASSERT_FALSE(KitTest::Opened().empty());
  EXPECT_EQ(KitTest::Opened().back().target, book.string());
  const XlsxWorkbook read = ReadXlsxPackage(book);
  ASSERT_TRUE(read.ok) << read.error;
  // Sheet 0 is not a load case, so case c is found at index c.
  ASSERT_EQ(read.sheets.size(), 1u + kCases);
  const ModelStore& s = *App().Store;
  const UnitTable& u = App().Units;
  const int nodes = s.Options.PileElementCount + 1;
  for (int c = 1; c <= kCases; ++c) {
    const XlsxSheet& sheet = read.sheets[static_cast<std::size_t>(c)];
    EXPECT_EQ(sheet.name, "Load Case " + std::to_string(c));
    ASSERT_EQ(sheet.RowCount(), nodes + 1);
    // The deflection and moment columns, found by their headings.
    int deflectionColumn = 0, momentColumn = 0;
    std::string headings;
    // Headings are collected along the way only to show them if a column is not found. Empty cells
    // come back as null and are skipped.
    for (int col = 1; col <= 13; ++col) {
      const XlsxCell* h = sheet.At(1, col);
      if (h == nullptr) continue;
      headings += "[" + h->text + "]";
      // Tests whether the heading starts with this text; the unit that follows in the brackets
      // depends on the unit system.
      if (h->text.rfind("Deflection (", 0) == 0) deflectionColumn = col;
      if (h->text.rfind("BM (", 0) == 0) momentColumn = col;
    }
    ASSERT_GT(deflectionColumn, 0) << headings;
    ASSERT_GT(momentColumn, 0) << headings;
    for (int i = 0; i < nodes; ++i) {
      // Row 1 holds the headings, so node 0 is in row 2 and node i in row i + 2.
      const XlsxCell* y = sheet.At(i + 2, deflectionColumn);
      const XlsxCell* m = sheet.At(i + 2, momentColumn);
      ASSERT_TRUE(y != nullptr && y->isNumber) << c << " " << i;
      ASSERT_TRUE(m != nullptr && m->isNumber) << c << " " << i;
      const double wantY = s.Results.Deflection(c)(i) * u.LengthToDisplay;
      const double wantM = s.Results.BendingMoment(c)(i) * u.MomentToDisplay;
      EXPECT_NEAR(y->number, wantY, 1e-4 * std::abs(wantY) + 1e-9) << c << " " << i;
      EXPECT_NEAR(m->number, wantM, 1e-4 * std::abs(wantM) + 1e-3) << c << " " << i;
    }
  }
}

void EndToEndTest::CloseAndReopen() {
  OutputMenu(kCmdCloseOutputWindow);
  EXPECT_EQ(OutputWindow(ProgramDialogContext().Settings).Open, 0);
  // A full copy, taken before New resets the store that the comparison needs.
  const auto before = std::make_unique<ModelStore>(*App().Store);
  // The run saved the project: New only gives its notice.
  KitTest::AnswerMessageBox(1);
  Menu(kCmdNew);
  // Shows that the old model is really gone, so the equality checked below can only come from the
  // file.
  EXPECT_EQ(App().Store->ResultsAvailable, 0);
  EXPECT_EQ(App().Store->LoadCases.Count, 1);
  KitTest::AnswerFile(project_.string());
  Menu(kCmdOpen);
  EXPECT_EQ(KitTest::Title(kMainWindow), "Quelmar  -  " + project_.string());
  EXPECT_EQ(App().Store->Options.UnitSystem, system_);
  ExpectSameJobInput(*App().Store, *before);
  // No run follows the reopening: the results themselves must have been saved and read back
  // unchanged.
  ExpectSameResults(*App().Store, *before);
}

// Builds the expected items from the store and compares their texts with the pane's. Both lists
// are sorted, so order and nesting are not checked.
void EndToEndTest::ExpectTreeShowsTheModel() {
  const InputTreeContent expected = BuildInputTree(*App().Store, App().Units);
  std::vector<std::string> want, shown;
  for (const InputTreeItem& item : expected.Items) want.push_back(item.Text);
  for (const KitTest::TreeItem& item : KitTest::TreeItems(kInputTreePane, kInputTreeControl))
    shown.push_back(item.text);
  std::sort(want.begin(), want.end());
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, want);
  const auto has = [&](const std::string& text) {
    return std::any_of(shown.begin(), shown.end(), [&](const std::string& item) {
      return item.find(text) != std::string::npos;
    });
  };
  // The expected items come from the program's own BuildInputTree, which could leave the same
  // thing out of both lists. The names from the job's constants are therefore looked for
  // separately.
  for (const JobMaterial& m : Materials()) EXPECT_TRUE(has(m.Name)) << m.Name;
}

void EndToEndTest::BuildRunAndReopen(int system) {
  system_ = system;
  struct Step {
    const char* name;
    void (EndToEndTest::*run)();
  };
  const Step steps[] = {{"new project", &EndToEndTest::NewProject},
                        {"soil layers", &EndToEndTest::EnterSoilLayers},
                        {"material sets", &EndToEndTest::EnterMaterialSets},
                        {"pile section", &EndToEndTest::EnterPileSection},
                        {"load cases", &EndToEndTest::EnterLoadCases},
                        {"options", &EndToEndTest::EnterOptions},
                        {"save as", &EndToEndTest::SaveAs},
                        {"run", &EndToEndTest::RunAnalysis},
                        {"output window", &EndToEndTest::CheckOutputWindow},
                        {"csv", &EndToEndTest::SaveResultTableCsv},
                        {"report", &EndToEndTest::PrintReport},
                        {"workbook", &EndToEndTest::ExportWorkbook},
                        {"reopen", &EndToEndTest::CloseAndReopen}};
  // Built before the steps run, from the constants alone, so nothing done in the dialogs can
  // influence it.
  auto code = JobModelInCode();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    (this->*step.run)();
    // Stops at the first step with a fatal failure, as the next ones would look for dialogs or
    // files that are not there. Failures that are not fatal let the job go on.
    ASSERT_FALSE(HasFatalFailure()) << "stopped at " << step.name;
    // This is the first moment when the whole job has been entered, and it comes before the model
    // is saved or run.
    if (step.run == &EndToEndTest::EnterOptions) {
      // The model as entered is the model built in code, to the last digit,
      // and the input tree shows it.
      ExpectSameJobInput(*App().Store, *code);
      ExpectTreeShowsTheModel();
    }
  }
  // The results equal those of the model built in code and run by the runs
  // library.
  RunState state;
  // A separate file name keeps this second run away from the project the dialogs saved.
  state.Project.File = folder_ / "in code.kvx";
  state.Project.Shown = state.Project.File;
  RunObserver quiet;
  ASSERT_EQ(RunStandardAnalysis(*code, state, quiet), StandardRunOutcome::AllSucceeded);
  // By now the program's store holds the results read back from the saved project, so this
  // compares the run from the dialogs, the save and the load together against a run that never
  // touched the interface.
  ExpectSameResults(*App().Store, *code);
}

}  // namespace quelmar::e2e
